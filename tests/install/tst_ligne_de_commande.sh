#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line, read before any window and without a display: --help and --version
# print and exit 0, what neither the program nor Qt knows is refused with exit 2 and a
# message on the error output, and nothing of it needs an X server or aborts.
#   tst_ligne_de_commande.sh <helixcalc> <project version>
set -uo pipefail
programme=$1
version=$2
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

echecs=0
echec() { echo "ÉCHEC: $*"; echecs=$((echecs + 1)); }

# cas <code attendu> <motif> <arguments...>: the pattern is looked for on the output when the
# code is 0, on the error output otherwise; the other one must stay empty.
cas() {
  local code=$1 motif=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" "$@" >"$temp/1" 2>"$temp/2" </dev/null
  local rc=$? lue=1 vide=2
  [ "$code" -eq 0 ] || { lue=2; vide=1; }
  [ "$rc" -eq "$code" ] || echec "helixcalc $*: code $rc, attendu $code ($(head -3 "$temp/2"))"
  grep -Eq -- "$motif" "$temp/$lue" || echec "helixcalc $*: pas de « $motif » sur $lue : $(head -3 "$temp/$lue")"
  [ ! -s "$temp/$vide" ] || echec "helixcalc $*: écrit sur $vide : $(head -3 "$temp/$vide")"
}

cas 0 '^Usage: helixcalc \[options\]' --help
cas 0 '^Usage: helixcalc \[options\]' -h
cas 0 '^  --platform <name> ' --help
cas 0 "^helixcalc $version\$" --version
cas 0 "^helixcalc $version\$" -v
# Qt's own options, before ours, are not refused.
cas 0 "^helixcalc $version\$" -platform offscreen -style Fusion --version
cas 2 "^helixcalc: Unknown option 'bogus'" --bogus
cas 2 "^helixcalc: Unknown option 'x'" -x
cas 2 "^helixcalc: unexpected argument 'fichier.txt'" fichier.txt
cas 2 "^helixcalc: Missing value after '-platform'" -platform
cas 2 "Unknown option 'help-all'" --help-all

[ "$echecs" -eq 0 ] || exit 1
echo "tst_ligne_de_commande: --help, --version et les erreurs sans affichage"
