"""Writes the demo-signed samples of verify.exe's program tests into a folder, signed
with the signing stand-in through the demo token of an installation's profile.

    make_samples.py COMMONS OUTPUT
"""

import os
import sys

commons, output = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(commons, "engine"))

import _signModule_ as engine  # noqa: E402
import softhsm  # noqa: E402

profile = os.path.join(commons, "profile")
os.makedirs(profile, exist_ok=True)
os.makedirs(output, exist_ok=True)
PIN = softhsm.USER_PIN


def path(name):
    return os.path.join(output, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)
    return path(name)


def check(result):
    if result[0] != 0:
        raise SystemExit("signing failed: %r" % (result,))


def cades(who, source, target):
    check(engine.cades_sign(engine.DemoKey(profile, who), PIN, source, path(target), 0, 1, 0, commons, profile,
                            0, 0, "", "", 0, ""))


letter = write("lettera.txt", b"Contenuto firmato della lettera.\n")
cades("signer", letter, "lettera.txt.p7m")
cades("revoked", letter, "revocata.txt.p7m")
check(engine.cades_add_countersign(engine.DemoKey(profile, "signer"), PIN, path("lettera.txt.p7m"),
                                   path("controfirmata.txt.p7m"), "1", 0, 1, 0, commons, profile, "", "", 0, ""))
altered = bytearray(open(path("lettera.txt.p7m"), "rb").read())
at = altered.index(b"lettera")
altered[at] ^= 0x20
write("alterata.txt.p7m", bytes(altered))

source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "samples",
                      "documento-di-prova.pdf")
check(engine.pades_sign(engine.DemoKey(profile, "signer"), PIN, source, path("documento.pdf"), 1,
                        (100.0, 500.0, 300.0, 580.0), "Firmato per approvazione", b"", (0, 0), "Roma", "Approvo",
                        "it", 0, 1, "ETSI.CAdES.detached", -1, "", 1, 1, commons, profile, "", "", 0, ""))
cades("signer", path("documento.pdf"), "contratto.pdf.p7m")



def replaced_text(data, text):
    """The PDF with an unsigned incremental update whose page shows only `text`."""
    import io
    import pypdf
    import padesverify
    from pypdf.generic import DictionaryObject, IndirectObject, NameObject

    reader = pypdf.PdfReader(io.BytesIO(data))
    page = reader.pages[0]
    size = int(reader.trailer["/Size"])
    content, font = size, size + 1
    replaced = DictionaryObject(page)
    replaced[NameObject("/Contents")] = IndirectObject(content, 0, reader)
    replaced[NameObject("/Resources")] = DictionaryObject(
        {NameObject("/Font"): DictionaryObject({NameObject("/FZ"): IndirectObject(font, 0, reader)})})
    body = io.BytesIO()
    replaced.write_to_stream(body, None)
    stream = b"BT /FZ 24 Tf 72 700 Td (%s) Tj ET" % text.encode("latin-1")
    objects = {page.indirect_reference.idnum: body.getvalue(),
               content: b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
               font: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}
    return padesverify.incremental_update(data, reader.trailer.raw_get("/Root"), objects, font + 1)


# Two signatures, then an unsigned update that replaces the page's text.
check(engine.pades_sign(engine.DemoKey(profile, "signer"), PIN, path("documento.pdf"), path("doppia.pdf"), 1,
                        (100.0, 400.0, 300.0, 480.0), "Seconda firma", b"", (0, 0), "Roma", "Approvo",
                        "it", 0, 1, "ETSI.CAdES.detached", -1, "", 1, 1, commons, profile, "", "", 0, ""))
write("modificata.pdf", replaced_text(open(path("doppia.pdf"), "rb").read(), "Testo sostituito dopo la firma"))
cades("expired", letter, "scaduta.txt.p7m")
# The time-stamp tool's envelope around a plain file, and its RFC 5544 form.
import _tsModule_  # noqa: E402

for form, make in (("m7m", _tsModule_.create_timestamp_m7m), ("tsd", _tsModule_.create_timestamp_rfc5544)):
    check(make(letter, path("lettera.txt." + form), "https://tsa.firmademo.invalid", "", "", "", 0, 0, commons, "",
               "", "", 0, ""))
# Files that hold no signature.
write("appunti.txt", b"Solo testo, senza firme.\n")
write("vuota.p7m", b"")
write("casuale.p7m", bytes(range(256)) * 4)

invoice = write("fattura-in-chiaro.xml", b'<?xml version="1.0" encoding="UTF-8"?>\n'
                b"<fattura><importo>100</importo></fattura>\n")
check(engine.xades_sign(engine.DemoKey(profile, "signer"), PIN, invoice, path("fattura.xml"), 0, 1, 0, 0, [],
                        "it", "", 0, 1, commons, profile, 0, "", "", 0, ""))
os.remove(invoice)

# Outside tools with a key of their own: openssl without signed attributes and with SHA-1,
# xmlsec1's plain XML-DSig, and a detached signature whose content is not beside it.
import subprocess  # noqa: E402


def run(*command):
    subprocess.run(command, check=True, capture_output=True, timeout=60)


key, cert = path("esterno.key"), path("esterno.crt")
run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj", "/CN=Firmatario Esterno",
    "-keyout", key, "-out", cert)
for name, options in (("senza-attributi.txt.p7m", ["-noattr", "-nodetach"]),
                      ("sha1.txt.p7m", ["-md", "sha1", "-nodetach"]), ("staccata.txt.p7s", [])):
    run("openssl", "cms", "-sign", "-binary", "-in", letter, "-signer", cert, "-inkey", key, "-outform", "DER",
        "-out", path(name), *options)
template = write("modello.xml", b"""<?xml version="1.0" encoding="UTF-8"?>
<fattura><importo>100</importo>
<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>
<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
<SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/>
<Reference URI=""><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
</Transforms><DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><DigestValue/></Reference>
</SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>
</fattura>
""")
run("xmlsec1", "--sign", "--privkey-pem", "%s,%s" % (key, cert), "--output", path("xmldsig.xml"), template)
os.remove(template)
print("ok")
