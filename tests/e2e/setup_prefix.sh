#!/bin/sh
# Makes a throwaway Wine prefix for the end-to-end scenarios and registers the
# stand-ins: the recording player for every audio file type, and the shell
# stand-in for web pages, .html files and exploring folders. (Notepad's stand-in
# is copied in by run.sh on every run, as it may have been rebuilt.)
# Usage: setup_prefix.sh PREFIX PLAYER_EXE_WINPATH SHELL_STANDIN_EXE_WINPATH
#        (Windows paths, for example Z:\work\build\e2e_player.exe)
set -eu

if [ $# -ne 3 ]; then
    echo "usage: $0 PREFIX PLAYER_EXE_WINPATH SHELL_STANDIN_EXE_WINPATH" >&2
    exit 2
fi
prefix=$1
player=$2
shell_standin=$3
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
wineserver -w

# A Windows path as sed replacement text inside a .reg string: backslashes
# doubled for the .reg file, then "\", "|" and "&" escaped for sed.
reg_replacement() {
    printf '%s' "$1" | sed 's/\\/\\\\/g' | sed 's/[\\|&]/\\&/g'
}

reg_file="$prefix/stand_ins.reg"
sed -e "s|@PLAYER@|$(reg_replacement "$player")|g" \
    -e "s|@SHELL_STANDIN@|$(reg_replacement "$shell_standin")|g" \
    "$here/stand_ins.reg.in" >"$reg_file"
wine regedit "Z:$(printf '%s' "$reg_file" | tr / '\\')" >/dev/null 2>&1
wineserver -w
