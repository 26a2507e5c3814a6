"""PDF signatures of the stand-in engine: reading pages and signature fields with
python3-pypdf, signing by an incremental update written here.

    page_details(path, page) -> (page count, (width, height), resolved page)
    signature_fields(path) -> [(page, (x, y, width, height), signed, name)] in page
        coordinates: origin at the page's top-left corner, y downwards, as the page
        scenes draw them
    sign(data, appearance, existing_field, subfilter, make_cms, stamp) -> the signed PDF bytes

The update adds a signature dictionary with its byte range and a detached CMS signature
(made by make_cms over the covered bytes), a signature field whose widget shows the
visible appearance in the box, and the catalog's form when the document had none. The
original bytes stay as they were.
"""

from __future__ import annotations

import datetime
import hashlib
import io
import os
import re
import zlib

from standin import defer_module, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Callable
    import cms
else:
    # Loaded with the first call that needs it, not at start-up.
    cms = lazy_import("cms")

# Room for the CMS signature in the file; a signature with an embedded time stamp fits.
CONTENTS_BYTES = 24576
BYTE_RANGE_PLACEHOLDER = b"/ByteRange [0 0000000000 0000000000 0000000000]"


class Invalid(Exception):
    """The file is no PDF the stand-in can read or sign."""


class Protected(Invalid):
    """The PDF opens only with a password, or its encryption is not the standard one."""


class Appearance:
    """What the visible signature shows and where: page, box (x1, y1, x2, y2) in points."""

    def __init__(self, page: int, box: tuple[float, float, float, float], text: str, stamp: bytes,
                 stamp_size: tuple[int, int], signer: str, locality: str, reason: str) -> None:
        self.page = page
        self.box = box
        self.text = text
        self.stamp = stamp
        self.stamp_size = stamp_size
        self.signer = signer
        self.locality = locality
        self.reason = reason


def _import_pypdf():
    # pypdf takes AES and RC4 from pycryptodome, whose cipher package loads a dozen native
    # libraries: they load when an encrypted document needs them, not for every PDF read.
    defer_module("Cryptodome.Cipher", ("AES", "ARC4"))


def _reader(source):
    _import_pypdf()
    import pypdf
    data = source if isinstance(source, (bytes, bytearray)) else _read(source)
    if not bytes(data[:1024]).lstrip().startswith(b"%PDF-"):
        raise Invalid("non è un file PDF")
    try:
        reader = pypdf.PdfReader(io.BytesIO(bytes(data)), strict=False)
        if reader.is_encrypted:
            # Only an owner password (an empty user password) lets it open as viewers open it.
            try:
                opened = bool(reader.decrypt(""))
            except Exception:
                opened = False
            if not opened:
                raise Protected("il documento PDF è protetto da una password di apertura")
        len(reader.pages)
    except Invalid:
        raise
    except Exception as error:
        raise Invalid("documento PDF illeggibile: %s" % error)
    return reader


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as error:
        raise Invalid(str(error))


def _resolve(page, count):
    """The page a request names: 1..count as is, count + 1 (every page) as is, negative from the end."""
    if 1 <= page <= count + 1:
        return page
    if page < 0:
        return max(1, count + 1 + page)
    return 1 if page == 0 else count


def _size(page_object):
    box = page_object.mediabox
    return (float(box.width), float(box.height))


def page_details(path: str, page: int) -> tuple[int, tuple[float, float], int]:
    reader = _reader(path)
    count = len(reader.pages)
    resolved = _resolve(int(page), count)
    return count, _size(reader.pages[min(resolved, count) - 1]), resolved


def _is_signature(annotation):
    node = annotation
    for _ in range(32):
        if node is None:
            return False
        if node.get("/FT") == "/Sig":
            return True
        parent = node.get("/Parent")
        node = parent.get_object() if parent is not None else None
    return False


def _field_of(annotation):
    """The field that holds the name and value of a widget (itself, when merged)."""
    if "/T" in annotation or "/Parent" not in annotation:
        return annotation
    return annotation["/Parent"].get_object()


