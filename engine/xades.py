"""XML signatures of the stand-in engine (XAdES-BES), made with python3-xmlsec and python3-lxml.

    sign(data, name, cert_der, chain_der, signer, hash_name, mode, c14n, transforms, xpath,
         add, key_info_reference, stamp=None, policy=None) -> the signed XML document (bytes)
        policy: (OID, URI, hash name, hash value) of an explicit signature policy

xmlsec builds the references, their transforms and digests; the signature value over
the canonical SignedInfo is then made by `signer` (the key in the demo token), since a
token key never leaves the token. Modes: 0 enveloping, 1 enveloped (also 2 when adding),
2 internal detached, 3 a non-XML input carried in Base64, 4 external detached (a reference to
the file by its name, read from the folder the file is in).
Canonicalisation: 0 C14N, 1 C14N with comments, 2 exclusive, 3 exclusive with comments.
Transforms (number, parameter): 6 Base64 decoding, 8 XSLT (stylesheet text or file),
9 XPath Filter 2 (intersect, the parameter the expression).
"""

from __future__ import annotations

import base64
import datetime
import hashlib
import os
import re
import uuid
from urllib.parse import quote

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Callable, Sequence

DS = "http://www.w3.org/2000/09/xmldsig#"
XADES = "http://uri.etsi.org/01903/v1.3.2#"
XPATH2 = "http://www.w3.org/2002/06/xmldsig-filter2"
SIGNED_PROPERTIES_TYPE = "http://uri.etsi.org/01903#SignedProperties"


class Malformed(Exception):
    """The input is no well-formed XML."""


class Unsuitable(Exception):
    """The input cannot be signed as asked (no such node, an unknown transform, ...)."""


_throwaway = {}


def _work_key():
    """The key xmlsec computes with; its signature value is replaced by the token's."""
    import xmlsec
    if "key" not in _throwaway:
        from cryptography.hazmat.primitives import serialization
        from cryptography.hazmat.primitives.asymmetric import rsa
        pem = rsa.generate_private_key(public_exponent=65537, key_size=1024).private_bytes(
            serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8, serialization.NoEncryption())
        _throwaway["key"] = pem
    return xmlsec.Key.from_memory(_throwaway["key"], xmlsec.constants.KeyDataFormatPem)


def _c14n(number):
    import xmlsec
    return {0: xmlsec.Transform.C14N, 1: xmlsec.Transform.C14N_COMMENTS, 2: xmlsec.Transform.EXCL_C14N,
            3: xmlsec.Transform.EXCL_C14N_COMMENTS}.get(int(number), xmlsec.Transform.C14N)


def _methods(hash_name):
    import xmlsec
    return {"sha1": (xmlsec.Transform.RSA_SHA1, xmlsec.Transform.SHA1),
            "sha512": (xmlsec.Transform.RSA_SHA512, xmlsec.Transform.SHA512)}.get(
        hash_name, (xmlsec.Transform.RSA_SHA256, xmlsec.Transform.SHA256))


def _digest_uri(hash_name):
    return {"sha1": "http://www.w3.org/2000/09/xmldsig#sha1",
            "sha512": "http://www.w3.org/2001/04/xmlenc#sha512"}.get(hash_name,
                                                                    "http://www.w3.org/2001/04/xmlenc#sha256")


def _parse(data):
    from lxml import etree
    try:
        return etree.fromstring(data, etree.XMLParser(resolve_entities=False, no_network=True,
                                                      remove_blank_text=False))
    except etree.XMLSyntaxError as error:
        raise Malformed("documento XML malformato: %s" % error)


def _element(tag, parent=None, text=None, **attributes):
    from lxml import etree
    node = etree.SubElement(parent, tag, **attributes) if parent is not None else etree.Element(tag, **attributes)
    if text is not None:
        node.text = text
    return node


def _add_base64(reference):
    import xmlsec
    # python-xmlsec names no constant for Base64 decoding; libxmlsec knows it by its URI.
    xmlsec.template.add_transform(reference, xmlsec.Transform.C14N).set(
        "Algorithm", "http://www.w3.org/2000/09/xmldsig#base64")


