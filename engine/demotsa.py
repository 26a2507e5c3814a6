"""The demo time-stamp authority: RFC 3161 answers made in-process, never over the network.

Its certificate is under the demo root, good for time stamping only; its key is a
server's, a file of the demo folder, not a token key.
"""

import demofiles


def tsa_key(folder):
    from cryptography.hazmat.primitives import serialization
    with open(demofiles.tsa_key_path(folder), "rb") as f:
        return serialization.load_pem_private_key(f.read(), password=None)


def tsa_answer(folder, request_der):
    """The demo authority's RFC 3161 answer to a request, made in-process (no network)."""
    import cms
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.asymmetric import padding
    from cryptography.hazmat.primitives.serialization import Encoding
    key = tsa_key(folder)
    tsa = demofiles.certificate(folder, "tsa").public_bytes(Encoding.DER)
    root = demofiles.certificate(folder, "root").public_bytes(Encoding.DER)
    return cms.timestamp_response(request_der, tsa, [root],
                                  lambda data: key.sign(data, padding.PKCS1v15(), hashes.SHA256()))


def timestamp_token(folder, data, hash_name="sha256", policy=None):
    """A time-stamp token (DER ContentInfo) of the demo authority over `data`."""
    import cms
    return cms.response_token(tsa_answer(folder, cms.timestamp_request(data, hash_name, policy or None)))


def openssl_signed(folder, data, attached=False):
    """`data` signed by the authority's key with `openssl cms -sign` (DER, the CA certificate
    included), as the demo servers sign what they publish; RuntimeError when openssl fails."""
    import subprocess
    arguments = ["openssl", "cms", "-sign", "-binary", "-outform", "DER",
                 "-signer", demofiles.certificate_path(folder, "tsa"), "-inkey", demofiles.tsa_key_path(folder),
                 "-certfile", demofiles.certificate_path(folder, "ca")]
    if attached:
        arguments.insert(3, "-nodetach")
    signed = subprocess.run(arguments, input=data, capture_output=True)
    if signed.returncode != 0:
        raise RuntimeError(signed.stderr.decode(errors="replace"))
    return signed.stdout
