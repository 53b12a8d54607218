#!/usr/bin/env bash
# The same --run with the same seed records the same replay file, byte for byte; another seed
# a different one.
set -euo pipefail
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "run_replay: $*" >&2; exit 1; }
run() {
    "$exe" --run --level "3. Torture Room" --vehicle "Shop Cart" --seed "$1" --data-dir "$dir/$2" --replay ride >/dev/null
}
run 5 a
run 5 b
run 6 c
for d in a b c; do
    [ -s "$dir/$d/ride.rpl" ] || fail "no replay in $d"
    [ -s "$dir/$d/ride.add" ] || fail "no record in $d"
done
cmp -s "$dir/a/ride.rpl" "$dir/b/ride.rpl" || fail "the same seed recorded different replays"
size=$(stat -c %s "$dir/a/ride.rpl")
[ "$size" -gt 20000 ] || fail "a replay of $size bytes holds no run"
cmp -s "$dir/a/ride.rpl" "$dir/c/ride.rpl" && fail "another seed recorded the very same replay"
echo ok
