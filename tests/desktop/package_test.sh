#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it with dpkg-deb: its name, control
# fields and dependencies, that every file lies under /usr and belongs to root, and that the
# files a player needs are in it; then lintian must find no error or warning in it.
#   package_test.sh BUILD_DIR
set -euo pipefail

# shellcheck source=../support/deb_package.sh
source "$(dirname "$0")/../support/deb_package.sh"
deb_require_tools cpack dpkg-deb dpkg-shlibdeps lintian
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb_build "$build_dir/CPackConfig.cmake" "$work" brumblox_1.02-1_amd64.deb
deb=$work/brumblox_1.02-1_amd64.deb

field() {
  deb_field "$deb" "$1"
}
[ "$(field Package)" = brumblox ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.02-1 ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
depended=$(deb_depended "$deb")
for package in libc6 libpng16-16 libsdl2-2.0-0 libsdl2-mixer-2.0-0 'libstdc++6' \
    'timgm6mb-soundfont | fluid-soundfont-gm'; do
  grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
done
files=$(deb_files "$deb" "usr")
for wanted in usr/games/brumblox usr/share/brumblox/graphic.dfs usr/share/brumblox/sound.dfs \
    usr/share/brumblox/bgm.dfs usr/share/applications/org.brumblox.Brumblox.desktop \
    usr/share/metainfo/org.brumblox.Brumblox.metainfo.xml usr/share/icons/hicolor/48x48/apps/brumblox.png \
    usr/share/man/man6/brumblox.6.gz usr/share/doc/brumblox/copyright usr/share/doc/brumblox/changelog.Debian.gz; do
  grep -qx "\./$wanted" <<<"$files" || fail "$wanted is not in the package"
done
grep -Eq 'brumblox-(dfs|replay)' <<<"$files" && fail "developer tools in the package"

# No errors and no warnings, but that a first upload closes no bug report (there is none).
lintian --fail-on error,warning --tag-display-limit 0 --suppress-tags initial-upload-closes-no-bugs "$deb" ||
  fail "lintian found errors or warnings"
echo "passed"
