"""Stand-in for the signing engine module that sign.exe imports.

Without a scenario it works on the demo token (demotoken), a SoftHSM2 token reached
through the PKCS#11 module the program names: it lists the token's certificates (a
valid signer, an expired and a revoked one), logs in with the PIN the program passes and
signs inside the token. CAdES (".p7m", ".p7s", Base64, ASiC-S, added signatures and
countersignatures), PAdES and XAdES signatures and the time stamps of the demo authority
(".tsr", ".m7m", ".tsd", or embedded) are real files. A scenario (see standin.py)
reaches every status and message the program handles.
"""

from __future__ import annotations

import base64
import contextlib
import os
import time

import configuration
import notifying
import outputfile
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Sequence
    from standin import Answer
    import certdict
    import cms
    import democrl
    import demofiles
    import demopki
    import demotoken
    import demotsa
    import pades
    import sealing
    import softhsm
    import tokenrun
    import xades
    import zipfile
else:
    # The first window waits for load_application: what only some calls need loads with
    # the first of them.
    certdict = lazy_import("certdict")
    cms = lazy_import("cms")
    democrl = lazy_import("democrl")
    demofiles = lazy_import("demofiles")
    demopki = lazy_import("demopki")
    demotoken = lazy_import("demotoken")
    demotsa = lazy_import("demotsa")
    pades = lazy_import("pades")
    sealing = lazy_import("sealing")
    softhsm = lazy_import("softhsm")
    tokenrun = lazy_import("tokenrun")
    xades = lazy_import("xades")
    zipfile = lazy_import("zipfile")


OK = 0
ERROR = 1
MODULE_NOT_LOADED = 1
NO_CARD = 3
NO_CERTIFICATE = 5
TIMESTAMP_FAILED = 9
# A failure no code of the program's table names (an input gone, ...): the program shows
# the message this status comes with.
UNNAMED_FAILURE = 11
CANNOT_WRITE = 23
PROTECTED_ORIGINAL = 24
# A file to add a signature to that is no CMS signed-data envelope.
NOT_AN_ENVELOPE = 48
PKCS11_ERROR = 26
NO_PRIVATE_KEY = 29
PDF_INVALID = 95
XML_INVALID = 38
XML_MALFORMED = 145
# The program answered a progress report "stop": nothing of the output is left.
CANCELLED = notifying.CANCELLED

TOKEN_LABEL = softhsm.TOKEN_LABEL
# The PIN errors whose message is the token's flags word, for the program's PIN warning.
PIN_CODES = range(softhsm.CKR_PIN_INCORRECT, softhsm.CKR_PIN_LOCKED + 1)


# The demo token ----------------------------------------------------------

class DemoKey:
    """The engine handle of a token certificate: which token, through which module, which key."""

    def __init__(self, folder: str, name: str, module: str | None = None) -> None:
        self.folder = folder
        self.name = name
        self.module = module or softhsm.DEFAULT_MODULE

    def __repr__(self):
        return "<demo key %s>" % self.name


def _token_failure(error):
    """The engine's answer for a failure reaching or using the token."""
    if isinstance(error, softhsm.ModuleError):
        return (MODULE_NOT_LOADED, 0, str(error))
    if isinstance(error, softhsm.NoToken):
        return (NO_CARD, 0, str(error))
    if isinstance(error, softhsm.TokenError):
        message = str(error.flags) if error.code in PIN_CODES else str(error)
        return (PKCS11_ERROR, error.code, message)
    raise error


TOKEN_ERRORS = (softhsm.ModuleError, softhsm.NoToken, softhsm.TokenError)


def _module(pkcs11):
    """The module path as the program passed it; nothing passed means the installation's default."""
    return pkcs11 if pkcs11 else softhsm.DEFAULT_MODULE


