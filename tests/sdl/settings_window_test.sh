#!/bin/bash
# The player's settings in the real window (Xvfb), the sound captured by SDL's disk audio driver:
# music = 0 makes the title silent where music = 10 does not; effects = 0 makes a game's bites
# silent; down = J walks the title menu (J twice and Enter open the help pages) and S no longer
# does; the pause panel lowers the music to 0 with the arrows (silent after the resume, and
# settings.ini says music = 0); fullscreen chosen in the panel is remembered at the next start;
# the window opens at the file's scale, and --window-scale beats it.
# Levels are printed in dBFS (peak, RMS).
# Usage: settings_window_test.sh GAME_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_game.sh
. "$here/xvfb_game.sh"
# shellcheck source=window_pictures.sh
. "$here/window_pictures.sh"

# The peak and RMS of the capture from byte FROM on, in dBFS.
levels() { python3 "$here/capture_level.py" capture.raw "${1:-0}"; }
peak() { levels "$@" | cut -d' ' -f1; }
captured() { stat -c %s capture.raw; }

# Starts the game (options as given) with its sound captured in capture.raw.
start_game() {
    rm -f capture.raw
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=capture.raw "$game" "$@" > game.log 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox" | head -n 1)
    [ -n "$window" ] || fail "no window named Brumblox appeared"
    xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
}

stop_game() {
    python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
    wait_for_exit "the game did not end after its window was closed"
}

# A tap shorter than a frame (the kit latches it): held longer, the title menu would take it
# twice.
tap() {
    xdotool keydown --window "$window" "$1" keyup --window "$window" "$1"
    sleep 0.3
}

settings() { printf '%s\n' "$@" > settings.ini; }

size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }

expect_size() {
    for _ in $(seq 50); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
    fail "$2: the window is $(size), not $1"
}

music_level_on_the_title() {
    settings "[sound]" "music = $1"
    start_game
    sleep 4
    stop_game
    echo "title, music = $1: $(levels) dBFS (peak, RMS)"
}

bites_at_effects_level() {
    settings "[sound]" "music = 0" "effects = $1"
    start_game
    sleep 2
    tap Return  # the normal game: the briefing, then play
    sleep 6
    for _ in 1 2 3 4 5 6; do tap space; done
    sleep 1
    stop_game
    echo "a game's bites, music = 0, effects = $1: $(levels) dBFS (peak, RMS)"
}

# Walks the title menu with the keys given, well apart (the menu takes a move at most every five
# frames, even on a busy machine), then Enter.
choose_on_title() {
    sleep 2  # the title fades in
    for key in "$@"; do
        tap "$key"
        sleep 0.4
    done
    tap Return
}

# The picture once the choice has faded in.
title_choice() {
    local shot=$1
    shift
    start_game
    choose_on_title "$@"
    sleep 4
    grab "$shot"
    stop_game
}

inside_xvfb() {
    game=$1
    openbox > openbox.log 2>&1 &
    sleep 1

    music_level_on_the_title 10
    [ "$(peak)" != "-inf" ] || fail "the title is silent at music = 10"
    music_level_on_the_title 0
    [ "$(peak)" = "-inf" ] || fail "the title is heard at music = 0: $(levels)"

    bites_at_effects_level 10
    [ "$(peak)" != "-inf" ] || fail "the bites are silent at effects = 10"
    bites_at_effects_level 0
    [ "$(peak)" = "-inf" ] || fail "the bites are heard at effects = 0: $(levels)"

    rm -f settings.ini
    title_choice help_by_default.png Down Down
    settings "[keys]" "down = J"
    title_choice help_by_j.png j j
    local differing
    differing=$(pixels_differing help_by_default.png help_by_j.png)
    [ "$differing" -lt 20000 ] || fail "J J Enter did not open the help pages ($differing pixels differ)"
    # Three steps down is Quit: S no longer walks there, J does.
    start_game
    choose_on_title s s s
    sleep 3
    kill -0 "$pid" 2> /dev/null || fail "S still walks the menu with down = J: S S S Enter quit"
    stop_game
    start_game
    choose_on_title j j j
    wait_for_exit "J J J Enter did not quit with down = J"
    echo "down = J: J J Enter opened the help pages, J J J Enter quit, S S S Enter did not"

    rm -f settings.ini
    start_game
    sleep 3
    [ "$(peak)" != "-inf" ] || fail "the title is silent before the panel"
    tap p
    tap Down
    for _ in $(seq 10); do tap Left; done
    tap Escape
    sleep 0.5
    local from
    from=$(captured)
    sleep 2
    [ "$(peak "$from")" = "-inf" ] || fail "music lowered to 0 in the panel is still heard: $(levels "$from")"
    grep -qx "music = 0" settings.ini || fail "settings.ini does not say music = 0: $(cat settings.ini)"
    stop_game
    echo "the panel lowered the music to 0: silent after the resume, settings.ini says music = 0"

    settings "[window]" "scale = 1"
    start_game
    expect_size 360x360 "scale = 1"
    stop_game
    start_game --window-scale 3
    expect_size 1080x1080 "--window-scale 3 over scale = 1"
    stop_game
    grep -qx "scale = 1" settings.ini || fail "the option for one run changed the file"
    echo "the window opened at the file's scale, and --window-scale beat it"

    rm -f settings.ini
    start_game
    expect_size 720x720 "on opening"
    sleep 1
    tap p
    for _ in 1 2 3; do tap Down; done
    tap Return
    expect_size 1280x1024 "fullscreen chosen in the panel"
    tap Escape
    stop_game
    grep -qx "fullscreen = yes" settings.ini || fail "settings.ini does not say fullscreen = yes"
    start_game
    expect_size 1280x1024 "the next start"
    stop_game
    echo "fullscreen chosen in the panel was remembered at the next start"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

run_in_xvfb "$here/settings_window_test.sh" 1280x1024x24 "$1" "$2" openbox xwd
