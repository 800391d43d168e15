#!/usr/bin/env bash
# A game started on its own (--scene cap1game1) starts as its chapter would: the first
# scene's start-up without the logo and the download, the playlist on the game's entry. Its
# close button leads to the chapter screen on the game's element, whose play button opens
# the game's intro, as in the book; no line says the product configuration is missing.
# Another scene (Showcase) still opens directly.
set -u
tavro="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/book_env.sh"
start_book_env "$tavro"
data="$work/data"

out=$("$tavro" --headless --scene cap1game1 --content "$content" --data-dir "$data" --seed 3 \
    --script "$here/close_game.json" --max-seconds 12 2>&1) || fail "the run exited $?"
steps='Client has right version\.|Opening cap1game1 from its playlist entry: chapter 1, entry 4|Processing:.*|Loading:.*'
# The first steps: the intro plays on after them, into the game again.
order=$(grep -o -E "$steps" <<<"$out" | head -n 7 | tr '\n' '|')
expected='Client has right version.|Opening cap1game1 from its playlist entry: chapter 1, entry 4|'
expected+='Processing:cap1game1 - GAME - NONE|Loading:cap1game1|Loading:Interface_Capitol|'
expected+='Processing:cap1intro1 - MOVIE - GAME_INTRO|Loading:VideoPlayer|'
[ "$order" = "$expected" ] || fail "the run went: $order"
for line in 'ProductConfig does not exist!' 'No current chapter' 'Fetching list'; do
    grep -qF "$line" <<<"$out" && fail "the run logged \"$line\""
done
grep -q '^\[ERROR\]' <<<"$out" && fail "errors in the run: $(grep '^\[ERROR\]' <<<"$out")"
[ "$(cat "$data/progress.sav")" = '{"CURRENT_CHAPTER":"0", "ACTION_INDEX":"2"}' ] ||
    fail "progress.sav holds: $(cat "$data/progress.sav" 2>&1)"

out=$("$tavro" --headless --scene Showcase --content "$content" --data-dir "$data" \
    --max-seconds 0.3 2>&1) || fail "Showcase exited $?"
grep -qE 'Client has right version|Loading:' <<<"$out" && fail "Showcase went through the start-up"
out=""
echo "standalone game run checks passed"
