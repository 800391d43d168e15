#!/usr/bin/env bash
# The rotating grid (cap6game6) started on its own and brought by a script into a dead end
# of its first level (+90, +90, the reds popped: three blues split by a red) says so and
# starts the level again by itself within 10 s of the tap that made it, with nothing wrong
# logged.
set -u
tavro="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/book_env.sh"
start_book_env "$tavro"
cd "$work" || exit 1

out=$("$tavro" --headless --scene cap6game6 --content "$content" --data-dir "$work/data" --seed 3 \
    --script "$here/way_out.json" --max-seconds 40 2>&1) || fail "the run exited $?"
steps='The level can no longer be won: its way out is shown|'
steps+='The level that could no longer be won starts again by itself|Screenshot saved: .*'
order=$(grep -o -E "$steps" <<<"$out" | tr '\n' '|')
expected='The level can no longer be won: its way out is shown|'
expected+='The level that could no longer be won starts again by itself|'
expected+='Screenshot saved: ten_seconds_on.png|'
[ "$order" = "$expected" ] || fail "within 10 s of the dead end the run went: $order"
grep -q '^\[ERROR\]' <<<"$out" && fail "errors in the run: $(grep '^\[ERROR\]' <<<"$out")"
out=""
echo "way out run checks passed"
