#!/usr/bin/env bash
# A filter for ctest's output (or a command's that runs ctest): passes it through as it comes
# and fails when ctest reports tests that did not run. In CI a skipped test (exit status 77,
# GTEST_SKIP, a missing tool or browser) proves nothing, so it counts as a failure.
#   ctest ... 2>&1 | every_test_ran.sh
set -euo pipefail
skipped=0
while IFS= read -r line; do
  printf '%s\n' "$line"
  [[ $line == "The following tests did not run:"* ]] && skipped=1
done
if [ "$skipped" -eq 1 ]; then
  echo "CI: the tests listed above did not run; in CI every test must run" >&2
  exit 1
fi
