#!/usr/bin/env bash
# Builds the leaderboard server's Debian package from the build tree and checks it: its name,
# version and dependencies (the game's package of the same version for its archives), that its
# files lie under /usr and /lib and belong to root, the systemd unit's key lines and that
# systemd-analyze accepts it, that the game's package holds none of its files; then lintian
# must find no error or warning in it.
#   package_test.sh BUILD_DIR
set -euo pipefail

# shellcheck source=../support/deb_package.sh
source "$(dirname "$0")/../support/deb_package.sh"
deb_require_tools cpack dpkg-deb dpkg-shlibdeps lintian systemd-analyze
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb_build "$build_dir/CPackServerConfig.cmake" "$work" brumblox-server_1.02-1_amd64.deb
deb=$work/brumblox-server_1.02-1_amd64.deb

field() {
  deb_field "$deb" "$1"
}
[ "$(field Package)" = brumblox-server ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.02-1 ] || fail "Version: $(field Version)"
depends=$(field Depends)
grep -qE '(^|, )brumblox \(= 1\.02-1\)(,|$)' <<<"$depends" ||
  fail "Depends lacks the game of this version: $depends"
depended=$(deb_depended "$deb")
for package in libc6 libsqlite3-0 libpq5 libssl3 'libstdc++6'; do
  grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
done
files=$(deb_files "$deb" "(usr|lib)")
unit=lib/systemd/system/brumblox-server.service
for wanted in usr/sbin/brumblox-server "$unit" usr/share/man/man8/brumblox-server.8.gz \
    usr/share/doc/brumblox-server/copyright usr/share/doc/brumblox-server/changelog.Debian.gz; do
  grep -qx "\./$wanted" <<<"$files" || fail "$wanted is not in the package"
done
grep -Eq 'usr/games|\.dfs$|brumblox-(dfs|replay)' <<<"$files" && fail "the game's files in the server's package"

# The unit: a made-up user, its state directory holding the database, loopback only, the
# installed game's archives, and the sandbox.
root=$work/root
dpkg-deb -x "$deb" "$root"
exec_start=$(grep '^ExecStart=' "$root/$unit")
for argument in '=/usr/sbin/brumblox-server ' ' --listen 127.0.0.1:8080' \
    ' --db /var/lib/brumblox-server/leaderboard.sqlite' ' --game /usr/share/brumblox'; do
  grep -qF -- "$argument" <<<"$exec_start" || fail "ExecStart lacks '$argument': $exec_start"
done
for line in DynamicUser=yes StateDirectory=brumblox-server NoNewPrivileges=yes ProtectSystem=strict \
    ProtectHome=yes PrivateTmp=yes PrivateDevices=yes ProtectKernelTunables=yes \
    ProtectKernelModules=yes ProtectKernelLogs=yes ProtectControlGroups=yes \
    'RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX' SystemCallFilter=@system-service \
    CapabilityBoundingSet= WantedBy=multi-user.target; do
  grep -qxF "$line" "$root/$unit" || fail "the unit lacks $line"
done
# systemd-analyze checks every setting's value and that the program is there, in the package's
# own tree (the game's archives come from the game's package).
mkdir -p "$root/usr/share/brumblox"
systemd-analyze verify --man=no --recursive-errors=no --root="$root" "/$unit" ||
  fail "systemd-analyze verify"
"$root/usr/sbin/brumblox-server" --help | grep -q -- '--game DIR' || fail "the packaged server's --help"

# The game's package keeps none of the server's files.
deb_build "$build_dir/CPackConfig.cmake" "$work/game" brumblox_1.02-1_amd64.deb
dpkg-deb -c "$work/game/brumblox_1.02-1_amd64.deb" | grep -q 'brumblox-server' &&
  fail "server files in the game's package"

# No errors and no warnings, but that a first upload closes no bug report (there is none).
lintian --fail-on error,warning --tag-display-limit 0 --suppress-tags initial-upload-closes-no-bugs "$deb" ||
  fail "lintian found errors or warnings"
echo "passed"
