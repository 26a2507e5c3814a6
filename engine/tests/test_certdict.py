"""The certificate dictionary of any certificate, read from its DER."""

import base64
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import certdict  # noqa: E402
import support  # noqa: E402
from support import ProfileCase  # noqa: E402

# A certificate with every extension the dictionary reads, and some it only lists.
EXTENSIONS = """
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Tutte le estensioni
O = Acme, Inc.
[v3]
basicConstraints = critical, CA:TRUE, pathlen:2
keyUsage = critical, digitalSignature, nonRepudiation, keyCertSign
extendedKeyUsage = clientAuth, emailProtection, 1.2.3.4.5
subjectAltName = email:x@esempio.it, DNS:xn--bcher-kva.example, URI:http://ex.it/a%20b, IP:192.0.2.1, dirName:dir
issuerAltName = URI:http://issuer.example
authorityInfoAccess = OCSP;URI:http://ocsp.example, caIssuers;URI:http://ca.example/ca.crt
crlDistributionPoints = URI:http://crl.example/ca.crl, URI:http://crl2.example/ca.crl
certificatePolicies = @policy, 1.2.3.99
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always
nameConstraints = permitted;DNS:example
1.2.3.4.9 = ASN1:UTF8String:qualcosa
[policy]
policyIdentifier = 1.3.6.1.4.1.99.1
CPS.1 = https://cps.example/
[dir]
CN = Nome
O = Uno+Due
"""


