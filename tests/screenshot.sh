#!/usr/bin/env bash
# Takes a picture of the clock as a club sees it: the real exe under Wine on a
# virtual screen, in a copy of the working folder, cropped to its window.
# Usage: screenshot.sh EXE WORKDIR WINEPREFIX OUT.png
set -eu
exe=$1 workdir=$2 prefix=$3 out=$4
display=""
for n in 71 72 73 74 75 76 77 78 79; do
  if [ ! -e /tmp/.X$n-lock ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
copy=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$copy"' EXIT
cp -r "$workdir"/. "$copy"/
sleep 1
(cd "$copy" && DISPLAY=$display WINEPREFIX=$prefix WINEDEBUG=-all wine "$exe" >/dev/null 2>&1 &)
sleep 8
mkdir -p "$(dirname "$out")"
# The window sits at the top left (the clock fits itself there); crop away the empty screen.
DISPLAY=$display import -window root -trim +repage "$out"
echo "wrote $out"
