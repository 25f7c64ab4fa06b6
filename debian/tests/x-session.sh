# Sourced by the tests: what they share to start a program on a private X server and see
# what it shows. A test script sources it first; it runs the script again inside
# xvfb-run, with Mesa's software renderer.
if [ -z "${SCENIK_AUTOPKGTEST_X:-}" ]; then
    export SCENIK_AUTOPKGTEST_X=1 LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

work="${AUTOPKGTEST_TMP:-$(mktemp -d)}"
program_pid=""
trap '[ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start PROGRAM CAPTION: starts it in the background and sets `window` to the id of its
# window, the one captioned CAPTION (a regular expression), once the X server maps it.
start() {
    "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "$2" | head -n 1)
    [ -n "$window" ] ||
        { cat "$work/program.log" >&2; fail "no window captioned '$2' within 60 s"; }
}

# The colour at X, Y in WINDOW as "R G B", 0-255, read back from the screen.
pixel_at() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 rgb:- | od -An -tu1 | awk '{ print $1, $2, $3 }'
}

# looks WINDOW X Y CONDITION: whether the pixel passes the awk condition on r, g and b.
looks() {
    local rgb
    rgb=$(pixel_at "$1" "$2" "$3") || return 1
    awk -v rgb="$rgb" "BEGIN { split(rgb, c, \" \"); r = c[1]; g = c[2]; b = c[3]; exit !($4) }"
}

# wait_until SECONDS COMMAND...: true once the command succeeds, false after SECONDS.
wait_until() {
    local deadline=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# ends_on_escape WINDOW: Esc to the window ends the program with exit code 0.
ends_on_escape() {
    xdotool windowfocus --sync "$1" key Escape
    local code=0
    timeout 30 tail --pid="$program_pid" -f /dev/null || fail "still running 30 s after Esc"
    wait "$program_pid" || code=$?
    program_pid=""
    [ "$code" -eq 0 ] || { cat "$work/program.log" >&2; fail "exit code $code after Esc"; }
}
