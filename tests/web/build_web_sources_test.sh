#!/usr/bin/env bash
# The browser build without zlib's and libpng's sources: when apt-get source fails, or leaves
# no source folders, web/build_web.sh stops at once with a message that names the problem and
# apt-get's own words, rather than failing later at a copy. apt-get is a stand-in on the PATH;
# the script runs in a scratch copy of the tree, so nothing is built or installed.
#   build_web_sources_test.sh SOURCE_DIR
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SOURCE_DIR" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/tree/web" "$work/bin"
cp "$1/web/build_web.sh" "$work/tree/web/"

# expect_stop NAME MESSAGE APT_GET_SOURCE_STEP: the build stops with status 1 and MESSAGE on
# stderr when apt-get source runs APT_GET_SOURCE_STEP.
expect_stop() {
  cat > "$work/bin/apt-get" <<FAKE
#!/bin/sh
case "\$1" in
  indextargets) echo Sources ;;
  source) $3 ;;
esac
FAKE
  chmod +x "$work/bin/apt-get"
  rm -rf "$work/tree/build-web"
  PATH="$work/bin:$PATH" bash "$work/tree/web/build_web.sh" >"$work/$1.out" 2>"$work/$1.err"
  local status=$?
  [ "$status" -eq 1 ] || fail "$1: exit status $status, not 1"
  grep -qF "build_web.sh: $2" "$work/$1.err" || fail "$1: no message '$2'; stderr: $(cat "$work/$1.err")"
  grep -q "^cp: " "$work/$1.err" && fail "$1: the build went on to a copy"
}

expect_stop refused "apt-get source zlib libpng1.6 failed" \
  "echo 'E: You must put some source URIs in your sources.list' >&2; exit 100"
grep -qF "E: You must put some source URIs" "$work/refused.err" || fail "refused: apt-get's message is not shown"
expect_stop unpacked_nothing "apt-get source left no zlib-* and libpng*-* folders" "exit 0"

[ "$failures" -eq 0 ] && echo "the browser build stops clearly without its sources"
[ "$failures" -eq 0 ]
