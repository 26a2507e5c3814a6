"""A SoftHSM2 token in a folder of its own, reached through a PKCS#11 module.

The folder holds the token's own softhsm2.conf and files: the system's configuration is
never read. The stand-in loads whichever PKCS#11 module the program names; only SoftHSM2
finds this token. Nothing here knows of profiles: callers pass the token's folder.

    make(token_dir, identities)   initialises the token with key pairs and certificates
    Token(token_dir, module)      an open session (a context manager): listing(),
                                  info(), flags(), login(pin), sign(...), decrypt(...)
    unlock(token_dir)             the security officer sets the user PIN again
Errors: ModuleError (the module does not load), NoToken, TokenError (code = CKR value).
"""

from __future__ import annotations

import os
import threading

import outputfile
import pintries

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Callable, Mapping, Sequence

TOKEN_LABEL = "Token software dimostrativo"
DEFAULT_MODULE = "/usr/lib/softhsm/libsofthsm2.so"
USER_PIN = "12345678"
SO_PIN = "87654321"
_MADE = "made"  # written last: the token is complete

CKR_OK = 0
CKR_GENERAL_ERROR = 0x05
CKR_FUNCTION_FAILED = 0x06
CKR_PIN_INCORRECT = 0xA0
CKR_PIN_LEN_RANGE = 0xA2
CKR_PIN_LOCKED = 0xA4

_token_lock = threading.RLock()
# Called with the lock held before a piece of work loads the module: a session kept open for
# a run of signatures ends first, since the process holds one instance of the module.
before_load: list[Callable[[], None]] = []
# Per token folder, in this process: [module loads, login attempts].
_counts: dict[str, list[int]] = {}


def token_counts(token_dir: str) -> tuple[int, int]:
    """(module loads, login attempts) of the token of a folder in this process."""
    loads, logins = _counts.get(token_dir, (0, 0))
    return loads, logins


class TokenError(Exception):
    """A PKCS#11 answer other than success: `code` is the CKR value, `flags` the token's flags."""

    def __init__(self, code: int, flags: int = 0, text: str = "") -> None:
        Exception.__init__(self, text or "PKCS#11 error 0x%08x" % code)
        self.code = code
        self.flags = flags


class ModuleError(Exception):
    """The PKCS#11 module could not be loaded."""


class NoToken(Exception):
    """The module loaded but shows no demo token."""


def config_path(token_dir: str) -> str:
    return os.path.join(token_dir, "softhsm2.conf")


def write_config(token_dir: str) -> None:
    os.makedirs(os.path.join(token_dir, "tokens"), 0o700, exist_ok=True)
    os.chmod(token_dir, 0o700)
    outputfile.write(config_path(token_dir),
                     ("directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n"
                      "slots.removable = false\n" % os.path.join(token_dir, "tokens")).encode("utf-8"),
                     0o600)


