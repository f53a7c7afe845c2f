#!/bin/sh
# Runs the end-to-end scenarios: a private Xvfb display, the test Wine prefix
# (made once per build tree, and again when its set-up changes), e2e_tests.exe
# under Wine; then the two-monitor scenarios on an Xvnc server with two
# monitors side by side; then stops what it started.
# Usage, from the repository root: tests/e2e/run.sh [extra e2e_tests.exe arguments]
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAFELTEMPO_BUILD:-$root/build/win64}
export WINEPREFIX="$build/e2e-prefix"
export WINEDEBUG=-all

for file in tafeltempo.exe e2e_tests.exe e2e_player.exe e2e_shell_standin.exe e2e_notepad.exe; do
    if [ ! -f "$build/$file" ]; then
        echo "run.sh: $build/$file is missing; build the win64 tree first" >&2
        exit 1
    fi
done

. "$root/tests/private_display.sh"
xvfb_pid=""
trap stop_private_display EXIT
trap 'exit 130' INT TERM
start_private_display 91 99 || exit 1

# The stamp holds the checksum of the set-up, so a changed registration remakes the prefix.
stamp="$WINEPREFIX/.e2e-ready"
setup_sum=$(cat "$root/tests/make_wine_prefix.sh" "$root/tests/e2e/stand_ins.reg.in" | cksum)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$setup_sum" ]; then
    "$root/tests/make_wine_prefix.sh" "$WINEPREFIX" --stand-ins "$build/e2e_player.exe" \
        "$build/e2e_shell_standin.exe" || exit 1
    printf '%s\n' "$setup_sum" >"$stamp"
fi

# Notepad's stand-in, fresh from this build. Wine runs its own built-in Notepad
# unless told to load the file in system32 (a Wine setting, not the clock's).
cp "$build/e2e_notepad.exe" "$WINEPREFIX/drive_c/windows/system32/notepad.exe" || exit 1
export WINEDLLOVERRIDES="notepad.exe=n"

wine "$build/e2e_tests.exe" "$@"
status=$?

# The two-monitor scenarios, on an X server with a laptop and a projector side
# by side (Xvfb has one monitor); skipped in the run above. Run too when asked
# for by name.
case "$*" in
"" | *TwoMonitors*)
    stop_private_display
    xvfb_pid=""
    . "$root/tests/two_monitors.sh"
    trap stop_two_monitors EXIT
    start_two_monitors 60 69 || exit 1
    TAFELTEMPO_VNC_PORT=$two_monitors_port wine "$build/e2e_tests.exe" --gtest_filter='TwoMonitors*'
    two_status=$?
    [ "$status" -eq 0 ] && status=$two_status
    ;;
esac
exit $status
