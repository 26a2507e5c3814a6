#!/usr/bin/python3 -B
"""Signing a 1 MB file through the demo token (CAdES and PAdES), beside openssl cms -sign
of the same file with a key file. Prints the median of a few runs; asserts nothing."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, "@SUITE_COMMONS@/engine")
sys.dont_write_bytecode = True

import _signModule_ as engine  # noqa: E402
import demofiles  # noqa: E402
import softhsm  # noqa: E402

RUNS = 5
SIZE = 1 << 20


def median_ms(work):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        work()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def big_pdf(path):
    # One page whose content stream makes the file about 1 MB.
    text = b"".join(b"BT /F1 6 Tf 20 %d Td (riga %06d del documento di prova) Tj ET\n" % (800 - (i % 130) * 6, i)
                    for i in range(SIZE // 58))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
               b"/Resources << /Font << /F1 5 0 R >> >> >>",
               b"<< /Length %d >>\nstream\n" % len(text) + text + b"\nendstream",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 6\n0000000000 65535 f \n" + b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
    with open(path, "wb") as f:
        f.write(out)


def main():
    folder = tempfile.mkdtemp(prefix="bench-token-")
    try:
        profile = os.path.join(folder, "profile")
        os.mkdir(profile)
        start = time.perf_counter()
        demofiles.ensure(profile)
        made = (time.perf_counter() - start) * 1000
        listing = engine.get_certificates("", folder, "it", profile, "", 0, 0, "", "", "", "", "", "", "", "")
        signer = [e[0] for e in listing[3] if e[3] == "signer"][0]
        data = os.path.join(folder, "file.bin")
        with open(data, "wb") as f:
            f.write(os.urandom(SIZE))
        document = os.path.join(folder, "file.pdf")
        big_pdf(document)

        def cades():
            assert engine.cades_sign(signer, softhsm.USER_PIN, data, data + ".p7m", 0, True, 0, folder, profile,
                                     False, False, "", "", 0, "")[0] == 0

        def pades():
            assert engine.pades_sign(signer, softhsm.USER_PIN, document, document + ".signed.pdf", 1,
                                     (300.0, 60.0, 550.0, 140.0), "Firmato", b"", (0, 0), "", "", "it", 0, 1,
                                     "ETSI.CAdES.detached", -1, "", 1, 1, folder, profile, "", "", 0, "")[0] == 0

        key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=bench",
                        "-keyout", key, "-out", cert, "-days", "2"], check=True, capture_output=True)

        def openssl():
            subprocess.run(["openssl", "cms", "-sign", "-binary", "-nodetach", "-md", "sha256", "-in", data,
                            "-signer", cert, "-inkey", key, "-outform", "DER", "-out", data + ".openssl.p7m"],
                           check=True, capture_output=True)

        print("token and demo PKI made once per profile: %.0f ms" % made)
        print("1 MB file, median of %d runs:" % RUNS)
        print("  CAdES through the token (stand-in engine): %8.1f ms" % median_ms(cades))
        print("  PAdES through the token (stand-in engine): %8.1f ms (%d KB PDF)"
              % (median_ms(pades), os.path.getsize(document) // 1024))
        print("  openssl cms -sign with a key file:          %8.1f ms" % median_ms(openssl))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
