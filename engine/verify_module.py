"""Stand-in for the verification engine module that verify.exe imports.

Without a scenario it really verifies what it is given: CAdES envelopes (attached,
detached, Base64), the signatures of a PDF (byte range and CMS) and the XML signatures
of an XML file. For each signature it checks the signed digest and the signature value,
builds the signer's chain and looks whether it ends at the demo root (demopki),
checks a time stamp found in the signature, and answers revocation from the demo CA's
revocation list. A signature whose chain does not reach the demo root is an unknown
signer (validity code UNKNOWN_SIGNER); a file changed after signing is reported as
altered (ALTERED).

Signer keys are the file's index, "|", and the entry's position path: "0|1" is the
first signature, "0|1.1" the time stamp inside it, "0|1.2" a countersignature on it. A
scenario (see standin.py) reaches every status the program handles.
"""

from __future__ import annotations

import base64
import datetime
import functools
import hashlib
import os

import cmsverify
import demopki
import keycheck
import notifying
import outputfile
import padesverify
import verifyentry
import x509read
import xadesverify
import standin
from standin import engine_function, lazy_import
from verifyentry import CORRUPT, NO_CERTIFICATE, NO_CONTENT, PROFILE_PADES, STAMP

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    import certdict
    import demofiles
    from standin import Answer
else:
    # The demo material loads with the first verification, not with the program's start.
    certdict = lazy_import("certdict")
    demofiles = lazy_import("demofiles")

OK = 0
ERROR = 1

NO_SIGNATURE = 33  # the file holds no signature
# A file that holds nothing to verify.
UNREADABLE = 12  # not a regular file, or reading it failed
MISSING = 24  # no such file
UNKNOWN_FORMAT = 39  # no signed format of the suite's
# Validity codes of a certificate.
UNKNOWN_SIGNER = 47  # the chain does not reach a trusted root
EXPIRED = demopki.EXPIRED_CODE
BAD_ISSUER_SIGNATURE = 20
# Revocation codes.
REVOKED = demopki.REVOKED_CODE
NO_REVOCATION_REFERENCE = 54
UNSUPPORTED_DISTRIBUTION_POINT = 17

# The national rule set the signer check applies: AgID Determination 147/2019.
NATIONAL_RULES = 3

CONFIGURATION = {
    "verify_enable_folioscope": "1",
    "verify_tsl_check": "0",
    "verify_save_report": "1",
    "verify_print_report": "1",
    "verify_enable_addsignature": "1",
    "verify_enable_addcountersignature": "1",
    "verify_enable_dividets": "0",
    "verify_enable_cert_exporting": "1",
    "verify_enable_folioscopeshow": "0",
    "verify_enable_xmlviewershow": "0",
    "verify_enable_xml": "1",
    "verify_enable_asics": "0",
    "verify_enable_content_verification": "0",
    "verify_massive_verification": "0",
    "verify_utc_signing_time": "1",
    "verify_nocdp_error": "1",
    "verify_inner_signatures": "0",
    "verify_check_deliberazione_cnipa_45_2009": "0",
    "verify_check_decision_ce_2011_130_eu": "1",
}

_state: dict[str, Any] = {"resources": None, "next_handle": 1, "documents": {}}


def _profile():
    """The folder of the demo material: the profile below the resources folder."""
    resources = _state["resources"] or os.environ.get("RESOURCEDIR") or os.getcwd()
    profile = os.path.join(resources, "profile")
    os.makedirs(profile, mode=0o700, exist_ok=True)
    return profile


def _read(path):
    with open(path, "rb") as f:
        return f.read()


def _write(path, data):
    outputfile.write(path, data)


def _verification_moment(text):
    """The moment of a verification: "yyyyMMddhhmmss", optionally led by "EXPLICIT:"."""
    text = (text or "").split(":")[-1]
    try:
        return datetime.datetime.strptime(text, STAMP).replace(tzinfo=datetime.timezone.utc)
    except ValueError:
        return datetime.datetime.now(datetime.timezone.utc)


# Certificates and chains ------------------------------------------------

