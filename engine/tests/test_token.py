"""The demo token, CAdES signatures made in it and the demo time-stamp authority."""

import base64
import email
import os
import subprocess
import sys
import unittest
import unittest.mock
import zipfile

sys.path.insert(0, os.path.dirname(__file__))

import _signModule_ as engine  # noqa: E402
import demofiles  # noqa: E402
import demotoken  # noqa: E402
import demotsa  # noqa: E402
import pintries  # noqa: E402
import softhsm  # noqa: E402
import tokenrun  # noqa: E402
from asn1crypto import cms, tsp  # noqa: E402
from support import PIN, SOFTHSM, ProfileCase  # noqa: E402


def cades(handle, pin, source, output, hash_algorithm=0, b64=0, detached=False, profile="", timestamp=(),
          policy=("", "", 0, "")):
    return engine.cades_sign(handle, pin, source, output, hash_algorithm, True, b64, "/r", profile, detached,
                             False, *policy, *timestamp)


class TokenListing(ProfileCase):
    def test_both_listing_forms_give_the_token_identities(self):
        long_form = engine.get_certificates(SOFTHSM, self.root, "it", self.profile, "", 0, 0, "", "", "", "",
                                            "", "", "", "")
        # The identity choice sends the current folder as profile: the engine's own profile
        # under the resources folder holds the token.
        resources = os.path.dirname(self.profile)
        short_form = engine.get_certificates(SOFTHSM, resources, "", os.getcwd(), "", 0)
        for status, code, message, entries in (long_form, short_form):
            self.assertEqual((status, code), (0, 0), message)
            self.assertEqual([e[3] for e in entries], ["signer", "expired", "revoked"])
            for handle, label, data, _, token_label, pin_flag in entries:
                self.assertIsInstance(handle, engine.DemoKey)
                self.assertEqual(label.split("?")[1], "id=" + handle.name)
                self.assertEqual(token_label, softhsm.TOKEN_LABEL)
                self.assertEqual(pin_flag, 1)
                self.assertEqual(data["b64"], base64.b64encode(
                    demofiles.certificate(self.profile, handle.name).public_bytes(
                        __import__("cryptography.hazmat.primitives.serialization",
                                   fromlist=["Encoding"]).Encoding.DER)).decode())
        self.assertEqual(long_form[3][1][2]["cert_validity"], 8)

    def test_listing_argument_counts(self):
        with self.assertRaises(TypeError):
            engine.get_certificates(SOFTHSM, self.root, "it", self.profile, "", 0, 0)

    def test_module_and_token_failures(self):
        cases = [
            ("module that does not load", "/nonexistent/libpkcs11.so", 1),
            ("empty path is the installation's module", "", 0),
        ]
        for name, module, status in cases:
            with self.subTest(name):
                self.assertEqual(engine.get_card_info(module, self.profile)[0], status)
                listing = engine.get_certificates(module, self.root, "it", self.profile, "", 0, 0, "", "", "", "",
                                                  "", "", "", "")
                self.assertEqual(listing[0], status)

    def test_card_info_reads_the_slot(self):
        status, code, message, info = engine.get_card_info(SOFTHSM, self.profile)
        self.assertEqual(status, 0, message)
        self.assertTrue(info.startswith(softhsm.TOKEN_LABEL + " (SoftHSM"), info)
        self.assertIn("SoftHSM slot ID", info)

    def test_certificate_check_reads_dates_and_revocation_list(self):
        handles = self.handles()
        self.assertEqual({n: engine.check_certificate(h, "", "", 1, 1, 1, 1, "", "", "")[0]
                          for n, h in handles.items()}, {"signer": [], "expired": [8], "revoked": [15]})
        # Only the checks asked for answer: the dates with the chain, the list with CRL or OCSP.
        levels = [((1, 0, 0, 0), [8], []), ((0, 0, 2, 0), [], [15]), ((0, 0, 0, 1), [], [15]),
                  ((0, 1, 0, 0), [], [])]
        for level, expired, revoked in levels:
            with self.subTest(level=level):
                self.assertEqual(engine.check_certificate(handles["expired"], "", "", *level, "", "", "")[0], expired)
                self.assertEqual(engine.check_certificate(handles["revoked"], "", "", *level, "", "", "")[0], revoked)

    def test_demo_configuration_checks_before_signing(self):
        status, configuration = engine.load_application("/r", "configuration.conf")
        self.assertEqual(status, 0)
        self.assertEqual((configuration["sign_check_certificate_chain"],
                          configuration["sign_check_certificate_crl_revocation"]), ("1", "2"))


