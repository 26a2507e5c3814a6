"""PAdES and XAdES signatures through the demo token, checked by pdfsig, pdftoppm and xmlsec1."""

import base64
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import _signModule_ as engine  # noqa: E402
from support import PIN, ProfileCase, pdf, ppm  # noqa: E402

BORDER = (26, 51, 153)  # the appearance's border colour, 0.1 0.2 0.6


def pades(handle, source, output, page=1, box=(100.0, 500.0, 300.0, 580.0), stamp=b"", stamp_size=(0, 0),
          subfilter="ETSI.CAdES.detached", existing=-1, pin=PIN, timestamp=(), policy=("", "", 0, "")):
    return engine.pades_sign(handle, pin, source, output, page, box, "Firmato per approvazione", stamp, stamp_size,
                             "Roma", "Approvo", "it", 0, 1, subfilter, existing, "", 1, 1, "/r", "/p", *policy,
                             *timestamp)


class Pades(ProfileCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.nss = os.path.join(cls.root, "nss")
        os.mkdir(cls.nss)
        # pdfsig's trust store: the demo root trusted, the qualified CA known.
        for arguments in (["-N", "--empty-password"], ["-A", "-n", "root", "-t", "C,C,C", "-i", "root"],
                          ["-A", "-n", "ca", "-t", ",,", "-i", "ca"]):
            if "-i" in arguments:
                arguments[-1] = os.path.join(cls.profile, "democerts", arguments[-1] + ".pem")
            subprocess.run(["certutil", "-d", "sql:" + cls.nss] + arguments, check=True, capture_output=True)

    def pdfsig(self, path):
        return self.run_tool("pdfsig", "-no-ocsp", "-nssdir", "sql:" + self.nss, path).stdout.decode()

    def render(self, path, name, page=1):
        self.run_tool("pdftoppm", "-r", "72", "-f", str(page), "-l", str(page), "-singlefile", path,
                      self.path(name))
        return ppm(self.path(name + ".ppm"))

    def test_signature_is_valid_for_the_signer(self):
        signer = self.handles()["signer"]
        source = self.write("doc.pdf", pdf([(595, 842)]))
        cases = [("CAdES sub-filter", "ETSI.CAdES.detached", ()),
                 ("PKCS#7 sub-filter with a time stamp", "adbe.pkcs7.detached",
                  ("https://tsa.example", "", "", "", "proxy:8080", "", "", 1, 0, 0))]
        for name, subfilter, timestamp in cases:
            with self.subTest(name):
                output = self.path(name + ".pdf")
                self.assertEqual(pades(signer, source, output, subfilter=subfilter, timestamp=timestamp), (0, 0, ""))
                self.assertFalse(os.path.exists(output + ".part"))
                report = self.pdfsig(output)
                self.assertIn("Signer Certificate Common Name: Rossi Mario", report)
                self.assertIn("Signature Type: " + subfilter, report)
                self.assertIn("Signature is Valid.", report)
                self.assertIn("Certificate is Trusted.", report)
                self.assertIn("Total document signed", report)
                # An incremental update: the original bytes lead the signed file unchanged.
                with open(output, "rb") as f:
                    signed = f.read()
                self.assertTrue(signed.startswith(self.read("doc.pdf")))
                if timestamp:
                    from asn1crypto import cms
                    contents = re.search(rb"/Contents <([0-9a-f]+)>", signed).group(1)
                    info = cms.ContentInfo.load(bytes.fromhex(contents.decode()))
                    attributes = info["content"]["signer_infos"][0]["unsigned_attrs"]
                    token = [a for a in attributes if a["type"].native == "signature_time_stamp_token"][0]
                    tst = token["values"][0]["content"]["encap_content_info"]["content"].parsed
                    # The algorithm the program asked for, not the proxy beside it.
                    self.assertEqual(tst["message_imprint"]["hash_algorithm"]["algorithm"].native, "sha1")

    def test_signature_policy_in_the_cms(self):
        from asn1crypto import cms
        source = self.write("doc.pdf", pdf([(595, 842)]))
        policy = ("1.3.6.1.4.1.99999.2.1", "https://firmademo.invalid/policy.pdf", 0, "ab" * 32)
        self.assertEqual(pades(self.handles()["signer"], source, self.path("p.pdf"), policy=policy), (0, 0, ""))
        self.assertIn("Signature is Valid.", self.pdfsig(self.path("p.pdf")))
        contents = re.search(rb"/Contents <([0-9a-f]+)>", self.read("p.pdf")).group(1)
        signed = cms.ContentInfo.load(bytes.fromhex(contents.decode()))["content"]["signer_infos"][0]["signed_attrs"]
        found = [a for a in signed if a["type"].native == "signature_policy_identifier"][0]["values"][0].native
        self.assertEqual(found["sig_policy_id"], policy[0])
        self.assertEqual(found["sig_policy_qualifiers"][0]["sig_qualifier"], policy[1])

    def test_second_signature_keeps_the_first_valid(self):
        signer = self.handles()["signer"]
        source = self.write("doc.pdf", pdf([(595, 842)]))
        pades(signer, source, self.path("one.pdf"))
        self.assertEqual(pades(signer, self.path("one.pdf"), self.path("two.pdf"), box=(300.0, 100.0, 500.0, 180.0)),
                         (0, 0, ""))
        report = self.pdfsig(self.path("two.pdf"))
        self.assertEqual(report.count("Signature is Valid."), 2)
        self.assertIn("Not total document signed", report)
        self.assertEqual(engine.get_pades_signatures(self.path("two.pdf")),
                         (0, [(1, (100, 842 - 580, 200, 80), 1, "Signature1"), (1, (300, 842 - 180, 200, 80), 1, "Signature2")]))

    def test_box_is_drawn_where_asked(self):
        signer = self.handles()["signer"]
        source = self.write("doc.pdf", pdf([(595, 842), (612, 792)]))
        # A red stamp of 4 x 2 pixels, fully opaque.
        stamp = bytes([255, 220, 0, 0]) * 8
        box = (350.0, 60.0, 550.0, 140.0)
        self.assertEqual(pades(signer, source, self.path("s.pdf"), page=2, box=box, stamp=stamp, stamp_size=(4, 2)),
                         (0, 0, ""))
        width, height, signed = self.render(self.path("s.pdf"), "signed", 2)
        _, _, original = self.render(source, "original", 2)
        self.assertEqual((width, height), (612, 792))
        left, top, right, bottom = 350, 792 - 140, 550, 792 - 60

        def pixel(image, x, y):
            at = 3 * (y * width + x)
            return tuple(image[at:at + 3])

        changed_outside = [(x, y) for y in range(0, height, 4) for x in range(0, width, 4)
                           if not (left - 2 <= x <= right + 2 and top - 2 <= y <= bottom + 2)
                           and pixel(signed, x, y) != pixel(original, x, y)]
        self.assertEqual(changed_outside, [])
        near = lambda a, b: all(abs(p - q) < 40 for p, q in zip(a, b))  # noqa: E731
        for x, y in ((left + 1, (top + bottom) // 2), (right - 1, (top + bottom) // 2), ((left + right) // 2, top + 1),
                     ((left + right) // 2, bottom - 1)):
            self.assertTrue(near(pixel(signed, x, y), BORDER), (x, y, pixel(signed, x, y)))
        reds = [(x, y) for y in range(top, bottom) for x in range(left, right) if near(pixel(signed, x, y), (220, 0, 0))]
        self.assertTrue(reds, "the stamp is not drawn in the box")
        self.assertEqual(engine.get_pades_signatures(self.path("s.pdf"))[1], [(2, (left, top, 200, 80), 1,
                                                                               "Signature1")])
        # The first page is untouched.
        self.assertEqual(self.render(self.path("s.pdf"), "p1", 1)[2], self.render(source, "o1", 1)[2])

    def test_page_details_and_failures(self):
        source = self.write("two.pdf", pdf([(595, 842), (612.5, 792)]))
        cases = [(1, (595.0, 842.0), 1), (2, (612.5, 792.0), 2), (0, (595.0, 842.0), 1), (-1, (612.5, 792.0), 2),
                 (9, (612.5, 792.0), 2), (3, (612.5, 792.0), 3)]
        for page, size, resolved in cases:
            with self.subTest(page=page):
                self.assertEqual(engine.get_pdf_page_details(source, page), (0, size, resolved))
        broken = self.write("broken.pdf", b"no pdf at all")
        self.assertEqual(engine.get_pdf_page_details(broken, 1)[0], 95)
        self.assertEqual(engine.get_pades_signatures(broken), (95, []))
        self.assertEqual(pades(self.handles()["signer"], broken, self.path("b.pdf"))[0], 95)
        self.assertFalse(os.path.exists(self.path("b.pdf")))
        self.assertEqual(engine.get_pades_signatures(source), (0, []))

    def encrypted(self, name, user, qpdf_key=None):
        """The test PDF encrypted with an owner password: by pypdf (RC4) or by qpdf with its key arguments."""
        import io
        import pypdf
        plain = self.write(name + ".plain.pdf", pdf([(595, 842), (420, 595)]))
        if qpdf_key is None:
            writer = pypdf.PdfWriter()
            for page in pypdf.PdfReader(plain).pages:
                writer.add_page(page)
            writer.encrypt(user_password=user, owner_password="proprietario")
            encrypted = io.BytesIO()
            writer.write(encrypted)
            return self.write(name + ".pdf", encrypted.getvalue())
        self.run_tool("qpdf", "--allow-weak-crypto", "--encrypt", user, "proprietario", *qpdf_key, "--", plain,
                      self.path(name + ".pdf"))
        return self.path(name + ".pdf")

    def test_owner_password_only_signs_like_any_other(self):
        import pypdf
        signer = self.handles()["signer"]
        stamp = bytes([255, 200, 30, 30]) * 12 * 8
        cases = [("RC4 128 bit, by pypdf", None), ("RC4 40 bit", ["40"]), ("RC4 128 bit", ["128", "--use-aes=n"]),
                 ("AES 128 bit", ["128", "--use-aes=y"]), ("AES 256 bit", ["256"])]
        for name, key in cases:
            with self.subTest(name):
                if key is not None and not shutil.which("qpdf"):
                    self.skipTest("qpdf is not installed")
                source = self.encrypted(name, "", key)
                self.assertEqual(engine.get_pdf_page_details(source, 2)[:2], (0, (420, 595)))
                once, twice = self.path(name + ".signed.pdf"), self.path(name + ".twice.pdf")
                self.assertEqual(pades(signer, source, once, page=3, stamp=stamp, stamp_size=(12, 8)), (0, 0, ""))
                self.assertEqual(pades(signer, once, twice, box=(100.0, 100.0, 300.0, 180.0)), (0, 0, ""))
                report = self.pdfsig(twice)
                self.assertEqual(report.count("Signature is Valid."), 2, report)
                self.assertNotIn("Total document signed", report.split("Signature #2")[0], report)
                if shutil.which("qpdf"):
                    self.run_tool("qpdf", "--check", twice)
                # Strings and streams of the update read back with the document's key.
                reader = pypdf.PdfReader(twice)
                self.assertTrue(reader.decrypt(""))
                widgets = [a.get_object() for a in reader.pages[0]["/Annots"]]
                self.assertEqual([str(w["/T"]) for w in widgets], ["Signature1", "Signature2"])
                self.assertEqual((widgets[0]["/V"]["/Reason"], widgets[0]["/V"]["/Location"]), ("Approvo", "Roma"))
                self.assertIn(b"Firmato digitalmente da Rossi Mario", widgets[1]["/AP"]["/N"].get_data())
                self.assertEqual(engine.get_pades_signatures(twice)[0], 0)

    def test_user_password_is_a_protected_original(self):
        source = self.encrypted("aperto", "aperto")
        self.assertEqual(engine.get_pades_signatures(source), (24, []))
        self.assertEqual(engine.get_pdf_page_details(source, 1)[0], 24)
        self.assertEqual(pades(self.handles()["signer"], source, self.path("c.pdf"))[0], 24)
        self.assertFalse(os.path.exists(self.path("c.pdf")))

    def test_wrong_pin_writes_nothing(self):
        source = self.write("doc.pdf", pdf([(595, 842)]))
        result = pades(self.handles()["signer"], source, self.path("w.pdf"), pin="0000")
        self.assertEqual(result[:2], (26, 0xA0))
        self.assertFalse(os.path.exists(self.path("w.pdf")))
        __import__("demotoken").unlock_token(self.profile)

    def test_every_page_and_an_existing_signed_field(self):
        signer = self.handles()["signer"]
        source = self.write("doc.pdf", pdf([(595, 842), (595, 842)]))
        self.assertEqual(pades(signer, source, self.path("all.pdf"), page=3), (0, 0, ""))
        self.assertIn("Signature is Valid.", self.pdfsig(self.path("all.pdf")))
        fields = engine.get_pades_signatures(self.path("all.pdf"))[1]
        # The field's widget on the first page, its appearance on every other one.
        self.assertEqual([(f[0], f[2], f[3]) for f in fields], [(1, 1, "Signature1")])
        import pypdf
        first, second = (p["/Annots"][0].get_object() for p in pypdf.PdfReader(self.path("all.pdf")).pages)
        self.assertEqual((second["/Subtype"], second["/AP"].raw_get("/N").idnum),
                         ("/Stamp", first["/AP"].raw_get("/N").idnum))
        # The only field on page 1 is signed already: it cannot take a second signature.
        self.assertEqual(pades(signer, self.path("all.pdf"), self.path("again.pdf"), existing=0)[0], 95)


class Xades(ProfileCase):
    DOCUMENT = (b'<?xml version="1.0" encoding="UTF-8"?>\n<fattura xmlns="urn:demo:fattura">'
                b'<riga n="1">Consulenza</riga><riga n="2">Trasferta</riga></fattura>\n')

    def sign(self, source, output, mode, transforms=(), xpath="", c14n=0, key_info=1, add=0, hash_algorithm=0,
             pin=PIN, policy=("", "", 0, "")):
        return engine.xades_sign(self.handles()["signer"], pin, source, output, hash_algorithm, mode, 0, c14n,
                                 list(transforms), "it", xpath, add, key_info, "/r", "/p", 0, *policy)

    def test_signature_policy(self):
        source = self.write("fattura.xml", self.DOCUMENT)
        output = self.path("policy.xml")
        policy = ("1.3.6.1.4.1.99999.2.1", "https://firmademo.invalid/policy.pdf", 0, "ab" * 32)
        self.assertEqual(self.sign(source, output, 1, policy=policy), (0, 0, ""))
        self.xmlsec(output)
        document = self.read("policy.xml")
        for part in (b"<xades:Identifier Qualifier=\"OIDAsURN\">urn:oid:1.3.6.1.4.1.99999.2.1</xades:Identifier>",
                     b"<xades:SPURI>https://firmademo.invalid/policy.pdf</xades:SPURI>",
                     base64.b64encode(bytes.fromhex("ab" * 32))):
            self.assertIn(part, document)
        refused = self.sign(source, self.path("bad.xml"), 1, policy=("1.2.3", "", 0, "zz"))
        self.assertEqual(refused[0], engine.UNNAMED_FAILURE)
        self.assertFalse(os.path.exists(self.path("bad.xml")))

    def xmlsec(self, path, ok=True, which=1, external=None):
        # xmlsec1 reads a relative reference from its working folder: the file is named to it.
        files = ("--url-map:" + os.path.basename(external), external) if external else ()
        return self.run_tool("xmlsec1", "--verify", "--node-xpath",
                             "(//*[local-name()='Signature'])[%d]" % which, "--trusted-pem", self.pem("root"), "--untrusted-pem",
                             self.pem("ca"), "--id-attr:Id", "http://uri.etsi.org/01903/v1.3.2#:SignedProperties",
                             "--id-attr:Id", "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                             "http://www.w3.org/2000/09/xmldsig#:Object", "--id-attr:Id", "urn:demo:fattura:fattura",
                             *files, path, ok=ok)

    def test_modes_verify_with_the_demo_root(self):
        source = self.write("fattura.xml", self.DOCUMENT)
        text = self.write("nota.txt", b"testo non XML\n\x00")
        cases = [("enveloped", source, 1, (), "", 0, 1, 0), ("enveloping", source, 0, (), "", 2, 0, 0),
                 ("internal detached", source, 2, (), "", 1, 1, 0), ("non-XML input", text, 3, (), "", 0, 0, 0),
                 ("enveloped node by XPath with SHA-1", source, 1, (), "/*", 3, 1, 1),
                 ("XPath filter transform", source, 1, [(9, "//*[local-name()='riga'][1]")], "", 0, 0, 0),
                 # The picker's path names elements of the document's default namespace.
                 ("picker's path in a default namespace", source, 1, (), "/fattura[1]/riga[2]", 0, 1, 0),
                 # The signature beside the file it names, XML or not.
                 ("external detached", text, 4, (), "", 0, 1, 0)]
        for name, path, mode, transforms, xpath, c14n, key_info, hash_algorithm in cases:
            with self.subTest(name):
                output = self.path(name.replace(" ", "_") + ".xml")
                self.assertEqual(self.sign(path, output, mode, transforms, xpath, c14n, key_info,
                                           hash_algorithm=hash_algorithm), (0, 0, ""))
                self.xmlsec(output, external=path if mode == 4 else None)
                document = self.read(os.path.basename(output))
                self.assertIn(b"SignedProperties", document)
                self.assertIn(b"<xades:SigningTime>", document)
                self.assertIn(b"<xades:CertDigest>", document)

    def test_external_detached_reference_resolves_from_the_signature_folder(self):
        # Run where the signature is, with no URL map, xmlsec1 finds the content by the
        # reference alone.
        os.makedirs(self.path("dati"), exist_ok=True)
        os.makedirs(self.path("firme/xml"), exist_ok=True)
        content = self.write("dati/data.xml", b"<dati>uno</dati>")
        cases = [("another folder", self.path("firme/xml/data.xml.xml"), "../../dati/data.xml"),
                 ("one folder", self.path("dati/beside.xml"), "data.xml")]
        for name, output, uri in cases:
            with self.subTest(name):
                self.assertEqual(self.sign(content, output, 4), (0, 0, ""))
                with open(output, "rb") as signature:
                    self.assertIn(('URI="%s"' % uri).encode(), signature.read())
                done = subprocess.run(
                    ["xmlsec1", "--verify", "--trusted-pem", self.pem("root"), "--untrusted-pem", self.pem("ca"),
                     "--id-attr:Id", "http://uri.etsi.org/01903/v1.3.2#:SignedProperties",
                     "--id-attr:Id", "http://www.w3.org/2000/09/xmldsig#:KeyInfo", os.path.basename(output)],
                    cwd=os.path.dirname(output), capture_output=True, timeout=120)
                self.assertEqual(done.returncode, 0, done.stderr)

    def test_time_stamp_over_the_signature_value(self):
        import base64
        from lxml import etree
        source = self.write("fattura.xml", self.DOCUMENT)
        output = self.path("ts.xml")
        timestamp = ("https://tsa.example", "", "", "", "proxy:8080", "", "", 1, 0, 0)
        self.assertEqual(engine.xades_sign(self.handles()["signer"], PIN, source, output, 0, 1, 1, 0, [], "it", "",
                                           0, 1, "/r", "/p", 0, "", "", 0, "", *timestamp), (0, 0, ""))
        self.xmlsec(output)
        root = etree.parse(output).getroot()
        value = root.find(".//{http://www.w3.org/2000/09/xmldsig#}SignatureValue")
        stamp = root.find(".//{http://uri.etsi.org/01903/v1.3.2#}EncapsulatedTimeStamp")
        self.write("ts.tst", base64.b64decode(stamp.text))
        self.write("value.c14n", etree.tostring(value, method="c14n", exclusive=True))
        done = self.run_tool("openssl", "ts", "-reply", "-token_in", "-in", self.path("ts.tst"), "-text")
        self.assertIn(b"Hash Algorithm: sha1", done.stdout)
        self.run_tool("openssl", "ts", "-verify", "-token_in", "-in", self.path("ts.tst"), "-data",
                      self.path("value.c14n"), "-CAfile", self.pem("root"))

    def test_tampered_document_fails(self):
        source = self.write("fattura.xml", self.DOCUMENT)
        external = self.write("esterno.bin", b"\x00\x01 dati")
        self.sign(external, self.path("esterno.xml"), 4)
        self.xmlsec(self.path("esterno.xml"), external=external)
        self.write("esterno.bin", b"\x00\x02 dati")
        self.assertNotEqual(self.xmlsec(self.path("esterno.xml"), ok=False, external=external).returncode, 0)
        self.sign(source, self.path("s.xml"), 1)
        self.write("t.xml", self.read("s.xml").replace(b"Consulenza", b"Consulenze"))
        self.assertNotEqual(self.xmlsec(self.path("t.xml"), ok=False).returncode, 0)
        # Outside the filtered node a change goes unseen, inside it does not.
        self.sign(source, self.path("f.xml"), 1, [(9, "//*[local-name()='riga'][1]")])
        self.write("f2.xml", self.read("f.xml").replace(b"Trasferta", b"Trasferte"))
        self.xmlsec(self.path("f2.xml"))
        self.write("f3.xml", self.read("f.xml").replace(b"Consulenza", b"Consulenze"))
        self.assertNotEqual(self.xmlsec(self.path("f3.xml"), ok=False).returncode, 0)

    def test_added_signature_keeps_the_first(self):
        source = self.write("fattura.xml", self.DOCUMENT)
        self.sign(source, self.path("one.xml"), 1)
        self.assertEqual(self.sign(self.path("one.xml"), self.path("two.xml"), 2, add=1), (0, 0, ""))
        self.assertEqual(self.read("two.xml").count(b"<ds:SignatureValue>"), 2)
        self.xmlsec(self.path("two.xml"), which=1)
        self.xmlsec(self.path("two.xml"), which=2)

    def test_failures(self):
        broken = self.write("rotto.xml", b"<fattura><riga></fattura>")
        source = self.write("fattura.xml", self.DOCUMENT)
        cases = [("malformed", broken, 1, "", (), PIN, 145), ("no such node", source, 1, "/nessuno", (), PIN, 38),
                 ("unknown transform", source, 1, "", [(77, "")], PIN, 38), ("wrong PIN", source, 1, "", (), "1", 26)]
        for name, path, mode, xpath, transforms, pin, status in cases:
            with self.subTest(name):
                output = self.path(name + ".xml")
                self.assertEqual(self.sign(path, output, mode, transforms, xpath, pin=pin)[0], status)
                self.assertFalse(os.path.exists(output))
        __import__("demotoken").unlock_token(self.profile)


if __name__ == "__main__":
    unittest.main()
