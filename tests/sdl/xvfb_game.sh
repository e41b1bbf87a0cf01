# What the real-window tests share (sourced): failing with the game killed and what was seen
# kept, and running the test's own script inside a fresh Xvfb on a scratch copy of the game's
# directory.
# shellcheck source=keep_failure.sh
. "$(dirname "${BASH_SOURCE[0]}")/keep_failure.sh"

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2> /dev/null
    keep_failure 1 "$*"
    exit 1
}

# run_in_xvfb SCRIPT SCREEN GAME_BINARY GAME_DIRECTORY [TOOL...]: SCRIPT --inside-xvfb GAME
# runs in an Xvfb screen of SCREEN (like 640x480x24), in a scratch copy of the directory
# ($scratch, removed at exit); exit status 77 (skipped) when a tool is missing.
run_in_xvfb() {
    local script=$1 screen=$2 game game_dir
    game=$(realpath "$3")
    game_dir=$(realpath "$4")
    shift 4
    for tool in xvfb-run xdotool "$@"; do
        command -v "$tool" > /dev/null || { echo "SKIP: no $tool"; exit 77; }
    done
    keep_failures_as "$(basename "$script" .sh)"
    scratch=$(mktemp -d /tmp/brumblox-window-XXXXXX)
    trap 'rm -rf "$scratch"' EXIT
    cp -r "$game_dir"/. "$scratch"/
    cd "$scratch" || exit 1
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 $screen" bash "$script" --inside-xvfb "$game"
}

# Waits up to 10 s for the game to end by itself; its exit status, or fails.
wait_for_exit() {
    for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2> /dev/null && fail "$1"
    wait "$pid"
}

# start_window GAME: starts the game (sound on the dummy driver, its output in game.log), waits
# for its window ($window, then focused) and for the title to fade in; $pid is the game's.
start_window() {
    SDL_AUDIODRIVER=dummy "$1" > game.log 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox" | head -n 1)
    [ -n "$window" ] || fail "no window named Brumblox appeared"
    xdotool windowfocus --sync "$window"
    sleep 2  # the title fades in
}
