"""Writes COUNT CAdES envelopes signed in the demo token of RESOURCES/profile, each over a
text of its own, and trust.pem beside them: the demo root and the CA's revocation list,
which is what `openssl cms -verify -crl_check -CAfile` needs to check them.

    make_batch.py RESOURCES OUTPUT COUNT

The engine modules come from PYTHONPATH. One token session signs the whole batch.
"""

import os
import sys

import cms
import democrl
import demofiles
import demotoken
import softhsm
from cryptography.hazmat.primitives.serialization import Encoding

resources, output, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
profile = os.path.join(resources, "profile")
os.makedirs(profile, exist_ok=True)
os.makedirs(output, exist_ok=True)
cert = demofiles.certificate(profile, "signer").public_bytes(Encoding.DER)
chain = [c.public_bytes(Encoding.DER) for c in demofiles.chain(profile)]
with demotoken.Token(profile) as token:
    token.login(softhsm.USER_PIN)
    for i in range(count):
        envelope = cms.sign(b"Documento %04d del lotto di prova.\n" % i, cert, chain,
                            lambda data: token.sign("signer", data, "sha256"))
        with open(os.path.join(output, "documento-%04d.txt.p7m" % i), "wb") as f:
            f.write(envelope)
with open(os.path.join(output, "trust.pem"), "wb") as f:
    f.write(democrl.crl(profile).public_bytes(Encoding.PEM))
    with open(demofiles.certificate_path(profile, "root"), "rb") as root:
        f.write(root.read())
