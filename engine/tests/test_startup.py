"""What the engine loads for the calls a program makes at start: no more than they use."""

import os
import shutil
import subprocess
import sys
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from support import SOFTHSM, ProfileCase, pdf  # noqa: E402


class StartUpImports(ProfileCase):
    """The listings a program makes at start read certificates with no OpenSSL binding."""

    def loaded_after(self, code):
        script = textwrap.dedent("""
            import sys, types
            for name in ("notifier", "interface", "progress_controller"):
                sys.modules[name] = types.ModuleType(name)
            %s
            # Registered but not run (lazy or deferred) is not loaded.
            print(" ".join(sorted(name for name, module in sys.modules.items()
                                  if type(module).__name__ not in ("_LazyModule", "_DeferredModule"))))
        """) % textwrap.dedent(code)
        done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120,
                              env=dict(os.environ, PROFILE=self.profile, RESOURCES=self.root))
        self.assertEqual(done.returncode, 0, done.stderr)
        return set(done.stdout.split())

    def test_listings_leave_openssl_bindings_and_the_pdf_reader_unloaded(self):
        calls = {
            "signing": """
                import os, _signModule_ as m
                m.load_application(os.environ["RESOURCES"], "")
                assert m.get_certificates("%s", os.environ["RESOURCES"], "C", os.environ["PROFILE"], "", 0,
                                          0, "", "", "", "", "", "", "", "")[0] == 0
            """ % SOFTHSM,
            "encryption": """
                import os, _encryptModule_ as m
                m.load_application(os.environ["RESOURCES"], "")
                assert m.get_encryption_certificates(os.environ["RESOURCES"], os.environ["PROFILE"],
                                                     "%s")[0] == 0
            """ % SOFTHSM,
            "settings": """
                import os, _optionsModule_ as m
                m.load_application(os.environ["RESOURCES"], "")
                assert m.get_certificate_store(os.environ["RESOURCES"], os.environ["PROFILE"])[0] == 0
            """,
        }
        for name, code in calls.items():
            with self.subTest(name):
                loaded = self.loaded_after(code)
                packages = {m.split(".")[0] for m in loaded}
                self.assertEqual(packages & {"cryptography", "asn1crypto", "pypdf", "lxml"}, set())
                # hashlib loads OpenSSL's library.
                self.assertNotIn("_hashlib", loaded)

    def test_current_demo_material_is_kept_and_read_with_no_certificate_library(self):
        # Every program's first token or certificate call checks the material.
        loaded = self.loaded_after("""
            import os, demofiles
            ca = os.path.join(os.environ["PROFILE"], "democerts", "ca.pem")
            before = os.stat(ca).st_mtime_ns
            demofiles.ensure(os.environ["PROFILE"])
            assert os.stat(ca).st_mtime_ns == before, "made again"
        """)
        self.assertEqual({m.split(".")[0] for m in loaded} & {"cryptography", "asn1crypto"}, set())

    def test_verifying_a_demo_signed_envelope_loads_no_certificate_library(self):
        # The verification window keeps what its first file loaded until it closes.
        import cms
        import demofiles
        import demotoken
        import softhsm
        chain = demofiles.chain_der(self.profile)
        paths = {}
        with demotoken.Token(self.profile) as token:
            token.login(softhsm.USER_PIN)
            for name in ("signer", "revoked"):
                envelope = cms.sign(b"Lettera firmata.\n", demofiles.certificate_der(self.profile, name), chain,
                                    lambda data: token.sign(name, data, "sha256"))
                paths[name] = self.write(name + ".txt.p7m", envelope)
        loaded = self.loaded_after("""
            import os, sys
            del sys.modules["notifier"]  # no progress reports
            import verify_module as m
            m.initialize_module(os.environ["RESOURCES"])
            for path, revocation in ((%r, []), (%r, [m.REVOKED])):
                status, codes, handle, keys = m.verify(path, "", "", 0, 0, 0, 1, 0)[:4]
                assert (status, codes, keys) == (0, [], ["0|1"]), (path, codes, keys)
                assert m.get_signer_details(handle, "0|1")[1]["subject"] in ("Rossi Mario", "Villa Anna")
                assert m.verify_signer(handle, "0|1")[1] == [], path
                assert m.verify_certificate_validity(handle, "0|1")[1] == [], path
                assert m.verify_revocation(handle, "0|1")[1]["errors"] == revocation, path
        """ % (paths["signer"], paths["revoked"]))
        self.assertEqual({m.split(".")[0] for m in loaded} & {"cryptography", "asn1crypto"}, set())

    def test_outdated_demo_material_is_made_again(self):
        import certdict
        import demofiles
        folder = os.path.join(self.profile, demofiles.SUBFOLDER)
        # Material of other names; a signer that has expired.
        for name, replaced_by, subject in (("revoked", "signer", "Villa Anna"), ("signer", "expired", "Rossi Mario")):
            with self.subTest(name):
                shutil.copy(os.path.join(folder, replaced_by + ".pem"), os.path.join(folder, name + ".pem"))
                demofiles.ensure(self.profile)
                data = certdict.certificate_dict(demofiles.certificate_der(self.profile, name))
                self.assertEqual(data["subject"], subject)
                self.assertEqual(data["cert_validity"], 0)

    def test_pdf_ciphers_load_with_the_first_encrypted_document(self):
        if not shutil.which("qpdf"):
            self.skipTest("qpdf is not installed")
        plain = self.write("plain.pdf", pdf([(420, 595), (595, 842)]))
        for name, key in (("aes", ["256"]), ("rc4", ["128", "--use-aes=n"])):
            self.run_tool("qpdf", "--allow-weak-crypto", "--encrypt", "", "proprietario", *key, "--", plain,
                          self.path(name + ".pdf"))
        loaded = self.loaded_after("""
            import sys, _signModule_ as m
            assert m.get_pades_signatures(%r) == (0, []), "plain"
            assert not [n for n in sys.modules if n.startswith("Cryptodome.Cipher._mode")], "ciphers at once"
            for name in ("aes", "rc4"):
                answer = m.get_pdf_page_details(%r + "/" + name + ".pdf", 2)
                assert answer[:2] == (0, (595, 842)), (name, answer)
        """ % (plain, self.work))
        self.assertIn("Cryptodome.Cipher._mode_cbc", loaded)


if __name__ == "__main__":
    unittest.main()
