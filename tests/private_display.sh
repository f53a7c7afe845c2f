# Shell functions shared by the scripts that run the clock on a private X
# display: an Xvfb screen here, two monitors on Xvnc in tests/two_monitors.sh.
# Source it (sh or bash); it runs nothing by itself.

# The X server started here, ended by stop_private_display.
display_pid=""

# Starts an X server on the first free display from $1 to $2 and waits until
# it serves; exports DISPLAY and sets display (its number) and display_pid.
# $3 names a function that starts the server in the background on the display
# number it is given. $4, if given, names a function that succeeds when the
# server of a display number answers besides its X socket (a VNC port): a
# display where one answers is taken, and the new server is ready once it does.
# Says why and returns 1 when no display could be had.
start_x_server() {
    display=""
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] && ! { [ -n "${4:-}" ] && "$4" "$n"; }; then
            display=$n
            break
        fi
    done
    if [ -z "$display" ]; then
        echo "no free X display between :$1 and :$2" >&2
        return 1
    fi
    "$3" "$display"
    display_pid=$!
    tries=0
    while { [ ! -e "/tmp/.X11-unix/X$display" ] || { [ -n "${4:-}" ] && ! "$4" "$display"; }; } &&
        kill -0 "$display_pid" 2>/dev/null && [ $tries -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    if ! kill -0 "$display_pid" 2>/dev/null || [ ! -e "/tmp/.X11-unix/X$display" ]; then
        echo "no X server started on :$display ($3)" >&2
        return 1
    fi
    export DISPLAY=":$display"
}

# Starts Xvfb on the first free display from $1 to $2 (screen $3, default
# 1920x1080x24), as start_x_server does.
start_private_display() {
    xvfb_screen=${3:-1920x1080x24}
    start_x_server "$1" "$2" start_xvfb
}

start_xvfb() {
    Xvfb ":$1" -screen 0 "$xvfb_screen" -nolisten tcp >/dev/null 2>&1 &
}

# Ends the Wine processes of WINEPREFIX and the X server started above; goes
# on past what is already gone, also under set -e.
stop_private_display() {
    wineserver -k 2>/dev/null || true
    if [ -n "$display_pid" ]; then
        kill "$display_pid" 2>/dev/null || true
        wait "$display_pid" 2>/dev/null || true
    fi
    display_pid=""
}
