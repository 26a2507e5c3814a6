"""The checks of CMS signed data: CAdES envelopes, their signers, countersignatures and
time stamps, and the time-stamped files (tsr, m7m, RFC 5544 tsd) that cms.py writes."""

from __future__ import annotations

import base64
import hashlib
import re

import keycheck
from qcstatements import der_int, der_seq
import verifyentry
from x509read import first, integer, items, moment, name, octets, oid, single
from verifyentry import (ALTERED, BAD_TIMESTAMP, CORRUPT, KIND_COUNTERSIGNATURE, KIND_DETACHED_TIMESTAMP,
                         KIND_SIGNATURE, KIND_TIMESTAMP, NO_CERTIFICATE, NO_CONTENT, NO_CONTENT_TYPE,
                         NO_CONTENT_TYPE_LEGAL, NO_MESSAGE_DIGEST, NO_MESSAGE_DIGEST_LEGAL, NO_NON_REPUDIATION,
                         NO_SIGNING_CERTIFICATE, NO_SIGNING_CERTIFICATE_V2, NO_SIGNING_TIME,
                         NO_SIGNING_TIME_ATTRIBUTE, PADES_NO_SIGNING_CERTIFICATE, PROFILE_CADES, PROFILE_PADES,
                         SIGNATURE_VALUE, SIGNING_TIME_NOT_UTC, Entry)

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    # A check's findings: each entry with the entries that hang below it.
    Found = list[tuple[Entry, list[Any]]]

_HASHES = {"sha1": hashlib.sha1, "sha224": hashlib.sha224, "sha256": hashlib.sha256,
           "sha384": hashlib.sha384, "sha512": hashlib.sha512}

# Read with x509read's little DER reader: a verification loads no ASN.1 library.
SIGNED_DATA = "1.2.840.113549.1.7.2"
TST_INFO = "1.2.840.113549.1.9.16.1.4"
TIMESTAMPED_DATA = "1.2.840.113549.1.9.16.1.31"
# The digests by name, as the entries name them (an unknown one by its dotted number).
_DIGEST_NAMES = {"1.2.840.113549.2.2": "md2", "1.2.840.113549.2.5": "md5", "1.3.14.3.2.26": "sha1",
                 "2.16.840.1.101.3.4.2.4": "sha224", "2.16.840.1.101.3.4.2.1": "sha256",
                 "2.16.840.1.101.3.4.2.2": "sha384", "2.16.840.1.101.3.4.2.3": "sha512",
                 "2.16.840.1.101.3.4.2.5": "sha512_224", "2.16.840.1.101.3.4.2.6": "sha512_256",
                 "2.16.840.1.101.3.4.2.7": "sha3_224", "2.16.840.1.101.3.4.2.8": "sha3_256",
                 "2.16.840.1.101.3.4.2.9": "sha3_384", "2.16.840.1.101.3.4.2.10": "sha3_512"}
# A signer's signature algorithm: the scheme it names.
_PKCS1, _ECDSA, _DSA = "rsassa_pkcs1v15", "ecdsa", "dsa"
_SCHEMES = dict.fromkeys(("1.3.14.3.2.3", "1.3.14.3.2.29", "1.3.14.7.2.3.1", "1.2.840.113549.1.1.2",
                          "1.2.840.113549.1.1.4", "1.2.840.113549.1.1.5", "1.2.840.113549.1.1.14",
                          "1.2.840.113549.1.1.11", "1.2.840.113549.1.1.12", "1.2.840.113549.1.1.13",
                          "1.2.840.113549.1.1.1"), _PKCS1)
_SCHEMES.update(dict.fromkeys(("1.2.840.10040.4.3", "1.3.14.3.2.13", "1.3.14.3.2.27", "2.16.840.1.101.3.4.3.1",
                               "2.16.840.1.101.3.4.3.2", "1.2.840.10040.4.1"), _DSA))
