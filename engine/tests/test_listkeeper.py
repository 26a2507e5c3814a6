"""The trusted-list stand-in: its demo source, the signature check and the store it replaces."""

import os
import subprocess
import sys
import types
import unittest

sys.path.insert(0, os.path.dirname(__file__))

# The program registers the progress module before the engine module is imported.
messages = []
sys.modules["progress_controller"] = types.SimpleNamespace(
    send_message=lambda *args: messages.append(args) or 1)

import _listkeeper_ as engine  # noqa: E402
from support import ProfileCase  # noqa: E402

IDS = ["send_request", "request_recived", "update_store_in_progress", "copying_files",
       "writing_remote_version", "remove_old_store", "loading_new_store"]


class Listkeeper(ProfileCase):
    def check(self, shown=True):
        del messages[:]
        return engine.check_tsl_and_download("https://tsl.invalid/update", self.root, self.profile, True,
                                             "", "", "", shown)

    def configure(self, **keys):
        conf = self.path("configuration.conf")
        with open(conf, "w") as f:
            f.write("[listkeeper]\n" + "".join("%s = %s\n" % item for item in keys.items()))
        return engine.load_application(conf)

    def test_configuration_defaults_and_keys(self):
        self.assertEqual(engine.load_application(self.path("none.conf")),
                         (0, {"profile_path": "$RESOURCEDIR/profile", "tsl_server_url": "https://tsl.invalid/update"}))
        status, values = self.configure(tsl_server_url="https://example.invalid/update")
        self.assertEqual((status, values["tsl_server_url"]), (0, "https://example.invalid/update"))

    def test_update_then_current(self):
        self.configure()
        self.assertEqual(self.check(), (1, 0, ""))
        self.assertEqual([m[1] for m in messages], IDS)
        self.assertEqual(messages[0][0], 1)  # shown: the first message brings the window forward
        store = os.path.join(self.profile, "tsl", "store.p7m")
        checked = subprocess.run(["openssl", "cms", "-verify", "-inform", "DER", "-in", store, "-purpose", "any",
                                  "-CAfile", os.path.join(self.profile, "democerts", "root.pem"), "-out", os.devnull],
                                 capture_output=True)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(self.check(shown=False), (0, 0, ""))
        self.assertEqual(messages[0][0], 0)
        self.assertEqual(sorted(os.listdir(os.path.join(self.profile, "tsl"))), ["remote_version", "store.p7m"])

    def test_sources_that_fail(self):
        foreign_key = self.path("foreign.key")
        foreign_cert = self.path("foreign.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Altro",
                        "-keyout", foreign_key, "-out", foreign_cert, "-days", "2"], check=True, capture_output=True)
        foreign = subprocess.run(["openssl", "cms", "-sign", "-nodetach", "-binary", "-outform", "DER",
                                  "-signer", foreign_cert, "-inkey", foreign_key], input=b"<TrustedList/>",
                                 check=True, capture_output=True).stdout
        cases = [("signed by a stranger", self.write("foreign.p7m", foreign), (20, 0, "")),
                 ("not signed data", self.write("plain.xml", b"<TrustedList/>"), (20, 0, "")),
                 ("empty", self.write("empty.p7m", b""), (143, 0, "")),
                 ("missing", self.path("missing.p7m"), (25, 77, ""))]
        for name, source, outcome in cases:
            with self.subTest(name):
                self.configure(tsl_demo_source=source)
                self.assertEqual(self.check(), outcome)
                self.assertFalse(os.path.exists(os.path.join(self.profile, "tsl", "store.p7m")))


if __name__ == "__main__":
    unittest.main()
