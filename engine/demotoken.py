"""The demo token of a profile: the SoftHSM2 token of its demo material.

    with demotoken.Token(profile, module) as token:
        token.certificates(); token.login(pin); token.sign("signer", data, "sha256")

Opening it makes the profile's demo material when missing. Errors are softhsm's.
"""

from __future__ import annotations

import demofiles
import demopki
import pintries
import softhsm

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from cryptography.hazmat.primitives.asymmetric.rsa import RSAPublicKey


class Token(softhsm.Token):
    """The profile's token through a PKCS#11 module (None: SoftHSM2's)."""

    def __init__(self, folder: str, module: str | None = None) -> None:
        softhsm.Token.__init__(self, demofiles.token_folder(folder), module)

    def certificates(self, signing_only: bool = True) -> list[tuple[str, str, bytes]]:
        """The token's certificates as (key id, label, DER), in the token's order.

        A signing card's listing shows the signing identities only; `signing_only=False`
        adds the encryption identity, as an envelope's recipient list sees the card.
        """
        return self.listing((demopki.ENCRYPTION_NAME,) if signing_only else ())


def token_counts(folder: str) -> tuple[int, int]:
    """(module loads, login attempts) of the profile's token in this process."""
    return softhsm.token_counts(demofiles.token_folder(folder))


def unlock_token(folder: str) -> None:
    """What the security officer does for a locked card: the demo user PIN again, tries reset."""
    softhsm.unlock(demofiles.token_folder(folder))


def reset_pin_tries(folder: str) -> None:
    """Gives the card its full count of PIN tries again, as setting the PIN with the PUK does."""
    pintries.reset(demofiles.token_folder(folder))


class TokenKey:
    """A demo key in the token, with the signing and decryption calls of a cryptography key."""

    def __init__(self, folder: str, name: str, pin: str) -> None:
        self.folder, self.name, self.pin = folder, name, pin

    def public_key(self) -> RSAPublicKey:
        from cryptography.hazmat.primitives.asymmetric import rsa
        key = demofiles.certificate(self.folder, self.name).public_key()
        if not isinstance(key, rsa.RSAPublicKey):
            raise ValueError("the demo key %r is not an RSA key" % self.name)
        return key

    @property
    def key_size(self) -> int:
        return self.public_key().key_size

    def sign(self, data: bytes, padding: Any = None, algorithm: Any = None) -> bytes:
        with Token(self.folder) as token:
            token.login(self.pin)
            return token.sign(self.name, data, getattr(algorithm, "name", "sha256"))

    def decrypt(self, data: bytes, padding: Any = None) -> bytes:
        with Token(self.folder) as token:
            token.login(self.pin)
            return token.decrypt(self.name, data)


def encryption_key(folder: str) -> TokenKey:
    """The encryption identity's token key (decrypt() as a cryptography key has it)."""
    return TokenKey(folder, demopki.ENCRYPTION_NAME, softhsm.USER_PIN)
