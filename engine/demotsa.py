"""The demo time-stamp authority: RFC 3161 answers made in-process, never over the network.

Its certificate is under the demo root, good for time stamping only; its key is a
server's, a file of the demo folder, not a token key.
"""

from __future__ import annotations

import demofiles
from standin import lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from cryptography.hazmat.primitives.asymmetric.rsa import RSAPrivateKey
    import cms
else:
    # Loaded with the first call that needs it, not at start-up.
    cms = lazy_import("cms")


def tsa_key(folder: str) -> RSAPrivateKey:
    from cryptography.hazmat.primitives import serialization
    from cryptography.hazmat.primitives.asymmetric import rsa
    with open(demofiles.tsa_key_path(folder), "rb") as f:
        key = serialization.load_pem_private_key(f.read(), password=None)
    if not isinstance(key, rsa.RSAPrivateKey):
        raise ValueError("the demo authority's key is not an RSA key")
    return key


def tsa_answer(folder: str, request_der: bytes) -> bytes:
    """The demo authority's RFC 3161 answer to a request, made in-process (no network)."""
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.asymmetric import padding
    from cryptography.hazmat.primitives.serialization import Encoding
    key = tsa_key(folder)
    tsa = demofiles.certificate(folder, "tsa").public_bytes(Encoding.DER)
    root = demofiles.certificate(folder, "root").public_bytes(Encoding.DER)
    return cms.timestamp_response(request_der, tsa, [root],
                                  lambda data: key.sign(data, padding.PKCS1v15(), hashes.SHA256()))


def timestamp_token(folder: str, data: bytes, hash_name: str = "sha256", policy: str | None = None) -> bytes:
    """A time-stamp token (DER ContentInfo) of the demo authority over `data`."""
    return cms.response_token(tsa_answer(folder, cms.timestamp_request(data, hash_name, policy or None)))


def openssl_signed(folder: str, data: bytes, attached: bool = False) -> bytes:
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
