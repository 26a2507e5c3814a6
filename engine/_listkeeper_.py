"""Stand-in for the trusted-list engine module that Listkeeper.exe imports.

The list comes from a local demo source, never from the network: the file that the
configuration's "tsl_demo_source" names, else a demo list this module signs with the demo
time-stamp authority's key. Its signature must chain to the demo root; the store in the
profile is replaced through a temporary name, so it is never seen half written.
"""

from __future__ import annotations

import os

import configuration
from standin import engine_function, lazy_import

import progress_controller  # the program's progress module, registered before this import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from standin import Answer
    import demofiles
    import demotsa
    import outputfile
else:
    # Loaded with the first call that needs it, not at start-up.
    demofiles = lazy_import("demofiles")
    demotsa = lazy_import("demotsa")
    outputfile = lazy_import("outputfile")

OK = 0
UPDATED = 1
SIGNATURE_FAILED = 20
SERVICE_ERROR = 25
WRONG_DATA = 143

STORE_FOLDER = "tsl"
STORE_NAME = "store.p7m"
VERSION_NAME = "remote_version"
DEFAULT_SERVER = "https://tsl.invalid/update"

_configuration: dict[str, str] = {}


def _send(level, message_id, *args):
    if args:
        progress_controller.send_message(level, message_id, list(args))
    else:
        progress_controller.send_message(level, message_id)


@engine_function
def load_application(conf_path: str) -> Answer:
    """The configuration: "configuration.conf" ([listkeeper] group) over the built-in keys."""
    values = configuration.read_group(conf_path, "listkeeper",
                                      {"profile_path": "$RESOURCEDIR/profile", "tsl_server_url": DEFAULT_SERVER})
    if values is None:
        return (1, {})
    _configuration.clear()
    _configuration.update(values)
    return (OK, dict(values))


# The window shows only once load_application has answered: what the list check needs
# is imported by the check itself.

def _openssl(*args, data=None):
    import subprocess
    return subprocess.run(("openssl",) + args, input=data, capture_output=True)


def _demo_list(profile):
    """A demo list signed by the demo authority: the certificates it trusts."""
    root = open(demofiles.certificate_path(profile, "root"), "rb").read()
    ca = open(demofiles.certificate_path(profile, "ca"), "rb").read()
    content = b"<TrustedList>\n" + root + ca + b"</TrustedList>\n"
    return demotsa.openssl_signed(profile, content, attached=True)


def _verified_content(profile, data):
    """The list inside the signed data, or None when its signature does not chain to the root."""
    checked = _openssl("cms", "-verify", "-inform", "DER", "-purpose", "any", "-CAfile",
                       demofiles.certificate_path(profile, "root"), data=data)
    return checked.stdout if checked.returncode == 0 else None


def _replace(path, data):
    with outputfile.replacing(path, 0o600) as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())


@engine_function(secret=("proxy_password",))
def check_tsl_and_download(server_url: str, resources: str, profile: str, overwrite: int, proxy_address: str,
                           proxy_user: str, proxy_password: str, shown: int) -> Answer:
    profile = str(profile)
    if not os.path.isdir(profile):
        return (SERVICE_ERROR, 77, "Cartella del profilo non trovata: %s" % profile)
    _send(1 if shown else 0, "send_request")
    source = _configuration.get("tsl_demo_source", "")
    try:
        if source:
            with open(os.path.expandvars(source), "rb") as f:
                data = f.read()
        else:
            data = _demo_list(profile)
    except OSError:
        return (SERVICE_ERROR, 77, "")
    _send(0, "request_recived")
    _send(0, "update_store_in_progress")
    if not data:
        return (WRONG_DATA, 0, "")
    content = _verified_content(profile, data)
    if content is None:
        return (SIGNATURE_FAILED, 0, "")
    folder = os.path.join(profile, STORE_FOLDER)
    os.makedirs(folder, exist_ok=True)
    store = os.path.join(folder, STORE_NAME)
    # The version is the list's, not its envelope's: a new signature of the same list is no update.
    import hashlib  # OpenSSL's library: loaded for an update only
    version = hashlib.sha256(content).hexdigest()
    version_path = os.path.join(folder, VERSION_NAME)
    if os.path.isfile(store) and os.path.isfile(version_path):
        with open(version_path) as f:
            if f.read().strip() == version:
                return (OK, 0, "")
    _send(0, "copying_files")
    _send(0, "writing_remote_version", version[:12])
    _send(0, "remove_old_store")
    _send(0, "loading_new_store")
    _replace(store, data)
    _replace(version_path, (version + "\n").encode())
    return (UPDATED, 0, "")
