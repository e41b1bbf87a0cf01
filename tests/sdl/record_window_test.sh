#!/bin/bash
# A normal game played in the real window (Xvfb) with X key presses, to its ranking and back to
# the title: its replay appears in replays/ under the score the ranking placed in hs.dat, and
# brumblox-replay --verify, in a process of its own, prints that score.
# Usage: record_window_test.sh GAME_BINARY REPLAY_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_game.sh
. "$here/xvfb_game.sh"

press() { xdotool keydown --window "$window" "$1"; sleep "${2:-0.15}"; xdotool keyup --window "$window" "$1"; }

# The first score of a high-score file (three little-endian 32-bit scores, best first).
best_score() { od -An -t d4 -N 4 --endian=little "$1" | tr -d ' '; }

# Walks the field at random with Space held, biting whatever it faces, for the given seconds.
walk_and_bite() {
    local until=$((SECONDS + $1)) keys=(Up Down Left Right)
    xdotool keydown --window "$window" space
    while [ "$SECONDS" -lt "$until" ]; do
        press "${keys[RANDOM % 4]}" 0.1
        sleep 0.4
    done
    xdotool keyup --window "$window" space
}

inside_xvfb() {
    local game=$1
    # a table of zeros, so that any score takes the first line
    printf '\0\0\0\0\0\0\0\0\0\0\0\0' > hs.dat
    SDL_AUDIODRIVER=dummy "$game" > game.log 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox" | head -n 1)
    [ -n "$window" ] || fail "no window named Brumblox appeared"
    xdotool windowfocus --sync "$window"
    sleep 2  # the title fades in
    press Return
    sleep 8  # the fade-out and the briefing, which play leaves by itself
    RANDOM=7
    walk_and_bite 30
    # standing still, the player is crushed by a block before long: then the result
    local crushed=
    for _ in $(seq 200); do
        [ "$(best_score hs.dat)" != 0 ] && { crushed=yes; break; }
        press Return 0.1  # leaves the result; on the ranking only once the prompt shows
        sleep 0.5
    done
    [ -n "$crushed" ] || fail "the game did not reach its ranking with a score"
    # Enter leaves the ranking once its prompt shows; the game is then kept
    for _ in $(seq 40); do
        compgen -G "replays/*.bxr" > /dev/null && break
        press Return 0.1
        sleep 0.5
    done
    python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
    wait_for_exit "the game did not end after its window was closed"
    cat game.log
    local score kept line
    score=$(best_score hs.dat)
    kept=(replays/*.bxr)
    [ "${#kept[@]}" -eq 1 ] && [ -f "${kept[0]}" ] || fail "replays/ holds ${kept[*]}"
    [[ "${kept[0]}" == *_normal_"$score".bxr ]] || fail "${kept[0]} is not named for the score $score"
    line=$("$BRUMBLOX_REPLAY" --dir "$BRUMBLOX_GAME_FILES" --verify "${kept[0]}")
    [ "$line" = "verified normal $score" ] || fail "--verify printed '$line', hs.dat holds $score"
    echo "played in the window to the ranking: ${kept[0]}, $line"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

BRUMBLOX_REPLAY=$(realpath "$2")
BRUMBLOX_GAME_FILES=$(realpath "$3")
export BRUMBLOX_REPLAY BRUMBLOX_GAME_FILES
run_in_xvfb "$here/record_window_test.sh" 640x480x24 "$1" "$3" od python3
