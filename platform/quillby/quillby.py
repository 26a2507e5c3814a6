#!/usr/bin/python3 -I
"""Quillby.exe: stands in for the tool that writes a CD-ROM image to the signing device.

It writes to no device. It checks the image's check value (SHA-1 over the copier's
16-byte prefix and the image), says what it did on standard output, appends its
arguments and verdict as one line to the file QUILLBY_LOG names, keeps a copy of the
image in the folder QUILLBY_KEEP names, and exits 0, or 3 when the check value does not
match, 4 when the image cannot be read. QUILLBY_EXIT forces another exit code after the
check.
"""

import hashlib
import os
import shutil
import sys

PREFIX = b"Ferrish\x01Quillby\x02"


def main(argv):
    if len(argv) != 3:
        print("Quillby (stand-in): usage: Quillby.exe IMAGE CHECK", file=sys.stderr)
        return 2
    image, check = argv[1], argv[2]
    digest = hashlib.sha1(PREFIX)
    try:
        with open(image, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    except OSError as error:
        print("Quillby (stand-in): cannot read %s: %s" % (image, error), file=sys.stderr)
        return 4
    verdict = "ok" if digest.hexdigest() == check else "mismatch"
    log = os.environ.get("QUILLBY_LOG")
    if log:
        with open(log, "a") as f:
            f.write("%s %s %s\n" % (image, check, verdict))
    if verdict != "ok":
        print("Quillby (stand-in): the check value does not match the image", file=sys.stderr)
        return 3
    keep = os.environ.get("QUILLBY_KEEP")
    if keep:
        os.makedirs(keep, exist_ok=True)
        shutil.copyfile(image, os.path.join(keep, os.path.basename(image)))
    print("Quillby (stand-in): image %s checked, nothing written to a device" % image)
    return int(os.environ.get("QUILLBY_EXIT", "0"))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