def _demo_entries(profile, pkcs11, language="it"):
    """The token's listing: (handle, label, dictionary, second label, token label, PIN flag)."""
    order = {name: i for i, name in enumerate(demopki.DEMO_NAMES)}
    with demotoken.Token(profile, _module(pkcs11)) as token:
        found = sorted(token.certificates(), key=lambda c: order.get(c[0], len(order)))
    issuers = demofiles.chain_der(profile)
    entries = []
    for key_id, label, der in found:
        data = certdict.certificate_dict(der, issuers, democrl.validity(profile, key_id), language)
        entries.append((DemoKey(profile, key_id, _module(pkcs11)), "%s?id=%s?" % (label, key_id), data, label,
                        TOKEN_LABEL, 1))
    return entries


def _material(handle, memo=None):
    """The handle's certificate and its chain, as DER (kept in `memo`, a run's, when given)."""
    if memo is not None and ("material", handle.name) in memo:
        return memo[("material", handle.name)]
    from cryptography.hazmat.primitives.serialization import Encoding
    cert = demofiles.certificate(handle.folder, handle.name).public_bytes(Encoding.DER)
    found = cert, [c.public_bytes(Encoding.DER) for c in demofiles.chain(handle.folder)]
    if memo is not None:
        memo[("material", handle.name)] = found
    return found


class Refused(Exception):
    """A failure answered with the status that names its cause."""

    def __init__(self, status: int, message: str) -> None:
        super().__init__(message)
        self.answer = (status, 0, message)


def _with_token(handle, pin, work):
    """Runs work(signer, material) in the run's session on the handle's token, logged in with
    the PIN; token failures become statuses.

    signer(name_of_hash) gives the callable that signs inside the token; material() the
    handle's certificate and chain (DER), read once a run.
    """
    if not isinstance(handle, DemoKey):
        return (NO_PRIVATE_KEY, 0, "Nessuna chiave del token per %r" % (handle,))
    try:
        with tokenrun.session(handle.folder, handle.module, pin) as run:
            return work(lambda hash_name: lambda data: run.token.sign(handle.name, data, hash_name),
                        lambda: _material(handle, run.memo))
    except TOKEN_ERRORS as error:
        return _token_failure(error)
    except Refused as refusal:
        return refusal.answer
    except notifying.Stopped:
        return (CANCELLED, 0, "Operazione interrotta")


def _signer_name(handle):
    """The signer as a visible signature names it: the certificate's common name."""
    from cryptography.x509.oid import NameOID
    subject = demofiles.certificate(handle.folder, handle.name).subject
    names = subject.get_attributes_for_oid(NameOID.COMMON_NAME)
    return names[0].value if names else subject.rfc4514_string()


# CAdES -------------------------------------------------------------------

def _read(path):
    with open(path, "rb") as f:
        return f.read()


def _unreadable(path, what, error):
    if isinstance(error, (FileNotFoundError, IsADirectoryError, NotADirectoryError)):
        return Refused(UNNAMED_FAILURE, "%s non trovato: %s" % (what, path))
    return Refused(PROTECTED_ORIGINAL, "%s non leggibile: %s (%s)" % (what, path, error.strerror))


def _read_input(path, what="File da firmare"):
    """The bytes of the file to sign; a missing or unreadable one is refused by its cause."""
    try:
        return _read(path)
    except OSError as error:
        raise _unreadable(path, what, error)


CHUNK = 1 << 20