# A batch meets the same few certificates in every file: the signature on each
# certificate is checked once per process.
@functools.lru_cache(maxsize=1024)
def _signed_by(cert, issuer):
    """Whether `issuer`'s key made the signature on `cert`."""
    return keycheck.signed(issuer.public_key_info, cert.signature_algorithm, cert.signature, cert.tbs)


def _chain(signer, pool):
    """The issuers of `signer` found in `pool`, nearest first, and whether each link holds."""
    issuers, sound, current = [], True, signer
    for _ in range(8):
        if current.issuer == current.subject:
            sound = sound and _signed_by(current, current)
            break
        issuer = next((c for c in pool if c.subject == current.issuer and _signed_by(current, c)), None)
        if issuer is None:
            if any(c.subject == current.issuer for c in pool):
                sound = False
            break
        issuers.append(issuer)
        current = issuer
    return issuers, sound


def _revocation_list(path):
    with open(path, "rb") as f:
        return x509read.RevocationList(f.read())


class _Material:
    """The demo CA, root and revocation list of a profile, as a run verifies against them."""

    def __init__(self, profile):
        self.ca = demofiles.read_certificate(profile, "ca")
        self.root = demofiles.read_certificate(profile, "root")
        self.crl_path = demofiles.crl_path(profile)
        self.crl = _revocation_list(self.crl_path)
        self.crl_valid = _list_signed_by(self.crl, self.ca)
        self.root_crl_path = demofiles.root_crl_path(profile)
        self.root_crl = _revocation_list(self.root_crl_path)
        self.root_crl_valid = _list_signed_by(self.root_crl, self.root)
        self.files = _file_stamps(self.crl_path)

    def revocation_list(self, issuer):
        """The list that answers for what `issuer` issued: (list, its signature holds, file)."""
        if issuer.subject == self.root.subject:
            return self.root_crl, self.root_crl_valid, self.root_crl_path
        return self.crl, self.crl_valid, self.crl_path

    def trust_pool(self):
        return [self.ca, self.root]


def _list_signed_by(crl, issuer):
    """Whether the list's signature holds under the issuer's key (a key-agreement key signs
    nothing, a list included)."""
    return keycheck.signed(issuer.public_key_info, crl.signature_algorithm, crl.signature, crl.tbs)


def _file_stamps(crl_path):
    folder = os.path.dirname(crl_path)
    stamps: list[tuple[int, int, int] | None] = []
    for name in ("ca.pem", "root.pem", demopki.CRL_FILE, demopki.ROOT_CRL_FILE):
        try:
            found = os.stat(os.path.join(folder, name))
            stamps.append((found.st_ino, found.st_size, found.st_mtime_ns))
        except OSError:
            stamps.append(None)
    return stamps


_materials: dict[str, _Material] = {}


def _material():
    """The demo material, read once per run and again only when its files change (another
    program may have made it anew)."""
    profile = _profile()
    material = _materials.get(profile)
    if material is None or _file_stamps(material.crl_path) != material.files:
        material = _materials[profile] = _Material(profile)
    return material


def _trust_pool():
    return _material().trust_pool()


def _issuers(entry):
    """The issuers of the entry's signer, nearest first, and whether each link holds."""
    if entry.issuers is None:
        entry.issuers = _chain(entry.certificate, entry.pool + _trust_pool())
    return entry.issuers


FILE_M7M, FILE_TSD, FILE_TSR = 3, 4, 5


# Documents --------------------------------------------------------------

class Document:
    def __init__(self, path: str, index: int) -> None:
        self.path = path
        self.index = index
        self.codes: list[int] = []
        self.entries: dict[str, verifyentry.Entry] = {}  # by signer key
        self.moment = datetime.datetime.now(datetime.timezone.utc)
        self.content: bytes | None = None


