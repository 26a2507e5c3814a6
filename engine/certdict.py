"""The engine's dictionary of a certificate: what the programs show of it.

Any certificate, not only the demo ones: the fields with their short and full texts, the
purposes, and for a qualified one the holder's data and the QC statements.
"""

from __future__ import annotations

import base64
import datetime

import qcstatements
from standin import defer_module

# asn1crypto imports these at its top for what no listing asks of it: hashlib for key
# fingerprints (it loads OpenSSL's library, 3.5 MB), inspect for its error messages (1 MB).
# Each runs on its first use.
defer_module("hashlib")
defer_module("inspect")

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Iterable


# Either library's certificate: cryptography's, or asn1crypto's (whose times carry their zone).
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


# Read with asn1crypto, pure Python: the listings at a program's start need no OpenSSL
# binding. The texts are those of the usual short names (OpenSSL's and cryptography's).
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


def _rdns(name):
    """The name's relative names, each a list of (dotted type, value), in the certificate's order."""
    return [[(a["type"].dotted, a["value"].native) for a in rdn] for rdn in name.chosen]


def _pairs(name):
    return [pair for rdn in _rdns(name) for pair in rdn]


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


def _rfc4514(name, reverse=True):
    rdns = _rdns(name)
    return ",".join("+".join("%s=%s" % (_RFC4514_NAMES.get(oid, oid), _escape(value)) for oid, value in rdn)
                    for rdn in (reversed(rdns) if reverse else rdns))


_SHORT_NAMES = {"2.5.4.6": "C", "2.5.4.10": "O", "2.5.4.11": "OU", "2.5.4.12": "T", "2.5.4.42": "G",
                "2.5.4.4": "SN", "2.5.4.5": "SERIALNUMBER", "2.5.4.46": "dnQualifier", "2.5.4.3": "CN",
                "2.5.4.65": "PSEUDONYM", "2.5.4.13": "DESCRIPTION", "2.5.4.97": "organizationIdentifier"}


def _multiline(pairs):
    """One attribute a line, in the order of the certificate, as viewers show names."""
    return "\n".join("%s = %s" % (_SHORT_NAMES.get(oid, oid), value) for oid, value in pairs)


def _usage_texts(usage):
    names = [("digital_signature", "Firma digitale"), ("non_repudiation", "Non ripudio"),
             ("key_encipherment", "Cifratura della chiave"), ("data_encipherment", "Cifratura dei dati"),
             ("key_agreement", "Accordo della chiave"), ("key_cert_sign", "Firma di certificati"),
             ("crl_sign", "Firma di CRL")]
    return [text for attribute, text in names if attribute in usage]


def _general_name(name):
    kind, value = name.name, name.chosen
    if kind in ("rfc822_name", "dns_name", "uniform_resource_identifier"):
        # As written: asn1crypto's own reading turns IDNA and escapes into Unicode.
        return value.contents.decode("latin-1")
    # A name and an identifier read as their representations do.
    if kind == "directory_name":
        return "<Name(%s)>" % _rfc4514(value, reverse=False)
    if kind == "registered_id":
        return "<ObjectIdentifier(oid=%s, name=%s)>" % (value.dotted, _USAGE_NAMES.get(value.dotted, "Unknown OID"))
    if kind == "other_name":
        return str(value["value"].dump())
    return str(value.native)


def _extension_fields(cert):
    fields = {}
    purposes, details = [], {}
    qc = {}

    def put(key, short, full, ext):
        fields[key] = (short, full, "2" if ext["critical"].native else "1")

    for ext in cert["tbs_certificate"]["extensions"]:
        oid = ext["extn_id"].dotted
        raw = ext["extn_value"].contents
        if oid == "2.5.29.15":
            texts = _usage_texts(ext["extn_value"].parsed.native)
            purposes.extend(texts)
            put("keyUsage", ", ".join(texts), "\n".join(texts), ext)
        elif oid == "2.5.29.37":
            usages = [u.dotted for u in ext["extn_value"].parsed]
            texts = [_USAGE_NAMES.get(u, u) for u in usages]
            if EMAIL_PROTECTION in usages:
                purposes.append("Protezione della posta elettronica")
            put("extKeyUsage", ", ".join(texts), "\n".join(texts), ext)
        elif oid == "2.5.29.19":
            value = ext["extn_value"].parsed
            length = value["path_len_constraint"].native
            text = "Tipo soggetto=%s" % ("CA" if value["ca"].native else "Entità finale")
            put("basicCostraints", text, text + "\nLimitazione lunghezza percorso=%s"
                % ("Nessuna" if length is None else length), ext)
        elif oid == "2.5.29.32":
            lines, policies = [], []
            for policy in ext["extn_value"].parsed:
                policy_oid = policy["policy_identifier"].dotted
                policies.append(policy_oid)
                lines.append("Criterio: %s" % policy_oid)
                for qualifier in policy["policy_qualifiers"] or []:
                    if qualifier["policy_qualifier_id"].dotted == CPS_QUALIFIER:
                        uri = qualifier["qualifier"].native
                        lines.append("  CPS: %s" % uri)
                        details.setdefault("Non ripudio", {})["Manuale operativo (CPS)"] = uri
                details.setdefault("Non ripudio", {})["Criterio del certificato"] = policy_oid
            put("cert_policies", ", ".join(policies), "\n".join(lines), ext)
        elif oid == "1.3.6.1.5.5.7.1.1":
            lines = ["%s: %s" % (_ACCESS_NAMES.get(a["access_method"].dotted, "Unknown OID"),
                                 _general_name(a["access_location"]))
                     for a in ext["extn_value"].parsed]
            put("authorityInfoAccess", lines[0] if lines else "", "\n".join(lines), ext)
        elif oid == "2.5.29.31":
            urls = [_general_name(n) for point in ext["extn_value"].parsed
                    if point["distribution_point"].name == "full_name"
                    for n in point["distribution_point"].chosen]
            put("crlDistributionPoint", urls[0] if urls else "", "\n".join(urls), ext)
        elif oid == "2.5.29.35":
            text = _hex(ext["extn_value"].parsed["key_identifier"].native or b"")
            put("authorityKeyID", text, "ID chiave=" + text, ext)
        elif oid == "2.5.29.14":
            text = _hex(ext["extn_value"].parsed.native)
            put("sujectKeyID", text, text, ext)
        elif oid in ("2.5.29.17", "2.5.29.18"):
            texts = [_general_name(n) for n in ext["extn_value"].parsed]
            put("subjAltName" if oid == "2.5.29.17" else "issuerAltName", ", ".join(texts), "\n".join(texts),
                ext)
        elif oid == qcstatements.QC_STATEMENTS:
            qc = qcstatements.read(raw)
            put("qcStatements", "QC Statements", _hex(raw), ext)
        else:
            put(oid, oid, "" if oid in _STRUCTURED else _hex(raw), ext)
    return fields, purposes, details, qc


