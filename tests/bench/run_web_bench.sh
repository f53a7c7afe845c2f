#!/bin/sh
# Times the clock on the network under Wine on a virtual screen: a step to
# its event at a browser, and the clock's processor share with 64 browsers.
# Usage: run_web_bench.sh BENCH_EXE PREFIX
set -u
exe=$1
export WINEPREFIX=$2 WINEDEBUG=-all
. "$(dirname "$0")/../private_display.sh"
xvfb_pid=""
trap stop_private_display EXIT
start_private_display 51 59 || exit 1
wine "$exe"
