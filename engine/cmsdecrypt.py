"""Decryption of CMS envelopes for the stand-in encryption module (decrypt.exe's calls).

    get_recipient(input, pkcs11) -> (status, context, recipient)
        reads the envelope (DER, PEM, Base64 or S/MIME) and looks for a recipient whose
        certificate is in the token the PKCS#11 module shows; 48 when the file is no
        envelope, 50 when it is one cut short, 49 when its structure is damaged, 1 when the module does not load, 3 without the demo token. The context
        comes back whenever the file is an envelope, the recipient only when one matched.
    is_recipient_none(recipient) -> 1 without a usable recipient, else 0
    get_recipient_certificate(recipient, resources, profile) -> (handle, label, dictionary)
    get_encryption_algorithm(context, recipient) -> (0, content OID, key-encryption OID)
    decrypt_key(context, recipient, pin) -> (status, code, message): the content key is
        unwrapped inside the token (26 with the token's code for a wrong or locked PIN)
    decrypt_key_p12(context, path, password) -> the same with a PKCS#12 file: 57 for a
        wrong password, 56 when it holds no key of a recipient
    get_content(context, filename) -> 0 once the decrypted content is written there; 20 to
        23 when it cannot be (refused, no space, another error, a read-only file system)
    An envelope cut short answers 50 and a damaged one 49 (get_recipient, decrypt_key).

The token is the demo token of the profile "$RESOURCEDIR/profile" (the default profile of
the configuration). Decrypted bytes stay in the context, in this process, until it goes.
"""

from __future__ import annotations

import base64
import email
import os
import outputfile
import softhsm
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    import certdict
    import demofiles
    import demotoken
    from standin import Answer
else:
    # Loaded with the first decryption, not with the encryption program's start.
    certdict = lazy_import("certdict")
    demofiles = lazy_import("demofiles")
    demotoken = lazy_import("demotoken")

__all__ = ["get_recipient", "is_recipient_none", "get_recipient_certificate",
           "get_encryption_algorithm", "decrypt_key", "decrypt_key_p12", "get_content"]

OK = 0
ERROR = 1
MODULE_NOT_LOADED = 1
NO_CARD = 3
PKCS11_ERROR = 26
NO_PRIVATE_KEY = 29
NOT_ENCRYPTED = 48
P12_NO_KEY = 56
P12_WRONG_PASSWORD = 57
# An envelope whose key or content does not open (a changed byte), and one cut short.
DAMAGED = 49
TRUNCATED = 50
# The content type of an EnvelopedData, as DER: what an envelope cut short still shows.
_ENVELOPED_OID = bytes.fromhex("06092a864886f70d010703")
# The token's answers, once logged in, for an encrypted key that does not unwrap: SoftHSM2
# gives CKR_GENERAL_ERROR for a block whose padding is wrong, a card
# CKR_ENCRYPTED_DATA_INVALID or CKR_ENCRYPTED_DATA_LEN_RANGE.
_DAMAGED_KEY_CODES = (0x05, 0x40, 0x41)

# Content-encryption algorithms the stand-in decrypts: OID -> (cipher, key length).
_CIPHERS = {
    "1.2.840.113549.3.7": ("des-ede3-cbc", 24),
    "2.16.840.1.101.3.4.1.2": ("aes-128-cbc", 16),
    "2.16.840.1.101.3.4.1.22": ("aes-192-cbc", 24),
    "2.16.840.1.101.3.4.1.42": ("aes-256-cbc", 32),
}
RSA_ENCRYPTION = "1.2.840.113549.1.1.1"


def _profile():
    # get_recipient is given no profile: the token is that of the default profile.
    return os.path.join(os.environ.get("RESOURCEDIR", ""), "profile")


class Context:
    """One envelope: its parsed EnvelopedData and, once a key opened it, the content."""

    def __init__(self, enveloped: Any) -> None:
        self.enveloped = enveloped
        self.content = None

    def recipient_infos(self) -> list[Any]:
        return [info.chosen for info in self.enveloped["recipient_infos"]
                if info.name == "ktri"]

    def __repr__(self):
        return "<envelope with %d recipients>" % len(self.enveloped["recipient_infos"])


class Recipient:
    """A recipient of the envelope whose key is in the token: the engine's handle of it."""

    def __init__(self, folder: str, module: str, key_id: str, label: str, der: bytes, index: int) -> None:
        self.folder, self.module, self.key_id = folder, module, key_id
        self.label, self.der, self.index = label, der, index

    def __repr__(self):
        return "<recipient %s>" % self.key_id