class Pin(ProfileCase):
    def tearDown(self):
        demotoken.unlock_token(self.profile)

    def sign(self, pin):
        source = self.write("a.txt", b"dati")
        return cades(self.handles()["signer"], pin, source, self.path("a.txt.p7m"), profile=self.profile)

    def test_wrong_pin_then_locked(self):
        # (PIN, status, PKCS#11 code, flag bits the message must hold)
        steps = [
            ("0000", 26, softhsm.CKR_PIN_INCORRECT, pintries.CKF_USER_PIN_COUNT_LOW),
            ("1111", 26, softhsm.CKR_PIN_INCORRECT, pintries.CKF_USER_PIN_FINAL_TRY),
            ("2222", 26, softhsm.CKR_PIN_LOCKED, pintries.CKF_USER_PIN_LOCKED),
            (PIN, 26, softhsm.CKR_PIN_LOCKED, pintries.CKF_USER_PIN_LOCKED),
        ]
        for pin, status, code, bits in steps:
            with self.subTest(pin=pin):
                result = self.sign(pin)
                self.assertEqual(result[:2], (status, code))
                self.assertEqual(int(result[2]) & bits, bits, result)
        self.assertFalse(os.path.exists(self.path("a.txt.p7m")))
        demotoken.unlock_token(self.profile)
        self.assertEqual(self.sign(PIN), (0, 0, ""))

    def test_right_pin_restores_the_tries(self):
        self.assertEqual(self.sign("0000")[1], softhsm.CKR_PIN_INCORRECT)
        self.assertEqual(self.sign(PIN)[0], 0)
        self.assertEqual(self.sign("0000")[1], softhsm.CKR_PIN_INCORRECT)
        self.assertEqual(self.sign("1111")[1], softhsm.CKR_PIN_INCORRECT)
        self.assertEqual(self.sign(PIN)[0], 0)

    def test_no_pin_in_the_token_folder(self):
        self.sign("98765432")
        self.sign(PIN)
        for folder, _, files in os.walk(demofiles.token_folder(self.profile)):
            for name in files:
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                self.assertNotIn(b"98765432", data, name)
                self.assertNotIn(PIN.encode(), data, name)
            self.assertEqual(os.stat(folder).st_mode & 0o077, 0, folder)


