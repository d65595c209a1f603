#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and runs every test: once normally, once under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

tools/install-deps.sh --test

# The Debian systems that the portable folder is proved in are made once per machine
# (tools/debian-root.sh), mostly a download: the first time, while the builds run.
roots_log=$(mktemp)
roots_pid=""
if [[ $(id -u) -eq 0 ]]; then
    (tools/debian-root.sh bookworm && tools/debian-root.sh trixie) >"$roots_log" 2>&1 &
    roots_pid=$!
fi

# Every file states its copyright and licence.
reuse lint

# The build configurations are the presets of CMakePresets.json, each built in its
# own folder build-<preset>. Warnings are errors here and in CI; a player's build
# only shows them. The end-to-end tests start the real program; they run in the
# plain build below (build-test).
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

if [[ -n "$roots_pid" ]]; then
    # On failure the end-to-end tests that need them try again and fail with the cause.
    waiting_since=$SECONDS
    wait "$roots_pid" || true
    cat "$roots_log"
    echo "The Debian roots kept the tests waiting $((SECONDS - waiting_since)) s."
fi
rm -f "$roots_log"

# The benchmarks are built too, so they keep compiling and bench/run.sh finds them.
cmake --workflow --preset test
