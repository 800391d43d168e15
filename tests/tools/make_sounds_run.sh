#!/usr/bin/env bash
# tools/make-sounds into a content folder of its own: a spoken title for every game scene on
# the game frame and none for a scene without it, a spoken instruction for each of the
# frame's instructions; a second run makes nothing and says nothing; a changed scene has its
# title and its instructions made again, alone.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
repo_root="$(cd "$here/../.." && pwd)"
make_sounds="$repo_root/tools/make-sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Copies, so that touching one leaves the book's own scene alone.
mkdir -p "$work/content/scenes"
cp "$repo_root"/content/scenes/cap*game*.json "$work/content/scenes/"
printf '{ "objects": [ { "name": "Game" } ] }' >"$work/content/scenes/cap9game1.json"

out=$("$make_sounds" "$work/content" 2>&1) || fail "make-sounds exited $?: $out"
titles="$work/content/sounds/titles"
framed=0
for scene in "$work"/content/scenes/cap*game*.json; do
    name=$(basename "$scene" .json)
    title=$(jq -r 'first(.. | objects | select(.template? == "templates/GameFrame.json")
        | .overrides.title? // empty) // empty' "$scene")
    if [ -z "$title" ]; then
        [ ! -e "$titles/$name.wav" ] || fail "$name is not on the frame, yet it has a spoken title"
        continue
    fi
    framed=$((framed + 1))
    [ -s "$titles/$name.wav" ] || fail "no spoken title for $name (\"$title\")"
    info=$(soxi "$titles/$name.wav" 2>&1) || fail "$name.wav is no sound: $info"
    grep -qE 'Sample Rate *: 48000' <<<"$info" && grep -qE 'Channels *: 1' <<<"$info" ||
        fail "$name.wav is not 48 kHz mono: $info"
    # A spoken title lasts a while: more than a quarter of a second of speech.
    length=$(soxi -D "$titles/$name.wav")
    awk -v l="$length" 'BEGIN { exit !(l > 0.25) }' || fail "$name.wav lasts only $length s"
    said=$(jq -r 'first(.. | objects | select(.template? == "templates/GameFrame.json")
        | .overrides.instructions? // empty) // [] | length' "$scene")
    for ((i = 0; i < said; i++)); do
        phase="$work/content/sounds/phases/${name}_$i.wav"
        length=$(soxi -D "$phase" 2>&1) || fail "no spoken instruction $i for $name: $length"
        awk -v l="$length" 'BEGIN { exit !(l > 0.25) }' || fail "${name}_$i.wav lasts only $length s"
    done
done
[ "$framed" -ge 21 ] || fail "only $framed game scenes are on the frame"
[ "$(ls "$titles" | wc -l)" -eq "$framed" ] || fail "titles: $(ls "$titles")"

out=$("$make_sounds" "$work/content" 2>&1) || fail "the second run exited $?: $out"
[ -z "$out" ] || fail "the second run said: $out"

touch -d '+1 minute' "$work/content/scenes/cap2game2.json"
out=$("$make_sounds" "$work/content" 2>&1) || fail "the third run exited $?: $out"
expected="made $titles/cap2game2.wav
made $work/content/sounds/phases/cap2game2_0.wav"
[ "$out" = "$expected" ] || fail "a changed scene made: $out"
echo "make-sounds checks passed"
