#!/usr/bin/env bash
# Takes pictures of the clock as a club sees it: the real exe under Wine on a
# virtual screen, in a copy of the working folder. The first, cropped to the
# window, is the idle clock; the second, if asked for, is the whole screen in
# full screen during round 1 (the sample script with SIZE FULL and without its
# END PRO line, so the round starts at once), label line and all; the third,
# the same moment on the network page as a phone shows it (headless Chromium);
# the fourth, the full screen again with a message to the room under the digits.
# Usage: screenshot.sh EXE WORKDIR WINEPREFIX OUT.png [FULL_SCREEN_OUT.png [PAGE_OUT.png [MESSAGE_OUT.png]]]
set -eu
exe=$1 workdir=$2 out=$4 full_out=${5:-} page_out=${6:-} message_out=${7:-}
port=28093
export WINEPREFIX=$3 WINEDEBUG=-all
. "$(dirname "$0")/private_display.sh"
copy=$(mktemp -d)
trap 'stop_private_display; rm -rf "$copy"' EXIT
start_private_display 71 79
cp -r "$workdir"/. "$copy"/
(cd "$copy" && wine "$exe" >/dev/null 2>&1 &)
sleep 8
mkdir -p "$(dirname "$out")"
# The window sits at the top left (the clock fits itself there); crop away the empty screen.
import -window root -trim +repage "$out"
echo "wrote $out"
[ -n "$full_out" ] || exit 0

wineserver -k
{ printf 'SIZE FULL\r\nWEB %s\r\n' "$port"; grep -v '^END PRO' "$workdir/default.clk"; } >"$copy/default.clk"
(cd "$copy" && wine "$exe" >/dev/null 2>&1 &)
sleep 10
import -window root "$full_out"
echo "wrote $full_out"
[ -n "$page_out" ] || exit 0

chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$copy/browser" --window-size=390,844 \
    --timeout=3000 --screenshot="$page_out" "http://127.0.0.1:$port/" >/dev/null 2>&1
echo "wrote $page_out"
[ -n "$message_out" ] || exit 0

wineserver -k
{ printf 'SIZE FULL\r\nWEB %s\r\nBERICHT Koffie staat klaar\r\n' "$port"; grep -v '^END PRO' "$workdir/default.clk"; } \
    >"$copy/default.clk"
(cd "$copy" && wine "$exe" >/dev/null 2>&1 &)
sleep 10
# The load check's box (the script has no END PRO) is closed with Enter, as a director would.
xdotool key Return >/dev/null 2>&1 || true
sleep 2
import -window root "$message_out"
echo "wrote $message_out"
