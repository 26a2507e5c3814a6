"""Splits a time-stamped envelope into its signed file and its stamp, for the outside tools.

    split_stamped.py m7m|tsd ENVELOPE SIGNED STAMP

m7m: the MIME parts (the signature and the time-stamp response); tsd: the RFC 5544 content
and its first time-stamp token.
"""
import email
import sys

from asn1crypto import cms, tsp

kind, envelope, signed, stamp = sys.argv[1:5]
with open(envelope, "rb") as f:
    data = f.read()
if kind == "m7m":
    parts = {p.get_content_type(): p.get_payload(decode=True)
             for p in email.message_from_bytes(data).walk() if not p.is_multipart()}
    signed_der, stamp_der = parts["application/pkcs7-mime"], parts["application/timestamp-reply"]
else:
    info = cms.ContentInfo.load(data)
    stamped = info["content"]
    if not isinstance(stamped, tsp.TimeStampedData):
        stamped = tsp.TimeStampedData.load(stamped.contents)
    signed_der = stamped["content"].native
    # The token was stored as it came, a ContentInfo read as encapsulated content: its
    # bytes are the token's.
    stamp_der = stamped["temporal_evidence"].chosen[0]["time_stamp"].dump()
with open(signed, "wb") as f:
    f.write(signed_der)
with open(stamp, "wb") as f:
    f.write(stamp_der)
