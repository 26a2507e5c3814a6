"""The demo material of the stand-in engine: PKI, revocation list, token, time-stamp authority.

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
("democerts/token", its own softhsm2.conf), user PIN USER_PIN, SO PIN SO_PIN.

The API:

    demo_certificates(folder) -> engine dictionaries of signer, expired, revoked, each
        with its "chain" [ca, root] and with "demo_name" naming it (certdict).
    certificate(folder, name), certificate_path(folder, name), chain(folder) -> [ca, root]
    crl(folder), crl_path(folder), is_revoked(folder, cert)
    problem_codes(name), check_codes(folder, name), validity(folder, name)
    Token(folder, module=None): the token through a PKCS#11 module (a context manager:
        certificates(), info(), flags(), login(pin), sign(name, data, hash), decrypt(...));
        raises ModuleError, NoToken, TokenError (code = CKR value, flags).
    unlock_token(folder): the security officer resets a locked user PIN.
    private_key(folder, name), signer_key(folder) -> a TokenKey with the sign() and
        decrypt() calls of a cryptography key, made inside the token with the demo PIN.
    encryption_certificate(folder), encryption_key(folder), p12_path(folder): the encryption
        identity (Token.certificates(signing_only=False) lists it too).
    tsa_answer(folder, request_der) -> the authority's RFC 3161 response (DER)
    timestamp_token(folder, data, hash_name, policy) -> a time-stamp token over data
"""

import datetime
import os
import shutil
import threading

import certdict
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
    _make_token(folder, identities)


def _write(path, data):
    import outputfile
    outputfile.write(path, data, 0o600)


def _complete(folder):
    wanted = ["root.pem", "ca.pem", "tsa.pem", "tsa.key", "ca.crl", TOKEN_SUBFOLDER + "/softhsm2.conf",
              TOKEN_SUBFOLDER + "/" + _DONE] + [n + ".pem" for n in DEMO_NAMES] + list(_ENCRYPTION_FILES)
    return all(os.path.isfile(os.path.join(folder, f)) for f in wanted)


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


def private_key(folder, name):
    """The token key of a demo name, usable where a cryptography private key signs."""
    if name not in DEMO_NAMES:
        raise ValueError("no demo key named %r" % (name,))
    return TokenKey(folder, name, USER_PIN)


def signer_key(folder):
    return private_key(folder, "signer")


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


# The token ------------------------------------------------------------------
#
# A SoftHSM2 token of its own in the PKI folder, with its own configuration. The stand-in
# loads whichever PKCS#11 module the program names; only SoftHSM2 finds this token.

TOKEN_SUBFOLDER = "token"
TOKEN_LABEL = "Token software dimostrativo"
DEFAULT_MODULE = "/usr/lib/softhsm/libsofthsm2.so"
USER_PIN = "12345678"
SO_PIN = "87654321"
PIN_TRIES = 3
_DONE = "made"
_TRIES_FILE = "pin-tries"

CKR_OK = 0
CKR_GENERAL_ERROR = 0x05
CKR_FUNCTION_FAILED = 0x06
CKR_PIN_INCORRECT = 0xA0
CKR_PIN_LEN_RANGE = 0xA2
CKR_PIN_LOCKED = 0xA4
CKF_USER_PIN_COUNT_LOW = 0x10000
CKF_USER_PIN_FINAL_TRY = 0x20000
CKF_USER_PIN_LOCKED = 0x40000

_token_lock = threading.RLock()


class TokenError(Exception):
    """A PKCS#11 answer other than success: `code` is the CKR value, `flags` the token's flags."""

    def __init__(self, code, flags=0, text=""):
        Exception.__init__(self, text or "PKCS#11 error 0x%08x" % code)
        self.code = code
        self.flags = flags


class ModuleError(Exception):
    """The PKCS#11 module could not be loaded."""


class NoToken(Exception):
    """The module loaded but shows no demo token."""


def token_folder(folder):
    return os.path.join(ensure(folder), TOKEN_SUBFOLDER)


def _token_config(token_dir):
    return os.path.join(token_dir, "softhsm2.conf")


def _write_token_config(token_dir):
    os.makedirs(os.path.join(token_dir, "tokens"), 0o700, exist_ok=True)
    os.chmod(token_dir, 0o700)
    _write(_token_config(token_dir),
           ("directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n"
            "slots.removable = false\n" % os.path.join(token_dir, "tokens")).encode("utf-8"))


