# shellcheck shell=bash
# Sourced by tools/test.sh and tools/play.sh: makes sure the Debian packages in
# tools/packages.txt are installed.
#
#   source tools/packages.sh && ty_ensure_packages
#
# As root the missing ones are installed; otherwise the exact command is printed and the
# caller stops, since nothing can build without them.

ty_missing_packages() {
    local list pkg
    list="$(dirname "${BASH_SOURCE[0]}")/packages.txt"
    while read -r pkg; do
        pkg=${pkg%%#*}
        pkg=${pkg//[[:space:]]/}
        [ -z "$pkg" ] && continue
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            echo "$pkg"
        fi
    done <"$list"
}

ty_ensure_packages() {
    local missing
    missing=$(ty_missing_packages | tr '\n' ' ')
    missing=${missing% }
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "tiltyard: these Debian packages are missing; install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
        exit 1
    fi
    echo "tiltyard: installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086  # one word per package
    apt-get install -y --no-install-recommends $missing
    missing=$(ty_missing_packages | tr '\n' ' ')
    if [ -n "$missing" ]; then
        echo "tiltyard: still missing after apt-get install: $missing" >&2
        exit 1
    fi
}

# Parallel jobs for builds and tests: the cores, but at most 8 (a shared machine).
ty_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    [ "$n" -gt 8 ] && n=8
    echo "$n"
}
