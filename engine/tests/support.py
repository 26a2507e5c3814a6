"""What the stand-in's tests share: a demo profile, outside tools, small PDF fixtures."""

import os
import shutil
import subprocess
import tempfile
import unittest

import demofiles
import softhsm

SOFTHSM = "/usr/lib/softhsm/libsofthsm2.so"
PIN = softhsm.USER_PIN


class ProfileCase(unittest.TestCase):
    """A test class with one demo profile (token and PKI made once) and a work folder."""

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="engine-")
        cls.profile = os.path.join(cls.root, "profile")
        os.mkdir(cls.profile)
        demofiles.ensure(cls.profile)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=self.root)
        os.environ.pop("ENGINE_SCENARIO", None)
        os.environ.pop("ENGINE_CALL_LOG", None)

    def path(self, name):
        return os.path.join(self.work, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def pem(self, name):
        return demofiles.certificate_path(self.profile, name)

    def run_tool(self, *arguments, ok=True):
        done = subprocess.run(arguments, capture_output=True, timeout=120)
        if ok:
            self.assertEqual(done.returncode, 0, (arguments, done.stdout, done.stderr))
        return done

    def handles(self, module=SOFTHSM):
        import _signModule_
        status, _, message, entries = _signModule_.get_certificates(
            module, self.root, "it", self.profile, "", 0, 0, "", "", "", "", "", "", "", "")
        self.assertEqual(status, 0, message)
        return {entry[3]: entry[0] for entry in entries}


def pdf(pages):
    """A small PDF with one page per (width, height), each with a line of text."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    kids = []
    for number, (width, height) in enumerate(pages, 1):
        content = b"BT /F1 18 Tf 40 %d Td (Pagina %d) Tj ET" % (int(height) - 60, number)
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %s %s] /Contents %d 0 R "
                       b"/Resources << /Font << /F1 3 0 R >> >> >>"
                       % (("%g" % width).encode(), ("%g" % height).encode(), len(objects)))
        kids.append(len(objects))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % k for k in kids), len(kids))
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def ppm(path):
    """Width, height and RGB bytes of a binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6"
    return int(fields[1]), int(fields[2]), fields[4]
