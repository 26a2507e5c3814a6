"""The engine's dictionary of a certificate: what the programs show of it.

Any certificate, not only the demo ones: the fields with their short and full texts, the
purposes, and for a qualified one the holder's data and the QC statements.
"""

from __future__ import annotations

import base64
import datetime

import qcstatements
from x509read import Certificate, integer, items, name as read_name, oid, single, text

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Iterable


# cryptography's certificate (its times carry a zone from version 42) or x509read's.
def not_after(cert: Any) -> datetime.datetime:
    moment = getattr(cert, "not_valid_after_utc", None)
    return moment if moment is not None else cert.not_valid_after.replace(tzinfo=datetime.timezone.utc)


def not_before(cert: Any) -> datetime.datetime:
    moment = getattr(cert, "not_valid_before_utc", None)
    return moment if moment is not None else cert.not_valid_before.replace(tzinfo=datetime.timezone.utc)


def _stamp(moment):
    return moment.strftime("%Y%m%d%H%M%S")


def _shown(moment):
    return moment.strftime("%d/%m/%Y %H:%M:%S")


def _hex(data):
    return " ".join("%02x" % b for b in data)


# Read with x509read: the listings at a program's start load no certificate library. The
# texts are those of the usual short names (OpenSSL's and cryptography's).
_SIGNATURE_NAMES = {
    "1.2.840.113549.1.1.4": "md5WithRSAEncryption", "1.2.840.113549.1.1.5": "sha1WithRSAEncryption",
    "1.2.840.113549.1.1.14": "sha224WithRSAEncryption", "1.2.840.113549.1.1.11": "sha256WithRSAEncryption",
    "1.2.840.113549.1.1.12": "sha384WithRSAEncryption", "1.2.840.113549.1.1.13": "sha512WithRSAEncryption",
    "1.2.840.113549.1.1.10": "RSASSA-PSS", "1.2.840.10045.4.1": "ecdsa-with-SHA1",
    "1.2.840.10045.4.3.1": "ecdsa-with-SHA224", "1.2.840.10045.4.3.2": "ecdsa-with-SHA256",
    "1.2.840.10045.4.3.3": "ecdsa-with-SHA384", "1.2.840.10045.4.3.4": "ecdsa-with-SHA512",
    "1.2.840.10040.4.3": "dsa-with-sha1", "2.16.840.1.101.3.4.3.1": "dsa-with-sha224",
    "2.16.840.1.101.3.4.3.2": "dsa-with-sha256", "1.3.101.112": "ed25519", "1.3.101.113": "ed448"}
_USAGE_NAMES = {
    "1.3.6.1.5.5.7.3.1": "serverAuth", "1.3.6.1.5.5.7.3.2": "clientAuth", "1.3.6.1.5.5.7.3.3": "codeSigning",
    "1.3.6.1.5.5.7.3.4": "emailProtection", "1.3.6.1.5.5.7.3.8": "timeStamping",
    "1.3.6.1.5.5.7.3.9": "OCSPSigning", "1.3.6.1.4.1.311.20.2.2": "msSmartcardLogin",
    "1.3.6.1.5.2.3.5": "pkInitKDC"}
EMAIL_PROTECTION = "1.3.6.1.5.5.7.3.4"
_ACCESS_NAMES = {"1.3.6.1.5.5.7.48.1": "OCSP", "1.3.6.1.5.5.7.48.2": "caIssuers"}
CPS_QUALIFIER = "1.3.6.1.5.5.7.2.1"
# Extensions the dictionary shows without their value: their own structures, not octets
# worth a hexadecimal text.
_STRUCTURED = {"2.5.29.30", "2.5.29.33", "2.5.29.36", "2.5.29.46", "2.5.29.54", "1.3.6.1.5.5.7.1.11",
               "1.3.6.1.5.5.7.1.24", "1.3.6.1.5.5.7.48.1.5", "1.3.6.1.4.1.11129.2.4.2",
               "1.3.6.1.4.1.11129.2.4.3", "1.3.6.1.4.1.11129.2.4.5"}
_RFC4514_NAMES = {"2.5.4.3": "CN", "2.5.4.7": "L", "2.5.4.8": "ST", "2.5.4.10": "O", "2.5.4.11": "OU",
                  "2.5.4.6": "C", "2.5.4.9": "STREET", "0.9.2342.19200300.100.1.25": "DC",
                  "0.9.2342.19200300.100.1.1": "UID"}


def _pairs(rdns):
    return [pair for rdn in rdns for pair in rdn]


