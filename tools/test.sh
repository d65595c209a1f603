#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and runs every test: once normally, once under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/install-deps.sh --test

# Every file states its copyright and licence.
reuse lint

# Warnings are errors here and in CI; a player's build only shows them.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTOVRIK_SANITIZE=ON -DTOVRIK_WERROR=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
# The end-to-end tests start the real program; they run in the plain build below.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" \
    ctest --test-dir build-sanitize --output-on-failure --label-exclude e2e

# A short coverage-guided fuzz run over the difficulty file's reading path, where
# clang's libFuzzer is at hand.
if echo 'extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
    CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIK_FUZZ=ON \
        -DTOVRIK_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-fuzz --target fuzz_difficulty --parallel "$jobs"
    mkdir -p build-fuzz/corpus
    build-fuzz/fuzz/fuzz_difficulty -runs=200000 -max_len=256 -timeout=10 -print_final_stats=1 \
        -dict=fuzz/difficulty.dict -artifact_prefix=build-fuzz/ \
        build-fuzz/corpus fuzz/corpus fuzz/regressions
else
    echo "clang's libFuzzer is missing: the fuzz run is skipped."
fi

# The benchmarks are built too, so they keep compiling and bench/run.sh finds them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIK_WERROR=ON -DTOVRIK_BENCH=ON >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure
