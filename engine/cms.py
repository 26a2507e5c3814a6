"""CMS signatures and time stamps of the stand-in engine, built with python3-asn1crypto.

The signature value always comes from a callable (normally a key inside the demo token),
so nothing here holds a user key:

    sign(data, cert_der, chain_der, signer, hash_name, detached=False, attributes=()) -> DER
        signer(to_be_signed) -> the PKCS#1 v1.5 signature over to_be_signed with hash_name;
        attributes: further signed attributes, such as signature_policy(...)
    add_signature(der, cert_der, chain_der, signer, hash_name, content=None, attributes=()) -> DER
    countersign(der, target, cert_der, chain_der, signer, hash_name, attributes=()) -> DER
    signature_policy(oid, uri, hash_name, hash_value) -> the signature-policy-identifier attribute
    signed_content(der) -> the encapsulated content of a SignedData, or None
    timestamp_response / tsr / m7m / tsd: RFC 3161 and RFC 5544 outputs (see below)
"""

from __future__ import annotations

import base64
import datetime
import hashlib
import os

from asn1crypto import algos, cms, core, tsp
from asn1crypto import x509 as asn1_x509

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Callable, Sequence
    # Signs the bytes it is given inside the token (PKCS#1 v1.5 with the hash agreed).
    Signer = Callable[[bytes], bytes]

HASH_NAMES = {0: "sha256", 1: "sha1", 2: "sha512"}


def hash_name(algorithm: int | str) -> str:
    """The hash of an engine algorithm number (0 SHA-256, 1 SHA-1, 2 SHA-512)."""
    try:
        return HASH_NAMES.get(int(algorithm), "sha256")
    except (TypeError, ValueError):
        return "sha256"


def digest(name: str, data: bytes) -> bytes:
    return hashlib.new(name, data).digest()


def _now():
    return datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)


def _certificate(der):
    return asn1_x509.Certificate.load(der)


def _signing_certificate_v2(cert):
    return tsp.SigningCertificateV2({"certs": [tsp.ESSCertIDv2({
        "hash_algorithm": {"algorithm": "sha256"},
        "cert_hash": hashlib.sha256(cert.dump()).digest(),
        "issuer_serial": {"issuer": [asn1_x509.GeneralName({"directory_name": cert.issuer})],
                          "serial_number": cert.serial_number}})]})


# Plain DER for what every signature writes: asn1crypto re-encodes a structure that holds
# parsed parts (names, certificates) at each dump, which costs more than the signature.

def _length(size):
    if size < 0x80:
        return bytes([size])
    octets = size.to_bytes((size.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(octets)]) + octets


def _tlv(tag, body):
    return bytes([tag]) + _length(len(body)) + body


def _sequence(*parts):
    return _tlv(0x30, b"".join(parts))


def _set(*parts):
    # DER orders the members of a SET OF by their encodings.
    return _tlv(0x31, b"".join(sorted(parts)))


_OIDS = {}


def _oid(name):
    """The DER of a CMS attribute type's OID."""
    if name not in _OIDS:
        _OIDS[name] = core.ObjectIdentifier(cms.CMSAttributeType.unmap(name)).dump()
    return _OIDS[name]


def _algorithm(name):
    return algos.DigestAlgorithm({"algorithm": name}).dump()


_RSA_PKCS1 = algos.SignedDigestAlgorithm({"algorithm": "rsassa_pkcs1v15"}).dump()
_VERSION_1 = b"\x02\x01\x01"
_DATA = core.ObjectIdentifier("1.2.840.113549.1.7.1").dump()
_SIGNED_DATA = core.ObjectIdentifier("1.2.840.113549.1.7.2").dump()
_CONTENT_TYPES = {"data": _DATA, "tst_info": core.ObjectIdentifier("1.2.840.113549.1.9.16.1.4").dump()}


def _attribute(name, *values):
    return _sequence(_oid(name), _set(*values))


def _issuer_serial(cert):
    """The issuer's Name and the serial number of a parsed certificate, as their DER."""
    tbs = cert["tbs_certificate"]
    return tbs["issuer"].dump(), tbs["serial_number"].dump()


