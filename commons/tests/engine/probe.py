"""A small engine module for the embedding tests, steerable like every stand-in module."""

import sys
import threading

from standin import engine_function

try:
    import notifier  # registered by the test before this module is imported
except ImportError:
    notifier = None


@engine_function
def echo(*args):
    return (0,) + args


@engine_function
def empty():
    return (0,)


@engine_function
def types(*args):
    """The Python type name of every argument, and the arguments back."""
    return (0, [type(a).__name__ for a in args], list(args))


@engine_function
def shout(text):
    if notifier is None:
        return (2, "no notifier")
    return (0, notifier.callback(text, 1))


@engine_function
def fail():
    raise ValueError("probe failure")


@engine_function
def unencodable_text():
    """A str that no file-system encoding can write: its conversion fails inside."""
    return (0, "a\ud800b")


@engine_function
def leave():
    sys.exit(3)


@engine_function
def self_containing():
    items = []
    items.append(items)
    return (0, items)


@engine_function
def surrogate_name():
    return (0, b"caf\xe9.pdf".decode(sys.getfilesystemencoding(), "surrogateescape"))


@engine_function
def thread_name():
    return (0, threading.current_thread().name)


not_callable = 5


@engine_function
def slow(seconds, tag):
    import time
    time.sleep(seconds)
    return (0, tag)


@engine_function
def shared_doubling(levels):
    value = [0]
    for _ in range(levels):
        value = [value, value]
    return (0, value)


@engine_function
def start_thread(seconds, daemon):
    """Starts a thread that outlives the call, as a careless engine does."""
    import time
    worker = threading.Thread(target=time.sleep, args=(seconds,), name="left-behind",
                              daemon=bool(daemon))
    worker.start()
    return (0,)
