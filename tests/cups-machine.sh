#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The machine's own print server, read before and after the tests, never changed:
#   tests/cups-machine.sh avant <file>   writes what it sees into <file>
#   tests/cups-machine.sh après <file>   fails if it no longer sees the same
# What it sees: whether the machine's scheduler answers, and if so its default printer, its
# queues with their devices and whether they take jobs; the queues and defaults written in
# /etc/cups and ~/.cups either way. Where the scheduler does not run, nothing is started: it
# says so, and "après" checks that it still does not run.
set -euo pipefail

[ $# -eq 2 ] && { [ "$1" = avant ] || [ "$1" = après ]; } \
  || { echo "usage: tests/cups-machine.sh avant|après <file>" >&2; exit 2; }

# The machine's clients: without the private server's settings.
unset CUPS_SERVER CUPS_SERVERROOT LPDEST PRINTER
export LC_ALL=C

# Only the lines that say which queues there are (and how many were ever added: a queue added
# and removed again leaves its number), where they print, whether they take jobs,
# and which one is the default; not the times that a running server rewrites.
fichier() {
  if [ ! -e "$1" ]; then
    echo "$1: absent"
  elif [ ! -r "$1" ]; then
    echo "$1: unreadable"
  else
    echo "$1:"
    grep -E '^[[:space:]]*(NextPrinterId |<(Default)?Printer |<(Default)?Class |DeviceURI |Accepting |Dest |Default )' "$1" || true
  fi
}

instantane() {
  local socket=/run/cups/cups.sock
  # Without its socket the scheduler does not run, and lpstat is not called, so that nothing
  # could start it on demand.
  if [ -S "$socket" ] && timeout 20 lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
    echo "scheduler: running"
    timeout 20 lpstat -d 2>&1 || true
    timeout 20 lpstat -v 2>&1 | sort || true
    timeout 20 lpstat -a 2>&1 | sed 's/ since .*//' | sort || true
  else
    echo "scheduler: not running"
  fi
  fichier /etc/cups/printers.conf
  fichier /etc/cups/classes.conf
  fichier /etc/cups/lpoptions
  fichier "$HOME/.cups/lpoptions"
}

if [ "$1" = avant ]; then
  instantane >"$2"
  if grep -qx 'scheduler: not running' "$2"; then
    echo "the machine's print server is not running: nothing of it is started; after the tests it must"
    echo "still not run, and its configuration must be the same"
  fi
  cat "$2"
else
  [ -r "$2" ] || { echo "cups-machine.sh: no snapshot $2 (the 'avant' step did not run)" >&2; exit 1; }
  maintenant=$(instantane)
  if ! diff -u --label "before the tests" --label "after the tests" "$2" - <<<"$maintenant"; then
    echo "ÉCHEC: the tests changed the machine's print server (above)" >&2
    exit 1
  fi
  echo "the machine's print server is as it was:"
  echo "$maintenant"
fi
