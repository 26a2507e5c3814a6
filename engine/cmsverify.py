"""The checks of CMS signed data: CAdES envelopes, their signers, countersignatures and
time stamps, and the time-stamped files (tsr, m7m, RFC 5544 tsd) that cms.py writes."""

from __future__ import annotations

import base64
import hashlib
import re

import verifyentry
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


def _crypto_hash(name):
    from cryptography.hazmat.primitives import hashes
    return {"sha1": hashes.SHA1(), "sha224": hashes.SHA224(), "sha256": hashes.SHA256(),
            "sha384": hashes.SHA384(), "sha512": hashes.SHA512()}[name]


def envelope_der(data: bytes) -> bytes:
    """A CMS envelope as DER, whether written raw, in Base64 or as PEM."""
    if data[:1] == b"\x30":
        return data
    text = re.sub(rb"-----[A-Z0-9 ]+-----", b"", data)
    try:
        return base64.b64decode(b"".join(text.split()), validate=True)
    except ValueError:
        return data


def _verify_signature_value(cert, signer_info, message):
    from cryptography.hazmat.primitives.asymmetric import ec, padding, rsa
    digest = signer_info["digest_algorithm"]["algorithm"].native
    algorithm = signer_info["signature_algorithm"].signature_algo
    key = verifyentry.public_key(cert)
    signature = signer_info["signature"].native
    try:
        if isinstance(key, rsa.RSAPublicKey) and algorithm == "rsassa_pkcs1v15":
            key.verify(signature, message, padding.PKCS1v15(), _crypto_hash(digest))
        elif isinstance(key, rsa.RSAPublicKey) and algorithm == "rsassa_pss":
            key.verify(signature, message, padding.PSS(padding.MGF1(_crypto_hash(digest)), padding.PSS.AUTO),
                       _crypto_hash(digest))
        elif isinstance(key, ec.EllipticCurvePublicKey):
            key.verify(signature, message, ec.ECDSA(_crypto_hash(digest)))
        else:
            return False
    except Exception:
        return False
    return True


def _attribute(attributes, name):
    # Only the wanted attribute is read: asn1crypto re-encodes a whole set on every later
    # dump once any part of it has been read as native values.
    for attribute in attributes if attributes is not None else ():
        if attribute["type"].native == name:
            return attribute["values"][0]
    return None


def check_cms(der: bytes, detached: bytes | None = None, profile: int = PROFILE_CADES,
              kind: int = KIND_SIGNATURE) -> tuple[Found, bytes | None]:
    """The entries of a CMS signed-data envelope: each signer and the time stamp inside it.

    Returns (entries, content) where entries is a list of (Entry, [time-stamp Entry]).
    """
    # tsp adds its attribute types to cms's tables, which are frozen at their first use.
    from asn1crypto import cms, tsp  # noqa: F401
    info = cms.ContentInfo.load(der, strict=False)
    if info["content_type"].native != "signed_data":
        raise ValueError("not a signed-data envelope")
    signed = info["content"]
    from asn1crypto import core
    raw = signed["encap_content_info"]["content"]
    # The octets themselves: a time-stamp token's content would read as its parsed form.
    content = detached if isinstance(raw, core.Void) or raw.native is None else bytes(raw)
    pool = []
    for choice in signed["certificates"] or []:
        if choice.name == "certificate":
            pool.append(verifyentry.x509(choice.chosen.dump()))
    result = [_check_signer(signer_info, pool, content, profile, kind)
              for signer_info in signed["signer_infos"]]
    return result, content


def is_detached(der: bytes) -> bool:
    """Whether a CMS signed-data envelope leaves its content out."""
    from asn1crypto import cms, core, tsp  # noqa: F401 (tsp before cms's tables freeze)
    try:
        info = cms.ContentInfo.load(der, strict=False)
        if info["content_type"].native != "signed_data":
            return False
        raw = info["content"]["encap_content_info"]["content"]
        return isinstance(raw, core.Void) or raw.native is None
    except Exception:
        return False


def _check_signer(signer_info, pool, content, profile, kind):
    """One signer of an envelope over `content` (None when it is missing), with what hangs
    below it: its time stamp first, then its countersignatures, each with its own."""
    entry = Entry(kind, profile)
    entry.pool = pool
    entry.content = content
    digest = signer_info["digest_algorithm"]["algorithm"].native
    signature_algorithm = signer_info["signature_algorithm"].signature_algo
    entry.algorithm = "%swith%s" % (digest.upper(), "ECDSA" if signature_algorithm == "ecdsa" else "RSA")
    sid = signer_info["sid"]
    if sid.name == "issuer_and_serial_number":
        wanted = sid.chosen
        cert = next((c for c in pool if c.serial_number == wanted["serial_number"].native
                     and _x509_name_der(c.issuer) == wanted["issuer"].dump()), None)
    else:
        key_id = sid.chosen.native
        cert = next((c for c in pool if _key_id(c) == key_id), None)
    entry.certificate = cert
    attributes = signer_info["signed_attrs"]
    # The signature covers the attributes as they were written, tagged as a SET.
    message = b"\x31" + attributes.dump()[1:] if len(attributes) else content or b""
    if content is None:
        entry.codes.append(NO_CONTENT)
    if cert is None:
        entry.codes.append(NO_CERTIFICATE)
    if len(attributes):
        digest_value = _attribute(attributes, "message_digest")
        if content is not None and (digest_value is None
                                    or digest_value.native != _HASHES[digest](content).digest()):
            entry.codes.append(ALTERED)
        signing_time = _attribute(attributes, "signing_time")
        if signing_time is not None:
            entry.signing_time = verifyentry.stamp(signing_time.native)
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
    value = signer_info["signature"].native
    token = _attribute(signer_info["unsigned_attrs"], "signature_time_stamp_token")
    if token is not None:
        children.append((check_timestamp(token.dump(), value), []))
        if entry.level >= 1:
            entry.level = 3
    for attribute in signer_info["unsigned_attrs"]:
        if attribute["type"].native == "counter_signature":
            # A countersignature signs the value of the signature it stands on.
            children.extend(_check_signer(counter, pool, value, profile, KIND_COUNTERSIGNATURE)
                            for counter in attribute["values"])
    return entry, children


