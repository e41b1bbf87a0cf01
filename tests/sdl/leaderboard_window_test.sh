#!/bin/bash
# The desktop game and a leaderboard, in a real X window (Xvfb), against a brumblox-server the
# test starts on a free loopback port. A game waiting in the outbox is sent when the game starts;
# a normal game played to its end and through its ranking is sent and the note "SENT: #n ..."
# shows over the picture for about two seconds; watching a replay sends nothing; with the server
# gone a finished game waits in the outbox, with one line on stderr.
# Usage: leaderboard_window_test.sh GAME_BINARY GAME_DIRECTORY SERVER_BINARY REPLAY_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_game.sh"
# shellcheck source=window_pictures.sh
. "$here/window_pictures.sh"

if [ "${1:-}" != "--inside-xvfb" ]; then
    command -v xwd > /dev/null || { echo "SKIP: no xwd"; exit 77; }
    export SERVER_BINARY REPLAYS
    SERVER_BINARY=$(realpath "$3")
    REPLAYS=$(realpath "$4")
    run_in_xvfb "$0" 640x480x24 "$1" "$2"
    exit $?
fi
game=$2
# Not installed, the game keeps its files (settings.ini, replays/) in the directory it runs in.
export SDL_AUDIODRIVER=dummy
outbox=replays/outbox
server_pid=

stop_server() { [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null; server_pid=; }
trap 'stop_server; [ -n "${pid:-}" ] && kill -9 "$pid" 2> /dev/null' EXIT

# Starts the server on a free loopback port; sets $port.
start_server() {
    "$SERVER_BINARY" --listen 127.0.0.1:0 --db "$PWD/leaderboard.sqlite" > server.out 2> server.err &
    server_pid=$!
    port=
    for _ in $(seq 100); do
        port=$(grep -o '127\.0\.0\.1:[0-9]*' server.out | head -n 1 | cut -d: -f2)
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || fail "the server printed no port"
}

settings_for() {
    printf '[leaderboard]\nserver = http://127.0.0.1:%s\nname = Window Tester\n' "$1" > settings.ini
}

board_count() { curl -s "http://127.0.0.1:$port/api/v1/boards/normal" | grep -o '"Window Tester"' | wc -l; }

start_game() {
    "$game" "$@" 2> game.err &
    pid=$!
    find_game_window
}

close_game() {
    xdotool windowclose "$window" 2> /dev/null || kill "$pid"
    wait_for_exit "the game did not end when its window closed"
}

# A game kept in the outbox by an earlier run goes when the game starts.
start_server
settings_for "$port"
mkdir -p "$outbox"
cp "$REPLAYS/normal_1.bxr" "$outbox/game-1.bxr"

# Watching sends nothing, not even the outbox's game.
start_game --watch "$REPLAYS/normal_2.bxr"
sleep 3
close_game
[ "$(board_count)" -eq 0 ] || fail "watching sent a game"
[ -f "$outbox/game-1.bxr" ] || fail "watching touched the outbox"

start_game
for _ in $(seq 100); do [ "$(board_count)" -ge 1 ] && break; sleep 0.1; done
[ "$(board_count)" -eq 1 ] || fail "the outbox's game was not sent at the start"
[ -z "$(ls "$outbox")" ] || fail "the game sent is still in the outbox"

# A normal game: Enter on the title; the player stands still until a block lands on it, then
# Enter leaves the result and the ranking.
xdotool key --window "$window" Return
ended=
for _ in $(seq 120); do
    sleep 1
    xdotool key --window "$window" Return
    [ "$(board_count)" -ge 2 ] && { ended=yes; break; }
done
[ -n "$ended" ] || fail "the game played was not on the board within two minutes"
sleep 0.3
grab sent.png
sleep 2.5
grab after.png
[ "$(pixels_differing sent.png after.png)" -gt 0 ] || fail "no note showed after the game was sent"
close_game
[ -z "$(ls "$outbox")" ] || fail "a sent game is still in the outbox"

# With the server gone, a game played waits in the outbox with one line on stderr.
stop_server
start_game
xdotool key --window "$window" Return
for _ in $(seq 120); do
    sleep 1
    xdotool key --window "$window" Return
    [ -n "$(ls "$outbox" 2> /dev/null)" ] && break
done
sleep 1
close_game
[ "$(ls "$outbox" | wc -l)" -eq 1 ] || fail "the game not sent does not wait in the outbox"
[ "$(grep -c 'was not sent' game.err)" -eq 1 ] || fail "not one line on stderr: $(cat game.err)"
echo "PASS"
