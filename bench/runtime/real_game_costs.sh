#!/usr/bin/env bash
# What the real game costs under Xvfb, for one or more builds side by side (builds alternate in
# every round, so a drift of the machine touches them alike):
#   first present  ms from just before exec to the first picture shown (an LD_PRELOAD shim on
#                  SDL_RenderPresent and SDL_UpdateWindowSurface);
#   peak RSS       of that start, in KB;
#   title, play    processor time of the game in ms a second: 10 s on the title, then after
#                  Enter 10 s into a normal game.
# usage: bench/runtime/real_game_costs.sh [--rounds N] [--screen WxH] [--start-only]
#                                         [--server-resets] BUILD_DIR...
# (--start-only: the first two columns alone, a few seconds a round instead of half a minute)
# The X server is kept from resetting when its last client leaves, as a desktop's server never
# does: left to reset, it spends some 40 ms rebuilding itself after each start, and the next start
# waits for that in its first connection and again in its first picture. --server-resets measures
# that way all the same. One start before the table warms the server and the file cache.
# Needs Xvfb, xdotool and a C compiler. The window opens at the largest whole factor that fits
# the screen (2x on 1920x1080, 1x on 640x480).
set -euo pipefail
rounds=3
screen=1920x1080
start_only=0
reset=-noreset
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        --start-only) start_only=1; shift ;;
        --server-resets) reset=; shift ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--rounds N] [--screen WxH] [--start-only] [--server-resets] BUILD_DIR..." >&2; exit 2; }

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
cat > "$work/first_present.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
/* Prints the ms since START_US (the wall clock in microseconds, read by the shell just before
   it starts the game) at the first present (through a renderer or straight into the window's
   pixels), then ends the run. */
static void report(void);
int SDL_UpdateWindowSurface(void* window) {
    int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int result = real(window);
    report();
    return result;
}
void SDL_RenderPresent(void* renderer) {
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    report();
}
static void report(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* start = getenv("START_US");
    long long ns = now.tv_sec * 1000000000LL + now.tv_nsec - atoll(start ? start : "0") * 1000;
    fprintf(stderr, "first-present-ms %.1f\n", ns / 1e6);
    _exit(0);
}
EOF
cc -shared -fPIC -O2 "$work/first_present.c" -o "$work/first_present.so" -ldl

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp $reset >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy HOME=$work

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

start_cost() {  # build: "first-present-ms peak-KB"
    local build=$1
    (cd "$build/game" && START_US=${EPOCHREALTIME/./} LD_PRELOAD="$work/first_present.so" \
        /usr/bin/time -f "peak-kb %M" "$build/brumblox" 2>&1 >/dev/null) |
        awk '/first-present-ms/{ms=$2} /peak-kb/{kb=$2} END{print ms, kb}'
}

cpu_costs() {  # build: "title-ms/s play-ms/s"
    local build=$1 game window t0 t1 t2 t3
    (cd "$build/game" && exec "$build/brumblox" >/dev/null 2>&1) &
    game=$!
    sleep 4
    t0=$(ticks "$game"); sleep 10; t1=$(ticks "$game")
    window=$(xdotool search --onlyvisible --name Brumblox | head -n 1)
    xdotool key --window "$window" Return
    sleep 3
    t2=$(ticks "$game"); sleep 10; t3=$(ticks "$game")
    kill "$game"; wait "$game" 2>/dev/null || true
    echo $(((t1 - t0) * 1000 / hz / 10)) $(((t3 - t2) * 1000 / hz / 10))
}

start_cost "$(cd "$1" && pwd)" >/dev/null
echo "| round | build | first present (ms) | peak RSS (KB) | title (ms CPU/s) | play (ms CPU/s) |"
echo "|---|---|---|---|---|---|"
for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        build=$(cd "$build" && pwd)
        read -r ms kb < <(start_cost "$build")
        title=- play=-
        [ "$start_only" = 1 ] || read -r title play < <(cpu_costs "$build")
        echo "| $round | $build | $ms | $kb | $title | $play |"
    done
done
