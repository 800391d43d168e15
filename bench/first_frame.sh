#!/usr/bin/env bash
# Time from the book's start to its first frame on the screen: the book is asked for a
# screenshot of its first frame and the clock stops when the file has its first bytes: the
# frame is drawn and on its way to the disk. Prints the median of RUNS runs in ms, for
# a headless run and for a window on the display in $DISPLAY, when there is one.
#   bench/first_frame.sh build/default/app/tavro [RUNS]
set -euo pipefail
tavro="$1"
runs="${2:-15}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first_frame_ms() {
    local shot="$work/first.png" start end
    rm -f "$shot"
    start=$(date +%s%N)
    "$tavro" --data-dir "$work/data" --max-seconds 0.001 --screenshot "0:$shot" "$@" \
        >/dev/null 2>&1 &
    local pid=$!
    until [[ -s "$shot" ]]; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.001
    done
    end=$(date +%s%N)
    wait "$pid" || true
    [[ -s "$shot" ]] || { echo "no first frame was saved" >&2; exit 1; }
    echo $(((end - start) / 1000000))
}

median_of() {
    local times=()
    for ((i = 0; i < runs; ++i)); do times+=("$(first_frame_ms "$@")"); done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

echo "headless: $(median_of --headless) ms"
[[ -n "${DISPLAY:-}" ]] && echo "window:   $(median_of) ms"
exit 0
