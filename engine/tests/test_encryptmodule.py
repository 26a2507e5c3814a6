"""The encryption stand-in: configuration, recipients, contacts, envelopes, directory."""

import base64
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import _encryptModule_ as engine  # noqa: E402
import demofiles  # noqa: E402
import demopki  # noqa: E402
import softhsm  # noqa: E402
import slapdfixture  # noqa: E402
from support import SOFTHSM, ProfileCase  # noqa: E402


def der_of(profile, name):
    from cryptography.hazmat.primitives.serialization import Encoding
    return demofiles.certificate(profile, name).public_bytes(Encoding.DER)


def b64(der):
    return base64.b64encode(der).decode("ascii")


class Configuration(ProfileCase):
    def test_defaults_override_and_corrupted_resources(self):
        status, configuration = engine.load_application(self.root, "/nonexistent.rcc")
        self.assertEqual(status, 0)
        self.assertEqual(configuration["profile_path"], "$RESOURCEDIR/profile")
        self.assertEqual(configuration["sign_pkcs11"], softhsm.DEFAULT_MODULE)

        override = self.write("conf.json", json.dumps({"encrypt_cache_contacts_list": 1}).encode())
        os.environ["ENCRYPT_CONFIGURATION"] = override
        try:
            self.assertEqual(engine.load_application(self.root, "")[1]["encrypt_cache_contacts_list"], "1")
        finally:
            del os.environ["ENCRYPT_CONFIGURATION"]
        self.assertEqual(engine.load_application(self.root, self.write("x.rcc", b"not qres"))[0], 55)


class Recipients(ProfileCase):
    def tearDown(self):
        for der in (der_of(self.profile, "revoked"),):
            engine.remove_certificate_from_store(b64(der), self.root, self.profile)

    def listing(self, pkcs11=SOFTHSM):
        status, entries, sources = engine.get_encryption_certificates(self.root, self.profile, pkcs11)
        self.assertEqual(status, 0)
        self.assertEqual(len(sources.split(":")) if sources else 0, len(entries))
        return [(d["b64"], d["tags"], d["non_repudiation"], label) for d, label in entries], sources

    def test_card_certificates_carry_their_key_usage(self):
        entries, sources = self.listing()
        by_der = {der: (tags, nr, label) for der, tags, nr, label in entries}
        encryption = b64(demofiles.encryption_certificate(self.profile).public_bytes(
            __import__("cryptography.hazmat.primitives.serialization", fromlist=["Encoding"]).Encoding.DER))
        self.assertEqual(by_der[encryption][:2], (["pkcs11"], 0))
        self.assertTrue(by_der[encryption][2].startswith("encryption_"))
        self.assertEqual(by_der[b64(der_of(self.profile, "signer"))][:2], (["pkcs11"], 1))
        self.assertEqual(set(sources.split(":")), {"smartcard"})

    def test_contacts_added_listed_and_removed(self):
        der = der_of(self.profile, "revoked")
        self.assertEqual(engine.add_certificate_to_store(b64(der), self.root, self.profile), 0)
        folder = os.path.join(self.profile, "otherpeople")
        self.assertEqual(os.stat(folder).st_mode & 0o777, 0o700)
        self.assertTrue(all(os.stat(os.path.join(folder, n)).st_mode & 0o777 == 0o600 for n in os.listdir(folder)))
        # Without a card module only the contacts are listed.
        entries, sources = self.listing("")
        self.assertEqual([(d, t) for d, t, _, _ in entries], [(b64(der), ["other_people"])])
        self.assertEqual(sources, "contatti")
        # A module that does not load hides the card, not the contacts.
        self.assertEqual(len(self.listing("/nonexistent/libpkcs11.so")[0]), 1)
        self.assertEqual(engine.remove_certificate_from_store(b64(der), self.root, self.profile), 0)
        self.assertEqual(self.listing("")[0], [])
        self.assertEqual(engine.remove_certificate_from_store(b64(der), self.root, self.profile), 1)
        self.assertEqual(engine.add_certificate_to_store("bm90IGEgY2VydA==", self.root, self.profile), 1)

    def test_contacts_cache_round_trip(self):
        ders = [der_of(self.profile, "signer"), der_of(self.profile, "revoked")]
        self.assertEqual(engine.get_cached_contacts(self.root, self.work), (0, []))
        self.assertEqual(engine.cache_contacts_list([b64(d) for d in ders], self.work), 0)
        status, entries = engine.get_cached_contacts(self.root, self.work)
        self.assertEqual((status, [d["b64"] for d, _ in entries]), (0, [b64(d) for d in ders]))
        self.assertEqual(engine.cache_contacts_list(["***"], self.work), 1)

    def test_certificate_files(self):
        der = der_of(self.profile, "signer")
        with open(self.pem("signer"), "rb") as f:
            pem = f.read()
        cases = [("DER", der, 0), ("PEM", pem, 0),
                 ("garbage", b"garbage", 1)]
        for name, data, status in cases:
            with self.subTest(name):
                answer = engine.get_certificate_from_file(self.write(name, data), self.root, self.profile)
                self.assertEqual(answer[0], status)
                if status == 0:
                    self.assertEqual(answer[1]["b64"], b64(der))
        self.assertEqual(engine.get_certificate_from_file(self.path("missing"), self.root, self.profile)[0], 1)


