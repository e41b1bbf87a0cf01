#!/usr/bin/env bash
# Reports C++ sources whose layout differs from .clang-format, with the number of places in
# each, and fails when there is any. With --fix it rewrites them in place instead.
#   tools/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i --style=file "${sources[@]}"
  exit 0
fi
report=$(clang-format --dry-run --style=file "${sources[@]}" 2>&1 | grep 'warning:' || true)
if [ -z "$report" ]; then
  echo "all ${#sources[@]} C++ sources follow .clang-format"
  exit 0
fi
echo "layout differs from .clang-format (places per file; tools/check_format.sh --fix rewrites):"
echo "$report" | cut -d: -f1 | sort | uniq -c | sort -rn
echo "$(echo "$report" | wc -l) places in $(echo "$report" | cut -d: -f1 | sort -u | wc -l) files"
exit 1