class Run(ProfileCase):
    """A run of files shares one session: the token's counters show the loads and logins."""

    def setUp(self):
        super().setUp()
        # A copy of the demo material: these tests change the PIN and spend tries.
        self.own = os.path.join(self.work, "profile")
        os.mkdir(self.own)
        demofiles.copy_demo_material(self.profile, self.own)
        self.handle = engine.DemoKey(self.own, "signer", SOFTHSM)
        self.source = self.write("r.txt", b"uno dei file del lotto")
        self.addCleanup(setattr, tokenrun, "IDLE_SECONDS", tokenrun.IDLE_SECONDS)
        # No pause of a loaded machine between two calls may end a run here, save on purpose.
        tokenrun.IDLE_SECONDS = 600

    def counts(self):
        return demotoken.token_counts(self.own)

    def sign(self, pin, name="r.p7m"):
        return cades(self.handle, pin, self.source, self.path(name))[:2]

    def tries(self):
        with demotoken.Token(self.own) as token:  # other token work: it ends the run's session too
            return pintries.left(token.token_dir)

    def test_files_of_a_run_log_in_once(self):
        start = self.counts()
        for number in range(4):
            self.assertEqual(self.sign(PIN, "%d.p7m" % number), (0, 0))
        stamp = engine.create_timestamp_tsr(self.path("0.p7m"), self.path("0.tsr"), "+p7m://tsa", "", "", "", 0,
                                            "/r", 0, "", "", "", self.own, self.handle, PIN)
        self.assertEqual(stamp, (0, 0, ""))
        self.assertEqual(self.counts(), (start[0] + 1, start[1] + 1))

    def test_a_new_session_once_the_run_is_over(self):
        def idle():
            tokenrun.IDLE_SECONDS = 0

        cases = [
            ("other token work ends the run", lambda: self.tries(), None),
            ("the engine is unloaded", tokenrun.close, None),
            ("idle past the end of the run", None, idle),
        ]
        for name, after_first, before_first in cases:
            with self.subTest(name):
                tokenrun.close()
                if before_first:
                    before_first()
                start = self.counts()
                self.assertEqual(self.sign(PIN), (0, 0))
                if after_first:
                    after_first()
                self.assertEqual(self.sign(PIN), (0, 0))
                self.assertEqual(self.counts()[1], start[1] + 2)

    def test_wrong_pins_count_once_per_attempt(self):
        self.assertEqual(self.sign(PIN), (0, 0))
        # Another PIN never rides on the open session: it is a login attempt of its own.
        start = self.counts()
        self.assertEqual(self.sign("0000"), (26, softhsm.CKR_PIN_INCORRECT))
        self.assertEqual(self.sign("0000"), (26, softhsm.CKR_PIN_INCORRECT))
        self.assertEqual(self.counts()[1], start[1] + 2)
        self.assertEqual(self.tries(), 1)
        self.assertEqual(self.sign(PIN), (0, 0))
        self.assertEqual(self.sign(PIN), (0, 0))
        self.assertEqual(self.counts()[1], start[1] + 3)
        self.assertEqual(self.tries(), pintries.PIN_TRIES)

    def test_pin_changed_by_another_process_ends_the_session(self):
        self.assertEqual(self.sign(PIN), (0, 0))
        change = ("import sys, PyKCS11, demotoken, softhsm\n"
                  "with demotoken.Token(sys.argv[1]) as token:\n"
                  "    session = token.lib.openSession(token.slot, PyKCS11.CKF_SERIAL_SESSION | PyKCS11.CKF_RW_SESSION)\n"
                  "    session.login(softhsm.USER_PIN)\n"
                  "    session.setPin(softhsm.USER_PIN, '24681357')\n")
        self.run_tool(sys.executable, "-B", "-c", change, self.own)
        self.assertEqual(self.sign(PIN), (26, softhsm.CKR_PIN_INCORRECT))
        self.assertEqual(self.sign("24681357"), (0, 0))