def _open(path, detached, file_type, index, moment):
    document = Document(path, index)
    document.moment = moment
    if not os.path.lexists(path):
        document.codes.append(MISSING)
        return document
    try:
        if not os.path.isfile(path):
            raise IsADirectoryError(path)
        data = _read(path)
    except OSError:
        document.codes.append(UNREADABLE)
        return document
    if not data.strip():
        document.codes.append(NO_SIGNATURE)
        return document
    notifying.progress(0, 3)
    found = []
    try:
        if data.lstrip()[:5] == b"%PDF-":
            # A PDF is its own content: there is nothing inside it to extract.
            found = padesverify.pdf_entries(data)
        elif data.lstrip()[:1] == b"<":
            found = xadesverify.xml_entries(data)
        elif int(file_type) == FILE_TSR:
            content = _read(detached) if detached and os.path.isfile(detached) else None
            if content is None:
                document.codes.append(NO_CONTENT)
                return document
            found = [(cmsverify.detached_timestamp(cmsverify.envelope_der(data), content), [])]
            document.content = content
        elif int(file_type) == FILE_M7M:
            found, document.content = cmsverify.m7m_entries(data)
        elif int(file_type) == FILE_TSD:
            found, document.content = cmsverify.tsd_entries(data)
        else:
            der = cmsverify.envelope_der(data)
            content = None
            if cmsverify.is_detached(der):
                content = _detached_content(path, detached)
                if content is None:
                    document.codes.append(NO_CONTENT)
                    return document
            found, document.content = cmsverify.check_cms(der, detached=content)
    except Exception:
        document.codes.append(_unverifiable(data, file_type))
        return document
    notifying.progress(1)
    if not found:
        document.codes.append(NO_SIGNATURE)
    _add_entries(document, "%d|" % index, found)
    notifying.progress(2)
    return document


def _detached_content(path, given):
    """The content of a detached signature: the file given, else the signature's name
    without its last suffix beside it, else the one the user picks when asked."""
    for candidate in (given, os.path.splitext(path)[0] if "." in os.path.basename(path) else ""):
        if candidate and os.path.isfile(candidate):
            return _read(candidate)
    expected = os.path.splitext(path)[0] if "." in os.path.basename(path) else path
    try:
        chosen = standin.call_back("interface", "ask_content_file", expected)
    except ImportError:
        return None  # no program to ask
    if isinstance(chosen, bytes):
        chosen = chosen.decode("utf-8", "surrogateescape")
    if isinstance(chosen, str) and chosen and os.path.isfile(chosen):
        return _read(chosen)
    return None


def _add_entries(document, prefix, found):
    """Keys by position: "0|1" the first entry, "0|1.2" the second one below it."""
    for position, (entry, children) in enumerate(found, 1):
        key = "%s%d" % (prefix, position)
        document.entries[key] = entry
        _add_entries(document, key + ".", children)


def _unverifiable(data, file_type):
    """Why a file that no reader of ours takes cannot be verified.

    Plain text is a file without signatures; a file that begins as a signed format does
    (a DER sequence, a PDF, XML, a MIME envelope) but does not parse is a corrupt one;
    anything else is no format of ours."""
    head = data.lstrip()[:64]
    if head.startswith(b"-----BEGIN CERTIFICATE") or head.startswith(b"-----BEGIN X509"):
        return UNKNOWN_FORMAT
    if head[:1] == b"\x30":
        try:
            verifyentry.x509(data)
            return UNKNOWN_FORMAT  # a certificate, not a signature
        except Exception:
            return CORRUPT
    if head.startswith(b"%PDF-") or head[:1] == b"<" or head.startswith(b"-----BEGIN PKCS7"):
        return CORRUPT
    if int(file_type) == FILE_M7M and b"Content-Type" in data[:4096]:
        return CORRUPT
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return UNKNOWN_FORMAT
    if all(c.isprintable() or c in "\r\n\t" for c in text):
        return NO_SIGNATURE
    return UNKNOWN_FORMAT


def _document(handle):
    document = _state["documents"].get(int(handle))
    if document is None:
        raise KeyError("no document is open under handle %r" % (handle,))
    return document


def _entry(handle, key):
    return _document(handle).entries[key]


# The engine functions ---------------------------------------------------

@engine_function
def initialize_module(resources: str) -> Answer:
    _state["resources"] = resources
    configuration = dict(CONFIGURATION)
    configuration["profile_path"] = os.path.join(resources, "profile")
    return (OK, configuration)


