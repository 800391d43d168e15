#!/usr/bin/env bash
# The book from its first scene with offline video storage on, headless, against a content
# server that stalls on the first listed lesson: it sends the headers and part of the body,
# then nothing more on an open connection. The downloader gives the file up at its stall
# limit (one second here, set in the scene), keeps no partial file, and the menu opens with
# the message box of a failed download.
#
# The limit counts wall-clock seconds while headless frames could run far ahead of them:
# the transfer holds the wall clock, so the failure comes within a few seconds of game time
# and well before the run's end.
set -u
tavro="$1"
source "$(dirname "$0")/book_env.sh"
list="$repo_root/content/server/list.json"
stalled=$(jq -r '.file0.name' "$list")
start_book_env "$tavro" --stall "$stalled=2000"
data="$work/data"

[ -n "$stalled" ] && [ "$stalled" != null ] || fail "no first file in $list"
scene="$content/scenes/VideoDownloader.json"
rm "$scene"
jq '(.objects[] | select(.name == "Downloader") | .components[] | select(.type == "VideoDownloader"))
        += {"stallSeconds": 1, "connectTimeoutSeconds": 1}' \
    "$repo_root/content/scenes/VideoDownloader.json" >"$scene" || fail "cannot set the limits"
mkdir -p "$data"
printf '%s' '{"RESOLUTION":"1280x720", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"true", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", "VERSION":"8", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "OFFLINE_VIDEO":"true"}' \
    >"$data/settings.sav"
# Near the end of the run, a tap on the message box's OK button: it fails when no box is open.
printf '[ { "wait": 12 }, { "tap": "MessageBox/Panel/Ok" } ]' >"$work/probe.json"

started=$(date +%s)
out=$("$tavro" --headless --max-seconds 15 --content "$content" --data-dir "$data" \
    --script "$work/probe.json" 2>&1)
rc=$?
took=$(($(date +%s) - started))

order=$(grep -o -E '^\[INFO\] (Fetching list from .*|Starting to verify using downloaded list|start download|Error during download, skipping\.|Loading:Interface)$|^\[WARNING\] Download of .*' <<<"$out" |
    sed -e 's/^\[[A-Z]*\] //' -e 's/^Fetching list from .*/Fetching/' -e 's/^Download of .*/failed/' |
    uniq | tr '\n' '|')
[ "$order" = "Fetching|Starting to verify using downloaded list|start download|failed|Error during download, skipping.|Loading:Interface|" ] ||
    fail "lines out of order or missing: $order"
grep -q -E "^\[WARNING\] Download of $stalled failed: Operation too slow" <<<"$out" ||
    fail "the stalled file did not fail at its limit: $(grep '^\[WARNING\] Download of' <<<"$out")"
grep -q '^\[ERROR\]' <<<"$out" && fail "errors in the run (the message box was not open?): $(grep '^\[ERROR\]' <<<"$out")"
[ $rc -eq 0 ] || fail "the run exited $rc"
[ "$(ls -A "$data" | sort | tr '\n' ' ')" = "list.json progress.sav settings.sav " ] ||
    fail "the data folder holds: $(ls -A "$data" | tr '\n' ' ')"
echo "download stall run checks passed in ${took}s"
