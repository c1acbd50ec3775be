# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that make Debian roots with mmdebstrap.
#   miroirs <suite>   prints the sources of that release, one per line, as mmdebstrap takes
#                     them: its main part, then its updates and security updates (a release
#                     that has them), from the Debian mirrors the machine's own apt uses.

miroirs() {
  local suite=$1 principal securite
  principal=$(apt-get indextargets 'Origin: Debian' 'Label: Debian' --format '$(REPO_URI)' | sort -u | head -1)
  securite=$(apt-get indextargets 'Origin: Debian' 'Label: Debian-Security' --format '$(REPO_URI)' | sort -u | head -1)
  if [ -z "$principal" ]; then
    echo "miroirs: the machine's apt knows no Debian mirror (apt-get update, or add one to its sources)" >&2
    return 1
  fi
  echo "deb $principal $suite main"
  case $suite in
    sid | unstable | testing | experimental) return 0 ;;
  esac
  echo "deb $principal $suite-updates main"
  [ -z "$securite" ] || echo "deb $securite $suite-security main"
}