@engine_function
def verify(path: str, detached: int, date: str, file_type: int, index: int, handle: Any, full: int,
           content_index: int) -> Answer:
    moment = _verification_moment(date)
    document = _open(path, detached, file_type, int(index), moment)
    handle = int(handle)
    if handle <= 0 or handle not in _state["documents"]:
        handle = _state["next_handle"]
        _state["next_handle"] += 1
    _state["documents"][handle] = document
    return (OK, list(document.codes), handle, sorted(document.entries), 0, "UTC:" + verifyentry.stamp(moment))


@functools.lru_cache(maxsize=64)
def _certificate_dict(cert, issuers):
    return certdict.certificate_dict(cert, issuers)


def _copied(value):
    """A copy of the dictionaries and lists in `value`: a cached answer is handed out
    anew each time, as the caller's to change."""
    if isinstance(value, dict):
        return {k: _copied(v) for k, v in value.items()}
    if isinstance(value, list):
        return [_copied(v) for v in value]
    return value


@engine_function
def get_signer_details(handle: Any, key: str) -> Answer:
    entry = _entry(handle, key)
    certificate = {}
    if entry.certificate is not None:
        issuers, _ = _issuers(entry)
        certificate = _copied(_certificate_dict(entry.certificate, tuple(issuers)))
    details = dict(entry.details)
    details["signing_time"] = entry.signing_time
    return (OK, certificate, entry.profile, entry.kind, details)


@engine_function
def verify_signer(handle: Any, key: str) -> Answer:
    entry = _entry(handle, key)
    return (OK, list(entry.codes), [entry.level, entry.algorithm], [NATIONAL_RULES, list(entry.legal)])


@engine_function
def verify_certificate_validity(handle: Any, key: str) -> Answer:
    document = _document(handle)
    entry = document.entries[key]
    if entry.certificate is None:
        return (OK, [NO_CERTIFICATE], 1)
    codes = []
    issuers, sound = _issuers(entry)
    top = issuers[-1] if issuers else entry.certificate
    root = _material().root
    if not sound:
        codes.append(BAD_ISSUER_SIGNATURE)
    elif top.der != root.der:
        codes.append(UNKNOWN_SIGNER)
    moment = document.moment
    for cert in [entry.certificate] + issuers:
        if not cert.not_valid_before_utc <= moment <= cert.not_valid_after_utc:
            codes.append(EXPIRED)
            break
    return (OK, codes, 0)


# The reason codes of RFC 5280 (7 is not used).
_REASON_CODES = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}


def _demo_crl_issuer(cert):
    """The demo CA or root when it issued `cert` (so its list answers for it), else None."""
    material = _material()
    for issuer in (material.ca, material.root):
        if cert.issuer == issuer.subject and cert.subject != issuer.subject and _signed_by(cert, issuer):
            return issuer
    return None


@engine_function
def verify_revocation(handle: Any, key: str) -> Answer:
    document = _document(handle)
    entry = document.entries[key]
    crl = {"type": "crl", "errors": [], "last_update": "", "next_update": "", "reason": -1, "rev_date": "",
           "crl_number": "", "source": "", "expiredCertsOnCRL": ""}
    cert = entry.certificate
    issuer = _demo_crl_issuer(cert) if cert is not None else None
    if issuer is not None:
        revocations, valid, source = _material().revocation_list(issuer)
        if not valid:
            return (ERROR, crl)
        crl["source"] = source
        crl["last_update"] = verifyentry.stamp(revocations.last_update)
        if revocations.next_update is not None:
            crl["next_update"] = verifyentry.stamp(revocations.next_update)
        number = revocations.number
        crl["crl_number"] = str(number) if number is not None else ""
        revoked = revocations.revoked(cert.serial_number)
        # A revocation after the moment of the verification did not exist yet then.
        if revoked is not None and revoked[0] <= document.moment:
            crl["errors"] = [REVOKED]
            crl["reason"] = revoked[1] if revoked[1] in _REASON_CODES else 0
            crl["rev_date"] = verifyentry.stamp(revoked[0])
    elif cert is not None and cert.distribution_points:
        crl["errors"] = [UNSUPPORTED_DISTRIBUTION_POINT]
    else:
        crl["errors"] = [NO_REVOCATION_REFERENCE]
    return (OK, crl)


