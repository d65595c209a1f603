#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and runs every test: once normally, once under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

tools/install-deps.sh --test

# Every file states its copyright and licence.
reuse lint

# The build configurations are the presets of CMakePresets.json. Warnings are errors
# here and in CI; a player's build only shows them. The end-to-end tests start the
# real program; they run in the plain build below.
cmake --workflow --preset sanitize

# A short coverage-guided fuzz run over the difficulty file's reading path, where
# clang's libFuzzer is at hand.
if echo 'extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
    cmake --workflow --preset fuzz
    mkdir -p build-fuzz/corpus
    build-fuzz/fuzz/fuzz_difficulty -runs=200000 -max_len=256 -timeout=10 -print_final_stats=1 \
        -dict=fuzz/difficulty.dict -artifact_prefix=build-fuzz/ \
        build-fuzz/corpus fuzz/corpus fuzz/regressions
else
    echo "clang's libFuzzer is missing: the fuzz run is skipped."
fi

# The benchmarks are built too, so they keep compiling and bench/run.sh finds them.
cmake --workflow --preset test
