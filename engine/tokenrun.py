"""One token session for a run of signatures.

The program signs a run of files one call at a time, with the same token and PIN. The
first call loads the PKCS#11 module and logs in; the calls after it use that session. It
ends when the run is over: IDLE_SECONDS after the last call, at a call that brings
another PIN, token or module, when the token's PIN or its try count changed (here or in
another process), when other token work loads the module, and when the interpreter ends.

The PIN is not kept: only a digest under a key of the session's own, enough to tell
whether the next call brings the same PIN, and both go with the session. A wrong PIN
keeps no session, so each call that brings it is one more login attempt, counted once.
"""

from __future__ import annotations

import atexit
import contextlib
import glob
import hashlib
import hmac
import os
import threading
import time

import demotoken
import pintries
import softhsm

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Iterator

# Longer than the program's pause between two files of a run, short enough that a
# session does not outlive the run by much.
IDLE_SECONDS = 5.0

# The token's own lock: one instance of the module per process, whoever loads it.
_lock = softhsm._token_lock
_run: _Run | None = None


def _state(token_dir):
    """What a PIN change or a login attempt rewrites: the try count and the token's file."""
    paths = [os.path.join(token_dir, pintries.TRIES_FILE)]
    paths += sorted(glob.glob(os.path.join(token_dir, "tokens", "*", "token.object")))
    found: list[tuple[object, ...]] = []
    for path in paths:
        try:
            info = os.stat(path)
            found.append((path, info.st_ino, info.st_mtime_ns, info.st_size))
        except OSError:
            found.append((path, None))
    return found


class _Run:
    def __init__(self, folder, module, pin):
        self.place = (os.path.abspath(folder), module)
        self.memo = {}
        self.token = demotoken.Token(folder, module)
        self.token.__enter__()
        try:
            self.token.login(pin)
        except BaseException:
            self.token.__exit__(None, None, None)
            raise
        self.token.library.pause()
        self._key = os.urandom(32)
        self._pin = self._digest(pin)
        self.state = _state(self.token.token_dir)
        self.deadline = time.monotonic() + IDLE_SECONDS
        self.ended = threading.Event()

    def _digest(self, pin):
        return hmac.new(self._key, str(pin).encode("utf-8"), hashlib.sha256).digest()

    def fits(self, folder, module, pin):
        return (self.place == (os.path.abspath(folder), module) and time.monotonic() < self.deadline
                and hmac.compare_digest(self._pin, self._digest(pin)) and self.state == _state(self.token.token_dir))

    def close(self):
        self.ended.set()
        self._key = self._pin = b""
        self.memo.clear()
        self.token.library.resume()
        self.token.__exit__(None, None, None)


def close() -> None:
    """Ends the run's session, if one is open."""
    global _run
    with _lock:
        run, _run = _run, None
        if run is not None:
            run.close()


def _watch(run):
    # Ends the session once the run has been idle long enough.
    left = IDLE_SECONDS
    while not run.ended.wait(max(left, 0)):
        with _lock:
            if _run is not run:
                return
            left = run.deadline - time.monotonic()
            if left <= 0:
                close()
                return


@contextlib.contextmanager
def session(folder: str, module: str | None, pin: str) -> Iterator[_Run]:
    """The run's session on the token of `folder`, logged in with `pin`: yields the run, whose
    `token` signs and whose `memo` keeps what the run's calls share.

    Raises what demotoken.Token raises; a token failure during the work ends the session.
    """
    global _run
    with _lock:
        if _run is not None and not _run.fits(folder, module, pin):
            close()
        if _run is None:
            _run = _Run(folder, module, pin)
            threading.Thread(target=_watch, args=(_run,), name="token-run", daemon=True).start()
        run = _run
        try:
            yield run
        except (softhsm.TokenError, softhsm.NoToken):
            close()
            raise
        finally:
            if _run is run:
                run.deadline = time.monotonic() + IDLE_SECONDS


softhsm.before_load.append(close)
atexit.register(close)
