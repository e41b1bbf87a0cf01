#!/bin/bash
# The window under a real window manager (openbox in Xvfb, a 1280 x 1024 desktop): it opens at
# twice the picture's size, centred; F11 and Alt+Enter each go fullscreen and back, and in every
# state the picture is scaled by a whole factor and centred on black; the window cannot be made
# smaller than the picture. BRUMBLOX_WINDOW_SHOTS=DIR keeps the screenshots of each state.
# Usage: window_fullscreen_test.sh GAME_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
source "$here/xvfb_game.sh"

size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }

# Waits until the window has the size, for up to 5 s.
expect_size() {
    for _ in $(seq 50); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
    fail "$2: the window is $(size), not $1"
}

# The window's picture (the whole screen in fullscreen, where the window is the screen):
# everything that is not black must lie in the centred square of the picture at the whole
# factor, and the square must be filled out to near its edges.
expect_centred() {
    local shot=$1 factor=$2 width height
    read -r width height <<< "$(size | tr x ' ')"
    xwd -id "$window" -silent | "$convert" xwd:- "$shot"
    local side=$((360 * factor)) left top box
    left=$(((width - side) / 2))
    top=$(((height - side) / 2))
    box=$("$convert" "$shot" -bordercolor black -border 1 -fuzz 2% -trim -format '%w %h %X %Y' info:)
    read -r w h x y <<< "${box//+/}"
    x=$((x - 1)); y=$((y - 1))
    [ "$x" -ge "$left" ] && [ "$y" -ge "$top" ] && [ $((x + w)) -le $((left + side)) ] &&
        [ $((y + h)) -le $((top + side)) ] ||
        fail "$shot: picture at ${w}x${h}+$x+$y, outside the ${side}x${side} square at +$left+$top"
    [ "$w" -ge $((side * 9 / 10)) ] && [ "$h" -ge $((side * 9 / 10)) ] ||
        fail "$shot: picture only ${w}x${h}, not scaled to ${side}x${side}"
    [ -n "${BRUMBLOX_WINDOW_SHOTS:-}" ] && cp "$shot" "$BRUMBLOX_WINDOW_SHOTS"/
    echo "$shot: ${w}x${h}+$x+$y inside the ${side}x${side} square at +$left+$top"
}

press() { xdotool key --window "$window" "$1"; sleep 1; }

inside_xvfb() {
    openbox > openbox.log 2>&1 &
    sleep 1
    SDL_AUDIODRIVER=dummy "$1" > game.log 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox" | head -n 1)
    [ -n "$window" ] || fail "no window named Brumblox appeared"
    xdotool windowactivate --sync "$window"
    expect_size 720x720 "on opening"
    sleep 2  # the title fades in
    expect_centred windowed.png 2
    press F11
    expect_size 1280x1024 "after F11"
    expect_centred fullscreen_f11.png 2
    press F11
    expect_size 720x720 "after F11 again"
    expect_centred windowed_again.png 2
    press alt+Return
    expect_size 1280x1024 "after Alt+Enter"
    expect_centred fullscreen_alt_enter.png 2
    press alt+Return
    expect_size 720x720 "after Alt+Enter again"
    xdotool windowsize "$window" 300 200
    sleep 1
    read -r w h <<< "$(size | tr x ' ')"
    [ "$w" -ge 360 ] && [ "$h" -ge 360 ] || fail "the window was made ${w}x${h}, smaller than the picture"
    expect_centred smallest.png 1
    python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
    wait_for_exit "the game did not end after its window was closed" ||
        fail "exit code $? after the close, not 0"
    echo "opened at 720x720, fullscreen and back by F11 and Alt+Enter, never below 360x360"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

run_in_xvfb "$here/window_fullscreen_test.sh" 1280x1024x24 "$1" "$2" openbox xwd
