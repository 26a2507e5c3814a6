"""The demo material of the stand-in engine: PKI, revocation list, time-stamp authority.

Made on first use in the subfolder "democerts" of a folder the caller gives (the
profile folder, normally), owner-only, and reused afterwards; made again when the signer
has expired. Keys are random, everything else (names, serial numbers, validity relative to
the day of creation, extensions) is fixed:

    root     "Firma Demo Root CA", self-signed
    ca       "Firma Demo Qualified CA", issued by root; its list "ca.crl" names revoked
    signer   Mario Rossi: a qualified signer, non-repudiation, QC statements
             (EU compliance, secure device, type esign, retention, transaction
             limit, disclosure statements), valid for three years
    expired  Mario Rossi again, expired a year ago ("Rossi Mario (precedente)")
    revoked  Anna Villa, qualified, revoked on the CA's list

The names sort the valid signer first, as a certificate list orders them.
    tsa      "Firma Demo Time Stamping Authority", issued by root, time stamping only
    encryption  Mario Rossi's envelope certificate: key encipherment, no non-repudiation;
             its key also in "encryption.p12" (password P12_PASSWORD)

The three end-entity key pairs and certificates live in a SoftHSM2 token of the folder
("democerts/token", made by softhsm; demotoken opens it).

The API:

    demo_certificates(folder) -> engine dictionaries of signer, expired, revoked, each
        with its "chain" [ca, root] and with "demo_name" naming it (certdict).
    certificate(folder, name), certificate_path(folder, name), chain(folder) -> [ca, root]
    crl(folder), crl_path(folder), is_revoked(folder, cert)
    problem_codes(name), check_codes(folder, name), validity(folder, name)
    token_folder(folder): the token's folder.
    encryption_certificate(folder), p12_path(folder): the encryption identity.
    tsa_answer(folder, request_der) -> the authority's RFC 3161 response (DER)
    timestamp_token(folder, data, hash_name, policy) -> a time-stamp token over data
"""

import datetime
import os
import shutil

import certdict
import softhsm
from certdict import not_after as _not_after, not_before as _not_before
from qcstatements import QC_COMPLIANCE, QC_LIMIT_VALUE, QC_PDS, QC_RETENTION, QC_SSCD, QC_STATEMENTS, QC_TYPE
from qcstatements import der as _der, der_int as _der_int, der_oid as _der_oid, der_seq as _der_seq

SUBFOLDER = "democerts"
DEMO_NAMES = ("signer", "expired", "revoked")
REVOKED_CODE = 15
EXPIRED_CODE = 8

_PROBLEMS = {"signer": [], "expired": [EXPIRED_CODE], "revoked": [REVOKED_CODE]}
_VALIDITY = {"signer": 0, "expired": 8, "revoked": 0}

DEMO_POLICY = "1.3.6.1.4.1.99999.1.1"
DEMO_CPS = "https://firmademo.invalid/cps"
DEMO_PDS = "https://firmademo.invalid/pds"


def _qc_statements_value():
    return _der_seq(
        _der_seq(_der_oid(QC_COMPLIANCE)),
        _der_seq(_der_oid(QC_LIMIT_VALUE), _der_seq(_der(0x13, b"EUR"), _der_int(5), _der_int(4))),
        _der_seq(_der_oid(QC_RETENTION), _der_int(20)),
        _der_seq(_der_oid(QC_SSCD)),
        _der_seq(_der_oid(QC_PDS), _der_seq(
            _der_seq(_der(0x16, (DEMO_PDS + "_en.pdf").encode()), _der(0x13, b"en")),
            _der_seq(_der(0x16, (DEMO_PDS + "_it.pdf").encode()), _der(0x13, b"it")))),
        _der_seq(_der_oid(QC_TYPE), _der_seq(_der_oid("0.4.0.1862.1.6.1"))))



# Making the PKI -------------------------------------------------------------

