#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's build on a machine without the test tools: with python3, dbus-run-session,
# Xvfb, xdotool and ImageMagick's import gone from PATH, configure without the tests, build and
# install. With the packager's CXXFLAGS, those flags alone, with or without the type None. Then configure with the tests: the end-to-end test is reported as skipped, and says
# why, instead of the configure failing.
#   tst_construction.sh <source directory>
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echecs=0
echec() { echo "ÉCHEC: $*"; echecs=$((echecs + 1)); }

# A PATH of links to every program on the current PATH but the test tools.
mkdir "$tmp/bin"
IFS=: read -ra dossiers <<<"$PATH"
for d in "${dossiers[@]}"; do
  for f in "$d"/*; do
    n=${f##*/}
    case $n in python | python3* | dbus-run-session | Xvfb | xdotool | import) continue ;; esac
    if [ -x "$f" ] && [ ! -e "$tmp/bin/$n" ]; then ln -s "$f" "$tmp/bin/$n"; fi
  done
done
sans() { env PATH="$tmp/bin" "$@"; }
# CMake also looks in the system's own folders, whatever PATH says: have it ignore them, so
# that it finds programs only through the links above.
ignorer="-DCMAKE_IGNORE_PATH=/usr/local/sbin;/usr/local/bin;/usr/sbin;/usr/bin;/sbin;/bin"
for outil in python3 dbus-run-session Xvfb xdotool import; do
  if sans bash -c "command -v $outil" >/dev/null; then echec "$outil reste sur le PATH"; fi
done

# No build type and no flags given: Release. Nothing of the tests looked for.
sans env -u CXXFLAGS cmake -S "$source" -B "$tmp/b" -G Ninja "$ignorer" -DBUILD_TESTING=OFF >"$tmp/configuration.log" 2>&1 \
  || { cat "$tmp/configuration.log"; echec "configuration sans tests"; exit 1; }
cache=$tmp/b/CMakeCache.txt
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" || echec "type de construction : $(grep '^CMAKE_BUILD_TYPE' "$cache")"
for variable in HELIX_PYTHON3 HELIX_DBUS_RUN_SESSION HELIX_XVFB HELIX_XDOTOOL Qt6Test_DIR Qt6PrintSupport_DIR GTest_DIR benchmark_DIR; do
  if grep -q "^$variable:" "$cache"; then echec "$variable cherché sans les tests"; fi
done
sans cmake --build "$tmp/b" >"$tmp/construction.log" 2>&1 || { tail -40 "$tmp/construction.log"; echec "construction"; exit 1; }
sans cmake --install "$tmp/b" --prefix "$tmp/p" >/dev/null || echec "installation"
[ -x "$tmp/p/bin/helixcalc" ] || echec "pas de programme installé"
tests=$(find "$tmp/b" -type f -name 'tst_*' -perm -u+x)
[ -z "$tests" ] || echec "programmes de test construits : $tests"

# The packager's flags and no build type, as with the type None: those flags alone, no -O3.
for type in "" None; do
  sans env CXXFLAGS="-O1 -g" cmake -S "$source" -B "$tmp/f$type" -G Ninja "$ignorer" -DBUILD_TESTING=OFF \
    ${type:+-DCMAKE_BUILD_TYPE=$type} >"$tmp/configuration-f.log" 2>&1 \
    || { cat "$tmp/configuration-f.log"; echec "configuration avec CXXFLAGS (type « $type »)"; continue; }
  grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$tmp/f$type/CMakeCache.txt" \
    || echec "CXXFLAGS donnés, type « $type » : $(grep '^CMAKE_BUILD_TYPE' "$tmp/f$type/CMakeCache.txt")"
  drapeaux=$(grep -E '^ +FLAGS = ' "$tmp/f$type/build.ninja" | sort -u)
  grep -q -- '-O1 -g' <<<"$drapeaux" || echec "CXXFLAGS absents de la construction (type « $type ») : $drapeaux"
  if grep -Eq -- '-O[23s]' <<<"$drapeaux"; then echec "optimisation ajoutée aux CXXFLAGS (type « $type ») : $drapeaux"; fi
done

# With the tests, the tools gone: configure succeeds, tst_e2e is skipped and says why.
sans cmake -S "$source" -B "$tmp/t" -G Ninja "$ignorer" >"$tmp/configuration-tests.log" 2>&1 \
  || { cat "$tmp/configuration-tests.log"; echec "configuration avec tests sans les outils"; exit 1; }
sortie=$(cd "$tmp/t" && sans ctest -R '^tst_e2e$' -FA '.*' -V 2>&1) || echec "ctest tst_e2e : $sortie"
grep -Eq 'tst_e2e skipped: .*xdotool.* not found' <<<"$sortie" || echec "pas de message pour l'outil manquant : $sortie"
grep -Eq 'tst_e2e .*Skipped' <<<"$sortie" || echec "tst_e2e n'est pas compté comme sauté : $sortie"

[ "$echecs" -eq 0 ] || exit 1
echo "tst_construction: construit et installé sans les outils des tests ; tst_e2e sauté sans eux"