def _ulong_bytes(value):
    return list(value.to_bytes(max(1, (value.bit_length() + 7) // 8), "big"))


def _make_token(folder, identities):
    """Initialises the token and moves the demo key pairs and certificates into it."""
    import PyKCS11
    from cryptography.hazmat.primitives import serialization
    token_dir = os.path.join(folder, TOKEN_SUBFOLDER)
    _write_token_config(token_dir)
    with _Library(token_dir, DEFAULT_MODULE) as lib:
        free = [s for s in lib.getSlotList(tokenPresent=True)
                if not lib.getTokenInfo(s).flags & PyKCS11.CKF_TOKEN_INITIALIZED]
        lib.initToken(free[0], SO_PIN, TOKEN_LABEL.ljust(32))  # labels are 32 blank-padded bytes
        slot = _find_slot(lib)
        session = lib.openSession(slot, PyKCS11.CKF_SERIAL_SESSION | PyKCS11.CKF_RW_SESSION)
        session.login(SO_PIN, PyKCS11.CKU_SO)
        session.initPin(USER_PIN)
        session.logout()
        session.login(USER_PIN)
        for name, (key, cert) in identities.items():
            numbers = key.private_numbers()
            public = numbers.public_numbers
            key_id = name.encode("ascii")
            common = [(PyKCS11.CKA_TOKEN, True), (PyKCS11.CKA_ID, key_id), (PyKCS11.CKA_LABEL, name)]
            session.createObject(common + [
                (PyKCS11.CKA_CLASS, PyKCS11.CKO_PRIVATE_KEY), (PyKCS11.CKA_KEY_TYPE, PyKCS11.CKK_RSA),
                (PyKCS11.CKA_PRIVATE, True), (PyKCS11.CKA_SENSITIVE, True), (PyKCS11.CKA_EXTRACTABLE, False),
                (PyKCS11.CKA_SIGN, True), (PyKCS11.CKA_DECRYPT, True),
                (PyKCS11.CKA_MODULUS, _ulong_bytes(public.n)),
                (PyKCS11.CKA_PUBLIC_EXPONENT, _ulong_bytes(public.e)),
                (PyKCS11.CKA_PRIVATE_EXPONENT, _ulong_bytes(numbers.d)),
                (PyKCS11.CKA_PRIME_1, _ulong_bytes(numbers.p)), (PyKCS11.CKA_PRIME_2, _ulong_bytes(numbers.q)),
                (PyKCS11.CKA_EXPONENT_1, _ulong_bytes(numbers.dmp1)),
                (PyKCS11.CKA_EXPONENT_2, _ulong_bytes(numbers.dmq1)),
                (PyKCS11.CKA_COEFFICIENT, _ulong_bytes(numbers.iqmp))])
            session.createObject(common + [
                (PyKCS11.CKA_CLASS, PyKCS11.CKO_PUBLIC_KEY), (PyKCS11.CKA_KEY_TYPE, PyKCS11.CKK_RSA),
                (PyKCS11.CKA_VERIFY, True), (PyKCS11.CKA_MODULUS, _ulong_bytes(public.n)),
                (PyKCS11.CKA_PUBLIC_EXPONENT, _ulong_bytes(public.e))])
            session.createObject(common + [
                (PyKCS11.CKA_CLASS, PyKCS11.CKO_CERTIFICATE),
                (PyKCS11.CKA_CERTIFICATE_TYPE, PyKCS11.CKC_X_509), (PyKCS11.CKA_PRIVATE, False),
                (PyKCS11.CKA_SUBJECT, list(cert.subject.public_bytes())),
                (PyKCS11.CKA_VALUE, list(cert.public_bytes(serialization.Encoding.DER)))])
        session.logout()
        session.closeSession()
    _write(os.path.join(token_dir, _DONE), b"")


class _Library:
    """The PKCS#11 module loaded for one piece of work with the token's own configuration.

    Loading and unloading around each piece of work makes the module read this token's
    configuration, whatever other profile an earlier call used in this process.
    """

    def __init__(self, token_dir, module):
        self.token_dir = token_dir
        self.module = module or DEFAULT_MODULE
        self.lib = None

    def __enter__(self):
        import PyKCS11
        _token_lock.acquire()
        self.saved = os.environ.get("SOFTHSM2_CONF")
        os.environ["SOFTHSM2_CONF"] = _token_config(self.token_dir)
        try:
            lib = PyKCS11.PyKCS11Lib()
            lib.load(self.module)
        except Exception as error:
            self._restore()
            raise ModuleError("%s: %s" % (self.module, error))
        self.lib = lib
        return lib

    def _restore(self):
        if self.saved is None:
            os.environ.pop("SOFTHSM2_CONF", None)
        else:
            os.environ["SOFTHSM2_CONF"] = self.saved
        _token_lock.release()

    def __exit__(self, *exc):
        self.lib = None  # unloads the module
        self._restore()
        return False


def _find_slot(lib):
    for slot in lib.getSlotList(tokenPresent=True):
        if lib.getTokenInfo(slot).label.strip(" \0") == TOKEN_LABEL:
            return slot
    raise NoToken("no demo token in this PKCS#11 module")


class Token:
    """An open connection to the demo token of a profile through a PKCS#11 module.

        with democerts.Token(profile, module) as token:
            token.certificates(); token.login(pin); token.sign("signer", data, "sha256")

    Raises ModuleError (the module does not load), NoToken, TokenError (a PKCS#11 answer,
    wrong and locked PINs included).
    """

    def __init__(self, folder, module=None):
        self.token_dir = token_folder(folder)
        self.library = _Library(self.token_dir, module)
        self.session = None

    def __enter__(self):
        import PyKCS11
        self.lib = self.library.__enter__()
        try:
            self.slot = _find_slot(self.lib)
            self.session = self.lib.openSession(self.slot, PyKCS11.CKF_SERIAL_SESSION)
        except BaseException:
            self.library.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            if self.session is not None:
                self.session.closeSession()
        except Exception:
            pass
        self.session = None
        self.lib = None
        return self.library.__exit__(*exc)

    def info(self):
        """Slot description, token label, manufacturer, model, serial and the token's flags."""
        slot = self.lib.getSlotInfo(self.slot)
        token = self.lib.getTokenInfo(self.slot)
        return {"slot": slot.slotDescription.strip(" \0"), "label": token.label.strip(" \0"),
                "manufacturer": token.manufacturerID.strip(" \0"), "model": token.model.strip(" \0"),
                "serial": token.serialNumber.strip(" \0"), "flags": self.flags()}

    def flags(self):
        flags = self.lib.getTokenInfo(self.slot).flags
        left = self._tries_left()
        if left <= 0:
            flags |= CKF_USER_PIN_LOCKED
        elif left == 1:
            flags |= CKF_USER_PIN_FINAL_TRY
        return flags

    def certificates(self, signing_only=True):
        """The token's certificates as (key id, label, DER), in the token's order.

        A signing card's listing shows the signing identities only; `signing_only=False`
        adds the encryption identity, as an envelope's recipient list sees the card.
        """
        import PyKCS11
        found = []
        for handle in self.session.findObjects([(PyKCS11.CKA_CLASS, PyKCS11.CKO_CERTIFICATE)]):
            key_id, label, value = self.session.getAttributeValue(
                handle, [PyKCS11.CKA_ID, PyKCS11.CKA_LABEL, PyKCS11.CKA_VALUE])
            key_id = bytes(key_id).decode("ascii", "replace")
            if signing_only and key_id == ENCRYPTION_NAME:
                continue
            found.append((key_id, label, bytes(value)))
        return found

    # A card counts wrong PINs and locks after the last try; SoftHSM2 counts none, so the
    # count is kept beside the token (a number, never a PIN).
    def _tries_path(self):
        return os.path.join(self.token_dir, _TRIES_FILE)

    def _tries_left(self):
        try:
            with open(self._tries_path(), "rb") as f:
                return int(f.read().strip() or PIN_TRIES)
        except (OSError, ValueError):
            return PIN_TRIES

    def _set_tries(self, left):
        _write(self._tries_path(), str(left).encode("ascii"))

    def login(self, pin):
        import PyKCS11
        if self._tries_left() <= 0:
            raise TokenError(CKR_PIN_LOCKED, self.flags(), "PIN bloccato")
        try:
            self.session.login(pin if isinstance(pin, str) else str(pin))
        except PyKCS11.PyKCS11Error as error:
            if error.value == PyKCS11.CKR_USER_ALREADY_LOGGED_IN:
                return
            if error.value == CKR_PIN_INCORRECT:
                left = self._tries_left() - 1
                self._set_tries(left)
                if left <= 0:
                    raise TokenError(CKR_PIN_LOCKED, self.flags(), "PIN bloccato")
            raise TokenError(error.value, self.flags(), str(error))
        self._set_tries(PIN_TRIES)

    def _key(self, name):
        import PyKCS11
        keys = self.session.findObjects([(PyKCS11.CKA_CLASS, PyKCS11.CKO_PRIVATE_KEY),
                                         (PyKCS11.CKA_ID, name.encode("ascii"))])
        if not keys:
            raise TokenError(CKR_FUNCTION_FAILED, 0, "no private key %r in the token" % name)
        return keys[0]

    def sign(self, name, data, hash_name="sha256"):
        """PKCS#1 v1.5 signature of `data` made inside the token by the key of `name`."""
        import PyKCS11
        mechanisms = {"sha1": PyKCS11.CKM_SHA1_RSA_PKCS, "sha256": PyKCS11.CKM_SHA256_RSA_PKCS,
                      "sha384": PyKCS11.CKM_SHA384_RSA_PKCS, "sha512": PyKCS11.CKM_SHA512_RSA_PKCS}
        try:
            return bytes(self.session.sign(self._key(name), data, PyKCS11.Mechanism(mechanisms[hash_name])))
        except PyKCS11.PyKCS11Error as error:
            raise TokenError(error.value, self.flags(), str(error))

    def decrypt(self, name, data):
        """PKCS#1 v1.5 decryption inside the token."""
        import PyKCS11
        try:
            return bytes(self.session.decrypt(self._key(name), data, PyKCS11.Mechanism(PyKCS11.CKM_RSA_PKCS)))
        except PyKCS11.PyKCS11Error as error:
            raise TokenError(error.value, self.flags(), str(error))


def unlock_token(folder):
    """What the security officer does for a locked card: the demo user PIN again, tries reset."""
    import PyKCS11
    token_dir = token_folder(folder)
    with _Library(token_dir, DEFAULT_MODULE) as lib:
        session = lib.openSession(_find_slot(lib), PyKCS11.CKF_SERIAL_SESSION | PyKCS11.CKF_RW_SESSION)
        session.login(SO_PIN, PyKCS11.CKU_SO)
        session.initPin(USER_PIN)
        session.logout()
        session.closeSession()
    _write(os.path.join(token_dir, _TRIES_FILE), str(PIN_TRIES).encode("ascii"))


class TokenKey:
    """A demo key in the token, with the signing and decryption calls of a cryptography key."""

    def __init__(self, folder, name, pin):
        self.folder, self.name, self.pin = folder, name, pin

    def public_key(self):
        return certificate(self.folder, self.name).public_key()

    @property
    def key_size(self):
        return self.public_key().key_size

    def sign(self, data, padding=None, algorithm=None):
        with Token(self.folder) as token:
            token.login(self.pin)
            return token.sign(self.name, data, getattr(algorithm, "name", "sha256"))

    def decrypt(self, data, padding=None):
        with Token(self.folder) as token:
            token.login(self.pin)
            return token.decrypt(self.name, data)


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


def encryption_key(folder):
    """The encryption identity's token key (decrypt() as a cryptography key has it)."""
    return TokenKey(folder, ENCRYPTION_NAME, USER_PIN)


def p12_path(folder):
    """The demo PKCS#12 file of the encryption identity; its password is P12_PASSWORD."""
    return os.path.join(ensure(folder), P12_FILE)


# The card's PIN tries --------------------------------------------------------

def reset_pin_tries(folder):
    """Gives the card its full count of PIN tries again, as setting the PIN with the PUK does."""
    _write(os.path.join(token_folder(folder), _TRIES_FILE), str(PIN_TRIES).encode("ascii"))


def copy_demo_material(source, target):
    """Copies a profile's demo material, token included, into another profile folder.

    The copy's token is a card of its own: its configuration names the copy's token files,
    so codes changed there leave the source token as it was.
    """
    destination = os.path.join(target, SUBFOLDER)
    shutil.copytree(os.path.join(ensure(source), ""), destination, symlinks=False)
    _write_token_config(os.path.join(destination, TOKEN_SUBFOLDER))
    return destination
