# What a real-window test keeps when it fails (sourced), so that a failure in a long parallel
# run can still be looked at: why it failed, the game's log, the last picture the test took and
# the whole virtual screen at that moment, in NAME.failed/ beside the test in the build tree
# (ctest's working directory). A new run of the test first removes the last run's folder.

# keep_failures_as NAME: names the folder, from the directory the test was started in; the
# test's inner script, started in a scratch directory, inherits it.
keep_failures_as() {
    export BRUMBLOX_FAILURE_DIR=${BRUMBLOX_FAILURE_DIR:-$PWD/$1.failed}
    rm -rf "$BRUMBLOX_FAILURE_DIR"
}

# keep_failure STATUS [REASON]: for a STATUS other than 0, keeps REASON, the *.log files and
# the newest picture of the working directory and a picture of the screen; returns STATUS.
keep_failure() {
    local status=$1 reason=${2:-} newest
    { [ "$status" -eq 0 ] || [ -z "${BRUMBLOX_FAILURE_DIR:-}" ]; } && return "$status"
    mkdir -p "$BRUMBLOX_FAILURE_DIR"
    [ -n "$reason" ] && echo "$reason" >> "$BRUMBLOX_FAILURE_DIR/reason.txt"
    cp ./*.log "$BRUMBLOX_FAILURE_DIR"/ 2> /dev/null
    newest=$(ls -t ./*.png 2> /dev/null | head -n 1)
    [ -n "$newest" ] && cp "$newest" "$BRUMBLOX_FAILURE_DIR/last_$(basename "$newest")"
    [ -n "${DISPLAY:-}" ] && xwd -root -silent 2> /dev/null |
        convert xwd:- "$BRUMBLOX_FAILURE_DIR/screen_at_failure.png" 2> /dev/null
    echo "kept for this failure: $BRUMBLOX_FAILURE_DIR"
    return "$status"
}
