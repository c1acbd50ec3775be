#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build folder with its CPack settings, then checks what a
# Debian user gets: the files in it, its control fields and dependencies, and that lintian,
# appstreamcli, desktop-file-validate and man accept it; the desktop entry in English and
# French, the icons at their sizes, --help and --version without a display; and that the same
# build folder made again later, by a builder whose umask differs, gives the same package, byte
# for byte.
#   tst_package.sh <build folder> <project version> <cpack>
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail
build=$1
version=$2
cpack=$3

for outil in "$cpack" dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate man readelf ar; do
  if ! command -v "$outil" >/dev/null; then
    echo "tst_package: $outil est introuvable, test sauté (scripts/setup l'installe)"
    exit 77
  fi
done

temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

echecs=0
echec() { echo "ÉCHEC: $*"; echecs=$((echecs + 1)); }

# packaging/cpack-deb.sh, as scripts/package makes it; first under a umask that lets the group
# write, as some builders' is.
cpack_deb="$(dirname "$0")/../../packaging/cpack-deb.sh"
if ! (umask 002 && bash "$cpack_deb" "$build" "$temp" "$cpack") >"$temp/cpack.log" 2>&1; then
  cat "$temp/cpack.log"
  echo "ÉCHEC: cpack n'a pas fait le paquet"
  exit 1
