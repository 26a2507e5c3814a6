"""Every file the stand-in engine writes goes under a temporary name beside its final one
and is renamed into place only once complete: a call that fails, raises or is killed half
way leaves no partial file under the final name, and a file already there stays as it was.
"""

import contextlib
import os


@contextlib.contextmanager
def replacing(path, mode=0o666, text=False):
    """A file object for `path`; renamed into place when the block ends normally.

    `mode` is given to the creation, so the process's umask applies as for open(); a
    private file passes 0o600.
    """
    path = os.fspath(path)
    folder = os.path.dirname(os.path.abspath(path))
    base = os.path.basename(path)
    while True:
        temporary = os.path.join(folder, ".%s.%s.part" % (base, os.urandom(4).hex()))
        try:
            fd = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, mode)
            break
        except FileExistsError:
            continue
    try:
        with os.fdopen(fd, "w" if text else "wb", **({"encoding": "utf-8"} if text else {})) as f:
            yield f
        os.replace(temporary, path)
    except BaseException:
        with contextlib.suppress(OSError):
            os.unlink(temporary)
        raise


def write(path, data, mode=0o666):
    """Writes bytes or text (UTF-8) to `path` through a temporary name."""
    with replacing(path, mode, isinstance(data, str)) as f:
        f.write(data)