def _conformity(entry, attributes, profile, kind):
    """The codes of what the signature's standard asks of its signed attributes."""
    present = {attribute["type"].native for attribute in attributes} if len(attributes) else set()
    if profile == PROFILE_PADES:
        # A PDF signature gives its time in the signature dictionary.
        if present and not ({"signing_certificate", "signing_certificate_v2"} & present):
            entry.codes.append(PADES_NO_SIGNING_CERTIFICATE)
        return
    if "signing_time" not in present:
        entry.codes.append(NO_SIGNING_TIME_ATTRIBUTE)
    elif _attribute(attributes, "signing_time").name != "utc_time":
        entry.codes.append(SIGNING_TIME_NOT_UTC)
    # A countersignature carries no content type of its own.
    if "content_type" not in present and kind != KIND_COUNTERSIGNATURE:
        entry.codes.append(NO_CONTENT_TYPE)
        entry.legal.append(NO_CONTENT_TYPE_LEGAL)
    if "message_digest" not in present:
        entry.codes.append(NO_MESSAGE_DIGEST)
        entry.legal.append(NO_MESSAGE_DIGEST_LEGAL)


def _x509_name_der(name):
    return name.public_bytes()


def _key_id(cert):
    from cryptography import x509
    try:
        return cert.extensions.get_extension_for_class(x509.SubjectKeyIdentifier).value.digest
    except x509.ExtensionNotFound:
        return None


def check_timestamp(token_der: bytes, stamped: bytes, kind: int = KIND_TIMESTAMP) -> Entry:
    """The entry of an RFC 3161 time-stamp token over the bytes `stamped`."""
    from asn1crypto import cms, tsp
    try:
        info = cms.ContentInfo.load(token_der, strict=False)
        tst = info["content"]["encap_content_info"]["content"].parsed
        if not isinstance(tst, tsp.TSTInfo):
            raise ValueError("not a time-stamp token")
        entries, _ = check_cms(token_der, profile=PROFILE_CADES, kind=kind)
        stamp = entries[0][0] if entries else Entry(kind, PROFILE_CADES)
        imprint = tst["message_imprint"]
        algorithm = imprint["hash_algorithm"]["algorithm"].native
        if imprint["hashed_message"].native != _HASHES[algorithm](stamped).digest():
            stamp.codes.append(ALTERED)
        stamp.codes = [c for c in stamp.codes if c != NO_SIGNING_TIME]
        stamp.legal = []
        tsa = tst["tsa"].native if tst["tsa"].native else None
        name = ""
        if stamp.certificate is not None:
            name = ", ".join(str(a.value) for a in stamp.certificate.subject)
        elif tsa:
            name = str(tsa)
        accuracy = tst["accuracy"].native if tst["accuracy"].native else None
        stamp.signing_time = verifyentry.stamp(tst["gen_time"].native)
        stamp.details = {
            "policyID": tst["policy"].dotted,
            "serialNumber": "%x" % tst["serial_number"].native,
            "generalizedTime": stamp.signing_time,
            "tsaName": name.encode("utf-8"),
            "hash_algo": algorithm.upper(),
            "signature_algo": stamp.algorithm,
            "accuracy": "%s s" % accuracy.get("seconds", 0) if accuracy else "",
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
    from asn1crypto import tsp
    try:
        response = tsp.TimeStampResp.load(der, strict=False)
        token = response["time_stamp_token"]
        if token.native is not None:
            return token.dump()
    except (ValueError, TypeError, KeyError):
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
    from asn1crypto import cms, tsp  # noqa: F401 (tsp registers the content type)
    info = cms.ContentInfo.load(envelope_der(data), strict=False)
    if info["content_type"].native != "timestamped_data":
        raise ValueError("not time-stamped data")
    stamped = info["content"]
    content = stamped["content"].native
    evidence = stamped["temporal_evidence"]
    if content is None or evidence.name != "tst_evidence" or not len(evidence.chosen):
        raise ValueError("time-stamped data without its content or time stamp")
    return content, evidence.chosen[0]["time_stamp"].dump()


def tsd_entries(data: bytes) -> tuple[Found, bytes | None]:
    content, token = tsd_parts(data)
    return _stamped_entries(content, token, verifyentry.KIND_ENVELOPE_TIMESTAMP)


def granted_response(token_der: bytes) -> bytes:
    """A time-stamp response (RFC 3161) granting `token_der`, as a tsr file holds it."""
    from asn1crypto import cms, tsp
    return tsp.TimeStampResp({"status": {"status": "granted"},
                              "time_stamp_token": cms.ContentInfo.load(token_der)}).dump()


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

