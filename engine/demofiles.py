"""The demo material's folder in a profile: made on first use, then read from there.

The folder "democerts" of the profile the caller gives holds the demo PKI (demopki) and,
in its subfolder "token", the SoftHSM2 token with the end-entity keys (softhsm). It is
owner-only, made again when the signer has expired or the names changed, and made by one
process at a time.
"""

from __future__ import annotations

import base64
import datetime
import os
import shutil

import certdict
import demopki
import softhsm
import x509read

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from cryptography import x509

SUBFOLDER = "democerts"
PEM_BEGIN, PEM_END = b"-----BEGIN CERTIFICATE-----", b"-----END CERTIFICATE-----"
TOKEN_SUBFOLDER = "token"


def _load(folder, name):
    from cryptography import x509
    with open(os.path.join(folder, name + ".pem"), "rb") as f:
        return x509.load_pem_x509_certificate(f.read())


def _der(folder, name):
    with open(os.path.join(folder, name + ".pem"), "rb") as f:
        text = f.read()
    begin = text.index(PEM_BEGIN) + len(PEM_BEGIN)
    return base64.b64decode(text[begin:text.index(PEM_END, begin)])


def _read(folder, name):
    return x509read.Certificate(_der(folder, name))


def _complete(folder):
    return (all(os.path.isfile(os.path.join(folder, f)) for f in demopki.file_names())
            and softhsm.is_made(os.path.join(folder, TOKEN_SUBFOLDER)))


def _current(target):
    if not _complete(target):
        return False
    # Material made under other names is made again.
    revoked = [pair for rdn in _read(target, "revoked").subject for pair in rdn]
    if revoked != list(demopki.SUBJECTS["revoked"]):
        return False
    return _read(target, "signer").not_valid_after_utc > datetime.datetime.now(datetime.timezone.utc)


def ensure(folder: str) -> str:
    """The folder of the demo PKI and token inside `folder`, made when missing or outdated."""
    if not folder or not os.path.isdir(folder):
        raise ValueError("the demo certificates live in an existing folder, not in %r" % (folder,))
    target = os.path.join(folder, SUBFOLDER)
    if _current(target):
        return target
    import fcntl
    # One maker at a time, across processes: the token's configuration names its own folder,
    # so it is made in place rather than aside.
    fd = os.open(os.path.join(folder, SUBFOLDER + ".lock"), os.O_RDWR | os.O_CREAT, 0o600)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX)
        if not _current(target):
            shutil.rmtree(target, ignore_errors=True)
            os.mkdir(target, 0o700)
            identities = demopki.build(target)
            softhsm.make(os.path.join(target, TOKEN_SUBFOLDER), identities)
    finally:
        os.close(fd)
    return target


def certificate(folder: str, name: str) -> x509.Certificate:
    return _load(ensure(folder), name)


def read_certificate(folder: str, name: str) -> Any:
    """A demo certificate as x509read reads it."""
    return _read(ensure(folder), name)


def certificate_der(folder: str, name: str) -> bytes:
    """A demo certificate's DER, read without parsing it."""
    return _der(ensure(folder), name)


def chain_der(folder: str) -> list[bytes]:
    """The chain above the end entities, CA first, as DER."""
    target = ensure(folder)
    return [_der(target, "ca"), _der(target, "root")]


def certificate_path(folder: str, name: str) -> str:
    """The PEM file of a demo certificate ("root", "ca", "tsa" or a demo name), for outside tools."""
    return os.path.join(ensure(folder), name + ".pem")


def chain(folder: str) -> list[x509.Certificate]:
    target = ensure(folder)
    return [_load(target, "ca"), _load(target, "root")]


def crl_path(folder: str) -> str:
    return os.path.join(ensure(folder), demopki.CRL_FILE)


def root_crl_path(folder: str) -> str:
    """The root's revocation list, which answers for the certificates the root issued."""
    return os.path.join(ensure(folder), demopki.ROOT_CRL_FILE)


def tsa_key_path(folder: str) -> str:
    """The time-stamp authority's key: a server's key, a file beside its certificate."""
    return os.path.join(ensure(folder), demopki.TSA_KEY_FILE)


def token_folder(folder: str) -> str:
    return os.path.join(ensure(folder), TOKEN_SUBFOLDER)


def encryption_certificate(folder: str) -> x509.Certificate:
    return certificate(folder, demopki.ENCRYPTION_NAME)


def p12_path(folder: str) -> str:
    """The demo PKCS#12 file of the encryption identity; its password is demopki.P12_PASSWORD."""
    return os.path.join(ensure(folder), demopki.P12_FILE)


def demo_certificates(folder: str) -> list[dict[str, Any]]:
    """The three demo end-entity certificates as engine dictionaries, with their chain;
    "demo_name" names each."""
    target = ensure(folder)
    issuers = [_load(target, "ca"), _load(target, "root")]
    result = []
    for name in demopki.DEMO_NAMES:
        entry = certdict.certificate_dict(_load(target, name), issuers, demopki.VALIDITY[name])
        entry["demo_name"] = name
        result.append(entry)
    return result


def copy_demo_material(source: str, target: str) -> str:
    """Copies a profile's demo material, token included, into another profile folder.

    The copy's token is a card of its own: its configuration names the copy's token files,
    so codes changed there leave the source token as it was.
    """
    destination = os.path.join(target, SUBFOLDER)
    shutil.copytree(os.path.join(ensure(source), ""), destination, symlinks=False)
    softhsm.write_config(os.path.join(destination, TOKEN_SUBFOLDER))
    return destination
