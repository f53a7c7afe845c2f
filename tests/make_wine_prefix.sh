#!/bin/sh
# Makes a throwaway Wine prefix, the one way every prefix of the builds and
# tests is made. With --stand-ins it also registers the recording stand-ins of
# the tests: the player for every audio file type and the shell stand-in for
# web pages, .html files and exploring folders (tests/e2e/stand_ins.reg.in),
# and runs windows unmanaged, as there is no window manager on Xvfb.
# Usage: make_wine_prefix.sh PREFIX [--stand-ins PLAYER_EXE SHELL_STANDIN_EXE]
#        (the two programs as Linux paths)
set -eu

if [ $# -ne 1 ] && { [ $# -ne 4 ] || [ "$2" != --stand-ins ]; }; then
    echo "usage: $0 PREFIX [--stand-ins PLAYER_EXE SHELL_STANDIN_EXE]" >&2
    exit 2
fi
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
rm -rf "$prefix"
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
[ $# -eq 1 ] && exit 0

# Wine shows the Linux root as drive Z:.
windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
# A Windows path as sed replacement text inside a .reg string: backslashes
# doubled for the .reg file, then "\", "|" and "&" escaped for sed.
reg_replacement() { printf '%s' "$1" | sed 's/\\/\\\\/g' | sed 's/[\\|&]/\\&/g'; }

reg_file="$prefix/stand_ins.reg"
sed -e "s|@PLAYER@|$(reg_replacement "$(windows_path "$3")")|g" \
    -e "s|@SHELL_STANDIN@|$(reg_replacement "$(windows_path "$4")")|g" \
    "$here/e2e/stand_ins.reg.in" >"$reg_file"
wine regedit "$(windows_path "$reg_file")" >/dev/null 2>&1
wineserver -w
