#!/usr/bin/env bash
# The Debian package as a parent's machine gets it: made with CPack from this build,
# unpacked into a fresh root folder (a prefix the build never knew), its desktop entry and
# AppStream metadata validated, and the installed book run headless on its installed
# content until it reaches the menu.
#   package_run.sh BUILD_DIR
set -u
build="$(realpath "$1")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made: $(tail -n 20 "$work/cpack.log")"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libmpv libcurl fonts-sil-andika; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
usr="$root/usr"
for file in bin/tavro share/tavro/project.json share/tavro/scenes/Init.json \
    share/tavro/StreamingAssets/logo.mp4 share/tavro/sounds/good.wav \
    share/applications/ro.tavro.CarteaTavro.desktop share/metainfo/ro.tavro.CarteaTavro.metainfo.xml \
    share/icons/hicolor/scalable/apps/ro.tavro.CarteaTavro.svg \
    share/icons/hicolor/48x48/apps/ro.tavro.CarteaTavro.png \
    share/icons/hicolor/256x256/apps/ro.tavro.CarteaTavro.png share/man/man6/tavro.6.gz; do
    [ -f "$usr/$file" ] || fail "the package has no $file"
done
[ -e "$usr/share/tavro/server" ] && fail "the package holds the test server's files"
ls "$usr"/share/tavro/sounds/names/*.wav >/dev/null 2>&1 || fail "the package has no spoken names"

desktop-file-validate "$usr/share/applications/ro.tavro.CarteaTavro.desktop" ||
    fail "the desktop entry is not valid"
appstreamcli validate --no-net "$usr/share/metainfo/ro.tavro.CarteaTavro.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "the AppStream metadata is not valid: $(cat "$work/appstream.log")"

mkdir -p "$work/data"
out=$("$usr/bin/tavro" --headless --max-seconds 5 --data-dir "$work/data" 2>&1) || fail "the installed book exited $?: $out"
grep -qxF "[INFO] Reading the content from $usr/share/tavro" <<<"$out" ||
    fail "the installed book did not read its installed content: $(head -n 3 <<<"$out")"
grep -qxF "[INFO] Loading:Interface" <<<"$out" || fail "the installed book did not reach the menu: $out"
grep -q '^\[ERROR\]' <<<"$out" && fail "errors in the installed book's run: $(grep '^\[ERROR\]' <<<"$out")"
echo "the package installs into a fresh root and its book reaches the menu"
