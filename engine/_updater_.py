"""Stand-in for the software updater's engine module that updater.exe imports.

The update comes from a local demo package, never from the network: the folder that the
configuration's "updater_demo_source" names (see updatepackage.py); without one there is
never an update. The package's manifest must be signed by a key that chains to the demo
root, and every file must match its digest, before anything is copied; the files are
staged in the updater folder ("download", the owner's alone) and the copy script
"index.bat" is written last, through a temporary name, so that it never names an
unchecked or half-written file.
"""

from __future__ import annotations

import os
import shutil
import configuration
import outputfile
import updatepackage
from standin import engine_function

import progress_controller  # the program's progress module, registered before this import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Sequence
    from standin import Answer

DOWNLOADED = 0
NO_UPDATE = 1
OPTIONAL = 2
FAILED = 3
STOPPED = 4

VERSION_FILE = "current_version.conf"
DOWNLOAD = "download"
SCRIPT = "index.bat"
STEPS = ("init", "version_check", "file_check", "delete", "download", "end")

_configuration: dict[str, str] = {}


class _Stopped(Exception):
    pass


def _report(function, *args):
    # The program answers 0 once the user asked to stop.
    if getattr(progress_controller, function)(*args) == 0:
        raise _Stopped()


def _private_folder(path):
    os.makedirs(path, mode=0o700, exist_ok=True)
    os.chmod(path, 0o700)


def _installed_version(updater_folder):
    try:
        with open(os.path.join(updater_folder, VERSION_FILE)) as f:
            for line in f:
                key, _, value = line.partition("=")
                if key.strip() == "version":
                    return int(value.strip())
    except (OSError, ValueError):
        pass
    return 0


@engine_function
def read_configuration(conf_path: str) -> Answer:
    """The configuration: "configuration.conf" ([updater] group) over the built-in keys."""
    values = configuration.read_group(conf_path, "updater", {"profile_path": "$RESOURCEDIR/profile"})
    if values is None:
        return (-1, {})
    _configuration.clear()
    _configuration.update(values)
    return (0, dict(values))


def _quoted(path):
    return '"%s"' % path


def _write_script(updater_folder, lines):
    with outputfile.replacing(os.path.join(updater_folder, SCRIPT), 0o600, text=True) as f:
        f.write("\r\n".join(lines) + "\r\n")
        f.flush()
        os.fsync(f.fileno())


@engine_function(secret=("proxy_password",))
def start_update(destination: str, updater_folder: str, program_folder: str, mount_point: str,
                 temporary: str, confirmed: int, proxy_address: str, proxy_user: str,
                 proxy_password: str) -> Answer:
    updater_folder = str(updater_folder)
    profile = os.path.dirname(updater_folder)
    try:
        _report("total_steps", len(STEPS))
        _report("begin_step", "init")
        source = os.path.expandvars(_configuration.get("updater_demo_source", ""))
        _report("send_log", "request", [source or "-"])
        if not source:
            return (NO_UPDATE, 0)

        _report("begin_step", "version_check")
        try:
            package = updatepackage.read(source, profile)
        except updatepackage.PackageError as error:
            _report("send_log", "error")
            _report("send_log", str(error))
            return (FAILED, 0)
        _report("send_message", "remote_version", [str(package["version"])])
        installed = _installed_version(updater_folder)
        if package["version"] <= installed:
            return (NO_UPDATE, 0)
        if package["optional"] and not confirmed:
            return (OPTIONAL, package["admin"])

        _report("begin_step", "file_check")
        entries = package["entries"]
        cdrom_files = [e for e in entries if e[0] == "cdrom"]
        if cdrom_files and str(mount_point) in ("", "/"):
            _report("send_log", "error")
            _report("send_log", "dispositivo non trovato")
            return (FAILED, 0)
        for kind, sha, mode, path in entries:
            if updatepackage.digest(os.path.join(source, updatepackage.FILES, path)) != sha:
                _report("send_log", "error")
                _report("send_log", "bad_response_format")
                return (FAILED, 0)

        _report("begin_step", "delete")
        _private_folder(updater_folder)
        download = os.path.join(updater_folder, DOWNLOAD)
        shutil.rmtree(download, ignore_errors=True)
        _private_folder(download)

        _report("begin_step", "download")
        for number, (kind, sha, mode, path) in enumerate(entries, 1):
            target = os.path.join(download, kind, path)
            _private_folder(os.path.dirname(target))
            percent = str(number * 100 // len(entries))
            _report("send_message", "writing_file", [path, os.path.dirname(target), percent])
            with open(os.path.join(source, updatepackage.FILES, path), "rb") as original, \
                    outputfile.replacing(target, 0o600) as copy:
                shutil.copyfileobj(original, copy)
            # The copy is what gets installed: checked again, after it was written.
            if updatepackage.digest(target) != sha:
                _report("send_log", "error")
                return (FAILED, 0)
            os.chmod(target, mode)
            _report("send_progress", int(percent))
            _report("send_log", "downloaded_file_hash", [path, sha[:12]])

        _report("begin_step", "end")
        _report("send_message", "writing_batch")
        lines = []
        if cdrom_files:
            lines.append("cdcopy %s" % _quoted(str(mount_point)))
        for kind, sha, mode, path in entries:
            target = ("%cdrom%/" + path) if kind == "cdrom" else os.path.join(str(destination), path)
            lines.append("copy %s %s" % (_quoted(os.path.join(download, kind, path)), _quoted(target)))
        lines.append("REM version %d" % package["version"])
        _write_script(updater_folder, ["REM total %d" % len(lines)] + lines)
        outputfile.write(os.path.join(updater_folder, ".pending_version"), "version=%d\n" % package["version"], 0o600)
        return (DOWNLOADED, package["admin"])
    except _Stopped:
        return (STOPPED, 0)


@engine_function
def write_current_updater_version(profile: str) -> Answer:
    """Records the version of the update being applied (or installed) in "updater/current_version.conf"."""
    folder = os.path.join(str(profile), "updater")
    _private_folder(folder)
    pending = os.path.join(folder, ".pending_version")
    version = _installed_version(folder)
    if os.path.isfile(pending):
        with open(pending) as f:
            for line in f:
                key, _, value = line.partition("=")
                if key.strip() == "version" and value.strip().isdigit():
                    version = max(version, int(value.strip()))
        os.unlink(pending)
    outputfile.write(os.path.join(folder, VERSION_FILE), "version=%d\n" % version, 0o600)
    return (0,)


@engine_function
def windows_check_busy_files(script: str, executable: str, names: Sequence[str]) -> Answer:
    """No process holds an installed file on this system."""
    return (0, [])
