#!/usr/bin/env bash
# The Debian package as a parent's machine gets it: made with CPack from this build, clean
# for lintian, its program stripped, with its copyright, changelog and long description,
# unpacked into a fresh root folder (a prefix the build never knew), its desktop entry,
# AppStream metadata and manual page checked, and the installed book run headless on its
# installed content until it reaches the menu; without that content it stops and says so.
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
# The synopsis, then a described paragraph or more.
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] ||
    fail "the package has no extended description: $(dpkg-deb -f "$deb" Description)"

command -v lintian >/dev/null || fail "lintian is not installed (tools/setup installs it)"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian finds faults in the package: $(grep -E '^[EW]:' "$work/lintian.log" || cat "$work/lintian.log")"

root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
usr="$root/usr"
for file in bin/tavro share/tavro/project.json share/tavro/scenes/Init.json \
    share/tavro/StreamingAssets/logo.mp4 share/tavro/sounds/good.wav \
    share/applications/ro.tavro.CarteaTavro.desktop share/metainfo/ro.tavro.CarteaTavro.metainfo.xml \
    share/icons/hicolor/scalable/apps/ro.tavro.CarteaTavro.svg \
    share/icons/hicolor/48x48/apps/ro.tavro.CarteaTavro.png \
    share/icons/hicolor/256x256/apps/ro.tavro.CarteaTavro.png share/man/man6/tavro.6.gz \
    share/doc/tavro/copyright share/doc/tavro/changelog.Debian.gz; do
    [ -f "$usr/$file" ] || fail "the package has no $file"
done
[ -e "$usr/share/tavro/server" ] && fail "the package holds the test server's files"
# The sounds made at set-up: the spoken names of the menu, the spoken game titles, the
# spoken instructions of the games' phases and of the other screens, and the chapters'
# songs, one for each chapter's song element.
for made in sounds/names sounds/titles sounds/phases sounds/instructions Songs; do
    ls "$usr/share/tavro/$made"/*.wav >/dev/null 2>&1 || fail "the package has no $made/*.wav"
done
for chapter in 1 2 3 4 5 6; do
    [ -f "$usr/share/tavro/Songs/cap$chapter.wav" ] || fail "the package has no song of chapter $chapter"
done

readelf -S "$usr/bin/tavro" | grep -q '\.debug_' && fail "the packaged program carries debug information"
head -n 1 "$usr/share/doc/tavro/copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
version=$(dpkg-deb -f "$deb" Version)
zcat "$usr/share/doc/tavro/changelog.Debian.gz" | head -n 1 | grep -qF "tavro ($version) " ||
    fail "the changelog's newest entry is not version $version"
man=$(zcat "$usr/share/man/man6/tavro.6.gz")
for section in FILES ENVIRONMENT; do
    grep -qx "\.SH $section" <<<"$man" || fail "the manual page has no $section section"
done
grep -qE '[A-Za-z_/]+\.(h|cpp)\b' <<<"$man" && fail "the manual page names a source file: $(grep -oE '[A-Za-z_/]+\.(h|cpp)\b' <<<"$man")"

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

# An installed book whose content is gone reads no other: it stops and says what is missing.
rm -rf "$usr/share/tavro"
out=$("$usr/bin/tavro" --headless --max-seconds 5 --data-dir "$work/data" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the book without its content exited $status: $(head -n 3 <<<"$out")"
grep -qxF "[ERROR] The book's content is missing: there is no $usr/share/tavro/project.json (reinstall the package, or give --content DIR)" <<<"$out" ||
    fail "the book without its content said: $out"
echo "the package is clean, installs into a fresh root, and its book reaches the menu"
