#!/usr/bin/env bash
# The test command: installs what the build needs, checks the formatting, builds and runs
# every test optimised (preset "default") and under AddressSanitizer +
# UndefinedBehaviorSanitizer (preset "asan"), then the crash test and a short fuzz, the
# Debian package and the web build with its browser tests. Exits non-zero on the first
# failure.
#
#   tools/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

ty_ensure_packages
jobs=$(ty_jobs)

echo "== tiltyard: formatting"
tools/check-format.sh

# A leak, a bad read or undefined behaviour fails the test that caused it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

for preset in default asan; do
    echo "== tiltyard: $preset build and tests"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

# The save and the parsers under attack, briefly: kills at random moments, games sharing one
# folder, six seconds of fuzzing per target (tools/crash-test and tools/fuzz.sh go longer).
echo "== tiltyard: crash test and fuzzing"
tools/crash-test --kills 10 --max-wait 1
tools/crash-test --games 3 --rounds 1 --levels 1
TY_JOBS="$jobs" tools/fuzz.sh --seconds 6

echo "== tiltyard: Debian package, unpacked and played"
tools/package-test.sh build/default

echo "== tiltyard: web build and browser tests"
tools/web-test.sh

echo "== tiltyard: all tests passed"
