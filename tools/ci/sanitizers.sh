#!/usr/bin/env bash
# The sanitizer stage: the same sources built with AddressSanitizer and UBSan in build-asan/
# (through ccache), the whole test suite run there (the fuzz corpora replays among it), then the
# soak run's 50 whole games and one long game. A test that does not run fails the stage. Run
# after ./build.sh test has installed the packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUMBLOX_SANITIZE=ON \
  -DBRUMBLOX_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/ci/lsan.supp
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" 2>&1 | tools/ci/every_test_ran.sh
build-asan/brumblox-soak --dir build-asan/game --work build-asan/soak --games 50 --long-games 1
