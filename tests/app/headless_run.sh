#!/usr/bin/env bash
# Runs tavro headless: the first scene for a short while exits 0; a still scene goes through
# its game time faster than the wall clock, a playing video keeps the run paced; an unknown
# scene exits non-zero with its one error line.
set -u
tavro="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

out=$("$tavro" --headless --max-seconds 0.5 --data-dir "$data" 2>&1) || fail "first scene exited $?: $out"
grep -q "ERROR" <<<"$out" && fail "errors in a clean run: $out"

# Nothing needs the wall clock in a still scene: a minute of game time takes seconds.
start=$(now_ms)
out=$("$tavro" --headless --content "$here/content" --max-seconds 60 --data-dir "$data" 2>&1) ||
    fail "still scene exited $?: $out"
elapsed_ms=$(( $(now_ms) - start ))
[ "$elapsed_ms" -lt 20000 ] || fail "60 s of game time in a still scene took ${elapsed_ms} ms"

# The first scene plays the 3 s logo from about half a second on: paced while it plays.
start=$(now_ms)
out=$("$tavro" --headless --max-seconds 3 --data-dir "$data" 2>&1) || fail "logo run exited $?: $out"
elapsed_ms=$(( $(now_ms) - start ))
[ "$elapsed_ms" -ge 2000 ] && [ "$elapsed_ms" -lt 10000 ] ||
    fail "3 s of game time with the logo playing took ${elapsed_ms} ms"

out=$("$tavro" --headless --scene NoSuchScene --max-seconds 1 --data-dir "$data" 2>&1)
rc=$?
[ $rc -ne 0 ] || fail "unknown scene exited 0"
expected="[INFO] Reading the content from $(cd "$(dirname "$0")/../.." && pwd)/content
[ERROR] Scene \"NoSuchScene\" cannot be loaded: there is no file scenes/NoSuchScene.json"
[ "$out" = "$expected" ] || fail "unexpected output: $out"

"$tavro" --version | grep -q '^tavro [0-9]' || fail "--version"
"$tavro" --help | grep -q -- '--max-seconds' || fail "--help"
"$tavro" --frobnicate >/dev/null 2>&1 && fail "an unknown option was accepted"
echo "headless run checks passed"
