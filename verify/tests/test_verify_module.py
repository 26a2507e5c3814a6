"""The stand-in verification engine on files signed here: by the signing stand-in, by
openssl with the demo key in the demo token (through the PKCS#11 engine) and with a key
of its own, and by pdfsig and xmlsec1 with keys of their own. Each verdict comes from
the file itself."""

import base64
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from cryptography.hazmat.primitives.serialization import Encoding

import _signModule_
import democrl
import demofiles
import softhsm
import verify_module as vm
import verifyentry

ALTERED, UNKNOWN_SIGNER, REVOKED = verifyentry.ALTERED, vm.UNKNOWN_SIGNER, vm.REVOKED
DER = Encoding.DER

XML_DOCUMENT = """<?xml version="1.0" encoding="UTF-8"?>
<fattura><importo>100</importo></fattura>
"""

XML_TEMPLATE = """<?xml version="1.0" encoding="UTF-8"?>
<fattura><importo>100</importo>
<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>
<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
<SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/>
<Reference URI=""><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/></Transforms>
<DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><DigestValue/></Reference>
</SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>
</fattura>
"""


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(*command, **kwargs):
    result = subprocess.run(command, capture_output=True, timeout=60, **kwargs)
    if result.returncode != 0:
        raise AssertionError("%s failed: %s" % (command[0], result.stderr.decode(errors="replace")))
    return result


class VerifyModuleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="verify_module.")
        cls.resources = os.path.join(cls.dir, "Commons")
        os.makedirs(cls.resources)
        status, configuration = vm.initialize_module(cls.resources)
        assert status == 0
        cls.profile = configuration["profile_path"]
        os.makedirs(cls.profile, exist_ok=True)
        # The demo certificates as the outside tools need them; the demo keys stay in the token.
        cls.pem = {name + ".crt": demofiles.certificate_path(cls.profile, name) for name in ("signer", "ca")}
        # openssl reaches the token's keys through the PKCS#11 engine and SoftHSM2, with the
        # token's own configuration.
        config = cls.write("openssl-pkcs11.cnf", (
            "openssl_conf = init\n[init]\nengines = engines\n[engines]\npkcs11 = pkcs11\n"
            "[pkcs11]\nengine_id = pkcs11\nMODULE_PATH = %s\ninit = 0\n" % softhsm.DEFAULT_MODULE).encode())
        cls.token_env = dict(os.environ, OPENSSL_CONF=config, SOFTHSM2_CONF=os.path.join(
            demofiles.token_folder(cls.profile), "softhsm2.conf"))
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj",
            "/CN=Firmatario Esterno", "-keyout", cls.path("foreign.key"), "-out", cls.path("foreign.crt"))
        cls.pem["foreign.key"], cls.pem["foreign.crt"] = cls.path("foreign.key"), cls.path("foreign.crt")
        cls.document = cls.write("lettera.txt", b"Contenuto firmato della lettera.\n")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    @classmethod
    def path(cls, name):
        return os.path.join(cls.dir, name)

    @classmethod
    def write(cls, name, data):
        with open(cls.path(name), "wb") as f:
            f.write(data)
        return cls.path(name)

    # What the window's chain of calls would learn about every signer of a file.
    def verdicts(self, path, detached="", file_type=0, moment=None):
        moment = moment or datetime.datetime.now(datetime.timezone.utc)
        status, codes, handle, keys, blocked, moment = vm.verify(path, detached, moment.strftime("%Y%m%d%H%M%S"),
                                                                 file_type, 0, 0, 0, 0)
        self.assertEqual(status, 0)
        self.assertTrue(moment.startswith("UTC:"))
        found = {}
        for key in keys:
            _, certificate, profile, kind, details = vm.get_signer_details(handle, key)
            _, integrity, (level, algorithm), (law, legal) = vm.verify_signer(handle, key)
            _, validity, skip = vm.verify_certificate_validity(handle, key)
            revocation = vm.verify_revocation(handle, key)
            found[key] = {"subject": certificate.get("subject"), "profile": profile, "kind": kind,
                          "details": details, "integrity": integrity, "level": level, "legal": legal,
                          "validity": validity, "crl": revocation[1]["errors"],
                          "revocation": revocation[1], "chain": certificate.get("chain")}
        return codes, handle, found

    def cms_sign(self, name, data_path, output, detached=False):
        """openssl cms -sign: the foreign key from its file, a demo key inside the token."""
        command = ["openssl", "cms", "-sign", "-binary", "-in", data_path, "-signer", self.pem[name + ".crt"],
                   "-outform", "DER", "-out", output]
        if not detached:
            command.append("-nodetach")
        if name == "foreign":
            run(*command, "-inkey", self.pem["foreign.key"])
        else:
            uri = "pkcs11:token=%s;id=%s;type=private;pin-value=%s" % (
                softhsm.TOKEN_LABEL.replace(" ", "%20"), name, softhsm.USER_PIN)
            run(*command, "-certfile", self.pem["ca.crt"], "-engine", "pkcs11", "-keyform", "engine",
                "-inkey", uri, env=self.token_env)
        return output

    def test_standin_cades_of_each_demo_signer(self):
        cases = {"signer": ([], []), "revoked": ([], [REVOKED])}
        for name, (validity, crl) in cases.items():
            with self.subTest(name=name):
                output = self.path("standin-%s.p7m" % name)
                status = _signModule_.cades_sign(_signModule_.DemoKey(self.profile, name), softhsm.USER_PIN,
                                                 self.document, output, 0, 1, 0, self.resources, self.profile, 0, 0, "", "", 0, "")
                self.assertEqual(status[0], 0)
                codes, _, found = self.verdicts(output)
                self.assertEqual(codes, [])
                self.assertEqual(list(found), ["0|1"])
                entry = found["0|1"]
                self.assertEqual(entry["integrity"], [])
                self.assertEqual(entry["validity"], validity)
                self.assertEqual(entry["crl"], crl)
                # The reason and the date are the CA's list's own.
                listed = democrl.crl(self.profile).get_revoked_certificate_by_serial_number(
                    demofiles.certificate(self.profile, name).serial_number)
                self.assertEqual(entry["revocation"]["reason"], 1 if listed else -1)
                self.assertEqual(entry["revocation"]["rev_date"],
                                 listed.revocation_date.strftime("%Y%m%d%H%M%S") if listed else "")
                self.assertEqual(entry["revocation"]["source"], demofiles.crl_path(self.profile))
                self.assertEqual(entry["subject"], "Rossi Mario" if name == "signer" else "Villa Anna")
                if listed:
                    # Verified at a moment before the revocation, the certificate was good.
                    before = listed.revocation_date.replace(tzinfo=datetime.timezone.utc) - datetime.timedelta(days=1)
                    _, _, earlier = self.verdicts(output, moment=before)
                    self.assertEqual(earlier["0|1"]["crl"], [])
                self.assertEqual([c["subject"] for c in entry["chain"]],
                                 ["Firma Demo Qualified CA", "Firma Demo Root CA"])

    def test_demo_material_of_the_profile_in_use(self):
        """The trusted chain and list are the current profile's, read anew when its material changes."""
        signed = self.path("material.p7m")
        self.assertEqual(_signModule_.cades_sign(_signModule_.DemoKey(self.profile, "signer"), softhsm.USER_PIN,
                                                 self.document, signed, 0, 1, 0, self.resources, self.profile, 0,
                                                 0, "", "", 0, "")[0], 0)
        self.assertEqual(self.verdicts(signed)[2]["0|1"]["validity"], [])
        resources = self.path("other-resources")
        os.makedirs(resources)
        self.addCleanup(vm.initialize_module, self.resources)
        profile = vm.initialize_module(resources)[1]["profile_path"]
        # A profile of its own has demo material of its own, which never issued this signer.
        entry = self.verdicts(signed)[2]["0|1"]
        self.assertEqual(entry["validity"], [UNKNOWN_SIGNER])
        self.assertEqual(entry["crl"], [vm.UNSUPPORTED_DISTRIBUTION_POINT])
        shutil.rmtree(os.path.join(profile, demofiles.SUBFOLDER))
        demofiles.copy_demo_material(self.profile, profile)
        entry = self.verdicts(signed)[2]["0|1"]
        self.assertEqual((entry["validity"], entry["crl"]), ([], []))

    def test_demo_authority_revocation_list(self):
        """openssl checks the demo authority against the list its distribution point names."""
        tsa = demofiles.certificate_path(self.profile, "tsa")
        text = run("openssl", "x509", "-in", tsa, "-noout", "-ext", "crlDistributionPoints").stdout.decode()
        self.assertIn("URI:http://firmademo.invalid/crl/root.crl", text)
        crl = self.write("root-crl.pem", run("openssl", "crl", "-inform", "DER", "-in",
                                             demofiles.root_crl_path(self.profile)).stdout)
        run("openssl", "verify", "-crl_check", "-CAfile", demofiles.certificate_path(self.profile, "root"),
            "-CRLfile", crl, tsa)

    def test_openssl_envelopes(self):
        attached = self.cms_sign("signer", self.document, self.path("demo.p7m"))
        foreign = self.cms_sign("foreign", self.document, self.path("foreign.p7m"))
        detached = self.cms_sign("signer", self.document, self.path("lettera.txt.p7s"), detached=True)
        for path, subject, validity, crl in ((attached, "Rossi Mario", [], []),
                                             (foreign, "Firmatario Esterno", [UNKNOWN_SIGNER],
                                              [vm.NO_REVOCATION_REFERENCE]),
                                             (detached, "Rossi Mario", [], [])):
            with self.subTest(path=os.path.basename(path)):
                codes, _, found = self.verdicts(path, self.document if path == detached else "")
                self.assertEqual(codes, [])
                entry = found["0|1"]
                self.assertEqual(entry["subject"], subject)
                self.assertEqual(entry["integrity"], [])
                self.assertEqual(entry["validity"], validity)
                self.assertEqual(entry["crl"], crl)
                # openssl adds the signing time but no ESS signing certificate.
                self.assertEqual(entry["level"], 0)
                self.assertIn(verifyentry.NO_SIGNING_CERTIFICATE_V2, entry["legal"])
                self.assertRegex(entry["details"]["signing_time"], r"^\d{14}$")

    # Keys and encodings of other signers: RSA with PSS padding, an elliptic-curve key, a
    # streamed (indefinite-length) envelope, a signer named by its key identifier, a
    # certificate that signs itself with PSS; a signature value with one bit changed.
    def test_other_keys_and_encodings(self):
        run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days",
            "30", "-subj", "/CN=Firmatario EC", "-keyout", self.path("ec.key"), "-out", self.path("ec.crt"))
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-sigopt", "rsa_padding_mode:pss", "-nodes", "-days",
            "30", "-subj", "/CN=Firmatario PSS", "-keyout", self.path("pss.key"), "-out", self.path("pss.crt"))

        def openssl(name, signer, *options):
            output = self.path(name)
            run("openssl", "cms", "-sign", "-binary", "-nodetach", "-in", self.document, "-signer",
                self.path(signer + ".crt"), "-inkey", self.path(signer + ".key"), "-outform", "DER", "-out",
                output, *options)
            return output

        def flipped(path):
            # openssl writes the signature value last: its final byte changed.
            data = bytearray(read(path))
            data[-1] ^= 1
            return self.write("rotta-" + os.path.basename(path), bytes(data))

        pss = openssl("pss.p7m", "foreign", "-keyopt", "rsa_padding_mode:pss")
        sha512 = openssl("sha512.p7m", "foreign", "-md", "sha512")
        ec = openssl("ec.p7m", "ec")
        for path, integrity, algorithm in (
                (pss, [], "SHA256withRSA"),
                (flipped(pss), [verifyentry.SIGNATURE_VALUE], "SHA256withRSA"),
                (ec, [], "SHA256withECDSA"),
                (flipped(ec), [verifyentry.SIGNATURE_VALUE], "SHA256withECDSA"),
                (openssl("flusso.p7m", "foreign", "-stream"), [], "SHA256withRSA"),
                (openssl("keyid.p7m", "foreign", "-keyid"), [], "SHA256withRSA"),
                (sha512, [], "SHA512withRSA"),
                (flipped(sha512), [verifyentry.SIGNATURE_VALUE], "SHA512withRSA"),
                (openssl("certificato-pss.p7m", "pss"), [], "SHA256withRSA")):
            with self.subTest(path=os.path.basename(path)):
                codes, handle, found = self.verdicts(path)
                self.assertEqual(codes, [])
                entry = found["0|1"]
                self.assertEqual((entry["integrity"], entry["validity"]), (integrity, [UNKNOWN_SIGNER]))
                self.assertEqual(vm.verify_signer(handle, "0|1")[2][1], algorithm)

    # A certificate that names the demo CA as its issuer but is signed by another key; the
    # CA's list with its signature changed.
    def test_forged_issuer_and_list(self):
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj",
            "/C=IT/O=Firma Demo S.p.A./CN=Firma Demo Qualified CA", "-keyout", self.path("falsa-ca.key"),
            "-out", self.path("falsa-ca.crt"))
        run("openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Falso Firmatario", "-keyout",
            self.path("falso.key"), "-out", self.path("falso.csr"))
        run("openssl", "x509", "-req", "-in", self.path("falso.csr"), "-CA", self.path("falsa-ca.crt"), "-CAkey",
            self.path("falsa-ca.key"), "-set_serial", "7", "-days", "30", "-out", self.path("falso.crt"))
        forged = self.path("falso.p7m")
        run("openssl", "cms", "-sign", "-binary", "-nodetach", "-in", self.document, "-signer", self.path("falso.crt"),
            "-inkey", self.path("falso.key"), "-outform", "DER", "-out", forged)
        entry = self.verdicts(forged)[2]["0|1"]
        self.assertEqual((entry["integrity"], entry["validity"]), ([], [vm.BAD_ISSUER_SIGNATURE]))

        demo = self.cms_sign("signer", self.document, self.path("lista.p7m"))
        crl_path = demofiles.crl_path(self.profile)
        original = read(crl_path)
        try:
            with open(crl_path, "wb") as f:
                f.write(original[:-1] + bytes([original[-1] ^ 1]))
            handle = vm.verify(demo, "", "", 0, 0, 0, 0, 0)[2]
            self.assertEqual(vm.verify_revocation(handle, "0|1")[0], vm.ERROR)
        finally:
            with open(crl_path, "wb") as f:
                f.write(original)
        self.assertEqual(self.verdicts(demo)[2]["0|1"]["crl"], [])

    # What a signature's standard asks of it decides its conformity codes: openssl's own
    # attributes, none at all, SHA-1; a plain XML-DSig; a PDF signature's sub-filter.
    def test_conformity_codes(self):
        def openssl(name, *options):
            output = self.path(name)
            run("openssl", "cms", "-sign", "-binary", "-nodetach", "-in", self.document, "-signer",
                self.pem["foreign.crt"], "-inkey", self.pem["foreign.key"], "-outform", "DER", "-out", output,
                *options)
            return output
        e = verifyentry
        for path, integrity, legal, level in (
                (openssl("estera.p7m"), [], [e.NO_SIGNING_CERTIFICATE_V2, e.NO_SIGNING_CERTIFICATE], 0),
                (openssl("senza-attributi.p7m", "-noattr"),
                 [e.NO_SIGNING_TIME, e.NO_SIGNING_TIME_ATTRIBUTE, e.NO_CONTENT_TYPE, e.NO_MESSAGE_DIGEST],
                 [e.NO_SIGNING_CERTIFICATE_V2, e.NO_SIGNING_CERTIFICATE, e.NO_CONTENT_TYPE_LEGAL,
                  e.NO_MESSAGE_DIGEST_LEGAL], 0),
                (openssl("sha1.p7m", "-md", "sha1"), [], [e.NO_SIGNING_CERTIFICATE_V2, e.NO_SIGNING_CERTIFICATE], 0)):
            with self.subTest(path=os.path.basename(path)):
                entry = self.verdicts(path)[2]["0|1"]
                self.assertEqual(entry["integrity"], integrity)
                self.assertEqual([c for c in entry["legal"] if c != e.NO_NON_REPUDIATION], legal)
                self.assertEqual(entry["level"], level)
        _, handle, _ = self.verdicts(self.path("sha1.p7m"))
        self.assertEqual(vm.verify_signer(handle, "0|1")[2][1], "SHA1withRSA")

        # The suite's own CAdES and XAdES carry everything their standard asks.
        key = _signModule_.DemoKey(self.profile, "signer")
        cades = self.path("conforme.p7m")
        self.assertEqual(_signModule_.cades_sign(key, softhsm.USER_PIN, self.document, cades, 0, 1, 0,
                                                 self.resources, self.profile, 0, 0, "", "", 0, "")[0], 0)
        entry = self.verdicts(cades)[2]["0|1"]
        self.assertEqual((entry["integrity"], entry["legal"], entry["level"]), ([], [], 1))
        entry = self.verdicts(self.xml_sign("signer", self.path("conforme.xml")))[2]["0|1"]
        self.assertEqual((entry["integrity"], entry["legal"], entry["level"]), ([], [], 1))

        # A PDF signature's sub-filter: adbe.pkcs7.detached is not the one the European rules ask.
        plain = self.write("subfilter.pdf", vm._pdf_text(["Sottofiltro"]))
        for subfilter, integrity in (("ETSI.CAdES.detached", []), ("adbe.pkcs7.detached", [e.NOT_ETSI_SUB_FILTER])):
            with self.subTest(subfilter=subfilter):
                output = self.path("subfilter-%s.pdf" % subfilter)
                self.assertEqual(_signModule_.pades_sign(
                    key, softhsm.USER_PIN, plain, output, 1, (100.0, 500.0, 300.0, 580.0), "Firmato", b"", (0, 0),
                    "Roma", "Prova", "it", 0, 1, subfilter, -1, "", 1, 1, self.resources, self.profile, "", "", 0,
                    ""), (0, 0, ""))
                self.assertEqual(self.verdicts(output)[2]["0|1"]["integrity"], integrity)

    # A detached signature whose content is not beside it: looked for under the signature's
    # name without its suffix, then asked for; without it, the document's code says so.
    def test_missing_detached_content(self):
        folder = self.path("staccate")
        os.makedirs(folder, exist_ok=True)
        content = os.path.join(folder, "lettera.txt")
        shutil.copy(self.document, content)
        signature = self.cms_sign("foreign", content, os.path.join(folder, "lettera.txt.p7m"), detached=True)
        codes, _, found = self.verdicts(signature)
        self.assertEqual((codes, found["0|1"]["integrity"]), ([], []))

        moved = self.path("spostata.txt")
        os.replace(content, moved)
        asked = []
        for answer, codes_expected in (("", [verifyentry.NO_CONTENT]), (moved, [])):
            with self.subTest(answer=answer):
                interface = type(sys)("interface")
                interface.ask_content_file = lambda expected: asked.append(expected) or answer
                sys.modules["interface"] = interface
                try:
                    codes, _, found = self.verdicts(signature)
                finally:
                    del sys.modules["interface"]
                self.assertEqual(codes, codes_expected)
                self.assertEqual(list(found), [] if codes_expected else ["0|1"])
                if found:
                    self.assertEqual(found["0|1"]["integrity"], [])
        self.assertEqual(asked, [content, content])
        # Without a program to ask, the content is missing all the same.
        self.assertEqual(self.verdicts(signature)[0], [verifyentry.NO_CONTENT])

    def test_content_changed_after_signing(self):
        detached = self.cms_sign("signer", self.document, self.path("changed.txt.p7s"), detached=True)
        changed = self.write("changed.txt", b"Contenuto firmato della lettera!\n")
        _, _, found = self.verdicts(detached, changed)
        self.assertIn(ALTERED, found["0|1"]["integrity"])

        attached = bytearray(read(self.cms_sign("signer", self.document, self.path("flip.p7m"))))
        at = attached.index(b"lettera")
        attached[at] ^= 0x20
        _, _, found = self.verdicts(self.write("flip-changed.p7m", bytes(attached)))
        self.assertIn(ALTERED, found["0|1"]["integrity"])

    def timestamp_token(self, stamped, token=True):
        """An RFC 3161 token over `stamped` from a time-stamp authority of the test's own."""
        if not os.path.isfile(self.path("tsa.crt")):
            run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj",
                "/CN=Marcatura Esterna", "-addext", "extendedKeyUsage=critical,timeStamping",
                "-keyout", self.path("tsa.key"), "-out", self.path("tsa.crt"))
            self.write("tsa.cnf", ("[ tsa ]\ndefault_tsa = demo\n[ demo ]\nserial = %s\n"
                                   "signer_cert = %s\nsigner_key = %s\nsigner_digest = sha256\n"
                                   "default_policy = 1.2.3.4.1\ndigests = sha256\naccuracy = secs:1\n"
                                   "ess_cert_id_alg = sha256\n" % (self.path("tsa.serial"), self.path("tsa.crt"),
                                                                   self.path("tsa.key"))).encode())
            self.write("tsa.serial", b"01\n")
        self.write("stamped.bin", stamped)
        run("openssl", "ts", "-query", "-data", self.path("stamped.bin"), "-sha256", "-cert",
            "-out", self.path("query.tsq"))
        run("openssl", "ts", "-reply", "-queryfile", self.path("query.tsq"), "-config", self.path("tsa.cnf"),
            *(["-token_out"] if token else []), "-out", self.path("token.der"))
        return read(self.path("token.der"))

    def with_timestamp(self, envelope, token):
        from asn1crypto import cms
        info = cms.ContentInfo.load(read(envelope))
        signed = info["content"]
        signer = signed["signer_infos"][0]
        signer["unsigned_attrs"] = cms.CMSAttributes([cms.CMSAttribute(
            {"type": "signature_time_stamp_token", "values": [cms.ContentInfo.load(token)]})])
        # Each level set anew, so that every enclosing length is written again.
        signed["signer_infos"] = cms.SignerInfos([cms.SignerInfo.load(signer.dump())])
        return cms.ContentInfo({"content_type": "signed_data",
                                "content": signed}).dump()

    def test_signature_timestamp(self):
        from asn1crypto import cms
        envelope = self.cms_sign("signer", self.document, self.path("marcata.p7m"))
        value = cms.ContentInfo.load(read(envelope))["content"]["signer_infos"][0]["signature"].native
        stamped = self.write("marcata-ts.p7m", self.with_timestamp(envelope, self.timestamp_token(value)))
        codes, _, found = self.verdicts(stamped)
        self.assertEqual(sorted(found), ["0|1", "0|1.1"])
        self.assertEqual(found["0|1"]["integrity"], [])
        stamp = found["0|1.1"]
        self.assertEqual(stamp["kind"], verifyentry.KIND_TIMESTAMP)
        self.assertEqual(stamp["integrity"], [])
        self.assertEqual(stamp["subject"], "Marcatura Esterna")
        self.assertEqual(stamp["validity"], [UNKNOWN_SIGNER])
        self.assertEqual(stamp["details"]["policyID"], "1.2.3.4.1")
        self.assertEqual(stamp["details"]["tsaName"], b"Marcatura Esterna")
        self.assertEqual(stamp["details"]["hash_algo"], "SHA256")
        self.assertRegex(stamp["details"]["generalizedTime"], r"^\d{14}$")

        # A token over other bytes does not stamp this signature.
        other = self.write("marcata-altra.p7m", self.with_timestamp(envelope, self.timestamp_token(b"altro")))
        _, _, found = self.verdicts(other)
        self.assertEqual(found["0|1.1"]["integrity"], [ALTERED])

    def test_timestamped_files(self):
        # A detached time stamp beside its content, then one over other content.
        response = self.write("lettera.txt.tsr", self.timestamp_token(read(self.document), token=False))
        _, _, found = self.verdicts(response, self.document, file_type=5)
        self.assertEqual(list(found), ["0|1"])
        self.assertEqual((found["0|1"]["kind"], found["0|1"]["integrity"]), (verifyentry.KIND_DETACHED_TIMESTAMP, []))
        other = self.write("altro.txt", b"Un altro contenuto\n")
        _, _, found = self.verdicts(response, other, file_type=5)
        self.assertEqual(found["0|1"]["integrity"], [ALTERED])

        # An m7m envelope: the signer of the p7m, then the time stamp over the p7m.
        envelope = read(self.cms_sign("signer", self.document, self.path("busta.p7m")))
        token = self.timestamp_token(envelope, token=False)
        boundary = "confine"
        mime = ("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=%s\r\n\r\n--%s\r\n"
                "Content-Type: application/pkcs7-mime\r\nContent-Transfer-Encoding: base64\r\n\r\n%s\r\n"
                "--%s\r\nContent-Type: application/timestamp-reply\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                "%s\r\n--%s--\r\n" % (boundary, boundary, base64.b64encode(envelope).decode(), boundary,
                                      base64.b64encode(token).decode(), boundary))
        m7m = self.write("busta.m7m", mime.encode())
        _, handle, found = self.verdicts(m7m, file_type=3)
        self.assertEqual(sorted(found), ["0|1", "0|2"])
        self.assertEqual((found["0|1"]["subject"], found["0|1"]["integrity"]), ("Rossi Mario", []))
        self.assertEqual((found["0|2"]["kind"], found["0|2"]["integrity"]), (verifyentry.KIND_ENVELOPE_TIMESTAMP, []))
        self.assertEqual(vm.divide_timestamp(handle, self.path("diviso.p7m"), self.path("diviso.tsr")), (0,))
        self.assertEqual(read(self.path("diviso.p7m")), envelope)
        self.assertEqual(read(self.path("diviso.tsr")), token)

    # What the suite writes, read back: the time-stamp tool's m7m and tsd over a plain file
    # and over an envelope, each split again into its content and a response.
    def test_timestamp_tool_outputs(self):
        import _tsModule_
        envelope = self.cms_sign("signer", self.document, self.path("da-marcare.txt.p7m"))
        for source, signers in ((self.document, []), (envelope, ["0|1"])):
            for form, file_type, make in (("m7m", 3, _tsModule_.create_timestamp_m7m),
                                          ("tsd", 4, _tsModule_.create_timestamp_rfc5544)):
                with self.subTest(source=os.path.basename(source), form=form):
                    output = self.path(os.path.basename(source) + "." + form)
                    self.assertEqual(make(source, output, "https://tsa.firmademo.invalid", "", "", "", 0, 0,
                                          self.resources, "", "", "", 0, "")[0], 0)
                    codes, handle, found = self.verdicts(output, file_type=file_type)
                    self.assertEqual(codes, [])
                    stamp = "0|%d" % (len(signers) + 1)
                    self.assertEqual(sorted(found), signers + [stamp])
                    self.assertEqual((found[stamp]["kind"], found[stamp]["integrity"]),
                                     (verifyentry.KIND_ENVELOPE_TIMESTAMP, []))
                    # The demo authority's certificate names the root's list, which answers for it.
                    self.assertEqual((found[stamp]["validity"], found[stamp]["crl"]), ([], []))
                    self.assertEqual(found[stamp]["revocation"]["source"], demofiles.root_crl_path(self.profile))
                    for key in signers:
                        self.assertEqual(found[key]["integrity"], [])
                    content, response = self.path("separato-" + form), self.path("separato-" + form + ".tsr")
                    self.assertEqual(vm.divide_timestamp(handle, content, response), (0,))
                    self.assertEqual(read(content), read(source))
                    run("openssl", "ts", "-reply", "-in", response, "-text")
                    _, _, detached = self.verdicts(response, content, file_type=5)
                    self.assertEqual(detached["0|1"]["integrity"], [])
        # Content changed inside the time-stamped data: the stamp no longer covers it.
        data = bytearray(read(self.path("lettera.txt.tsd")))
        at = data.index(b"Contenuto")
        data[at] ^= 0x20
        _, _, found = self.verdicts(self.write("alterata.tsd", bytes(data)), file_type=4)
        self.assertEqual(found["0|1"]["integrity"], [ALTERED])

    def test_countersignatures_and_xades_timestamps(self):
        key = _signModule_.DemoKey(self.profile, "signer")
        signed = self.path("da-controfirmare.p7m")
        self.assertEqual(_signModule_.cades_sign(key, softhsm.USER_PIN, self.document, signed, 0, 1, 0,
                                                 self.resources, self.profile, 0, 0, "", "", 0, "")[0], 0)
        countersigned = self.path("controfirmata.p7m")
        self.assertEqual(_signModule_.cades_add_countersign(key, softhsm.USER_PIN, signed, countersigned, "1", 0, 1,
                                                            0, self.resources, self.profile, "", "", 0, "")[0], 0)
        codes, _, found = self.verdicts(countersigned)
        self.assertEqual(sorted(found), ["0|1", "0|1.1"])
        counter = found["0|1.1"]
        self.assertEqual((counter["kind"], counter["integrity"], counter["subject"]),
                         (verifyentry.KIND_COUNTERSIGNATURE, [], "Rossi Mario"))
        self.assertEqual(counter["validity"], [])
        # A countersignature over another signature value does not verify.
        from asn1crypto import cms
        info = cms.ContentInfo.load(read(countersigned))
        signer = info["content"]["signer_infos"][0]
        value = bytearray(signer["signature"].native)
        value[0] ^= 1
        signer["signature"] = bytes(value)
        _, _, found = self.verdicts(self.write("controfirma-altrui.p7m", info.dump()))
        self.assertIn(ALTERED, found["0|1.1"]["integrity"])

        # An XAdES signature with its signature time stamp.
        source = self.write("fattura-marcata-chiaro.xml", XML_DOCUMENT.encode())
        stamped = self.path("fattura-marcata.xml")
        self.assertEqual(_signModule_.xades_sign(key, softhsm.USER_PIN, source, stamped, 0, 1, 0, 0, [], "it", "",
                                                 0, 0, self.resources, self.profile, 0, "", "", 0, "",
                                                 "https://tsa.firmademo.invalid", "", "", "", 0, 0, 0, 0)[0], 0)
        _, _, found = self.verdicts(stamped)
        entry = found["0|1"]
        self.assertEqual(entry["integrity"], [])
        self.assertEqual(entry["level"], 3)
        self.assertEqual(len(entry["details"]["x_timestamps"]), 1)
        self.assertRegex(entry["details"]["x_timestamps"][0]["generalizedTime"], r"^\d{14}$")
        self.assertTrue(entry["details"]["x_timestamps"][0]["tsaName"])

    def test_ltv_information(self):
        plain = self.write("contratto-ltv.pdf", vm._pdf_text(["Contratto", "Importo: 100 euro"]))
        signed = self.pdf_sign("signer", plain, self.path("contratto-ltv-firmato.pdf"))
        _, handle, found = self.verdicts(signed)
        output = self.path("contratto-ltv-con-dati.pdf")
        self.assertEqual(vm.add_ltv_info(handle, "0|1", output), (0,))
        # Outside tools still find the signature valid, and the store holds chain and list.
        report = subprocess.run(["pdfsig", output], capture_output=True, timeout=60).stdout.decode()
        self.assertIn("Signature is Valid", report)
        import pypdf
        store = pypdf.PdfReader(output).trailer["/Root"]["/DSS"]
        self.assertEqual(len(store["/Certs"]), 3)
        self.assertEqual(len(store["/CRLs"]), 1)
        self.assertEqual(bytes(store["/CRLs"][0].get_object().get_data()),
                         democrl.crl(self.profile).public_bytes(DER))
        # Long-term data after the signature are no change of the document; other updates are.
        _, _, found = self.verdicts(output)
        self.assertEqual(found["0|1"]["integrity"], [])
        changed = read(output) + b"9 0 obj\n<< /Type /Page >>\nendobj\n"
        _, _, found = self.verdicts(self.write("contratto-ltv-cambiato.pdf", changed))
        self.assertEqual(found["0|1"]["integrity"], [verifyentry.NOT_WHOLE_DOCUMENT])

    def test_files_that_are_not_signatures(self):
        truncated = read(self.cms_sign("signer", self.document, self.path("tronca.p7m")))[:200]
        folder = self.path("cartella.p7m")
        os.makedirs(folder, exist_ok=True)
        cases = [
            (self.document, vm.NO_SIGNATURE),
            (self.write("vuoto.p7m", b""), vm.NO_SIGNATURE),
            (self.write("vuoto.pdf", b""), vm.NO_SIGNATURE),
            (self.pem["ca.crt"], vm.UNKNOWN_FORMAT),
            (self.write("ca.der", demofiles.certificate(self.profile, "ca").public_bytes(DER)), vm.UNKNOWN_FORMAT),
            (self.write("casuale.p7m", bytes(range(256)) * 4), vm.UNKNOWN_FORMAT),
            (self.write("tronca.p7m", truncated), verifyentry.CORRUPT),
            (folder, vm.UNREADABLE),
            (self.path("mancante.p7m"), vm.MISSING),
        ]
        for path, code in cases:
            with self.subTest(path=os.path.basename(path)):
                codes, _, found = self.verdicts(path)
                self.assertEqual(codes, [code])
                self.assertEqual(found, {})

    def nss_database(self):
        """An NSS database holding the foreign key and its certificate, for pdfsig."""
        folder = self.path("nss-foreign")
        if os.path.isdir(folder):
            return folder
        os.makedirs(folder)
        run("certutil", "-N", "-d", "sql:" + folder, "--empty-password")
        p12 = self.path("foreign.p12")
        run("openssl", "pkcs12", "-export", "-inkey", self.pem["foreign.key"], "-in", self.pem["foreign.crt"],
            "-name", "foreign", "-out", p12, "-passout", "pass:demo")
        run("pk12util", "-i", p12, "-d", "sql:" + folder, "-W", "demo")
        return folder

    def pdf_sign(self, name, source, output):
        """pdfsig with the foreign key; a demo signer through the signing stand-in and the token."""
        if name == "foreign":
            run("pdfsig", "-add-signature", "-nssdir", "sql:" + self.nss_database(), "-nick", name, source, output)
        else:
            status = _signModule_.pades_sign(
                _signModule_.DemoKey(self.profile, name), softhsm.USER_PIN, source, output, 1,
                (100.0, 500.0, 300.0, 580.0), "Firmato", b"", (0, 0), "Roma", "Offerta", "it", 0, 1,
                "ETSI.CAdES.detached", -1, "", 1, 1, self.resources, self.profile, "", "", 0, "")
            self.assertEqual(status, (0, 0, ""))
        return output

    def test_pdfsig_signatures(self):
        plain = self.write("offerta.pdf", vm._pdf_text(["Offerta economica", "Importo: 100 euro"]))
        self.assertEqual(self.verdicts(plain)[0], [vm.NO_SIGNATURE])
        demo = self.pdf_sign("signer", plain, self.path("offerta-demo.pdf"))
        foreign = self.pdf_sign("foreign", plain, self.path("offerta-esterna.pdf"))
        # pdfsig writes adbe.pkcs7.detached, not the sub-filter the European rules ask.
        for path, subject, validity, integrity in (
                (demo, "Rossi Mario", [], []),
                (foreign, "Firmatario Esterno", [UNKNOWN_SIGNER], [verifyentry.NOT_ETSI_SUB_FILTER])):
            with self.subTest(path=os.path.basename(path)):
                codes, _, found = self.verdicts(path)
                self.assertEqual(codes, [])
                entry = found["0|1"]
                self.assertEqual((entry["profile"], entry["kind"]), (verifyentry.PROFILE_PADES, verifyentry.KIND_SIGNATURE))
                self.assertEqual(entry["subject"], subject)
                self.assertEqual(entry["integrity"], integrity)
                self.assertEqual(entry["validity"], validity)
                self.assertEqual(entry["details"]["doc_index"], 0)

        # A second signature: the first now covers an earlier revision, which saves apart.
        twice = self.pdf_sign("signer", demo, self.path("offerta-due.pdf"))
        codes, handle, found = self.verdicts(twice)
        self.assertEqual(sorted(found), ["0|1", "0|2"])
        self.assertEqual(found["0|1"]["integrity"], [verifyentry.NOT_WHOLE_DOCUMENT])
        self.assertEqual(found["0|2"]["integrity"], [])
        revision = self.path("revisione.pdf")
        self.assertEqual(vm.save_pdf_revision(handle, "0|1", revision), (0, revision))
        with open(revision, "rb") as f, open(demo, "rb") as g:
            self.assertEqual(f.read(), g.read())

        data = bytearray(read(demo))
        at = data.index(b"100 euro")
        data[at] = ord("9")
        _, _, found = self.verdicts(self.write("offerta-alterata.pdf", bytes(data)))
        self.assertIn(ALTERED, found["0|1"]["integrity"])

    def xml_sign(self, name, output):
        """xmlsec1 with the foreign key; a demo signer enveloped through the signing stand-in and the token."""
        if name == "foreign":
            template = self.write("template.xml", XML_TEMPLATE.encode())
            run("xmlsec1", "--sign", "--privkey-pem", "%s,%s" % (self.pem["foreign.key"], self.pem["foreign.crt"]),
                "--output", output, template)
        else:
            source = self.write("fattura-da-firmare.xml", XML_DOCUMENT.encode())
            status = _signModule_.xades_sign(
                _signModule_.DemoKey(self.profile, name), softhsm.USER_PIN, source, output, 0, 1, 0, 0, [], "it",
                "", 0, 0, self.resources, self.profile, 0, "", "", 0, "")
            self.assertEqual(status, (0, 0, ""))
        return output

    def test_xmlsec_signatures(self):
        demo = self.xml_sign("signer", self.path("fattura.xml"))
        foreign = self.xml_sign("foreign", self.path("fattura-esterna.xml"))
        # The stand-in writes its signature with the "ds" prefix, xmlsec1's template has none.
        # xmlsec1's plain XML-DSig has no XAdES properties, its signing time among them.
        plain = [verifyentry.NO_SIGNED_PROPERTIES, verifyentry.NO_SIGNING_TIME_ATTRIBUTE]
        for path, validity, where, integrity in ((demo, [], "/fattura/ds:Signature", []),
                                                 (foreign, [UNKNOWN_SIGNER], "/fattura/*[2]", plain)):
            with self.subTest(path=os.path.basename(path)):
                codes, handle, found = self.verdicts(path)
                entry = found["0|1"]
                self.assertEqual(entry["profile"], verifyentry.PROFILE_XADES)
                self.assertEqual(entry["integrity"], integrity)
                self.assertEqual(entry["level"], 0 if integrity else 1)
                self.assertEqual(entry["validity"], validity)
                self.assertEqual(entry["details"]["reference_path"], "")
                self.assertEqual(entry["details"]["signature_path"], where)
        content = self.path("contenuto.xml")
        self.assertEqual(vm.save_content(handle, "0|1", content, 0)[0], 0)
        with open(content, "rb") as f:
            self.assertNotIn(b"Signature", f.read())

        with open(demo, "rb") as f:
            data = f.read().replace(b"<importo>100</importo>", b"<importo>900</importo>")
        _, _, found = self.verdicts(self.write("fattura-alterata.xml", data))
        self.assertIn(ALTERED, found["0|1"]["integrity"])

    def test_content_certificate_report_and_handles(self):
        attached = self.cms_sign("signer", self.document, self.path("contenuto.p7m"))
        _, handle, _ = self.verdicts(attached)
        output = self.path("estratto.txt")
        self.assertEqual(vm.save_content(handle, "0|1", output, 1), (0, output.encode()))
        with open(output, "rb") as f, open(self.document, "rb") as g:
            self.assertEqual(f.read(), g.read())

        with open(self.pem["foreign.crt"], "rb") as f:
            pem = f.read()
        der = b"".join(base64.b64decode(line) for line in pem.split(b"\n") if line and b"-" not in line)
        self.assertEqual(vm.add_certificate_to_other_people(handle, base64.b64encode(der).decode()), (0,))
        self.assertTrue(os.listdir(os.path.join(self.profile, "otherpeople")))

        # The report reads as the window does, over as many pages as it takes.
        report = self.path("report.pdf")
        row = {"kind": "Firma", "signer": "Rossi Mario", "verdict": "Firma valida", "level": 0,
               "signing_time": "28/12/2026 03:22:11 UTC", "file": "/documenti/lettera.txt.p7m",
               "verification_date": "28/12/2026 04:00:00 UTC", "file_verdict": "Tutte le firme risultano valide",
               "file_level": 0,
               "sections": [{"title": "La firma è integra", "level": 0,
                             "lines": ["La firma è in formato CAdES", "Data di firma: 28/12/2026 03:22:11 UTC"]},
                            {"title": "Il certificato non è revocato", "level": 0,
                             "lines": ["CRL del 27/12/2026 04:00:00 UTC"]}]}
        rows = [row] + [dict(row, signer="Firmatario %d" % n) for n in range(2, 13)]
        self.assertEqual(vm.generate_report(handle, rows + [5, "x"], report, "it_IT"), (0, report))
        text = run("pdftotext", "-layout", report, "-").stdout.decode("utf-8")
        for expected in ("Rapporto di verifica", "File: /documenti/lettera.txt.p7m",
                         "Data di verifica: 28/12/2026 04:00:00 UTC", "Esito: Tutte le firme risultano valide",
                         "1. Firma - Rossi Mario", "La firma è integra", "La firma è in formato CAdES",
                         "Data di firma: 28/12/2026 03:22:11 UTC", "12. Firma - Firmatario 12", "Pagina 1 di 2"):
            self.assertIn(expected, text)
        self.assertNotIn("signing_time", text)
        pages = run("pdfinfo", report).stdout.decode()
        self.assertRegex(pages, r"Pages:\s+2")

        self.assertEqual(vm.close_handles("%d:x:-1" % handle), (0,))
        with self.assertRaises(KeyError):
            vm.get_signer_details(handle, "0|1")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
