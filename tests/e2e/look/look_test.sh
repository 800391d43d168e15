#!/usr/bin/env bash
# The look of the book's screens: runs the book headless from its first scene with the
# scripts here, takes a screenshot of every screen and compares each with its reference in
# reference/ (see README.md). With TAVRO_LOOK_UPDATE=1 it writes the references instead.
#   look_test.sh TAVRO LOOK_COMPARE OUTPUT_DIR
set -u
tavro="$(realpath "$1")"
compare="$(realpath "$2")"
output="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../app/book_env.sh"
start_book_env "$tavro"
pids=()
fail() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    echo "FAIL: $*"
    exit 1
}

# The screens, with what each compare allows: channel tolerance, fraction of differing
# pixels, masked rectangles (reference pixels). The loading screen is caught mid-fade, where
# a frame more or less changes every pixel a little; the lesson's seek bar moves with time.
screens=(
    "interface 24 0.002"
    "settings 24 0.002"
    "cuprins 24 0.002"
    "message 24 0.002"
    "gate 24 0.002"
    "loading 48 0.004"
    "capitol_lesson 24 0.002"
    "capitol_game 24 0.002"
    "lesson 24 0.002 245,18,170,50"
    "game 24 0.002"
    "outro 24 0.002"
)

# Settings of a child who has seen the intro, so that the menu opens at once: settings
# OFFLINE GATE. A script cannot read the grown-up gate's number: the walk through the
# settings runs with the gate off, the message run shows it.
settings() {
    printf '{"RESOLUTION":"1280x720", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"true", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", "VERSION":"8", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "OFFLINE_VIDEO":"%s", "PARENTS_GATE":"%s"}' "$1" "$2"
}

# Another game right after the space division game: its outro plays and stays with its
# buttons, as before the sample book's lesson.
init="$content/scenes/Init.json"
jq '(.objects[].components[]? | select(.type == "ProductConfig") | .chapters[0].elements) |=
        (.[0:4] + [{"type": "GAME", "subType": "NONE", "target": "cap1game2"}] + .[4:])' \
    "$init" >"$work/Init.json" || fail "cannot rewrite the playlist"
# The message box: offline storage on and a download list that is not on the server.
mkdir -p "$work/offline"
cp -a "$content/." "$work/offline/"
sed 's#/download/"#/missing/"#' "$init" >"$work/offline/scenes/Init.json"
mv "$work/Init.json" "$init"

# run NAME CONTENT OFFLINE GATE SCRIPT [SCENE]: runs in the background into $work/NAME, from
# the first scene or from SCENE as `tavro --scene` opens it, with the files of data/NAME/ (if
# any) in its data folder; the run is ended once its last screenshot is saved, since the book
# goes on after the script.
run() {
    local dir="$work/$1" start=()
    [ -n "${6:-}" ] && start=(--scene "$6")
    mkdir -p "$dir/data" "$dir/shots"
    [ -d "$here/data/$1" ] && cp -rL "$here/data/$1/." "$dir/data/"
    settings "$3" "$4" >"$dir/data/settings.sav"
    (cd "$dir/shots" && exec "$tavro" --headless --content "$2" --data-dir "$dir/data" --seed 7 \
        --max-seconds 90 "${start[@]}" --script "$5" >"$dir/log" 2>&1) &
    echo $! >"$dir/pid"
    pids+=($!)
}
# finish NAME LAST_SHOT: waits for the run's last screenshot or for its end.
finish() {
    local dir="$work/$1" pid
    pid=$(cat "$dir/pid")
    while kill -0 "$pid" 2>/dev/null && ! grep -q "Screenshot saved: $2\$" "$dir/log"; do
        sleep 0.2
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    grep -q "Screenshot saved: $2\$" "$dir/log" || fail "run $1 ended before $2: $(cat "$dir/log")"
    grep -q '^\[ERROR\]' "$dir/log" && fail "errors in run $1: $(grep '^\[ERROR\]' "$dir/log")"
    mv "$dir"/shots/*.png "$work/shots/"
}

mkdir -p "$work/shots"
started=()
run flow "$content" false false "$here/flow.json"
run offline "$work/offline" true true "$here/message.json"
finish offline gate.png
finish flow outro.png

# Scenes on their own (the games mid-play, the magazine, the song player): scenes/NAME.json
# plays in the scene NAME and saves NAME.png last; other shots it saves are named NAME_*.png.
# Every shot is compared as the screens above, with the tolerance of a game frame.
scene_scripts=("$here"/scenes/*.json)
[ -e "${scene_scripts[0]}" ] || scene_scripts=()
batch=0
for script in "${scene_scripts[@]}"; do
    name=$(basename "$script" .json)
    run "scene-$name" "$content" false true "$script" "$name"
    started+=("$name")
    if [ $((++batch % 4)) -eq 0 ]; then
        for n in "${started[@]}"; do finish "scene-$n" "$n.png"; done
        started=()
    fi
done
for n in "${started[@]}"; do finish "scene-$n" "$n.png"; done

# The demonstrating hand of every game: demo/NAME.json plays in the scene NAME, left alone
# until the hand shows the next right move, and saves NAME_demo.png.
demo_scripts=("$here"/demo/*.json)
[ -e "${demo_scripts[0]}" ] || demo_scripts=()
started=()
batch=0
for script in "${demo_scripts[@]}"; do
    name=$(basename "$script" .json)
    run "demo-$name" "$content" false true "$script" "$name"
    started+=("$name")
    if [ $((++batch % 6)) -eq 0 ]; then
        for n in "${started[@]}"; do finish "demo-$n" "${n}_demo.png"; done
        started=()
    fi
done
for n in "${started[@]}"; do finish "demo-$n" "${n}_demo.png"; done
for script in "${demo_scripts[@]}"; do
    screens+=("$(basename "$script" .json)_demo 24 0.004")
done

for script in "${scene_scripts[@]}"; do
    name=$(basename "$script" .json)
    for shot in "$work/shots/$name.png" "$work/shots/${name}"_*.png; do
        [[ "$shot" == *_demo.png ]] && continue  # the demonstrations' own, above
        [ -e "$shot" ] && screens+=("$(basename "$shot" .png) 24 0.004")
    done
done

mkdir -p "$output"
rm -f "$output"/*.png
cp "$work"/shots/*.png "$output/"
if [ "${TAVRO_LOOK_UPDATE:-}" = 1 ]; then
    for screen in "${screens[@]}"; do
        read -r name _ <<<"$screen"
        "$compare" reference "$work/shots/$name.png" "$here/reference/$name.png" || fail "cannot write $name"
    done
    echo "references written to $here/reference"
    exit 0
fi

differing=()
for screen in "${screens[@]}"; do
    read -r name tolerance fraction masks <<<"$screen"
    args=(--tolerance "$tolerance" --max-fraction "$fraction")
    for mask in ${masks:-}; do args+=(--mask "$mask"); done
    [ -f "$here/reference/$name.png" ] || fail "no reference for $name (make them with TAVRO_LOOK_UPDATE=1)"
    if ! "$compare" compare "$here/reference/$name.png" "$work/shots/$name.png" \
        "$output/$name.diff.png" "${args[@]}"; then
        differing+=("$name")
    fi
done
[ ${#differing[@]} -eq 0 ] || fail "screens differ from their references: ${differing[*]} (differences in $output)"
echo "every screen looks as its reference"
