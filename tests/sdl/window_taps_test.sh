#!/bin/bash
# Key taps of no length in a real X window (Xvfb): each press and its release arrive together,
# so no frame ever sees the key down. Eleven taps of Down and S in turn walk the title menu round
# to Quit and a tap of Enter chooses it: the game ends with exit code 0.
# Usage: window_taps_test.sh GAME_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_game.sh"

tap() { xdotool keydown --window "$window" "$1" keyup --window "$window" "$1"; }

inside_xvfb() {
    start_window "$1"
    # The menu takes a move at most every four frames: a tap each 0.3 s is always taken.
    # S walks down like the Down arrow, its taps too.
    for key in Down s Down s Down s Down s Down s Down; do tap "$key"; sleep 0.3; done
    tap Return
    wait_for_exit "the game is still running: taps were lost"
    local status=$?
    [ "$status" -eq 0 ] || fail "exit code $status, not 0"
    echo "eleven taps of Down and S and one of Enter chose Quit: exit code 0"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

run_in_xvfb "$here/window_taps_test.sh" 640x480x24 "$1" "$2"
