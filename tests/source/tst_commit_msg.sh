#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The commit-message hook against messages it must take and messages it must refuse.
#   tst_commit_msg.sh <top of the tree>
set -uo pipefail
crochet=$1/.githooks/commit-msg
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
echecs=0
# essai <expected: 0 taken, 1 refused> <name> <message>
essai() {
  printf '%b' "$3" >"$temp/message"
  bash "$crochet" "$temp/message" 2>"$temp/erreur"
  local code=$?
  if [ "$code" -ne "$1" ]; then
    echo "ÉCHEC: $2: exit $code, expected $1 ($(cat "$temp/erreur"))"
    echecs=$((echecs + 1))
  fi
}
a72=$(printf 'a%.0s' $(seq 72))
e72=$(printf 'é%.0s' $(seq 72))
essai 0 "subject of 72 characters" "$a72\n\nWhy.\n"
essai 1 "subject of 73 characters" "${a72}b\n\nWhy.\n"
essai 0 "72 accented letters count as 72" "$e72\n"
essai 1 "no blank line after the subject" "Fix the thing\nWhy.\n"
essai 1 "empty subject" "\n\nWhy.\n"
essai 0 "comments are not the message" "# Please enter the commit message\nFix the thing\n\n# $a72$a72\n"
essai 1 "a long subject after comments" "# comment\n${a72}b\n"
essai 0 "subject alone" "Fix the thing\n"
[ "$echecs" -eq 0 ] && echo "tst_commit_msg: the hook takes and refuses as it must"
exit $((echecs > 0))