def _data_transforms(reference, transforms):
    import xmlsec
    from lxml import etree
    for pair in transforms:
        kind, parameter = int(pair[0]), str(pair[1])
        if kind == 6:
            _add_base64(reference)
        elif kind == 8:
            node = xmlsec.template.add_transform(reference, xmlsec.Transform.XSLT)
            text = parameter
            if not text.lstrip().startswith("<") and os.path.isfile(text):
                with open(text, "rb") as f:
                    stylesheet = f.read()
            else:
                stylesheet = text.encode("utf-8") if isinstance(text, str) else text
            try:
                node.append(etree.fromstring(stylesheet))
            except etree.XMLSyntaxError as error:
                raise Unsuitable("foglio XSLT non valido: %s" % error)
        elif kind == 9:
            node = xmlsec.template.add_transform(reference, xmlsec.Transform.XPATH2)
            _element("{%s}XPath" % XPATH2, node, parameter, Filter="intersect")
        else:
            raise Unsuitable("trasformata XML %d non gestita" % kind)


_STEP = re.compile(r"([A-Za-z_][\w.\-]*)(?:\[(\d+)\])?")


def _resolved_path(root, xpath):
    """A picker's path (/name[n]/...) with each unprefixed step in the namespace its element
    is in by default, and the prefixes that it then uses; other expressions as they are."""
    from lxml import etree
    steps = xpath[1:].split("/") if xpath.startswith("/") and not xpath.startswith("//") else []
    if not steps or not all(_STEP.fullmatch(step) for step in steps):
        return xpath, {}
    prefixes: dict[str, str] = {}
    parts: list[str] = []
    node: Any = None
    for step in steps:
        found = _STEP.fullmatch(step)
        assert found is not None  # every step matched above
        name, index = found.groups()
        scope = root if node is None else node
        namespace = scope.nsmap.get(None)
        pool = [root] if node is None else [c for c in node if isinstance(c.tag, str)]
        matching = [c for c in pool if c.tag == etree.QName(namespace, name).text]
        if len(matching) < int(index or 1):
            return xpath, {}
        node = matching[int(index or 1) - 1]
        if namespace:
            prefix = prefixes.setdefault(namespace, "doc%d" % len(prefixes))
            name = prefix + ":" + name
        parts.append(name + ("[%s]" % index if index else ""))
    return "/" + "/".join(parts), {prefix: namespace for namespace, prefix in prefixes.items()}


def _policy_identifier(properties, policy):
    oid, uri, policy_hash, value = policy
    identifier = _element("{%s}SignaturePolicyIdentifier" % XADES, properties)
    policy_id = _element("{%s}SignaturePolicyId" % XADES, identifier)
    _element("{%s}Identifier" % XADES, _element("{%s}SigPolicyId" % XADES, policy_id), "urn:oid:" + oid,
             Qualifier="OIDAsURN")
    digest = _element("{%s}SigPolicyHash" % XADES, policy_id)
    _element("{%s}DigestMethod" % DS, digest, Algorithm=_digest_uri(policy_hash))
    _element("{%s}DigestValue" % DS, digest, base64.b64encode(value).decode("ascii"))
    if uri:
        qualifiers = _element("{%s}SigPolicyQualifiers" % XADES, policy_id)
        _element("{%s}SPURI" % XADES, _element("{%s}SigPolicyQualifier" % XADES, qualifiers), uri)


