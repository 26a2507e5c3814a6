"""Certificates and revocation lists read with a little DER of our own.

What the engine shows of a certificate needs its names, dates, key size and extensions,
not a cryptographic library: reading them here keeps asn1crypto and cryptography (several
megabytes each) out of the listings a program makes at start.
"""

from __future__ import annotations

import datetime

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any

# The string types of names, with the codec of each.
_STRINGS = {0x0C: "utf-8", 0x13: "ascii", 0x16: "ascii", 0x12: "ascii", 0x1A: "ascii", 0x14: "latin-1",
            0x1E: "utf-16-be", 0x1C: "utf-32-be"}
RSA, DSA, EC = "1.2.840.113549.1.1.1", "1.2.840.10040.4.1", "1.2.840.10045.2.1"
_CURVE_BITS = {"1.2.840.10045.3.1.1": 192, "1.3.132.0.33": 224, "1.2.840.10045.3.1.7": 256, "1.3.132.0.34": 384,
               "1.3.132.0.35": 521, "1.3.132.0.10": 256, "1.3.36.3.3.2.8.1.1.7": 256,
               "1.3.36.3.3.2.8.1.1.11": 384, "1.3.36.3.3.2.8.1.1.13": 512}


def _element(data: bytes, i: int) -> tuple[int, int, int, int]:
    """The element at `i`: its tag, where its body starts and ends, and where it ends."""
    if i + 2 > len(data) or data[i] & 0x1F == 0x1F:
        raise ValueError("DER non valido")
    tag, size = data[i], data[i + 1]
    i += 2
    if size == 0x80:
        # BER's indefinite length, as streaming signers write: the body ends at two zeros.
        if not tag & 0x20:
            raise ValueError("DER non valido")
        body = i
        while data[i:i + 2] != b"\0\0":
            i = _element(data, i)[3]
        return tag, body, i, i + 2
    if size & 0x80:
        count = size & 0x7F
        if not count or count > 4 or i + count > len(data):
            raise ValueError("DER non valido")
        size = int.from_bytes(data[i:i + count], "big")
        i += count
    if i + size > len(data):
        raise ValueError("DER non valido")
    return tag, i, i + size, i + size


def items(data: bytes) -> list[tuple[int, bytes, bytes]]:
    """The (tag, body, whole encoding) of each element in `data`; ValueError when cut short."""
    found, i = [], 0
    while i < len(data):
        tag, start, end, after = _element(data, i)
        found.append((tag, data[start:end], data[i:after]))
        i = after
    return found


def first(data: bytes) -> tuple[int, bytes, bytes]:
    """The first element of `data` and nothing after it (a PDF pads its signature with zeros)."""
    tag, start, end, after = _element(data, 0)
    return tag, data[start:end], data[:after]


def octets(tag: int, body: bytes) -> bytes:
    """An OCTET STRING's bytes, whether written whole or, as BER allows, in pieces."""
    if tag == 0x04:
        return body
    if tag == 0x24:
        return b"".join(octets(t, b) for t, b, _ in items(body))
    raise ValueError("DER non valido")


def single(data: bytes, tag: int) -> bytes:
    """The body of the one element of `data`, which must carry `tag`."""
    found = items(data)
    if len(found) != 1 or found[0][0] != tag:
        raise ValueError("DER non valido")
    return found[0][1]


