#!/bin/sh
# mkisofs.exe of the installation: Debian's genisoimage, which takes the copier's
# arguments as they are.
exec /usr/bin/genisoimage "$@"