def _qualifying_properties(signature, signature_id, properties_id, cert, hash_name, policy=None):
    from cryptography.x509 import load_der_x509_certificate
    certificate = load_der_x509_certificate(cert)
    holder = _element("{%s}Object" % DS, signature)
    qualifying = _element("{%s}QualifyingProperties" % XADES, holder, Target="#" + signature_id,
                          nsmap={"xades": XADES})
    signed = _element("{%s}SignedProperties" % XADES, qualifying, Id=properties_id)
    signature_properties = _element("{%s}SignedSignatureProperties" % XADES, signed)
    _element("{%s}SigningTime" % XADES, signature_properties,
             datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"))
    certs = _element("{%s}SigningCertificate" % XADES, signature_properties)
    entry = _element("{%s}Cert" % XADES, certs)
    digest = _element("{%s}CertDigest" % XADES, entry)
    _element("{%s}DigestMethod" % DS, digest, Algorithm=_digest_uri(hash_name))
    _element("{%s}DigestValue" % DS, digest, base64.b64encode(hashlib.new(hash_name, cert).digest()).decode())
    serial = _element("{%s}IssuerSerial" % XADES, entry)
    _element("{%s}X509IssuerName" % DS, serial, certificate.issuer.rfc4514_string())
    _element("{%s}X509SerialNumber" % DS, serial, str(certificate.serial_number))
    if policy:
        _policy_identifier(signature_properties, policy)
    return signed


def _key_info(signature, key_info_id, cert, chain):
    info = _element("{%s}KeyInfo" % DS, signature, Id=key_info_id)
    data = _element("{%s}X509Data" % DS, info)
    for der in [cert] + list(chain):
        _element("{%s}X509Certificate" % DS, data, base64.b64encode(der).decode("ascii"))
    return info


def _relative_reference(name, output):
    """The content's path as seen from the signature's folder: its bare name when both are in one folder."""
    if not output:
        return os.path.basename(name)
    return os.path.relpath(os.path.abspath(name), os.path.dirname(os.path.abspath(output)))


def sign(data: bytes, name: str, cert: bytes, chain: Sequence[bytes],
         signer: Callable[[str], Callable[[bytes], bytes]], hash_name: str, mode: int, c14n: int,
         transforms: Sequence[Any], xpath: str, add: bool, key_info_reference: bool,
         stamp: Callable[[bytes], bytes] | None = None, policy: Any = None, output: str = "") -> bytes:
    import xmlsec
    from lxml import etree
    token = uuid.uuid4().hex[:12]
    signature_id, properties_id, key_info_id = "Signature-" + token, "SignedProperties-" + token, "KeyInfo-" + token
    method, digest_method = _methods(hash_name)

    signature = xmlsec.template.create(etree.Element("placeholder"), _c14n(c14n), method, id=signature_id,
                                       ns="ds")
    key_info = _key_info(signature, key_info_id, cert, chain)
    if mode not in (0, 1, 2, 4):
        mode = 3
    if add and mode in (0, 2):
        # A further signature goes into the signed document beside the first.
        mode = 1
    if mode == 4:
        # External detached: xmlsec digests the file by its full path; the signature then
        # names it relatively, as the file beside it, before its value is made.
        root = signature
        external = xmlsec.template.add_reference(signature, digest_method,
                                                 uri="file://" + quote(os.path.abspath(name)))
        external.set("Id", "External-" + token)
        ids = []
    elif mode == 2:
        # Internal detached: the document and the signature side by side in a wrapper.
        content = _parse(data)
        content_id = "Content-" + token
        content.set("Id", content_id)
        root = _element("DocumentoFirmato")
        root.append(content)
        root.append(signature)
        reference = xmlsec.template.add_reference(signature, digest_method, uri="#" + content_id)
        _data_transforms(reference, transforms)
        xmlsec.template.add_transform(reference, _c14n(c14n))
        ids = [(content, "Id")]
    elif mode == 1:
        root = _parse(data)
        # In its place first: moved there later, lxml would drop the prefixes an XPath
        # declares for the document's namespaces as redundant.
        root.append(signature)
        reference = xmlsec.template.add_reference(signature, digest_method, uri="")
        # Every signature is left out, not only this one: a later signature added beside it
        # keeps this one valid.
        node = xmlsec.template.add_transform(reference, xmlsec.Transform.XPATH2)
        _element("{%s}XPath" % XPATH2, node, "//*[local-name()='Signature' and namespace-uri()='%s']" % DS,
                 Filter="subtract")
        if xpath and not add:
            expression, prefixes = _resolved_path(root, xpath)
            try:
                if not root.xpath(expression, namespaces=dict({k: v for k, v in root.nsmap.items() if k},
                                                              **prefixes)):
                    raise Unsuitable("nessun nodo XML corrisponde a %s" % xpath)
            except etree.XPathError as error:
                raise Unsuitable("espressione XPath non valida: %s" % error)
            node = xmlsec.template.add_transform(reference, xmlsec.Transform.XPATH2)
            _element("{%s}XPath" % XPATH2, node, expression, Filter="intersect", nsmap=prefixes or None)
        _data_transforms(reference, transforms)
        xmlsec.template.add_transform(reference, _c14n(c14n))
        ids = []
    else:
        # Enveloping: the content travels inside the signature.
        root = signature
        object_id = "Object-" + token
        holder = _element("{%s}Object" % DS, signature, Id=object_id)
        reference = xmlsec.template.add_reference(signature, digest_method, uri="#" + object_id)
        if mode == 3:
            holder.set("Encoding", "http://www.w3.org/2000/09/xmldsig#base64")
            holder.text = base64.encodebytes(data).decode("ascii")
            _add_base64(reference)
        else:
            holder.append(_parse(data))
            _data_transforms(reference, transforms)
            xmlsec.template.add_transform(reference, _c14n(c14n))
        ids = [(holder, "Id")]

    if key_info_reference:
        reference = xmlsec.template.add_reference(signature, digest_method, uri="#" + key_info_id)
        xmlsec.template.add_transform(reference, _c14n(c14n))
    signed = _qualifying_properties(signature, signature_id, properties_id, cert, hash_name, policy)
    reference = xmlsec.template.add_reference(signature, digest_method, uri="#" + properties_id,
                                              type=SIGNED_PROPERTIES_TYPE)
    xmlsec.template.add_transform(reference, _c14n(c14n))

    # A document of its own, so that the references resolve in the tree that is written out.
    document = etree.parse(_BytesIO(etree.tostring(root)), etree.XMLParser(resolve_entities=False, no_network=True))
    by_id = {node.get("Id"): node for node in document.iter() if isinstance(node.tag, str) and node.get("Id")}
    signature = by_id[signature_id]
    context = xmlsec.SignatureContext()
    for identifier in [properties_id, key_info_id] + [node.get("Id") for node, _ in ids]:
        context.register_id(by_id[identifier], "Id")
    context.key = _work_key()
    try:
        context.sign(signature)
    except xmlsec.Error as error:
        raise Unsuitable("firma XML non riuscita: %s" % error)

    signed_info = signature.find("{%s}SignedInfo" % DS)
    if mode == 4:
        for reference in signed_info.iter("{%s}Reference" % DS):
            if reference.get("Id") == "External-" + token:
                reference.set("URI", quote(_relative_reference(name, output)))
                del reference.attrib["Id"]
    number = int(c14n) if int(c14n) in (0, 1, 2, 3) else 0
    canonical = etree.tostring(signed_info, method="c14n", exclusive=number in (2, 3), with_comments=number in (1, 3))
    value = signer(hash_name)(canonical)
    signature_value = signature.find("{%s}SignatureValue" % DS)
    signature_value.text = base64.b64encode(value).decode("ascii")
    if stamp is not None:
        _add_signature_timestamp(signature, signature_value, stamp, token)
    return etree.tostring(document, xml_declaration=True, encoding="UTF-8")


def _add_signature_timestamp(signature, signature_value, stamp, token):
    """A time stamp over the canonical SignatureValue, as an unsigned property."""
    from lxml import etree
    qualifying = signature.find(".//{%s}QualifyingProperties" % XADES)
    unsigned = _element("{%s}UnsignedProperties" % XADES, qualifying)
    properties = _element("{%s}UnsignedSignatureProperties" % XADES, unsigned)
    holder = _element("{%s}SignatureTimeStamp" % XADES, properties, Id="SignatureTimeStamp-" + token)
    _element("{%s}CanonicalizationMethod" % DS, holder, Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#")
    canonical = etree.tostring(signature_value, method="c14n", exclusive=True)
    _element("{%s}EncapsulatedTimeStamp" % XADES, holder, base64.b64encode(stamp(canonical)).decode("ascii"))


def _BytesIO(data):
    import io
    return io.BytesIO(data)
