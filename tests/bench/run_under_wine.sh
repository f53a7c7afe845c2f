#!/bin/sh
# Runs a benchmark program under Wine on a private virtual screen, once for
# each screen size given (default 1920x1080).
# Usage: run_under_wine.sh BENCH_EXE PREFIX [WIDTHxHEIGHT ...]
set -u
exe=$1
export WINEPREFIX=$2 WINEDEBUG=-all
shift 2
[ $# -gt 0 ] || set -- 1920x1080
. "$(dirname "$0")/../private_display.sh"
xvfb_pid=""
trap stop_private_display EXIT
for size in "$@"; do
    start_private_display 51 59 "${size}x24" || exit 1
    wine "$exe"
    stop_private_display
    xvfb_pid=""
done
