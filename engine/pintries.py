"""The card's PIN tries, kept beside a SoftHSM2 token.

A card counts wrong PINs and locks after the last try; SoftHSM2 counts none, so the count
is a number in a file of the token's folder (never a PIN). The flag bits are the ones a
card's token information shows for it.
"""

import os

import outputfile

PIN_TRIES = 3
TRIES_FILE = "pin-tries"

CKF_USER_PIN_COUNT_LOW = 0x10000
CKF_USER_PIN_FINAL_TRY = 0x20000
CKF_USER_PIN_LOCKED = 0x40000


def _path(token_dir):
    return os.path.join(token_dir, TRIES_FILE)


def left(token_dir: str) -> int:
    """The tries left; a missing or unreadable count is a full one."""
    try:
        with open(_path(token_dir), "rb") as f:
            return int(f.read().strip() or PIN_TRIES)
    except (OSError, ValueError):
        return PIN_TRIES


def set_left(token_dir: str, count: int) -> None:
    outputfile.write(_path(token_dir), str(count).encode("ascii"), 0o600)


def reset(token_dir: str) -> None:
    """The full count again, as setting the PIN with the PUK gives."""
    set_left(token_dir, PIN_TRIES)


def with_flags(token_dir: str, flags: int) -> int:
    """The token's flags word with the final-try or locked bit of the count."""
    count = left(token_dir)
    if count <= 0:
        flags |= CKF_USER_PIN_LOCKED
    elif count == 1:
        flags |= CKF_USER_PIN_FINAL_TRY
    return flags
