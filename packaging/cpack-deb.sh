#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of a build folder with its CPack settings:
#   packaging/cpack-deb.sh <build folder> <output folder> [cpack]
# CPack gives the folders in the package, and the members of the .deb archive, the modes of the
# files it writes: it writes them here under the umask Debian's own tools use (dpkg-buildpackage
# sets 0022 too), so that the same sources give the same package whatever the builder's umask.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: packaging/cpack-deb.sh <build folder> <output folder> [cpack]" >&2; exit 2; }
umask 022
exec "${3:-cpack}" -G DEB --config "$1/CPackConfig.cmake" -B "$2"
