#!/usr/bin/python3 -B
"""A 100 MB file enveloped for the demo encryption certificate through the engine's encrypt
call (AES-256-CBC, DER), beside openssl cms -encrypt -binary -aes256 -outform DER of the
same file to the same certificate. Prints the medians and their ratio (target: within
1.2x); asserts nothing."""

import base64
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, "@SUITE_COMMONS@/engine")
sys.dont_write_bytecode = True

import _encryptModule_ as engine  # noqa: E402
import demofiles  # noqa: E402
import demopki  # noqa: E402

RUNS = 5
SIZE = 100 << 20


def main():
    from cryptography.hazmat.primitives.serialization import Encoding
    work = tempfile.mkdtemp(prefix="bench-envelope-")
    try:
        profile = os.path.join(work, "profile")
        os.mkdir(profile)
        cert = demofiles.certificate_path(profile, demopki.ENCRYPTION_NAME)
        recipient = base64.b64encode(demofiles.encryption_certificate(profile).public_bytes(Encoding.DER)).decode()
        source = os.path.join(work, "big.bin")
        with open(source, "wb") as f:
            for _ in range(SIZE >> 20):
                f.write(os.urandom(1 << 20))
        engine_out, openssl_out = os.path.join(work, "engine.p7e"), os.path.join(work, "openssl.p7e")

        def through_engine():
            if engine.encrypt(source, engine_out, [recipient], 1, 0) != 0:
                raise SystemExit("the engine's encrypt failed")

        def through_openssl():
            subprocess.run(["openssl", "cms", "-encrypt", "-binary", "-aes256", "-outform", "DER",
                            "-in", source, "-out", openssl_out, cert], check=True)

        # Interleaved, so both see the same page cache and load.
        engine_times, openssl_times = [], []
        for _ in range(RUNS):
            engine_times.append(median_ms_once(through_engine))
            openssl_times.append(median_ms_once(through_openssl))
        ours, theirs = statistics.median(engine_times), statistics.median(openssl_times)
        print("openssl cms -encrypt   %8.1f ms" % theirs)
        print("engine encrypt         %8.1f ms  (%.2fx)" % (ours, ours / theirs))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def median_ms_once(work):
    start = time.perf_counter()
    work()
    return (time.perf_counter() - start) * 1000


if __name__ == "__main__":
    main()