def _attribute(pairs, dotted):
    values = [value for oid, value in pairs if oid == dotted]
    return values[0] if values else ""


def _escape(value):
    # RFC 4514, section 2.4
    if not value:
        return ""
    if isinstance(value, bytes):
        return "#" + value.hex()
    value = str(value)
    for special in ("\\", '"', "+", ",", ";", "<", ">"):
        value = value.replace(special, "\\" + special)
    value = value.replace("\0", "\\00")
    if value[0] in ("#", " "):
        value = "\\" + value
    if value[-1] == " ":
        value = value[:-1] + "\\ "
    return value


def _rfc4514(rdns, reverse=True):
    return ",".join("+".join("%s=%s" % (_RFC4514_NAMES.get(oid, oid), _escape(value)) for oid, value in rdn)
                    for rdn in (reversed(rdns) if reverse else rdns))


_SHORT_NAMES = {"2.5.4.6": "C", "2.5.4.10": "O", "2.5.4.11": "OU", "2.5.4.12": "T", "2.5.4.42": "G",
                "2.5.4.4": "SN", "2.5.4.5": "SERIALNUMBER", "2.5.4.46": "dnQualifier", "2.5.4.3": "CN",
                "2.5.4.65": "PSEUDONYM", "2.5.4.13": "DESCRIPTION", "2.5.4.97": "organizationIdentifier"}


def _multiline(pairs):
    """One attribute a line, in the order of the certificate, as viewers show names."""
    return "\n".join("%s = %s" % (_SHORT_NAMES.get(oid, oid), value) for oid, value in pairs)


# The labels of the dictionary in English, for a program that passes an English language.
_ENGLISH = {"Firma digitale": "Digital signature", "Non ripudio": "Non-repudiation",
            "Cifratura della chiave": "Key encipherment", "Cifratura dei dati": "Data encipherment",
            "Accordo della chiave": "Key agreement", "Firma di certificati": "Certificate signing",
            "Firma di CRL": "CRL signing", "Protezione della posta elettronica": "E-mail protection",
            "Manuale operativo (CPS)": "Certification practice statement (CPS)",
            "Criterio del certificato": "Certificate policy", "Tipo soggetto": "Subject type",
            "Entità finale": "End entity", "Limitazione lunghezza percorso": "Path length constraint",
            "Nessuna": "None", "Criterio": "Policy", "ID chiave": "Key ID"}


def english(language: Any) -> bool:
    """Whether a program's language ("en", "en_US", ...) asks for English texts; Italian otherwise."""
    return str(language or "").lower().startswith("en")


def _label(text, in_english):
    return _ENGLISH.get(text, text) if in_english else text


def _usage_texts(usage, in_english=False):
    names = [("digital_signature", "Firma digitale"), ("non_repudiation", "Non ripudio"),
             ("key_encipherment", "Cifratura della chiave"), ("data_encipherment", "Cifratura dei dati"),
             ("key_agreement", "Accordo della chiave"), ("key_cert_sign", "Firma di certificati"),
             ("crl_sign", "Firma di CRL")]
    return [_label(label, in_english) for attribute, label in names if attribute in usage]


