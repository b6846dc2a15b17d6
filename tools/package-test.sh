#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a temporary root
# (never into this machine), plays one level with the unpacked binary and validates the
# desktop entry and the AppStream metadata.
#
#   tools/package-test.sh [BUILD_DIR]      # default: build/default
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package-test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
debs=("$work"/out/tiltyard_*.deb)
[ -f "${debs[0]}" ] || fail "no tiltyard_*.deb written"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libc6*) ;; *) fail "Depends has no shared-library entries: '$depends'" ;; esac

dpkg-deb -x "$deb" "$work/root"
# Only the game, its menu entry, its icons and its metadata.
unexpected=$(cd "$work/root" && find . -type f | grep -vE '^\./usr/(bin/tiltyard|share/applications/tiltyard\.desktop|share/metainfo/org\.tiltyard\.tiltyard\.metainfo\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/tiltyard\.png)$' || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"
for size in 16 32 48 64 128 256 512; do
    [ -s "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tiltyard.png" ] || fail "no ${size}x${size} icon"
done

desktop-file-validate "$work/root/usr/share/applications/tiltyard.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.tiltyard.tiltyard.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.tiltyard.tiltyard.metainfo.xml"

# One level from the unpacked binary, saving under a player's XDG data folder.
mkdir -p "$work/data"
line=$(cd "$work" && XDG_DATA_HOME="$work/data" "$work/root/usr/bin/tiltyard" --headless --seed 3 --autoplay win 2>"$work/stderr") || {
    cat "$work/stderr" >&2
    fail "the unpacked game did not play a level"
}
case "$line" in "level 1: won"*) ;; *) fail "unexpected level line: '$line'" ;; esac
[ -s "$work/data/tiltyard/save.db" ] || fail "no save.db under XDG_DATA_HOME/tiltyard"
level=$(sqlite3 "$work/data/tiltyard/save.db" "select value from kv where key='Last_Level'")
[ "$level" = 2 ] || fail "Last_Level is '$level' after a won level, not 2"

echo "package-test: $(basename "$deb") installs $(cd "$work/root" && find . -type f | wc -l) files, depends on: $depends"