fi
paquets=("$temp"/helixcalc_*.deb)
if [ ${#paquets[@]} -ne 1 ] || [ ! -f "${paquets[0]}" ]; then
  echo "ÉCHEC: un paquet helixcalc_*.deb attendu, trouvé : ${paquets[*]}"
  exit 1
fi
paquet=${paquets[0]}
[ "${paquet##*/}" = "helixcalc_${version}_$(dpkg --print-architecture).deb" ] \
  || echec "nom du paquet : ${paquet##*/}"

# --- The files, with the modes Debian expects.
contenu=$(dpkg-deb -c "$paquet")
fichier() {
  # fichier <mode> <path>
  grep -Eq "^$1 root/root +[0-9]+ [0-9-]+ [0-9:]+ \./$2\$" <<<"$contenu" || echec "$2 manque ou n'est pas en $1 root/root"
}
fichier -rwxr-xr-x usr/bin/helixcalc
fichier -rw-r--r-- usr/share/applications/org.example.helixcalc.desktop
fichier -rw-r--r-- usr/share/icons/hicolor/scalable/apps/helixcalc.svg
for taille in 16 32 48; do
  fichier -rw-r--r-- "usr/share/icons/hicolor/${taille}x$taille/apps/helixcalc.png"
done
fichier -rw-r--r-- usr/share/lintian/overrides/helixcalc
fichier -rw-r--r-- usr/share/metainfo/org.example.helixcalc.metainfo.xml
fichier -rw-r--r-- usr/share/man/man1/helixcalc.1.gz
fichier -rw-r--r-- usr/share/doc/helixcalc/copyright
fichier -rw-r--r-- usr/share/doc/helixcalc/changelog.gz
# Every folder as Debian has them, whatever the umask; and the archive's members.
dossiers=$(grep '^d' <<<"$contenu" | grep -v '^drwxr-xr-x root/root ' || true)
[ -z "$dossiers" ] || echec "dossiers qui ne sont pas en drwxr-xr-x root/root : $dossiers"
membres=$(ar tv "$paquet" | grep -v '^rw-r--r-- 0/0 ' || true)
[ -z "$membres" ] || echec "membres de l'archive qui ne sont pas en rw-r--r-- 0/0 : $membres"

# --- Control fields.
champ() { dpkg-deb -f "$paquet" "$1"; }
[ "$(champ Package)" = helixcalc ] || echec "Package: $(champ Package)"
[ "$(champ Version)" = "$version" ] || echec "Version: $(champ Version), le projet est en $version"
[ "$(champ Section)" = hamradio ] || echec "Section: $(champ Section)"
[ "$(champ Maintainer)" = "N0CALL <n0call@example.org>" ] || echec "Maintainer: $(champ Maintainer)"
# One dependency a line.
dependances=$(champ Depends | sed 's/, /\n/g')
dpkg-deb -x "$paquet" "$temp/racine"
racine=$temp/racine
# Worked out from the binary: the package of each Qt 6 library it links, with a version, named
# as this release names it (libqt6core6 on Debian 12, libqt6core6t64 on 13).
mapfile -t liees < <(readelf -d "$racine/usr/bin/helixcalc" | sed -n 's/.*(NEEDED).*\[\(libQt6[^]]*\)\]/\1/p')
[ ${#liees[@]} -gt 0 ] || echec "le programme ne lie aucune bibliothèque Qt 6"
for bibliotheque in "${liees[@]}"; do
  nom=$(dpkg -S "/usr/lib/*/$bibliotheque" 2>/dev/null | head -1 | cut -d: -f1)
  if [ -z "$nom" ]; then
    echec "aucun paquet installé ne fournit $bibliotheque"
  elif ! grep -Eq "^$nom \(>= 6\.[0-9.~+-]+\)$" <<<"$dependances"; then
    echec "Depends ne nomme pas $nom avec sa version : $(champ Depends)"
  fi
done
# Loaded without being linked: libcups at the first print, the French translations of Qt's
# buttons, the fonts the captions are sized for, the SVG icon engine that draws the pictures
# (in qt6-svg-plugins since Qt 6.5, in the library's package before).
for autre in libcups2 qt6-translations-l10n fonts-liberation "qt6-svg-plugins | libqt6svg6 (<< 6.5)"; do
  grep -Fxq "$autre" <<<"$dependances" || echec "Depends ne nomme pas $autre : $(champ Depends)"
done

# --- Stripped: no symbol table and no debugging sections left; no run path.
sections=$(readelf -S --wide "$racine/usr/bin/helixcalc")
if grep -Eq '\.symtab|\.debug_' <<<"$sections"; then
  echec "le programme n'est pas dépouillé : $(grep -Eo '\.(symtab|debug_[a-z]+)' <<<"$sections" | tr '\n' ' ')"
fi
chemin=$(readelf -d "$racine/usr/bin/helixcalc" | grep -E 'RUNPATH|RPATH' || true)
[ -z "$chemin" ] || echec "chemin de recherche dans le programme : $chemin"

# --- The packaged program's command line, without a display.
bash "$(dirname "$0")/../install/tst_ligne_de_commande.sh" "$racine/usr/bin/helixcalc" "$version" \
  || echec "la ligne de commande du programme empaqueté"

# --- The icons in pixels at their sizes (width and height from the PNG header).
for taille in 16 32 48; do
  png=$racine/usr/share/icons/hicolor/${taille}x$taille/apps/helixcalc.png
  [ -f "$png" ] || continue
  entete=$(od -An -v -tx1 -N24 "$png" | tr -d ' \n')
  attendu=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$taille" "$taille")
  [ "$entete" = "$attendu" ] || echec "icône ${taille}x$taille : en-tête PNG $entete"
done

# --- lintian: no error and no warning; the informational tags it prints are kept in the log.
if ! lintian --fail-on error,warning --display-info "$paquet" >"$temp/lintian.log" 2>&1; then
  echec "lintian refuse le paquet"
fi
grep -v '^running with root privileges' "$temp/lintian.log" || true

# --- AppStream: valid, and the same id, version and program as the package.
metainfo=$racine/usr/share/metainfo/org.example.helixcalc.metainfo.xml
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >"$temp/appstream.log" 2>&1 || {
    cat "$temp/appstream.log"
    echec "appstreamcli refuse les métadonnées"
  }
  grep -q '<id>org.example.helixcalc</id>' "$metainfo" || echec "id AppStream autre que org.example.helixcalc"
  grep -q '<launchable type="desktop-id">org.example.helixcalc.desktop</launchable>' "$metainfo" \
    || echec "les métadonnées ne désignent pas l'entrée de bureau installée"
  grep -q '<binary>helixcalc</binary>' "$metainfo" || echec "les métadonnées ne fournissent pas le programme"
  premiere=$(grep -om1 '<release version="[^"]*"' "$metainfo" | sed 's/.*"\(.*\)"/\1/')
  [ "$premiere" = "$version" ] || echec "dernière version des métadonnées : $premiere, le projet est en $version"
  # The builder's warning on the matching section, in both languages.
  for mot in 'velocity factor 0.66' 'λ/4 = 7495/F cm with F in MHz' '2.8 to 4.7 dB less' \
    'coefficient de vélocité 0,66' 'λ/4 = 7495/F cm avec F en' '2,8 à'; do
    grep -q "$mot" "$metainfo" || echec "les métadonnées ne disent pas « $mot »"
  done
fi

# --- The desktop entry, as the install test checks it.
entree=$racine/usr/share/applications/org.example.helixcalc.desktop
if [ -f "$entree" ]; then
  # Errors and warnings fail; hints (suggested extra categories) pass.
  validation=$(desktop-file-validate "$entree" 2>&1) || true
  if grep -Eq ': (error|warning):' <<<"$validation"; then
    echec "desktop-file-validate : $validation"
  fi
  # In English, the name the software centre shows too, and in French.
  valeur() { sed -n "s/^$1=//p" "$entree"; }
  nom=$(sed -n 's:^  <name>\(.*\)</name>$:\1:p' "$metainfo")
  [ -n "$nom" ] && [ "$(valeur Name)" = "$nom" ] || echec "Name=$(valeur Name), les métadonnées disent « $nom »"
  for cle in Name GenericName Comment Keywords; do
    [ -n "$(valeur "$cle")" ] || echec "pas de $cle en anglais"
    [ -n "$(valeur "$cle\\[fr\\]")" ] || echec "pas de $cle[fr]"
  done
  grep -Eq '^Keywords=(.*;)?antenna;' "$entree" || echec "Keywords=$(valeur Keywords) sans antenna"
  grep -Eq '^Keywords\[fr\]=(.*;)?antenne;' "$entree" || echec "Keywords[fr]=$(valeur 'Keywords\[fr\]') sans antenne"
fi

# --- The manual page renders without a warning, the way lintian reads it.
page=$racine/usr/share/man/man1/helixcalc.1.gz
if [ -f "$page" ]; then
  rendu=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$temp/man.log") \
    || echec "man -l échoue"
  [ ! -s "$temp/man.log" ] || echec "man -l avertit : $(cat "$temp/man.log")"
  for section in NAME SYNOPSIS DESCRIPTION KEYBOARD PRINTING FILES; do
    grep -q "^$section" <<<"$rendu" || echec "pas de section $section dans la page de manuel"
  done
  grep -q "^helixcalc $version " <<<"$rendu" || echec "la page de manuel ne porte pas la version $version"
  # What a builder must know before he cuts the matching section.
  aplati=$(tr -s ' \n' ' ' <<<"$rendu")
  for mot in 'velocity factor 0.66' 'λ/4 = 7495/F cm' '2.8 to 4.7 dB less'; do
    grep -qF "$mot" <<<"$aplati" || echec "la page de manuel ne dit pas « $mot »"
  done
fi

# --- The changelog opens on this version.
changelog=$racine/usr/share/doc/helixcalc/changelog.gz
if [ -f "$changelog" ]; then
  entete=$(zcat "$changelog" | head -1)
  [[ $entete == "helixcalc ($version) "* ]] || echec "le changelog commence par : $entete"
fi

# --- The same folder, its files made again minutes later, under the umask 022: the same package.
sha=$(sha256sum <"$paquet")
plus_tard=$(($(date +%s) + 300))
find "$build/helixcalc" "$build/packaging" -type f -exec touch -d "@$plus_tard" {} +
if (umask 022 && bash "$cpack_deb" "$build" "$temp/encore" "$cpack") >"$temp/cpack-encore.log" 2>&1; then
  encore=$(sha256sum <"$temp/encore/${paquet##*/}")
  [ "$encore" = "$sha" ] || echec "deux paquets des mêmes sources diffèrent : ${sha%% *} puis ${encore%% *}"
else
  cat "$temp/cpack-encore.log"
  echec "cpack n'a pas refait le paquet"
fi

[ "$echecs" -eq 0 ] || exit 1
echo "tst_package: ${paquet##*/} accepté par lintian, appstreamcli, desktop-file-validate et man"
