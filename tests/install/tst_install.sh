#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR and checks that the program, its own library, its
# desktop entry and its icons land in the standard places, and that the entry is valid; beside
# them only the metainfo and the manual page (tests/package checks those). The Debian
# copyright, changelog and lintian overrides are the package's, not a plain install's. The
# installed program, under an X server of the test's own, gives its windows the class that the
# entry's StartupWMClass names, and opens its main window from its library at the first key;
# without the library, it says so and ends in failure (exit 77, naming the tools, where Xvfb,
# xdotool or xprop is missing).
#   tst_install.sh <build directory>
set -euo pipefail
build=$1
racine=$(mktemp -d)
pids=()
fin() {
  # The program before its X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$racine"
}
trap fin EXIT

echecs=0
echec() { echo "ÉCHEC: $*"; echecs=$((echecs + 1)); }

DESTDIR=$racine cmake --install "$build" --prefix /usr >/dev/null

binaire=$racine/usr/bin/helixcalc
bibliotheque=$(cd "$racine" && find usr/lib -name libhelixcalc-torvel.so)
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
# Where the program looks for it: in its architecture's folder of libraries, a folder of its own.
[ "$bibliotheque" = "usr/lib/$(gcc -print-multiarch)/helixcalc/libhelixcalc-torvel.so" ] \
  || echec "bibliothèque du programme en ${bibliotheque:-aucun endroit}"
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
autres=$(cd "$racine" && find . -type f ! -path ./usr/bin/helixcalc ! -path "./$bibliotheque" \
  ! -path ./usr/share/applications/org.example.helixcalc.desktop \
  ! -path ./usr/share/icons/hicolor/scalable/apps/helixcalc.svg \
  ! -path './usr/share/icons/hicolor/[1-4][0-9]x[1-4][0-9]/apps/helixcalc.png' \
  ! -path ./usr/share/metainfo/org.example.helixcalc.metainfo.xml \
  ! -path ./usr/share/man/man1/helixcalc.1.gz)
[ -z "$autres" ] || echec "fichiers installés en trop : $autres"

for taille in 16 32 48; do
  [ -f "$racine/usr/share/icons/hicolor/${taille}x$taille/apps/helixcalc.png" ] || echec "pas d'icône de $taille pixels"
done

# The window class that the installed program, started as the entry's Exec says, gives its
# first window: a desktop ties the window to the entry by StartupWMClass. Under an X server
# of the test's own.
manquants=""
for outil in Xvfb xdotool xprop; do
  command -v "$outil" >/dev/null || manquants="$manquants $outil"
done
attendre() { # attendre <what> <command...>: until the command succeeds, 60 s at most
  local quoi=$1 limite=$((SECONDS + 60))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$limite" ] || { echec "délai de 60 s dépassé en attendant $quoi"; return 1; }
    sleep 0.1
  done
}
if [ -z "$manquants" ] && [ -x "$binaire" ] && [ -f "$entree" ]; then
  mkdir -m 700 "$racine/execution"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$racine/ecran" >"$racine/xvfb.log" 2>&1 &
  pids+=($!)
  numero() { [ -f "$racine/ecran" ] && [ "$(wc -l <"$racine/ecran")" -ge 1 ]; } # written once it takes clients
  if attendre "le numéro de l'écran" numero; then
    export DISPLAY=:$(head -n 1 "$racine/ecran")
    (QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$racine/execution exec "$binaire") &
    pids+=($!)
    fenetre() { xdotool search --onlyvisible --pid "${pids[1]}" --name . 2>/dev/null | head -n 1; }
    visible() { [ -n "$(fenetre)" ]; }
    if attendre "la première fenêtre du programme" visible; then
      accueil=$(fenetre)
      classe=$(xprop -id "$accueil" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
      [ -n "$classe" ] && [ "$classe" = "$(valeur StartupWMClass)" ] \
        || echec "StartupWMClass=$(valeur StartupWMClass), la fenêtre dit $(xprop -id "$accueil" WM_CLASS)"
      # The first key hides the welcome window; the main window comes from the library.
      focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
      principale() { [ -n "$(fenetre)" ] && [ "$(fenetre)" != "$accueil" ]; }
      attendre "le focus sur l'accueil" focus "$accueil" && xdotool key space \
        && attendre "la fenêtre principale, de la bibliothèque installée" principale
    fi
    kill "${pids[1]}" 2>/dev/null || true
    wait "${pids[1]}" 2>/dev/null || true

    # The same install without the library: at the first key, the program says what is
    # missing, in a message box and on its error output, and ends with a failure.
    rm "$racine/$bibliotheque"
    (QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$racine/execution exec "$binaire" 2>"$racine/erreurs") &
    pids+=($!)
    sans=${pids[-1]}
    fenetre() { xdotool search --onlyvisible --pid "$sans" --name . 2>/dev/null | head -n 1; }
    if attendre "l'accueil du programme sans sa bibliothèque" visible; then
      accueil=$(fenetre)
      dit() { grep -q "libhelixcalc-torvel.so" "$racine/erreurs"; }
      # The focus on a window of the program's that shows, other than the welcome window.
      boite() {
        local f
        f=$(xdotool getwindowfocus 2>/dev/null) && [ "$f" != "$accueil" ] \
          && xdotool search --onlyvisible --pid "$sans" --name . 2>/dev/null | grep -qx "$f"
      }
      attendre "le focus sur l'accueil" focus "$accueil" && xdotool key space \
        && attendre "le message d'erreur sur la sortie d'erreur" dit \
        && attendre "la boîte qui le dit" boite && xdotool key Return
      # Ended, waited for or not.
      fini() { local etat; etat=$(ps -o stat= -p "$sans") || return 0; [[ $etat == Z* ]]; }
      if attendre "la fin du programme sans sa bibliothèque" fini; then
        statut=0
        wait "$sans" || statut=$?
        [ "$statut" -eq 1 ] || echec "sans sa bibliothèque, le programme finit avec le code $statut"
      fi
    fi
  fi
fi

[ "$echecs" -eq 0 ] || exit 1
if [ -n "$manquants" ]; then
  echo "tst_install: StartupWMClass pas comparée à la classe de la fenêtre :$manquants introuvable(s)"
  exit 77
fi
echo "tst_install: programme, entrée de bureau et icônes en place"
