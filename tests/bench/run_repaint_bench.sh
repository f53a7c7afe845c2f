#!/bin/sh
# Times the full-screen repaint under Wine on virtual screens of 1920 x 1080
# and 3840 x 2160. Usage: run_repaint_bench.sh BENCH_EXE PREFIX
set -u
exe=$1
export WINEPREFIX=$2 WINEDEBUG=-all
. "$(dirname "$0")/../private_display.sh"
xvfb_pid=""
trap stop_private_display EXIT
for size in 1920x1080 3840x2160; do
    start_private_display 51 59 "${size}x24" || exit 1
    wine "$exe"
    stop_private_display
    xvfb_pid=""
done