class Cades(ProfileCase):
    def verify(self, envelope, content=None, ok=True):
        arguments = ["openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", envelope, "-CAfile",
                     self.pem("root"), "-purpose", "any", "-out", self.path("out")]
        if content:
            arguments += ["-content", content]
        return self.run_tool(*arguments, ok=ok)

    def test_signatures_verify_with_openssl(self):
        source = self.write("contratto.bin", b"Contratto\n\x00\xff" * 50)
        signer = self.handles()["signer"]
        cases = [("attached", 0, 0, False), ("SHA-1", 1, 0, False), ("detached", 0, 0, True),
                 ("Base64", 0, 1, False)]
        for name, hash_algorithm, b64, detached in cases:
            with self.subTest(name):
                output = self.path(name + ".p7m")
                self.assertEqual(cades(signer, PIN, source, output, hash_algorithm, b64, detached, self.profile),
                                 (0, 0, ""))
                der = output
                if b64:
                    der = self.write(name + ".der", base64.b64decode(self.read(name + ".p7m")))
                self.verify(der, source if detached else None)
                if not detached:
                    self.assertEqual(self.read("out"), self.read("contratto.bin"))

    def test_large_content_streams_through_every_form(self):
        # Over a read chunk and not a multiple of a Base64 line: the pieces must join exactly.
        content = os.urandom(1000) * 2400 + b"fine"
        source = self.write("grande.bin", content)
        signer = self.handles()["signer"]
        self.assertEqual(cades(signer, PIN, source, self.path("g.p7m"), b64=1), (0, 0, ""))
        self.assertEqual(self.read("g.p7m"), base64.encodebytes(base64.b64decode(self.read("g.p7m"))))
        self.write("g.der", base64.b64decode(self.read("g.p7m")))
        self.verify(self.path("g.der"))
        self.assertEqual(self.read("out"), content)
        asics = engine.cades_sign(signer, PIN, source, self.path("g.asics"), 0, True, 0, "/r", self.profile, False,
                                  True, "", "", 0, "")
        self.assertEqual(asics, (0, 0, ""))
        with zipfile.ZipFile(self.path("g.asics")) as container:
            self.assertEqual(container.namelist()[0], "mimetype")
            self.assertEqual(container.getinfo("grande.bin").compress_type, zipfile.ZIP_DEFLATED)
            self.assertEqual(container.read("grande.bin"), content)
            self.write("g.p7s", container.read("META-INF/signature.p7s"))
        self.verify(self.path("g.p7s"), source)

    def test_input_changed_while_signing_is_refused(self):
        # Between the reading that gives the digest and the one that copies the content.
        source = self.write("cambia.txt", b"prima versione\n" * 1000)
        copy = engine._Input.copy_to
        changes = [lambda path: open(path, "ab").write(b"aggiunta"),
                   lambda path: open(path, "r+b").write(b"PRIMA")]
        for change in changes:
            with self.subTest(change=changes.index(change)):
                def changed_copy(self, sink, change=change):
                    change(self.path)
                    return copy(self, sink)

                with unittest.mock.patch.object(engine._Input, "copy_to", changed_copy):
                    answer = cades(self.handles()["signer"], PIN, source, self.path("cambia.p7m"))
                self.assertEqual(answer[0], engine.UNNAMED_FAILURE, answer)
                self.assertFalse(os.path.exists(self.path("cambia.p7m")))
                self.assertEqual([n for n in os.listdir(self.work) if n.endswith(".part")], [])

    def test_expired_signer_is_refused_by_openssl(self):
        source = self.write("x.txt", b"x")
        self.assertEqual(cades(self.handles()["expired"], PIN, source, self.path("x.p7m"))[0], 0)
        self.assertIn(b"expired", self.verify(self.path("x.p7m"), ok=False).stderr)

    def test_added_signature_and_countersignature(self):
        source = self.write("d.txt", b"documento")
        handles = self.handles()
        cades(handles["signer"], PIN, source, self.path("d.p7m"))
        added = engine.cades_add_sign(handles["revoked"], PIN, self.path("d.p7m"), self.path("d2.p7m"), 0, True, 0,
                                      "/r", self.profile, "", "", 0, "")
        self.assertEqual(added, (0, 0, ""))
        counter = engine.cades_add_countersign(handles["signer"], PIN, self.path("d2.p7m"), self.path("d3.p7m"),
                                               "2", 0, True, 0, "/r", self.profile, "", "", 0, "")
        self.assertEqual(counter, (0, 0, ""))
        self.verify(self.path("d3.p7m"))
        signed = cms.ContentInfo.load(self.read("d3.p7m"))["content"]
        infos = signed["signer_infos"]
        self.assertEqual(len(infos), 2)
        self.assertIsNone(infos[0]["unsigned_attrs"].native)
        counters = [a for a in infos[1]["unsigned_attrs"] if a["type"].native == "counter_signature"]
        self.assertEqual(len(counters[0]["values"]), 1)
        # A plain file, and one byte that starts as DER does: no envelope, named as such.
        for name, path in (("plain", source), ("one byte", self.write("two.p7m", b"\x30"))):
            with self.subTest(name):
                not_envelope = engine.cades_add_sign(handles["signer"], PIN, path, self.path("e.p7m"), 0, True, 0,
                                                     "/r", self.profile, "", "", 0, "")
                self.assertEqual(not_envelope, (engine.NOT_AN_ENVELOPE, 0, "Il file non è una busta firmata: " + path))
                self.assertFalse(os.path.exists(self.path("e.p7m")))

    def test_signature_policy_is_signed(self):
        source = self.write("p.txt", b"con policy")
        signer = self.handles()["signer"]
        policy = ("1.3.6.1.4.1.99999.2.1", "https://firmademo.invalid/policy.pdf", 1, "0f" * 20)
        self.assertEqual(cades(signer, PIN, source, self.path("p.p7m"), profile=self.profile, policy=policy),
                         (0, 0, ""))
        self.verify(self.path("p.p7m"))
        printed = self.run_tool("openssl", "cms", "-cmsout", "-print", "-inform", "DER", "-in",
                                self.path("p.p7m")).stdout.decode()
        for part in ("id-smime-aa-ets-sigPolicyId", "1.3.6.1.4.1.99999.2.1", "sha1",
                     "https://firmademo.invalid/policy.pdf"):
            self.assertIn(part, printed)
        signed = cms.ContentInfo.load(self.read("p.p7m"))["content"]["signer_infos"][0]["signed_attrs"]
        found = [a for a in signed if a["type"].native == "signature_policy_identifier"][0]["values"][0]
        self.assertEqual(found["sig_policy_hash"]["hash_value"].native, bytes.fromhex("0f" * 20))
        # An added signature carries its own; a hash that is no hash is refused.
        added = engine.cades_add_sign(signer, PIN, self.path("p.p7m"), self.path("p2.p7m"), 0, True, 0, "/r",
                                      self.profile, *policy)
        self.assertEqual(added, (0, 0, ""))
        refused = cades(signer, PIN, source, self.path("bad.p7m"), profile=self.profile,
                        policy=("1.2.3", "", 0, "non esadecimale"))
        self.assertEqual(refused[0], engine.UNNAMED_FAILURE)
        self.assertFalse(os.path.exists(self.path("bad.p7m")))

    def test_failures_name_their_cause(self):
        source = self.write("c.txt", b"contenuto")
        self.write("not-a-folder", b"")
        signer = self.handles()["signer"]
        cases = [("input gone", self.path("gone.txt"), self.path("gone.p7m"), engine.UNNAMED_FAILURE,
                  "File da firmare non trovato: " + self.path("gone.txt")),
                 ("output cannot be written", source, self.path("not-a-folder/c.p7m"), engine.CANNOT_WRITE,
                  "Impossibile scrivere " + self.path("not-a-folder/c.p7m"))]
        for name, input_path, output, status, message in cases:
            with self.subTest(name):
                answer = cades(signer, PIN, input_path, output, profile=self.profile)
                self.assertEqual(answer[:2], (status, 0))
                self.assertTrue(answer[2].startswith(message), answer[2])
                self.assertFalse(os.path.exists(output))
        stamp = engine.create_timestamp_tsr(self.path("gone.p7m"), self.path("gone.tsr"), "", "", "", "", 0, "/r",
                                            0, "", "", "", self.profile, None, "")
        self.assertEqual(stamp[0], engine.UNNAMED_FAILURE)

    def test_embedded_time_stamp_covers_the_signature(self):
        source = self.write("t.txt", b"marcato")
        timestamp = ("https://tsa.example", "u", "p", "", 0, "", "", "", 1, 0, 0)
        output = self.path("t.p7m")
        self.assertEqual(cades(self.handles()["signer"], PIN, source, output, timestamp=timestamp), (0, 0, ""))
        self.verify(output)
        info = cms.ContentInfo.load(self.read("t.p7m"))["content"]["signer_infos"][0]
        token = [a for a in info["unsigned_attrs"] if a["type"].native == "signature_time_stamp_token"][0]
        self.write("t.tst", token["values"][0].dump())
        self.write("t.sig", info["signature"].native)
        self.run_tool("openssl", "ts", "-verify", "-token_in", "-in", self.path("t.tst"), "-data",
                      self.path("t.sig"), "-CAfile", self.pem("root"))


