# What the Debian package tests share; sourced by them (bash, set -euo pipefail).
#   deb_require_tools TOOL...        exit 77 (skipped) when one is not installed
#   deb_build CONFIG OUT_DIR DEB     cpack -G DEB with CONFIG into OUT_DIR, which must give DEB
#   deb_field DEB FIELD              a control field of DEB
#   deb_depended DEB                 its Depends, one a line, versions dropped
#   deb_files DEB TOPS               its paths, after the checks every package passes (below)

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

deb_require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

deb_build() {
  local config=$1 out=$2 deb=$3
  mkdir -p "$out"
  cpack -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
  [ -f "$out/$deb" ] || fail "no $deb: $(ls "$out")"
}

deb_field() {
  dpkg-deb -f "$1" "$2"
}

deb_depended() {
  sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$(deb_field "$1" Depends)"
}

# deb_files DEB TOPS: fails unless DEB has no maintainer scripts and every file belongs to root
# and lies under one of TOPS (an extended regex: "usr" or "(usr|lib)"); prints its paths.
deb_files() {
  local deb=$1 tops=$2 listing
  [ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm')" ] ||
    fail "maintainer scripts in the package"
  listing=$(dpkg-deb -c "$deb")
  awk '$2 != "root/root" { bad = 1; print } END { exit bad }' <<<"$listing" >&2 ||
    fail "files not owned by root"
  awk '{ print $6 }' <<<"$listing" | grep -v '^\./$' | grep -Ev "^\./$tops/" >&2 &&
    fail "files outside $tops"
  awk '{ print $6 }' <<<"$listing"
}
