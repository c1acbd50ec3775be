#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the tree says who holds its copyright and under which licence, and every
# licence named has its text under LICENSES/. Exit 77 (skipped) when reuse is missing.
#   tst_reuse.sh <source directory>
set -euo pipefail
# What is checked is the tree under version control; an unpacked source package has no such list,
# also where it is unpacked inside some other checkout.
[ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ] \
  || { echo "tst_reuse skipped: $1 is not a git checkout"; exit 77; }
command -v reuse >/dev/null || { echo "tst_reuse skipped: reuse not found"; exit 77; }
reuse --root "$1" lint