def _bits(body):
    """The set bits of a BIT STRING's body, by number."""
    return {i for i in range(8 * (len(body) - 1)) if body[1 + i // 8] >> (7 - i % 8) & 1}


_USAGE_BITS = ("digital_signature", "non_repudiation", "key_encipherment", "data_encipherment",
               "key_agreement", "key_cert_sign", "crl_sign")


def _general_name(tag, body):
    # A name and an identifier read as their representations do.
    if tag in (0x81, 0x82, 0x86):  # e-mail, DNS name, URI: as written
        return body.decode("latin-1")
    if tag == 0xA4:
        return "<Name(%s)>" % _rfc4514(read_name(single(body, 0x30)), reverse=False)
    if tag == 0x88:
        return "<ObjectIdentifier(oid=%s, name=%s)>" % (oid(body), _USAGE_NAMES.get(oid(body), "Unknown OID"))
    if tag == 0x87:
        import ipaddress
        return str(ipaddress.ip_address(body)) if len(body) in (4, 16) else body.hex()
    if tag == 0xA0:  # another name: its value's DER
        return str(items(body)[1][1])
    return str(body)


def _general_names(body):
    return [_general_name(tag, value) for tag, value, _ in items(body)]


def _extension_fields(cert, in_english=False):
    fields = {}
    purposes: list[Any] = []
    details: dict[str, Any] = {}
    qc = {}
    non_repudiation = False
    t = lambda text: _label(text, in_english)  # noqa: E731

    def put(key, short, full, critical):
        fields[key] = (short, full, "2" if critical else "1")

    for oid_text, critical, raw in cert.extensions:
        value = single(raw, items(raw)[0][0]) if raw else b""
        if oid_text == "2.5.29.15":
            bits = _bits(value)
            non_repudiation = _USAGE_BITS.index("non_repudiation") in bits
            texts = _usage_texts({n for i, n in enumerate(_USAGE_BITS) if i in bits}, in_english)
            purposes.extend(texts)
            put("keyUsage", ", ".join(texts), "\n".join(texts), critical)
        elif oid_text == "2.5.29.37":
            usages = [oid(body) for _, body, _ in items(value)]
            texts = [_USAGE_NAMES.get(u, u) for u in usages]
            if EMAIL_PROTECTION in usages:
                purposes.append(t("Protezione della posta elettronica"))
            put("extKeyUsage", ", ".join(texts), "\n".join(texts), critical)
        elif oid_text == "2.5.29.19":
            parts = items(value)
            ca = bool(parts and parts[0][0] == 0x01 and parts[0][1] != b"\x00")
            length = next((integer(body) for tag, body, _ in parts if tag == 0x02), None)
            label = "%s=%s" % (t("Tipo soggetto"), "CA" if ca else t("Entità finale"))
            put("basicCostraints", label, label + "\n%s=%s"
                % (t("Limitazione lunghezza percorso"), t("Nessuna") if length is None else length), critical)
        elif oid_text == "2.5.29.32":
            lines, policies = [], []
            for _, policy, _ in items(value):
                parts = items(policy)
                policy_oid = oid(parts[0][1])
                policies.append(policy_oid)
                lines.append("%s: %s" % (t("Criterio"), policy_oid))
                for _, qualifier, _ in (items(parts[1][1]) if len(parts) > 1 else []):
                    (_, kind, _), (tag, body, _) = items(qualifier)[:2]
                    if oid(kind) == CPS_QUALIFIER:
                        uri = text(tag, body)
                        lines.append("  CPS: %s" % uri)
                        details.setdefault(t("Non ripudio"), {})[t("Manuale operativo (CPS)")] = uri
                details.setdefault(t("Non ripudio"), {})[t("Criterio del certificato")] = policy_oid
            put("cert_policies", ", ".join(policies), "\n".join(lines), critical)
        elif oid_text == "1.3.6.1.5.5.7.1.1":
            lines = []
            for _, access, _ in items(value):
                (_, method, _), (tag, location, _) = items(access)[:2]
                lines.append("%s: %s" % (_ACCESS_NAMES.get(oid(method), "Unknown OID"), _general_name(tag, location)))
            put("authorityInfoAccess", lines[0] if lines else "", "\n".join(lines), critical)
        elif oid_text == "2.5.29.31":
            urls = []
            for _, point, _ in items(value):
                parts = items(point)
                if parts and parts[0][0] == 0xA0:
                    for tag, body, _ in items(parts[0][1]):
                        if tag == 0xA0:  # the full name
                            urls.extend(_general_names(body))
            put("crlDistributionPoint", urls[0] if urls else "", "\n".join(urls), critical)
        elif oid_text == "2.5.29.35":
            key_id = next((body for tag, body, _ in items(value) if tag == 0x80), b"")
            put("authorityKeyID", _hex(key_id), t("ID chiave") + "=" + _hex(key_id), critical)
        elif oid_text == "2.5.29.14":
            put("sujectKeyID", _hex(value), _hex(value), critical)
        elif oid_text in ("2.5.29.17", "2.5.29.18"):
            texts = _general_names(value)
            put("subjAltName" if oid_text == "2.5.29.17" else "issuerAltName", ", ".join(texts), "\n".join(texts),
                critical)
        elif oid_text == qcstatements.QC_STATEMENTS:
            qc = qcstatements.read(raw)
            put("qcStatements", "QC Statements", _hex(raw), critical)
        else:
            put(oid_text, oid_text, "" if oid_text in _STRUCTURED else _hex(raw), critical)
    return fields, purposes, details, qc, non_repudiation


def _sha1(data):
    # CPython's own SHA-1: hashlib's would load OpenSSL's library for every listing.
    import _sha1  # type: ignore[import]
    return _sha1.sha1(data).digest()


def _parsed(cert):
    """A certificate read from DER bytes, or from a cryptography certificate."""
    if isinstance(cert, Certificate):
        return cert
    if not isinstance(cert, (bytes, bytearray)):
        from cryptography.hazmat.primitives import serialization  # loaded with the certificate
        cert = cert.public_bytes(serialization.Encoding.DER)
    return Certificate(bytes(cert))


def certificate_dict(cert: Any, chain: Iterable[Any] = (), validity: int = 0, language: str = "it") -> dict[str, Any]:
    """The engine dictionary of `cert`: DER bytes, or an x509read or cryptography certificate;
    its labels in English when the language passed is English, else in Italian."""
    cert = _parsed(cert)
    der = cert.der
    subject, issuer = _pairs(cert.subject), _pairs(cert.issuer)
    common_name = _attribute(subject, "2.5.4.3")
    issuer_name = _attribute(issuer, "2.5.4.3")
    key_size = cert.key_size
    serial = "%x" % cert.serial_number
    if len(serial) % 2:
        serial = "0" + serial
    sha1 = _sha1(der)
    version = "V%d" % cert.version
    signature = _SIGNATURE_NAMES.get(cert.signature_oid, "Unknown OID")

    fields, purposes, details, qc, non_repudiation = _extension_fields(cert, english(language))
    fields.update({
        "version": (version, version, "0"),
        "serialNumber": (_hex(bytes.fromhex(serial)), _hex(bytes.fromhex(serial)), "0"),
        "signAlgo": (signature, signature, "0"),
        "issuer": (issuer_name, _multiline(issuer), "0"),
        "notBefore": (_shown(not_before(cert)), _shown(not_before(cert)), "0"),
        "notAfter": (_shown(not_after(cert)), _shown(not_after(cert)), "0"),
        "subject": (common_name, _multiline(subject), "0"),
        "publicKey": ("RSA (%d Bits)" % key_size if key_size else "",
                      _hex(cert.public_key_info), "0"),
        "thumAlgo": ("sha1", "sha1", "3"),
        "thum": (_hex(sha1), _hex(sha1), "3"),
    })
    legal = 1 if qc.get("is_cert_qualified") and non_repudiation else 0

    result = {
        "b64": base64.b64encode(der).decode("ascii"),
        "tags": ["demo"],
        "is_qualified": qc.get("is_qualified", 0),
        "is_legal_valid": legal,
        "key_length": key_size,
        "non_repudiation": 1 if non_repudiation else 0,
        "serialNumber": serial,
        "subject": common_name or _rfc4514(cert.subject),
        "issuer": issuer_name or _rfc4514(cert.issuer),
        "issuer_o": _attribute(issuer, "2.5.4.10"),
        "notBefore": _stamp(not_before(cert)),
        "notAfter": _stamp(not_after(cert)),
        "general_info": purposes,
        "general_info_details": details,
        "fields": fields,
        "cert_validity": validity,
        "chain": [certificate_dict(c, language=language) for c in chain],
    }
    if legal:
        serial_number = _attribute(subject, "2.5.4.5")
        result.update({
            "pseudonym": _attribute(subject, "2.5.4.65"),
            "name": _attribute(subject, "2.5.4.42"),
            "surname": _attribute(subject, "2.5.4.4"),
            "organization": _attribute(subject, "2.5.4.10"),
            "cf": serial_number[6:] if serial_number.startswith("TINIT-") else serial_number,
            "id": _attribute(subject, "2.5.4.46"),
            "description": _attribute(subject, "2.5.4.13"),
            "title": _attribute(subject, "2.5.4.12"),
            "ou": [value for oid, value in subject if oid == "2.5.4.11"],
        })
        for key in ("is_cert_qualified", "is_transaction", "transaction_limit", "transaction_currency",
                    "is_retain_period", "retain_period", "is_secured", "pds_locations", "qc_type"):
            if key in qc:
                result[key] = qc[key]
    return result


def certificate_der(data: bytes) -> bytes:
    """The DER bytes of a certificate given as DER or PEM; ValueError for anything else."""
    text = data.lstrip()
    if text.startswith(b"-----BEGIN"):
        head = text.split(b"\n", 1)[0].strip()
        if head not in (b"-----BEGIN CERTIFICATE-----", b"-----BEGIN X509 CERTIFICATE-----"):
            raise ValueError("un PEM che non è un certificato")
        end = text.find(b"-----END", len(head))
        if end < 0:
            raise ValueError("un PEM senza fine")
        try:
            data = base64.b64decode(text[len(head):end], validate=False)
        except ValueError as error:
            raise ValueError(str(error)) from error
    try:
        cert = Certificate(data)
        # Read through what a certificate must have: a damaged one is no certificate.
        cert.key_size
    except IndexError as error:
        raise ValueError("non è un certificato") from error
    return cert.der