class _Input:
    """The file to sign, read in chunks: hashed once, then copied into the output.

    The copy is hashed again, so a file that changed between the two readings is refused
    rather than signed with a digest of other bytes.
    """

    def __init__(self, path, hash_name):
        self.path = path
        self.hash_name = hash_name
        try:
            self.file = open(path, "rb")
            self.size = os.fstat(self.file.fileno()).st_size
        except OSError as error:
            raise _unreadable(path, "File da firmare", error)
        self.buffer = bytearray(CHUNK)

    def close(self):
        self.file.close()

    def _chunks(self):
        view = memoryview(self.buffer)
        try:
            self.file.seek(0)
            while True:
                count = self.file.readinto(self.buffer)
                if not count:
                    return
                yield view[:count]
        except OSError as error:
            raise _unreadable(self.path, "File da firmare", error)

    def _read(self, sink=None):
        import hashlib  # OpenSSL's library: loaded by the first signature, not at start-up
        state, count = hashlib.new(self.hash_name), 0
        for chunk in self._chunks():
            state.update(chunk)
            count += len(chunk)
            if sink is not None:
                sink.write(chunk)
                # The copy is reported as it goes: the program may answer "stop".
                notifying.progress(len(chunk))
        # The envelope's lengths were written for the size the file had when it was opened.
        if count != self.size:
            raise self._changed()
        return state.digest()

    def _changed(self):
        return Refused(UNNAMED_FAILURE, "Il file da firmare è cambiato durante la firma: %s" % self.path)

    def digest(self):
        self.value = self._read()
        return self.value

    def copy_to(self, sink):
        if self._read(sink) != self.value:
            raise self._changed()


class _Base64Sink:
    """Writes Base64 lines as base64.encodebytes would, from bytes given in pieces."""

    LINE = 57  # input bytes of one 76-character line

    def __init__(self, out):
        self.out = out
        self.pending = bytearray()

    def write(self, data):
        self.pending += data
        whole = len(self.pending) - len(self.pending) % (self.LINE * 1024)
        if whole:
            self.out.write(base64.encodebytes(self.pending[:whole]))
            del self.pending[:whole]

    def close(self):
        if self.pending:
            self.out.write(base64.encodebytes(self.pending))
        self.pending = bytearray()


def _write_output(path, data):
    try:
        _write(path, data)
    except OSError as error:
        raise Refused(CANNOT_WRITE, "Impossibile scrivere %s: %s" % (path, error.strerror))


def _write(path, data):
    outputfile.write(path, data)


def _envelope_bytes(path, read=_read):
    """A signed file as DER, whether it was written raw or in Base64."""
    data = read(path)
    if data[:1] == b"\x30":
        return data
    try:
        return base64.b64decode(data, validate=False)
    except ValueError:
        return data


def _write_envelope(path, der, b64):
    _write_output(path, base64.encodebytes(der) if int(b64) == 1 else der)


def _embedded_timestamp(handle, timestamp):
    """For a time stamp embedded in the signature: the function that stamps a signature value."""
    if not timestamp:
        return None
    address, _user, _password, oid, algorithm = timestamp[:5]
    return lambda value: demotsa.timestamp_token(handle.folder, value, cms.hash_name(algorithm), oid or None)


def _document_timestamp(timestamp):
    """PAdES and XAdES pass the service, the proxy, then the algorithm: the CAdES order of the first five."""
    if not timestamp:
        return ()
    address, user, password, oid = timestamp[:4]
    return (address, user, password, oid, timestamp[7] if len(timestamp) > 7 else 0)


def _policy_values(oid, uri, hash_algorithm, hash_hex):
    """The signature policy the program passed as (OID, URI, hash name, hash); None without an OID."""
    if not oid:
        return None
    try:
        value = bytes.fromhex(str(hash_hex or ""))
    except ValueError:
        value = b""
    if not value:
        raise Refused(UNNAMED_FAILURE, "Valore hash della policy di firma non valido: %r" % (hash_hex,))
    return (str(oid), str(uri or ""), cms.hash_name(hash_algorithm), value)


def _policy(*values):
    """The signed attributes of a CAdES or PAdES signature for that policy."""
    policy = _policy_values(*values)
    if policy is None:
        return ()
    try:
        return (cms.signature_policy(*policy),)
    except ValueError as error:
        raise Refused(UNNAMED_FAILURE, "Policy di firma non valida: %s" % error)


