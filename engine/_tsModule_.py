"""Stand-in for the time-stamp engine module that timestamp.exe imports.

Every request is answered by the demo time-stamp authority (demotsa), in-process,
whatever the service address: nothing goes to the network. The five forms are real files:

    create_timestamp_tsr      the RFC 3161 TimeStampResp
    create_timestamp_tst      the time-stamp token alone (a CMS ContentInfo)
    create_timestamp_m7m      a MIME multipart of the file and the response
    create_timestamp_rfc5544  RFC 5544 TimeStampedData holding the file and the token
    create_timestamp_pdf      the PDF with a document time stamp (an incremental update)

Each takes the fourteen arguments of the program: input, output, address, user, password,
policy OID, TSQ option (0 send, 1 save the query and send, 2 save it only), hash
algorithm, resources folder, proxy address, user and password, identity handle and PIN
(both 0 when the request is not signed). An address that holds "+p7m://" wants a signed
request: the query is signed in the demo token with the identity and the PIN.

A saved query (".tsq") is the output path with its last suffix replaced by "tsq". Outputs
are written under a temporary name and renamed once complete, so a failure never leaves
half a file. Progress goes through the program's "notifier" (a total, then amounts).
"""

from __future__ import annotations

import os
import configuration
import demotsa
import notifying
import outputfile
import softhsm
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from standin import Answer
    import _signModule_
    import cms
    import pades
else:
    # Loaded with the first call that needs it, not at start-up.
    _signModule_ = lazy_import("_signModule_")
    cms = lazy_import("cms")
    pades = lazy_import("pades")

OK = 0
ERROR = 1
NO_MODULE = 2
# A file that cannot be read or written: no code of the window's table, so the window
# shows the message, which names the file and the cause.
FILE_ERROR = 7
# An output that cannot be written: its message names the file and the cause.
CANNOT_WRITE = 23
SERVICE_ERROR = 10
PKCS11_ERROR = 26
NO_PRIVATE_KEY = 29

SIGNED_REQUEST_MARKER = "+p7m://"

DEFAULT_CONFIGURATION = {
    "profile_path": "$RESOURCEDIR/profile",
    # The demo token's module, named as it is: no program folder in front of it.
    "sign_pkcs11": softhsm.DEFAULT_MODULE,
    "sign_pkcs11_path": "absolute",
    "timestamp_algorithm": "-1",
    "timestamp_enabledformats": "date",
    "timestamp_force_m7m": "0",
    "timestamp_disable_modify": "0",
    "timestamp_enable_pades": "1",
    "timestamp_default_format": "tsd",
    "timestamp_save_tsq_enabled": "1",
    # The identity of a signed request is checked as the signing module's demo configuration
    # has it: the chain warns, the CA's revocation list blocks.
    "sign_check_certificate_chain": "1",
    "sign_check_certificate_crl_revocation": "2",
}


@engine_function
def load_application(resources: str, resource_file: str) -> Answer:
    return configuration.demo_configuration(DEFAULT_CONFIGURATION, resource_file, "TIMESTAMP_CONFIGURATION")


def _profile(resources):
    """Where the demo authority lives: the profile the default configuration names."""
    base = os.environ.get("RESOURCEDIR") or str(resources)
    return os.path.join(base, "profile")


def tsq_path(output: str) -> str:
    root, _ = os.path.splitext(output)
    return root + ".tsq"


class Unwritable(Exception):
    """An output that cannot be written; its text names the file and the cause."""

    def __init__(self, path: str, error: OSError) -> None:
        super().__init__("Impossibile scrivere il file %s: %s" % (path, error.strerror or error))


def _write_atomically(path, data):
    """Writes through a temporary name (the mode follows the umask, as any new file's does);
    Unwritable for any failure."""
    try:
        outputfile.write(path, data)
    except OSError as error:
        raise Unwritable(path, error) from error


