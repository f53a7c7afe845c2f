#!/bin/sh
# Builds the two downloads of a release into build/dist, from what `make build` made:
#   Tafeltempo-VERSION.zip        one folder Tafeltempo: tafeltempo.exe, default.clk, TUNES\, Help\
#   Tafeltempo-VERSION-setup.exe  the installer for one user without administrator rights
# Usage, from anywhere: installer/make_dist.sh [VERSION]
# VERSION defaults to the project version in CMakeLists.txt. TAFELTEMPO_BUILD
# names another Windows tree than build/win64, TAFELTEMPO_DIST another folder
# for the downloads than build/dist.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
version=${1:-$("$root/tools/project_version.sh")}
if [ -z "$version" ]; then
    echo "make_dist.sh: no version given and none found in CMakeLists.txt" >&2
    exit 1
fi
# A version resource wants four numbers.
quad=$version
while [ "$(printf '%s' "$quad" | tr -cd . | wc -c)" -lt 3 ]; do quad="$quad.0"; done

exe=${TAFELTEMPO_BUILD:-$root/build/win64}/tafeltempo.exe
tunes=$root/build/generated/TUNES
icon=$root/build/generated/app.ico
out=${TAFELTEMPO_DIST:-$root/build/dist}
for file in "$exe" "$icon" "$root/assets/default.clk" "$root/assets/Help/tafeltempo.html"; do
    if [ ! -f "$file" ]; then
        echo "make_dist.sh: $file is missing; run make build first" >&2
        exit 1
    fi
done
if ! ls "$tunes"/*.wav >/dev/null 2>&1; then
    echo "make_dist.sh: no sounds in $tunes; run make build first" >&2
    exit 1
fi
for tool in zip makensis; do
    command -v "$tool" >/dev/null || { echo "make_dist.sh: $tool is missing (apt-get install zip nsis)" >&2; exit 1; }
done

# The folder a club gets, the same in both downloads. The README in assets/TUNES
# speaks about the build, not to the club, so it stays out.
stage_root=$out/stage
stage=$stage_root/Tafeltempo
rm -rf "$stage_root"
mkdir -p "$stage/TUNES" "$stage/Help"
cp "$exe" "$stage/"
cp "$root/assets/default.clk" "$stage/"
cp "$root/assets/Help/"* "$stage/Help/"
cp "$tunes/"*.wav "$stage/TUNES/"

# Same inputs, same zip: fixed times and a sorted file list.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
find "$stage_root" -exec touch -h -d "@$epoch" {} +

zip_file=$out/Tafeltempo-$version.zip
setup_file=$out/Tafeltempo-$version-setup.exe
rm -f "$zip_file" "$setup_file"
(cd "$stage_root" && find Tafeltempo | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$zip_file")

makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DVERSION_QUAD=$quad" "-DSTAGE=$stage" "-DICON=$icon" "-DOUTFILE=$setup_file" \
    "$root/installer/tafeltempo.nsi"

echo "$zip_file"
echo "$setup_file"
