#!/usr/bin/env bash
# Processor time of the book idling on its main menu for the same game time (20 s by
# default): headless, and in a window under a virtual display with each renderer (the
# window runs are paced to the wall clock, so they last that long). Then, in a window with
# the software renderer, a game waiting for a tap (the space division game after its
# start) and a busy game (the same game under random taps). Prints each run's processor
# seconds (user + system, the virtual display's own work left out) per second of game
# time, and each menu window run's ratio to the headless run.
#   bench/idle_cpu.sh [TAVRO] [SECONDS]
set -euo pipefail
tavro="$(realpath "${1:-build/default/app/tavro}")"
seconds="${2:-20}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A child who has seen the intro: the menu opens at once and stays.
settings='{"PLAYED_INTRO":"true", "OFFLINE_VIDEO":"false"}'

# cores NAME ARGS...: the book's processor seconds per game second on the menu (or on the
# scene ARGS name with --scene).
cores() {
    local name="$1" data="$work/$1"
    shift
    mkdir -p "$data"
    printf '%s' "$settings" >"$data/settings.sav"
    /usr/bin/time -f "%U %S" -o "$work/$name.time" "$tavro" --scene Interface \
        --data-dir "$data" --max-seconds "$seconds" "$@" >/dev/null 2>&1 || true
    awk -v s="$seconds" '{ printf "%.3f", ($1 + $2) / s }' "$work/$name.time"
}

headless=$(cores headless --headless)
echo "headless: $headless cores"
# One display for the window runs; the book's time is measured, not the display's.
Xvfb :97 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
for renderer in auto accelerated software; do
    window=$(DISPLAY=:97 cores "window-$renderer" --renderer "$renderer")
    ratio=$(awk -v w="$window" -v h="$headless" 'BEGIN { printf "%.1f", (h > 0 ? w / h : 0) }')
    echo "window, --renderer $renderer: $window cores (${ratio}x headless)"
done
echo "window, game waiting for a tap (cap1game1): $(DISPLAY=:97 cores game-waiting \
    --renderer software --scene cap1game1) cores"
echo "window, busy game (cap1game1, random taps): $(DISPLAY=:97 cores game-busy \
    --renderer software --scene cap1game1 --monkey 100000 --seed 7) cores"
