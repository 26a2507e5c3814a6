"""The engine's dictionary of a certificate: what the programs show of it.

Any certificate, not only the demo ones: the fields with their short and full texts, the
purposes, and for a qualified one the holder's data and the QC statements.
"""

from __future__ import annotations

import base64
import datetime
import hashlib

import qcstatements

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Iterable
    from cryptography import x509


def not_after(cert: x509.Certificate) -> datetime.datetime:
    moment = getattr(cert, "not_valid_after_utc", None)
    return moment if moment is not None else cert.not_valid_after.replace(tzinfo=datetime.timezone.utc)


def not_before(cert: x509.Certificate) -> datetime.datetime:
    moment = getattr(cert, "not_valid_before_utc", None)
    return moment if moment is not None else cert.not_valid_before.replace(tzinfo=datetime.timezone.utc)


def _stamp(moment):
    return moment.strftime("%Y%m%d%H%M%S")


def _shown(moment):
    return moment.strftime("%d/%m/%Y %H:%M:%S")


def _hex(data):
    return " ".join("%02x" % b for b in data)


def _attribute(name, dotted):
    values = [a.value for a in name if a.oid.dotted_string == dotted]
    return values[0] if values else ""


_SHORT_NAMES = {"2.5.4.6": "C", "2.5.4.10": "O", "2.5.4.11": "OU", "2.5.4.12": "T", "2.5.4.42": "G",
                "2.5.4.4": "SN", "2.5.4.5": "SERIALNUMBER", "2.5.4.46": "dnQualifier", "2.5.4.3": "CN",
                "2.5.4.65": "PSEUDONYM", "2.5.4.13": "DESCRIPTION", "2.5.4.97": "organizationIdentifier"}


def _multiline(name):
    """One attribute a line, in the order of the certificate, as viewers show names."""
    return "\n".join("%s = %s" % (_SHORT_NAMES.get(a.oid.dotted_string, a.oid.dotted_string), a.value)
                     for a in name)


def _usage_texts(usage):
    names = [("digital_signature", "Firma digitale"), ("content_commitment", "Non ripudio"),
             ("key_encipherment", "Cifratura della chiave"), ("data_encipherment", "Cifratura dei dati"),
             ("key_agreement", "Accordo della chiave"), ("key_cert_sign", "Firma di certificati"),
             ("crl_sign", "Firma di CRL")]
    return [text for attribute, text in names if getattr(usage, attribute)]


def _extension_fields(cert):
    from cryptography import x509
    fields = {}
    purposes, details = [], {}
    qc = {}

    def put(key, short, full, ext):
        fields[key] = (short, full, "2" if ext.critical else "1")

    for ext in cert.extensions:
        value = ext.value
        if isinstance(value, x509.KeyUsage):
            texts = _usage_texts(value)
            purposes.extend(texts)
            put("keyUsage", ", ".join(texts), "\n".join(texts), ext)
        elif isinstance(value, x509.ExtendedKeyUsage):
            texts = [u._name if getattr(u, "_name", "Unknown OID") != "Unknown OID" else u.dotted_string
                     for u in value]
            if x509.oid.ExtendedKeyUsageOID.EMAIL_PROTECTION in list(value):
                purposes.append("Protezione della posta elettronica")
            put("extKeyUsage", ", ".join(texts), "\n".join(texts), ext)
        elif isinstance(value, x509.BasicConstraints):
            text = "Tipo soggetto=%s" % ("CA" if value.ca else "Entità finale")
            put("basicCostraints", text, text + "\nLimitazione lunghezza percorso=%s"
                % ("Nessuna" if value.path_length is None else value.path_length), ext)
        elif isinstance(value, x509.CertificatePolicies):
            lines = []
            for policy in value:
                oid = policy.policy_identifier.dotted_string
                lines.append("Criterio: %s" % oid)
                for qualifier in policy.policy_qualifiers or []:
                    if isinstance(qualifier, str):
                        lines.append("  CPS: %s" % qualifier)
                        details.setdefault("Non ripudio", {})["Manuale operativo (CPS)"] = qualifier
                details.setdefault("Non ripudio", {})["Criterio del certificato"] = oid
            put("cert_policies", ", ".join(p.policy_identifier.dotted_string for p in value),
                "\n".join(lines), ext)
        elif isinstance(value, x509.AuthorityInformationAccess):
            lines = ["%s: %s" % (a.access_method._name, a.access_location.value) for a in value]
            put("authorityInfoAccess", lines[0] if lines else "", "\n".join(lines), ext)
        elif isinstance(value, x509.CRLDistributionPoints):
            urls = [n.value for point in value for n in (point.full_name or [])]
            put("crlDistributionPoint", urls[0] if urls else "", "\n".join(urls), ext)
        elif isinstance(value, x509.AuthorityKeyIdentifier):
            text = _hex(value.key_identifier or b"")
            put("authorityKeyID", text, "ID chiave=" + text, ext)
        elif isinstance(value, x509.SubjectKeyIdentifier):
            text = _hex(value.digest)
            put("sujectKeyID", text, text, ext)
        elif isinstance(value, x509.SubjectAlternativeName):
            texts = [str(n.value) for n in value]
            put("subjAltName", ", ".join(texts), "\n".join(texts), ext)
        elif isinstance(value, x509.IssuerAlternativeName):
            texts = [str(n.value) for n in value]
            put("issuerAltName", ", ".join(texts), "\n".join(texts), ext)
        elif ext.oid.dotted_string == qcstatements.QC_STATEMENTS:
            qc = qcstatements.read(value.value)
            put("qcStatements", "QC Statements", _hex(value.value), ext)
        else:
            data = getattr(value, "value", b"")
            put(ext.oid.dotted_string, ext.oid.dotted_string, _hex(data) if isinstance(data, bytes) else "",
                ext)
    return fields, purposes, details, qc


