#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the libFuzzer targets with clang and runs
# each of them for a minute on its seed corpus, then runs every test. CTest
# runs last so that its summary closes the output.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${YRA_TEST_BUILD_DIR:-$top/build-test}
fuzz_build=${YRA_FUZZ_BUILD_DIR:-$top/build-fuzz}
jobs=${YRA_JOBS:-$(nproc)}

"$top/scripts/setup.sh"

cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DYRA_SANITIZE=ON \
    -DYRA_WERROR=ON
cmake --build "$build" --parallel "$jobs"

cmake -S "$top" -B "$fuzz_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DYRA_BUILD_FUZZ=ON \
    -DYRA_BUILD_TESTS=OFF \
    -DYRA_BUILD_BENCH=OFF \
    -DYRA_WERROR=ON
cmake --build "$fuzz_build" --parallel "$jobs" --target yra-fuzzers
for fuzzer in "$fuzz_build"/tests/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    # New inputs go to a scratch folder; the committed seeds stay as they are.
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
    dict=()
    [ -f "$top/tests/fuzz/$name.dict" ] && dict=("-dict=$top/tests/fuzz/$name.dict")
    echo "fuzz: $name for 60 s"
    if ! "$fuzzer" "${dict[@]}" -max_total_time=60 -print_final_stats=1 -artifact_prefix="$fuzz_build/$name-" \
            "$scratch" "$top/tests/fuzz/corpus/$name"; then
        rm -rf "$scratch"
        exit 1
    fi
    rm -rf "$scratch"
done

cd "$build"
ctest --output-on-failure --parallel "$jobs"
