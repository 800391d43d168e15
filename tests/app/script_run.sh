#!/usr/bin/env bash
# A scripted headless run taps a named object, with the mouse and with a finger, and its
# pointer events appear in the log; a script naming a missing object fails with the step in
# its error line; a monkey run makes its actions, some held, and says what it made.
set -u
tavro="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$tavro" --headless --content "$here/content" --data-dir "$data" --script "$here/tap_key3.json" \
    --max-seconds 0.5 2>&1) || fail "scripted run exited $?: $out"
events=$(grep -o 'Mouse event: .*' <<<"$out" | tr '\n' '|')
[ "$events" = "Mouse event: Key3 DOWN|Mouse event: Key3 UP|Mouse event: Key3 CLICK|" ] ||
    fail "unexpected events: $events"

out=$("$tavro" --headless --content "$here/content" --data-dir "$data" --script "$here/touch_key3.json" \
    --max-seconds 0.5 2>&1) || fail "scripted touch run exited $?: $out"
events=$(grep -o 'Mouse event: .*' <<<"$out" | tr '\n' '|')
[ "$events" = "Mouse event: Key3 DOWN|Mouse event: Key3 UP|Mouse event: Key3 CLICK|" ] ||
    fail "unexpected events of a touch: $events"

out=$("$tavro" --headless --content "$here/content" --data-dir "$data" --script "$here/tap_missing.json" \
    --max-seconds 0.5 2>&1)
[ $? -ne 0 ] || fail "a script with a missing object exited 0"
grep -qF '[ERROR] Script step 1 ({"tap":"Pad/Key9"}): no active object at that path' <<<"$out" ||
    fail "no error line naming the step: $out"

out=$("$tavro" --headless --content "$here/content" --data-dir "$data" --monkey 12 --seed 7 \
    --max-seconds 30 2>&1) || fail "monkey run exited $?: $out"
[ "$(grep -c 'Monkey: ' <<<"$out")" -eq 12 ] || fail "the monkey did not make 12 actions: $out"
grep -q 'Monkey: touch ' <<<"$out" || fail "the monkey tapped with no finger: $out"
grep -q 'Monkey run finished: 12 actions' <<<"$out" || fail "monkey run did not finish"
grep -q 'Monkey: .* held [0-9.]* s$' <<<"$out" || fail "the monkey held no press: $out"

# Stopped by the time, a run says how many actions it made and that the time ran out.
out=$("$tavro" --headless --content "$here/content" --data-dir "$data" --monkey 100000 --seed 7 \
    --max-seconds 5 2>&1) || fail "timed monkey run exited $?: $out"
made=$(grep -c 'Monkey: ' <<<"$out")
grep -qxF "[INFO] Monkey run stopped: the time ran out after $made of 100000 actions" <<<"$out" ||
    fail "the timed run did not say what it made: $(tail -n 2 <<<"$out")"
grep -q 'Monkey run finished' <<<"$out" && fail "the timed run said it finished"
echo "script and monkey run checks passed"