_SCHEMES.update(dict.fromkeys(("1.2.840.10045.4.1", "1.2.840.10045.4.3.1", "1.2.840.10045.4.3.2",
                               "1.2.840.10045.4.3.3", "1.2.840.10045.4.3.4", "2.16.840.1.101.3.4.3.9",
                               "2.16.840.1.101.3.4.3.10", "2.16.840.1.101.3.4.3.11", "2.16.840.1.101.3.4.3.12",
                               "1.2.840.10045.4"), _ECDSA))
_SCHEMES.update({keycheck.RSA_PSS: "rsassa_pss", "1.3.101.112": "ed25519", "1.3.101.113": "ed448"})
_ATTRIBUTES = {"1.2.840.113549.1.9.3": "content_type", "1.2.840.113549.1.9.4": "message_digest",
               "1.2.840.113549.1.9.5": "signing_time", "1.2.840.113549.1.9.6": "counter_signature",
               "1.2.840.113549.1.9.16.2.12": "signing_certificate",
               "1.2.840.113549.1.9.16.2.47": "signing_certificate_v2",
               "1.2.840.113549.1.9.16.2.14": "signature_time_stamp_token"}


def envelope_der(data: bytes) -> bytes:
    """A CMS envelope as DER, whether written raw, in Base64 or as PEM."""
    if data[:1] == b"\x30":
        return data
    text = re.sub(rb"-----[A-Z0-9 ]+-----", b"", data)
    try:
        return base64.b64decode(b"".join(text.split()), validate=True)
    except ValueError:
        return data


def _content_info(der):
    """The content type of a ContentInfo and the (tag, body, encoding) of its content."""
    parts = items(single(first(der)[2], 0x30))
    if len(parts) < 2 or parts[0][0] != 0x06 or parts[1][0] != 0xA0:
        raise ValueError("not a CMS content")
    return oid(parts[0][1]), first(parts[1][1])


def _algorithm(element):
    return oid(items(element[1])[0][1])


class _Attribute:
    def __init__(self, element):
        kind, values = items(element)[:2]
        self.name = _ATTRIBUTES.get(oid(kind[1]), oid(kind[1]))
        self.values = items(values[1])


class _SignerInfo:
    """A SignerInfo's fields, its attributes by name in the order written."""

    def __init__(self, body):
        fields = items(body)
        self.sid = fields[1]
        self.digest = _DIGEST_NAMES.get(_algorithm(fields[2]), _algorithm(fields[2]))
        rest = fields[3:]
        self.signed_encoding = b""
        self.signed: list[_Attribute] = []
        if rest[0][0] == 0xA0:
            self.signed_encoding = rest[0][2]
            self.signed = [_Attribute(a[1]) for a in items(rest[0][1])]
            rest = rest[1:]
        dotted = _algorithm(rest[0])
        if dotted not in _SCHEMES:
            raise ValueError("signature algorithm not known: %s" % dotted)
        self.scheme = _SCHEMES[dotted]
        self.signature = octets(rest[1][0], rest[1][1])
        self.unsigned = [_Attribute(a[1]) for a in items(rest[2][1])] if len(rest) > 2 and rest[2][0] == 0xA1 else []


class _SignedData:
    """A signed-data envelope: its content (None when detached), certificates and signers."""

    def __init__(self, der):
        content_type, (tag, body, _) = _content_info(der)
        if content_type != SIGNED_DATA or tag != 0x30:
            raise ValueError("not a signed-data envelope")
        fields = items(body)
        encapsulated = items(fields[2][1])
        self.content_type = oid(encapsulated[0][1])
        self.content = None
        if len(encapsulated) > 1 and encapsulated[1][0] == 0xA0:
            inner = first(encapsulated[1][1])
            self.content = octets(inner[0], inner[1])
        self.certificates = [whole for tag, _, whole in items(next((b for t, b, _ in fields[3:] if t == 0xA0), b""))
                             if tag == 0x30]
        signers = fields[-1]
        if signers[0] != 0x31:
            raise ValueError("not a signed-data envelope")
        self.signers = [_SignerInfo(body) for _, body, _ in items(signers[1])]


