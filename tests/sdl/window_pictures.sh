# Pictures of an X window for the real-window tests (sourced): grab the window $window as a PNG,
# and count the pixels in which two pictures differ.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

grab() { xwd -id "$window" -silent | "$convert" xwd:- "$1"; }

pixels_differing() { "$convert" "$1" "$2" -compose difference -composite -threshold 0 \
    -format "%[fx:int(mean*w*h+0.5)]" info:; }
