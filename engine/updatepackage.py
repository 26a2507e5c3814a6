"""The demo update package of the updater stand-in: a folder on the local disk.

    manifest.txt   "version N", "admin 0|1", "optional 0|1", then one line per file:
                   "file SHA256 MODE PATH" (into the installation) or
                   "cdrom SHA256 MODE PATH" (onto the device's CD-ROM partition)
    manifest.p7s   detached CMS signature (DER) of manifest.txt, by a key that chains to
                   the demo root (demopki)
    files/PATH     the content of each file

Nothing in a package is trusted before the signature and every digest have been checked.
"""

from __future__ import annotations

import hashlib
import os
import subprocess
import tempfile

import demofiles
import demotsa
import outputfile

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Mapping

MANIFEST = "manifest.txt"
SIGNATURE = "manifest.p7s"
FILES = "files"


class PackageError(Exception):
    pass


def _openssl(*args, data=None):
    return subprocess.run(("openssl",) + args, input=data, capture_output=True)


def _safe_path(path):
    parts = path.split("/")
    if (not path or path.startswith("/") or any(p in ("", ".", "..") for p in parts)
            or any(c in path for c in '"\r\n\t')):
        raise PackageError("unsafe path in the manifest: %r" % path)
    return path


def make(folder: str, profile: str, files: Mapping[str, tuple[bytes, int]], version: int = 2, admin: int = 0,
         optional: int = 0, cdrom: Mapping[str, tuple[bytes, int]] | None = None) -> None:
    """Writes a signed package into folder; files and cdrom map PATH -> (bytes, mode)."""
    os.makedirs(os.path.join(folder, FILES), exist_ok=True)
    lines = ["version %d" % version, "admin %d" % admin, "optional %d" % optional]
    for kind, entries in (("file", files), ("cdrom", cdrom or {})):
        for path, (data, mode) in sorted(entries.items()):
            target = os.path.join(folder, FILES, _safe_path(path))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            outputfile.write(target, data)
            lines.append("%s %s %04o %s" % (kind, hashlib.sha256(data).hexdigest(), mode, path))
    manifest = ("\n".join(lines) + "\n").encode()
    outputfile.write(os.path.join(folder, MANIFEST), manifest)
    outputfile.write(os.path.join(folder, SIGNATURE), demotsa.openssl_signed(profile, manifest))


def read(folder: str, profile: str) -> dict[str, Any]:
    """The checked manifest: {"version", "admin", "optional", "entries": [(kind, sha, mode, path)]}.

    Raises PackageError when the signature does not chain to the demo root or a line is malformed.
    """
    try:
        with open(os.path.join(folder, MANIFEST), "rb") as f:
            manifest = f.read()
    except OSError as error:
        raise PackageError("no manifest: %s" % error)
    with tempfile.TemporaryDirectory() as work:
        content = os.path.join(work, MANIFEST)
        with open(content, "wb") as f:
            f.write(manifest)
        checked = _openssl("cms", "-verify", "-binary", "-inform", "DER",
                           "-in", os.path.join(folder, SIGNATURE), "-content", content,
                           "-purpose", "any", "-CAfile", demofiles.certificate_path(profile, "root"),
                           "-out", os.devnull)
    if checked.returncode != 0:
        raise PackageError("manifest signature refused: %s" % checked.stderr.decode(errors="replace"))
    result: dict[str, Any] = {"version": 0, "admin": 0, "optional": 0, "entries": []}
    for line in manifest.decode("utf-8").splitlines():
        words = line.split(" ", 3)
        if len(words) == 2 and words[0] in ("version", "admin", "optional"):
            result[words[0]] = int(words[1])
        elif len(words) == 4 and words[0] in ("file", "cdrom"):
            mode = int(words[2], 8)
            if mode not in (0o755, 0o644):
                raise PackageError("unexpected mode in the manifest: %s" % words[2])
            result["entries"].append((words[0], words[1], mode, _safe_path(words[3])))
        elif line:
            raise PackageError("malformed manifest line: %r" % line)
    return result


def digest(path: str) -> str:
    sha = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            sha.update(block)
    return sha.hexdigest()
