"""The installer's stand-in: root rights, its step log, the browser's NSS database."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import _utility_ as engine  # noqa: E402


class Utility(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="utility-")
        self.log = os.path.join(self.work, "steps.jsonl")
        os.environ[engine.STEP_LOG_ENV] = self.log
        os.environ.pop(engine.NSS_DB_ENV, None)
        os.environ.pop("ENGINE_SCENARIO", None)
        os.environ.pop("ENGINE_CALL_LOG", None)

    def tearDown(self):
        os.environ.pop(engine.STEP_LOG_ENV, None)
        os.environ.pop(engine.NSS_DB_ENV, None)
        shutil.rmtree(self.work, ignore_errors=True)

    def file(self, name, text=""):
        path = os.path.join(self.work, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_load_application_statuses(self):
        runner = self.file("pysudo.exe")
        conf = self.file("configuration.conf", "[utility]\nProduct_Name = Kestrane X\n")
        corrupt = self.file("corrupt.conf", "[utility\n")
        rows = [
            ("runner", "", runner, conf, 0),
            ("runner that is not there", "", runner + ".missing", conf, 1),
            ("demo password", engine.DEMO_ROOT_PASSWORD, "", conf, 0),
            ("wrong password", engine.DEMO_ROOT_PASSWORD + "x", "", conf, 2),
            ("empty password", "", "", conf, 2),
            ("unreadable configuration", engine.DEMO_ROOT_PASSWORD, "", corrupt, 55),
        ]
        for name, password, sudo, configuration, status in rows:
            with self.subTest(name):
                self.assertEqual(engine.load_application("/bin/Gearloft.exe", configuration, password,
                                                         sudo)[0], status)
        # Keys keep their case: the installer matches them exactly.
        values = engine.load_application("/bin/Gearloft.exe", conf, "", runner)[1]
        self.assertEqual(values, {"profile_path": "$RESOURCEDIR/profile", "Product_Name": "Kestrane X"})

    def test_steps_record_their_arguments_owner_only(self):
        engine.linux_install_drivers("Harnel T9", ["0x2021:0x0001", ""], "it_IT")
        engine.linux_ccid_switch("/r/drivers/convert-omrid")
        engine.linux_is_mozilla_firefox_installed()
        with open(self.log) as f:
            lines = [json.loads(line) for line in f]
        self.assertEqual(lines, [
            {"step": "linux_install_drivers", "args": ["Harnel T9", ["0x2021:0x0001", ""], "it_IT"]},
            {"step": "linux_ccid_switch", "args": ["/r/drivers/convert-omrid"]},
            {"step": "linux_is_mozilla_firefox_installed", "args": []}])
        self.assertEqual(os.stat(self.log).st_mode & 0o777, 0o600)

    def test_browser_configuration_registers_the_module_once(self):
        self.assertEqual(engine.linux_is_mozilla_firefox_installed(), (0,))
        self.assertEqual(engine.linux_configure_mozilla_firefox("it"), (1,))  # nowhere to configure
        nss = os.path.join(self.work, "nss")
        os.mkdir(nss)
        os.environ[engine.NSS_DB_ENV] = nss
        self.assertEqual(engine.linux_is_mozilla_firefox_installed(), (1,))
        self.assertEqual(engine.linux_configure_mozilla_firefox("it"), (0,))
        self.assertEqual(engine.linux_configure_mozilla_firefox("it"), (1,))
        listing = subprocess.run(["modutil", "-list", "-dbdir", "sql:" + nss], capture_output=True, text=True,
                                 env=dict(os.environ, SOFTHSM2_CONF=os.path.join(nss, "softhsm2.conf")))
        self.assertIn(engine.NSS_MODULE_NAME, listing.stdout)
        self.assertIn("libsofthsm2.so", listing.stdout)


if __name__ == "__main__":
    unittest.main()
