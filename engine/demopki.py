"""The demo PKI: its names, keys and certificates, the CA's revocation list, made into a folder.

Keys are random, everything else (names, serial numbers, validity relative to the day of
creation, extensions) is fixed:

    root     "Firma Demo Root CA", self-signed
    ca       "Firma Demo Qualified CA", issued by root; its list "ca.crl" names revoked;
             the root's own list "root.crl" names none
    signer   Mario Rossi: a qualified signer, non-repudiation, QC statements
             (EU compliance, secure device, type esign, retention, transaction
             limit, disclosure statements), valid for three years
    expired  Mario Rossi again, expired a year ago ("Rossi Mario (precedente)")
    revoked  Anna Villa, qualified, revoked on the CA's list
    tsa      "Firma Demo Time Stamping Authority", issued by root, time stamping only; its
             distribution point names the root's list
    encryption  Mario Rossi's envelope certificate: key encipherment, no non-repudiation;
             its key also in "encryption.p12" (password P12_PASSWORD)

The names sort the valid signer first, as a certificate list orders them. `build` writes
the certificates (NAME.pem), the list and the authority's key, and hands back the key
pairs that belong in a token; where the folder lives is demofiles' business.
"""

from __future__ import annotations

import datetime
import os

import outputfile
import qcstatements
from qcstatements import der, der_int, der_oid, der_seq

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from cryptography import x509

DEMO_NAMES = ("signer", "expired", "revoked")
# The problem codes a certificate check finds for the expired and the revoked identity.
REVOKED_CODE = 15
EXPIRED_CODE = 8
# The dictionary's "cert_validity" of each identity.
VALIDITY = {"signer": 0, "expired": 8, "revoked": 0}

CRL_FILE = "ca.crl"
ROOT_CRL_FILE = "root.crl"
# Where the time-stamp authority's certificate says the root's list is published.
ROOT_CRL_ADDRESS = "http://firmademo.invalid/crl/root.crl"
TSA_KEY_FILE = "tsa.key"

DEMO_POLICY = "1.3.6.1.4.1.99999.1.1"
DEMO_CPS = "https://firmademo.invalid/cps"
DEMO_PDS = "https://firmademo.invalid/pds"


def _qc_statements_value():
    return der_seq(
        der_seq(der_oid(qcstatements.QC_COMPLIANCE)),
        der_seq(der_oid(qcstatements.QC_LIMIT_VALUE), der_seq(der(0x13, b"EUR"), der_int(5), der_int(4))),
        der_seq(der_oid(qcstatements.QC_RETENTION), der_int(20)),
        der_seq(der_oid(qcstatements.QC_SSCD)),
        der_seq(der_oid(qcstatements.QC_PDS), der_seq(
            der_seq(der(0x16, (DEMO_PDS + "_en.pdf").encode()), der(0x13, b"en")),
            der_seq(der(0x16, (DEMO_PDS + "_it.pdf").encode()), der(0x13, b"it")))),
        der_seq(der_oid(qcstatements.QC_TYPE), der_seq(der_oid("0.4.0.1862.1.6.1"))))


# The subject names of the demo PKI, by name: (dotted attribute type, value) in order.
_COMPANY = ("2.5.4.10", "Firma Demo S.p.A.")
SUBJECTS: dict[str, tuple[tuple[str, str], ...]] = {
    "root": (("2.5.4.6", "IT"), _COMPANY, ("2.5.4.11", "Servizi di certificazione"),
             ("2.5.4.3", "Firma Demo Root CA")),
    "ca": (("2.5.4.6", "IT"), _COMPANY, ("2.5.4.3", "Firma Demo Qualified CA")),
    "signer": (("2.5.4.6", "IT"), ("2.5.4.10", "Studio Tecnico Rossi"), ("2.5.4.11", "Progettazione"),
               ("2.5.4.12", "Ingegnere"), ("2.5.4.42", "Mario"), ("2.5.4.4", "Rossi"),
               ("2.5.4.5", "TINIT-RSSMRA80A01H501U"), ("2.5.4.46", "DEMO0001"), ("2.5.4.3", "Rossi Mario")),
    "expired": (("2.5.4.6", "IT"), ("2.5.4.42", "Mario"), ("2.5.4.4", "Rossi"),
                ("2.5.4.5", "TINIT-RSSMRA80A01H501U"), ("2.5.4.46", "DEMO0002"),
                ("2.5.4.3", "Rossi Mario (precedente)")),
    "revoked": (("2.5.4.6", "IT"), ("2.5.4.42", "Anna"), ("2.5.4.4", "Villa"),
                ("2.5.4.5", "TINIT-VLLNNA85M41F205X"), ("2.5.4.46", "DEMO0003"), ("2.5.4.3", "Villa Anna")),
    "tsa": (("2.5.4.6", "IT"), _COMPANY, ("2.5.4.3", "Firma Demo Time Stamping Authority")),
}


