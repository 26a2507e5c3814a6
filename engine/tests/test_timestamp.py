"""The time-stamp stand-in: every form checked by its outside tool, saved queries, failures."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import _tsModule_ as engine  # noqa: E402
import demotoken  # noqa: E402
import softhsm  # noqa: E402
from support import PIN, ProfileCase, pdf  # noqa: E402

FUNCTIONS = {"tsr": "create_timestamp_tsr", "tst": "create_timestamp_tst", "m7m": "create_timestamp_m7m",
             "tsd": "create_timestamp_rfc5544", "pdf": "create_timestamp_pdf"}


class TimeStampForms(ProfileCase):
    def setUp(self):
        super().setUp()
        os.environ.pop("RESOURCEDIR", None)

    def stamp(self, form, source, output, tsq=0, algorithm=0, address="https://tsa.firmademo.invalid",
              identity=0, pin=0, oid=""):
        return getattr(engine, FUNCTIONS[form])(source, output, address, "utente", "segreto", oid, tsq,
                                                algorithm, self.root, "", "", "", identity, pin)

    def verify_token(self, stamp, data, token=False):
        arguments = ["openssl", "ts", "-verify", "-data", data, "-in", stamp, "-CAfile", self.pem("root")]
        if token:
            arguments.insert(3, "-token_in")
        return self.run_tool(*arguments)

    def test_each_form_is_accepted_by_its_tool(self):
        source = self.write("contratto.txt", b"Contratto di prova\n" * 50)
        for form in ("tsr", "tst", "tsd", "m7m"):
            with self.subTest(form=form):
                output = self.path("contratto.txt." + form)
                self.assertEqual(self.stamp(form, source, output), (0, 0, ""))
                if form == "tsr":
                    self.verify_token(output, source)
                elif form == "tst":
                    self.verify_token(output, source, token=True)
                elif form == "tsd":
                    # The token inside the RFC 5544 envelope stamps the content it carries.
                    from asn1crypto import cms
                    data = cms.ContentInfo.load(self.read("contratto.txt.tsd"))["content"]
                    self.assertEqual(data["content"].native, self.read("contratto.txt"))
                    token = data["temporal_evidence"].chosen[0]["time_stamp"]
                    self.write("inner.tst", token.dump())
                    self.verify_token(self.path("inner.tst"), source, token=True)
                else:
                    import email
                    message = email.message_from_bytes(self.read("contratto.txt.m7m"))
                    parts = {p.get_content_type(): p for p in message.get_payload()}
                    self.write("inner.tsr", parts["application/timestamp-reply"].get_payload(decode=True))
                    self.verify_token(self.path("inner.tsr"), source)
        other = self.write("altro.txt", b"un altro file")
        self.assertNotEqual(subprocess.run(["openssl", "ts", "-verify", "-data", other, "-in",
                                            self.path("contratto.txt.tsr"), "-CAfile", self.pem("root")],
                                           capture_output=True).returncode, 0)

    def test_pdf_document_time_stamp_is_listed_by_pdfsig(self):
        source = self.write("doc.pdf", pdf([(595, 842)]))
        output = self.path("doc-timestamped.pdf")
        self.assertEqual(self.stamp("pdf", source, output), (0, 0, ""))
        self.assertTrue(self.read("doc-timestamped.pdf").startswith(self.read("doc.pdf")))
        done = self.run_tool("pdfsig", output, ok=False)
        text = done.stdout.decode()
        self.assertIn("Signature #1", text, text)
        self.assertIn("Firma Demo Time Stamping Authority", text, text)
        self.assertIn("Total document signed", text, text)
        # The token's imprint is over the byte range the dictionary names.
        import re
        stamped = self.read("doc-timestamped.pdf")
        self.assertIn(b"/SubFilter /ETSI.RFC3161", stamped)
        a, b, c, d = (int(v) for v in re.search(rb"/ByteRange \[(\d+) (\d+) (\d+) (\d+)", stamped).groups())
        covered = self.write("covered", stamped[a:a + b] + stamped[c:c + d])
        from asn1crypto import cms
        token = cms.ContentInfo.load(bytes.fromhex(stamped[a + b + 1:c - 1].decode())).dump()
        self.verify_token(self.write("doc.tst", token), covered, token=True)

    def test_saved_query_beside_the_output(self):
        source = self.write("a.txt", b"query")
        for option, stamped in ((1, True), (2, False)):
            with self.subTest(option=option):
                output = self.path("q%d.txt.tsr" % option)
                self.assertEqual(self.stamp("tsr", source, output, tsq=option, algorithm=1, oid="1.2.3.4"),
                                 (0, 0, ""))
                query = self.path("q%d.txt.tsq" % option)
                text = self.run_tool("openssl", "ts", "-query", "-in", query, "-text").stdout.decode()
                self.assertIn("sha1", text)
                self.assertIn("1.2.3.4", text)
                self.assertEqual(os.path.exists(output), stamped)
        self.assertEqual(self.stamp("pdf", self.write("d.pdf", pdf([(300, 300)])), self.path("d-ts.pdf"), tsq=2),
                         (0, 0, ""))
        self.run_tool("openssl", "ts", "-query", "-in", self.path("d-ts.tsq"), "-text")
        self.assertFalse(os.path.exists(self.path("d-ts.pdf")))

    def test_signed_request_needs_the_right_pin(self):
        import _signModule_
        source = self.write("s.txt", b"firmata")
        entries = _signModule_.get_certificates("", self.root, "it", self.profile, "", 0)[3]
        signer = [e[0] for e in entries if e[3] == "signer"][0]
        address = "https+p7m://tsa.firmademo.invalid"
        status, code, _ = self.stamp("tsr", source, self.path("s.tsr"), address=address, identity=signer, pin="0000")
        self.assertEqual((status, code), (26, softhsm.CKR_PIN_INCORRECT))
        self.assertFalse(os.path.exists(self.path("s.tsr")))
        self.assertEqual(self.stamp("tsr", source, self.path("s.tsr"), address=address, identity=signer, pin=PIN),
                         (0, 0, ""))
        self.verify_token(self.path("s.tsr"), source)
        demotoken.unlock_token(self.profile)

    def test_failures_leave_no_output(self):
        self.assertEqual(self.stamp("tsr", self.path("missing"), self.path("m.tsr"))[0], engine.FILE_ERROR)
        self.assertEqual(self.stamp("pdf", self.write("x.pdf", b"not a pdf"), self.path("x-ts.pdf"))[0], 1)
        self.assertEqual(sorted(os.listdir(self.work)), ["x.pdf"])

    def test_unwritable_outputs_name_the_file(self):
        source = self.write("u.txt", b"dati")
        for form in ("tsr", "pdf"):
            with self.subTest(form):
                if form == "pdf":
                    source = self.write("u.pdf", pdf([(300, 300)]))
                blocked = self.path("blocked." + form)
                os.mkdir(blocked)
                status, code, message = self.stamp(form, source, blocked)
                self.assertEqual((status, code), (engine.CANNOT_WRITE, 0))
                self.assertTrue(message.startswith("Impossibile scrivere il file %s: " % blocked), message)
                self.assertTrue(os.path.isdir(blocked))

    def test_outputs_follow_the_umask(self):
        source = self.write("m.txt", b"dati")
        for mask, mode in ((0o022, 0o644), (0o077, 0o600)):
            with self.subTest(oct(mask)):
                output = self.path("m%o.tsr" % mask)
                previous = os.umask(mask)
                try:
                    self.assertEqual(self.stamp("tsr", source, output), (0, 0, ""))
                finally:
                    os.umask(previous)
                self.assertEqual(os.stat(output).st_mode & 0o777, mode)

    def test_configuration_and_corrupted_resources(self):
        status, configuration = engine.load_application(self.root, self.path("none.rcc"))
        self.assertEqual(status, 0)
        self.assertEqual(configuration["timestamp_default_format"], "tsd")
        self.assertEqual(engine.load_application(self.root, self.write("bad.rcc", b"nope"))[0], 55)


if __name__ == "__main__":
    unittest.main()
