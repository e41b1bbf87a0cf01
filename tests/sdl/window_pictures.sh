# Pictures of an X window for the real-window tests (sourced): find the game's window and focus
# it, grab the window $window as a PNG, and count the pixels in which two pictures differ.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

grab() { xwd -id "$window" -silent | "$convert" xwd:- "$1"; }

pixels_differing() { "$convert" "$1" "$2" -compose difference -composite -threshold 0 \
    -format "%[fx:int(mean*w*h+0.5)]" info:; }

# Sets $window to the game's visible window, focused; fails (the sourcing script's fail) when
# none appears. A search can trip over a window that goes away meanwhile: it looks again.
find_game_window() {
    window=
    for _ in 1 2 3 4 5; do
        window=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox" 2> /dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window named Brumblox appeared"
    xdotool windowfocus --sync "$window"
}
