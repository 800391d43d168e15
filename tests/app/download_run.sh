#!/usr/bin/env bash
# The book from its first scene with offline video storage on, headless, against its own
# content server: after the logo the downloader fetches every file of the list into the
# data folder at its listed size, leaves no partial file, and the menu opens with the files
# verified and no message box. A second run with the same data folder downloads nothing.
#
# Each download is held half a second after it arrives, so the 86 sample files take about
# 45 s of game time; the first run is given 70 s.
set -u
tavro="$1"
source "$(dirname "$0")/book_env.sh"
start_book_env "$tavro"
data="$work/data"
list="$repo_root/content/server/list.json"
out=""
fail() {
    echo "FAIL: $*"
    [ -z "$out" ] || printf 'The run ended with:\n%s\n' "$(grep -v '^  "file' <<<"$out" | tail -n 25)"
    exit 1
}

[ -s "$list" ] || fail "no download list at $list (tools/make-videos makes it)"
mkdir -p "$data"
# The settings store's own document, with the videos stored on the device; the intro counts
# as played so that the menu stays open.
printf '%s' '{"RESOLUTION":"1280x720", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"true", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", "VERSION":"8", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "OFFLINE_VIDEO":"true"}' \
    >"$data/settings.sav"

# Near the end of a run, a tap on the message box's OK button: it fails, naming the step,
# when the box is closed.
probe() {
    printf '[ { "wait": %s }, { "tap": "MessageBox/Panel/Ok" } ]' "$1" >"$work/probe.json"
    probe_error="[ERROR] Script step 2 ({\"tap\":\"MessageBox/Panel/Ok\"}): no active object at that path"
}

# run MAX_SECONDS PROBE_AT: the output of a run that ends at the probe
run() {
    probe "$2"
    out=$("$tavro" --headless --max-seconds "$1" --content "$content" --data-dir "$data" \
        --script "$work/probe.json" 2>&1)
    rc=$?
}

# The menu came up with the files verified and without a message box: the lines in order,
# and the probe found the box closed.
check_verified_menu() {
    local order
    order=$(grep -o -E '^\[INFO\] (Loading:VideoPlayer|Fetching list from .*|Starting to verify using downloaded list|Verified files|Loading:Interface|Destroyed loading screen)$|^\[ERROR\] Script step 2 .*' <<<"$out" |
        sed -e 's/^\[INFO\] //' -e 's/^Fetching list from .*/Fetching/' -e 's/^\[ERROR\] Script step 2 .*/probe/' |
        uniq | tr '\n' '|')
    [ "$order" = "Loading:VideoPlayer|Destroyed loading screen|Fetching|Starting to verify using downloaded list|Verified files|Loading:Interface|Destroyed loading screen|probe|" ] ||
        fail "$1: lines out of order or missing: $order"
    grep -qxF "[INFO] Fetching list from http://127.0.0.1:$server_port/download/list.json" <<<"$out" ||
        fail "$1: the list was not fetched from the local server"
    [ $rc -ne 0 ] && grep -qxF "$probe_error" <<<"$out" ||
        fail "$1: a message box is open on the menu (exit $rc)"
    local errors
    errors=$(grep '^\[ERROR\]' <<<"$out" | grep -vxF "$probe_error")
    [ -z "$errors" ] || fail "$1: errors in the run: $errors"
}

# Every listed file is in the data folder at its listed size, beside only the documents.
check_files() {
    local name size actual expected
    while IFS=$'\t' read -r name size; do
        actual=$(stat -c %s "$data/$name" 2>/dev/null) || fail "$1: $name was not downloaded"
        [ "$actual" = "$size" ] || fail "$1: $name has $actual bytes, the list says $size"
    done < <(jq -r 'to_entries[] | select(.key | test("^file[0-9]+$")) | [.value.name, .value.size] | @tsv' "$list")
    expected=$( (jq -r 'to_entries[] | select(.key | test("^file[0-9]+$")) | .value.name' "$list"
        printf '%s\n' list.json progress.sav settings.sav) | sort)
    [ "$(ls -A "$data" | sort)" = "$expected" ] ||
        fail "$1: other files in the data folder: $(comm -13 <(echo "$expected") <(ls -A "$data" | sort) | tr '\n' ' ')"
    cmp -s "$data/list.json" "$list" || fail "$1: the saved list differs from the served one"
}

count=$(jq '[keys[] | select(test("^file[0-9]+$"))] | length' "$list")
[ "$count" -gt 0 ] || fail "the list names no files"

run 70 66
check_verified_menu "first run"
[ "$(grep -c '^\[INFO\] Finished download for:' <<<"$out")" = "$count" ] ||
    fail "first run: $(grep -c 'Finished download for:' <<<"$out") downloads finished, $count listed"
[ "$(grep -cx '\[INFO\] verify' <<<"$out")" = 2 ] || fail "first run: not verified again after the pass"
check_files "first run"
before=$(cd "$data" && stat -c '%n %s %y' *.mp4)

run 15 12
check_verified_menu "second run"
grep -q -E 'Finished download for:|^\[INFO\] start download$' <<<"$out" &&
    fail "second run downloaded again: $(grep 'Finished download for:' <<<"$out" | head -n 3)"
[ "$(grep -cx '\[INFO\] verify' <<<"$out")" = 1 ] || fail "second run: verified other than once"
check_files "second run"
[ "$(cd "$data" && stat -c '%n %s %y' *.mp4)" = "$before" ] || fail "second run rewrote stored videos"
echo "download run checks passed"
