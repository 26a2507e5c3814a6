"""Texts the stand-in keeps protected in the user's settings: AES-GCM under a per-user key
(owner-only, created on first use), written as "fs1:" and the Base64 of nonce and sealed
text. The engine modules that store secrets share it."""

import base64
import os

import outputfile

PREFIX = "fs1:"


def key_path() -> str:
    return os.path.join(os.path.expanduser("~"), ".local", "share", "firmasuite", "options.key")


def _key():
    path = key_path()
    try:
        with open(path, "rb") as f:
            key = f.read()
        if len(key) == 32:
            return key
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    key = os.urandom(32)
    outputfile.write(path, key, 0o600)
    return key


def seal(text: str) -> str:
    from cryptography.hazmat.primitives.ciphers.aead import AESGCM
    nonce = os.urandom(12)
    sealed = AESGCM(_key()).encrypt(nonce, text.encode("utf-8"), PREFIX.encode("ascii"))
    return PREFIX + base64.b64encode(nonce + sealed).decode("ascii")


def unseal(value: str) -> str | None:
    """The text, or None when the value is not one this key sealed."""
    from cryptography.exceptions import InvalidTag
    from cryptography.hazmat.primitives.ciphers.aead import AESGCM
    if not value.startswith(PREFIX):
        return None
    try:
        raw = base64.b64decode(value[len(PREFIX):], validate=True)
        if len(raw) < 12 + 16:
            return None
        return AESGCM(_key()).decrypt(raw[:12], raw[12:], PREFIX.encode("ascii")).decode("utf-8")
    except (ValueError, InvalidTag):
        return None


def set_ini_value(path: str, key: str, value: str) -> None:
    """Sets group/name in an INI file the programs write with QSettings, every other line
    kept as it is; an empty value removes the key."""
    group, _, name = key.partition("/")
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        lines = []
    header = "[%s]" % group
    entry = "%s=%s" % (name, value)
    out, in_group, done = [], False, False
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            if in_group and not done and value:
                out.append(entry)
                done = True
            in_group = stripped == header
        elif in_group and stripped.split("=", 1)[0].strip() == name:
            if value and not done:
                out.append(entry)
                done = True
            continue
        out.append(line)
    if not done and value:
        if not in_group:
            if out and out[-1].strip():
                out.append("")
            out.append(header)
        out.append(entry)
    outputfile.write(path, "\n".join(out) + "\n", 0o600)