def _signed_attributes(cert, content_digest, content_type, signing_time, extra_attributes):
    issuer, serial = _issuer_serial(cert)
    attributes = [_attribute("content_type", _CONTENT_TYPES[content_type])] if content_type else []
    attributes.append(_attribute("message_digest", _tlv(0x04, content_digest)))
    if signing_time:
        attributes.append(_attribute("signing_time", _tlv(0x17, _now().strftime("%y%m%d%H%M%SZ").encode())))
    # ESSCertIDv2 with the default hash (SHA-256) and the issuer as a directory name.
    cert_id = _sequence(_tlv(0x04, hashlib.sha256(cert.dump()).digest()),
                        _sequence(_sequence(_tlv(0xA4, issuer)), serial))
    attributes.append(_attribute("signing_certificate_v2", _sequence(_sequence(cert_id))))
    attributes.extend(a.dump() for a in extra_attributes)
    return _set(*attributes)


def _signer_info_der(cert, content_digest, name, signer, content_type="data", signing_time=True,
                     extra_attributes=(), timestamp=None):
    signed = _signed_attributes(cert, content_digest, content_type, signing_time, extra_attributes)
    # The signature covers the attributes' DER as a SET.
    signature = signer(signed)
    unsigned = b""
    if timestamp is not None:
        unsigned = _tlv(0xA1, _attribute("signature_time_stamp_token", timestamp(signature)))
    issuer, serial = _issuer_serial(cert)
    return _sequence(_VERSION_1, _sequence(issuer, serial), _algorithm(name), b"\xa0" + signed[1:],
                     _RSA_PKCS1, _tlv(0x04, signature), unsigned)


def signer_info(cert: Any, content_digest: bytes, name: str, signer: Signer,
                content_type: str | None = "data", signing_time: bool = True,
                extra_attributes: Sequence[Any] = ()) -> Any:
    """One SignerInfo with CAdES signed attributes, signed through `signer`.

    A countersignature passes no content type: it signs a signature value, not content.
    """
    return cms.SignerInfo.load(_signer_info_der(cert, content_digest, name, signer, content_type, signing_time,
                                                extra_attributes))


# The signature-policy-identifier attribute (RFC 5126), which asn1crypto does not know.
SIGNATURE_POLICY_ID = "1.2.840.113549.1.9.16.2.15"
POLICY_QUALIFIER_URI = "1.2.840.113549.1.9.16.5.1"


class OtherHashAlgAndValue(core.Sequence):
    _fields = [("hash_algorithm", algos.DigestAlgorithm), ("hash_value", core.OctetString)]


class SigPolicyQualifierInfo(core.Sequence):
    _fields = [("sig_policy_qualifier_id", core.ObjectIdentifier), ("sig_qualifier", core.Any)]


class SigPolicyQualifiers(core.SequenceOf):
    _child_spec = SigPolicyQualifierInfo


class SignaturePolicyId(core.Sequence):
    _fields = [("sig_policy_id", core.ObjectIdentifier), ("sig_policy_hash", OtherHashAlgAndValue),
               ("sig_policy_qualifiers", SigPolicyQualifiers, {"optional": True})]


class SetOfSignaturePolicyId(core.SetOf):
    _child_spec = SignaturePolicyId


cms.CMSAttributeType._map[SIGNATURE_POLICY_ID] = "signature_policy_identifier"
# The name-to-OID map is built on first use; once built it must learn the name too.
if cms.CMSAttributeType._reverse_map is not None:
    cms.CMSAttributeType._reverse_map["signature_policy_identifier"] = SIGNATURE_POLICY_ID
cms.CMSAttribute._oid_specs["signature_policy_identifier"] = SetOfSignaturePolicyId


def signature_policy(oid: str, uri: str, name: str, hash_value: bytes) -> Any:
    """The explicit policy a signature is made under: its OID, its hash and, when given, its URI."""
    policy: dict[str, Any] = {"sig_policy_id": oid,
              "sig_policy_hash": {"hash_algorithm": {"algorithm": name}, "hash_value": hash_value}}
    if uri:
        policy["sig_policy_qualifiers"] = [{"sig_policy_qualifier_id": POLICY_QUALIFIER_URI,
                                            "sig_qualifier": core.IA5String(uri)}]
    return cms.CMSAttribute({"type": "signature_policy_identifier", "values": [SignaturePolicyId(policy)]})


