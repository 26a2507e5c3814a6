"""The checks of the signatures of a PDF: byte ranges, the CMS in each, document time
stamps; and the long-term validation data added to a signed PDF."""

from __future__ import annotations

import datetime
import re

import cmsverify
from verifyentry import (BAD_BYTE_RANGE, CORRUPT, KIND_DOCUMENT_TIMESTAMP, KIND_SIGNATURE, NO_SIGNING_TIME,
                         NOT_ETSI_SUB_FILTER, NOT_WHOLE_DOCUMENT, PROFILE_PADES, STAMP, Entry)

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from cmsverify import Found

_BYTE_RANGE = re.compile(rb"/ByteRange\s*\[\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s*\]")
_SUB_FILTER = re.compile(rb"/SubFilter\s*/([A-Za-z0-9.#_-]+)")
_SIGNING_DATE = re.compile(rb"/M\s*\(D:(\d{14})([-+Z])?(\d{2})?'?(\d{2})?")


def _pdf_date(near):
    """The signature dictionary's /M date in UTC, or ""."""
    match = _SIGNING_DATE.search(near)
    if not match:
        return ""
    moment = datetime.datetime.strptime(match.group(1).decode(), STAMP)
    if match.group(2) in (b"+", b"-") and match.group(3):
        offset = datetime.timedelta(hours=int(match.group(3)), minutes=int(match.group(4) or 0))
        moment -= offset if match.group(2) == b"+" else -offset
    return moment.strftime(STAMP)


_OBJECT = re.compile(rb"(\d+)\s+\d+\s+obj\b(.*?)endobj", re.S)


def _only_security_store(tail):
    """Whether the updates after a signature add only long-term validation data: the
    catalog, its document security store and the streams that store names."""
    objects = _OBJECT.findall(tail)
    stores = [body for _, body in objects if re.search(rb"/Type\s*/DSS\b", body)]
    if not objects or not stores:
        return False
    named = {int(n) for body in stores for n in re.findall(rb"(\d+)\s+\d+\s+R", body)}
    return all(re.search(rb"/Type\s*/(Catalog|DSS)\b", body) or int(n) in named for n, body in objects)


def pdf_entries(data: bytes) -> Found:
    """The entries of the signatures of a PDF, in file order."""
    entries: Found = []
    for number, match in enumerate(_BYTE_RANGE.finditer(data)):
        a, b, c, d = (int(g) for g in match.groups())
        near = data[max(0, match.start() - 2048):match.start()] + data[match.end():match.end() + 2048]
        if a + b <= len(data) and c <= len(data):
            near += data[max(0, a + b - 2048):a + b] + data[c:c + 2048]
        named = _SUB_FILTER.search(near)
        sub_filter = named.group(1).decode("ascii", "replace") if named else ""
        if a != 0 or a + b > c or c + d > len(data) or data[a + b:a + b + 1] != b"<" or data[c - 1:c] != b">":
            entry = Entry(KIND_SIGNATURE, PROFILE_PADES)
            entry.codes.append(BAD_BYTE_RANGE)
            entries.append((entry, []))
            continue
        signed = data[a:a + b] + data[c:c + d]
        contents = bytes.fromhex(data[a + b + 1:c - 1].decode("ascii", "replace").strip())
        if sub_filter == "ETSI.RFC3161":
            stamp = cmsverify.check_timestamp(contents, signed, KIND_DOCUMENT_TIMESTAMP)
            stamp.profile = PROFILE_PADES
            stamp.content = signed
            found: Found = [(stamp, [])]
        else:
            try:
                found, _ = cmsverify.check_cms(contents, detached=signed, profile=PROFILE_PADES)
            except Exception:
                entry = Entry(KIND_SIGNATURE, PROFILE_PADES)
                entry.codes.append(CORRUPT)
                found = [(entry, [])]
        for entry, stamps in found[:1]:
            # A PDF signature may give its time in the dictionary instead of the CMS.
            if NO_SIGNING_TIME in entry.codes and _pdf_date(near):
                entry.codes.remove(NO_SIGNING_TIME)
                entry.signing_time = _pdf_date(near)
            entry.details["doc_index"] = number
            if entry.kind == KIND_SIGNATURE and sub_filter != "ETSI.CAdES.detached":
                entry.codes.append(NOT_ETSI_SUB_FILTER)
            entry.revision_end = c + d
            entry.content = data[:c + d]
            if c + d != len(data) and not _only_security_store(data[c + d:]):
                entry.codes.append(NOT_WHOLE_DOCUMENT)
            entries.append((entry, stamps))
    return entries


def with_dss(data: bytes, certificates: list[bytes], crls: list[bytes]) -> bytes:
    import io
    import pypdf
    from pypdf.generic import DictionaryObject, NameObject
    reader = pypdf.PdfReader(io.BytesIO(data))
    trailer: Any = reader.trailer  # pypdf types its entries as bare PDF objects
    root = trailer.raw_get("/Root")
    number = int(trailer["/Size"])
    objects: dict[int, bytes] = {}

    def add(body):
        nonlocal number
        objects[number] = body
        number += 1
        return number - 1

    def streams(items):
        return b" ".join(b"%d 0 R" % add(b"<< /Length %d >>\nstream\n" % len(d) + d + b"\nendstream")
                         for d in items)
    dss = add(b"")
    objects[dss] = b"<< /Type /DSS /Certs [%s] /CRLs [%s] >>" % (streams(certificates), streams(crls))
    catalog = DictionaryObject(trailer["/Root"])
    catalog.pop(NameObject("/DSS"), None)
    body = io.BytesIO()
    catalog.write_to_stream(body, None)
    objects[root.idnum] = body.getvalue()[:-2] + b" /DSS %d 0 R >>" % dss
    return incremental_update(data, root, objects, number)


def incremental_update(data: bytes, root: Any, objects: dict[int, bytes], size: int) -> bytes:
    """The PDF with one more revision: `objects` (number -> body) and a table of their own."""
    out = bytearray(data if data.endswith(b"\n") else data + b"\n")
    offsets = {}
    for at in sorted(objects):
        offsets[at] = len(out)
        out += b"%d 0 obj\n" % at + objects[at] + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n" + b"".join(b"%d 1\n%010d 00000 n \n" % (n, offsets[n]) for n in sorted(offsets))
    previous = int(re.findall(rb"startxref\s+(\d+)", data)[-1])
    out += b"trailer\n<< /Size %d /Root %d %d R /Prev %d >>\nstartxref\n%d\n%%%%EOF\n" % (
        size, root.idnum, root.generation, previous, xref)
    return bytes(out)