def _verify_signature_value(cert, signer_info, message):
    scheme = {_PKCS1: "pkcs1v15", "rsassa_pss": "pss"}.get(signer_info.scheme, signer_info.scheme)
    return keycheck.holds(cert.public_key_info, scheme, signer_info.digest, signer_info.signature, message)


def _attribute(attributes, name):
    for attribute in attributes:
        if attribute.name == name:
            return attribute.values[0]
    return None


def check_cms(der: bytes, detached: bytes | None = None, profile: int = PROFILE_CADES,
              kind: int = KIND_SIGNATURE) -> tuple[Found, bytes | None]:
    """The entries of a CMS signed-data envelope: each signer and the time stamp inside it.

    Returns (entries, content) where entries is a list of (Entry, [time-stamp Entry]).
    """
    signed = _SignedData(der)
    content = detached if signed.content is None else signed.content
    pool = [verifyentry.certificate(c) for c in signed.certificates]
    result = [_check_signer(signer_info, pool, content, profile, kind) for signer_info in signed.signers]
    return result, content


def is_detached(der: bytes) -> bool:
    """Whether a CMS signed-data envelope leaves its content out."""
    try:
        return _SignedData(der).content is None
    except Exception:
        return False


def _check_signer(signer_info, pool, content, profile, kind):
    """One signer of an envelope over `content` (None when it is missing), with what hangs
    below it: its time stamp first, then its countersignatures, each with its own."""
    entry = Entry(kind, profile)
    entry.pool = pool
    entry.content = content
    digest = signer_info.digest
    entry.algorithm = "%swith%s" % (digest.upper(), "ECDSA" if signer_info.scheme == _ECDSA else "RSA")
    tag, body, _ = signer_info.sid
    if tag == 0x30:  # issuer and serial number
        issuer, serial = items(body)[:2]
        cert = next((c for c in pool if c.serial_number == integer(serial[1]) and c.issuer_der == issuer[2]), None)
    else:  # [0] subject key identifier
        cert = next((c for c in pool if c.key_identifier == body), None)
    entry.certificate = cert
    attributes = signer_info.signed
    # The signature covers the attributes as they were written, tagged as a SET.
    message = b"\x31" + signer_info.signed_encoding[1:] if attributes else content or b""
    if content is None:
        entry.codes.append(NO_CONTENT)
    if cert is None:
        entry.codes.append(NO_CERTIFICATE)
    if attributes:
        digest_value = _attribute(attributes, "message_digest")
        if content is not None and (digest_value is None
                                    or octets(digest_value[0], digest_value[1]) != _HASHES[digest](content).digest()):
            entry.codes.append(ALTERED)
        signing_time = _attribute(attributes, "signing_time")
        if signing_time is not None:
            entry.signing_time = verifyentry.stamp(moment(signing_time[0], signing_time[1]))
        else:
            entry.codes.append(NO_SIGNING_TIME)
        has_v2 = _attribute(attributes, "signing_certificate_v2") is not None
        has_v1 = _attribute(attributes, "signing_certificate") is not None
        entry.level = 1 if (has_v2 or has_v1) else 0
        if not has_v2:
            entry.legal.append(NO_SIGNING_CERTIFICATE_V2)
            if not has_v1:
                entry.legal.append(NO_SIGNING_CERTIFICATE)
    else:
        entry.codes.append(NO_SIGNING_TIME)
        entry.legal.extend((NO_SIGNING_CERTIFICATE_V2, NO_SIGNING_CERTIFICATE))
    if kind in (KIND_SIGNATURE, KIND_COUNTERSIGNATURE):
        _conformity(entry, attributes, profile, kind)
    if cert is not None and not _verify_signature_value(cert, signer_info, message):
        entry.codes.append(SIGNATURE_VALUE)
    if cert is not None and not verifyentry.non_repudiation(cert) and kind in (KIND_SIGNATURE, KIND_COUNTERSIGNATURE):
        entry.legal.append(NO_NON_REPUDIATION)
    children: Found = []
    value = signer_info.signature
    token = _attribute(signer_info.unsigned, "signature_time_stamp_token")
    if token is not None:
        children.append((check_timestamp(token[2], value), []))
        if entry.level >= 1:
            entry.level = 3
    for attribute in signer_info.unsigned:
        if attribute.name == "counter_signature":
            # A countersignature signs the value of the signature it stands on.
            children.extend(_check_signer(_SignerInfo(counter[1]), pool, value, profile, KIND_COUNTERSIGNATURE)
                            for counter in attribute.values)
    return entry, children


