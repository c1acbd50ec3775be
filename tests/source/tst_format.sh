#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source of the tree as the root .clang-format lays it out. The style is set for
# Debian 12's clang-format 14: another version lays some lines out otherwise, so it is not
# taken as a judge. Exit 77 (skipped) when that tool is missing.
#   tst_format.sh <source directory>
set -euo pipefail
# What is checked is the tree under version control; an unpacked source package has no such list,
# also where it is unpacked inside some other checkout.
[ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ] \
  || { echo "tst_format skipped: $1 is not a git checkout"; exit 77; }
cd "$1"
outil=
for candidat in clang-format-14 clang-format; do
  if command -v "$candidat" >/dev/null && "$candidat" --version | grep -Eq 'version 14\.'; then
    outil=$candidat
    break
  fi
done
[ -n "$outil" ] || { echo "tst_format skipped: clang-format 14 not found"; exit 77; }
mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
"$outil" --dry-run --Werror "${sources[@]}"
echo "tst_format: ${#sources[@]} files laid out as .clang-format says ($("$outil" --version))"
