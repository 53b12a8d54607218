#!/usr/bin/env bash
# The program starts headless on a fresh data folder, runs, exits 0, and does it again on the same folder.
set -euo pipefail
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --frames 60 --data-dir "$dir/files"
test -f "$dir/files/prefs.db"
"$exe" --headless --frames 60 --data-dir "$dir/files"
grep -q "Zorvane stopped" "$dir/files/zorvane.log"