def _sha1(data):
    # CPython's own SHA-1: hashlib's would load OpenSSL's library for every listing.
    import _sha1  # type: ignore[import]
    return _sha1.sha1(data).digest()


def _parsed(cert):
    """An asn1crypto certificate for DER bytes, an asn1crypto or a cryptography certificate."""
    from asn1crypto import x509 as asn1_x509
    if isinstance(cert, asn1_x509.Certificate):
        return cert
    if not isinstance(cert, (bytes, bytearray)):
        from cryptography.hazmat.primitives import serialization  # loaded with the certificate
        cert = cert.public_bytes(serialization.Encoding.DER)
    return asn1_x509.Certificate.load(bytes(cert))


def _key_size(cert):
    # The size of an RSA, DSA or elliptic-curve key; other kinds (Ed25519) have none.
    key = cert.public_key
    return key.bit_size if key.algorithm in ("rsa", "dsa", "ec") else 0


def certificate_dict(cert: Any, chain: Iterable[Any] = (), validity: int = 0) -> dict[str, Any]:
    """The engine dictionary of `cert`: DER bytes, or an asn1crypto or cryptography certificate."""
    cert = _parsed(cert)
    der = cert.dump()
    tbs = cert["tbs_certificate"]
    subject, issuer = _pairs(cert.subject), _pairs(cert.issuer)
    common_name = _attribute(subject, "2.5.4.3")
    issuer_name = _attribute(issuer, "2.5.4.3")
    key_size = _key_size(cert)
    serial = "%x" % tbs["serial_number"].native
    if len(serial) % 2:
        serial = "0" + serial
    sha1 = _sha1(der)
    version = "V" + tbs["version"].native[1:]
    signature = _SIGNATURE_NAMES.get(cert["signature_algorithm"]["algorithm"].dotted, "Unknown OID")

    fields, purposes, details, qc = _extension_fields(cert)
    fields.update({
        "version": (version, version, "0"),
        "serialNumber": (_hex(bytes.fromhex(serial)), _hex(bytes.fromhex(serial)), "0"),
        "signAlgo": (signature, signature, "0"),
        "issuer": (issuer_name, _multiline(issuer), "0"),
        "notBefore": (_shown(not_before(cert)), _shown(not_before(cert)), "0"),
        "notAfter": (_shown(not_after(cert)), _shown(not_after(cert)), "0"),
        "subject": (common_name, _multiline(subject), "0"),
        "publicKey": ("RSA (%d Bits)" % key_size if key_size else "",
                      _hex(tbs["subject_public_key_info"].dump()), "0"),
        "thumAlgo": ("sha1", "sha1", "3"),
        "thum": (_hex(sha1), _hex(sha1), "3"),
    })
    non_repudiation = "Non ripudio" in purposes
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
        "chain": [certificate_dict(c) for c in chain],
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
    from asn1crypto import pem, x509 as asn1_x509
    text = data.lstrip()
    try:
        if text.startswith(b"-----BEGIN"):
            kind, _, data = pem.unarmor(text)
            if kind not in ("CERTIFICATE", "X509 CERTIFICATE"):
                raise ValueError("a PEM %s, not a certificate" % kind)
        cert = asn1_x509.Certificate.load(bytes(data), strict=True)
        # Read through the parts a certificate must have, as a full parse would.
        cert["tbs_certificate"]["serial_number"].native
        cert.subject.native, cert.issuer.native
        not_before(cert), not_after(cert)
        cert["tbs_certificate"]["subject_public_key_info"]["algorithm"].native
        cert["signature_value"].native
    except (TypeError, KeyError, IndexError) as error:
        raise ValueError(str(error)) from error
    return cert.dump()
