#!/usr/bin/env bash
# The headless single run: one JSON object and exit 0; the same arguments print the same
# bytes; a name that is no level, character or vehicle lists the valid ones and exits 2; a
# data folder given keeps what the run stored (the coins it paid).
set -euo pipefail
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$exe" --run --level "1. Simple Stairs" --vehicle "Shop Cart" --power 0.8 --seed 7 >"$dir/a.json"
"$exe" --run --level "1. Simple Stairs" --vehicle "Shop Cart" --power 0.8 --seed 7 >"$dir/b.json"
cmp "$dir/a.json" "$dir/b.json"
test "$(wc -l <"$dir/a.json")" -eq 1
grep -q '"ended":true' "$dir/a.json"
grep -q '"score":{"Regular":' "$dir/a.json"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["total"] == sum(d["score"].values()), d' "$dir/a.json"

for args in '--level Nowhere' '--level 1._Simple_Stairs' '--level "1. Simple Stairs" --doll Nobody' \
            '--level "1. Simple Stairs" --vehicle Spaceship' '--level "1. Simple Stairs" --power 2'; do
  set +e
  eval "\"$exe\" --run $args" >"$dir/out.txt" 2>"$dir/err.txt"
  code=$?
  set -e
  test "$code" -eq 2 || { echo "exit $code for $args"; exit 1; }
  test ! -s "$dir/out.txt"
done
grep -q "10. Slide Hill" <("$exe" --run --level Nowhere 2>&1 || true)
grep -q "Truck" <("$exe" --run --level "1. Simple Stairs" --vehicle Spaceship 2>&1 || true)

"$exe" --run --level "1. Simple Stairs" --data-dir "$dir/files" >"$dir/c.json"
test -f "$dir/files/prefs.db"