class Certificates(ProfileCase):
    """Certificates made by openssl, read back through the dictionary."""

    def make(self, name, *request):
        key, cert = self.path(name + ".key"), self.path(name + ".pem")
        self.run_tool("openssl", "req", "-x509", "-nodes", "-days", "3", "-keyout", key, "-out", cert, *request)
        with open(cert, "rb") as f:
            return f.read()

    def openssl(self, pem, *options):
        done = subprocess.run(["openssl", "x509", "-noout", *options], input=pem, capture_output=True, check=True)
        return done.stdout.decode().strip()

    def test_extensions_read_as_the_fields_show_them(self):
        config = self.write("ext.cnf", EXTENSIONS.encode())
        pem = self.make("ext", "-newkey", "rsa:2048", "-config", config, "-extensions", "v3")
        data = certdict.certificate_dict(certdict.certificate_der(pem))
        fields = data["fields"]
        expected = {
            "basicCostraints": ("Tipo soggetto=CA", "Tipo soggetto=CA\nLimitazione lunghezza percorso=2", "2"),
            "keyUsage": ("Firma digitale, Non ripudio, Firma di certificati",
                         "Firma digitale\nNon ripudio\nFirma di certificati", "2"),
            "extKeyUsage": ("clientAuth, emailProtection, 1.2.3.4.5", "clientAuth\nemailProtection\n1.2.3.4.5",
                            "1"),
            "subjAltName": ("x@esempio.it, xn--bcher-kva.example, http://ex.it/a%20b, 192.0.2.1, "
                            "<Name(CN=Nome,O=Uno\\+Due)>",
                            "x@esempio.it\nxn--bcher-kva.example\nhttp://ex.it/a%20b\n192.0.2.1\n"
                            "<Name(CN=Nome,O=Uno\\+Due)>", "1"),
            "issuerAltName": ("http://issuer.example", "http://issuer.example", "1"),
            "authorityInfoAccess": ("OCSP: http://ocsp.example",
                                    "OCSP: http://ocsp.example\ncaIssuers: http://ca.example/ca.crt", "1"),
            "crlDistributionPoint": ("http://crl.example/ca.crl",
                                     "http://crl.example/ca.crl\nhttp://crl2.example/ca.crl", "1"),
            "cert_policies": ("1.3.6.1.4.1.99.1, 1.2.3.99",
                              "Criterio: 1.3.6.1.4.1.99.1\n  CPS: https://cps.example/\nCriterio: 1.2.3.99", "1"),
            # Listed, not decoded: a structure of its own shows no value, other octets their hex.
            "2.5.29.30": ("2.5.29.30", "", "1"),
            "1.2.3.4.9": ("1.2.3.4.9", "0c 08 71 75 61 6c 63 6f 73 61", "1"),
        }
        for key, value in expected.items():
            with self.subTest(key):
                self.assertEqual(fields[key], value)
        ski = self.openssl(pem, "-ext", "subjectKeyIdentifier").splitlines()[-1].strip()
        self.assertEqual(fields["sujectKeyID"][0], ski.replace(":", " ").lower())
        self.assertEqual(fields["authorityKeyID"][1], "ID chiave=" + fields["sujectKeyID"][0])
        self.assertEqual(data["general_info"],
                         ["Firma digitale", "Non ripudio", "Firma di certificati", "Protezione della posta elettronica"])
        self.assertEqual(data["general_info_details"]["Non ripudio"],
                         {"Manuale operativo (CPS)": "https://cps.example/", "Criterio del certificato": "1.2.3.99"})
        self.assertEqual((data["non_repudiation"], data["is_qualified"], data["is_legal_valid"]), (1, 0, 0))

    def test_labels_in_the_language_passed(self):
        config = self.write("ext.cnf", EXTENSIONS.encode())
        der = certdict.certificate_der(self.make("lang", "-newkey", "rsa:2048", "-config", config, "-extensions", "v3"))
        cases = [("en", "Non-repudiation", "Certificate policy", "Certification practice statement (CPS)",
                  "Subject type=CA\nPath length constraint=2", "E-mail protection"),
                 ("en_US", "Non-repudiation", "Certificate policy", "Certification practice statement (CPS)",
                  "Subject type=CA\nPath length constraint=2", "E-mail protection"),
                 ("it", "Non ripudio", "Criterio del certificato", "Manuale operativo (CPS)",
                  "Tipo soggetto=CA\nLimitazione lunghezza percorso=2", "Protezione della posta elettronica"),
                 ("C", "Non ripudio", "Criterio del certificato", "Manuale operativo (CPS)",
                  "Tipo soggetto=CA\nLimitazione lunghezza percorso=2", "Protezione della posta elettronica")]
        for language, purpose, policy, cps, constraints, email in cases:
            with self.subTest(language):
                data = certdict.certificate_dict(der, language=language)
                self.assertEqual(data["general_info_details"][purpose],
                                 {cps: "https://cps.example/", policy: "1.2.3.99"})
                self.assertEqual(data["fields"]["basicCostraints"][1], constraints)
                self.assertIn(email, data["general_info"])
                self.assertEqual(data["non_repudiation"], 1)
        # The signing listing passes its language on.
        import _signModule_
        for language, purpose in (("en", "Non-repudiation"), ("it", "Non ripudio")):
            entries = _signModule_.get_certificates(support.SOFTHSM, self.root, language, self.profile, "", 0, 0,
                                                    "", "", "", "", "", "", "", "")[3]
            self.assertIn(purpose, entries[0][2]["general_info"])

    def test_identity_as_openssl_reads_it(self):
        # Each kind of key, a name without common name needing escapes, SHA-1 and SHA-256 signatures.
        cases = [
            ("rsa", ["-newkey", "rsa:2048", "-subj", "/CN=Rsa/O=Uno"], "Rsa", 2048, "sha256WithRSAEncryption"),
            ("ec", ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-384", "-subj", "/CN=Ec"], "Ec", 384,
             "ecdsa-with-SHA256"),
            ("ed25519", ["-newkey", "ed25519", "-subj", "/O=Senza nome/OU=#primo/C=IT"],
             "C=IT,OU=\\#primo,O=Senza nome", 0, "ed25519"),
            ("sha1", ["-newkey", "rsa:1024", "-sha1", "-subj", "/CN=Vecchio/O= spazi , virgola "], "Vecchio", 1024,
             "sha1WithRSAEncryption"),
        ]
        for name, request, subject, bits, algorithm in cases:
            with self.subTest(name):
                pem = self.make(name, *request)
                der = certdict.certificate_der(pem)
                data = certdict.certificate_dict(der)
                self.assertEqual(data["subject"], subject)
                self.assertEqual(data["issuer"], subject)
                self.assertEqual(data["key_length"], bits)
                self.assertEqual(data["fields"]["signAlgo"][0], algorithm)
                self.assertEqual(data["fields"]["version"][0], "V3")
                self.assertEqual(data["serialNumber"].upper(),
                                 self.openssl(pem, "-serial").split("=")[1].rjust(len(data["serialNumber"]), "0"))
                fingerprint = self.openssl(pem, "-fingerprint", "-sha1").split("=")[1]
                self.assertEqual(data["fields"]["thum"][0], fingerprint.replace(":", " ").lower())
                self.assertEqual(base64.b64decode(data["b64"]), der)
                spki = subprocess.run(["openssl", "x509", "-noout", "-pubkey"], input=pem, capture_output=True,
                                      check=True).stdout
                spki_der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "DER"], input=spki,
                                          capture_output=True, check=True).stdout
                self.assertEqual(data["fields"]["publicKey"][1], " ".join("%02x" % b for b in spki_der))
                end = self.openssl(pem, "-enddate", "-dateopt", "iso_8601").split("=")[1]
                self.assertEqual(data["notAfter"], end.replace("-", "").replace(":", "").replace(" ", "")[:14])

    def test_der_or_pem_and_nothing_else(self):
        pem = self.make("any", "-newkey", "rsa:2048", "-subj", "/CN=Qualunque")
        der = subprocess.run(["openssl", "x509", "-outform", "DER"], input=pem, capture_output=True,
                             check=True).stdout
        self.assertEqual(certdict.certificate_der(pem), der)
        self.assertEqual(certdict.certificate_der(b"\n  " + pem), der)
        self.assertEqual(certdict.certificate_der(der), der)
        with open(self.path("any.key"), "rb") as f:
            key = f.read()
        refused = {"a private key": key, "bytes": b"\x00\x01 qualcosa", "empty": b"", "cut short": der[:-10],
                   "trailing bytes": der + b"\x00\x00", "a sequence of nothing": b"\x30\x00",
                   "PEM of broken bytes": b"-----BEGIN CERTIFICATE-----\nMAA=\n-----END CERTIFICATE-----\n"}
        for name, data in refused.items():
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    certdict.certificate_der(data)


if __name__ == "__main__":
    unittest.main()