@engine_function
def save_content(handle: Any, key: str, output: str, level: int) -> Answer:
    document = _document(handle)
    top = key.split(".")[0] if key else ""
    entry = document.entries.get(top)
    if entry is not None and entry.profile == PROFILE_PADES:
        return (ERROR, b"")  # a PDF signature covers the document itself
    content = entry.content if entry is not None and entry.content is not None else document.content
    if content is None:
        return (ERROR, b"")
    if int(level) == 2:
        content = cmsverify.unwrap(content, 8)
    _write(output, content)
    return (OK, output.encode("utf-8", "surrogateescape"))


@engine_function
def add_certificate_to_other_people(handle: Any, certificate_b64: str) -> Answer:
    der = base64.b64decode(certificate_b64)
    verifyentry.x509(der)  # only a certificate goes into the store
    folder = os.path.join(_profile(), "otherpeople")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    _write(os.path.join(folder, hashlib.sha1(der).hexdigest() + ".cer"), der)
    return (OK,)


@engine_function
def save_pdf_revision(handle: Any, key: str, output: str) -> Answer:
    entry = _entry(handle, key)
    end = getattr(entry, "revision_end", None)
    if end is None:
        return (ERROR, "")
    _write(output, _read(_document(handle).path)[:end])
    return (OK, output)


@engine_function
def add_ltv_info(handle: Any, key: str, output: str) -> Answer:
    """The PDF with a document security store added as an incremental update: the signer's
    chain and the demo CA's revocation list, so the signature can be checked later."""
    document = _document(handle)
    entry = document.entries[key]
    if entry.profile != PROFILE_PADES or entry.certificate is None:
        return (ERROR,)
    issuers, _ = _issuers(entry)
    certificates = [c.der for c in [entry.certificate] + issuers]
    issuer = _demo_crl_issuer(entry.certificate)
    crls = [_material().revocation_list(issuer)[0].der] if issuer is not None else []
    _write(output, padesverify.with_dss(_read(document.path), certificates, crls))
    return (OK,)


@engine_function
def divide_timestamp(handle: Any, content_output: str, timestamp_output: str) -> Answer:
    """An m7m or RFC 5544 file split into the file it stamps and its time-stamp response."""
    data = _read(_document(handle).path)
    try:
        stamped, response = cmsverify.m7m_parts(data)
    except ValueError:
        try:
            stamped, token = cmsverify.tsd_parts(data)
        except Exception:
            return (ERROR,)
        response = cmsverify.granted_response(token)
    _write(content_output, stamped)
    _write(timestamp_output, response)
    return (OK,)


# The report ------------------------------------------------------------

_LEVEL_COLOURS = {0: (0.0, 0.5, 0.0), 1: (0.6, 0.5, 0.0), 2: (0.5, 0.0, 0.0)}
_PAGE_WIDTH, _PAGE_HEIGHT, _MARGIN = 595, 842, 50


def _pdf_literal(text):
    data = str(text).encode("cp1252", "replace")
    return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") + b")"


def _wrapped(text, size, indent):
    """The text in lines that fit the page at `size` points (Helvetica's mean width)."""
    width = int((_PAGE_WIDTH - 2 * _MARGIN - indent) / (size * 0.5))
    lines, line = [], ""
    for word in str(text).split():
        while len(word) > width:  # a path without blanks is cut where it must be
            if line:
                lines.append(line)
                line = ""
            lines.append(word[:width])
            word = word[width:]
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = line + " " + word if line else word
    if line or not lines:
        lines.append(line)
    return lines


