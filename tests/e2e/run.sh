#!/bin/sh
# Runs the end-to-end scenarios with a private sound server for the whole run:
# a private Xvfb display; the by-ear scenarios in a plain Wine prefix as a new
# user has it; the test Wine prefix with the stand-ins (each prefix made once per
# build tree, and again when its set-up changes), e2e_tests.exe under Wine; then
# the two-monitor scenarios on an Xvnc server with two monitors side by side;
# then stops what it started.
# Usage, from the repository root: tests/e2e/run.sh [extra e2e_tests.exe arguments]
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAFELTEMPO_BUILD:-$root/build/win64}
export WINEDEBUG=-all

for file in tafeltempo.exe e2e_tests.exe e2e_player.exe e2e_shell_standin.exe e2e_notepad.exe; do
    if [ ! -f "$build/$file" ]; then
        echo "run.sh: $build/$file is missing; build the win64 tree first" >&2
        exit 1
    fi
done

. "$root/tests/private_display.sh"
. "$root/tests/sound_server.sh"
. "$root/tests/two_monitors.sh"
sound_runtime_dir=""
stop_all() {
    stop_private_display
    stop_sound_server
}
trap stop_all EXIT
trap 'exit 130' INT TERM
start_sound_server || exit 1
start_private_display 91 99 || exit 1

# Makes the prefix $1 unless its stamp holds this set-up's checksum ($2);
# the rest are make_wine_prefix.sh's options.
ensure_prefix() {
    prefix=$1
    sum=$2
    shift 2
    if [ ! -f "$prefix/.e2e-ready" ] || [ "$(cat "$prefix/.e2e-ready")" != "$sum" ]; then
        "$root/tests/make_wine_prefix.sh" "$prefix" "$@" || return 1
        printf '%s\n' "$sum" >"$prefix/.e2e-ready"
    fi
}

status=0
run_with=""

# Runs e2e_tests.exe with the given arguments (under the command in $run_with,
# if any). A scenario that fails is run once more on its own: a loaded machine
# can starve Wine or the sound server for a moment, and that is not the
# clock's fault. A scenario fails the run when it fails twice; the first
# failure stays in the output above the second try.
run_scenarios() {
    log=$(mktemp "${TMPDIR:-/tmp}/tafeltempo-e2e.XXXXXX")
    $run_with wine "$build/e2e_tests.exe" "$@" >"$log" 2>&1
    result=$?
    cat "$log"
    first=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\).*/\1/p' "$log" | grep -v '^[0-9]*$' | sort -u | paste -sd: -)
    rm -f "$log"
    # Passed, or ended without naming a failed scenario (a crash): as it is.
    if [ "$result" -eq 0 ] || [ -z "$first" ]; then return "$result"; fi
    echo "run.sh: failed once, tried again on their own: $first"
    $run_with wine "$build/e2e_tests.exe" --gtest_filter="$first"
}

# The by-ear scenarios, where the clock plays its signals itself, and a phone's
# command with nothing standing in (RemoteNewUser*): in a prefix with no player
# registered for any sound, as a new user's is. They skip themselves in the
# stand-ins' prefix below, and the other Remote scenarios skip themselves here.
# Run unless a filter names other scenarios only.
case "$*" in
"" | *ByEar* | *RemoteNewUser*)
    export WINEPREFIX="$build/plain-prefix"
    ensure_prefix "$WINEPREFIX" "$(cksum <"$root/tests/make_wine_prefix.sh")" || exit 1
    # Above whatever else runs on the machine, where the system lets us, so
    # the sound is not starved into pieces on its way to the recorder.
    run_with=""
    nice -n -10 true 2>/dev/null && run_with="nice -n -10"
    if [ -z "$*" ]; then
        run_scenarios --gtest_filter='ByEar*:RemoteNewUser*'
    else
        run_scenarios "$@"
    fi
    status=$?
    run_with=""
    wineserver -k 2>/dev/null
    ;;
esac

# The stamp holds the checksum of the set-up, so a changed registration remakes the prefix.
export WINEPREFIX="$build/e2e-prefix"
ensure_prefix "$WINEPREFIX" "$(cat "$root/tests/make_wine_prefix.sh" "$root/tests/e2e/stand_ins.reg.in" | cksum)" \
    --stand-ins "$build/e2e_player.exe" "$build/e2e_shell_standin.exe" || exit 1

# Notepad's stand-in, fresh from this build. Wine runs its own built-in Notepad
# unless told to load the file in system32 (a Wine setting, not the clock's).
cp "$build/e2e_notepad.exe" "$WINEPREFIX/drive_c/windows/system32/notepad.exe" || exit 1
export WINEDLLOVERRIDES="notepad.exe=n"

run_scenarios "$@"
main_status=$?
[ "$status" -eq 0 ] && status=$main_status

# The two-monitor scenarios, on an X server with a laptop and a projector side
# by side (Xvfb has one monitor); skipped in the run above. Run too when asked
# for by name.
case "$*" in
"" | *TwoMonitors*)
    stop_private_display
    start_two_monitors 60 69 || exit 1
    export TAFELTEMPO_VNC_PORT=$two_monitors_port
    run_scenarios --gtest_filter='TwoMonitors*'
    two_status=$?
    [ "$status" -eq 0 ] && status=$two_status
    ;;
esac
exit $status