def _signature_widgets(reader):
    """(page number, widget, its reference) of every signature widget, in page order."""
    found = []
    for number, page_object in enumerate(reader.pages, 1):
        annotations = page_object.get("/Annots")
        annotations = annotations.get_object() if annotations is not None else []
        for reference in annotations:
            annotation = reference.get_object()
            if annotation.get("/Subtype") == "/Widget" and _is_signature(annotation):
                found.append((number, annotation, reference))
    return found


def _rect(annotation):
    x1, y1, x2, y2 = (float(v) for v in annotation.get("/Rect", [0, 0, 0, 0]))
    return min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)


def signature_fields(path: str) -> list[tuple[int, tuple[int, int, int, int], int, str]]:
    reader = _reader(path)
    fields = []
    for number, widget, _ in _signature_widgets(reader):
        x1, y1, x2, y2 = _rect(widget)
        # The widget's rectangle is in PDF user space (y upwards); the pages are drawn
        # from the top-left corner of the visible box.
        box = reader.pages[number - 1].cropbox
        left, top = float(box.left), float(box.top)
        field = _field_of(widget)
        fields.append((number, (int(round(x1 - left)), int(round(top - y2)), int(round(x2 - x1)), int(round(y2 - y1))),
                       1 if field.get("/V") is not None else 0, str(field.get("/T", ""))))
    return fields


# Writing --------------------------------------------------------------------

def _serialize(obj):
    stream = io.BytesIO()
    obj.write_to_stream(stream, None)
    return stream.getvalue()


def _latin(value):
    return str(value).encode("cp1252", "replace")


def _text(value):
    """A PDF literal string in Latin-1 (the standard fonts' encoding)."""
    data = _latin(value)
    return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") \
        .replace(b"\r", b"").replace(b"\n", b"\\n") + b")"


def _date(moment):
    return "D:" + moment.strftime("%Y%m%d%H%M%S") + "+00'00'"


class _Crypt:
    """The strings and streams of the update's objects encrypted as the document's are: the
    standard security handler's key of each object (RC4, AES-128 or AES-256 as /Encrypt
    names them), from the file key that opening the document with its empty user password
    gave.
    """

    def __init__(self, reader):
        encryption = reader._encryption
        self.key = encryption._key
        self.version = int(encryption.algV)
        self.length = int(encryption.key_size)
        self.streams, self.strings = str(encryption.StmF), str(encryption.StrF)
        self.reader = reader

    def _encrypt(self, method, number, data):
        from cryptography.hazmat.primitives import padding
        from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
        if method == "/Identity":
            return data
        aes = method in ("/AESV2", "/AESV3")
        if method == "/AESV3":
            key = self.key
        else:
            size = 5 if self.version == 1 else self.length // 8
            material = self.key[:size] + number.to_bytes(4, "little")[:3] + b"\0\0" + (b"sAlT" if aes else b"")
            key = hashlib.md5(material).digest()[:min(size + 5, 16)]
        if not aes:
            return Cipher(algorithms.ARC4(key), None).encryptor().update(data)
        iv = os.urandom(16)
        padder = padding.PKCS7(128).padder()
        encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
        return iv + encryptor.update(padder.update(data) + padder.finalize()) + encryptor.finalize()

    def string(self, number, data):
        """A string of object `number` as the document keeps it: encrypted, in hexadecimal."""
        return b"<" + self._encrypt(self.strings, number, data).hex().encode("ascii") + b">"

    def object(self, number, body):
        """The body of object `number` with its strings and streams encrypted."""
        from pypdf.generic import ArrayObject, ByteStringObject, DictionaryObject, StreamObject, TextStringObject
        from pypdf.generic import read_object

        def sealed(value):
            if isinstance(value, (ByteStringObject, TextStringObject)):
                return ByteStringObject(self._encrypt(self.strings, number, bytes(value.original_bytes)))
            if isinstance(value, StreamObject):
                value._data = self._encrypt(self.streams, number, value._data)
            if isinstance(value, DictionaryObject):
                for key in list(value.keys()):
                    value[key] = sealed(value.raw_get(key))
            elif isinstance(value, ArrayObject):
                for index in range(len(value)):
                    value[index] = sealed(list.__getitem__(value, index))
            return value

        return _serialize(sealed(read_object(io.BytesIO(body), self.reader)))


