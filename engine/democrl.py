"""The demo CA's revocation list, and the certificate checks read from it and the dates."""

from __future__ import annotations

import datetime

import certdict
import demofiles
import demopki
import x509read

TYPE_CHECKING = False
if TYPE_CHECKING:
    from cryptography import x509


def crl(folder: str, root: bool = False) -> x509.CertificateRevocationList:
    """The qualified CA's revocation list, or the root's (cryptography CertificateRevocationList)."""
    from cryptography import x509
    with open(demofiles.root_crl_path(folder) if root else demofiles.crl_path(folder), "rb") as f:
        return x509.load_der_x509_crl(f.read())


def is_revoked(folder: str, serial: int) -> bool:
    """True when the demo CA's list names the certificate of that serial number."""
    # x509read: the listing at a program's start checks every certificate here.
    with open(demofiles.crl_path(folder), "rb") as f:
        return serial in x509read.revoked_serials(f.read())


def check_codes(folder: str, name: str) -> list[int]:
    """The problem codes of a certificate check, read from the certificate and the CA's list."""
    cert = demofiles.read_certificate(folder, name)
    now = datetime.datetime.now(datetime.timezone.utc)
    codes = []
    if not certdict.not_before(cert) <= now <= certdict.not_after(cert):
        codes.append(demopki.EXPIRED_CODE)
    if is_revoked(folder, cert.serial_number):
        codes.append(demopki.REVOKED_CODE)
    return codes


def validity(folder: str, name: str) -> int:
    """The dictionary's "cert_validity" of a demo certificate: 8 when out of its period."""
    return demopki.EXPIRED_CODE if demopki.EXPIRED_CODE in check_codes(folder, name) else 0