def _ulong_bytes(value):
    return list(value.to_bytes(max(1, (value.bit_length() + 7) // 8), "big"))


def is_made(token_dir: str) -> bool:
    return os.path.isfile(config_path(token_dir)) and os.path.isfile(os.path.join(token_dir, _MADE))


def make(token_dir: str, identities: Mapping[str, tuple[Any, Any]]) -> None:
    """Initialises the token and moves the key pairs and certificates into it.

    `identities` maps each key id to its (cryptography private key, certificate).
    """
    import PyKCS11
    from cryptography.hazmat.primitives import serialization
    write_config(token_dir)
    with _Library(token_dir, DEFAULT_MODULE) as lib:
        free = [s for s in lib.getSlotList(tokenPresent=True)
                if not lib.getTokenInfo(s).flags & PyKCS11.CKF_TOKEN_INITIALIZED]
        lib.initToken(free[0], SO_PIN, TOKEN_LABEL.ljust(32))  # labels are 32 blank-padded bytes
        slot = _find_slot(lib)
        session = lib.openSession(slot, PyKCS11.CKF_SERIAL_SESSION | PyKCS11.CKF_RW_SESSION)
        session.login(SO_PIN, PyKCS11.CKU_SO)
        session.initPin(USER_PIN)
        session.logout()
        session.login(USER_PIN)
        for name, (key, cert) in identities.items():
            numbers = key.private_numbers()
            public = numbers.public_numbers
            key_id = name.encode("ascii")
            common = [(PyKCS11.CKA_TOKEN, True), (PyKCS11.CKA_ID, key_id), (PyKCS11.CKA_LABEL, name)]
            session.createObject(common + [
                (PyKCS11.CKA_CLASS, PyKCS11.CKO_PRIVATE_KEY), (PyKCS11.CKA_KEY_TYPE, PyKCS11.CKK_RSA),
                (PyKCS11.CKA_PRIVATE, True), (PyKCS11.CKA_SENSITIVE, True), (PyKCS11.CKA_EXTRACTABLE, False),
                (PyKCS11.CKA_SIGN, True), (PyKCS11.CKA_DECRYPT, True),
                (PyKCS11.CKA_MODULUS, _ulong_bytes(public.n)),
                (PyKCS11.CKA_PUBLIC_EXPONENT, _ulong_bytes(public.e)),
                (PyKCS11.CKA_PRIVATE_EXPONENT, _ulong_bytes(numbers.d)),
                (PyKCS11.CKA_PRIME_1, _ulong_bytes(numbers.p)), (PyKCS11.CKA_PRIME_2, _ulong_bytes(numbers.q)),
                (PyKCS11.CKA_EXPONENT_1, _ulong_bytes(numbers.dmp1)),
                (PyKCS11.CKA_EXPONENT_2, _ulong_bytes(numbers.dmq1)),
                (PyKCS11.CKA_COEFFICIENT, _ulong_bytes(numbers.iqmp))])
            session.createObject(common + [
                (PyKCS11.CKA_CLASS, PyKCS11.CKO_PUBLIC_KEY), (PyKCS11.CKA_KEY_TYPE, PyKCS11.CKK_RSA),
                (PyKCS11.CKA_VERIFY, True), (PyKCS11.CKA_MODULUS, _ulong_bytes(public.n)),
                (PyKCS11.CKA_PUBLIC_EXPONENT, _ulong_bytes(public.e))])
            session.createObject(common + [
                (PyKCS11.CKA_CLASS, PyKCS11.CKO_CERTIFICATE),
                (PyKCS11.CKA_CERTIFICATE_TYPE, PyKCS11.CKC_X_509), (PyKCS11.CKA_PRIVATE, False),
                (PyKCS11.CKA_SUBJECT, list(cert.subject.public_bytes())),
                (PyKCS11.CKA_VALUE, list(cert.public_bytes(serialization.Encoding.DER)))])
        session.logout()
        session.closeSession()
    outputfile.write(os.path.join(token_dir, _MADE), b"", 0o600)


class _Library:
    """The PKCS#11 module loaded for one piece of work with the token's own configuration.

    Loading and unloading around each piece of work makes the module read this token's
    configuration, whatever other profile an earlier call used in this process.
    """

    def __init__(self, token_dir, module):
        self.token_dir = token_dir
        self.module = module or DEFAULT_MODULE
        self.lib = None

    def __enter__(self):
        import PyKCS11
        _token_lock.acquire()
        try:
            for hook in list(before_load):
                hook()
        except BaseException:
            _token_lock.release()
            raise
        self.saved = os.environ.get("SOFTHSM2_CONF")
        os.environ["SOFTHSM2_CONF"] = config_path(self.token_dir)
        try:
            lib = PyKCS11.PyKCS11Lib()
            lib.load(self.module)
        except Exception as error:
            self._restore()
            raise ModuleError("%s: %s" % (self.module, error))
        self.lib = lib
        _counts.setdefault(self.token_dir, [0, 0])[0] += 1
        return lib

    def pause(self):
        """Lets other threads reach the token between the calls of a run; the module stays loaded."""
        self._restore()

    def resume(self):
        """Takes the token again, before the work or the exit that follows a pause."""
        _token_lock.acquire()

    def _restore(self):
        if self.saved is None:
            os.environ.pop("SOFTHSM2_CONF", None)
        else:
            os.environ["SOFTHSM2_CONF"] = self.saved
        _token_lock.release()

    def __exit__(self, *exc):
        self.lib = None  # unloads the module
        self._restore()
        return False


def _find_slot(lib):
    for slot in lib.getSlotList(tokenPresent=True):
        if lib.getTokenInfo(slot).label.strip(" \0") == TOKEN_LABEL:
            return slot
    raise NoToken("no demo token in this PKCS#11 module")


class Token:
    """An open session with the token of a folder through a PKCS#11 module.

        with softhsm.Token(token_dir, module) as token:
            token.listing(); token.login(pin); token.sign("signer", data, "sha256")

    Raises ModuleError (the module does not load), NoToken, TokenError (a PKCS#11 answer,
    wrong and locked PINs included).
    """

    def __init__(self, token_dir: str, module: str | None = None) -> None:
        self.token_dir = token_dir
        self.library = _Library(self.token_dir, module)
        self.session: Any = None  # a PyKCS11 session while open

    def __enter__(self):
        import PyKCS11
        self.lib = self.library.__enter__()
        try:
            self.slot = _find_slot(self.lib)
            self.session = self.lib.openSession(self.slot, PyKCS11.CKF_SERIAL_SESSION)
        except BaseException:
            self.library.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            if self.session is not None:
                self.session.closeSession()
        except Exception:
            pass
        self.session = None
        self.lib = None
        return self.library.__exit__(*exc)

    def info(self) -> dict[str, Any]:
        """Slot description, token label, manufacturer, model, serial and the token's flags."""
        slot = self.lib.getSlotInfo(self.slot)
        token = self.lib.getTokenInfo(self.slot)
        return {"slot": slot.slotDescription.strip(" \0"), "label": token.label.strip(" \0"),
                "manufacturer": token.manufacturerID.strip(" \0"), "model": token.model.strip(" \0"),
                "serial": token.serialNumber.strip(" \0"), "flags": self.flags()}

    def flags(self) -> int:
        return pintries.with_flags(self.token_dir, self.lib.getTokenInfo(self.slot).flags)

    def listing(self, leave_out: Sequence[str] = ()) -> list[tuple[str, str, bytes]]:
        """The token's certificates as (key id, label, DER), in the token's order, but for
        the key ids in `leave_out`."""
        import PyKCS11
        found = []
        for handle in self.session.findObjects([(PyKCS11.CKA_CLASS, PyKCS11.CKO_CERTIFICATE)]):
            key_id, label, value = self.session.getAttributeValue(
                handle, [PyKCS11.CKA_ID, PyKCS11.CKA_LABEL, PyKCS11.CKA_VALUE])
            key_id = bytes(key_id).decode("ascii", "replace")
            if key_id in leave_out:
                continue
            found.append((key_id, label, bytes(value)))
        return found

    def login(self, pin: str | int) -> None:
        import PyKCS11
        if pintries.left(self.token_dir) <= 0:
            raise TokenError(CKR_PIN_LOCKED, self.flags(), "PIN bloccato")
        _counts.setdefault(self.token_dir, [0, 0])[1] += 1
        try:
            self.session.login(pin if isinstance(pin, str) else str(pin))
        except PyKCS11.PyKCS11Error as error:
            if error.value == PyKCS11.CKR_USER_ALREADY_LOGGED_IN:
                return
            if error.value == CKR_PIN_INCORRECT:
                left = pintries.left(self.token_dir) - 1
                pintries.set_left(self.token_dir, left)
                if left <= 0:
                    raise TokenError(CKR_PIN_LOCKED, self.flags(), "PIN bloccato")
            raise TokenError(error.value, self.flags(), str(error))
        pintries.reset(self.token_dir)

    def _key(self, name):
        import PyKCS11
        keys = self.session.findObjects([(PyKCS11.CKA_CLASS, PyKCS11.CKO_PRIVATE_KEY),
                                         (PyKCS11.CKA_ID, name.encode("ascii"))])
        if not keys:
            raise TokenError(CKR_FUNCTION_FAILED, 0, "no private key %r in the token" % name)
        return keys[0]

    def sign(self, name: str, data: bytes, hash_name: str = "sha256") -> bytes:
        """PKCS#1 v1.5 signature of `data` made inside the token by the key of `name`."""
        import PyKCS11
        mechanisms = {"sha1": PyKCS11.CKM_SHA1_RSA_PKCS, "sha256": PyKCS11.CKM_SHA256_RSA_PKCS,
                      "sha384": PyKCS11.CKM_SHA384_RSA_PKCS, "sha512": PyKCS11.CKM_SHA512_RSA_PKCS}
        try:
            return bytes(self.session.sign(self._key(name), data, PyKCS11.Mechanism(mechanisms[hash_name])))
        except PyKCS11.PyKCS11Error as error:
            raise TokenError(error.value, self.flags(), str(error))

    def decrypt(self, name: str, data: bytes) -> bytes:
        """PKCS#1 v1.5 decryption inside the token."""
        import PyKCS11
        try:
            return bytes(self.session.decrypt(self._key(name), data, PyKCS11.Mechanism(PyKCS11.CKM_RSA_PKCS)))
        except PyKCS11.PyKCS11Error as error:
            raise TokenError(error.value, self.flags(), str(error))


def unlock(token_dir: str) -> None:
    """What the security officer does for a locked card: the demo user PIN again, tries reset."""
    import PyKCS11
    with _Library(token_dir, DEFAULT_MODULE) as lib:
        session = lib.openSession(_find_slot(lib), PyKCS11.CKF_SERIAL_SESSION | PyKCS11.CKF_RW_SESSION)
        session.login(SO_PIN, PyKCS11.CKU_SO)
        session.initPin(USER_PIN)
        session.logout()
        session.closeSession()
    pintries.reset(token_dir)

