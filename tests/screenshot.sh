#!/usr/bin/env bash
# Takes a picture of the clock as a club sees it: the real exe under Wine on a
# virtual screen, in a copy of the working folder, cropped to its window.
# Usage: screenshot.sh EXE WORKDIR WINEPREFIX OUT.png
set -eu
exe=$1 workdir=$2 out=$4
export WINEPREFIX=$3 WINEDEBUG=-all
. "$(dirname "$0")/private_display.sh"
copy=$(mktemp -d)
xvfb_pid=""
trap 'stop_private_display; rm -rf "$copy"' EXIT
start_private_display 71 79
cp -r "$workdir"/. "$copy"/
(cd "$copy" && wine "$exe" >/dev/null 2>&1 &)
sleep 8
mkdir -p "$(dirname "$out")"
# The window sits at the top left (the clock fits itself there); crop away the empty screen.
import -window root -trim +repage "$out"
echo "wrote $out"
