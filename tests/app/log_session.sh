#!/usr/bin/env bash
# The log of an idle menu session: no line repeated every frame without --debug, every one
# of them on the terminal with it, the file held to its limit, and each launch a fresh file
# with the previous launch's beside it.
#
# Ten idle minutes (36000 frames at 60 fps) stand for the two hours of a long session: after
# the start the idle menu writes nothing more, so their log is as long as two hours' would be.
set -euo pipefail
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "log_session: $*" >&2; exit 1; }

"$exe" --headless --frames 36000 --data-dir "$dir/a" 2>/dev/null
log="$dir/a/zorvane.log"
lines=$(wc -l < "$log")
[ "$lines" -lt 200 ] || fail "ten idle minutes wrote $lines lines"
repeated=$(sort "$log" | uniq -c | sort -rn | awk '$1 > 40 {print; exit}')
[ -z "$repeated" ] || fail "a line comes again and again: $repeated"
grep -q "Zorvane stopped" "$log" || fail "the log has no end line"

# The same with --debug: the terminal shows every line, the file stops at its limit.
"$exe" --headless --frames 3600 --debug --log-limit 20000 --data-dir "$dir/b" 2>"$dir/terminal"
shown=$(grep -c "DollBehaviour Type" "$dir/terminal" || true)
[ "$shown" -ge 3000 ] || fail "--debug showed $shown per-step lines in a minute"
size=$(stat -c %s "$dir/b/zorvane.log")
[ "$size" -le 20200 ] || fail "the log grew to $size bytes past a limit of 20000"
tail -n 1 "$dir/b/zorvane.log" | grep -q "reached its limit" || fail "the full log does not say so"

# The next launch starts afresh and keeps this one's log beside it.
"$exe" --headless --frames 10 --data-dir "$dir/b" 2>/dev/null
grep -q "reached its limit" "$dir/b/zorvane.previous.log" || fail "the previous launch's log is gone"
head -n 1 "$dir/b/zorvane.log" | grep -q "Zorvane starting" || fail "the new log does not start afresh"
[ "$(stat -c %s "$dir/b/zorvane.log")" -lt 20000 ] || fail "the new log carries the old one"
echo "log_session: $lines lines in ten idle minutes; $shown per-step lines shown with --debug"