def _signed_query(query, identity, pin):
    """The query signed in the token by the identity; (status, code, message) on failure."""
    if not isinstance(identity, _signModule_.DemoKey):
        return None, (NO_PRIVATE_KEY, 0, "Nessuna chiave del token per la richiesta firmata")

    def work(signer, material):
        cert, chain = material()
        return (OK, cms.sign(query, cert, chain, signer("sha256")))

    answer = _signModule_._with_token(identity, pin, work)
    if answer[0] != OK:
        return None, answer
    return answer[1], None


def _request(input_path, output, address, oid, tsq_option, algorithm, resources, identity, pin, shape,
             imprint_of=None):
    """Asks the demo authority for a stamp of the input and writes shape(data, response)."""
    try:
        with open(input_path, "rb") as f:
            data = f.read()
    except OSError as error:
        return (FILE_ERROR, 0, "File da marcare non leggibile: %s" % error)
    notifying.progress(0, 100)
    profile = _profile(resources)
    stamped = imprint_of(data) if imprint_of else data
    try:
        answer = _stamp(stamped, address, oid, tsq_option, algorithm, profile, identity, pin, output)
    except Unwritable as error:
        return (CANNOT_WRITE, 0, str(error))
    except (ValueError, OSError) as error:
        return (SERVICE_ERROR, -1, str(error))
    if isinstance(answer, tuple):
        return answer
    if answer is None:
        notifying.progress(100)
        return (OK, 0, "")
    notifying.progress(50)
    try:
        result = shape(data, answer)
        _write_atomically(output, result)
    except Unwritable as error:
        return (CANNOT_WRITE, 0, str(error))
    except (ValueError, OSError) as error:
        return (ERROR, 0, str(error))
    notifying.progress(50)
    return (OK, 0, "")


def _stamp(data, address, oid, tsq_option, algorithm, profile, identity, pin, output):
    """The authority's response for data; None when only the query was asked; a tuple on failure."""
    query = cms.timestamp_request(data, cms.hash_name(algorithm), str(oid) or None)
    if int(tsq_option) in (1, 2):
        outputfile.write(tsq_path(output), query)
        if int(tsq_option) == 2:
            return None
    if SIGNED_REQUEST_MARKER in str(address) and not isinstance(identity, int):
        signed, failure = _signed_query(query, identity, pin)
        if failure:
            return failure
        # The service checks the signature, then reads the query out of it.
        content = cms.signed_content(signed)
        assert content is not None  # signed with its content just above
        query = content
        profile = identity.folder
    return demotsa.tsa_answer(profile, query)


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_tsr(input_path: str, output: str, address: str, username: str, password: str, oid: str,
                         tsq_option: int, algorithm: int, resources: str, proxy_address: str,
                         proxy_username: str, proxy_password: str, identity: Any, pin: str) -> Answer:
    return _request(input_path, output, address, oid, tsq_option, algorithm, resources, identity, pin,
                    lambda data, response: response)


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_tst(input_path: str, output: str, address: str, username: str, password: str, oid: str,
                         tsq_option: int, algorithm: int, resources: str, proxy_address: str,
                         proxy_username: str, proxy_password: str, identity: Any, pin: str) -> Answer:
    return _request(input_path, output, address, oid, tsq_option, algorithm, resources, identity, pin,
                    lambda data, response: cms.response_token(response))


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_m7m(input_path: str, output: str, address: str, username: str, password: str, oid: str,
                         tsq_option: int, algorithm: int, resources: str, proxy_address: str,
                         proxy_username: str, proxy_password: str, identity: Any, pin: str) -> Answer:
    name = os.path.basename(input_path)
    return _request(input_path, output, address, oid, tsq_option, algorithm, resources, identity, pin,
                    lambda data, response: cms.m7m(name, data, response))


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_rfc5544(input_path: str, output: str, address: str, username: str, password: str,
                             oid: str, tsq_option: int, algorithm: int, resources: str, proxy_address: str,
                             proxy_username: str, proxy_password: str, identity: Any, pin: str) -> Answer:
    name = os.path.basename(input_path)
    return _request(input_path, output, address, oid, tsq_option, algorithm, resources, identity, pin,
                    lambda data, response: cms.tsd(name, data, cms.response_token(response)))