class _Update:
    """The objects of one incremental update, numbered after the document's."""

    def __init__(self, size):
        self.next = size
        self.objects = {}
        # Objects whose strings were encrypted as they were written.
        self.sealed = set()

    def reserve(self):
        number = self.next
        self.next += 1
        return number

    def put(self, number, body):
        self.objects[number] = body

    def add(self, body):
        number = self.reserve()
        self.put(number, body)
        return number


def _stream(dictionary, data, compress=True):
    if compress:
        data = zlib.compress(data)
        dictionary += b" /Filter /FlateDecode"
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def _stamp_image(update, appearance):
    """The stamp's ARGB pixels as an image with its alpha as soft mask; None without a stamp."""
    width, height = (int(v) for v in (tuple(appearance.stamp_size) + (0, 0))[:2])
    pixels = appearance.stamp
    if width <= 0 or height <= 0 or len(pixels) != width * height * 4:
        return None
    alpha = pixels[0::4]
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[1::4], pixels[2::4], pixels[3::4]
    mask = update.add(_stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                              b"/BitsPerComponent 8" % (width, height), bytes(alpha)))
    return update.add(_stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                              b"/BitsPerComponent 8 /SMask %d 0 R" % (width, height, mask), bytes(rgb))), \
        width, height


def _appearance_stream(update, appearance, width, height, moment):
    font = update.add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    image = _stamp_image(update, appearance)
    ops = [b"q 0.97 0.97 1 rg 0 0 %.2f %.2f re f Q" % (width, height),
           b"q 0.1 0.2 0.6 RG 1.5 w 0.75 0.75 %.2f %.2f re S Q" % (max(width - 1.5, 0), max(height - 1.5, 0))]
    text_left = 4.0
    resources = b"/Font << /F1 %d 0 R >>" % font
    if image:
        number, iw, ih = image
        # The stamp keeps its proportions, at most the box's height and half its width.
        scale = min((height - 4) / ih, (width / 2 - 4) / iw)
        if scale > 0:
            ops.append(b"q %.2f 0 0 %.2f 2 %.2f cm /Im1 Do Q" % (iw * scale, ih * scale, (height - ih * scale) / 2))
            text_left = iw * scale + 6
        resources += b" /XObject << /Im1 %d 0 R >>" % number
    lines = [line for line in appearance.text.splitlines() if line.strip()]
    lines.append("Firmato digitalmente da %s" % appearance.signer)
    lines.append("Data: %s" % moment.strftime("%d/%m/%Y %H:%M:%S UTC"))
    if appearance.reason:
        lines.append("Motivo: %s" % appearance.reason)
    if appearance.locality:
        lines.append("Luogo: %s" % appearance.locality)
    # Helvetica averages about half an em a character: the longest line fits the box.
    longest = max(len(line) for line in lines)
    size = max(2.0, min(9.0, (height - 4) / (len(lines) * 1.25), (width - text_left - 4) / (0.52 * longest)))
    ops.append(b"BT 0.05 0.1 0.35 rg /F1 %.2f Tf %.2f TL %.2f %.2f Td" % (size, size * 1.2, text_left,
                                                                         height - size - 2))
    ops.extend(_text(line) + b" Tj T*" for line in lines)
    ops.append(b"ET")
    return update.add(_stream(b"/Type /XObject /Subtype /Form /BBox [0 0 %.2f %.2f] /Resources << %s >>"
                              % (width, height, resources), b"\n".join(ops)))


def _reference(ref):
    return b"%d %d R" % (ref.idnum, ref.generation)


def _trailer_tail(reader):
    trailer = reader.trailer
    parts = []
    for key in ("/Info", "/ID", "/Encrypt"):
        if key in trailer:
            parts.append(key.encode("ascii") + b" " + _serialize(trailer.raw_get(key)))
    return b" ".join(parts)


def _xref_offset(data):
    match = re.search(rb"startxref\s+(\d+)\s+%%EOF\s*$", data[-2048:])
    if not match:
        raise Invalid("il documento PDF non ha una tabella dei riferimenti leggibile")
    return int(match.group(1))


