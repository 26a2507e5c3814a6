"""What the stand-in writes reaches its final name only complete."""

import os
import signal
import stat
import subprocess
import sys
import tempfile
import unittest

import outputfile


class OutputFile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.target = os.path.join(self.folder.name, "firmato.p7m")

    def tearDown(self):
        self.folder.cleanup()

    def entries(self):
        return sorted(os.listdir(self.folder.name))

    def test_a_failed_write_leaves_the_old_file_and_no_temporary(self):
        with open(self.target, "wb") as f:
            f.write(b"originale")
        with self.assertRaises(RuntimeError):
            with outputfile.replacing(self.target) as f:
                f.write(b"mezzo")
                raise RuntimeError("interrotto")
        with open(self.target, "rb") as f:
            self.assertEqual(f.read(), b"originale")
        self.assertEqual(self.entries(), ["firmato.p7m"])

    def test_a_killed_writer_leaves_nothing_under_the_final_name(self):
        # The writer dies by SIGKILL half way through, as a process killed during a call.
        script = ("import os, signal, outputfile\n"
                  "with outputfile.replacing(%r) as f:\n"
                  "    f.write(b'x' * 1000000)\n"
                  "    f.flush()\n"
                  "    os.kill(os.getpid(), signal.SIGKILL)\n" % self.target)
        run = subprocess.run([sys.executable, "-B", "-c", script], env=dict(os.environ))
        self.assertEqual(run.returncode, -signal.SIGKILL)
        self.assertFalse(os.path.exists(self.target))
        left = self.entries()
        self.assertEqual(len(left), 1)
        self.assertTrue(left[0].startswith(".firmato.p7m.") and left[0].endswith(".part"), left)

    def test_modes(self):
        mask = os.umask(0o022)
        try:
            outputfile.write(self.target, b"uscita")
            private = os.path.join(self.folder.name, "chiave")
            outputfile.write(private, "segreto", 0o600)
        finally:
            os.umask(mask)
        self.assertEqual(stat.S_IMODE(os.stat(self.target).st_mode), 0o644)
        self.assertEqual(stat.S_IMODE(os.stat(private).st_mode), 0o600)
        with open(private, encoding="utf-8") as f:
            self.assertEqual(f.read(), "segreto")
        self.assertEqual(self.entries(), ["chiave", "firmato.p7m"])


if __name__ == "__main__":
    unittest.main()
