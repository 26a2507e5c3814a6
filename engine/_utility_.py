"""Stand-in for the card-reader installer's engine module that Gearloft.exe imports.

It installs nothing on the machine. Each installation step appends one JSON line with
its name and arguments to the owner-only file that UTILITY_STEP_LOG names (nothing when
unset) and succeeds; tests steer other statuses with a scenario. The browser step
registers the demo PKCS#11 module in the NSS database folder that UTILITY_NSS_DB names:
without that folder the stand-in knows of no browser it may configure.
"""

from __future__ import annotations

import hmac
import json
import os

import configuration
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any
    from standin import Answer
    import outputfile
    import softhsm
else:
    # Loaded with the first call that needs it, not at start-up.
    outputfile = lazy_import("outputfile")
    softhsm = lazy_import("softhsm")

OK = 0
FAILED = 1
WRONG_PASSWORD = 2
CORRUPT_RESOURCES = 55
BROWSER_INSTALLED = 1
ALREADY_CONFIGURED = 1

# Demo material, like the demo PINs: the administrator password this stand-in accepts.
DEMO_ROOT_PASSWORD = "Amministratore-demo"
NSS_MODULE_NAME = "Token software dimostrativo"
STEP_LOG_ENV = "UTILITY_STEP_LOG"
NSS_DB_ENV = "UTILITY_NSS_DB"


@engine_function(secret=("root_password",))
def load_application(app_path: str, conf_path: str, root_password: str, sudo_path: str) -> Answer:
    """Root rights through the runner or the password; then "configuration.conf" ([utility])."""
    if sudo_path:
        if not os.path.isfile(sudo_path):
            return (FAILED, {})
    elif not hmac.compare_digest(root_password.encode("utf-8", "surrogateescape"),
                                 DEMO_ROOT_PASSWORD.encode("utf-8")):
        return (WRONG_PASSWORD, {})
    values = configuration.read_group(conf_path, "utility", {"profile_path": "$RESOURCEDIR/profile"})
    if values is None:
        return (CORRUPT_RESOURCES, {})
    return (OK, values)


def _record(step, *args):
    path = os.environ.get(STEP_LOG_ENV)
    if not path:
        return
    fd = os.open(path, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)
    with os.fdopen(fd, "a", encoding="utf-8") as f:
        f.write(json.dumps({"step": step, "args": list(args)}, ensure_ascii=False) + "\n")


@engine_function
def linux_install_drivers(device_name: str, vid_pids: Any, locale: str) -> Answer:
    _record("linux_install_drivers", device_name, vid_pids, locale)
    return (OK,)


@engine_function
def linux_install_service(source_dir: str, service_name: str, locale: str) -> Answer:
    _record("linux_install_service", source_dir, service_name, locale)
    return (OK,)


@engine_function
def linux_ccid_switch(switcher_path: str) -> Answer:
    _record("linux_ccid_switch", switcher_path)
    return (OK,)


@engine_function
def linux_install_cardmanager(path: str) -> Answer:
    _record("linux_install_cardmanager", path)
    return (OK,)


def _nss_folder():
    folder = os.environ.get(NSS_DB_ENV, "")
    return folder if folder and os.path.isdir(folder) else ""


@engine_function
def linux_is_mozilla_firefox_installed() -> Answer:
    _record("linux_is_mozilla_firefox_installed")
    return (BROWSER_INSTALLED if _nss_folder() else OK,)


def _modutil(folder, *args):
    import subprocess
    # The module is loaded by modutil: it must see an empty token folder of its own,
    # never the system's SoftHSM2 configuration.
    conf = os.path.join(folder, "softhsm2.conf")
    if not os.path.exists(conf):
        tokens = os.path.join(folder, "softhsm-tokens")
        os.makedirs(tokens, 0o700, exist_ok=True)
        outputfile.write(conf, "directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n"
                         % tokens, 0o600)
    env = dict(os.environ, SOFTHSM2_CONF=conf)
    return subprocess.run(["modutil", "-dbdir", "sql:" + folder, "-force"] + list(args),
                          capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL)


@engine_function
def linux_configure_mozilla_firefox(locale: str) -> Answer:
    _record("linux_configure_mozilla_firefox", locale)
    folder = _nss_folder()
    if not folder:
        return (FAILED,)
    try:
        if not os.path.exists(os.path.join(folder, "cert9.db")):
            if _modutil(folder, "-create").returncode != 0:
                return (FAILED,)
        listing = _modutil(folder, "-list")
        if listing.returncode != 0:
            return (FAILED,)
        if NSS_MODULE_NAME in listing.stdout:
            return (ALREADY_CONFIGURED,)
        added = _modutil(folder, "-add", NSS_MODULE_NAME, "-libfile", softhsm.DEFAULT_MODULE)
    except OSError:
        return (FAILED,)
    return (OK,) if added.returncode == 0 else (FAILED,)