def subject_names() -> dict[str, x509.Name]:
    """The subject names of the demo PKI, by name."""
    from cryptography import x509
    return {key: x509.Name([x509.NameAttribute(x509.ObjectIdentifier(oid), value) for oid, value in pairs])
            for key, pairs in SUBJECTS.items()}


_SERIALS = {"root": 0x1001, "ca": 0x2001, "signer": 0x3001, "expired": 0x3002, "revoked": 0x3003,
            "tsa": 0x4001}


def build(folder: str) -> dict[str, tuple[Any, x509.Certificate]]:
    """Writes the PKI into `folder`; the identities that live in a token, by key id."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import rsa
    from cryptography.x509.oid import ExtendedKeyUsageOID

    today = datetime.datetime.now(datetime.timezone.utc).replace(hour=0, minute=0, second=0,
                                                                microsecond=0)
    day = datetime.timedelta(days=1)
    names = subject_names()
    keys = {n: rsa.generate_private_key(public_exponent=65537, key_size=2048) for n in _SERIALS}
    periods = {"root": (today - 400 * day, today + 7300 * day),
               "ca": (today - 400 * day, today + 3650 * day),
               "signer": (today - day, today + 1095 * day),
               "expired": (today - 1095 * day, today - 365 * day),
               "revoked": (today - 30 * day, today + 1065 * day),
               "tsa": (today - 400 * day, today + 3650 * day)}

    def ca_extensions(builder, subject_key, issuer_key):
        return (builder
                .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
                .add_extension(x509.KeyUsage(False, False, False, False, False, True, True, False, False),
                               critical=True)
                .add_extension(x509.SubjectKeyIdentifier.from_public_key(subject_key.public_key()),
                               critical=False)
                .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(issuer_key.public_key()),
                               critical=False))

    def base(name, issuer):
        start, end = periods[name]
        return (x509.CertificateBuilder().subject_name(names[name]).issuer_name(names[issuer])
                .public_key(keys[name].public_key()).serial_number(_SERIALS[name])
                .not_valid_before(start).not_valid_after(end))

    certs = {}
    certs["root"] = ca_extensions(base("root", "root"), keys["root"], keys["root"]).sign(
        keys["root"], hashes.SHA256())
    certs["ca"] = ca_extensions(base("ca", "root"), keys["ca"], keys["root"]).sign(
        keys["root"], hashes.SHA256())
    for name in DEMO_NAMES:
        builder = (base(name, "ca")
                   .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
                   .add_extension(x509.KeyUsage(False, True, False, False, False, False, False, False, False),
                                  critical=True)
                   .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.EMAIL_PROTECTION]),
                                  critical=False)
                   .add_extension(x509.CertificatePolicies([x509.PolicyInformation(
                       x509.ObjectIdentifier(DEMO_POLICY), [DEMO_CPS])]), critical=False)
                   .add_extension(x509.CRLDistributionPoints([x509.DistributionPoint(
                       [x509.UniformResourceIdentifier("http://firmademo.invalid/crl/qca.crl")],
                       None, None, None)]), critical=False)
                   .add_extension(x509.AuthorityInformationAccess([x509.AccessDescription(
                       x509.oid.AuthorityInformationAccessOID.OCSP,
                       x509.UniformResourceIdentifier("http://firmademo.invalid/ocsp"))]), critical=False)
                   .add_extension(x509.SubjectAlternativeName([x509.RFC822Name(
                       "%s@firmademo.invalid" % name)]), critical=False)
                   .add_extension(x509.SubjectKeyIdentifier.from_public_key(keys[name].public_key()),
                                  critical=False)
                   .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(
                       keys["ca"].public_key()), critical=False)
                   .add_extension(x509.UnrecognizedExtension(x509.ObjectIdentifier(qcstatements.QC_STATEMENTS),
                                                             _qc_statements_value()), critical=False))
        certs[name] = builder.sign(keys["ca"], hashes.SHA256())

    # The time-stamp authority, under the root, good for time stamping only.
    certs["tsa"] = (base("tsa", "root")
                    .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
                    .add_extension(x509.KeyUsage(True, True, False, False, False, False, False, False, False),
                                   critical=True)
                    .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.TIME_STAMPING]), critical=True)
                    .add_extension(x509.CRLDistributionPoints([x509.DistributionPoint(
                        [x509.UniformResourceIdentifier(ROOT_CRL_ADDRESS)], None, None, None)]), critical=False)
                    .add_extension(x509.SubjectKeyIdentifier.from_public_key(keys["tsa"].public_key()),
                                   critical=False)
                    .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(
                        keys["root"].public_key()), critical=False)
                    .sign(keys["root"], hashes.SHA256()))

    # The qualified CA's revocation list: the revoked signer is on it, valid as long as the PKI.
    revoked = (x509.RevokedCertificateBuilder().serial_number(_SERIALS["revoked"])
               .revocation_date(today - 10 * day)
               .add_extension(x509.CRLReason(x509.ReasonFlags.key_compromise), critical=False).build())
    crl = (x509.CertificateRevocationListBuilder().issuer_name(names["ca"])
           .last_update(today - day).next_update(periods["signer"][1])
           .add_revoked_certificate(revoked)
           .add_extension(x509.CRLNumber(1), critical=False)
           .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(keys["ca"].public_key()),
                          critical=False)
           .sign(keys["ca"], hashes.SHA256()))

    # The root's list of the certificates it issued: none revoked.
    root_crl = (x509.CertificateRevocationListBuilder().issuer_name(names["root"])
                .last_update(today - day).next_update(periods["tsa"][1])
                .add_extension(x509.CRLNumber(1), critical=False)
                .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(keys["root"].public_key()),
                               critical=False)
                .sign(keys["root"], hashes.SHA256()))

    for name, cert in certs.items():
        _write(os.path.join(folder, name + ".pem"), cert.public_bytes(serialization.Encoding.PEM))
    _write(os.path.join(folder, CRL_FILE), crl.public_bytes(serialization.Encoding.DER))
    _write(os.path.join(folder, ROOT_CRL_FILE), root_crl.public_bytes(serialization.Encoding.DER))
    # The authority's key is the server's, not the user's: it stays a file beside its certificate.
    _write(os.path.join(folder, TSA_KEY_FILE),
           keys["tsa"].private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                     serialization.NoEncryption()))
    identities = {name: (keys[name], certs[name]) for name in DEMO_NAMES}
    identities.update(_encryption_identity(folder, keys["ca"], certs, today))
    return identities


def _write(path, data):
    outputfile.write(path, data, 0o600)


# The encryption identity ------------------------------------------------------
#
# An envelope's recipient: key encipherment only, so a signing program never offers it.
# Its key is in the token beside the signing keys and, for decryption without a card, in
# a PKCS#12 file of the demo folder.

ENCRYPTION_NAME = "encryption"
P12_FILE = "encryption.p12"
P12_PASSWORD = "cifra-demo"  # demo material, given in the engine notes
ENCRYPTION_FILES = (ENCRYPTION_NAME + ".pem", P12_FILE)


def _encryption_identity(folder, ca_key, certs, today):
    """Makes the encryption key pair and certificate under the CA and writes its files."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import rsa
    from cryptography.hazmat.primitives.serialization import pkcs12
    from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID

    day = datetime.timedelta(days=1)
    key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
    subject = x509.Name([x509.NameAttribute(oid, value) for oid, value in (
        (NameOID.COUNTRY_NAME, "IT"), (NameOID.ORGANIZATION_NAME, "Studio Tecnico Rossi"),
        (NameOID.GIVEN_NAME, "Mario"), (NameOID.SURNAME, "Rossi"),
        (NameOID.SERIAL_NUMBER, "TINIT-RSSMRA80A01H501U"), (NameOID.DN_QUALIFIER, "DEMO0004"),
        (NameOID.COMMON_NAME, "Rossi Mario"))])
    cert = (x509.CertificateBuilder().subject_name(subject).issuer_name(certs["ca"].subject)
            .public_key(key.public_key()).serial_number(0x5001)
            .not_valid_before(today - day).not_valid_after(today + 1095 * day)
            .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
            .add_extension(x509.KeyUsage(False, False, True, False, False, False, False, False, False),
                           critical=True)
            .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.EMAIL_PROTECTION]), critical=False)
            .add_extension(x509.SubjectAlternativeName([x509.RFC822Name("mario.rossi@firmademo.invalid")]),
                           critical=False)
            .add_extension(x509.SubjectKeyIdentifier.from_public_key(key.public_key()), critical=False)
            .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(ca_key.public_key()),
                           critical=False)
            .sign(ca_key, hashes.SHA256()))
    _write(os.path.join(folder, ENCRYPTION_NAME + ".pem"), cert.public_bytes(serialization.Encoding.PEM))
    issuers = [certs["ca"], certs["root"]]
    _write(os.path.join(folder, P12_FILE), pkcs12.serialize_key_and_certificates(
        ENCRYPTION_NAME.encode("ascii"), key, cert, issuers,
        serialization.BestAvailableEncryption(P12_PASSWORD.encode("ascii"))))
    return {ENCRYPTION_NAME: (key, cert)}


def file_names() -> list[str]:
    """The files `build` writes into its folder."""
    return (["root.pem", "ca.pem", "tsa.pem", TSA_KEY_FILE, CRL_FILE, ROOT_CRL_FILE] + [n + ".pem" for n in DEMO_NAMES]
            + list(ENCRYPTION_FILES))
