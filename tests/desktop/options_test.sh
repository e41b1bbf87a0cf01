#!/bin/bash
# The command line as a player meets it: --help and --version answer with no display and a home
# that cannot be written, and create nothing anywhere; each bad option or value is refused with
# exit code 2, the usage on stderr, nothing on stdout and no window (under Xvfb, so that a window
# could open).
# Usage: options_test.sh GAME_BINARY
set -u
game=$(realpath "${2:-$1}")  # the binary follows --inside-xvfb when the script calls itself
scratch=$(mktemp -d /tmp/brumblox-options-XXXXXX)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Everything under the scratch directory, one path a line.
contents() { (cd "$scratch" && find . -mindepth 1 | sort); }

answers_without_display() {
    mkdir -p "$scratch/home" "$scratch/work"
    chmod 0555 "$scratch/home"
    local before
    before=$(contents)
    for option in --help --version; do
        (cd "$scratch/work" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME \
            -u XDG_DATA_HOME HOME="$scratch/home" "$game" "$option" > "$scratch.out" 2> "$scratch.err")
        local status=$?
        [ "$status" -eq 0 ] || fail "$option: exit code $status, not 0"
        [ -s "$scratch.err" ] && fail "$option: said on stderr: $(cat "$scratch.err")"
        case "$option" in
            --help) grep -q "^Usage: brumblox" "$scratch.out" || fail "--help: no usage on stdout" ;;
            --version) [ "$(cat "$scratch.out")" = "brumblox 1.02" ] ||
                fail "--version printed $(cat "$scratch.out")" ;;
        esac
    done
    rm -f "$scratch.out" "$scratch.err"
    [ "$(contents)" = "$before" ] || fail "--help or --version created: $(diff <(echo "$before") <(contents))"
    echo "--help and --version answered with no display and created nothing"
}

refusals_under_xvfb() {
    local -a bad=(
        "--bogus" "--window-scale 0" "--window-scale 9" "--window-scale two" "--window-scale"
        "--settings" "--watch-best short" "--fullscreen extra" "-x"
    )
    mkdir -p "$scratch/refused"
    cd "$scratch/refused" || exit 1
    for line in "${bad[@]}"; do
        # shellcheck disable=SC2086  # each line is split into its words on purpose
        "$game" $line > out.txt 2> err.txt
        local status=$?
        [ "$status" -eq 2 ] || fail "$line: exit code $status, not 2"
        [ -s out.txt ] && fail "$line: printed on stdout"
        grep -q "^Usage: brumblox" err.txt || fail "$line: no usage on stderr"
        [ "$(head -c 10 err.txt)" = "brumblox: " ] || fail "$line: does not say first what was wrong"
        xdotool search --name Brumblox > /dev/null 2>&1 && fail "$line: a window opened"
    done
    rm -f out.txt err.txt
    [ -z "$(ls -A)" ] || fail "a refused line created $(ls -A)"
    echo "${#bad[@]} bad lines refused with exit code 2 and the usage, no window"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    refusals_under_xvfb
    exit $((failures > 0))
fi

for tool in xvfb-run xdotool; do
    command -v "$tool" > /dev/null || { echo "SKIP: no $tool"; exit 77; }
done
answers_without_display
xvfb-run -a bash "$0" --inside-xvfb "$game" || failures=$((failures + 1))
[ "$failures" -eq 0 ] || exit 1