def _conformity(entry, attributes, profile, kind):
    """The codes of what the signature's standard asks of its signed attributes."""
    present = {attribute.name for attribute in attributes}
    if profile == PROFILE_PADES:
        # A PDF signature gives its time in the signature dictionary.
        if present and not ({"signing_certificate", "signing_certificate_v2"} & present):
            entry.codes.append(PADES_NO_SIGNING_CERTIFICATE)
        return
    if "signing_time" not in present:
        entry.codes.append(NO_SIGNING_TIME_ATTRIBUTE)
    elif _attribute(attributes, "signing_time")[0] != 0x17:  # not a UTCTime
        entry.codes.append(SIGNING_TIME_NOT_UTC)
    # A countersignature carries no content type of its own.
    if "content_type" not in present and kind != KIND_COUNTERSIGNATURE:
        entry.codes.append(NO_CONTENT_TYPE)
        entry.legal.append(NO_CONTENT_TYPE_LEGAL)
    if "message_digest" not in present:
        entry.codes.append(NO_MESSAGE_DIGEST)
        entry.legal.append(NO_MESSAGE_DIGEST_LEGAL)


def _values(rdns):
    return ", ".join(str(value) for rdn in rdns for _, value in rdn)


def _tsa_name(element):
    """The authority a time stamp names in its tsa field: a directory name or a text."""
    tag, body, _ = element
    if tag == 0xA4:
        return _values(name(single(body, 0x30)))
    return body.decode("ascii", "replace") if tag in (0x81, 0x82, 0x86) else ""


def check_timestamp(token_der: bytes, stamped: bytes, kind: int = KIND_TIMESTAMP) -> Entry:
    """The entry of an RFC 3161 time-stamp token over the bytes `stamped`."""
    try:
        signed = _SignedData(token_der)
        if signed.content_type != TST_INFO or signed.content is None:
            raise ValueError("not a time-stamp token")
        # version, policy, message imprint, serial number, time, then the optional fields
        fields = items(single(first(signed.content)[2], 0x30))
        policy, imprint, serial, generated = fields[1:5]
        optional = {tag: element for tag, element in ((f[0], f) for f in fields[5:])}
        entries, _ = check_cms(token_der, profile=PROFILE_CADES, kind=kind)
        stamp = entries[0][0] if entries else Entry(kind, PROFILE_CADES)
        hash_algorithm, hashed = items(imprint[1])[:2]
        algorithm = _DIGEST_NAMES.get(_algorithm(hash_algorithm), _algorithm(hash_algorithm))
        if octets(hashed[0], hashed[1]) != _HASHES[algorithm](stamped).digest():
            stamp.codes.append(ALTERED)
        stamp.codes = [c for c in stamp.codes if c != NO_SIGNING_TIME]
        stamp.legal = []
        name_text = ""
        if stamp.certificate is not None:
            name_text = _values(stamp.certificate.subject)
        elif 0xA0 in optional:
            name_text = _tsa_name(first(optional[0xA0][1]))
        accuracy = ""
        if 0x30 in optional:
            seconds = next((integer(body) for tag, body, _ in items(optional[0x30][1]) if tag == 0x02), 0)
            accuracy = "%s s" % seconds
        stamp.signing_time = verifyentry.stamp(moment(generated[0], generated[1]))
        stamp.details = {
            "policyID": oid(policy[1]),
            "serialNumber": "%x" % integer(serial[1]),
            "generalizedTime": stamp.signing_time,
            "tsaName": name_text.encode("utf-8"),
            "hash_algo": algorithm.upper(),
            "signature_algo": stamp.algorithm,
            "accuracy": accuracy,
            "eidasCompliance": 0,
        }
        return stamp
    except Exception:
        stamp = Entry(kind, PROFILE_CADES)
        stamp.codes.append(BAD_TIMESTAMP)
        return stamp


