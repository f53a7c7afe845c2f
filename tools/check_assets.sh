#!/bin/sh
# Checks the generated sounds and icons and the sample script: runs both tools
# twice into scratch folders and checks headers, lengths, determinism and line form.
# Usage: tools/check_assets.sh TOOLS_BIN_DIR   (run from the repository root)
set -u
bin=${1:?usage: check_assets.sh TOOLS_BIN_DIR}
script=assets/default.clk
fail=0
bad() { echo "check_assets: $*" >&2; fail=1; }

out1=$(mktemp -d) && out2=$(mktemp -d) || exit 1
trap 'rm -rf "$out1" "$out2"' EXIT
for out in "$out1" "$out2"; do
    "$bin/make_sounds" "$out" || bad "make_sounds failed"
    "$bin/make_icons" "$out" || bad "make_icons failed"
done
"$bin/make_sounds" /nonexistent/dir 2>/dev/null && bad "make_sounds ignored a write failure"
"$bin/make_icons" /nonexistent/dir 2>/dev/null && bad "make_icons ignored a write failure"

bytes() { od -An -tx1 -N "$2" -j "${3:-0}" "$1" | tr -d ' \n'; }

# RIFF, WAVE, fmt chunk of 16 bytes, PCM, mono, 44100 Hz, 16 bits; under 4 s.
for name in noise.wav "Bus Horn.wav" start.wav alarm1.wav alarm2.wav pauze.wav extra.wav; do
    f="$out1/$name"
    [ -f "$f" ] || { bad "missing $name"; continue; }
    [ "$(bytes "$f" 4)" = 52494646 ] || bad "$name: no RIFF"
    [ "$(bytes "$f" 28 8)" = 57415645666d7420100000000100010044ac00008858010002001000 ] ||
        bad "$name: not PCM mono 44100 Hz 16-bit"
    [ "$(bytes "$f" 4 36)" = 64617461 ] || bad "$name: no data chunk after fmt"
    size=$(wc -c < "$f")
    [ "$size" -lt $((44 + 4 * 44100 * 2)) ] || bad "$name: longer than 4 s"
    cmp -s "$f" "$out2/$name" || bad "$name: output differs between runs"
done

# ICO directory: reserved 0, type 1, one image of the expected width, 32 bits.
check_ico() {
    f="$out1/$1"
    [ -f "$f" ] || { bad "missing $1"; return; }
    [ "$(bytes "$f" 6)" = 000001000100 ] || bad "$1: bad icon directory"
    [ "$(bytes "$f" 2 6)" = "$2$2" ] || bad "$1: not $3 pixels wide"
    [ "$(bytes "$f" 2 12)" = 2000 ] || bad "$1: not 32 bits per pixel"
    cmp -s "$f" "$out2/$1" || bad "$1: output differs between runs"
}
check_ico app.ico 30 48
check_ico play.ico 10 16

# The sample script: CR LF everywhere, short ASCII lines, the expected frame.
[ "$(tr -cd '\n' < "$script" | wc -c)" = "$(tr -cd '\r' < "$script" | wc -c)" ] ||
    bad "$script: not every line ends in CR LF"
LC_ALL=C awk 'length($0) >= 100 || /[^\t\r -~]/ { print FILENAME ": line " NR; n++ }
    END { exit n > 0 }' "$script" || bad "$script: long or non-ASCII lines"
tr -d '\r' < "$script" > "$out1/script.txt"
[ "$(grep -c '^ROUND ' "$out1/script.txt")" = 7 ] || bad "$script: not seven rounds"
[ "$(grep -c '^COLOR ' "$out1/script.txt")" = 4 ] || bad "$script: not four colours"
grep -qx 'END PRO' "$out1/script.txt" || bad "$script: no END PRO"
[ "$(tail -n 1 "$out1/script.txt")" = END ] || bad "$script: does not end with END"
sed -n 's/^TUNE [A-Z0-9]* *TUNES\\//p' "$out1/script.txt" | while read -r name; do
    [ -f "$out1/$name" ] || { echo "check_assets: $script names $name, not generated" >&2; exit 1; }
done || fail=1

[ "$fail" = 0 ] && echo "check_assets: all good"
exit "$fail"
