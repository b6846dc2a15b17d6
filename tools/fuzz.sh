#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang 14) and runs each on its seed corpus.
#
#   tools/fuzz.sh                       # every target for 8 s (CI runs 6 s each)
#   tools/fuzz.sh --seconds 600 Links   # one target for ten minutes
#   tools/fuzz.sh --runs 10000000       # every target for ten million executions
#
# New inputs go to build/fuzz/corpus/<target> (the seeds in fuzz/corpus stay as they are);
# a finding is written to build/fuzz/findings/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=8)
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${TY_JOBS:-2}"

mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
    work="build/fuzz/corpus/$target"
    mkdir -p "$work"
    echo "== fuzz: $target (${limit[*]})"
    start=$(date +%s)
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
        "build/fuzz/fuzz/fuzz-$target" "${limit[@]}" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$target-" "$work" "fuzz/corpus/$target" \
        2> "build/fuzz/$target.log" || { tail -40 "build/fuzz/$target.log"; exit 1; }
    grep -E "^stat::number_of_executed_units" "build/fuzz/$target.log" || true
    echo "   $(( $(date +%s) - start )) s"
done
