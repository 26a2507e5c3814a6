"""Stand-in for the card PIN engine module that Tumbrel.exe imports.

The card is the demo SoftHSM2 token of the profile that the configuration names, reached
through the PKCS#11 module whose path the program passes. The PUK is the token's
security-officer PIN. Statuses are the PKCS#11 return values (0xA0 wrong PIN, 0xA2 a PIN
length the token refuses, 0xA4 locked), -1 when the module does not load (no reader) and
0xE0 when it shows no demo token. No PIN is written anywhere.
"""

from __future__ import annotations

import os

import configuration
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from standin import Answer
    import demotoken
    import softhsm
else:
    # Loaded with the first call that needs it, not at start-up.
    demotoken = lazy_import("demotoken")
    softhsm = lazy_import("softhsm")

# The program reads its configuration before its first window shows: what only the card
# work needs (demotoken, PyKCS11) and the INI reader are imported when first used.

OK = 0
NO_READER = -1
CARD_ALREADY_ACTIVE = 2
READ_FAILED = 1
CKR_TOKEN_NOT_PRESENT = 0xE0
CKF_USER_PIN_INITIALIZED = 0x8

DEFAULT_MODULE = "/usr/lib/softhsm/libsofthsm2.so"  # softhsm.DEFAULT_MODULE
DEFAULTS = {"profile_path": "$RESOURCEDIR/profile", "sign_pkcs11": DEFAULT_MODULE,
            "sign_pkcs11_path": "absolute"}

_state = {"profile": None}


def _expand(path):
    """The profile folder as the programs expand it: "$NAME" parts from the environment."""
    parts = [os.environ.get(p[1:], "") if p.startswith("$") else p for p in path.split("/")]
    joined = "/".join(p for p in parts if p)
    return "/" + joined if path.startswith("/") else joined


def _profile():
    if _state["profile"] is None:
        _state["profile"] = _expand(DEFAULTS["profile_path"])
    return _state["profile"]


@engine_function
def read_configuration(conf_path: str) -> Answer:
    """The settings: the [pin_management] group of "configuration.conf" over the defaults."""
    values = configuration.read_group(conf_path, "pin_management", DEFAULTS)
    if values is None:
        return (READ_FAILED, {})
    _state["profile"] = _expand(values.get("profile_path", DEFAULTS["profile_path"]))
    return (OK, values)


def _on_card(module, work):
    """Runs `work(token)` on the demo token; PKCS#11 failures become their status."""
    import PyKCS11
    try:
        with demotoken.Token(_profile(), module or None) as token:
            return work(token)
    except softhsm.ModuleError:
        return (NO_READER,)
    except softhsm.NoToken:
        return (CKR_TOKEN_NOT_PRESENT,)
    except softhsm.TokenError as error:
        return (error.code,)
    except PyKCS11.PyKCS11Error as error:
        return (error.value,)


def _rw_session(token):
    import PyKCS11
    return token.lib.openSession(token.slot, PyKCS11.CKF_SERIAL_SESSION | PyKCS11.CKF_RW_SESSION)


def _as_officer(token, puk, work):
    """`work(session)` in a read-write session logged in with the PUK."""
    import PyKCS11
    # The security officer cannot log in while a read-only session is open.
    token.session.closeSession()
    token.session = None
    session = _rw_session(token)
    try:
        session.login(puk, PyKCS11.CKU_SO)
        try:
            work(session)
        finally:
            session.logout()
    finally:
        session.closeSession()
    return (OK,)


@engine_function(secret=("current_pin", "new_pin"))
def change_pin_ex(current_pin: str, new_pin: str, module: str) -> Answer:
    def work(token):
        session = _rw_session(token)
        try:
            token.login(current_pin)  # counts a wrong PIN, refuses a locked card
            session.setPin(current_pin, new_pin)
        finally:
            session.closeSession()
        return (OK,)
    return _on_card(module, work)


@engine_function(secret=("puk", "new_pin"))
def unlock_pin_ex(puk: str, new_pin: str, module: str) -> Answer:
    def work(token):
        result = _as_officer(token, puk, lambda session: session.initPin(new_pin))
        demotoken.reset_pin_tries(_profile())
        return result
    return _on_card(module, work)


@engine_function(secret=("current_puk", "new_puk"))
def change_puk_ex(current_puk: str, new_puk: str, module: str) -> Answer:
    return _on_card(module, lambda token: _as_officer(
        token, current_puk, lambda session: session.setPin(current_puk, new_puk)))


@engine_function(secret=("puk", "new_pin"))
def activate_card_ex(puk: str, new_pin: str, module: str) -> Answer:
    def work(token):
        if token.lib.getTokenInfo(token.slot).flags & CKF_USER_PIN_INITIALIZED:
            return (CARD_ALREADY_ACTIVE,)
        result = _as_officer(token, puk, lambda session: session.initPin(new_pin))
        demotoken.reset_pin_tries(_profile())
        return result
    return _on_card(module, work)


@engine_function
def get_token_info_flags(module: str) -> Answer:
    return _on_card(module, lambda token: (OK, token.flags()))


def _ids(token, object_class):
    import PyKCS11
    handles = token.session.findObjects([(PyKCS11.CKA_CLASS, object_class)])
    return [bytes(token.session.getAttributeValue(h, [PyKCS11.CKA_ID])[0]).decode("ascii", "replace")
            for h in handles]


@engine_function(secret=("pin",))
def get_card_infos(module: str, pin: str) -> Answer:
    """The token's information and its objects' ids; private keys only with the PIN."""
    import PyKCS11

    def work(token):
        info = token.lib.getTokenInfo(token.slot)
        slot = token.lib.getSlotInfo(token.slot)
        infos = {"etichetta": info.label.strip(" \0"),
                 "produttore": info.manufacturerID.strip(" \0"),
                 "modello": info.model.strip(" \0"),
                 "numero di serie": info.serialNumber.strip(" \0"),
                 "lettore": slot.slotDescription.strip(" \0"),
                 "versione firmware": "%d.%d" % tuple(info.firmwareVersion)
                 if info.firmwareVersion else "",
                 "ora della carta": info.utcTime.strip(" \0") if info.utcTime else ""}
        private = []
        if pin:
            token.login(pin)
            private = _ids(token, PyKCS11.CKO_PRIVATE_KEY)
        objects = {"certificates": _ids(token, PyKCS11.CKO_CERTIFICATE),
                   "public_keys": _ids(token, PyKCS11.CKO_PUBLIC_KEY),
                   "private_keys": private}
        return (OK, infos, objects)
    return _on_card(module, work)