def _finish_cades(der, handle, timestamp):
    stamp = _embedded_timestamp(handle, timestamp)
    return cms.add_signature_timestamp(der, stamp) if stamp else der


@contextlib.contextmanager
def _writing(path):
    """The output's file object, under a temporary name until the block ends; a failure to
    write is refused as such."""
    try:
        with outputfile.replacing(path) as out:
            yield out
    except OSError as error:
        raise Refused(CANNOT_WRITE, "Impossibile scrivere %s: %s" % (path, error.strerror))


@engine_function(secret=("pin", "*2", "*7", "*10"))
def cades_sign(handle: Any, pin: str, input_path: str, output_path: str, hash_algorithm: int, legal: int,
               b64: int, resources: str, profile: str, detached: int, asics: int, policy_oid: str,
               policy_uri: str, policy_hash_algorithm: str, policy_hash: str, *timestamp: Any) -> Answer:
    name = cms.hash_name(hash_algorithm)

    def work(signer, material):
        policy = _policy(policy_oid, policy_uri, policy_hash_algorithm, policy_hash)
        source = _Input(input_path, name)
        try:
            notifying.progress(0, source.size)
            attached = not (detached or asics)
            # The content is read in chunks and written once, between the envelope's two parts.
            cert, chain = material()
            head, tail = cms.envelope(source.size, source.digest(), cert, chain, signer(name), name,
                                      detached=not attached, attributes=policy,
                                      timestamp=_embedded_timestamp(handle, timestamp))
            with _writing(output_path) as out:
                if asics:
                    with zipfile.ZipFile(out, "w") as container:
                        container.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.etsi.asic-s+zip",
                                           compress_type=zipfile.ZIP_STORED)
                        entry = zipfile.ZipInfo(os.path.basename(input_path), time.localtime()[:6])
                        entry.compress_type = zipfile.ZIP_DEFLATED
                        with container.open(entry, "w") as member:
                            source.copy_to(member)
                        container.writestr("META-INF/signature.p7s", head + tail)
                else:
                    sink = _Base64Sink(out) if int(b64) == 1 else out
                    sink.write(head)
                    if attached:
                        source.copy_to(sink)
                    sink.write(tail)
                    if sink is not out:
                        sink.close()
            if not attached and not asics:
                notifying.progress(source.size)
        finally:
            source.close()
        return (OK, 0, "")

    return _with_token(handle, pin, work)


def _nested(handle, pin, input_path, output_path, hash_algorithm, b64, timestamp, policy_values, change):
    name = cms.hash_name(hash_algorithm)

    def work(signer, material):
        policy = _policy(*policy_values)
        der = _envelope_bytes(input_path, lambda path: _read_input(path, "File firmato"))
        if not cms.is_signed_data(der):
            return (NOT_AN_ENVELOPE, 0, "Il file non è una busta firmata: %s" % input_path)
        cert, chain = material()
        try:
            result = change(der, cert, chain, signer(name), name, policy)
        except ValueError as error:
            return (UNNAMED_FAILURE, 0, str(error))
        _write_envelope(output_path, _finish_cades(result, handle, timestamp), b64)
        return (OK, 0, "")

    return _with_token(handle, pin, work)


@engine_function(secret=("pin", "*2", "*7", "*10"))
def cades_add_sign(handle: Any, pin: str, input_path: str, output_path: str, hash_algorithm: int, legal: int,
                   b64: int, resources: str, profile: str, policy_oid: str, policy_uri: str,
                   policy_hash_algorithm: str, policy_hash: str, *timestamp: Any) -> Answer:
    return _nested(handle, pin, input_path, output_path, hash_algorithm, b64, timestamp,
                   (policy_oid, policy_uri, policy_hash_algorithm, policy_hash),
                   lambda der, cert, chain, signer, name, policy: cms.add_signature(der, cert, chain, signer, name,
                                                                                    attributes=policy))