@engine_function(secret=("password", "proxy_password", "pin"))
def create_timestamp_pdf(input_path: str, output: str, address: str, username: str, password: str, oid: str,
                         tsq_option: int, algorithm: int, resources: str, proxy_address: str,
                         proxy_username: str, proxy_password: str, identity: Any, pin: str) -> Answer:
    try:
        with open(input_path, "rb") as f:
            original = f.read()
    except OSError as error:
        return (FILE_ERROR, 0, "File da marcare non leggibile: %s" % error)
    try:
        pades._reader(original)
    except pades.Invalid as error:
        return (ERROR, 0, str(error))
    if int(tsq_option) == 2:
        # Only the query: of the bytes the stamp would cover, which this update fixes.
        try:
            _document_timestamp(original, lambda covered: _query_only(covered, oid, algorithm, output))
        except Unwritable as error:
            return (CANNOT_WRITE, 0, str(error))
        except (OSError, pades.Invalid) as error:
            return (ERROR, 0, str(error))
        return (OK, 0, "")

    failures = []

    def token_of(covered):
        answer = _stamp(covered, address, oid, tsq_option, algorithm, _profile(resources), identity, pin,
                        output)
        if isinstance(answer, tuple):
            failures.append(answer)
            return b""
        return cms.response_token(answer)

    notifying.progress(0, 100)
    try:
        stamped = _document_timestamp(original, token_of)
    except Unwritable as error:
        return (CANNOT_WRITE, 0, str(error))
    except (ValueError, pades.Invalid) as error:
        return (SERVICE_ERROR if not failures else failures[0][0], -1, str(error))
    if failures:
        return failures[0]
    notifying.progress(50)
    try:
        _write_atomically(output, stamped)
    except Unwritable as error:
        return (CANNOT_WRITE, 0, str(error))
    notifying.progress(50)
    return (OK, 0, "")


def _query_only(covered, oid, algorithm, output):
    outputfile.write(tsq_path(output), cms.timestamp_request(covered, cms.hash_name(algorithm), str(oid) or None))
    raise _QueryWritten()


class _QueryWritten(Exception):
    pass


def _document_timestamp(data, make_token):
    """The PDF with one more update: an invisible field whose value is a document time stamp."""
    reader = pades._reader(data)
    update = pades._Update(int(reader.trailer["/Size"]))
    root_ref = reader.trailer.raw_get("/Root")
    catalog = reader.trailer["/Root"]
    signature_number = update.reserve()
    update.put(signature_number,
               b"<< /Type /DocTimeStamp /Filter /Adobe.PPKLite /SubFilter /ETSI.RFC3161 "
               + pades.BYTE_RANGE_PLACEHOLDER + b" /Contents <" + b"0" * (2 * pades.CONTENTS_BYTES) + b"> >>")
    widgets = pades._signature_widgets(reader)
    names = {str(pades._field_of(w[1]).get("/T", "")) for w in widgets}
    index = 1
    while "Timestamp%d" % index in names:
        index += 1
    page_object = reader.pages[0]
    page_ref = page_object.indirect_reference
    field_number = update.reserve()
    update.put(field_number,
               b"<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 132 /P %d %d R /FT /Sig /T "
               % (page_ref.idnum, page_ref.generation) + pades._text("Timestamp%d" % index)
               + b" /V %d 0 R >>" % signature_number)
    pades._add_annotation(update, page_object, field_number)
    pades._add_to_form(update, reader, catalog, root_ref, field_number)
    try:
        return pades._finish(data, reader, update, signature_number, root_ref, make_token, None)
    except _QueryWritten:
        return None
