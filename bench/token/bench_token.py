#!/usr/bin/python3 -B
"""Signing through the demo token beside openssl cms -sign with a key file, on the same
files in the same run; every figure is printed as a ratio to its openssl peer.

- a run of 100 small files: one engine process signing them one call at a time, as the
  signing program does, against a loop of 100 openssl processes;
- one 100 MB file, attached: the time of the engine's call and the peak memory of a
  process that makes it, against one openssl process;
- a 1 MB file as CAdES and as PAdES, against openssl on the same file.
Asserts nothing: a figure that misses its goal is printed with "over".
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ENGINE = "@SUITE_COMMONS@/engine"
sys.path.insert(0, ENGINE)
sys.dont_write_bytecode = True

import _signModule_ as engine  # noqa: E402
import demofiles  # noqa: E402
import demotoken  # noqa: E402
import softhsm  # noqa: E402
import tokenrun  # noqa: E402

RUNS = 3
SMALL_FILES = 100
LARGE = 100 << 20
GOAL = 1.5

# One attached CAdES of argv[3] in a process of its own: prints the call's seconds.
LARGE_SIGNER = """
import sys, time
sys.path.insert(0, sys.argv[1])
import _signModule_ as engine, softhsm
handle = engine.DemoKey(sys.argv[2], "signer")
start = time.perf_counter()
answer = engine.cades_sign(handle, softhsm.USER_PIN, sys.argv[3], sys.argv[4], 0, True, 0, "", sys.argv[2],
                           False, False, "", "", 0, "")
assert answer[0] == 0, answer
print(time.perf_counter() - start)
"""


def median_seconds(work):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def peak(arguments):
    """(wall seconds, peak resident kB, standard output) of one process, through GNU time."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + arguments, capture_output=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (arguments[0], done.stderr.decode(errors="replace")))
    return seconds, int(done.stderr.decode().strip().splitlines()[-1]), done.stdout


def big_pdf(path, size):
    # One page whose content stream makes the file about `size` bytes.
    text = b"".join(b"BT /F1 6 Tf 20 %d Td (riga %06d del documento di prova) Tj ET\n" % (800 - (i % 130) * 6, i)
                    for i in range(size // 58))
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


def ratio(name, value, peer, unit, goal=None):
    verdict = ""
    if goal is not None:
        verdict = "  (goal %.1fx: %s)" % (goal, "met" if value <= goal * peer else "over")
    print("  %-46s %6.2fx   (%s against %s)%s" % (name, value / peer, unit % value, unit % peer, verdict))


def main():
    folder = tempfile.mkdtemp(prefix="bench-token-")
    try:
        profile = os.path.join(folder, "profile")
        os.mkdir(profile)
        demofiles.ensure(profile)
        listing = engine.get_certificates("", folder, "it", profile, "", 0, 0, "", "", "", "", "", "", "", "")
        signer = [e[0] for e in listing[3] if e[3] == "signer"][0]
        key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=bench",
                        "-keyout", key, "-out", cert, "-days", "2"], check=True, capture_output=True)

        def openssl(source, output):
            return ["openssl", "cms", "-sign", "-binary", "-nodetach", "-md", "sha256", "-in", source,
                    "-signer", cert, "-inkey", key, "-outform", "DER", "-out", output]

        small = []
        for number in range(SMALL_FILES):
            small.append(os.path.join(folder, "lettera-%03d.txt" % number))
            with open(small[-1], "wb") as f:
                f.write(b"Lettera %03d del lotto di prova.\n" % number + os.urandom(1500))

        def engine_run():
            tokenrun.close()  # each run starts as the program's does: module and login to come
            for path in small:
                assert engine.cades_sign(signer, softhsm.USER_PIN, path, path + ".p7m", 0, True, 0, folder,
                                         profile, False, False, "", "", 0, "")[0] == 0

        def openssl_loop():
            for path in small:
                subprocess.run(openssl(path, path + ".openssl.p7m"), check=True, capture_output=True)

        print("%d small files, CAdES attached, median of %d runs:" % (SMALL_FILES, RUNS))
        before = demotoken.token_counts(profile)
        engine_seconds = median_seconds(engine_run)
        loads, logins = (after - first for after, first in zip(demotoken.token_counts(profile), before))
        ratio("engine run / openssl loop (time)", engine_seconds, median_seconds(openssl_loop), "%.2f s", GOAL)
        print("  the engine's runs: %d module loads, %d logins for %d runs" % (loads, logins, RUNS))

        large = os.path.join(folder, "grande.bin")
        with open(large, "wb") as f:
            for _ in range(LARGE >> 20):
                f.write(os.urandom(1 << 20))
        tokenrun.close()
        times, peaks, openssl_times, openssl_peaks = [], [], [], []
        for _ in range(RUNS):
            _, kilobytes, out = peak([sys.executable, "-B", "-c", LARGE_SIGNER, ENGINE, profile, large,
                                      large + ".p7m"])
            times.append(float(out.decode().strip()))
            peaks.append(kilobytes)
            seconds, kilobytes, _ = peak(openssl(large, large + ".openssl.p7m"))
            openssl_times.append(seconds)
            openssl_peaks.append(kilobytes)
        print("one %d MB file, CAdES attached, median of %d runs:" % (LARGE >> 20, RUNS))
        ratio("engine call / openssl process (time)", statistics.median(times), statistics.median(openssl_times),
              "%.2f s")
        ratio("engine process / openssl (peak memory)", statistics.median(peaks) / 1024,
              statistics.median(openssl_peaks) / 1024, "%.0f MB", GOAL)
        for path in (large, large + ".p7m", large + ".openssl.p7m"):
            os.unlink(path)

        data = os.path.join(folder, "file.bin")
        with open(data, "wb") as f:
            f.write(os.urandom(1 << 20))
        document = os.path.join(folder, "file.pdf")
        big_pdf(document, 1 << 20)

        def cades():
            assert engine.cades_sign(signer, softhsm.USER_PIN, data, data + ".p7m", 0, True, 0, folder, profile,
                                     False, False, "", "", 0, "")[0] == 0

        def pades():
            assert engine.pades_sign(signer, softhsm.USER_PIN, document, document + ".signed.pdf", 1,
                                     (300.0, 60.0, 550.0, 140.0), "Firmato", b"", (0, 0), "", "", "it", 0, 1,
                                     "ETSI.CAdES.detached", -1, "", 1, 1, folder, profile, "", "", 0, "")[0] == 0

        peer = median_seconds(lambda: subprocess.run(openssl(data, data + ".openssl.p7m"), check=True,
                                                     capture_output=True))
        print("1 MB file, median of %d runs, against one openssl cms -sign of it:" % RUNS)
        ratio("CAdES through the token", median_seconds(cades), peer, "%.3f s")
        ratio("PAdES through the token (%d KB PDF)" % (os.path.getsize(document) // 1024), median_seconds(pades),
              peer, "%.3f s")
    finally:
        tokenrun.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
