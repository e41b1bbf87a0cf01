#!/usr/bin/env bash
# The clang-tidy stage: the checks of .clang-tidy over the program's own sources (not the tests,
# benchmarks or fuzz targets) with build/'s compile database; any finding fails it
# (.clang-tidy makes every warning an error). Run after ./build.sh test has configured build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
run-clang-tidy -quiet -p build -j"$(nproc)" \
  "^$PWD/(base|archive|kit|desktop|game|play|screens|shell|tools|server)/" 2>&1 |
  { grep -v -E '^([0-9]+ warnings generated|Suppressed [0-9]+ warnings|Use -header-filter)' || true; }
