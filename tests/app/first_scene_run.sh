#!/usr/bin/env bash
# The book from its first scene, headless: the start-up lines come in order, the logo plays,
# and the data folder holds the fresh settings and progress documents.
set -u
tavro="$1"
source "$(dirname "$0")/book_env.sh"
start_book_env "$tavro"
data="$work/data"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$tavro" --headless --max-seconds 20 --content "$content" --data-dir "$data" 2>&1) ||
    fail "the run exited $?: $out"
order=$(grep -o -E 'Created Navigator instance!|Client has right version\.|Loading:VideoPlayer|Loading:Interface' <<<"$out" |
    head -n 4 | tr '\n' '|')
[ "$order" = "Created Navigator instance!|Client has right version.|Loading:VideoPlayer|Loading:Interface|" ] ||
    fail "start-up lines out of order: $order"
grep -q '^\[ERROR\]' <<<"$out" && fail "errors in the run: $(grep '^\[ERROR\]' <<<"$out")"

[ "$(cat "$data/progress.sav")" = '{"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"}' ] ||
    fail "progress.sav holds: $(cat "$data/progress.sav" 2>&1)"
settings=$(cat "$data/settings.sav")
expected='{"RESOLUTION":"1280x720", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"false", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", "VERSION":"8", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "OFFLINE_VIDEO":"false"}'
# The main interface may have noted the intro as played since: compare the rest.
[ "${settings/\"PLAYED_INTRO\":\"true\"/\"PLAYED_INTRO\":\"false\"}" = "$expected" ] || fail "settings.sav holds: $settings"
echo "first scene run checks passed"