class _Report:
    """Pages of text lines: each line a font, a size, a colour, an indent and its text."""

    def __init__(self):
        self.pages: list[list[Any]] = [[]]
        self.y = _PAGE_HEIGHT - _MARGIN

    def line(self, text, size=10, bold=False, colour=(0, 0, 0), indent=0, gap=0):
        for part in _wrapped(text, size, indent):
            if self.y - size - gap < _MARGIN + 20:
                self.pages.append([])
                self.y = _PAGE_HEIGHT - _MARGIN
            self.y -= size * 1.35 + gap
            gap = 0
            self.pages[-1].append((bold, size, colour, _MARGIN + indent, self.y, part))

    def rule(self):
        self.y -= 6
        self.pages[-1].append(("rule", self.y))

    def pdf(self):
        # The page tree (object 2) is written once the pages are known.
        objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"",
                   b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
                   b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"]
        kids = []
        for number, page in enumerate(self.pages, 1):
            ops = []
            for item in page:
                if item[0] == "rule":
                    ops.append(b"0.6 G 0.5 w %d %.2f m %d %.2f l S" % (_MARGIN, item[1], _PAGE_WIDTH - _MARGIN,
                                                                      item[1]))
                    continue
                bold, size, colour, x, y, text = item
                ops.append(b"BT /%s %.1f Tf %.2f %.2f %.2f rg %.2f %.2f Td %s Tj ET" % (
                    b"F2" if bold else b"F1", size, colour[0], colour[1], colour[2], x, y, _pdf_literal(text)))
            footer = "Pagina %d di %d" % (number, len(self.pages))
            ops.append(b"BT /F1 8 Tf 0.4 0.4 0.4 rg %d %d Td %s Tj ET" % (_PAGE_WIDTH - _MARGIN - 60, 30,
                                                                         _pdf_literal(footer)))
            stream = b"\n".join(ops)
            objects.append(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
            content = len(objects)
            objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Resources << /Font << "
                           b"/F1 3 0 R /F2 4 0 R >> >> /Contents %d 0 R >>" % (_PAGE_WIDTH, _PAGE_HEIGHT, content))
            kids.append(len(objects))
        objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
            b" ".join(b"%d 0 R" % kid for kid in kids), len(kids))
        out = bytearray(b"%PDF-1.4\n")
        offsets = []
        for number, body in enumerate(objects, 1):
            offsets.append(len(out))
            out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
        out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
        out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
        return bytes(out)


def _pdf_text(lines):
    """A plain PDF of text lines (the tests' unsigned documents)."""
    page = _Report()
    for line in lines:
        page.line(line)
    return page.pdf()


def _colour(level):
    try:
        return _LEVEL_COLOURS.get(int(level), _LEVEL_COLOURS[1])
    except (TypeError, ValueError):
        return _LEVEL_COLOURS[1]


@engine_function
def generate_report(handle: Any, report: str, output: str, locale: str) -> Answer:
    """The verification report as a PDF: the file and its verdict, then every entry with
    the parts of the window's detail pane, in the window's words."""
    document = _document(handle)
    rows = [row for row in (report or []) if isinstance(row, dict)]
    first = rows[0] if rows else {}
    page = _Report()
    page.line("Rapporto di verifica", size=18, bold=True)
    page.line("File: %s" % first.get("file", document.path), gap=6)
    page.line("Data di verifica: %s" % first.get("verification_date", verifyentry.stamp(document.moment)))
    if first.get("file_verdict"):
        page.line("Esito: %s" % first["file_verdict"], bold=True, colour=_colour(first.get("file_level", 1)))
    page.line("Firme, controfirme e marche temporali: %d" % len(rows))
    page.rule()
    for number, row in enumerate(rows, 1):
        page.line("%d. %s - %s" % (number, row.get("kind", "Firma"), row.get("signer", "")), size=13, bold=True,
                  gap=8)
        page.line(row.get("verdict", ""), bold=True, colour=_colour(row.get("level", 1)), indent=12)
        for section in row.get("sections") or []:
            if not isinstance(section, dict):
                continue
            page.line(section.get("title", ""), bold=True, colour=_colour(section.get("level", 0)), indent=12,
                      gap=3)
            for text in section.get("lines") or []:
                for part in str(text).splitlines():
                    page.line(part, size=9, indent=24)
    _write(output, page.pdf())
    return (OK, output)


@engine_function
def close_handles(handles: str) -> Answer:
    for text in (handles or "").split(":"):
        try:
            _state["documents"].pop(int(text), None)
        except ValueError:
            pass
    return (OK,)
