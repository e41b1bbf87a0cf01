#!/bin/bash
# Watching a replay in a real X window (Xvfb). A game recorded headless is watched with
# brumblox --watch: paused, brought back to its first pass and stepped, its window shows the
# pictures of the same passes of the headless run (outside the watching marks); back again shows
# the first pass again, and Escape closes. Watched with --watch-best normal at 4x, it shows the
# ranking with the replay's score against the table it was played against, and ends by itself.
# Neither leaves a trace in the player's directory. Files that cannot be watched are refused with
# one line on stderr and exit status 1, before any window opens.
# Usage: watch_window_test.sh GAME_BINARY GAME_DIRECTORY REPLAY_BINARY KEY_SCRIPT
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_game.sh"
# shellcheck source=window_pictures.sh
. "$here/window_pictures.sh"

# The recorded game: the key script to the result, Enter at the result (the ranking comes at run
# pass 1200) and at the ranking 300 passes later, with a score that places second against the
# default table.
record_game() {
    local replay=$1 keys=$2
    mkdir rec
    cp ./*.dfs rec/
    { cat "$keys"; printf '1100-1105 enter\n1200-1205 enter\n1500-1505 enter\n'; } > watch.keys
    local run=("$replay" --dir rec --seed 3 --frames 1700 --keys watch.keys --set score=12340)
    "${run[@]}" --record game.bxr || fail "recording the game exited $?"
    rm -f rec/hs*.dat
    "${run[@]}" --shot 1:shot_1.png --shot 60:shot_60.png --shot 1400:shot_ranking.png ||
        fail "the headless shots exited $?"
    ! same_unmarked shot_1.png shot_60.png || fail "passes 1 and 60 cannot be told apart"
}

# The player's directory: the archives, a table whose top score is the replay's and the replay
# kept under the name the game gives it.
make_player_directory() {
    mkdir -p player/replays
    cp ./*.dfs player/
    # 12340, 5000, 100, little-endian
    printf '\x34\x30\x00\x00\x88\x13\x00\x00\x64\x00\x00\x00' > player/hs.dat
    cp game.bxr player/replays/2026-01-02_0304_normal_12340.bxr
}

# Every name, size, time and content under player/.
player_files() { (cd player && find . -printf '%p %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }

# The picture without the watching marks: the speed panel at the top left, the bar at the bottom.
unmarked() { "$convert" "$1" -fill black -draw "rectangle 0,0 99,41" -draw "rectangle 0,356 359,359" "$2"; }

same_unmarked() {
    unmarked "$1" a_unmarked.png
    unmarked "$2" b_unmarked.png
    [ "$(pixels_differing a_unmarked.png b_unmarked.png)" -eq 0 ]
}

# GAME ARGS... -> exit status 1 and one line on stderr, without a display.
expect_refusal() {
    local what=$1 status lines
    shift
    (cd player && env -u DISPLAY SDL_AUDIODRIVER=dummy "$@" 2> ../refusal.log > /dev/null)
    status=$?
    lines=$(wc -l < refusal.log)
    [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] ||
        fail "$what: exit status $status and $lines lines on stderr: $(cat refusal.log)"
}

key() { xdotool key --window "$window" "$@"; }

# Paused at once, back to the first pass (at most three times five seconds back), stepped.
watch_stepped() {
    local game=$1
    (cd player && SDL_AUDIODRIVER=dummy "$game" --watch ../game.bxr > ../watch.log 2>&1) &
    pid=$!
    find_game_window
    key space
    sleep 0.3
    for _ in 1 2 3; do key Left; sleep 0.3; done
    sleep 0.5
    grab first.png
    same_unmarked first.png shot_1.png || fail "the first pass differs from the headless run's"
    [ "$(pixels_differing first.png shot_1.png)" -gt 0 ] || fail "no watching marks over the picture"
    for _ in $(seq 59); do key period; sleep 0.04; done
    sleep 1
    grab stepped.png
    same_unmarked stepped.png shot_60.png || fail "59 steps on, the picture is not pass 60's"
    sleep 1
    grab still.png
    [ "$(pixels_differing stepped.png still.png)" -eq 0 ] || fail "the paused watch went on"
    key Left
    sleep 1
    grab back.png
    [ "$(pixels_differing back.png first.png)" -eq 0 ] || fail "back from pass 60 is not the first pass"
    key Escape
    wait_for_exit "Escape did not close the watching"
    local status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after Escape"
}

# The ranking's table (the heading and the three lines) as the headless run showed it.
ranking_table() { "$convert" "$1" -crop 300x180+30+55 +repage "$2"; }

watch_best_to_the_end() {
    local game=$1 seen=0
    ranking_table shot_ranking.png expected_table.png
    (cd player && SDL_AUDIODRIVER=dummy "$game" --watch-best normal > ../best.log 2>&1) &
    pid=$!
    find_game_window
    key Right Right
    for _ in $(seq 400); do
        kill -0 "$pid" 2> /dev/null || break
        grab best.png 2> /dev/null || break
        ranking_table best.png table.png
        if [ "$(pixels_differing table.png expected_table.png)" -eq 0 ]; then
            seen=1
            break
        fi
        sleep 0.05
    done
    [ "$seen" -eq 1 ] || fail "the ranking with the replay's 12340 against its own table never showed"
    pid_status=0
    for _ in $(seq 300); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2> /dev/null && fail "the watching did not end after the ranking"
    wait "$pid"
    pid_status=$?
    [ "$pid_status" -eq 0 ] || fail "exit status $pid_status at the end of the watching"
}

inside_xvfb() {
    local game=$1
    record_game "$REPLAY_TOOL" "$KEY_SCRIPT"
    make_player_directory
    local before
    before=$(player_files)

    cp game.bxr damaged.bxr
    printf '\x55' | dd of=damaged.bxr bs=1 seek=100 conv=notrunc status=none
    expect_refusal "a damaged replay" "$game" --watch ../damaged.bxr
    grep -q "refused" refusal.log || fail "the damaged replay's line: $(cat refusal.log)"
    "$REPLAY_TOOL" --dir rec --seed 3 --frames 400 --keys watch.keys --record cut.bxr ||
        fail "recording a cut-short game exited $?"
    expect_refusal "an unfinished replay" "$game" --watch ../cut.bxr
    grep -q "not finished" refusal.log || fail "the unfinished replay's line: $(cat refusal.log)"
    expect_refusal "a missing replay" "$game" --watch ../nothing.bxr
    expect_refusal "--watch-best long without a table" "$game" --watch-best long

    watch_stepped "$game"
    watch_best_to_the_end "$game"
    [ "$(player_files)" = "$before" ] || fail "watching changed the player's directory"
    echo "stepped pictures equal the headless run's, back and Escape work, the best game's" \
        "ranking showed and the watching ended; refusals took one line; nothing was written"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

export REPLAY_TOOL KEY_SCRIPT
REPLAY_TOOL=$(realpath "$3")
KEY_SCRIPT=$(realpath "$4")
run_in_xvfb "$here/watch_window_test.sh" 640x480x24 "$1" "$2" xwd