def _certificate_set(existing, ders):
    present = {c.chosen.dump() for c in existing} if existing else set()
    result = list(existing) if existing else []
    for der in ders:
        if der not in present:
            result.append(cms.CertificateChoices({"certificate": _certificate(der)}))
            present.add(der)
    return result


def envelope(size: int, content_digest: bytes, cert_der: bytes, chain_der: Sequence[bytes], signer: Signer,
             name: str = "sha256", detached: bool = False, attributes: Sequence[Any] = (),
             timestamp: Callable[[bytes], bytes] | None = None) -> tuple[bytes, bytes]:
    """The DER of a SignedData over content of `size` bytes, as the parts before and after the
    content: an attached signature is head + content + tail, the content written as it is
    read; a detached one is head + tail. `timestamp(signature value)` gives a time-stamp
    token (DER) for the signer's unsigned attributes.
    """
    cert = _certificate(cert_der)
    info = _signer_info_der(cert, content_digest, name, signer, extra_attributes=attributes, timestamp=timestamp)
    ders = []
    for der in [cert_der] + list(chain_der):
        if der not in ders:
            ders.append(der)
    tail = _tlv(0xA0, b"".join(sorted(ders))) + _set(info)
    if detached:
        before = _sequence(_DATA)
    else:
        octets = b"\x04" + _length(size)
        explicit = b"\xa0" + _length(len(octets) + size) + octets
        body = _DATA + explicit
        before = b"\x30" + _length(len(body) + size) + body
    before = _VERSION_1 + _set(_algorithm(name)) + before
    inner = len(before) + len(tail) + (0 if detached else size)
    signed = b"\x30" + _length(inner)
    explicit = b"\xa0" + _length(len(signed) + inner)
    outer = _SIGNED_DATA + explicit + signed
    head = b"\x30" + _length(len(outer) + inner) + outer + before
    return head, tail


def sign(data: bytes, cert_der: bytes, chain_der: Sequence[bytes], signer: Signer, name: str = "sha256",
         detached: bool = False, attributes: Sequence[Any] = (),
         timestamp: Callable[[bytes], bytes] | None = None) -> bytes:
    """A SignedData over `data`, attached or detached, with the signer's chain."""
    head, tail = envelope(len(data), digest(name, data), cert_der, chain_der, signer, name, detached, attributes,
                          timestamp)
    return head + tail if detached else b"".join((head, data, tail))


def _load_signed(der):
    info = cms.ContentInfo.load(der)
    if info["content_type"].native != "signed_data":
        raise ValueError("not a CMS signed-data envelope")
    return info, info["content"]


def is_signed_data(der: bytes) -> bool:
    """Whether the bytes are a CMS signed-data envelope with its signers readable."""
    try:
        _, signed = _load_signed(der)
        signed["encap_content_info"]["content_type"].native
        len(signed["signer_infos"])
        return True
    except (ValueError, TypeError, KeyError):
        return False


def signed_content(der: bytes) -> bytes | None:
    """The encapsulated content of a CMS signature, or None when it is detached or unreadable."""
    try:
        _, signed = _load_signed(der)
        content = signed["encap_content_info"]["content"]
        return None if content.native is None else content.native
    except (ValueError, TypeError, KeyError):
        return None


def add_signature(der: bytes, cert_der: bytes, chain_der: Sequence[bytes], signer: Signer,
                  name: str = "sha256", content: bytes | None = None,
                  attributes: Sequence[Any] = ()) -> bytes:
    """The envelope with one more parallel signature over the same content."""
    info, signed = _load_signed(der)
    data = signed_content(der)
    if data is None:
        data = content
    if data is None:
        raise ValueError("the envelope holds no content to sign")
    cert = _certificate(cert_der)
    new = signer_info(cert, digest(name, data), name, signer, extra_attributes=attributes)
    algorithms = [a for a in signed["digest_algorithms"]]
    if name not in [a["algorithm"].native for a in algorithms]:
        algorithms.append(algos.DigestAlgorithm({"algorithm": name}))
    result = cms.SignedData({
        "version": signed["version"].native,
        "digest_algorithms": algorithms,
        "encap_content_info": signed["encap_content_info"],
        "certificates": _certificate_set(signed["certificates"] if signed["certificates"].native else [],
                                         [cert_der] + list(chain_der)),
        "signer_infos": list(signed["signer_infos"]) + [new],
    })
    return cms.ContentInfo({"content_type": "signed_data", "content": result}).dump()


