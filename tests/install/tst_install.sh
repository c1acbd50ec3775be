#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR and checks that the program, its desktop entry
# and its icons land in the standard places, and that the entry is valid; beside them only the
# metainfo and the manual page (tests/package checks those). The Debian copyright, changelog
# and lintian overrides are the package's, not a plain install's.
#   tst_install.sh <build directory>
set -euo pipefail
build=$1
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT

echecs=0
echec() { echo "ÉCHEC: $*"; echecs=$((echecs + 1)); }

DESTDIR=$racine cmake --install "$build" --prefix /usr >/dev/null

binaire=$racine/usr/bin/helixcalc
entree=$racine/usr/share/applications/org.example.helixcalc.desktop
icone=$racine/usr/share/icons/hicolor/scalable/apps/helixcalc.svg

[ -x "$binaire" ] || echec "pas de programme exécutable en $binaire"
if [ -x "$binaire" ]; then
  # Installed without a run path: every library is found where the system keeps it.
  manquantes=$(ldd "$binaire" | grep 'not found' || true)
  [ -z "$manquantes" ] || echec "bibliothèques introuvables : $manquantes"
  chemin=$(readelf -d "$binaire" | grep -E 'RUNPATH|RPATH' || true)
  [ -z "$chemin" ] || echec "chemin de recherche installé : $chemin"
fi
[ -f "$entree" ] || echec "pas d'entrée de bureau en $entree"
[ -f "$icone" ] || echec "pas d'icône en $icone"
if [ -f "$icone" ]; then
  grep -q '<svg' "$icone" || echec "l'icône n'est pas un dessin SVG"
fi

if [ -f "$entree" ]; then
  # Errors make it fail; warnings are refused too; hints (suggested extra categories) pass.
  validation=$(desktop-file-validate "$entree" 2>&1) || echec "desktop-file-validate refuse l'entrée"
  if grep -Eq ': (error|warning):' <<<"$validation"; then
    echec "desktop-file-validate : $validation"
  fi
  valeur() { sed -n "s/^$1=//p" "$entree"; }
  [ "$(valeur Name)" = "Helix antenna calculator" ] || echec "Name=$(valeur Name)"
  [ "$(valeur 'Name\[fr\]')" = "Calculs de cotes pour antennes Hélice" ] || echec "Name[fr]=$(valeur 'Name\[fr\]')"
  [ "$(valeur Exec)" = "helixcalc" ] || echec "Exec=$(valeur Exec)"
  [ "$(valeur Icon)" = "helixcalc" ] || echec "Icon=$(valeur Icon)"
  [ "$(valeur Type)" = "Application" ] || echec "Type=$(valeur Type)"
  grep -Eq '^Categories=(.*;)?HamRadio;' "$entree" || echec "Categories=$(valeur Categories) sans HamRadio"
fi

# Nothing else is installed: no headers, libraries or test programs.
autres=$(cd "$racine" && find . -type f ! -path ./usr/bin/helixcalc \
  ! -path ./usr/share/applications/org.example.helixcalc.desktop \
  ! -path ./usr/share/icons/hicolor/scalable/apps/helixcalc.svg \
  ! -path './usr/share/icons/hicolor/[1-4][0-9]x[1-4][0-9]/apps/helixcalc.png' \
  ! -path ./usr/share/metainfo/org.example.helixcalc.metainfo.xml \
  ! -path ./usr/share/man/man1/helixcalc.1.gz)
[ -z "$autres" ] || echec "fichiers installés en trop : $autres"

for taille in 16 32 48; do
  [ -f "$racine/usr/share/icons/hicolor/${taille}x$taille/apps/helixcalc.png" ] || echec "pas d'icône de $taille pixels"
done

[ "$echecs" -eq 0 ] || exit 1
echo "tst_install: programme, entrée de bureau et icônes en place"