@engine_function(secret=("pin", "*2", "*7", "*10"))
def cades_add_countersign(handle: Any, pin: str, input_path: str, output_path: str, target: str,
                          hash_algorithm: int, legal: int, b64: int, resources: str, profile: str,
                          policy_oid: str, policy_uri: str, policy_hash_algorithm: str, policy_hash: str,
                          *timestamp: Any) -> Answer:
    return _nested(handle, pin, input_path, output_path, hash_algorithm, b64, timestamp,
                   (policy_oid, policy_uri, policy_hash_algorithm, policy_hash),
                   lambda der, cert, chain, signer, name, policy: cms.countersign(der, target, cert, chain, signer,
                                                                                  name, attributes=policy))


# XAdES -------------------------------------------------------------------

@engine_function(secret=("pin", "*2", "*6", "*9"))
def xades_sign(handle: Any, pin: str, input_path: str, output_path: str, hash_algorithm: int, mode: int,
               level: int, canonicalization: int, transforms: Sequence[Any], language: str, xpath: str,
               add: int, add_key_info_ref: int, resources: str, profile: str, asics: int, policy_oid: str,
               policy_uri: str, policy_hash_algorithm: str, policy_hash: str, *timestamp: Any) -> Answer:

    def work(signer, material):
        cert, chain = material()
        try:
            document = xades.sign(_read_input(input_path), input_path, cert, chain, signer,
                                  cms.hash_name(hash_algorithm), int(mode), int(canonicalization),
                                  list(transforms or ()), str(xpath or ""), bool(int(add)),
                                  bool(int(add_key_info_ref)),
                                  _embedded_timestamp(handle, _document_timestamp(timestamp)),
                                  _policy_values(policy_oid, policy_uri, policy_hash_algorithm, policy_hash),
                                  output=output_path)
        except xades.Malformed as error:
            return (XML_MALFORMED, 0, str(error))
        except xades.Unsuitable as error:
            return (XML_INVALID, 0, str(error))
        _write_output(output_path, document)
        return (OK, 0, "")

    return _with_token(handle, pin, work)


# PDF ---------------------------------------------------------------------

def _pdf_refusal(error):
    return PROTECTED_ORIGINAL if isinstance(error, pades.Protected) else PDF_INVALID


@engine_function
def get_pdf_page_details(path: str, page: int) -> Answer:
    try:
        count, size, resolved = pades.page_details(path, int(page))
    except pades.Invalid as error:
        return (_pdf_refusal(error), 0, str(error))
    return (OK, size, resolved)


@engine_function(secret=("pin", "*2", "*6", "*9"))
def pades_sign(handle: Any, pin: str, input_path: str, output_path: str, page: int, box: Sequence[float],
               field_text: str, stamp: bytes, stamp_size: Sequence[int], locality: str, reason: str,
               language: str, hash_algorithm: int, legal: int, subfilter: str, existing_field: int,
               subject_format: str, flag: int, pades_level: Any, resources: str, profile: str,
               policy_oid: str, policy_uri: str, policy_hash_algorithm: str, policy_hash: str,
               *timestamp: Any) -> Answer:

    def work(signer, material):
        policy = _policy(policy_oid, policy_uri, policy_hash_algorithm, policy_hash)
        cert, chain = material()
        name = cms.hash_name(hash_algorithm)
        stamp_token = _embedded_timestamp(handle, _document_timestamp(timestamp))
        x1, y1, x2, y2 = (float(v) for v in box)
        width, height = (tuple(stamp_size or ()) + (0, 0))[:2]
        appearance = pades.Appearance(int(page), (x1, y1, x2, y2), str(field_text or ""),
                                      bytes(stamp or b""), (width, height), _signer_name(handle),
                                      str(locality or ""), str(reason or ""))
        try:
            signed = pades.sign(_read_input(input_path), appearance, int(existing_field), str(subfilter or ""),
                                lambda digest_input: cms.sign(digest_input, cert, chain, signer(name), name,
                                                              detached=True, attributes=policy),
                                stamp_token)
        except pades.Invalid as error:
            return (_pdf_refusal(error), 0, str(error))
        # Written under a temporary name first, then given its name.
        _write_output(output_path, signed)
        return (OK, 0, "")

    return _with_token(handle, pin, work)


