#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${YRA_TEST_BUILD_DIR:-$top/build-test}
jobs=${YRA_JOBS:-$(nproc)}

"$top/scripts/setup.sh"

cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DYRA_SANITIZE=ON \
    -DYRA_WERROR=ON
cmake --build "$build" --parallel "$jobs"
cd "$build"
ctest --output-on-failure --parallel "$jobs"