def sign(data: bytes, appearance: Appearance, existing_field: int, subfilter: str,
         make_cms: Callable[[bytes], bytes], stamp: Any = None) -> bytes:
    """The document with one more signature; make_cms(covered bytes) gives the CMS DER."""
    _import_pypdf()
    import pypdf
    from pypdf.generic import ArrayObject, DictionaryObject, NameObject
    reader = _reader(data)
    count = len(reader.pages)
    page = _resolve(int(appearance.page), count)
    pages = list(range(1, count + 1)) if page == count + 1 else [min(page, count)]
    moment = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
    update = _Update(int(reader.trailer["/Size"]))
    root_ref = reader.trailer.raw_get("/Root")
    catalog = reader.trailer["/Root"]

    signature_number = update.reserve()
    crypt = _Crypt(reader) if reader.is_encrypted else None
    if crypt is not None:
        # Written encrypted here: the value of /Contents stays as it is, the signature
        # itself, since the byte range is signed as the file holds it.
        update.sealed.add(signature_number)
        sealer = crypt

        def text(value):
            return sealer.string(signature_number, _latin(value))
    else:
        text = _text
    subfilter = subfilter if subfilter in ("adbe.pkcs7.detached", "ETSI.CAdES.detached") else "adbe.pkcs7.detached"
    signature_body = (b"<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /" + subfilter.encode("ascii") + b" "
                      + BYTE_RANGE_PLACEHOLDER + b" /Contents <" + b"0" * (2 * CONTENTS_BYTES) + b"> /M "
                      + text(_date(moment)) + b" /Name " + text(appearance.signer)
                      + (b" /Reason " + text(appearance.reason) if appearance.reason else b"")
                      + (b" /Location " + text(appearance.locality) if appearance.locality else b"") + b" >>")
    update.put(signature_number, signature_body)

    widgets = _signature_widgets(reader)
    existing = None
    if int(existing_field) >= 0:
        on_page = [w for w in widgets if w[0] == pages[0]]
        if int(existing_field) < len(on_page):
            existing = on_page[int(existing_field)]
        if existing is None or _field_of(existing[1]).get("/V") is not None:
            raise Invalid("il campo firma scelto non esiste o è già firmato")

    if existing is not None:
        _, widget, reference = existing
        x1, y1, x2, y2 = _rect(widget)
        appearance_number = _appearance_stream(update, appearance, x2 - x1, y2 - y1, moment)
        field = _field_of(widget)
        widget_copy = DictionaryObject(widget)
        widget_copy[NameObject("/AP")] = DictionaryObject({NameObject("/N"): pypdf.generic.IndirectObject(
            appearance_number, 0, None)})
        if field is widget:
            widget_copy[NameObject("/V")] = pypdf.generic.IndirectObject(signature_number, 0, None)
        else:
            field_copy = DictionaryObject(field)
            field_copy[NameObject("/V")] = pypdf.generic.IndirectObject(signature_number, 0, None)
            update.put(widget["/Parent"].idnum, _serialize(field_copy))
        update.put(reference.idnum, _serialize(widget_copy))
        field_ref = None
    else:
        x1, y1, x2, y2 = (float(v) for v in appearance.box)
        x1, x2 = min(x1, x2), max(x1, x2)
        y1, y2 = min(y1, y2), max(y1, y2)
        names = {str(_field_of(w[1]).get("/T", "")) for w in widgets}
        index = len(widgets) + 1
        while "Signature%d" % index in names:
            index += 1
        appearance_number = _appearance_stream(update, appearance, x2 - x1, y2 - y1, moment)
        field_number = update.reserve()
        for number in pages:
            page_object = reader.pages[number - 1]
            page_ref = page_object.indirect_reference
            placed = (b"/Rect [%.2f %.2f %.2f %.2f] /F 132 /P %d %d R /AP << /N %d 0 R >>"
                      % (x1, y1, x2, y2, page_ref.idnum, page_ref.generation, appearance_number))
            if number == pages[0]:
                # The field and its widget in one dictionary: validators read a field of one
                # widget (poppler reads no value of a field whose widgets are kids).
                update.put(field_number, b"<< /Type /Annot /Subtype /Widget " + placed + b" /FT /Sig /T "
                           + _text("Signature%d" % index) + b" /V %d 0 R >>" % signature_number)
                annotation = field_number
            else:
                # Every further page shows the same appearance, locked, as a stamp.
                annotation = update.add(b"<< /Type /Annot /Subtype /Stamp " + placed + b" /NM "
                                        + _text("Signature%d-%d" % (index, number)) + b" >>")
            _add_annotation(update, page_object, annotation)
        field_ref = field_number

    _add_to_form(update, reader, catalog, root_ref, field_ref)
    if crypt:
        for number in update.objects:
            if number not in update.sealed:
                update.objects[number] = crypt.object(number, update.objects[number])
    return _finish(data, reader, update, signature_number, root_ref, make_cms, stamp)


