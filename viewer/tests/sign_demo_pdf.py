"""Signs a PDF with a visible signature through the signing stand-in and the demo token.

    sign_demo_pdf.py COMMONS PROFILE SOURCE OUTPUT X1 Y1 X2 Y2   (the box in PDF user space)
"""

import os
import sys

commons, profile, source, output = sys.argv[1:5]
box = tuple(float(v) for v in sys.argv[5:9])
sys.path.insert(0, os.path.join(commons, "engine"))

import _signModule_ as engine  # noqa: E402
import demofiles  # noqa: E402
import softhsm  # noqa: E402

os.makedirs(profile, exist_ok=True)
demofiles.ensure(profile)
result = engine.pades_sign(engine.DemoKey(profile, "signer"), softhsm.USER_PIN, source, output, 1, box,
                           "Firmato per approvazione", b"", (0, 0), "Roma", "Approvo", "it", 0, 1,
                           "ETSI.CAdES.detached", -1, "", 1, 1, commons, profile, "", "", 0, "")
sys.exit(0 if result[0] == 0 else "signing failed: %r" % (result,))
