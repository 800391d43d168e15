#!/usr/bin/env bash
# The window's renderer under a virtual display, whose OpenGL driver (Mesa's llvmpipe)
# draws on the processor: the automatic choice draws with SDL's software renderer instead,
# --renderer accelerated keeps OpenGL, and the setting RENDERER chooses as the option does.
set -u
tavro="$1"
source "$(dirname "$0")/book_env.sh"
start_book_env "$tavro"
data="$work/data"
mkdir -p "$data"

# Under the sanitizers, the OpenGL driver and D-Bus leave allocations of their own at exit
# that the leak checker would report as the book's; the run checks the renderer's choice.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
window_run() {
    xvfb-run -a -s "-screen 0 1280x720x24" "$tavro" --content "$content" --data-dir "$data" \
        --max-seconds 1 "$@" 2>&1
}
out=$(window_run) || fail "the window run exited $?"
grep -q "The OpenGL driver draws on the processor (llvmpipe" <<<"$out" ||
    fail "the automatic choice did not see llvmpipe: $(grep -i render <<<"$out")"
grep -qxF "[INFO] Drawing the window with SDL's software renderer" <<<"$out" ||
    fail "the automatic choice did not draw in software: $(grep -i render <<<"$out")"

out=$(window_run --renderer accelerated) || fail "the accelerated run exited $?"
grep -qxF "[INFO] Drawing the window with SDL's opengl renderer" <<<"$out" ||
    fail "--renderer accelerated did not keep OpenGL: $(grep -i render <<<"$out")"

printf '{"RENDERER":"accelerated"}' >"$data/settings.sav"
out=$(window_run) || fail "the run with the setting exited $?"
grep -qxF "[INFO] Drawing the window with SDL's opengl renderer" <<<"$out" ||
    fail "the setting RENDERER did not choose OpenGL: $(grep -i render <<<"$out")"
out=$(window_run --renderer software) || fail "the run with the setting and the option exited $?"
grep -qxF "[INFO] Drawing the window with SDL's software renderer" <<<"$out" ||
    fail "--renderer did not win over the setting: $(grep -i render <<<"$out")"
echo "window renderer checks passed"