def _signer_path(target):
    """Target "2" or "1.2": 1-based signer, then countersigner within it."""
    steps = []
    for part in str(target or "1").replace("|", ".").split("."):
        part = part.strip()
        if part:
            steps.append(max(1, int(part)) - 1)
    return steps or [0]


def countersign(der: bytes, target: str, cert_der: bytes, chain_der: Sequence[bytes], signer: Signer,
                name: str = "sha256", attributes: Sequence[Any] = ()) -> bytes:
    """The envelope with a countersignature on the signer named by `target` ("1" the first)."""
    info, signed = _load_signed(der)
    infos = [cms.SignerInfo.load(s.dump()) for s in signed["signer_infos"]]
    path = _signer_path(target)
    if path[0] >= len(infos):
        raise ValueError("no signature %s in the envelope" % target)
    cert = _certificate(cert_der)

    def countersigned(signer_info_value, rest):
        attributes = list(signer_info_value["unsigned_attrs"]) if signer_info_value["unsigned_attrs"].native else []
        if rest:
            counters = [a for a in attributes if a["type"].native == "counter_signature"]
            values = [v for a in counters for v in a["values"]]
            if rest[0] >= len(values):
                raise ValueError("no countersignature %s in the envelope" % target)
            changed = countersigned(cms.SignerInfo.load(values[rest[0]].dump()), rest[1:])
            values[rest[0]] = changed
            attributes = [a for a in attributes if a["type"].native != "counter_signature"]
            attributes.append(cms.CMSAttribute({"type": "counter_signature", "values": values}))
        else:
            new = signer_info(cert, digest(name, signer_info_value["signature"].native), name, signer,
                              content_type=None, extra_attributes=attributes)
            existing = [a for a in attributes if a["type"].native == "counter_signature"]
            values = [v for a in existing for v in a["values"]] + [new]
            attributes = [a for a in attributes if a["type"].native != "counter_signature"]
            attributes.append(cms.CMSAttribute({"type": "counter_signature", "values": values}))
        copy = cms.SignerInfo.load(signer_info_value.dump())
        copy["unsigned_attrs"] = cms.CMSAttributes(attributes)
        return copy

    infos[path[0]] = countersigned(infos[path[0]], path[1:])
    result = cms.SignedData({
        "version": signed["version"].native,
        "digest_algorithms": signed["digest_algorithms"],
        "encap_content_info": signed["encap_content_info"],
        "certificates": _certificate_set(signed["certificates"] if signed["certificates"].native else [],
                                         [cert_der] + list(chain_der)),
        "signer_infos": infos,
    })
    return cms.ContentInfo({"content_type": "signed_data", "content": result}).dump()


def add_signature_timestamp(der: bytes, token_der: Callable[[bytes], bytes]) -> bytes:
    """Embeds a time-stamp token over each signer's signature value as an unsigned attribute."""
    info, signed = _load_signed(der)
    infos = []
    for s in signed["signer_infos"]:
        copy = cms.SignerInfo.load(s.dump())
        attributes = list(copy["unsigned_attrs"]) if copy["unsigned_attrs"].native else []
        attributes.append(cms.CMSAttribute({"type": "signature_time_stamp_token",
                                            "values": [cms.ContentInfo.load(token_der(copy["signature"].native))]}))
        copy["unsigned_attrs"] = cms.CMSAttributes(attributes)
        infos.append(copy)
    result = cms.SignedData({
        "version": signed["version"].native,
        "digest_algorithms": signed["digest_algorithms"],
        "encap_content_info": signed["encap_content_info"],
        "certificates": signed["certificates"],
        "signer_infos": infos,
    })
    return cms.ContentInfo({"content_type": "signed_data", "content": result}).dump()


# Time stamps ----------------------------------------------------------------

