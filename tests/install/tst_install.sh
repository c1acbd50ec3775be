#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR and checks that the program, its desktop entry
# and its icon land in the standard places, and that the entry is valid; beside them only the
# metainfo, the manual page, the copyright and the changelog (tests/package checks those).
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
  # Installed with its own run path: every library must still be found.
  manquantes=$(ldd "$binaire" | grep 'not found' || true)
  [ -z "$manquantes" ] || echec "bibliothèques introuvables : $manquantes"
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
  [ "$(valeur Name)" = "Calculs de cotes pour antennes Hélice" ] || echec "Name=$(valeur Name)"
  [ "$(valeur Exec)" = "helixcalc" ] || echec "Exec=$(valeur Exec)"
  [ "$(valeur Icon)" = "helixcalc" ] || echec "Icon=$(valeur Icon)"
  [ "$(valeur Type)" = "Application" ] || echec "Type=$(valeur Type)"
  grep -Eq '^Categories=(.*;)?HamRadio;' "$entree" || echec "Categories=$(valeur Categories) sans HamRadio"
fi

# Nothing else is installed: no headers, libraries or test programs.
autres=$(cd "$racine" && find . -type f ! -path ./usr/bin/helixcalc \
  ! -path ./usr/share/applications/org.example.helixcalc.desktop \
  ! -path ./usr/share/icons/hicolor/scalable/apps/helixcalc.svg \
  ! -path ./usr/share/metainfo/org.example.helixcalc.metainfo.xml \
  ! -path ./usr/share/man/man1/helixcalc.1.gz \
  ! -path ./usr/share/doc/helixcalc/copyright \
  ! -path ./usr/share/doc/helixcalc/changelog.gz)
[ -z "$autres" ] || echec "fichiers installés en trop : $autres"

[ "$echecs" -eq 0 ] || exit 1
echo "tst_install: programme, entrée de bureau et icône en place"