def oid(body: bytes) -> str:
    values, value = [], 0
    for byte in body:
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            values.append(value)
            value = 0
    if not values:
        raise ValueError("DER non valido")
    first = min(values[0] // 40, 2)
    return ".".join(str(p) for p in [first, values[0] - 40 * first] + values[1:])


def integer(body: bytes) -> int:
    return int.from_bytes(body, "big", signed=True)


def text(tag: int, body: bytes) -> Any:
    """A string of a name or a general name; other types stay bytes."""
    codec = _STRINGS.get(tag)
    return body.decode(codec, "replace") if codec else body


def moment(tag: int, body: bytes) -> datetime.datetime:
    """A UTCTime or GeneralizedTime, in UTC (a time stamp's may carry fractions or an offset)."""
    value = body.decode("ascii")
    shift = datetime.timedelta(0)
    if value[-5:-4] in ("+", "-"):
        minutes = int(value[-4:-2]) * 60 + int(value[-2:])
        shift = datetime.timedelta(minutes=minutes if value[-5] == "+" else -minutes)
        value = value[:-5]
    if tag == 0x17:
        parsed = datetime.datetime.strptime(value.rstrip("Z"), "%y%m%d%H%M%S")
        if parsed.year >= 2050:  # two-digit years 50-99 are 1950-1999
            parsed = parsed.replace(year=parsed.year - 100)
    elif tag == 0x18:
        whole, _, fraction = value.rstrip("Z").replace(",", ".").partition(".")
        parsed = datetime.datetime.strptime(whole, "%Y%m%d%H%M%S")
        if fraction:
            parsed += datetime.timedelta(seconds=float("0." + fraction))
    else:
        raise ValueError("DER non valido")
    return (parsed - shift).replace(tzinfo=datetime.timezone.utc)


def name(body: bytes) -> list[list[tuple[str, Any]]]:
    """A name's relative names, each a list of (dotted type, value), in the encoding's order."""
    rdns = []
    for _, rdn, _ in items(body):
        attributes = []
        for _, attribute, _ in items(rdn):
            kind, value = items(attribute)[:2]
            attributes.append((oid(kind[1]), text(value[0], value[1])))
        rdns.append(attributes)
    return rdns


class Certificate:
    """The parts of an X.509 certificate the engine shows."""

    def __init__(self, der: bytes) -> None:
        self.der = der = bytes(der)
        certificate = single(der, 0x30)
        parts = items(certificate)
        if len(parts) != 3 or parts[0][0] != 0x30 or parts[2][0] != 0x03:
            raise ValueError("non è un certificato")
        fields = items(parts[0][1])
        self.version = 1
        if fields and fields[0][0] == 0xA0:
            self.version = integer(single(fields[0][1], 0x02)) + 1
            fields = fields[1:]
        if len(fields) < 6 or [f[0] for f in fields[:6]] != [0x02, 0x30, 0x30, 0x30, 0x30, 0x30]:
            raise ValueError("non è un certificato")
        self.serial_number = integer(fields[0][1])
        self.tbs, self.signature_algorithm, self.signature = parts[0][2], parts[1][2], parts[2][1][1:]
        self.signature_oid = oid(items(parts[1][1])[0][1])
        self.issuer, self.issuer_der = name(fields[2][1]), fields[2][2]
        (start_tag, start, _), (end_tag, end, _) = items(fields[3][1])[:2]
        self.not_valid_before_utc, self.not_valid_after_utc = moment(start_tag, start), moment(end_tag, end)
        self.subject = name(fields[4][1])
        self.public_key_info = fields[5][2]
        self.extensions: list[tuple[str, bool, bytes]] = []
        for tag, body, _ in fields[6:]:
            if tag != 0xA3:
                continue
            for _, extension, _ in items(single(body, 0x30)):
                found = items(extension)
                critical = len(found) == 3 and found[1][0] == 0x01 and found[1][1] != b"\x00"
                if found[-1][0] != 0x04:
                    raise ValueError("estensione non valida")
                self.extensions.append((oid(found[0][1]), critical, found[-1][1]))

    # One certificate however often it is read: a batch meets the same few in every file.
    def __eq__(self, other: object) -> bool:
        return isinstance(other, Certificate) and other.der == self.der

    def __hash__(self) -> int:
        return hash(self.der)

    def extension(self, dotted: str) -> bytes | None:
        """The DER value of an extension, None when the certificate has none of it."""
        return next((value for found, _, value in self.extensions if found == dotted), None)

    @property
    def key_identifier(self) -> bytes | None:
        value = self.extension("2.5.29.14")
        return single(value, 0x04) if value is not None else None

    @property
    def non_repudiation(self) -> bool:
        """Whether its key usage lets the key sign content (non-repudiation, bit 1)."""
        value = self.extension("2.5.29.15")
        if value is None:
            return False
        bits = single(value, 0x03)
        return len(bits) > 1 and bool(bits[1] & 0x40)

    @property
    def distribution_points(self) -> list[bytes]:
        value = self.extension("2.5.29.31")
        return [whole for _, _, whole in items(single(value, 0x30))] if value is not None else []

    @property
    def key_size(self) -> int:
        """The size of an RSA, DSA or elliptic-curve key; other kinds (Ed25519) have none."""
        algorithm, key = items(single(self.public_key_info, 0x30))[:2]
        identifier = items(algorithm[1])
        kind = oid(identifier[0][1])
        if kind == RSA:
            return integer(items(single(key[1][1:], 0x30))[0][1]).bit_length()
        if kind == DSA and len(identifier) > 1:
            return integer(items(identifier[1][1])[0][1]).bit_length()
        if kind == EC and len(identifier) > 1 and identifier[1][0] == 0x06:
            return _CURVE_BITS.get(oid(identifier[1][1]), 0)
        return 0


class RevocationList:
    """A certificate revocation list: its dates, number and entries, and what its signature covers."""

    def __init__(self, der: bytes) -> None:
        self.der = der = bytes(der)
        parts = items(single(der, 0x30))
        if len(parts) != 3 or parts[0][0] != 0x30 or parts[2][0] != 0x03:
            raise ValueError("non è una lista di revoca")
        self.tbs, self.signature_algorithm, self.signature = parts[0][2], parts[1][2], parts[2][1][1:]
        fields = items(parts[0][1])
        if fields and fields[0][0] == 0x02:  # the version
            fields = fields[1:]
        self.issuer = name(fields[1][1])
        self.last_update = moment(fields[2][0], fields[2][1])
        rest = fields[3:]
        self.next_update = None
        if rest and rest[0][0] in (0x17, 0x18):
            self.next_update = moment(rest[0][0], rest[0][1])
            rest = rest[1:]
        self._entries = next((body for tag, body, _ in rest if tag == 0x30), b"")
        self._extensions = next((body for tag, body, _ in rest if tag == 0xA0), None)

    def serials(self) -> list[int]:
        return [integer(items(entry)[0][1]) for _, entry, _ in items(self._entries)]

    def revoked(self, serial: int) -> tuple[datetime.datetime, int | None] | None:
        """When the certificate of `serial` was revoked and the reason code the entry gives."""
        for _, entry, _ in items(self._entries):
            fields = items(entry)
            if integer(fields[0][1]) != serial:
                continue
            reason = None
            for extension in items(fields[2][1]) if len(fields) > 2 else []:
                found = items(extension[1])
                if oid(found[0][1]) == "2.5.29.21":
                    reason = integer(single(found[-1][1], 0x0A))
            return moment(fields[1][0], fields[1][1]), reason
        return None

    @property
    def number(self) -> int | None:
        if self._extensions is None:
            return None
        for _, extension, _ in items(single(self._extensions, 0x30)):
            found = items(extension)
            if oid(found[0][1]) == "2.5.29.20":
                return integer(single(found[-1][1], 0x02))
        return None


def revoked_serials(der: bytes) -> list[int]:
    """The serial numbers a certificate revocation list names."""
    return RevocationList(der).serials()
