#!/bin/sh
# Makes a throwaway Wine prefix for the end-to-end scenarios and registers the
# recording player for every audio file type, so sounds the clock starts land in its log.
# Usage: setup_prefix.sh PREFIX PLAYER_EXE_WINPATH   (for example Z:\work\build\e2e_player.exe)
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 PREFIX PLAYER_EXE_WINPATH" >&2
    exit 2
fi
prefix=$1
player=$2
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
wineserver -w

# In a .reg string a backslash is written twice.
escaped=$(printf '%s' "$player" | sed 's/\\/\\\\/g')
reg_file="$prefix/player_association.reg"
sed "s|@PLAYER@|$(printf '%s' "$escaped" | sed 's/[\\|&]/\\&/g')|" "$here/player_association.reg.in" >"$reg_file"
wine regedit "Z:$(printf '%s' "$reg_file" | tr / '\\')" >/dev/null 2>&1
wineserver -w