def _envelope_der(data):
    """The DER bytes of an envelope written as DER, PEM, Base64 or S/MIME; None otherwise."""
    if data[:1] == b"\x30":
        return data
    text = data.lstrip()
    if text[:13].lower() == b"mime-version:" or text[:13].lower() == b"content-type:":
        message = email.message_from_bytes(data)
        payload = message.get_payload(decode=True)
        return payload if payload else None
    if text.startswith(b"-----BEGIN"):
        lines = [line for line in text.splitlines() if line and not line.startswith(b"-----")]
        text = b"".join(lines)
    try:
        return base64.b64decode(text, validate=False) or None
    except ValueError:
        return None


def _der_length(der):
    """The length the outer DER header declares, with the header; None when it cannot be read."""
    if len(der) < 2 or der[0] != 0x30:
        return None
    first = der[1]
    if first < 0x80:
        return 2 + first
    count = first & 0x7F
    if count == 0 or count > 4 or len(der) < 2 + count:
        return None
    return 2 + count + int.from_bytes(der[2:2 + count], "big")


def _read_envelope(path):
    """The file's EnvelopedData, or the status that names why there is none: not an
    envelope (48), one cut short (50), or one whose structure is damaged (49)."""
    from asn1crypto import cms
    try:
        with open(path, "rb") as f:
            der = _envelope_der(f.read())
    except OSError:
        return NOT_ENCRYPTED
    if der is None:
        return NOT_ENCRYPTED
    looks_enveloped = _ENVELOPED_OID in der[:32]
    declared = _der_length(der)
    if looks_enveloped and declared is not None and declared > len(der):
        return TRUNCATED
    try:
        info = cms.ContentInfo.load(der)
        if info["content_type"].native != "enveloped_data":
            return NOT_ENCRYPTED
        enveloped = info["content"]
        enveloped.native  # parses every field now, so a broken file fails here
        return enveloped
    except Exception:
        return DAMAGED if looks_enveloped else NOT_ENCRYPTED


def _matches(rid, der):
    """Whether a recipient identifier names this certificate."""
    from asn1crypto import x509
    cert = x509.Certificate.load(der)
    if rid.name == "issuer_and_serial_number":
        return (rid.chosen["issuer"] == cert.issuer
                and rid.chosen["serial_number"].native == cert.serial_number)
    return rid.chosen.native == cert.key_identifier


@engine_function
def get_recipient(input_path: str, pkcs11: str) -> Answer:
    enveloped = _read_envelope(str(input_path))
    if isinstance(enveloped, int):
        return (enveloped, None, None)
    context = Context(enveloped)
    module = str(pkcs11) or softhsm.DEFAULT_MODULE
    folder = _profile()
    try:
        with demotoken.Token(folder, module) as token:
            # A recipient may be any key of the card, the encryption identity included.
            found = token.certificates(signing_only=False)
    except softhsm.ModuleError:
        return (MODULE_NOT_LOADED, context, None)
    except softhsm.NoToken:
        return (NO_CARD, context, None)
    except softhsm.TokenError as error:
        return (PKCS11_ERROR, context, None) if error.code else (ERROR, context, None)
    for index, info in enumerate(context.recipient_infos()):
        for key_id, label, der in found:
            if _matches(info["rid"], der):
                return (OK, context, Recipient(folder, module, key_id, label, der, index))
    return (OK, context, None)


@engine_function
def is_recipient_none(recipient: Any) -> int:
    return 0 if isinstance(recipient, Recipient) else 1


@engine_function
def get_recipient_certificate(recipient: Any, resources: str, profile: str) -> Answer:
    if not isinstance(recipient, Recipient):
        raise TypeError("no recipient")
    data = certdict.certificate_dict(recipient.der, demofiles.chain(recipient.folder))
    return (recipient, "%s?id=%s?" % (recipient.label, recipient.key_id), data)


@engine_function
def get_encryption_algorithm(context: Any, recipient: Any) -> Answer:
    if not isinstance(context, Context):
        return (ERROR, "", "")
    infos = context.recipient_infos()
    index = recipient.index if isinstance(recipient, Recipient) else 0
    key_algorithm = infos[index]["key_encryption_algorithm"]["algorithm"].dotted if infos else ""
    content = context.enveloped["encrypted_content_info"]["content_encryption_algorithm"]["algorithm"].dotted
    return (OK, content, key_algorithm)


