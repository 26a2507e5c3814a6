"""The PIN manager's stand-in on a private copy of the demo token."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import demofiles  # noqa: E402
import demopki  # noqa: E402
import demotoken  # noqa: E402
import pintries  # noqa: E402
import softhsm  # noqa: E402
import pin_management as engine  # noqa: E402
from support import SOFTHSM, ProfileCase  # noqa: E402

PIN, PUK = softhsm.USER_PIN, softhsm.SO_PIN
WRONG, LEN_RANGE, LOCKED = 0xA0, 0xA2, 0xA4


class PinManagement(ProfileCase):
    def setUp(self):
        super().setUp()
        # Every test changes codes: it works on a copy of the class's token.
        self.card = os.path.join(self.work, "profile")
        os.mkdir(self.card)
        demofiles.copy_demo_material(self.profile, self.card)
        engine._state["profile"] = self.card

    def login_works(self, pin):
        with demotoken.Token(self.card, SOFTHSM) as token:
            try:
                token.login(pin)
                return True
            except softhsm.TokenError:
                return False

    def test_configuration_names_the_profile_and_keeps_key_case(self):
        conf = self.write("configuration.conf",
                          b"[pin_management]\nPinman_Pin_Attempts = 3\nprofile_path = /x/$NO_SUCH_VAR/p\n")
        status, values = engine.read_configuration(conf)
        self.assertEqual(status, 0)
        self.assertEqual(values["Pinman_Pin_Attempts"], "3")
        self.assertEqual(engine._state["profile"], "/x/p")
        self.assertEqual(engine.read_configuration(self.write("bad.conf", b"no section\n"))[0], 1)
        self.assertEqual(engine.DEFAULT_MODULE, softhsm.DEFAULT_MODULE)
        self.assertEqual(engine.read_configuration(self.path("missing.conf"))[1]["sign_pkcs11"],
                         softhsm.DEFAULT_MODULE)

    def test_operations_and_their_statuses(self):
        # Each row runs after the ones before it, on the same card.
        rows = [
            ("change PIN", engine.change_pin_ex, (PIN, "24681357"), 0),
            ("old PIN no longer works", engine.change_pin_ex, (PIN, "11111111"), WRONG),
            ("too short a new PIN", engine.change_pin_ex, ("24681357", "12"), LEN_RANGE),
            ("wrong PUK", engine.unlock_pin_ex, ("00000000", PIN), WRONG),
            ("unlock with the PUK", engine.unlock_pin_ex, (PUK, "13572468"), 0),
            ("change PUK", engine.change_puk_ex, (PUK, "99887766"), 0),
            ("old PUK no longer works", engine.change_puk_ex, (PUK, "11223344"), WRONG),
            ("PUK back", engine.change_puk_ex, ("99887766", PUK), 0),
            ("card already active", engine.activate_card_ex, (PUK, PIN), 2),
        ]
        for name, function, codes, status in rows:
            with self.subTest(name):
                self.assertEqual(function(*codes, SOFTHSM), (status,))
        self.assertTrue(self.login_works("13572468"))
        self.assertFalse(self.login_works(PIN))

    def test_three_wrong_pins_lock_and_the_puk_unlocks(self):
        flags = []
        for _ in range(3):
            flags.append(engine.change_pin_ex("00000000", "11111111", SOFTHSM)[0])
        self.assertEqual(flags, [WRONG, WRONG, LOCKED])
        status, token_flags = engine.get_token_info_flags(SOFTHSM)
        self.assertEqual(status, 0)
        self.assertTrue(token_flags & pintries.CKF_USER_PIN_LOCKED)
        self.assertEqual(engine.change_pin_ex(PIN, "11111111", SOFTHSM), (LOCKED,))
        self.assertEqual(engine.unlock_pin_ex(PUK, "55556666", SOFTHSM), (0,))
        self.assertFalse(engine.get_token_info_flags(SOFTHSM)[1] & pintries.CKF_USER_PIN_LOCKED)
        self.assertTrue(self.login_works("55556666"))

    def test_activation_of_a_card_without_user_pin(self):
        import PyKCS11
        # A card as delivered: initialised by its issuer, no user PIN yet.
        with demotoken.Token(self.card, SOFTHSM) as token:
            token.session.closeSession()
            token.session = None
            token.lib.initToken(token.slot, PUK, softhsm.TOKEN_LABEL.ljust(32))
        self.assertFalse(engine.get_token_info_flags(SOFTHSM)[1] & 0x8)
        self.assertEqual(engine.activate_card_ex("00000000", "12121212", SOFTHSM), (WRONG,))
        self.assertEqual(engine.activate_card_ex(PUK, "12121212", SOFTHSM), (0,))
        self.assertTrue(engine.get_token_info_flags(SOFTHSM)[1] & PyKCS11.CKF_USER_PIN_INITIALIZED)
        self.assertTrue(self.login_works("12121212"))

    def test_card_information_shows_private_keys_only_with_the_pin(self):
        status, infos, objects = engine.get_card_infos(SOFTHSM, "")
        self.assertEqual(status, 0)
        self.assertEqual(infos["etichetta"], softhsm.TOKEN_LABEL)
        # Every identity of the token, whatever other demo identities it holds.
        demo = set(demopki.DEMO_NAMES)
        self.assertLessEqual(demo, set(objects["certificates"]))
        self.assertEqual(set(objects["public_keys"]), set(objects["certificates"]))
        self.assertEqual(objects["private_keys"], [])
        status, _, objects = engine.get_card_infos(SOFTHSM, PIN)
        self.assertEqual(set(objects["private_keys"]), set(objects["certificates"]))
        self.assertLessEqual(demo, set(objects["private_keys"]))
        self.assertEqual(engine.get_card_infos(SOFTHSM, "00000000"), (WRONG,))

    def test_no_reader_and_no_card(self):
        self.assertEqual(engine.get_token_info_flags(self.path("missing.so")), (engine.NO_READER,))
        engine._state["profile"] = os.path.join(self.work, "empty-profile")
        os.mkdir(engine._state["profile"])
        with demotoken.Token(engine._state["profile"], SOFTHSM):
            pass
        shutil.rmtree(os.path.join(engine._state["profile"], "democerts", "token", "tokens"))
        os.mkdir(os.path.join(engine._state["profile"], "democerts", "token", "tokens"))
        self.assertEqual(engine.change_pin_ex(PIN, "11111111", SOFTHSM), (0xE0,))


if __name__ == "__main__":
    unittest.main()
