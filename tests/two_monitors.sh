# Shell functions for tests that need two monitors side by side, as a laptop with a
# projector beside it, and a projector that can be unplugged while the clock runs.
# Source it (sh or bash) after tests/private_display.sh; it runs nothing by itself. Needs
# Xvnc (tigervnc-standalone-server), xrandr (x11-xserver-utils) and bash.
#
# Why Xvnc: Wine takes its monitors from RandR outputs, and Xvfb and Xorg's dummy driver
# have only one. Xvnc adds an output for each screen that a VNC client asks for, so a few
# bytes of the VNC protocol sent over loopback give Wine real monitors that can come and go.

# The layout the clock's club uses: the laptop at 0,0 and the projector to its right.
two_monitors_layout="0,0,1280,800 1280,0,1920,1080"

# Starts Xvnc on the first free display from $1 to $2 (its VNC port is 5900 plus the
# display number, on loopback only) with start_x_server of tests/private_display.sh,
# lays out the two monitors and sets two_monitors_port. Says why and returns 1 when
# it cannot. stop_private_display ends it.
start_two_monitors() {
    start_x_server "$1" "$2" start_xvnc vnc_answers || return 1
    two_monitors_port=$((5900 + display))
    # The words of the layout are separate arguments on purpose.
    # shellcheck disable=SC2086
    set_monitor_layout $two_monitors_layout
}

start_xvnc() {
    Xvnc ":$1" -geometry 1280x800 -depth 24 -nolisten tcp -SecurityTypes None \
        -localhost -interface 127.0.0.1 -rfbport "$((5900 + $1))" >/dev/null 2>&1 &
}

# The VNC port of display $1 takes a connection.
vnc_answers() {
    bash -c "exec 3<>/dev/tcp/127.0.0.1/$((5900 + $1))" 2>/dev/null
}

# Makes the monitors exactly the given rectangles, each as X,Y,WIDTH,HEIGHT (the first is
# primary); a running Wine program sees the new list within a fraction of a second.
# Returns 1 if the X server has not taken the layout after two seconds.
set_monitor_layout() {
    # Sent as a VNC client would when its window is split over several screens: handshake
    # without security, then SetDesktopSize (message 251) with one entry per screen.
    bash -c '
        be16() { printf "\\\\x%02x\\\\x%02x" $(($1 >> 8 & 255)) $(($1 & 255)); }
        be32() { be16 $(($1 >> 16 & 65535)); be16 $(($1 & 65535)); }
        port=$1; shift
        width=0; height=0; screens=""; id=0
        for r in "$@"; do
            IFS=, read -r x y w h <<<"$r"
            id=$((id + 1))
            screens="$screens$(be32 $id)$(be16 $x)$(be16 $y)$(be16 $w)$(be16 $h)$(be32 0)"
            [ $((x + w)) -gt $width ] && width=$((x + w))
            [ $((y + h)) -gt $height ] && height=$((y + h))
        done
        exec 3<>/dev/tcp/127.0.0.1/$port || exit 1
        # Version, security type None, shared; SetEncodings with ExtendedDesktopSize (-308).
        printf "RFB 003.008\\n\\x01\\x01\\x02\\x00\\x00\\x01\\xff\\xff\\xfe\\xcc" >&3
        printf "\\xfb\\x00$(be16 $width)$(be16 $height)$(printf "\\\\x%02x" $#)\\x00$screens" >&3
        # Stays connected until the server has acted on it.
        sleep 0.5
    ' _ "$two_monitors_port" "$@" || return 1
    want=$(for r in "$@"; do echo "$r"; done | sort)
    tries=0
    while [ $tries -lt 40 ]; do
        # "+*VNC-0 1280/339x800/212+0+0  VNC-0" becomes "0,0,1280,800".
        have=$(xrandr --listmonitors 2>/dev/null |
            sed -n 's|.* \([0-9]*\)/[0-9]*x\([0-9]*\)/[0-9]*+\([0-9]*\)+\([0-9]*\) .*|\3,\4,\1,\2|p' | sort)
        [ "$have" = "$want" ] && return 0
        sleep 0.05
        tries=$((tries + 1))
    done
    echo "the X server did not take the monitor layout $*" >&2
    return 1
}

# The projector is pulled out: its output becomes disconnected and the screen shrinks to
# the laptop. Wine sends the running program no message about it (Wine 8).
unplug_second_monitor() {
    set_monitor_layout "${two_monitors_layout%% *}"
}

# The projector is plugged in again where it was.
replug_second_monitor() {
    # shellcheck disable=SC2086
    set_monitor_layout $two_monitors_layout
}
