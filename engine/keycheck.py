"""Whether a signature holds under a certificate's public key.

RSA (PKCS#1 v1.5 and PSS) is checked here with Python's own integers: a verification of
the usual files then loads no certificate library (cryptography and its OpenSSL bindings
are about 8 MB resident for the rest of the process). Other keys (elliptic curves, DSA)
go to cryptography, loaded with the first of them.
"""

from __future__ import annotations

import functools
import hashlib

from x509read import RSA, integer, items, oid, single

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any

HASHES = ("sha1", "sha224", "sha256", "sha384", "sha512")
# The DigestInfo before the digest in a PKCS#1 v1.5 signature, by hash.
_DIGEST_INFO = {
    "sha1": bytes.fromhex("3021300906052b0e03021a05000414"),
    "sha224": bytes.fromhex("302d300d06096086480165030402040500041c"),
    "sha256": bytes.fromhex("3031300d060960864801650304020105000420"),
    "sha384": bytes.fromhex("3041300d060960864801650304020205000430"),
    "sha512": bytes.fromhex("3051300d060960864801650304020305000440"),
}
DIGESTS = {"1.3.14.3.2.26": "sha1", "2.16.840.1.101.3.4.2.4": "sha224", "2.16.840.1.101.3.4.2.1": "sha256",
           "2.16.840.1.101.3.4.2.2": "sha384", "2.16.840.1.101.3.4.2.3": "sha512"}
RSA_PSS = "1.2.840.113549.1.1.10"
# The signature algorithms of certificates and revocation lists: (scheme, hash).
_ALGORITHMS = {
    "1.2.840.113549.1.1.5": ("pkcs1v15", "sha1"), "1.2.840.113549.1.1.14": ("pkcs1v15", "sha224"),
    "1.2.840.113549.1.1.11": ("pkcs1v15", "sha256"), "1.2.840.113549.1.1.12": ("pkcs1v15", "sha384"),
    "1.2.840.113549.1.1.13": ("pkcs1v15", "sha512"), "1.2.840.10045.4.1": ("ecdsa", "sha1"),
    "1.2.840.10045.4.3.1": ("ecdsa", "sha224"), "1.2.840.10045.4.3.2": ("ecdsa", "sha256"),
    "1.2.840.10045.4.3.3": ("ecdsa", "sha384"), "1.2.840.10045.4.3.4": ("ecdsa", "sha512"),
    "1.2.840.10040.4.3": ("dsa", "sha1"), "2.16.840.1.101.3.4.3.1": ("dsa", "sha224"),
    "2.16.840.1.101.3.4.3.2": ("dsa", "sha256"),
}


@functools.lru_cache(maxsize=256)
def _rsa_numbers(public_key_info: bytes) -> tuple[int, int] | None:
    """The modulus and exponent of an RSA key, None for a key of another kind."""
    algorithm, key = items(single(public_key_info, 0x30))[:2]
    if oid(items(algorithm[1])[0][1]) != RSA:
        return None
    modulus, exponent = items(single(key[1][1:], 0x30))[:2]
    return integer(modulus[1]), integer(exponent[1])


@functools.lru_cache(maxsize=256)
def _other_key(public_key_info: bytes) -> Any:
    from cryptography.hazmat.primitives.serialization import load_der_public_key
    return load_der_public_key(public_key_info)


def _mgf1(seed, size, hash_name):
    mask, counter = b"", 0
    while len(mask) < size:
        mask += hashlib.new(hash_name, seed + counter.to_bytes(4, "big")).digest()
        counter += 1
    return mask[:size]


def _pss_holds(encoded, bits, digest, hash_name):
    """EMSA-PSS verification with the salt of any length, MGF1 over the same hash."""
    size = len(digest)
    if len(encoded) < size + 2 or encoded[-1] != 0xBC:
        return False
    masked, hashed = encoded[:-size - 1], encoded[-size - 1:-1]
    spare = 8 * len(encoded) - bits
    if masked[0] & ~(0xFF >> spare) & 0xFF:
        return False
    block = bytearray(a ^ b for a, b in zip(masked, _mgf1(hashed, len(masked), hash_name)))
    block[0] &= 0xFF >> spare
    start = next((i for i, byte in enumerate(block) if byte), len(block))
    if start == len(block) or block[start] != 1:
        return False
    salt = bytes(block[start + 1:])
    return hashlib.new(hash_name, b"\0" * 8 + digest + salt).digest() == hashed


def _rsa_holds(numbers, scheme, hash_name, signature, message):
    modulus, exponent = numbers
    size = (modulus.bit_length() + 7) // 8
    value = int.from_bytes(signature, "big")
    if hash_name not in HASHES or len(signature) != size or value >= modulus:
        return False
    opened = pow(value, exponent, modulus)
    digest = hashlib.new(hash_name, message).digest()
    if scheme == "pss":
        bits = modulus.bit_length() - 1
        if opened.bit_length() > bits:
            return False
        return _pss_holds(opened.to_bytes((bits + 7) // 8, "big"), bits, digest, hash_name)
    if scheme != "pkcs1v15":
        return False
    expected = _DIGEST_INFO[hash_name] + digest
    if size < len(expected) + 11:
        return False
    return opened.to_bytes(size, "big") == b"\0\1" + b"\xff" * (size - len(expected) - 3) + b"\0" + expected


def holds(public_key_info: bytes, scheme: str, hash_name: str, signature: bytes, message: bytes) -> bool:
    """Whether `signature` over `message` holds under the key (a SubjectPublicKeyInfo's DER).

    For an RSA key `scheme` is "pkcs1v15" or "pss"; an elliptic-curve key checks ECDSA and a
    DSA key DSA whatever the scheme says; a key of any other kind signs nothing. A key that
    cannot be read raises ValueError."""
    numbers = _rsa_numbers(public_key_info)
    if numbers is not None:
        return _rsa_holds(numbers, scheme, hash_name, signature, message)
    key = _other_key(public_key_info)
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.asymmetric import dsa, ec
    if hash_name not in HASHES:
        return False
    algorithm = getattr(hashes, hash_name.upper())()
    try:
        if isinstance(key, ec.EllipticCurvePublicKey):
            key.verify(signature, message, ec.ECDSA(algorithm))
        elif isinstance(key, dsa.DSAPublicKey):
            key.verify(signature, message, algorithm)
        else:
            return False
    except Exception:
        return False
    return True


def _pss_hash(parameters):
    """The hash of RSASSA-PSS parameters (SHA-1 when they name none)."""
    for tag, body, _ in items(parameters):
        if tag == 0xA0:
            return DIGESTS.get(oid(items(single(body, 0x30))[0][1]), "")
    return "sha1"


def signed(public_key_info: bytes, algorithm: bytes, signature: bytes, tbs: bytes) -> bool:
    """Whether the signature of a certificate or revocation list (its algorithm identifier's
    DER, its signature, the part it signs) holds under the issuer's key."""
    try:
        parts = items(single(algorithm, 0x30))
        dotted = oid(parts[0][1])
        if dotted == RSA_PSS:
            scheme, hash_name = "pss", _pss_hash(parts[1][1] if len(parts) > 1 else b"")
        else:
            scheme, hash_name = _ALGORITHMS[dotted]
        return holds(public_key_info, scheme, hash_name, signature, tbs)
    except Exception:  # an unknown algorithm, or an issuer key that cannot be read
        return False
