"""The remote account credentials the signing stand-in stores: read by a literal parser,
sealed in the settings file, every other line kept."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import _signModule_ as engine  # noqa: E402
import sealing  # noqa: E402
from support import ProfileCase  # noqa: E402


class RemoteCredentials(ProfileCase):
    def setUp(self):
        super().setUp()
        os.environ["HOME"] = self.work
        self.conf = self.write("default.conf", b"[General]\nlang=it\n\n[pellano]\nother=1\n\n[sign]\nx=\"a, b\"\n")

    def stored(self):
        with open(self.conf, encoding="utf-8") as f:
            return f.read()

    def test_stored_sealed_and_removed(self):
        value = '("anna","a\\"),(\\"b")'
        self.assertEqual(engine.encrypt_remote_signature_tollvane(self.conf, "pellano/auth_token", value), (0, ""))
        text = self.stored()
        self.assertNotIn("anna", text)
        line = [l for l in text.splitlines() if l.startswith("auth_token=")][0]
        self.assertEqual(sealing.unseal(line.split("=", 1)[1]), value)
        self.assertEqual(engine.parse_tollvane_credentials(value), ("anna", 'a"),("b'))
        for kept in ("lang=it", "other=1", 'x="a, b"', "[sign]"):
            self.assertIn(kept, text)
        self.assertEqual(oct(os.stat(self.conf).st_mode & 0o777), "0o600")
        # An empty value takes the credentials away.
        self.assertEqual(engine.encrypt_remote_signature_tollvane(self.conf, "pellano/auth_token", ""), (0, ""))
        self.assertNotIn("auth_token", self.stored())
        self.assertIn("other=1", self.stored())

    def test_values_that_are_not_two_texts_are_refused(self):
        before = self.stored()
        for value in ('("a",__import__("os").getcwd())', '("a","b","c")', '"a"', '("a",1)', "(", "x" * 10):
            with self.subTest(value=value):
                self.assertEqual(engine.encrypt_remote_signature_tollvane(self.conf, "pellano/auth_token", value)[0],
                                 1)
        self.assertEqual(self.stored(), before)

    def test_new_group_in_a_new_file(self):
        path = self.path("new.conf")
        self.assertEqual(engine.encrypt_remote_signature_tollvane(path, "pellano/auth_token", '("u","p")'), (0, ""))
        lines = self.stored_of(path)
        self.assertEqual(lines[0], "[pellano]")
        self.assertTrue(lines[1].startswith("auth_token=fs1:"))

    def stored_of(self, path):
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()


if __name__ == "__main__":
    unittest.main()
