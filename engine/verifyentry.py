"""What a format's check finds of one signature or time stamp, and the codes it gives.

The CMS, PDF and XML checks (cmsverify, padesverify, xadesverify) each make Entry objects;
the verification module's engine functions answer from them.
"""

from __future__ import annotations

import datetime

from x509read import Certificate

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from cryptography import x509 as crypto_x509

# Integrity codes of a signature.
ALTERED = 13  # the signed digest does not match the content
SIGNATURE_VALUE = 41  # the signature value does not verify with the signer's key
CORRUPT = 31  # the file cannot be read as a signed file of its kind
NO_CERTIFICATE = 34  # the signer's certificate is not in the signature
NO_SIGNING_TIME = 61
NOT_WHOLE_DOCUMENT = 94  # a PDF signature that covers an earlier revision only
BAD_BYTE_RANGE = 71
BAD_TIMESTAMP = 22
NO_CONTENT = 40  # a detached signature's content was not found
# Codes of a signature that its standard does not allow: they make it not fully conforming.
NO_SIGNING_TIME_ATTRIBUTE = 111  # no signingTime signed attribute
SIGNING_TIME_NOT_UTC = 112  # signingTime written as GeneralizedTime
NO_CONTENT_TYPE = 114  # no contentType signed attribute
NO_MESSAGE_DIGEST = 115  # no messageDigest signed attribute
NOT_ETSI_SUB_FILTER = 126  # a PDF signature whose sub-filter is not ETSI.CAdES.detached
PADES_NO_SIGNING_CERTIFICATE = 127
NO_SIGNED_PROPERTIES = 131  # an XML signature without XAdES signed properties
# Legal codes.
NO_CONTENT_TYPE_LEGAL = 256
NO_MESSAGE_DIGEST_LEGAL = 512
NO_SIGNING_CERTIFICATE_V2 = 768
NO_SIGNING_CERTIFICATE = 1024
NO_NON_REPUDIATION = 2816

# Signature kinds.
KIND_SIGNATURE = 0
KIND_TIMESTAMP = 1
KIND_COUNTERSIGNATURE = 2
KIND_DOCUMENT_TIMESTAMP = 4
KIND_DETACHED_TIMESTAMP = 6
KIND_ENVELOPE_TIMESTAMP = 7
KIND_XADES_TIMESTAMP = 8

PROFILE_CADES, PROFILE_PADES, PROFILE_XADES = 0, 1, 2

STAMP = "%Y%m%d%H%M%S"


def stamp(moment: datetime.datetime) -> str:
    return moment.astimezone(datetime.timezone.utc).strftime(STAMP)


def x509(der: bytes) -> crypto_x509.Certificate:
    """A certificate as cryptography reads it: the strict test of whether bytes are one."""
    from cryptography import x509
    return x509.load_der_x509_certificate(der)


def certificate(der: bytes) -> Certificate:
    """A certificate of a signature, read for its checks without a certificate library."""
    return Certificate(der)


def utc(moment: datetime.datetime) -> datetime.datetime:
    return moment if moment.tzinfo else moment.replace(tzinfo=datetime.timezone.utc)


class Entry:
    """One signature or time stamp of a document, with what its check found."""

    def __init__(self, kind: int, profile: int) -> None:
        self.kind = kind
        self.profile = profile
        self.codes: list[int] = []
        self.certificate: Certificate | None = None  # the signer's
        self.pool: list[Certificate] = []  # certificates that came with the signature
        self.signing_time = ""
        self.level = 0
        self.algorithm = ""
        self.legal: list[int] = []
        self.details: dict[str, Any] = {}
        self.content: bytes | None = None  # what this entry signs, for save_content
        self.issuers: tuple[list[Certificate], bool] | None = None  # the signer's, once looked for
        self.revision_end: int | None = None  # a PDF signature's: where its revision ends


def non_repudiation(cert: Certificate) -> bool:
    return cert.non_repudiation

