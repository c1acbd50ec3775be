#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command beside a private CUPS server, never the machine's:
#   tests/cups.sh <command> [arguments...]
# The server lives in a temporary folder: its configuration, spool, logs and a socket there.
# Its one queue, "PDF", is its default printer and writes each page as a PDF file into
# $HELIX_CUPS_SORTIE (a file: device behind the generic PDF driver of cups-filters, A4).
# The command sees CUPS_SERVER and CUPS_SERVERROOT pointing at it, so the program, lpadmin,
# lpstat and cupsreject all talk to it; HELIX_CUPS_URI and HELIX_CUPS_PPD let a test put the
# queue back as it was. The server is stopped by its pid when the command ends, also when it
# fails or is interrupted, and the folder is removed. The command's exit code is returned.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: tests/cups.sh <command> [arguments...]" >&2; exit 2; }

ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
for outil in cupsd lpadmin lpstat; do
  command -v "$outil" >/dev/null || { echo "cups.sh: $outil is missing (scripts/setup installs it): skipped" >&2; exit 77; }
done
[ -r "$ppd" ] || { echo "cups.sh: $ppd is missing (scripts/setup installs cups-filters): skipped" >&2; exit 77; }

dossier=$(mktemp -d "${TMPDIR:-/tmp}/helix-cups.XXXXXX")
pid=
pid_ipp= pid_bus=
arreter() {
  for p in $pid $pid_ipp $pid_bus; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$dossier"
}
trap arreter EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$dossier"/{spool/tmp,cache,state,log,sortie}
# cupsd refuses a server root that others may write to; jobs run as the user it names.
chmod 755 "$dossier"
if [ "$(id -u)" -eq 0 ]; then
  utilisateur="User lp
Group lp
SystemGroup root"
  chgrp lp "$dossier/spool" "$dossier/spool/tmp" "$dossier/cache" "$dossier/state"
  chmod 1777 "$dossier/sortie"
else
  # Not root: cupsd keeps the user's own identity, and lpadmin is allowed to that user's group.
  utilisateur="SystemGroup $(id -gn)"
fi
cat >"$dossier/cups-files.conf" <<EOF
ServerRoot $dossier
RequestRoot $dossier/spool
TempDir $dossier/spool/tmp
CacheDir $dossier/cache
StateDir $dossier/state
ErrorLog $dossier/log/error_log
AccessLog $dossier/log/access_log
PageLog $dossier/log/page_log
FileDevice Yes
$utilisateur
EOF
cat >"$dossier/cupsd.conf" <<EOF
Listen $dossier/cups.sock
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
EOF

export CUPS_SERVER=$dossier/cups.sock CUPS_SERVERROOT=$dossier
# A user's own choice of printer would win over the server's default.
unset LPDEST PRINTER

# In the foreground of a background job, so that $! is the server's own pid.
cupsd -f -c "$dossier/cupsd.conf" -s "$dossier/cups-files.conf" </dev/null >"$dossier/log/cupsd.out" 2>&1 &
pid=$!

# lpstat -r exits 0 whether or not a scheduler answers: read what it says.
fin=$((SECONDS + 60))
until LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "cups.sh: the private cupsd ended at start:" >&2
    cat "$dossier"/log/cupsd.out "$dossier"/log/error_log >&2 2>/dev/null
    pid=
    exit 1
  fi
  if [ $SECONDS -ge $fin ]; then
    echo "cups.sh: the private cupsd did not answer on $CUPS_SERVER within 60 s" >&2
    exit 1
  fi
  sleep 0.1
done

export HELIX_CUPS=1
export HELIX_CUPS_SORTIE=$dossier/sortie
export HELIX_CUPS_URI=file://$dossier/sortie/page.pdf
export HELIX_CUPS_PPD=$ppd
# lpadmin warns that printer drivers are deprecated; this one is what the queue needs.
if ! lpadmin -p PDF -E -v "$HELIX_CUPS_URI" -P "$ppd" -o PageSize=A4 2>"$dossier/log/lpadmin" \
  || ! lpadmin -d PDF; then
  echo "cups.sh: the queue PDF could not be made:" >&2
  cat "$dossier/log/lpadmin" >&2
  exit 1
fi

# With HELIX_CUPS_IPP=1, a real driverless printer as well: ippeveprinter on a free port of
# 127.0.0.1, keeping each document it receives in $HELIX_IPP_RECUS, behind the queue "IPP",
# which is then the server's default printer. ippeveprinter listens on ::1 too, and stops
# where there is none: tests/print/isole.sh gives it a loopback of its own.
if [ "${HELIX_CUPS_IPP:-}" = 1 ]; then
  command -v ippeveprinter >/dev/null \
    || { echo "cups.sh: ippeveprinter is missing (scripts/setup installs cups-ipp-utils)" >&2; exit 1; }
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  mkdir -p "$dossier/ipp"
  chmod 755 "$dossier/ipp"
  # ippeveprinter wants a system bus for its DNS-SD client, even with no registration: one of
  # its own, stopped with it.
  dbus-daemon --session --nofork --address="unix:path=$dossier/bus" </dev/null >"$dossier/log/dbus.out" 2>&1 &
  pid_bus=$!
  fin=$((SECONDS + 60))
  until [ -S "$dossier/bus" ]; do
    if ! kill -0 "$pid_bus" 2>/dev/null || [ $SECONDS -ge $fin ]; then
      echo "cups.sh: the private bus for ippeveprinter did not start:" >&2
      cat "$dossier/log/dbus.out" >&2
      exit 1
    fi
    sleep 0.1
  done
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dossier/bus" \
    ippeveprinter -k -d "$dossier/ipp" -n localhost -p "$port" -r off -f application/pdf "IPP" \
    </dev/null >"$dossier/log/ippeveprinter.out" 2>&1 &
  pid_ipp=$!
  fin=$((SECONDS + 60))
  until python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' "$port" 2>/dev/null; do
    if ! kill -0 "$pid_ipp" 2>/dev/null || [ $SECONDS -ge $fin ]; then
      echo "cups.sh: ippeveprinter did not answer on port $port:" >&2
      cat "$dossier/log/ippeveprinter.out" >&2
      exit 1
    fi
    sleep 0.1
  done
  export HELIX_IPP_RECUS=$dossier/ipp
  export HELIX_IPP_URI=ipp://127.0.0.1:$port/ipp/print
  if ! lpadmin -p IPP -E -v "$HELIX_IPP_URI" -m everywhere 2>"$dossier/log/lpadmin" || ! lpadmin -d IPP; then
    echo "cups.sh: the queue IPP could not be made:" >&2
    cat "$dossier/log/lpadmin" >&2
    exit 1
  fi
fi

"$@"
