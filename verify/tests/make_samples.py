"""Writes the demo-signed samples of verify.exe's program tests into a folder, signed
with the signing stand-in through the demo token of an installation's profile.

    make_samples.py COMMONS OUTPUT
"""

import os
import sys

commons, output = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(commons, "engine"))

import _signModule_ as engine  # noqa: E402
import democerts  # noqa: E402

profile = os.path.join(commons, "profile")
os.makedirs(profile, exist_ok=True)
os.makedirs(output, exist_ok=True)
PIN = democerts.USER_PIN


def path(name):
    return os.path.join(output, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)
    return path(name)


def check(result):
    if result[0] != 0:
        raise SystemExit("signing failed: %r" % (result,))


def cades(who, source, target):
    check(engine.cades_sign(engine.DemoKey(profile, who), PIN, source, path(target), 0, 1, 0, commons, profile,
                            0, 0, "", "", 0, ""))


letter = write("lettera.txt", b"Contenuto firmato della lettera.\n")
cades("signer", letter, "lettera.txt.p7m")
cades("revoked", letter, "revocata.txt.p7m")
check(engine.cades_add_countersign(engine.DemoKey(profile, "signer"), PIN, path("lettera.txt.p7m"),
                                   path("controfirmata.txt.p7m"), "1", 0, 1, 0, commons, profile, "", "", 0, ""))
altered = bytearray(open(path("lettera.txt.p7m"), "rb").read())
at = altered.index(b"lettera")
altered[at] ^= 0x20
write("alterata.txt.p7m", bytes(altered))

source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "samples",
                      "documento-di-prova.pdf")
check(engine.pades_sign(engine.DemoKey(profile, "signer"), PIN, source, path("documento.pdf"), 1,
                        (100.0, 500.0, 300.0, 580.0), "Firmato per approvazione", b"", (0, 0), "Roma", "Approvo",
                        "it", 0, 1, "ETSI.CAdES.detached", -1, "", 1, 1, commons, profile, "", "", 0, ""))
cades("signer", path("documento.pdf"), "contratto.pdf.p7m")

invoice = write("fattura-in-chiaro.xml", b'<?xml version="1.0" encoding="UTF-8"?>\n'
                b"<fattura><importo>100</importo></fattura>\n")
check(engine.xades_sign(engine.DemoKey(profile, "signer"), PIN, invoice, path("fattura.xml"), 0, 1, 0, 0, [],
                        "it", "", 0, 1, commons, profile, 0, "", "", 0, ""))
os.remove(invoice)
print("ok")