def _names():
    from cryptography import x509
    from cryptography.x509.oid import NameOID

    def name(*pairs):
        return x509.Name([x509.NameAttribute(oid, value) for oid, value in pairs])

    company = (NameOID.ORGANIZATION_NAME, "Firma Demo S.p.A.")
    return {
        "root": name((NameOID.COUNTRY_NAME, "IT"), company,
                     (NameOID.ORGANIZATIONAL_UNIT_NAME, "Servizi di certificazione"),
                     (NameOID.COMMON_NAME, "Firma Demo Root CA")),
        "ca": name((NameOID.COUNTRY_NAME, "IT"), company,
                   (NameOID.COMMON_NAME, "Firma Demo Qualified CA")),
        "signer": name((NameOID.COUNTRY_NAME, "IT"),
                       (NameOID.ORGANIZATION_NAME, "Studio Tecnico Rossi"),
                       (NameOID.ORGANIZATIONAL_UNIT_NAME, "Progettazione"),
                       (NameOID.TITLE, "Ingegnere"),
                       (NameOID.GIVEN_NAME, "Mario"), (NameOID.SURNAME, "Rossi"),
                       (NameOID.SERIAL_NUMBER, "TINIT-RSSMRA80A01H501U"),
                       (NameOID.DN_QUALIFIER, "DEMO0001"),
                       (NameOID.COMMON_NAME, "Rossi Mario")),
        "expired": name((NameOID.COUNTRY_NAME, "IT"),
                        (NameOID.GIVEN_NAME, "Mario"), (NameOID.SURNAME, "Rossi"),
                        (NameOID.SERIAL_NUMBER, "TINIT-RSSMRA80A01H501U"),
                        (NameOID.DN_QUALIFIER, "DEMO0002"),
                        (NameOID.COMMON_NAME, "Rossi Mario (precedente)")),
        "revoked": name((NameOID.COUNTRY_NAME, "IT"),
                        (NameOID.GIVEN_NAME, "Anna"), (NameOID.SURNAME, "Villa"),
                        (NameOID.SERIAL_NUMBER, "TINIT-VLLNNA85M41F205X"),
                        (NameOID.DN_QUALIFIER, "DEMO0003"),
                        (NameOID.COMMON_NAME, "Villa Anna")),
        "tsa": name((NameOID.COUNTRY_NAME, "IT"), company,
                    (NameOID.COMMON_NAME, "Firma Demo Time Stamping Authority")),
    }


_SERIALS = {"root": 0x1001, "ca": 0x2001, "signer": 0x3001, "expired": 0x3002, "revoked": 0x3003,
            "tsa": 0x4001}


def _build(folder):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import rsa
    from cryptography.x509.oid import ExtendedKeyUsageOID

    today = datetime.datetime.now(datetime.timezone.utc).replace(hour=0, minute=0, second=0,
                                                                microsecond=0)
    day = datetime.timedelta(days=1)
    names = _names()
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
                   .add_extension(x509.UnrecognizedExtension(x509.ObjectIdentifier(QC_STATEMENTS),
                                                             _qc_statements_value()), critical=False))
        certs[name] = builder.sign(keys["ca"], hashes.SHA256())

    # The time-stamp authority, under the root, good for time stamping only.
    certs["tsa"] = (base("tsa", "root")
                    .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
                    .add_extension(x509.KeyUsage(True, True, False, False, False, False, False, False, False),
                                   critical=True)
                    .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.TIME_STAMPING]), critical=True)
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

    for name, cert in certs.items():
        _write(os.path.join(folder, name + ".pem"), cert.public_bytes(serialization.Encoding.PEM))
    _write(os.path.join(folder, "ca.crl"), crl.public_bytes(serialization.Encoding.DER))
    # The authority's key is the server's, not the user's: it stays a file beside its certificate.
    _write(os.path.join(folder, "tsa.key"),
           keys["tsa"].private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                     serialization.NoEncryption()))
    identities = {name: (keys[name], certs[name]) for name in DEMO_NAMES}
    identities.update(_encryption_identity(folder, keys["ca"], names["ca"], today))
    softhsm.make(os.path.join(folder, TOKEN_SUBFOLDER), identities)


def _write(path, data):
    import outputfile
    outputfile.write(path, data, 0o600)


def _complete(folder):
    wanted = ["root.pem", "ca.pem", "tsa.pem", "tsa.key", "ca.crl"] + [n + ".pem" for n in DEMO_NAMES] \
        + list(_ENCRYPTION_FILES)
    return (all(os.path.isfile(os.path.join(folder, f)) for f in wanted)
            and softhsm.is_made(os.path.join(folder, TOKEN_SUBFOLDER)))


def _current(target):
    if not _complete(target):
        return False
    # Material made under other names is made again.
    if _load(target, "revoked").subject != _names()["revoked"]:
        return False
    return _not_after(_load(target, "signer")) > datetime.datetime.now(datetime.timezone.utc)


def ensure(folder):
    """The folder of the demo PKI and token inside `folder`, made when missing or outdated."""
    if not folder or not os.path.isdir(folder):
        raise ValueError("the demo certificates live in an existing folder, not in %r" % (folder,))
    target = os.path.join(folder, SUBFOLDER)
    if _current(target):
        return target
    import fcntl
    # One maker at a time, across processes: the token's configuration names its own folder,
    # so it is made in place rather than aside.
    fd = os.open(os.path.join(folder, SUBFOLDER + ".lock"), os.O_RDWR | os.O_CREAT, 0o600)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX)
        if not _current(target):
            shutil.rmtree(target, ignore_errors=True)
            os.mkdir(target, 0o700)
            _build(target)
    finally:
        os.close(fd)
    return target


def _load(folder, name):
    from cryptography import x509
    with open(os.path.join(folder, name + ".pem"), "rb") as f:
        return x509.load_pem_x509_certificate(f.read())


def certificate(folder, name):
    return _load(ensure(folder), name)


