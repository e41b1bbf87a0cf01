#!/usr/bin/env bash
# What the real game costs a second while it waits out its frames, beside the least a game like
# it must do: anchor.c (this directory) with the same window size, a picture changed every frame,
# the same song through FluidSynth (the title's bgm1, then play's bgm2) and the game's frame
# period. For each build, and the anchor, in every round (alternating, one program at a time,
# so a drift of the machine touches all):
#   title, play    processor time in ms a second (utime + stime from /proc): 15 s on the title
#                  after 5 s to settle, then after Enter 15 s into a normal game after 3 s
#                  (the anchor: 15 s after 5 s with each song);
#   main, others   the same split into the main thread and the rest (the audio thread);
#   wake-ups       the main thread's voluntary context switches a second (its sleeps);
# then the medians of every column and each program's ratio to the anchor.
# usage: bench/runtime/anchor_costs.sh [--rounds N] [--screen WxH] [--period-us P] BUILD_DIR...
# (--period-us: the anchor's frame period, the game's measured one; default 26600)
# Needs Xvfb, xdotool, a C compiler, SDL2 and FluidSynth's headers. The audio is SDL's dummy
# driver for all, so the song is rendered but not played; the window opens at 2x on 1920x1080.
set -euo pipefail
rounds=5
screen=1920x1080
period=26600
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        --period-us) period=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--rounds N] [--screen WxH] [--period-us P] BUILD_DIR..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
builds=()
for build in "$@"; do builds+=("$(cd "$build" && pwd)"); done
songs=${builds[0]}/game-loose/bgm
[ -f "$songs/bgm2.mid" ] || { echo "no songs in $songs" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
# shellcheck disable=SC2046  # sdl2-config's flags are meant to split
cc -O2 -o "$work/anchor" "$here/anchor.c" $(sdl2-config --cflags --libs) -lfluidsynth

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy HOME=$work
hz=$(getconf CLK_TCK)

# pid: "process-ticks main-ticks main-voluntary-switches"
sample() {
    local pid=$1
    echo "$(awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$pid/stat")" \
        "$(awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$pid/task/$pid/stat")" \
        "$(awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$pid/task/$pid/status")"
}

# pid seconds: "total main others wake-ups", each a second's worth (ms of processor, switches)
measure() {
    local pid=$1 seconds=$2 t0 m0 w0 t1 m1 w1
    read -r t0 m0 w0 < <(sample "$pid")
    sleep "$seconds"
    read -r t1 m1 w1 < <(sample "$pid")
    awk -v t="$((t1 - t0))" -v m="$((m1 - m0))" -v w="$((w1 - w0))" -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.1f %.1f %.1f %.0f\n", t*1000/hz/s, m*1000/hz/s, (t-m)*1000/hz/s, w/s }'
}

game_costs() {  # build: title's "total main others wake-ups", then play's
    local build=$1 game window title play
    (cd "$build/game" && exec "$build/brumblox" >/dev/null 2>&1) &
    game=$!
    sleep 5
    title=$(measure "$game" 15)
    window=$(xdotool search --onlyvisible --name Brumblox | head -n 1)
    xdotool key --window "$window" Return
    sleep 3
    play=$(measure "$game" 15)
    kill "$game"; wait "$game" 2>/dev/null || true
    echo "$title $play"
}

anchor_costs() {  # song: "total main others wake-ups", at the game's period
    local song=$1 anchor costs
    "$work/anchor" --present surface --audio fluid --song "$song" --period-us "$period" \
        >/dev/null 2>&1 &
    anchor=$!
    sleep 5
    costs=$(measure "$anchor" 15)
    kill "$anchor"; wait "$anchor" 2>/dev/null || true
    echo "$costs"
}

rows=$work/rows
echo "| round | program | title | main | others | wake-ups/s | play | main | others | wake-ups/s |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for ((round = 1; round <= rounds; round++)); do
    for build in "${builds[@]}"; do
        echo "$build $(game_costs "$build")" >> "$rows"
        echo "| $round | $(tail -n 1 "$rows" | tr ' ' '|' | sed 's/|/ | /g') |"
    done
    echo "anchor $(anchor_costs "$songs/bgm1.mid") $(anchor_costs "$songs/bgm2.mid")" >> "$rows"
    echo "| $round | $(tail -n 1 "$rows" | tr ' ' '|' | sed 's/|/ | /g') |"
done

# The medians of each program's rounds, and title and play against the anchor's.
echo
echo "| median of $rounds | title | main | others | wake-ups/s | play | main | others | wake-ups/s | title / anchor | play / anchor |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
median() {  # of the numbers on stdin
    sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
anchor_title=$(awk '$1 == "anchor" {print $2}' "$rows" | median)
anchor_play=$(awk '$1 == "anchor" {print $6}' "$rows" | median)
for program in "${builds[@]}" anchor; do
    line=$program
    for column in 2 3 4 5 6 7 8 9; do
        line="$line | $(awk -v p="$program" -v c="$column" '$1 == p {print $c}' "$rows" | median)"
    done
    title=$(awk -v p="$program" '$1 == p {print $2}' "$rows" | median)
    play=$(awk -v p="$program" '$1 == p {print $6}' "$rows" | median)
    ratios=$(awk -v t="$title" -v q="$play" -v a="$anchor_title" -v b="$anchor_play" \
        'BEGIN { printf "%.2f | %.2f", t / a, q / b }')
    echo "| $line | $ratios |"
done
