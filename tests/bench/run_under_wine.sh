#!/bin/sh
# Runs a benchmark program under Wine on a private virtual screen, once for
# each screen size given (default 1920x1080), with a private sound server
# whose output can be recorded (tests/sound_server.sh).
# Usage: run_under_wine.sh BENCH_EXE PREFIX [WIDTHxHEIGHT ...]
set -u
exe=$1
export WINEPREFIX=$2 WINEDEBUG=-all
shift 2
[ $# -gt 0 ] || set -- 1920x1080
here=$(dirname "$0")
. "$here/../private_display.sh"
. "$here/../sound_server.sh"
sound_runtime_dir=""
trap 'stop_private_display; stop_sound_server' EXIT
trap 'exit 130' INT TERM
start_sound_server || exit 1
status=0
for size in "$@"; do
    start_private_display 51 59 "${size}x24" || exit 1
    wine "$exe" || status=1
    stop_private_display
done
exit $status
