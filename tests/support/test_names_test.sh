#!/usr/bin/env bash
# Every CTest name is readable and the same in every build: letters, digits and _ . / - only, so
# no printed value (a struct's raw bytes, a pointer) and no spaces; and no name is given twice.
#   test_names_test.sh BUILD_DIR
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
names=$(ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "FAIL: ctest listed no tests in $1"; exit 1; }
bad=$(grep -v '^[A-Za-z0-9_./-]*$' <<< "$names")
twice=$(sort <<< "$names" | uniq -d)
[ -z "$bad" ] || echo "FAIL: $(wc -l <<< "$bad") names are not stable identifiers, like: $(head -3 <<< "$bad")"
[ -z "$twice" ] || echo "FAIL: names given twice: $twice"
[ -z "$bad" ] && [ -z "$twice" ] && echo "$(wc -l <<< "$names") test names, all readable"
