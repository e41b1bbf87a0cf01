#!/bin/bash
# A normal game played in the real window (Xvfb), to its ranking and back to the title, with X
# key presses or with a gamepad: its replay appears in replays/ under the score the ranking
# placed in hs.dat, and brumblox-replay --verify, in a process of its own, prints that score.
# The gamepad is one of SDL's virtual controllers, which the kit plugs in and drives from the
# lines this script writes into the pipe BRUMBLOX_TEST_PAD names (kit/sdl/sdl_test_pad.cpp).
# Usage: record_window_test.sh keys|pad GAME_BINARY REPLAY_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_game.sh
. "$here/xvfb_game.sh"

press() { xdotool keydown --window "$window" "$1"; sleep "${2:-0.15}"; xdotool keyup --window "$window" "$1"; }
pad() { echo "$*" >&3; }
tap_pad() { pad press "$1"; sleep "${2:-0.15}"; pad release "$1"; }

# What the player does, on the keyboard or on the pad (where A bites and B is Enter).
press_enter() { if [ "$INPUT" = pad ]; then tap_pad b 0.1; else press Return 0.1; fi; }
step() {
    if [ "$INPUT" = pad ]; then tap_pad "dp${1,,}" 0.1; else press "$1" 0.1; fi
}
bite() {  # press or release
    if [ "$INPUT" = pad ]; then
        pad "$1" a
    else
        xdotool "$([ "$1" = press ] && echo keydown || echo keyup)" --window "$window" space
    fi
}

# The first score of a high-score file (three little-endian 32-bit scores, best first).
best_score() { od -An -t d4 -N 4 --endian=little "$1" | tr -d ' '; }

# Walks the field at random with Space held, biting whatever it faces, for the given seconds.
walk_and_bite() {
    local until=$((SECONDS + $1)) ways=(Up Down Left Right)
    bite press
    while [ "$SECONDS" -lt "$until" ]; do
        step "${ways[RANDOM % 4]}"
        sleep 0.4
    done
    bite release
}

# Chooses NORMAL GAME, walks and bites for a while, then stands still until crushed (or the
# time is up) and presses Enter through the result and the ranking until the game is kept.
play_one_game() {
    local before
    before=$(ls replays 2> /dev/null | wc -l)
    press_enter
    sleep 8  # the fade-out and the briefing, which play leaves by itself
    walk_and_bite 30
    for _ in $(seq 300); do
        [ "$(ls replays 2> /dev/null | wc -l)" -gt "$before" ] && return 0
        press_enter  # leaves the result; the ranking once its prompt shows
        sleep 0.5
    done
    fail "no game was kept within the time of a whole game"
}

inside_xvfb() {
    local game=$1
    # a table of zeros, so that any score takes the first line
    printf '\0\0\0\0\0\0\0\0\0\0\0\0' > hs.dat
    if [ "$INPUT" = pad ]; then
        mkfifo pad.fifo
        exec 3<> pad.fifo  # held open both ways, so that writes never wait for the game
        export BRUMBLOX_TEST_PAD=$PWD/pad.fifo SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
    fi
    start_window "$game"
    RANDOM=7
    # a walk may score nothing: then another game
    for _ in 1 2 3 4; do
        play_one_game
        [ "$(best_score hs.dat)" != 0 ] && break
    done
    python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
    wait_for_exit "the game did not end after its window was closed"
    cat game.log
    local score line file best=
    score=$(best_score hs.dat)
    [ "$score" != 0 ] || fail "four games scored nothing"
    # every finished game verifies; the last press may have started one the close left unfinished
    for file in replays/*.bxr; do
        [[ "$file" == *_unfinished* ]] && continue
        line=$("$BRUMBLOX_REPLAY" --dir "$BRUMBLOX_GAME_FILES" --verify "$file")
        [[ "$line" == "verified normal "* ]] || fail "--verify of $file printed '$line'"
        [[ "$file" == *_normal_"$score".bxr || "$file" == *_normal_"$score"_[0-9]*.bxr ]] &&
            best="$file: $line"
    done
    [ -n "$best" ] || fail "no kept game is named for the score $score that hs.dat holds: $(ls replays)"
    [[ "$best" == *"verified normal $score" ]] || fail "the game behind hs.dat: $best"
    echo "played in the window with $INPUT to the ranking: $best"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

INPUT=$1
[ "$INPUT" = keys ] || [ "$INPUT" = pad ] || { echo "usage: $0 keys|pad GAME REPLAY GAME_DIR" >&2; exit 2; }
BRUMBLOX_REPLAY=$(realpath "$3")
BRUMBLOX_GAME_FILES=$(realpath "$4")
export INPUT BRUMBLOX_REPLAY BRUMBLOX_GAME_FILES
run_in_xvfb "$here/record_window_test.sh" 640x480x24 "$2" "$4" od python3 mkfifo
