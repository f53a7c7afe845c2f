#!/bin/sh
# Runs the end-to-end scenarios in their batches (tests/e2e/batches.sh), with a
# private sound server for the whole run:
#   plain         the by-ear scenarios and a phone with nothing standing in, in a
#                 Wine prefix as a new user has it, on a private Xvfb display;
#   stand-ins     everything else, in the prefix with the recording stand-ins;
#   two-monitors  on an Xvnc server with a laptop and a projector side by side.
# Each prefix is made once per build tree, and again when its set-up changes.
# Then it stops what it started.
# Usage, from the repository root: tests/e2e/run.sh [e2e_tests.exe arguments]
# E2E_BATCHES="plain stand-ins" makes only those batches (the others' scenarios
# are said to be skipped); TAFELTEMPO_RESULTS names a file for the batches' lines.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAFELTEMPO_BUILD:-$root/build/win64}
export WINEDEBUG=-all
# Every scenario's own line: the batches are judged by them.
export GTEST_BRIEF=0

for file in tafeltempo.exe e2e_tests.exe e2e_player.exe e2e_shell_standin.exe e2e_notepad.exe; do
    if [ ! -f "$build/$file" ]; then
        echo "run.sh: $build/$file is missing; build the win64 tree first" >&2
        exit 1
    fi
done
case $build in
*[[:space:]]*) echo "run.sh: the build tree's path may hold no spaces: $build" >&2; exit 1 ;;
esac

. "$root/tests/private_display.sh"
. "$root/tests/sound_server.sh"
. "$root/tests/two_monitors.sh"
. "$root/tests/e2e/batches.sh"
results_file=${TAFELTEMPO_RESULTS:-}
sound_runtime_dir=""
stop_all() {
    stop_private_display
    stop_sound_server
}
trap stop_all EXIT
trap 'exit 130' INT TERM
start_sound_server || exit 1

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

# A prefix as a new user has it: no player registered for any sound.
plain_prefix() {
    export WINEPREFIX="$build/plain-prefix"
    ensure_prefix "$WINEPREFIX" "$(cksum <"$root/tests/make_wine_prefix.sh")"
}

# The prefix with the stand-ins; the stamp holds the checksum of the set-up, so
# a changed registration remakes it. Notepad's stand-in fresh from this build:
# Wine runs its own built-in Notepad unless told to load the file in system32
# (a Wine setting, not the clock's).
stand_ins_prefix() {
    export WINEPREFIX="$build/e2e-prefix"
    ensure_prefix "$WINEPREFIX" "$(cat "$root/tests/make_wine_prefix.sh" "$root/tests/e2e/stand_ins.reg.in" | cksum)" \
        --stand-ins "$build/e2e_player.exe" "$build/e2e_shell_standin.exe" || return 1
    cp "$build/e2e_notepad.exe" "$WINEPREFIX/drive_c/windows/system32/notepad.exe" || return 1
    export WINEDLLOVERRIDES="notepad.exe=n"
}

enter_batch() {
    unset WINEDLLOVERRIDES TAFELTEMPO_VNC_PORT
    scenario_command="wine $build/e2e_tests.exe"
    case $1 in
    list) plain_prefix ;;
    plain)
        plain_prefix || return 1
        [ -n "$display_pid" ] || start_private_display 91 99 || return 1
        # Above whatever else runs on the machine, where the system lets us, so
        # the sound is not starved into pieces on its way to the recorder.
        nice -n -10 true 2>/dev/null && scenario_command="nice -n -10 $scenario_command"
        ;;
    stand-ins)
        stand_ins_prefix || return 1
        [ -n "$display_pid" ] || start_private_display 91 99 || return 1
        ;;
    two-monitors)
        stand_ins_prefix || return 1
        stop_private_display
        start_two_monitors 60 69 || return 1
        export TAFELTEMPO_VNC_PORT="$two_monitors_port"
        ;;
    esac
}

# Whatever a batch left running in its prefix; the two monitors' X server too.
leave_batch() {
    wineserver -k 2>/dev/null
    [ "$1" = two-monitors ] && stop_private_display
    return 0
}

run_e2e "$@"
