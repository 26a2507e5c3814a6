"""The demo encryption identity: its certificate, its token key and its PKCS#12 file."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import certdict  # noqa: E402
import demofiles  # noqa: E402
import demopki  # noqa: E402
import demotoken  # noqa: E402
from support import SOFTHSM, ProfileCase  # noqa: E402


class EncryptionIdentity(ProfileCase):
    def test_certificate_enciphers_keys_and_does_not_sign(self):
        from cryptography import x509
        cert = demofiles.encryption_certificate(self.profile)
        usage = cert.extensions.get_extension_for_class(x509.KeyUsage).value
        self.assertTrue(usage.key_encipherment)
        self.assertFalse(usage.content_commitment)
        self.assertFalse(usage.digital_signature)
        self.assertEqual(certdict.certificate_dict(cert)["non_repudiation"], 0)
        # It chains to the demo CA, as the signing identities do.
        self.run_tool("openssl", "verify", "-CAfile", self.pem("root"), "-untrusted", self.pem("ca"),
                      "-purpose", "smimeencrypt", self.pem(demopki.ENCRYPTION_NAME))

    def test_token_and_pkcs12_hold_the_same_key(self):
        from cryptography.hazmat.primitives.asymmetric import padding
        from cryptography.hazmat.primitives.serialization import Encoding, pkcs12
        cert = demofiles.encryption_certificate(self.profile)
        secret = os.urandom(32)
        wrapped = cert.public_key().encrypt(secret, padding.PKCS1v15())
        self.assertEqual(demotoken.encryption_key(self.profile).decrypt(wrapped), secret)
        with open(demofiles.p12_path(self.profile), "rb") as f:
            key, p12_cert, issuers = pkcs12.load_key_and_certificates(
                f.read(), demopki.P12_PASSWORD.encode())
        self.assertEqual(key.decrypt(wrapped, padding.PKCS1v15()), secret)
        self.assertEqual(p12_cert.public_bytes(Encoding.DER), cert.public_bytes(Encoding.DER))
        self.assertEqual(len(issuers), 2)
        # Outside tools open the file with the documented password, and with no other.
        p12 = demofiles.p12_path(self.profile)
        self.run_tool("openssl", "pkcs12", "-in", p12, "-passin", "pass:" + demopki.P12_PASSWORD, "-noout")
        self.assertNotEqual(self.run_tool("openssl", "pkcs12", "-in", p12, "-passin", "pass:wrong", "-noout",
                                          ok=False).returncode, 0)

    def test_signing_listing_leaves_it_out_the_full_listing_has_it(self):
        with demotoken.Token(self.profile, SOFTHSM) as token:
            signing = [c[0] for c in token.certificates()]
            every = [c[0] for c in token.certificates(signing_only=False)]
        self.assertEqual(sorted(signing), sorted(demopki.DEMO_NAMES))
        self.assertEqual(sorted(every), sorted(demopki.DEMO_NAMES + (demopki.ENCRYPTION_NAME,)))


if __name__ == "__main__":
    unittest.main()
