"""Qualified-certificate statements (RFC 3739 / ETSI EN 319 412-5), written and read.

cryptography does not parse them, so this is a little DER of its own: the writers build
the extension value of the demo certificates, `read` turns any value into the keys of
the engine's certificate dictionary.
"""

from __future__ import annotations


TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
QC_STATEMENTS = "1.3.6.1.5.5.7.1.3"
QC_COMPLIANCE = "0.4.0.1862.1.1"
QC_LIMIT_VALUE = "0.4.0.1862.1.2"
QC_RETENTION = "0.4.0.1862.1.3"
QC_SSCD = "0.4.0.1862.1.4"
QC_PDS = "0.4.0.1862.1.5"
QC_TYPE = "0.4.0.1862.1.6"
QC_TYPES = {"0.4.0.1862.1.6.1": "id-etsi-qct-esign",
            "0.4.0.1862.1.6.2": "id-etsi-qct-seal",
            "0.4.0.1862.1.6.3": "id-etsi-qct-web"}


def der(tag: int, body: bytes) -> bytes:
    size = len(body)
    if size < 0x80:
        head = bytes([size])
    else:
        octets = size.to_bytes((size.bit_length() + 7) // 8, "big")
        head = bytes([0x80 | len(octets)]) + octets
    return bytes([tag]) + head + body


def der_oid(dotted: str) -> bytes:
    parts = [int(p) for p in dotted.split(".")]
    body = bytearray([40 * parts[0] + parts[1]])
    for part in parts[2:]:
        chunk = [part & 0x7F]
        part >>= 7
        while part:
            chunk.insert(0, 0x80 | (part & 0x7F))
            part >>= 7
        body.extend(chunk)
    return der(0x06, bytes(body))


def der_int(value: int) -> bytes:
    return der(0x02, value.to_bytes(max(1, (value.bit_length() + 8) // 8), "big", signed=True))


def der_seq(*items: bytes) -> bytes:
    return der(0x30, b"".join(items))


def _tlvs(data):
    """The (tag, body) pairs of a DER sequence's content."""
    items, i = [], 0
    while i + 2 <= len(data):
        tag, size = data[i], data[i + 1]
        i += 2
        if size & 0x80:
            count = size & 0x7F
            size = int.from_bytes(data[i:i + count], "big")
            i += count
        items.append((tag, data[i:i + size]))
        i += size
    return items


def _oid_text(body):
    parts = [body[0] // 40, body[0] % 40] if body else []
    value = 0
    for byte in body[1:]:
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            parts.append(value)
            value = 0
    return ".".join(str(p) for p in parts)


def read(value: bytes) -> dict[str, Any]:
    """The dictionary keys of the QC statements found in an extension value."""
    found: dict[str, Any] = {"is_qualified": 1}
    sequences = _tlvs(value)
    statements = _tlvs(sequences[0][1]) if sequences else []
    for _, statement in statements:
        parts = _tlvs(statement)
        if not parts or parts[0][0] != 0x06:
            continue
        oid = _oid_text(parts[0][1])
        info = parts[1] if len(parts) > 1 else None
        if oid == QC_COMPLIANCE:
            found["is_cert_qualified"] = 1
        elif oid == QC_SSCD:
            found["is_secured"] = 1
        elif oid == QC_RETENTION and info and info[0] == 0x02:
            found["is_retain_period"] = 1
            found["retain_period"] = int.from_bytes(info[1], "big", signed=True)
        elif oid == QC_LIMIT_VALUE and info and info[0] == 0x30:
            currency, amount, exponent = _tlvs(info[1])[:3]
            found["is_transaction"] = 1
            found["transaction_currency"] = currency[1].decode("ascii", "replace")
            found["transaction_limit"] = (int.from_bytes(amount[1], "big", signed=True)
                                          * 10 ** int.from_bytes(exponent[1], "big", signed=True))
        elif oid == QC_PDS and info and info[0] == 0x30:
            found["pds_locations"] = [
                {"url": url[1].decode("ascii", "replace"), "language": language[1].decode("ascii", "replace")}
                for url, language in (_tlvs(entry)[:2] for _, entry in _tlvs(info[1]))]
        elif oid == QC_TYPE and info and info[0] == 0x30:
            for tag, body in _tlvs(info[1]):
                if tag == 0x06 and _oid_text(body) in QC_TYPES:
                    found["qc_type"] = QC_TYPES[_oid_text(body)]
    return found
