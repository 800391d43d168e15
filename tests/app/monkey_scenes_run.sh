#!/usr/bin/env bash
# 3,000 random actions of the monkey started in each scene of the book (the games, the
# menus, the players), each run with its own data folder: every run ends with status 0,
# makes all its actions, and logs no error of the sanitizers. The runs mostly wait on videos
# played in real time, so they go side by side, as many at a time as the free memory holds
# (a run under the sanitizers takes some 700 MB).
#   monkey_scenes_run.sh TAVRO
set -u
tavro="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/book_env.sh"
start_book_env "$tavro"

actions=3000
one_run() {
    local scene="$1" dir="$work/monkey-$1" rc
    mkdir -p "$dir/data"
    "$tavro" --headless --scene "$scene" --content "$content" --data-dir "$dir/data" \
        --monkey "$actions" --seed 11 --max-seconds 5000 >"$dir/log" 2>&1
    rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "$scene: exit status $rc"
    elif ! grep -q "Monkey run finished: $actions actions" "$dir/log"; then
        echo "$scene: the run ended before its $actions actions"
    elif grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log"; then
        echo "$scene: a sanitizer report"
    fi
    echo "$scene: $SECONDS s" >>"$work/times"
}

scenes=()
for file in "$repo_root"/content/scenes/*.json; do
    scene=$(basename "$file" .json)
    [ "$scene" = Init ] || scenes+=("$scene")  # the first scene is the whole book's start
done

available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
slots=$((available_kb / 700000))
[ "$slots" -ge 2 ] || slots=2
failures="$work/failures"
: >"$failures"
runs=()
for scene in "${scenes[@]}"; do
    while [ "$(jobs -rp | wc -l)" -gt "$slots" ]; do  # the content server is a job too
        wait -n
    done
    one_run "$scene" >>"$failures" &
    runs+=($!)
done
wait "${runs[@]}"  # not the content server, which runs until the end
if [ -s "$failures" ]; then
    while read -r line; do
        scene=${line%%:*}
        echo "FAIL: $line"
        tail -n 30 "$work/monkey-$scene/log"
    done <"$failures"
    exit 1
fi
echo "monkey runs of $actions actions passed in ${#scenes[@]} scenes, $slots at a time; each ended at:"
sort -t: -k2 -n "$work/times" | tr '\n' ' '
echo
