#!/usr/bin/env bash
# Sets up, builds and runs every test: once normally, once under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/install-deps.sh --test

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTOVRIK_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
# The end-to-end tests start the real program; they run in the plain build below.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" \
    ctest --test-dir build-sanitize --output-on-failure --label-exclude e2e

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure
