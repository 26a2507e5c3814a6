"""Every file the stand-in engine writes goes under a temporary name beside its final one
and is renamed into place only once complete: a call that fails, raises or is killed half
way leaves no partial file under the final name, and a file already there stays as it was.

The temporary file is ".NAME.XXXXXXXX.part" (eight hex digits) and carries a POSIX record
lock while it is written: a partial without the lock was left by a writer that was
killed, and a program starting over the same output name removes it.
"""

from __future__ import annotations

import contextlib
import fcntl
import os

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, IO, Iterator


@contextlib.contextmanager
def replacing(path: str | os.PathLike[str], mode: int = 0o666, text: bool = False) -> Iterator[IO[Any]]:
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
        # A folder whose file system takes no locks still gets its output.
        with contextlib.suppress(OSError):
            fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        stream: IO[Any]
        if text:
            stream = os.fdopen(fd, "w", encoding="utf-8")
        else:
            stream = os.fdopen(fd, "wb")
        with stream as f:
            yield f
        os.replace(temporary, path)
    except BaseException:
        with contextlib.suppress(OSError):
            os.unlink(temporary)
        raise


def write(path: str | os.PathLike[str], data: bytes | str, mode: int = 0o666) -> None:
    """Writes bytes or text (UTF-8) to `path` through a temporary name."""
    with replacing(path, mode, isinstance(data, str)) as f:
        f.write(data)


# The encryption module's statuses for an output that cannot be written, by its cause.
NOT_WRITABLE, NO_SPACE, WRITE_FAILED, READ_ONLY = 20, 21, 22, 23


def failure_status(error: OSError) -> int:
    """The status that names why an output could not be written."""
    import errno
    if error.errno == errno.EROFS:
        return READ_ONLY
    if error.errno in (errno.EACCES, errno.EPERM):
        return NOT_WRITABLE
    if error.errno in (errno.ENOSPC, errno.EDQUOT):
        return NO_SPACE
    return WRITE_FAILED