@engine_function
def get_pades_signatures(path: str) -> Answer:
    try:
        return (OK, pades.signature_fields(path))
    except pades.Invalid as error:
        return (_pdf_refusal(error), [])


@engine_function
def close_pdf_file() -> Answer:
    return (OK,)


# Time stamps -------------------------------------------------------------

def _signed_name(path):
    return os.path.basename(path[:-4] if path.endswith(".tmp") else path)


def _timestamp(signed_file, output, oid, algorithm, b64, profile, handle, pin, shape):
    """Asks the demo authority for a time stamp of signed_file and writes shape's output."""
    try:
        return _stamped(_read_input(signed_file, "File firmato"), output, oid, algorithm, b64, profile,
                        handle, pin, shape)
    except Refused as refusal:
        return refusal.answer


def _stamped(data, output, oid, algorithm, b64, profile, handle, pin, shape):
    request = cms.timestamp_request(data, cms.hash_name(algorithm), oid or None)
    if isinstance(handle, DemoKey):
        # A service that wants signed requests: the request goes out signed by the token.
        def signed(signer, material):
            cert, chain = material()
            return OK, cms.sign(request, cert, chain, signer("sha256"))

        answer = _with_token(handle, pin, signed)
        if answer[0] != OK:
            return answer
    folder = handle.folder if isinstance(handle, DemoKey) else profile
    try:
        response = demotsa.tsa_answer(folder, request)
    except ValueError as error:
        return (TIMESTAMP_FAILED, -1, str(error))
    result = shape(data, response)
    _write_output(output, base64.encodebytes(result) if int(b64 or 0) == 1 and shape is _tsr_shape else result)
    return (OK, 0, "")


def _tsr_shape(data, response):
    return response


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_tsr(signed_file: str, output: str, address: str, username: str, password: str, oid: str,
                         algorithm: int, resources: str, b64: int, proxy_address: str, proxy_username: str,
                         proxy_password: str, profile: str, handle: Any, pin: str) -> Answer:
    return _timestamp(signed_file, output, oid, algorithm, b64, profile, handle, pin, _tsr_shape)


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_m7m(signed_file: str, output: str, address: str, username: str, password: str, oid: str,
                         algorithm: int, resources: str, b64: int, proxy_address: str, proxy_username: str,
                         proxy_password: str, profile: str, handle: Any, pin: str) -> Answer:
    name = _signed_name(signed_file)
    return _timestamp(signed_file, output, oid, algorithm, b64, profile, handle, pin,
                      lambda data, response: cms.m7m(name, data, response))


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_rfc5544(signed_file: str, output: str, address: str, username: str, password: str,
                             oid: str, algorithm: int, resources: str, b64: int, proxy_address: str,
                             proxy_username: str, proxy_password: str, profile: str, handle: Any,
                             pin: str) -> Answer:
    name = _signed_name(signed_file)
    return _timestamp(signed_file, output, oid, algorithm, b64, profile, handle, pin,
                      lambda data, response: cms.tsd(name, data, cms.response_token(response)))


# Certificates, card, remote account -------------------------------------

@engine_function
def load_application(resources: str, resource_file: str) -> Answer:
    # The installation's card module is the demo token's; like a real installation it
    # checks the chosen certificate before signing.
    return (OK, {"profile_path": "$RESOURCEDIR/profile", "sign_pkcs11": softhsm.DEFAULT_MODULE,
                 "sign_pkcs11_path": "absolute", **configuration.SIGNING_CHECKS})


