"""The demo token of a profile: the SoftHSM2 token of its demo material.

    with demotoken.Token(profile, module) as token:
        token.certificates(); token.login(pin); token.sign("signer", data, "sha256")

Opening it makes the profile's demo material when missing. Errors are softhsm's.
"""

import demofiles
import demopki
import pintries
import softhsm


class Token(softhsm.Token):
    """The profile's token through a PKCS#11 module (None: SoftHSM2's)."""

    def __init__(self, folder, module=None):
        softhsm.Token.__init__(self, demofiles.token_folder(folder), module)

    def certificates(self, signing_only=True):
        """The token's certificates as (key id, label, DER), in the token's order.

        A signing card's listing shows the signing identities only; `signing_only=False`
        adds the encryption identity, as an envelope's recipient list sees the card.
        """
        return softhsm.Token.certificates(self, (demopki.ENCRYPTION_NAME,) if signing_only else ())


def unlock_token(folder):
    """What the security officer does for a locked card: the demo user PIN again, tries reset."""
    softhsm.unlock(demofiles.token_folder(folder))


def reset_pin_tries(folder):
    """Gives the card its full count of PIN tries again, as setting the PIN with the PUK does."""
    pintries.reset(demofiles.token_folder(folder))


class TokenKey:
    """A demo key in the token, with the signing and decryption calls of a cryptography key."""

    def __init__(self, folder, name, pin):
        self.folder, self.name, self.pin = folder, name, pin

    def public_key(self):
        return demofiles.certificate(self.folder, self.name).public_key()

    @property
    def key_size(self):
        return self.public_key().key_size

    def sign(self, data, padding=None, algorithm=None):
        with Token(self.folder) as token:
            token.login(self.pin)
            return token.sign(self.name, data, getattr(algorithm, "name", "sha256"))

    def decrypt(self, data, padding=None):
        with Token(self.folder) as token:
            token.login(self.pin)
            return token.decrypt(self.name, data)


def encryption_key(folder):
    """The encryption identity's token key (decrypt() as a cryptography key has it)."""
    return TokenKey(folder, demopki.ENCRYPTION_NAME, softhsm.USER_PIN)
