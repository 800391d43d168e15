#!/usr/bin/env bash
# Runs tavro headless: the first scene for a short while exits 0; an unknown scene exits
# non-zero with its one error line.
set -u
tavro="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

start=$(date +%s%N)
out=$("$tavro" --headless --max-seconds 0.5 --data-dir "$data" 2>&1) || fail "first scene exited $?: $out"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
# Paced to the wall clock: half a second of game time takes about half a second.
[ "$elapsed_ms" -ge 450 ] && [ "$elapsed_ms" -lt 5000 ] || fail "0.5 s of game time took ${elapsed_ms} ms"
grep -q "ERROR" <<<"$out" && fail "errors in a clean run: $out"

out=$("$tavro" --headless --scene NoSuchScene --max-seconds 1 --data-dir "$data" 2>&1)
rc=$?
[ $rc -ne 0 ] || fail "unknown scene exited 0"
expected='[ERROR] Scene "NoSuchScene" cannot be loaded: there is no file scenes/NoSuchScene.json'
[ "$out" = "$expected" ] || fail "unexpected output: $out"

"$tavro" --version | grep -q '^tavro [0-9]' || fail "--version"
"$tavro" --help | grep -q -- '--max-seconds' || fail "--help"
"$tavro" --frobnicate >/dev/null 2>&1 && fail "an unknown option was accepted"
echo "headless run checks passed"