class Envelopes(ProfileCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.key = os.path.join(cls.root, "encryption.key")
        import subprocess
        subprocess.run(["openssl", "pkcs12", "-in", demofiles.p12_path(cls.profile), "-nocerts", "-nodes",
                        "-passin", "pass:" + demopki.P12_PASSWORD, "-out", cls.key], check=True,
                       capture_output=True)

    def recipients(self):
        from cryptography.hazmat.primitives.serialization import Encoding
        return [b64(der_of(self.profile, "revoked")),
                b64(demofiles.encryption_certificate(self.profile).public_bytes(Encoding.DER))]

    def test_openssl_opens_every_cipher_and_form(self):
        data = os.urandom(70000) + b"\0fine"
        source = self.write("in.bin", data)
        cases = [(0, 0, "des-ede3-cbc"), (1, 0, "aes-256-cbc"), (2, 1, "aes-128-cbc"), (1, 1, "aes-256-cbc")]
        for algorithm, pem, cipher in cases:
            with self.subTest(cipher=cipher, pem=pem):
                output = self.path("out%d%d.p7e" % (algorithm, pem))
                self.assertEqual(engine.encrypt(source, output, self.recipients(), algorithm, pem), 0)
                form = "PEM" if pem else "DER"
                if pem:
                    self.assertTrue(self.read(os.path.basename(output)).startswith(b"-----BEGIN CMS-----"))
                printed = self.run_tool("openssl", "cms", "-cmsout", "-print", "-inform", form, "-in", output)
                self.assertIn(b"contentEncryptionAlgorithm: \n        algorithm: %s" % cipher.encode(),
                              printed.stdout)
                self.assertEqual(printed.stdout.count(b"ktri"), 2)  # one per recipient
                decrypted = self.path("dec")
                self.run_tool("openssl", "cms", "-decrypt", "-inform", form, "-in", output, "-inkey", self.key,
                              "-recip", self.pem(demopki.ENCRYPTION_NAME), "-binary", "-out", decrypted)
                self.assertEqual(self.read("dec"), data)

    def test_empty_file(self):
        output = self.path("empty.p7e")
        self.assertEqual(engine.encrypt(self.write("empty", b""), output, self.recipients()[1:], 1, 0), 0)
        self.run_tool("openssl", "cms", "-decrypt", "-inform", "DER", "-in", output, "-inkey", self.key,
                      "-out", self.path("dec"))
        self.assertEqual(self.read("dec"), b"")

    def test_failures_leave_nothing_behind(self):
        source = self.write("in.txt", b"testo")
        existing = self.write("kept.p7e", b"old")
        cases = [("unknown algorithm", source, self.recipients(), 3, 19),
                 ("negative algorithm", source, self.recipients(), -1, 19),
                 ("missing input", self.path("missing"), self.recipients(), 1, engine.INPUT_MISSING),
                 ("input that is a folder", self.work, self.recipients(), 1, engine.INPUT_UNREADABLE),
                 ("no recipient", source, [], 1, 1),
                 ("recipient that is no certificate", source, [b64(b"nope")], 1, 1)]
        for name, path, recipients, algorithm, status in cases:
            with self.subTest(name):
                self.assertEqual(engine.encrypt(path, existing, recipients, algorithm, 0), status)
                self.assertEqual(self.read("kept.p7e"), b"old")
                self.assertEqual(sorted(os.listdir(self.work)), ["in.txt", "kept.p7e"])


    def test_output_failures_name_their_cause(self):
        import errno
        from unittest import mock
        source = self.write("in.txt", b"testo")
        folder = self.path("cartella.p7e")
        os.mkdir(folder)
        self.assertEqual(engine.encrypt(source, folder, self.recipients(), 1, 0), engine.OUTPUT_WRITE_FAILED)
        self.assertTrue(os.path.isdir(folder))
        for number, status in [(errno.EACCES, engine.OUTPUT_NOT_WRITABLE), (errno.EROFS, engine.OUTPUT_READ_ONLY),
                               (errno.ENOSPC, engine.OUTPUT_NO_SPACE), (errno.EDQUOT, engine.OUTPUT_NO_SPACE)]:
            with self.subTest(errno.errorcode[number]), \
                    mock.patch("outputfile.os.open", side_effect=OSError(number, os.strerror(number))):
                self.assertEqual(engine.encrypt(source, self.path("x.p7e"), self.recipients(), 1, 0), status)
        self.assertEqual(sorted(os.listdir(self.work)), ["cartella.p7e", "in.txt"])

    def test_a_call_the_program_stops_leaves_nothing_and_answers_cancelled(self):
        # The program's progress callback, answered by the test: "stop" at a chosen
        # report, while the call is held half way through its output.
        import fcntl
        import types
        from unittest import mock
        import notifying
        source = self.write("big.bin", os.urandom(3 * 1024 * 1024))
        output = self.path("big.bin.p7e")
        release = self.path("release")
        for stop_at, expected in [(None, engine.OK), (1, engine.CANCELLED), (4, engine.CANCELLED)]:
            with self.subTest(stop_at=stop_at):
                seen = []

                def callback(*args):
                    seen.append(args)
                    partials = [n for n in os.listdir(self.work) if n.startswith(".big.bin.p7e.")]
                    if len(seen) == 3 and stop_at is None:
                        # Held half way: the partial is there, under its writer's lock as
                        # another process sees it.
                        self.assertEqual(len(partials), 1, partials)
                        probe = ("import fcntl, struct, sys\n"
                                 "with open(sys.argv[1], 'rb') as f:\n"
                                 "    lock = struct.pack('hhqqi', fcntl.F_WRLCK, 0, 0, 0, 0)\n"
                                 "    print(struct.unpack('hhqqi', fcntl.fcntl(f, fcntl.F_GETLK, lock))[0])\n")
                        seen_lock = self.run_tool(sys.executable, "-c", probe, self.path(partials[0])).stdout
                        self.assertEqual(int(seen_lock), fcntl.F_WRLCK)
                    if stop_at is not None and len(seen) >= stop_at:
                        return "stop"
                    if stop_at is None and len(seen) == 6:
                        open(release, "w").close()
                    return 0

                fake = types.SimpleNamespace(callback=callback)
                with mock.patch.object(notifying, "notifier", fake):
                    notifying.hold_until(release)
                    try:
                        status = engine.encrypt(source, output, self.recipients(), 1, 0)
                    finally:
                        notifying.hold_until(None)
                self.assertEqual(status, expected)
                left = sorted(n for n in os.listdir(self.work) if n.startswith((".big", "big.bin.p7e")))
                self.assertEqual(left, ["big.bin.p7e"] if expected == engine.OK else [])
                # A stopped call ends at the report it was answered "stop"; a held one
                # called back until it was released.
                if stop_at is None:
                    self.assertGreater(len(seen), 6)
                else:
                    self.assertEqual(len(seen), stop_at)
                for name in left:
                    os.remove(self.path(name))
                if os.path.exists(release):
                    os.remove(release)


@unittest.skipUnless(slapdfixture.available(), "slapd is not installed")
class Directory(ProfileCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        from cryptography.hazmat.primitives.serialization import Encoding
        cls.encryption = demofiles.encryption_certificate(cls.profile).public_bytes(Encoding.DER)
        cls.revoked = der_of(cls.profile, "revoked")
        cls.directory = slapdfixture.Directory(cls.root, [
            ("RSSMRA80A01H501U", "Mario", "Rossi", "mario.rossi@firmademo.invalid", cls.encryption),
            ("VLLNNA85M41F205X", "Anna", "Villa", "anna(v)@firmademo.invalid", cls.revoked),
            ("VRDLGU70A01F205Z", "Luigi", "Verdi", "luigi.verdi@firmademo.invalid", None)])
        cls.directory.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.directory.__exit__()
        super().tearDownClass()

    def search(self, search_filter, address=None, user="", password=""):
        status, found = engine.get_certificates_from_ldap(address or self.directory.url, search_filter, user,
                                                          password, self.root, self.profile)
        return status, [base64.b64decode(d["b64"]) for d in found]

    def test_filters(self):
        cases = [("surname", "(sn=*ross*)", [self.encryption]),
                 ("any condition", "(|(sn=*ross*)(givenName=*anna*))", [self.encryption, self.revoked]),
                 ("all conditions", "(&(givenName=*Mario*)(mail=*))", [self.encryption]),
                 ("escaped parentheses match literally", "(mail=*anna\\28v\\29*)", [self.revoked]),
                 ("empty filter: everyone with a certificate", "", [self.encryption, self.revoked]),
                 ("an entry without a certificate gives nothing", "(sn=*Verdi*)", [])]
        for name, search_filter, expected in cases:
            with self.subTest(name):
                status, found = self.search(search_filter)
                self.assertEqual(status, 0)
                self.assertEqual(sorted(found), sorted(expected))

    def test_base_in_the_address_and_binding(self):
        base = self.directory.url + "/" + "ou=persone," + slapdfixture.BASE
        self.assertEqual(self.search("(sn=*Rossi*)", base), (0, [self.encryption]))
        self.assertEqual(self.search("(sn=*Rossi*)", self.directory.url + "/ou=altro,dc=firmademo,dc=invalid"),
                         (5, []))
        self.assertEqual(self.search("(sn=*Rossi*)", user=slapdfixture.USER, password=slapdfixture.PASSWORD),
                         (0, [self.encryption]))
        self.assertEqual(self.search("(sn=*Rossi*)", user=slapdfixture.USER, password="wrong"), (1, []))

    def test_failures(self):
        cases = [("malformed filter", "(sn=Rossi", None),
                 ("no server there", "(sn=*)", "ldap://127.0.0.1:1"),
                 ("another scheme", "(sn=*)", "http://127.0.0.1")]
        for name, search_filter, address in cases:
            with self.subTest(name):
                self.assertEqual(self.search(search_filter, address), (1, []))


if __name__ == "__main__":
    unittest.main()
