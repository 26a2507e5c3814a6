"""Progress reports through the program's "notifier" module: a total, then amounts.

The program stops a call through its answer: a report answered "stop" raises Stopped,
which unwinds the call (an output being written goes with it, see outputfile) to the
function's cancelled status, CANCELLED.
"""

from __future__ import annotations

import os
import threading
import time

try:
    import notifier  # the program's progress module, registered before any engine module
except ImportError:
    notifier = None

# The status of a call the program stopped, in every module that writes files.
CANCELLED = 160
STOP = "stop"


class Stopped(Exception):
    """The program answered a progress report with "stop"."""


_held = threading.local()


def hold_until(path: str | None) -> None:
    """Makes this thread's next report of an amount wait until `path` exists, reporting
    nothing meanwhile so that the program may still answer "stop" (a test's hold)."""
    _held.path = path


def _report(*args: int) -> None:
    if notifier is not None and notifier.callback(*args) == STOP:
        raise Stopped()


def progress(done: int, total: int | None = None) -> None:
    """Reports `done`, announcing `total` first when given; nothing without a notifier."""
    if notifier is None:
        return
    if total is not None:
        _report(total, 1)
    _report(done)
    path = getattr(_held, "path", None)
    if path and done > 0:
        _held.path = None
        while not os.path.exists(path):
            _report(0)
            time.sleep(0.02)
