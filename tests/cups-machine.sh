#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The machine's own print server, read before and after the tests, never changed:
#   tests/cups-machine.sh avant <file>   writes what it sees into <file>
#   tests/cups-machine.sh après <file>   fails if it sees a new job, or anything else changed
# What it sees: whether the machine's scheduler answers, and if so what it answers over IPP:
# its jobs, done or pending (a job the tests sent and that printed at once is among them), its
# printers and whether they are enabled, accept jobs and where they print, and its default.
# Not the scheduler's printers.conf, which it writes up to half a minute after a change: a
# change made just before the tests would show up as theirs. Where the scheduler does not
# run, nothing is started: it says so, "après" checks that it still does not run, and the
# queues written in /etc/cups, which nobody rewrites then, must be the same. The users'
# defaults (lpoptions), which the clients write at once, are read either way.
#
# HELIX_CUPS_MACHINE_SOCKET and HELIX_CUPS_MACHINE_ETC stand for /run/cups/cups.sock and
# /etc/cups, so that the check itself can be tested against a scheduler of its own.
set -euo pipefail

[ $# -eq 2 ] && { [ "$1" = avant ] || [ "$1" = après ]; } \
  || { echo "usage: tests/cups-machine.sh avant|après <file>" >&2; exit 2; }

socket=${HELIX_CUPS_MACHINE_SOCKET:-/run/cups/cups.sock}
etc=${HELIX_CUPS_MACHINE_ETC:-/etc/cups}
# The machine's clients: without the private server's settings.
unset CUPS_SERVER CUPS_SERVERROOT LPDEST PRINTER
[ -z "${HELIX_CUPS_MACHINE_SOCKET:-}" ] || export CUPS_SERVER=$socket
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

# What the scheduler answers, one fact a line, without the times and the states that a job
# moves through ("now printing", why a queue stopped): "job <id>" for each job it keeps.
reponses() {
  timeout 20 lpstat -d 2>&1 || true
  timeout 20 lpstat -p 2>&1 | awk '/^\t/ { next }
    /^printer / { print "printer", $2, (/ disabled since / ? "disabled" : "enabled"); next } { print }' | sort || true
  timeout 20 lpstat -a 2>&1 | awk '/^\t/ { next } / not accepting requests/ { print $1, "not accepting"; next }
    / accepting requests/ { print $1, "accepting"; next } { print }' | sort || true
  timeout 20 lpstat -v 2>&1 | sort || true
  timeout 20 lpstat -W all -o 2>&1 | awk '$1 ~ /-[0-9]+$/ { print "job", $1; next } { print }' | sort || true
}

instantane() {
  # Without its socket the scheduler does not run, and lpstat is not called, so that nothing
  # could start it on demand.
  if [ -S "$socket" ] && timeout 20 lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
    echo "scheduler: running"
    reponses
  else
    echo "scheduler: not running"
    fichier "$etc/printers.conf"
    fichier "$etc/classes.conf"
  fi
  fichier "$etc/lpoptions"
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
  echec=0
  # Jobs leave the history as it fills or ages; a job that was not there before is the tests'.
  nouveaux=$(comm -13 <(grep '^job ' "$2" | sort) <(grep '^job ' <<<"$maintenant" | sort) | sed 's/^job //')
  if [ -n "$nouveaux" ]; then
    echo "ÉCHEC: new jobs on the machine's print server:" $nouveaux >&2
    echec=1
  fi
  if ! diff -u --label "before the tests" --label "after the tests" <(grep -v '^job ' "$2") - \
    <<<"$(grep -v '^job ' <<<"$maintenant")"; then
    echo "ÉCHEC: the tests changed the machine's print server (above)" >&2
    echec=1
  fi
  [ $echec -eq 0 ] || exit 1
  echo "the machine's print server is as it was:"
  echo "$maintenant"
fi
