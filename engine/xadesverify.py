"""The checks of the XML signatures of an XML file (XAdES and plain XML-DSig), with their
signature time stamps."""

from __future__ import annotations

import base64
import datetime

import cmsverify
import verifyentry
from verifyentry import (ALTERED, BAD_TIMESTAMP, KIND_SIGNATURE, KIND_XADES_TIMESTAMP, NO_CERTIFICATE,
                         NO_NON_REPUDIATION, NO_SIGNED_PROPERTIES, NO_SIGNING_CERTIFICATE,
                         NO_SIGNING_CERTIFICATE_V2, NO_SIGNING_TIME_ATTRIBUTE, PROFILE_XADES, Entry)

TYPE_CHECKING = False
if TYPE_CHECKING:
    from cmsverify import Found

DSIG = "http://www.w3.org/2000/09/xmldsig#"
XADES = "http://uri.etsi.org/01903/v1.3.2#"


def xml_entries(data: bytes) -> Found:
    import xmlsec
    from lxml import etree
    root = etree.fromstring(data, etree.XMLParser(resolve_entities=False, no_network=True))
    tree = root.getroottree()
    entries: Found = []
    for node in root.iter("{%s}Signature" % DSIG):
        entry = Entry(KIND_SIGNATURE, PROFILE_XADES)
        properties = node.find(".//{%s}SignedProperties" % XADES)
        entry.level = 1 if properties is not None else 0
        if properties is None:
            # A plain XML-DSig: none of the properties XAdES signs.
            entry.codes.append(NO_SIGNED_PROPERTIES)
        elif properties.find(".//{%s}SigningCertificate" % XADES) is None \
                and properties.find(".//{%s}SigningCertificateV2" % XADES) is None:
            entry.legal.extend((NO_SIGNING_CERTIFICATE_V2, NO_SIGNING_CERTIFICATE))
        method = node.find("{%s}SignedInfo/{%s}SignatureMethod" % (DSIG, DSIG))
        entry.algorithm = method.get("Algorithm", "").rsplit("#", 1)[-1] if method is not None else ""
        reference = node.find("{%s}SignedInfo/{%s}Reference" % (DSIG, DSIG))
        entry.details = {"x_timestamps": [], "signed_node": "", "signature_path": tree.getpath(node),
                         "reference_path": reference.get("URI", "") if reference is not None else ""}
        certificate = node.find(".//{%s}X509Certificate" % DSIG)
        if certificate is None or not (certificate.text or "").strip():
            entry.codes.append(NO_CERTIFICATE)
        else:
            der = base64.b64decode("".join(certificate.text.split()))
            entry.certificate = verifyentry.certificate(der)
            entry.pool = [verifyentry.certificate(base64.b64decode("".join((c.text or "").split())))
                          for c in node.iter("{%s}X509Certificate" % DSIG)]
            context = xmlsec.SignatureContext()
            context.key = xmlsec.Key.from_memory(der, xmlsec.KeyFormat.CERT_DER, None)
            xmlsec.tree.add_ids(root, ["Id", "ID"])
            try:
                context.verify(node)
            except xmlsec.Error:
                entry.codes.append(ALTERED)
        if not _non_repudiation_or_none(entry.certificate):
            entry.legal.append(NO_NON_REPUDIATION)
        for stamp in _xades_timestamps(node):
            entry.details["x_timestamps"].append(
                {k: stamp.details.get(k, "") for k in ("policyID", "serialNumber", "generalizedTime", "tsaName",
                                                       "hash_algo", "signature_algo")})
            entry.codes.extend(BAD_TIMESTAMP for code in stamp.codes[:1])
            entry.level = max(entry.level, 3)
        time = node.find(".//{%s}SigningTime" % XADES)
        if time is None or not (time.text or "").strip():
            entry.codes.append(NO_SIGNING_TIME_ATTRIBUTE)
        else:
            try:
                moment = datetime.datetime.fromisoformat(time.text.strip().replace("Z", "+00:00"))
                entry.signing_time = verifyentry.stamp(moment if moment.tzinfo else moment.replace(
                    tzinfo=datetime.timezone.utc))
            except ValueError:
                pass
        copy = etree.fromstring(data, etree.XMLParser(resolve_entities=False, no_network=True))
        for signature in list(copy.iter("{%s}Signature" % DSIG)):
            signature.getparent().remove(signature)
        entry.content = etree.tostring(copy, xml_declaration=True, encoding="UTF-8")
        entries.append((entry, []))
    return entries


_C14N = {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315": (False, False),
         "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments": (False, True),
         "http://www.w3.org/2001/10/xml-exc-c14n#": (True, False),
         "http://www.w3.org/2001/10/xml-exc-c14n#WithComments": (True, True)}


def _xades_timestamps(node):
    """The signature time stamps of an XML signature, each checked over its SignatureValue
    canonicalized as the stamp says."""
    from lxml import etree
    value = node.find("{%s}SignatureValue" % DSIG)
    stamps = []
    for holder in node.iter("{%s}SignatureTimeStamp" % XADES):
        encapsulated = holder.find("{%s}EncapsulatedTimeStamp" % XADES)
        method = holder.find("{%s}CanonicalizationMethod" % DSIG)
        exclusive, comments = _C14N.get(method.get("Algorithm", "") if method is not None else "",
                                        (False, False))
        try:
            token = base64.b64decode("".join((encapsulated.text or "").split()))
            canonical = etree.tostring(value, method="c14n", exclusive=exclusive, with_comments=comments)
        except (AttributeError, ValueError, TypeError):
            token, canonical = b"", b""
        stamps.append(cmsverify.check_timestamp(token, canonical, KIND_XADES_TIMESTAMP))
    return stamps


def _non_repudiation_or_none(cert):
    return cert is None or verifyentry.non_repudiation(cert)

