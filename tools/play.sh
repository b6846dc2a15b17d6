#!/usr/bin/env bash
# The play command: installs what the build needs, builds the game and plays it — in a
# window when there is a display and the game was built with one, else headless with the
# built-in player. Extra arguments go to the game.
#
#   tools/play.sh                 # play
#   tools/play.sh --seed 7        # flags are forwarded to build/default/tiltyard
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

ty_ensure_packages
cmake --preset default >/dev/null
cmake --build --preset default -j "$(ty_jobs)"

game=build/default/tiltyard
if [ ! -x "$game" ]; then
    echo "tiltyard: the game binary is not built yet ($game is missing)." >&2
    exit 1
fi

autoplay=(--autoplay win)
for arg in "$@"; do
    # The caller chose the mode, or the built-in player's goal.
    [ "$arg" = "--headless" ] && exec "$game" "$@"
    [ "$arg" = "--autoplay" ] && autoplay=()
done

# A game built with the desktop window links GLFW; a headless-only build does not.
has_window() { ldd "$game" 2>/dev/null | grep -q libglfw; }

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && has_window; then
    exec "$game" "$@"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    why="there is no display (\$DISPLAY and \$WAYLAND_DISPLAY are unset)"
else
    why="this build of the game has no window"
fi
echo "tiltyard: $why, so the game plays itself headless: $game --headless ${autoplay[*]} $*"
exec "$game" --headless "${autoplay[@]}" "$@"