def certificate_path(folder, name):
    """The PEM file of a demo certificate ("root", "ca", "tsa" or a demo name), for outside tools."""
    return os.path.join(ensure(folder), name + ".pem")


def crl(folder):
    """The qualified CA's revocation list (cryptography CertificateRevocationList)."""
    from cryptography import x509
    with open(crl_path(folder), "rb") as f:
        return x509.load_der_x509_crl(f.read())


def crl_path(folder):
    return os.path.join(ensure(folder), "ca.crl")


def is_revoked(folder, cert):
    """True when the demo CA's list names the certificate."""
    return crl(folder).get_revoked_certificate_by_serial_number(cert.serial_number) is not None


def tsa_key(folder):
    from cryptography.hazmat.primitives import serialization
    with open(os.path.join(ensure(folder), "tsa.key"), "rb") as f:
        return serialization.load_pem_private_key(f.read(), password=None)


def chain(folder):
    target = ensure(folder)
    return [_load(target, "ca"), _load(target, "root")]


def problem_codes(name):
    return list(_PROBLEMS.get(name, []))


def check_codes(folder, name):
    """The problem codes of a certificate check, read from the certificate and the CA's list."""
    cert = certificate(folder, name)
    now = datetime.datetime.now(datetime.timezone.utc)
    codes = []
    if not _not_before(cert) <= now <= _not_after(cert):
        codes.append(EXPIRED_CODE)
    if is_revoked(folder, cert):
        codes.append(REVOKED_CODE)
    return codes


def validity(folder, name):
    """The dictionary's "cert_validity" of a demo certificate: 8 when out of its period."""
    return EXPIRED_CODE if EXPIRED_CODE in check_codes(folder, name) else 0


# The token's folder -----------------------------------------------------------

TOKEN_SUBFOLDER = "token"


def token_folder(folder):
    return os.path.join(ensure(folder), TOKEN_SUBFOLDER)


# The engine's dictionary ----------------------------------------------------

def demo_certificates(folder):
    """The three demo end-entity certificates as engine dictionaries, with their chain."""
    target = ensure(folder)
    issuers = [_load(target, "ca"), _load(target, "root")]
    result = []
    for name in DEMO_NAMES:
        entry = certdict.certificate_dict(_load(target, name), issuers, _VALIDITY[name])
        entry["demo_name"] = name
        result.append(entry)
    return result


# The time-stamp authority -----------------------------------------------------

def tsa_answer(folder, request_der):
    """The demo authority's RFC 3161 answer to a request, made in-process (no network)."""
    import cms
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.asymmetric import padding
    from cryptography.hazmat.primitives.serialization import Encoding
    key = tsa_key(folder)
    tsa = certificate(folder, "tsa").public_bytes(Encoding.DER)
    root = certificate(folder, "root").public_bytes(Encoding.DER)
    return cms.timestamp_response(request_der, tsa, [root],
                                  lambda data: key.sign(data, padding.PKCS1v15(), hashes.SHA256()))


def timestamp_token(folder, data, hash_name="sha256", policy=None):
    """A time-stamp token (DER ContentInfo) of the demo authority over `data`."""
    import cms
    return cms.response_token(tsa_answer(folder, cms.timestamp_request(data, hash_name, policy or None)))


# The encryption identity ------------------------------------------------------
#
# An envelope's recipient: key encipherment only, so a signing program never offers it.
# Its key is in the token beside the signing keys and, for decryption without a card, in
# a PKCS#12 file of the demo folder.

ENCRYPTION_NAME = "encryption"
P12_FILE = "encryption.p12"
P12_PASSWORD = "cifra-demo"  # demo material, given in the engine notes
_ENCRYPTION_FILES = (ENCRYPTION_NAME + ".pem", P12_FILE)


def _encryption_identity(folder, ca_key, ca_name, today):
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
    cert = (x509.CertificateBuilder().subject_name(subject).issuer_name(ca_name)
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
    issuers = [_load(folder, "ca"), _load(folder, "root")]
    _write(os.path.join(folder, P12_FILE), pkcs12.serialize_key_and_certificates(
        ENCRYPTION_NAME.encode("ascii"), key, cert, issuers,
        serialization.BestAvailableEncryption(P12_PASSWORD.encode("ascii"))))
    return {ENCRYPTION_NAME: (key, cert)}


def encryption_certificate(folder):
    return certificate(folder, ENCRYPTION_NAME)


def p12_path(folder):
    """The demo PKCS#12 file of the encryption identity; its password is P12_PASSWORD."""
    return os.path.join(ensure(folder), P12_FILE)


def copy_demo_material(source, target):
    """Copies a profile's demo material, token included, into another profile folder.

    The copy's token is a card of its own: its configuration names the copy's token files,
    so codes changed there leave the source token as it was.
    """
    destination = os.path.join(target, SUBFOLDER)
    shutil.copytree(os.path.join(ensure(source), ""), destination, symlinks=False)
    softhsm.write_config(os.path.join(destination, TOKEN_SUBFOLDER))
    return destination
