# Shell functions shared by the scripts that run the clock on a virtual screen.
# Source it; it runs nothing by itself.

# Starts Xvfb on the first free display from $1 to $2 (screen $3, default
# 1920x1080x24), waits until it serves, exports DISPLAY and sets xvfb_pid.
# Says why and returns 1 when no display could be had.
start_private_display() {
    display=""
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            display=$n
            break
        fi
    done
    if [ -z "$display" ]; then
        echo "no free X display between :$1 and :$2" >&2
        return 1
    fi
    Xvfb ":$display" -screen 0 "${3:-1920x1080x24}" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    tries=0
    while [ ! -e "/tmp/.X11-unix/X$display" ] && [ $tries -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ ! -e "/tmp/.X11-unix/X$display" ]; then
        echo "Xvfb did not start on :$display" >&2
        return 1
    fi
    export DISPLAY=":$display"
}

# Ends the Wine processes of WINEPREFIX and the private display.
stop_private_display() {
    wineserver -k 2>/dev/null
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
