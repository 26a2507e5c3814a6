"""Decryption of envelopes made by openssl: token and PKCS#12 keys, wrong secrets, odd files."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import _encryptModule_ as engine  # noqa: E402
import cmsdecrypt  # noqa: E402
import demofiles  # noqa: E402
import demopki  # noqa: E402
import demotoken  # noqa: E402
import softhsm  # noqa: E402
from support import PIN, SOFTHSM, ProfileCase  # noqa: E402

CONTENT = b"Contenuto riservato\n" * 300


class Decryption(ProfileCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        os.environ["RESOURCEDIR"] = cls.root
        # A key of this test's own, in a PKCS#12 file, and a stranger's certificate.
        for name in ("own", "stranger"):
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                            "/CN=Destinatario %s" % name, "-days", "30", "-keyout",
                            os.path.join(cls.root, name + ".key"), "-out", os.path.join(cls.root, name + ".pem")],
                           check=True, capture_output=True)
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", os.path.join(cls.root, "own.key"), "-in",
                        os.path.join(cls.root, "own.pem"), "-passout", "pass:segreto", "-out",
                        os.path.join(cls.root, "own.p12")], check=True, capture_output=True)
        subprocess.run(["openssl", "pkcs12", "-export", "-nokeys", "-in", os.path.join(cls.root, "own.pem"),
                        "-passout", "pass:segreto", "-out", os.path.join(cls.root, "nokey.p12")],
                       check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        os.environ.pop("RESOURCEDIR", None)
        super().tearDownClass()

    def envelope(self, name, recipients, cipher="-aes256", form="DER"):
        source = self.write("content", CONTENT)
        output = self.path(name)
        self.run_tool("openssl", "cms", "-encrypt", "-binary", cipher, "-in", source, "-outform", form, "-out",
                      output, *recipients)
        return output

    def test_token_recipient_opens_every_form(self):
        signer = self.pem("signer")
        cases = [("aes256.p7e", "-aes256", "DER", "2.16.840.1.101.3.4.1.42"),
                 ("aes128.p7e", "-aes128", "PEM", "2.16.840.1.101.3.4.1.2"),
                 ("3des.p7e", "-des3", "SMIME", "1.2.840.113549.3.7")]
        for name, cipher, form, oid in cases:
            with self.subTest(name=name):
                path = self.envelope(name, [self.path_of("stranger.pem"), signer], cipher, form)
                status, context, recipient = engine.get_recipient(path, SOFTHSM)
                self.assertEqual(status, 0)
                self.assertEqual(engine.is_recipient_none(recipient), 0)
                handle, label, data = engine.get_recipient_certificate(recipient, self.root, self.profile)
                self.assertEqual(data["subject"], "Rossi Mario")
                self.assertEqual(label, "signer?id=signer?")
                self.assertEqual(engine.get_encryption_algorithm(context, recipient),
                                 (0, oid, "1.2.840.113549.1.1.1"))
                self.assertEqual(engine.decrypt_key(context, recipient, PIN), (0, 0, ""))
                out = self.path(name + ".out")
                self.assertEqual(engine.get_content(context, out), 0)
                self.assertEqual(self.read(name + ".out"), CONTENT)

    def test_demo_encryption_identity_in_the_token_and_its_pkcs12(self):
        cert = os.path.join(self.profile, "democerts", demopki.ENCRYPTION_NAME + ".pem")
        path = self.envelope("demo.p7e", [cert])
        status, context, recipient = engine.get_recipient(path, SOFTHSM)
        self.assertEqual((status, engine.is_recipient_none(recipient)), (0, 0))
        self.assertEqual(engine.get_recipient_certificate(recipient, self.root, self.profile)[1],
                         "encryption?id=encryption?")
        self.assertEqual(engine.decrypt_key(context, recipient, PIN), (0, 0, ""))
        self.assertEqual(engine.get_content(context, self.path("card.out")), 0)
        context = engine.get_recipient(path, SOFTHSM)[1]
        self.assertEqual(engine.decrypt_key_p12(context, demofiles.p12_path(self.profile),
                                                demopki.P12_PASSWORD), (0, 0, ""))
        self.assertEqual(engine.get_content(context, self.path("p12.out")), 0)
        self.assertEqual(self.read("card.out"), CONTENT)
        self.assertEqual(self.read("p12.out"), CONTENT)

    def test_envelopes_of_the_encryption_module_open_with_token_and_pkcs12(self):
        import base64
        from cryptography.hazmat.primitives.serialization import Encoding
        der = demofiles.encryption_certificate(self.profile).public_bytes(Encoding.DER)
        source = self.write("lettera.pdf", CONTENT)
        for algorithm, pem in ((0, 0), (1, 1), (2, 0)):
            with self.subTest(algorithm=algorithm, pem=pem):
                path = self.path("lettera%d.pdf.p7e" % algorithm)
                self.assertEqual(engine.encrypt(source, path, [base64.b64encode(der).decode()], algorithm, pem), 0)
                status, context, recipient = engine.get_recipient(path, SOFTHSM)
                self.assertEqual((status, engine.is_recipient_none(recipient)), (0, 0))
                self.assertEqual(engine.decrypt_key(context, recipient, PIN), (0, 0, ""))
                self.assertEqual(engine.get_content(context, self.path("token.out")), 0)
                self.assertEqual(self.read("token.out"), CONTENT)
                context = engine.get_recipient(path, SOFTHSM)[1]
                self.assertEqual(engine.decrypt_key_p12(context, demofiles.p12_path(self.profile),
                                                        demopki.P12_PASSWORD), (0, 0, ""))
                self.assertEqual(engine.get_content(context, self.path("p12.out")), 0)
                self.assertEqual(self.read("p12.out"), CONTENT)

    def path_of(self, name):
        return os.path.join(self.root, name)

    def test_wrong_then_locked_pin(self):
        path = self.envelope("pin.p7e", [self.pem("signer")])
        status, context, recipient = engine.get_recipient(path, SOFTHSM)
        codes = [engine.decrypt_key(context, recipient, "0000")[:2] for _ in range(4)]
        self.assertEqual(codes, [(26, softhsm.CKR_PIN_INCORRECT)] * 2 + [(26, softhsm.CKR_PIN_LOCKED)] * 2)
        self.assertEqual(engine.get_content(context, self.path("none")), 1)
        demotoken.unlock_token(self.profile)
        self.assertEqual(engine.decrypt_key(context, recipient, PIN)[0], 0)

    def test_no_recipient_in_the_token_and_the_pkcs12_route(self):
        path = self.envelope("own.p7e", [self.path_of("own.pem")])
        status, context, recipient = engine.get_recipient(path, SOFTHSM)
        self.assertEqual((status, engine.is_recipient_none(recipient)), (0, 1))
        cases = [(self.path_of("own.p12"), "sbagliata", 57), (self.path_of("nokey.p12"), "segreto", 56),
                 (self.path_of("own.p12"), "segreto", 0)]
        for p12, password, expected in cases:
            with self.subTest(p12=p12, password=password):
                self.assertEqual(engine.decrypt_key_p12(context, p12, password)[0], expected)
        self.assertEqual(engine.get_content(context, self.path("own.out")), 0)
        self.assertEqual(self.read("own.out"), CONTENT)
        # A PKCS#12 key of no recipient opens nothing.
        other = self.envelope("signer.p7e", [self.pem("signer")])
        context = engine.get_recipient(other, SOFTHSM)[1]
        self.assertEqual(engine.decrypt_key_p12(context, self.path_of("own.p12"), "segreto")[0], 56)

    def test_damaged_truncated_and_unwritable_name_their_cause(self):
        import errno
        from unittest import mock
        from asn1crypto import cms
        path = self.envelope("d.p7e", [self.pem("signer")])
        data = self.read("d.p7e")
        # One byte changed inside the recipient's encrypted key: openssl says "bad decrypt".
        key = cms.ContentInfo.load(data)["content"]["recipient_infos"][0].chosen["encrypted_key"].native
        at = data.index(key) + len(key) // 2
        damaged = self.write("damaged.p7e", data[:at] + bytes([data[at] ^ 0x01]) + data[at + 1:])
        status, context, recipient = engine.get_recipient(damaged, SOFTHSM)
        self.assertEqual(status, 0)
        self.assertEqual(engine.decrypt_key(context, recipient, PIN)[0], cmsdecrypt.DAMAGED)
        # Its first 200 bytes: an envelope cut short, not a file that is no envelope.
        truncated = self.write("truncated.p7e", data[:200])
        self.assertEqual(engine.get_recipient(truncated, SOFTHSM)[0], cmsdecrypt.TRUNCATED)
        # The content written where it cannot be: each cause its own status.
        status, context, recipient = engine.get_recipient(path, SOFTHSM)
        self.assertEqual(engine.decrypt_key(context, recipient, PIN)[0], 0)
        os.mkdir(self.path("cartella"))
        self.assertEqual(engine.get_content(context, self.path("cartella")), 22)
        for number, expected in [(errno.EACCES, 20), (errno.EPERM, 20), (errno.ENOSPC, 21), (errno.EROFS, 23)]:
            with self.subTest(errno.errorcode[number]), \
                    mock.patch("outputfile.os.open", side_effect=OSError(number, os.strerror(number))):
                self.assertEqual(engine.get_content(context, self.path("out")), expected)
        self.assertFalse(os.path.exists(self.path("out")))

    def test_files_and_modules_that_do_not_fit(self):
        path = self.envelope("m.p7e", [self.pem("signer")])
        cases = [(self.write("plain.txt", b"non cifrato"), SOFTHSM, 48, False),
                 (self.path("missing.p7e"), SOFTHSM, 48, False),
                 (path, "/nessuno/libmodulo.so", 1, True),
                 (path, "", 0, True)]
        for source, module, expected, has_context in cases:
            with self.subTest(source=source, module=module):
                status, context, recipient = engine.get_recipient(source, module)
                self.assertEqual(status, expected)
                self.assertEqual(context is not None, has_context)
        self.assertEqual(engine.is_recipient_none(None), 1)
        self.assertEqual(engine.decrypt_key(None, None, PIN)[0], 29)


if __name__ == "__main__":
    unittest.main()