def timestamp_request(data: bytes, name: str = "sha256", policy: str | None = None,
                      nonce: int | None = None) -> bytes:
    """An RFC 3161 request for `data`, asking for the authority's certificate."""
    request = {"version": "v1",
               "message_imprint": {"hash_algorithm": {"algorithm": name}, "hashed_message": digest(name, data)},
               "cert_req": True}
    if policy:
        request["req_policy"] = policy
    request["nonce"] = nonce if nonce is not None else int.from_bytes(os.urandom(8), "big")
    return tsp.TimeStampReq(request).dump()


DEMO_TSA_POLICY = "1.3.6.1.4.1.99999.2.1"


def timestamp_response(request_der: bytes, tsa_cert_der: bytes, chain_der: Sequence[bytes],
                       tsa_signer: Signer, serial: int | None = None) -> bytes:
    """The authority's answer to an RFC 3161 request: a granted TimeStampResp (DER)."""
    request = tsp.TimeStampReq.load(request_der)
    imprint = request["message_imprint"]
    policy = request["req_policy"].native or DEMO_TSA_POLICY
    info = {
        "version": "v1",
        "policy": policy,
        "message_imprint": imprint,
        "serial_number": serial if serial is not None else int.from_bytes(os.urandom(8), "big"),
        "gen_time": _now(),
        "accuracy": {"seconds": 1},
        "ordering": False,
    }
    if request["nonce"].native is not None:
        info["nonce"] = request["nonce"].native
    tst_info = tsp.TSTInfo(info)
    content = tst_info.dump()
    cert = _certificate(tsa_cert_der)
    signer = signer_info(cert, digest("sha256", content), "sha256", tsa_signer, content_type="tst_info",
                         signing_time=False)
    certificates = _certificate_set([], [tsa_cert_der] + list(chain_der)) if request["cert_req"].native else []
    signed = {
        "version": "v3",
        "digest_algorithms": [{"algorithm": "sha256"}],
        "encap_content_info": {"content_type": "tst_info", "content": core.ParsableOctetString(content)},
        "signer_infos": [signer],
    }
    if certificates:
        signed["certificates"] = certificates
    token = cms.ContentInfo({"content_type": "signed_data", "content": cms.SignedData(signed)})
    return tsp.TimeStampResp({"status": {"status": "granted"}, "time_stamp_token": token}).dump()


def response_token(response_der: bytes) -> bytes:
    """The time-stamp token (DER ContentInfo) of a granted response."""
    response = tsp.TimeStampResp.load(response_der)
    if response["status"]["status"].native not in ("granted", "granted_with_mods"):
        raise ValueError("time stamp refused: %s" % response["status"]["status"].native)
    return response["time_stamp_token"].dump()


def m7m(signed_name: str, signed_der: bytes, response_der: bytes) -> bytes:
    """The m7m envelope: MIME multipart with the signed file and the time-stamp response."""
    boundary = "----=_Part_%s" % hashlib.sha1(signed_der + response_der).hexdigest()[:24]

    def part(kind, name, data):
        return ("--%s\r\nContent-Type: %s; name=\"%s\"\r\nContent-Transfer-Encoding: base64\r\n"
                "Content-Disposition: attachment; filename=\"%s\"\r\n\r\n%s\r\n"
                % (boundary, kind, name, name, base64.encodebytes(data).decode("ascii").replace("\n", "\r\n")))

    return ("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"%s\"\r\n\r\n"
            "This is a multi-part message in MIME format.\r\n\r\n%s%s--%s--\r\n"
            % (boundary, part("application/pkcs7-mime", signed_name, signed_der),
               part("application/timestamp-reply", signed_name + ".tsr", response_der), boundary)
            ).encode("ascii")


def tsd(signed_name: str, content: bytes, token_der: bytes) -> bytes:
    """RFC 5544 TimeStampedData holding the content and its time-stamp token."""
    data = tsp.TimeStampedData({
        "version": "v1",
        "meta_data": {"hash_protected": False, "file_name": signed_name},
        "content": content,
        "temporal_evidence": tsp.Evidence({"tst_evidence": [{"time_stamp": cms.EncapsulatedContentInfo.load(token_der)}]}),
    })
    return cms.ContentInfo({"content_type": "timestamped_data", "content": data}).dump()
