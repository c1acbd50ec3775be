#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test only where the programs it calls are installed:
#   tests/exige.sh <program>[,<program>...] <command> [arguments...]
# When one is missing the command is not run: the script names them and exits 77 (skipped).
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: tests/exige.sh <program>[,<program>...] <command> [arguments...]" >&2; exit 2; }
manque=()
IFS=, read -ra programmes <<<"$1"
for p in "${programmes[@]}"; do
  command -v "$p" >/dev/null || manque+=("$p")
done
if [ ${#manque[@]} -gt 0 ]; then
  echo "$(basename "$2") skipped: ${manque[*]} not found"
  exit 77
fi
shift
exec "$@"
