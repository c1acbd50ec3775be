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
arreter() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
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

"$@"
