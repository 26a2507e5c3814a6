"""The signing engine module as the identity choice of signed time-stamp requests sees
it: scenarios give the certificate listing's answer."""

from standin import engine_function


@engine_function
def get_certificates(pkcs11, resources, language, profile, pin, certificate_filter):
    return (0, 0, "", [])


def handle_name(handle):
    """Which engine object a program handed back."""
    return (0, getattr(handle, "name", None))
