#!/usr/bin/env bash
# Builds the browser version (the `web` preset) and runs its tests in a headless Chromium.
#
#   tools/web-test.sh             # installs what is missing (as root), builds, tests
#   TY_JOBS=4 tools/web-test.sh   # at most 4 build jobs (default: the cores, at most 8)
#
# Needs Debian's emscripten and chromium, node with npm, and the header-only libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TY_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
if [[ ! $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "web-test: TY_JOBS wants a whole number of jobs above 0, not '$jobs'" >&2
  exit 1
fi

packages=(cmake ninja-build python3 libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core
          emscripten chromium brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "web-test: missing packages: ${missing[*]} (apt-get install them, or run as root)" >&2
    exit 1
  fi
  echo "web-test: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"

cd web
if [[ ! -d node_modules/playwright-core ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
npm test --silent