def certificate_dict(cert: x509.Certificate | bytes | bytearray, chain: Iterable[x509.Certificate] = (),
                     validity: int = 0) -> dict[str, Any]:
    """The engine dictionary of `cert` (a cryptography Certificate or DER bytes)."""
    from cryptography import x509
    from cryptography.hazmat.primitives import serialization

    if isinstance(cert, (bytes, bytearray)):
        cert = x509.load_der_x509_certificate(bytes(cert))
    der = cert.public_bytes(serialization.Encoding.DER)
    subject, issuer = cert.subject, cert.issuer
    common_name = _attribute(subject, "2.5.4.3")
    issuer_name = _attribute(issuer, "2.5.4.3")
    key_size = getattr(cert.public_key(), "key_size", 0)
    serial = "%x" % cert.serial_number
    if len(serial) % 2:
        serial = "0" + serial
    sha1 = hashlib.sha1(der).digest()

    fields, purposes, details, qc = _extension_fields(cert)
    fields.update({
        "version": ("V%d" % (cert.version.value + 1), "V%d" % (cert.version.value + 1), "0"),
        "serialNumber": (_hex(bytes.fromhex(serial)), _hex(bytes.fromhex(serial)), "0"),
        "signAlgo": (cert.signature_algorithm_oid._name, cert.signature_algorithm_oid._name, "0"),
        "issuer": (issuer_name, _multiline(issuer), "0"),
        "notBefore": (_shown(not_before(cert)), _shown(not_before(cert)), "0"),
        "notAfter": (_shown(not_after(cert)), _shown(not_after(cert)), "0"),
        "subject": (common_name, _multiline(subject), "0"),
        "publicKey": ("RSA (%d Bits)" % key_size if key_size else "",
                      _hex(cert.public_key().public_bytes(serialization.Encoding.DER,
                                                          serialization.PublicFormat.SubjectPublicKeyInfo)),
                      "0"),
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
        "subject": common_name or subject.rfc4514_string(),
        "issuer": issuer_name or issuer.rfc4514_string(),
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
            "ou": [a.value for a in subject if a.oid.dotted_string == "2.5.4.11"],
        })
        for key in ("is_cert_qualified", "is_transaction", "transaction_limit", "transaction_currency",
                    "is_retain_period", "retain_period", "is_secured", "pds_locations", "qc_type"):
            if key in qc:
                result[key] = qc[key]
    return result


def certificate_der(data: bytes) -> bytes:
    """The DER bytes of a certificate given as DER or PEM; ValueError for anything else."""
    from cryptography import x509
    from cryptography.hazmat.primitives import serialization
    text = data.lstrip()
    if text.startswith(b"-----BEGIN"):
        cert = x509.load_pem_x509_certificate(text)
    else:
        cert = x509.load_der_x509_certificate(data)
    return cert.public_bytes(serialization.Encoding.DER)
