#!/bin/bash
# Pause and mute in the real X window (Xvfb): P during play holds the game (the picture, the
# countdown and the falling blocks stand still for several seconds) and shows it dimmed under
# the pause mark; the paused window can be resized and loses and regains focus without
# resuming; M while paused shows the sound mark for a moment; P resumes.
# Usage: pause_window_test.sh GAME_BINARY GAME_DIRECTORY [SHOT_DIRECTORY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_pictures.sh
. "$here/window_pictures.sh"
# shellcheck source=keep_failure.sh
. "$here/keep_failure.sh"

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2> /dev/null
    [ -n "${other:-}" ] && kill "$other" 2> /dev/null
    keep_failure 1 "$*"
    exit 1
}

# Mean brightness of a picture, 0..255.
brightness() { "$convert" "$1" -colorspace gray -format "%[fx:int(mean*255)]" info:; }

# Waits (at most 60 s) until the brightest pixel where play shows its TIME label compares as
# asked ("-ge 200") with 0..255.
wait_for_label_brightness() {
    for _ in $(seq 120); do
        grab label.png
        local brightest
        brightest=$("$convert" label.png -crop 60x20+190+2 -colorspace gray \
            -format "%[fx:int(maxima*255)]" info:)
        [ "$brightest" "$1" "$2" ] && return
        sleep 0.5
    done
    fail "the label area never came to $1 $2"
}

press() {
    xdotool keydown --window "$window" "$1"
    sleep 0.15
    xdotool keyup --window "$window" "$1"
}

inside_xvfb() {
    local game=$1 shots=$2
    SDL_AUDIODRIVER=dummy "$game" > game.log 2>&1 &
    pid=$!
    find_game_window
    sleep 2
    press Return  # the normal game: the title fades out, the briefing runs, then play
    wait_for_label_brightness -lt 150  # the title has gone
    wait_for_label_brightness -ge 200  # play shows its TIME label
    sleep 1

    grab playing.png
    press p
    sleep 0.5
    grab paused.png
    sleep 4
    grab still_paused.png
    [ "$(pixels_differing paused.png still_paused.png)" -eq 0 ] ||
        fail "the game moved on while paused"
    local before after
    before=$(brightness playing.png)
    after=$(brightness paused.png)
    [ "$after" -lt $((before * 2 / 3)) ] || fail "the paused picture is not dimmed ($before, $after)"
    # the pause mark: a light panel border and bars in the middle, brighter than the dimmed rest
    local middle
    middle=$("$convert" paused.png -crop 100x60+130+130 -colorspace gray -format "%[fx:int(maxima*255)]" info:)
    [ "$middle" -ge 200 ] || fail "no pause mark in the middle of the window"

    # Still paused after a resize, a trip to another window and back.
    xdotool windowmove --sync "$window" 0 0
    xdotool windowsize --sync "$window" 720 720
    sleep 0.5
    grab large.png
    [ "$("$convert" large.png -format %w info:)" -eq 720 ] || fail "the paused window did not resize"
    [ "$(brightness large.png)" -eq "$after" ] || fail "the resized window does not show the paused picture"
    xdotool windowsize --sync "$window" 360 360
    xclock -geometry 100x100+400+0 &
    other=$!
    local clock
    clock=$(timeout 10 xdotool search --sync --class xclock | head -n 1)
    [ -n "$clock" ] && xdotool windowfocus --sync "$clock"
    sleep 1
    xdotool windowfocus --sync "$window"
    sleep 1
    grab refocused.png
    [ "$(pixels_differing paused.png refocused.png)" -eq 0 ] ||
        fail "losing and regaining focus resumed the paused game"
    kill "$other" 2> /dev/null

    # M while paused: a mark in the top-right corner for a moment, nothing else changes.
    press m
    sleep 0.3
    grab muted.png
    local marked corner
    marked=$(pixels_differing paused.png muted.png)
    "$convert" paused.png -crop 80x80+280+0 +repage paused_corner.png
    "$convert" muted.png -crop 80x80+280+0 +repage muted_corner.png
    corner=$(pixels_differing paused_corner.png muted_corner.png)
    [ "$marked" -gt 100 ] && [ "$marked" -eq "$corner" ] || fail "no sound mark in the corner alone ($marked, $corner)"
    sleep 2
    grab mark_gone.png
    [ "$(pixels_differing paused.png mark_gone.png)" -eq 0 ] || fail "the sound mark did not go away"

    press p
    sleep 2
    grab resumed.png
    [ "$(brightness resumed.png)" -gt $((after * 3 / 2)) ] || fail "the picture is still dimmed after P"
    [ "$(pixels_differing playing.png resumed.png)" -gt 0 ] || fail "the game did not go on after P"
    [ -n "$shots" ] && cp playing.png paused.png muted.png resumed.png "$shots"/

    python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
    for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2> /dev/null && fail "the game did not end after its window was closed"
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || fail "exit code $status after the close, not 0"
    echo "paused for 4 s without a change, dimmed ($before -> $after), resized and refocused" \
        "while paused, sound mark shown and gone, resumed with P, closed with exit code 0"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2" "$3"
    exit 0
fi

game=$(realpath "$1")
game_dir=$(realpath "$2")
shots=${3:-}
[ -n "$shots" ] && mkdir -p "$shots" && shots=$(realpath "$shots")
for tool in xvfb-run xdotool xwd xclock; do
    command -v "$tool" > /dev/null || { echo "SKIP: no $tool"; exit 77; }
done
keep_failures_as pause_window_test
scratch=$(mktemp -d /tmp/brumblox-pause-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$game_dir"/. "$scratch"/
cd "$scratch" || exit 1
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$here/pause_window_test.sh" --inside-xvfb "$game" "$shots"