def _listing_profile(resources, profile):
    # The short listing of signed time-stamp requests sends the current folder as profile;
    # the demo token lives in the profile this engine's configuration names.
    configured = os.path.join(str(resources), "profile")
    return configured if os.path.isdir(configured) else profile


@engine_function(secret=("pin", "*4", "*5", "*8"))
def get_certificates(pkcs11: str, resources: str, language: str, profile: str, pin: str,
                     filter_certificates: int, *account: Any) -> Answer:
    # Two forms: the signing program's 15 arguments, and the identity choice's 6.
    if len(account) not in (0, 9):
        raise TypeError("get_certificates takes 6 or 15 arguments, not %d" % (6 + len(account)))
    if account and int(account[0]):
        return (OK, 0, "Nessun account di firma remota nel motore dimostrativo", [])
    if not account:
        profile = _listing_profile(resources, profile)
    try:
        return (OK, 0, "", _demo_entries(profile, pkcs11, language))
    except TOKEN_ERRORS as error:
        return _token_failure(error)
    except ValueError as error:
        return (ERROR, 0, str(error))


@engine_function(secret=("proxy_password",))
def check_certificate(handle: Any, resources: str, profile: str, chain: int, key_usages: int, crl: int,
                      ocsp: int, proxy_address: str, proxy_username: str, proxy_password: str) -> Answer:
    if not isinstance(handle, DemoKey):
        return ([-1],)
    # Only the checks asked for answer: the validity period with the chain, the CA's
    # list with a revocation check.
    asked = {demopki.EXPIRED_CODE: int(chain), demopki.REVOKED_CODE: int(crl) or int(ocsp)}
    return ([c for c in democrl.check_codes(handle.folder, handle.name) if asked.get(c, 1)],)


@engine_function
def get_card_info(pkcs11: str, profile: str) -> Answer:
    try:
        with demotoken.Token(profile, _module(pkcs11)) as token:
            info = token.info()
    except TOKEN_ERRORS as error:
        return _token_failure(error)
    except ValueError as error:
        return (ERROR, 0, str(error))
    return (OK, 0, "", "%s (%s %s, numero di serie %s, %s)"
            % (info["label"], info["manufacturer"], info["model"], info["serial"], info["slot"]))


@engine_function
def ask_otp(handle: Any) -> Answer:
    return (ERROR, 0, "Il token dimostrativo non usa codici OTP")


@engine_function
def get_pdf_stamp_from_smartcard(profile: str, handle: Any) -> Answer:
    return (ERROR, "Il token dimostrativo non contiene un'immagine di firma")


@engine_function
def get_content(input_path: str, filename: str) -> str:
    try:
        content = cms.signed_content(_envelope_bytes(input_path))
    except OSError:
        return ""
    if content is None:
        return ""
    _write(filename, content)
    return filename


@engine_function(secret=("pin",))
def secure_save(files: Sequence[str], pin: str, tool: str) -> int:
    # Sealmoor is not part of the stand-in: nothing is saved.
    return ERROR


def parse_tollvane_credentials(value: str) -> tuple[str, str] | None:
    """("user","password") as the wizard writes it, read by a literal parser (never
    evaluated); None when it is not two quoted texts."""
    import ast
    try:
        parsed = ast.literal_eval(value)
    except (ValueError, SyntaxError, MemoryError, RecursionError):
        return None
    if not (isinstance(parsed, tuple) and len(parsed) == 2 and all(isinstance(v, str) for v in parsed)):
        return None
    return parsed[0], parsed[1]


@engine_function(secret=("value",))
def encrypt_remote_signature_tollvane(settings_file: str, key: str, value: str) -> Answer:
    # The credentials are stored sealed; an empty value removes them.
    if value and parse_tollvane_credentials(value) is None:
        return (ERROR, "Credenziali non valide")
    try:
        sealing.set_ini_value(settings_file, key, sealing.seal(value) if value else "")
    except OSError as error:
        return (ERROR, str(error))
    return (OK, "")