def _open_content(context, content_key):
    """Decrypts the envelope's content with the content key; ValueError when it does not fit."""
    from cryptography.hazmat.primitives import padding
    from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
    encrypted = context.enveloped["encrypted_content_info"]
    algorithm = encrypted["content_encryption_algorithm"]
    oid = algorithm["algorithm"].dotted
    if oid not in _CIPHERS:
        raise ValueError("algoritmo di cifratura non supportato: %s" % oid)
    name, length = _CIPHERS[oid]
    if len(content_key) != length:
        raise ValueError("chiave di cifratura di lunghezza errata")
    iv = algorithm["parameters"].native
    cipher: algorithms.AES | algorithms.TripleDES
    if name.startswith("aes"):
        cipher, block = algorithms.AES(content_key), 128
    else:
        cipher, block = algorithms.TripleDES(content_key), 64
    decryptor = Cipher(cipher, modes.CBC(iv)).decryptor()
    body = encrypted["encrypted_content"].native or b""
    padded = decryptor.update(body) + decryptor.finalize()
    unpadder = padding.PKCS7(block).unpadder()
    return unpadder.update(padded) + unpadder.finalize()


@engine_function(secret=("pin",))
def decrypt_key(context: Any, recipient: Any, pin: str) -> Answer:
    if not isinstance(context, Context) or not isinstance(recipient, Recipient):
        return (NO_PRIVATE_KEY, 0, "Nessuna chiave del token per questo documento")
    info = context.recipient_infos()[recipient.index]
    try:
        with demotoken.Token(recipient.folder, recipient.module) as token:
            token.login(pin if isinstance(pin, str) else str(pin))
            content_key = token.decrypt(recipient.key_id, info["encrypted_key"].native)
    except softhsm.ModuleError as error:
        return (MODULE_NOT_LOADED, 0, str(error))
    except softhsm.NoToken as error:
        return (NO_CARD, 0, str(error))
    except softhsm.TokenError as error:
        if error.code in _DAMAGED_KEY_CODES:
            return (DAMAGED, 0, "La chiave del documento non si decifra: il file è danneggiato")
        # The program's PIN messages read the token's flags word.
        return (PKCS11_ERROR, error.code, str(error.flags))
    try:
        context.content = _open_content(context, content_key)
    except ValueError as error:
        # A key of the wrong length or a content that does not unpad: bytes were changed.
        return (DAMAGED, 0, str(error))
    return (OK, 0, "")


@engine_function(secret=("password",))
def decrypt_key_p12(context: Any, path: str, password: str) -> Answer:
    from cryptography.hazmat.primitives.asymmetric import padding, rsa
    from cryptography.hazmat.primitives.serialization import Encoding, pkcs12
    if not isinstance(context, Context):
        return (ERROR, 0, "Nessun documento cifrato")
    try:
        with open(str(path), "rb") as f:
            data = f.read()
    except OSError as error:
        return (ERROR, 0, str(error))
    secret = str(password).encode("utf-8") if password else None
    try:
        key, cert, _ = pkcs12.load_key_and_certificates(data, secret)
    except ValueError as error:
        if "password" in str(error).lower() or "mac" in str(error).lower():
            return (P12_WRONG_PASSWORD, 0, str(error))
        return (ERROR, 0, str(error))
    if key is None:
        return (P12_NO_KEY, 0, "Il PKCS#12 non contiene chiavi")
    if not isinstance(key, rsa.RSAPrivateKey):
        # Key transport is RSA: no other key opens a recipient's key.
        return (P12_NO_KEY, 0, "Nessuna chiave del PKCS#12 apre questo documento")
    infos = context.recipient_infos()
    der = cert.public_bytes(Encoding.DER) if cert is not None else None
    # The recipient the file's certificate names first; the others after it.
    ordered = sorted(infos, key=lambda info: 0 if der and _matches(info["rid"], der) else 1)
    for info in ordered:
        try:
            content_key = key.decrypt(info["encrypted_key"].native, padding.PKCS1v15())
            context.content = _open_content(context, content_key)
            return (OK, 0, "")
        except (ValueError, TypeError, AttributeError):
            continue
    return (P12_NO_KEY, 0, "Nessuna chiave del PKCS#12 apre questo documento")


@engine_function
def get_content(context: Any, filename: str) -> int:
    if not isinstance(context, Context) or context.content is None:
        return ERROR
    try:
        outputfile.write(str(filename), context.content, 0o600)
    except OSError as error:
        return outputfile.failure_status(error)
    return OK