# Time-stamped files -----------------------------------------------------

def _token_of(der):
    """The token of a time-stamp response, or the token itself."""
    try:
        parts = items(single(first(der)[2], 0x30))
        # A response: the status, then the token; a token begins with its content type.
        if len(parts) > 1 and parts[0][0] == 0x30 and parts[1][0] == 0x30:
            return parts[1][2]
    except ValueError:
        pass
    return der


def detached_timestamp(der: bytes, content: bytes | None) -> Entry:
    if content is None:
        stamp = Entry(KIND_DETACHED_TIMESTAMP, PROFILE_CADES)
        stamp.codes.append(NO_CONTENT)
        return stamp
    stamp = check_timestamp(_token_of(der), content, KIND_DETACHED_TIMESTAMP)
    stamp.content = content
    return stamp


def _stamped_entries(content, token, kind):
    """The entries of a time-stamped content: its signers when it is a CAdES envelope, then
    the time stamp over it. Returns (entries, the content inside)."""
    try:
        found, inner = check_cms(envelope_der(content))
    except Exception:
        found, inner = [], content  # a plain file, time-stamped as it is
    found.append((check_timestamp(token, content, kind), []))
    return found, inner


def m7m_parts(data: bytes) -> tuple[bytes, bytes]:
    """The stamped file and the time-stamp response of an m7m's MIME parts."""
    import email
    message = email.message_from_bytes(data)
    parts = [p for p in message.walk() if not p.is_multipart()]
    envelope = next((p for p in parts if "pkcs7-mime" in p.get_content_type()), None)
    stamp = next((p for p in parts if "timestamp" in p.get_content_type()), None)
    if envelope is None or stamp is None:
        raise ValueError("not a time-stamped envelope")
    return envelope.get_payload(decode=True), stamp.get_payload(decode=True)


def m7m_entries(data: bytes) -> tuple[Found, bytes | None]:
    """A MIME envelope of a file (a CAdES envelope or any other) and its time stamp."""
    stamped, response = m7m_parts(data)
    return _stamped_entries(stamped, _token_of(response), verifyentry.KIND_ENVELOPE_TIMESTAMP)


def tsd_parts(data: bytes) -> tuple[bytes, bytes]:
    """The content of an RFC 5544 TimeStampedData and its first time-stamp token."""
    content_type, (tag, body, _) = _content_info(envelope_der(data))
    if content_type != TIMESTAMPED_DATA or tag != 0x30:
        raise ValueError("not time-stamped data")
    # version, data URI and metadata (optional), the content (optional), the evidence
    fields = items(body)
    content = next((octets(t, b) for t, b, _ in fields[1:-1] if t in (0x04, 0x24)), None)
    evidence = fields[-1]
    stamps = items(evidence[1]) if evidence[0] == 0xA0 else []
    if content is None or not stamps:
        raise ValueError("time-stamped data without its content or time stamp")
    return content, items(stamps[0][1])[0][2]


def tsd_entries(data: bytes) -> tuple[Found, bytes | None]:
    content, token = tsd_parts(data)
    return _stamped_entries(content, token, verifyentry.KIND_ENVELOPE_TIMESTAMP)


def granted_response(token_der: bytes) -> bytes:
    """A time-stamp response (RFC 3161) granting `token_der`, as a tsr file holds it."""
    return der_seq(der_seq(der_int(0)), first(token_der)[2])


def unwrap(content: bytes, levels: int) -> bytes:
    """The content inside `levels` nested CAdES envelopes, as far as they go."""
    for _ in range(levels):
        try:
            _, inner = check_cms(envelope_der(content))
        except Exception:
            break
        if inner is None:
            break
        content = inner
    return content

