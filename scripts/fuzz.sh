#!/usr/bin/env bash
# CI: builds every libFuzzer program (fuzz_<name>) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs each briefly from
# its seed corpus, fuzz/corpus/<name>/. Fails on any crash, leak, sanitizer
# report, hang, or a program without a corpus. Inputs the fuzzer finds go to a
# scratch folder, never into the repository; an input that broke a program is
# kept in <build-dir>/fuzz-artifacts.
# Usage: scripts/fuzz.sh [build-dir]   (NARLO_FUZZ_SECONDS: per program, default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
seconds=${NARLO_FUZZ_SECONDS:-20}

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DNARLO_BUILD_FUZZ=ON -DNARLO_SANITIZER=address \
    -DNARLO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$dir" --target fuzz_all --parallel "${NARLO_JOBS:-$(nproc)}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$dir/fuzz-artifacts"
mkdir -p "$artifacts"
mapfile -t programs < <(find "$dir" -type f -executable -name 'fuzz_*' | sort)
if [ ${#programs[@]} -eq 0 ]; then
    echo "no fuzz programs were built in $dir"
    exit 1
fi

failed=()
for program in "${programs[@]}"; do
    name=$(basename "$program")
    name=${name#fuzz_}
    corpus=fuzz/corpus/$name
    if [ -z "$(ls -A "$corpus" 2>/dev/null)" ]; then
        echo "fuzz_$name: no seed corpus in $corpus"
        failed+=("fuzz_$name")
        continue
    fi
    echo "=== fuzz_$name: ${seconds} s from $corpus"
    mkdir -p "$scratch/$name"
    # The first folder takes the new inputs; mask 1 hides the program's own
    # log lines on standard output, the fuzzer reports on standard error.
    if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$program" \
        -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$scratch/$name" "$corpus"; then
        failed+=("fuzz_$name")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing failed: ${failed[*]} (inputs in $artifacts)"
    exit 1
fi
echo "fuzzing passed: ${#programs[@]} programs"
