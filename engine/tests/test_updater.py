"""The updater stand-in: the signed local package, the checks before the script, the script."""

import os
import stat
import sys
import types
import unittest

sys.path.insert(0, os.path.dirname(__file__))

# The program registers the progress module before the engine module is imported.
reports = []
answer = {"value": 1}


def _report(name):
    return lambda *args: reports.append((name,) + args) or answer["value"]


sys.modules["progress_controller"] = types.SimpleNamespace(
    **{name: _report(name) for name in ("begin_step", "total_steps", "send_message", "send_log",
                                        "send_progress", "send_total_progress")})

import _updater_ as engine  # noqa: E402
import updatepackage  # noqa: E402
from support import ProfileCase  # noqa: E402

FILES = {"readme.txt": (b"versione 2\n", 0o644), "tools/hello.exe": (b"#!/bin/sh\n", 0o755)}


class Updater(ProfileCase):
    def setUp(self):
        super().setUp()
        del reports[:]
        answer["value"] = 1
        self.package = self.path("package")
        self.updater = os.path.join(self.profile, "updater")
        for name in ("index.bat", "current_version.conf", ".pending_version"):
            if os.path.exists(os.path.join(self.updater, name)):
                os.unlink(os.path.join(self.updater, name))

    def configure(self, source):
        conf = self.path("configuration.conf")
        with open(conf, "w") as f:
            f.write("[updater]\nupdater_demo_source = %s\n" % source)
        return engine.read_configuration(conf)

    def update(self, confirmed=0, mount="/media/cd/"):
        return engine.start_update(self.path("install"), self.updater, self.path("bin"), mount, "",
                                   confirmed, "", "", "")

    def script(self):
        with open(os.path.join(self.updater, "index.bat")) as f:
            return f.read()

    def test_configuration(self):
        self.assertEqual(engine.read_configuration(self.path("none.conf")),
                         (0, {"profile_path": "$RESOURCEDIR/profile"}))
        self.assertEqual(self.configure("/x")[1]["updater_demo_source"], "/x")
        bad = self.write("bad.conf", b"[updater\nx")
        self.assertEqual(engine.read_configuration(bad), (-1, {}))

    def test_no_source_is_no_update(self):
        self.configure("")
        self.assertEqual(self.update(), (engine.NO_UPDATE, 0))

    def test_signed_package_gives_the_script_last(self):
        updatepackage.make(self.package, self.profile, FILES, version=3, admin=1,
                           cdrom={"docs/a.txt": (b"a\n", 0o644)})
        self.configure(self.package)
        self.assertEqual(self.update(), (engine.DOWNLOADED, 1))
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(self.updater, "index.bat")).st_mode), 0o600)
        self.assertEqual(stat.S_IMODE(os.stat(self.updater).st_mode), 0o700)
        download = os.path.join(self.updater, "download", "file")
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(download, "tools/hello.exe")).st_mode), 0o755)
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(download, "readme.txt")).st_mode), 0o644)
        lines = self.script().splitlines()
        self.assertEqual(lines[0], "REM total %d" % (len(lines) - 1))
        self.assertEqual(lines[1], 'cdcopy "/media/cd/"')
        self.assertIn('copy "%s" "%s"' % (os.path.join(download, "readme.txt"),
                                          self.path("install/readme.txt")), lines)
        self.assertIn('"%cdrom%/docs/a.txt"', lines[-2] + lines[-3] + lines[-4])
        self.assertEqual(lines[-1], "REM version 3")
        steps = [r[1] for r in reports if r[0] == "begin_step"]
        self.assertEqual(steps, list(engine.STEPS))
        # The version is recorded when the update is applied; the same package is then no update.
        self.assertEqual(engine.write_current_updater_version(self.profile), (0,))
        self.assertEqual(self.update(), (engine.NO_UPDATE, 0))

    def test_checks_before_anything_is_written(self):
        cases = {
            "manifest changed": lambda: open(os.path.join(self.package, "manifest.txt"), "a").write(
                "file %s 0755 evil.exe\n" % ("0" * 64)),
            "file changed": lambda: open(os.path.join(self.package, "files/readme.txt"), "ab").write(b"x"),
            "signature missing": lambda: os.unlink(os.path.join(self.package, "manifest.p7s")),
        }
        for name, spoil in cases.items():
            with self.subTest(name):
                updatepackage.make(self.package, self.profile, FILES)
                spoil()
                self.configure(self.package)
                self.assertEqual(self.update(), (engine.FAILED, 0))
                self.assertFalse(os.path.exists(os.path.join(self.updater, "index.bat")))

    def test_unsafe_paths_are_refused(self):
        for path in ("../escape.txt", "/etc/passwd", 'a"b'):
            with self.subTest(path):
                with self.assertRaises(updatepackage.PackageError):
                    updatepackage.make(self.path("bad"), self.profile, {path: (b"x", 0o644)})

    def test_optional_stop_and_device(self):
        updatepackage.make(self.package, self.profile, FILES, optional=1, admin=1,
                           cdrom={"docs/a.txt": (b"a\n", 0o644)})
        self.configure(self.package)
        self.assertEqual(self.update(), (engine.OPTIONAL, 1))
        self.assertEqual(self.update(confirmed=1, mount="/"), (engine.FAILED, 0))  # no device
        answer["value"] = 0
        self.assertEqual(self.update(confirmed=1), (engine.STOPPED, 0))
        self.assertFalse(os.path.exists(os.path.join(self.updater, "index.bat")))

    def test_busy_files(self):
        self.assertEqual(engine.windows_check_busy_files("index.bat", "updater.exe", ["a"]), (0, []))


if __name__ == "__main__":
    unittest.main()
