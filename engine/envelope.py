"""CMS EnvelopedData (RFC 5652) for the stand-in engine: a streaming writer.

    write_envelope(source, target, recipients_der, cipher_name, pem=False)

encrypts the open binary file `source` into the open binary file `target` for every
recipient certificate (DER bytes), one key-transport RecipientInfo each (RSA PKCS#1
v1.5, issuer and serial number). The content is read and written in chunks, so the
size of a file costs no memory. CIPHERS names the content ciphers by their OpenSSL
names; each entry is (object identifier, key size, block size, cryptography algorithm).
"""

from __future__ import annotations

import base64
import os

import notifying

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import IO, Sequence

CIPHERS = {
    "des-ede3-cbc": ("1.2.840.113549.3.7", 24, 8, "TripleDES"),
    "aes-256-cbc": ("2.16.840.1.101.3.4.1.42", 32, 16, "AES"),
    "aes-128-cbc": ("2.16.840.1.101.3.4.1.2", 16, 16, "AES"),
}
ENVELOPED_DATA = "1.2.840.113549.1.7.3"
DATA = "1.2.840.113549.1.7.1"
CHUNK = 1 << 20
PEM_LABEL = "CMS"


class EnvelopeError(Exception):
    """A recipient that cannot receive a key (not RSA, unreadable)."""


def _length(size):
    if size < 0x80:
        return bytes([size])
    octets = size.to_bytes((size.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(octets)]) + octets


def _head(tag, size):
    return bytes([tag]) + _length(size)


def _tlv(tag, body):
    return _head(tag, len(body)) + body


def recipient_info(der: bytes, content_key: bytes) -> bytes:
    """The KeyTransRecipientInfo (DER) that carries `content_key` to the certificate."""
    from asn1crypto import cms
    from asn1crypto import x509 as asn1_x509
    from cryptography import x509
    from cryptography.hazmat.primitives.asymmetric import padding, rsa
    try:
        cert = x509.load_der_x509_certificate(bytes(der))
        parsed = asn1_x509.Certificate.load(bytes(der))
    except ValueError as error:
        raise EnvelopeError("certificato non leggibile: %s" % error)
    key = cert.public_key()
    if not isinstance(key, rsa.RSAPublicKey):
        raise EnvelopeError("la chiave del destinatario non è RSA")
    info = cms.RecipientInfo(name="ktri", value=cms.KeyTransRecipientInfo({
        "version": "v0",
        "rid": cms.RecipientIdentifier(name="issuer_and_serial_number", value=cms.IssuerAndSerialNumber({
            "issuer": parsed.issuer, "serial_number": parsed.serial_number})),
        "key_encryption_algorithm": {"algorithm": "rsaes_pkcs1v15"},
        "encrypted_key": key.encrypt(content_key, padding.PKCS1v15()),
    }))
    return info.dump()


def _pieces(source, size, recipients_der, cipher_name):
    """The DER of the envelope as a sequence of byte strings, the content streamed."""
    from cryptography.hazmat.primitives import padding
    from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
    oid, key_size, block, algorithm = CIPHERS[cipher_name]
    content_key, iv = os.urandom(key_size), os.urandom(block)
    infos = b"".join(recipient_info(der, content_key) for der in recipients_der)
    from asn1crypto.core import ObjectIdentifier
    algorithm_id = _tlv(0x30, ObjectIdentifier(oid).dump() + _tlv(0x04, iv))
    encrypted_size = (size // block + 1) * block  # PKCS#7 padding adds 1 to `block` bytes
    content_info_body_size = (len(ObjectIdentifier(DATA).dump()) + len(algorithm_id)
                              + len(_head(0x80, encrypted_size)) + encrypted_size)
    enveloped_body_size = 3 + len(_head(0x31, len(infos))) + len(infos) \
        + len(_head(0x30, content_info_body_size)) + content_info_body_size
    enveloped_size = len(_head(0x30, enveloped_body_size)) + enveloped_body_size
    outer_body_size = len(ObjectIdentifier(ENVELOPED_DATA).dump()) + len(_head(0xA0, enveloped_size)) \
        + enveloped_size

    yield (_head(0x30, outer_body_size) + ObjectIdentifier(ENVELOPED_DATA).dump()
           + _head(0xA0, enveloped_size) + _head(0x30, enveloped_body_size)
           + b"\x02\x01\x00" + _tlv(0x31, infos)
           + _head(0x30, content_info_body_size) + ObjectIdentifier(DATA).dump() + algorithm_id
           + _head(0x80, encrypted_size))

    encryptor = Cipher(getattr(algorithms, algorithm)(content_key), modes.CBC(iv)).encryptor()
    padder = padding.PKCS7(block * 8).padder()
    written = 0
    while True:
        chunk = source.read(CHUNK)
        if not chunk:
            break
        out = encryptor.update(padder.update(chunk))
        written += len(out)
        yield out
    out = encryptor.update(padder.finalize()) + encryptor.finalize()
    written += len(out)
    if written != encrypted_size:
        # The file changed size while it was read: the lengths written first are wrong.
        raise EnvelopeError("il file è cambiato durante la cifratura")
    yield out


class _PemWriter:
    """Base64 in 64-character lines between the CMS armour, written as the bytes come."""

    def __init__(self, target):
        self.target, self.pending = target, b""
        target.write(("-----BEGIN %s-----\n" % PEM_LABEL).encode("ascii"))

    def write(self, data):
        data = self.pending + data
        whole = len(data) - len(data) % 48
        self.pending = data[whole:]
        if whole:
            self._lines(data[:whole])

    def _lines(self, data):
        text = base64.b64encode(data)
        self.target.write(b"".join(text[i:i + 64] + b"\n" for i in range(0, len(text), 64)))

    def close(self):
        if self.pending:
            self._lines(self.pending)
        self.target.write(("-----END %s-----\n" % PEM_LABEL).encode("ascii"))


def write_envelope(source: IO[bytes], target: IO[bytes], recipients_der: Sequence[bytes], cipher_name: str,
                   pem: bool = False) -> None:
    if cipher_name not in CIPHERS:
        raise ValueError("unknown cipher %r" % (cipher_name,))
    if not recipients_der:
        raise EnvelopeError("nessun destinatario")
    size = os.fstat(source.fileno()).st_size
    sink: IO[bytes] | _PemWriter = _PemWriter(target) if pem else target
    # Each piece written is reported: the program may answer "stop" (notifying.Stopped).
    notifying.progress(0, size)
    for piece in _pieces(source, size, recipients_der, cipher_name):
        sink.write(piece)
        notifying.progress(len(piece))
    if pem:
        sink.close()