def _add_annotation(update, page_object, widget_number):
    from pypdf.generic import ArrayObject, DictionaryObject, IndirectObject, NameObject
    page_ref = page_object.indirect_reference
    # A page written earlier in this update already holds the widgets added so far.
    raw = page_object.raw_get("/Annots") if "/Annots" in page_object else None
    if isinstance(raw, IndirectObject):
        target = raw.get_object()
        # What is not an array (a reference to nothing) holds no widgets.
        array = ArrayObject(target) if isinstance(target, ArrayObject) else ArrayObject()
        array.append(IndirectObject(widget_number, 0, None))
        update.put(raw.idnum, _serialize(array))
        return
    copy = DictionaryObject(page_object)
    array = ArrayObject(raw) if isinstance(raw, ArrayObject) else ArrayObject()
    array.append(IndirectObject(widget_number, 0, None))
    copy[NameObject("/Annots")] = array
    update.put(page_ref.idnum, _serialize(copy))


def _add_to_form(update, reader, catalog, root_ref, field_number):
    from pypdf.generic import ArrayObject, DictionaryObject, IndirectObject, NameObject, NumberObject
    raw_form = catalog.raw_get("/AcroForm") if "/AcroForm" in catalog else None
    form = DictionaryObject(raw_form.get_object()) if raw_form is not None else DictionaryObject()
    fields_raw = form.raw_get("/Fields") if "/Fields" in form else None
    fields = ArrayObject(fields_raw.get_object() if fields_raw is not None else [])
    if field_number is not None:
        fields.append(IndirectObject(field_number, 0, None))
    if isinstance(fields_raw, IndirectObject):
        update.put(fields_raw.idnum, _serialize(fields))
    else:
        form[NameObject("/Fields")] = fields
    # Signatures exist and the file is only appended to.
    form[NameObject("/SigFlags")] = NumberObject(3)
    if isinstance(raw_form, IndirectObject):
        update.put(raw_form.idnum, _serialize(form))
    else:
        catalog_copy = DictionaryObject(catalog)
        catalog_copy[NameObject("/AcroForm")] = form
        update.put(root_ref.idnum, _serialize(catalog_copy))


def _finish(data, reader, update, signature_number, root_ref, make_cms, stamp):
    out = bytearray(data)
    if not out.endswith(b"\n"):
        out += b"\n"
    offsets = {}
    for number in sorted(update.objects):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + update.objects[number] + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n"
    for number in sorted(offsets):
        out += b"%d 1\n%010d 00000 n \n" % (number, offsets[number])
    out += (b"trailer\n<< /Size %d /Root %s /Prev %d %s >>\nstartxref\n%d\n%%%%EOF\n"
            % (update.next, _reference(root_ref), _xref_offset(bytes(data)), _trailer_tail(reader), xref))

    start = offsets[signature_number]
    contents = out.index(b"/Contents <", start) + len(b"/Contents ")
    contents_end = contents + 2 + 2 * CONTENTS_BYTES
    byte_range = b"/ByteRange [0 %d %d %d]" % (contents, contents_end, len(out) - contents_end)
    byte_range = byte_range.ljust(len(BYTE_RANGE_PLACEHOLDER))
    at = out.index(BYTE_RANGE_PLACEHOLDER, start)
    out[at:at + len(byte_range)] = byte_range
    covered = bytes(out[:contents]) + bytes(out[contents_end:])
    signature = make_cms(covered)
    if stamp is not None:
        signature = cms.add_signature_timestamp(signature, stamp)
    if len(signature) > CONTENTS_BYTES:
        raise Invalid("la firma non entra nello spazio riservato")
    out[contents + 1:contents + 1 + 2 * len(signature)] = signature.hex().encode("ascii")
    return bytes(out)
