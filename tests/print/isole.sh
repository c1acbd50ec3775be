#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a mount and network namespace of its own:
#   tests/print/isole.sh <command> [arguments...]
# The command sees a loopback of its own (127.0.0.1 and ::1) and five small tmpfs folders,
# mounted only for it: HELIX_PETIT (20 KiB), HELIX_PLEIN (full), HELIX_LECTURE (read-only),
# HELIX_TEMP (about 8 KiB left) and HELIX_SERRE (12 KiB left, less than a result sheet). Where
# namespaces cannot be made, the command is not run and the script exits 77 (skipped), saying
# what is missing.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: tests/print/isole.sh <command> [arguments...]" >&2; exit 2; }

if [ "${HELIX_ISOLE:-}" != 1 ]; then
  for outil in unshare ip mount; do
    command -v "$outil" >/dev/null || { echo "isole.sh: $outil is missing: skipped" >&2; exit 77; }
  done
  if ! pourquoi=$(unshare -m -n true 2>&1); then
    echo "isole.sh: no mount and network namespace here (unshare -m -n: $pourquoi): skipped" >&2
    exit 77
  fi
  HELIX_ISOLE=1 exec unshare -m -n bash "$0" "$@"
fi

ip link set lo up || { echo "isole.sh: the loopback of the namespace would not come up" >&2; exit 1; }
base=$(mktemp -d "${TMPDIR:-/tmp}/helix-isole.XXXXXX")
monte=()
finir() {
  for m in "${monte[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$base"
}
trap finir EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

monter() { # folder, size
  mkdir -p "$base/$1"
  mount -t tmpfs -o "size=$2,mode=1777" tmpfs "$base/$1" || { echo "isole.sh: mount -t tmpfs failed: skipped" >&2; exit 77; }
  monte+=("$base/$1")
}
monter petit 20k
monter plein 16k
monter lecture 64k
monter temp 64k
monter serre 16k
# Filled up to the last block: dd stops with "no space left", as it should here.
dd if=/dev/zero of="$base/plein/remplissage" bs=4k 2>/dev/null
dd if=/dev/zero of="$base/temp/remplissage" bs=4k count=14 2>/dev/null
dd if=/dev/zero of="$base/serre/remplissage" bs=4k count=1 2>/dev/null
mount -o remount,ro "$base/lecture" || { echo "isole.sh: a tmpfs would not turn read-only" >&2; exit 1; }

export HELIX_PETIT=$base/petit HELIX_PLEIN=$base/plein HELIX_LECTURE=$base/lecture HELIX_TEMP=$base/temp
export HELIX_SERRE=$base/serre
"$@"
