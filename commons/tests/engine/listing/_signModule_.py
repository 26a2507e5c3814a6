"""The signing engine module as the identity choice of signed time-stamp requests sees
it: scenarios give the certificate listing's answer."""

import time

from standin import engine_function


@engine_function
def get_certificates(pkcs11, resources, language, profile, pin, certificate_filter):
    return (0, 0, "", [])


def handle_name(handle):
    """Which engine object a program handed back."""
    return (0, getattr(handle, "name", None))


_aside = {}


def _missing(name):
    # Looked up as long as a listing takes, so the wait shows as it does for the others.
    time.sleep(0.15)
    raise AttributeError(name)


def hide_listing(hidden):
    """Takes get_certificates away, or gives it back: an engine without the listing."""
    if hidden and "get_certificates" in globals():
        _aside["get_certificates"] = globals().pop("get_certificates")
        globals()["__getattr__"] = _missing
    elif not hidden and "get_certificates" in _aside:
        globals()["get_certificates"] = _aside.pop("get_certificates")
        globals().pop("__getattr__", None)
    return (0,)