class TimeStamps(ProfileCase):
    def stamp(self, function, signed, output, handle=0, pin=0, b64=0):
        return getattr(engine, function)(signed, output, "https://tsa.example", "", "", "", 0, "/r", b64, "", "",
                                         "", self.profile, handle, pin)

    def ts_verify(self, response, data, token=False):
        arguments = ["openssl", "ts", "-verify", "-in", response, "-data", data, "-CAfile", self.pem("root")]
        if token:
            arguments.insert(3, "-token_in")
        return self.run_tool(*arguments)

    def test_tsr_verifies_for_the_signed_file(self):
        signed = self.write("doc.pdf.p7m", b"\x30firmato" * 40)
        self.assertEqual(self.stamp("create_timestamp_tsr", signed, self.path("doc.pdf.p7m.tsr")), (0, 0, ""))
        self.ts_verify(self.path("doc.pdf.p7m.tsr"), signed)
        other = self.write("other", b"another file")
        done = self.run_tool("openssl", "ts", "-verify", "-in", self.path("doc.pdf.p7m.tsr"), "-data", other,
                             "-CAfile", self.pem("root"), ok=False)
        self.assertNotEqual(done.returncode, 0)

    def test_m7m_holds_the_file_and_its_response(self):
        signed = self.write("doc.pdf.p7m.tmp", b"\x30busta" * 30)
        self.assertEqual(self.stamp("create_timestamp_m7m", signed, self.path("doc.pdf.m7m")), (0, 0, ""))
        message = email.message_from_bytes(self.read("doc.pdf.m7m"))
        self.assertTrue(message.is_multipart())
        parts = {p.get_content_type(): p for p in message.get_payload()}
        envelope = parts["application/pkcs7-mime"]
        self.assertEqual(envelope.get_filename(), "doc.pdf.p7m")
        self.assertEqual(envelope.get_payload(decode=True), self.read("doc.pdf.p7m.tmp"))
        self.write("reply.tsr", parts["application/timestamp-reply"].get_payload(decode=True))
        self.ts_verify(self.path("reply.tsr"), signed)

    def test_tsd_holds_the_content_and_a_token_over_it(self):
        signed = self.write("doc.p7m", b"\x30contenuto" * 20)
        self.assertEqual(self.stamp("create_timestamp_rfc5544", signed, self.path("doc.tsd")), (0, 0, ""))
        info = cms.ContentInfo.load(self.read("doc.tsd"))
        self.assertEqual(info["content_type"].native, "timestamped_data")
        data = info["content"]
        self.assertEqual(data["content"].native, self.read("doc.p7m"))
        self.assertEqual(data["meta_data"]["file_name"].native, "doc.p7m")
        token = data["temporal_evidence"].chosen[0]["time_stamp"]
        self.write("doc.tst", token.dump())
        self.ts_verify(self.path("doc.tst"), signed, token=True)

    def test_signed_request_logs_into_the_token(self):
        signed = self.write("s.p7m", b"\x30s")
        signer = self.handles()["signer"]
        self.assertEqual(self.stamp("create_timestamp_tsr", signed, self.path("s.tsr"), signer, "0000")[:2],
                         (26, softhsm.CKR_PIN_INCORRECT))
        self.assertFalse(os.path.exists(self.path("s.tsr")))
        self.assertEqual(self.stamp("create_timestamp_tsr", signed, self.path("s.tsr"), signer, PIN), (0, 0, ""))
        self.ts_verify(self.path("s.tsr"), signed)
        demotoken.unlock_token(self.profile)

    def test_authority_certificate(self):
        response = tsp.TimeStampResp.load(demotsa.tsa_answer(self.profile, __import__("cms").timestamp_request(
            b"x", "sha1", "1.2.3.4", 7)))
        signed = response["time_stamp_token"]["content"]
        tst = signed["encap_content_info"]["content"].parsed
        self.assertEqual((tst["policy"].native, tst["nonce"].native), ("1.2.3.4", 7))
        self.assertEqual(tst["message_imprint"]["hash_algorithm"]["algorithm"].native, "sha1")
        tsa = demofiles.certificate(self.profile, "tsa")
        usage = tsa.extensions.get_extension_for_oid(__import__("cryptography").x509.oid.ExtensionOID.EXTENDED_KEY_USAGE)
        self.assertTrue(usage.critical)


if __name__ == "__main__":
    unittest.main()
