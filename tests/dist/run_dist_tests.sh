#!/bin/sh
# The two downloads of `make dist` as a club meets them, under Wine on a private
# Xvfb display, in a throwaway Wine prefix and home folder under build/dist-test:
#   - the zip unpacked into a fresh folder: the clock started there shows the
#     idle title naming default.clk, and Enter starts the sample evening;
#   - the installer: Dutch on its first page; run silently, the files land in the
#     user's programs folder and in Documents\Tafeltempo, the shortcuts start the
#     clock from that working folder; a second install keeps the club's script and
#     sounds; the uninstaller removes the program and keeps Documents\Tafeltempo.
# Usage, from anywhere, after `make dist`: tests/dist/run_dist_tests.sh
# TAFELTEMPO_BUILD and TAFELTEMPO_DIST name other trees, as for installer/make_dist.sh;
# the throwaway folder is then the downloads' folder with -test added.
# Ends with "N passed, N failed"; the exit status is 1 when anything failed.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/dist
version=${TAFELTEMPO_VERSION:-$("$root/tools/project_version.sh")}
build=${TAFELTEMPO_BUILD:-$root/build/win64}
dist=${TAFELTEMPO_DIST:-$root/build/dist}
zip_file=$dist/Tafeltempo-$version.zip
setup_file=$dist/Tafeltempo-$version-setup.exe
program=$build/tafeltempo.exe
sounds=$root/build/generated/TUNES
work=$dist-test

for file in "$zip_file" "$setup_file" "$program" "$sounds/start.wav"; do
    if [ ! -f "$file" ]; then
        echo "run_dist_tests.sh: $file is missing; run make dist first" >&2
        exit 1
    fi
done

# What every download holds, as a person lists it.
SOUND_NAMES="Bus Horn.wav
alarm1.wav
alarm2.wav
extra.wav
noise.wav
pauze.wav
start.wav"
WORK_FILES="Help/avond_samenstellen.png
Help/tafeltempo.html
$(printf '%s\n' "$SOUND_NAMES" | sed 's|^|TUNES/|')
default.clk"

# ---- A clean slate: nothing of an earlier run survives.
if [ -d "$work/prefix" ]; then
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null
fi
rm -rf "$work"
mkdir -p "$work/home/Documents" "$work/home/Desktop"

# Wine links the user's Documents and Desktop to these folders of $HOME, so the
# installer writes into the throwaway home and never into the real one.
export HOME="$work/home"
# A user named Łukasz: Wine names the profile folder after USER, so the working
# folder the installer makes is C:\users\Łukasz\Documents\Tafeltempo.
export USER=Łukasz LOGNAME=Łukasz
unset XDG_CONFIG_HOME XDG_DATA_HOME
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# No Linux menu entries or desktop files for the shortcuts the installer makes.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# ---- The probe and the recording stand-ins, built with the Windows tree.
for file in dist_probe.exe e2e_player.exe e2e_shell_standin.exe; do
    if [ ! -f "$build/$file" ]; then
        echo "run_dist_tests.sh: $build/$file is missing; build the win64 tree first" >&2
        exit 1
    fi
done

# ---- A private X display and sound server, and everything started here ended on the way out.
. "$root/tests/private_display.sh"
. "$root/tests/sound_server.sh"
trap 'stop_private_display; stop_sound_server' EXIT
trap 'exit 130' INT TERM
start_private_display 81 89 1280x800x24 || exit 1
start_sound_server || exit 1

# ---- The prefix: a fresh user, with the recording stand-ins of the tests.
echo "Preparing a Wine prefix in $WINEPREFIX"
"$root/tests/make_wine_prefix.sh" "$WINEPREFIX" --stand-ins "$build/e2e_player.exe" \
    "$build/e2e_shell_standin.exe" || exit 1

# ---- Checks and their tally.
passed=0
failed=0
pass() {
    passed=$((passed + 1))
    echo "ok - $1"
}
fail() {
    failed=$((failed + 1))
    echo "FAIL - $1"
}
expect_eq() { # NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        pass "$1"
    else
        fail "$1"
        printf '  expected: %s\n  actual:   %s\n' "$2" "$3"
    fi
}
expect_same_file() { # NAME EXPECTED_FILE ACTUAL_FILE
    if cmp -s "$2" "$3"; then pass "$1"; else fail "$1 ($3 differs from $2)"; fi
}
expect_absent() { # NAME PATH
    if [ -e "$2" ] || [ -L "$2" ]; then fail "$1 ($2 is still there)"; else pass "$1"; fi
}
# The files under a folder, relative and sorted, one per line.
files_in() { (cd "$1" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# Runs the probe; its output (without Windows line ends) lands in $out, its status in $status.
out_file=$work/probe.out
probe() {
    timeout 120 wine "$build/dist_probe.exe" "$@" >"$out_file" 2>&1
    status=$?
    out=$(tr -d '\r' <"$out_file")
}
expect_probe() { # NAME, then the probe's arguments; passes when the probe ends with 0
    name=$1
    shift
    probe "$@"
    if [ "$status" -eq 0 ]; then pass "$name"; else fail "$name"; fi
    printf '%s\n' "$out" | sed 's/^/  /'
}
value_of() { printf '%s\n' "$out" | sed -n "s/^$1=//p"; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# Polls every 0.2 s until the command succeeds or the seconds have passed.
wait_for() { # SECONDS COMMAND...
    deadline=$(($(date +%s) + $1))
    shift
    while ! "$@"; do
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}

# ==== The portable zip, unpacked into a fresh folder.
echo "# The portable zip"
unpacked="$work/Mijn downloads"
mkdir -p "$unpacked"
if unzip -q "$zip_file" -d "$unpacked"; then pass "the zip unpacks"; else fail "the zip unpacks"; fi
expect_eq "the zip holds one folder Tafeltempo" "Tafeltempo" "$(ls "$unpacked")"
expect_eq "Tafeltempo holds the program, the script, TUNES and Help" \
    "$(printf '%s\n' "$WORK_FILES" "tafeltempo.exe" | LC_ALL=C sort)" "$(files_in "$unpacked/Tafeltempo")"
expect_same_file "the zip's program is the one built" "$program" "$unpacked/Tafeltempo/tafeltempo.exe"
expect_same_file "the zip's default.clk is the sample evening" "$root/assets/default.clk" "$unpacked/Tafeltempo/default.clk"
expect_same_file "the zip's help page is the one in assets" "$root/assets/Help/tafeltempo.html" \
    "$unpacked/Tafeltempo/Help/tafeltempo.html"
printf '%s\n' "$SOUND_NAMES" | while IFS= read -r sound; do
    cmp -s "$sounds/$sound" "$unpacked/Tafeltempo/TUNES/$sound" || echo "$sound"
done >"$work/sounds.diff"
expect_eq "the zip's sounds are the ones generated" "" "$(cat "$work/sounds.diff")"
folder=$(windows_path "$unpacked/Tafeltempo")
expect_probe "started in the unpacked folder, the clock shows default.clk and Enter starts round 1, sounding it itself" \
    evening "$folder\\tafeltempo.exe" "$folder" Tahoma start.wav

# A club whose folder is named in Polish and Russian: the same evening.
club="$work/Łódź_клуб"
mkdir -p "$club"
if unzip -q "$zip_file" -d "$club"; then pass "the zip unpacks into Łódź_клуб"; else fail "the zip unpacks into Łódź_клуб"; fi
folder=$(windows_path "$club/Tafeltempo")
expect_probe "unpacked into Łódź_клуб, the clock shows default.clk and Enter starts round 1, sounding it itself" \
    evening "$folder\\tafeltempo.exe" "$folder" Tahoma start.wav

# ==== The installer.
echo "# The installer"
expect_eq "the installer asks for no administrator rights" 'requestedExecutionLevel level="asInvoker"' \
    "$(grep -a -o 'requestedExecutionLevel level="[A-Za-z]*"' "$setup_file")"
expect_probe "the installer's first page speaks Dutch" installer-page "$(windows_path "$setup_file")" \
    "Tafeltempo $version installeren" "&Volgende >" "Annuleren"

probe folders
local_app_data=$(value_of LocalAppData)
documents=$(value_of Documents)
start_menu=$(value_of StartMenuPrograms)
desktop=$(value_of Desktop)
if [ -z "$local_app_data" ] || [ -z "$documents" ] || [ -z "$start_menu" ] || [ -z "$desktop" ]; then
    fail "the user's folders are known"
    printf '%s\n' "$out" | sed 's/^/  /'
    echo "$passed passed, $failed failed"
    exit 1
fi
program_dir_win="$local_app_data\\Programs\\Tafeltempo"
work_dir_win="$documents\\Tafeltempo"
start_link_win="$start_menu\\Tafeltempo.lnk"
desktop_link_win="$desktop\\Tafeltempo.lnk"
program_dir=$(unix_path "$program_dir_win")
work_dir=$(unix_path "$work_dir_win")
start_link=$(unix_path "$start_link_win")
desktop_link=$(unix_path "$desktop_link_win")

install_silently() { # NAME
    timeout 120 wine "$setup_file" /S >/dev/null 2>&1
    expect_eq "$1" 0 "$?"
}

install_silently "the silent install ends without error"
expect_eq "the program folder holds the program and its uninstaller" "$(printf 'tafeltempo.exe\nuninstall.exe')" \
    "$(files_in "$program_dir")"
expect_same_file "the installed program is the one built" "$program" "$program_dir/tafeltempo.exe"
expect_eq "Documents\\Tafeltempo holds default.clk, TUNES and Help" "$WORK_FILES" "$(files_in "$work_dir")"
expect_same_file "the installed default.clk is the sample evening" "$root/assets/default.clk" "$work_dir/default.clk"
expect_same_file "the installed start sound is the one generated" "$sounds/start.wav" "$work_dir/TUNES/start.wav"
expect_same_file "the installed help page is the one in assets" "$root/assets/Help/tafeltempo.html" \
    "$work_dir/Help/tafeltempo.html"

for which in start desktop; do
    if [ "$which" = start ]; then link_win=$start_link_win; else link_win=$desktop_link_win; fi
    probe link "$link_win"
    expect_eq "the $which shortcut starts the installed program" "$program_dir_win\\tafeltempo.exe" "$(value_of target)"
    expect_eq "the $which shortcut starts in Documents\\Tafeltempo" "$work_dir_win" "$(value_of workdir)"
done

probe apps-entry
expect_eq "the Apps list names Tafeltempo $version and its uninstaller" "DisplayName=Tafeltempo
DisplayVersion=$version
DisplayIcon=$program_dir_win\\tafeltempo.exe
InstallLocation=$program_dir_win
UninstallString=\"$program_dir_win\\uninstall.exe\"
QuietUninstallString=\"$program_dir_win\\uninstall.exe\" /S
NoModify=1
NoRepair=1" "$out"
probe version "$program_dir_win\\tafeltempo.exe"
expect_eq "the installed program says it is version $version" "$version" "$out"

expect_probe "started through the Start menu shortcut, the clock loads default.clk and Enter starts round 1" \
    evening-link "$start_link_win" Tahoma start.wav

# ==== An upgrade over a club's own script and sounds.
echo "# Installing again over the club's own files"
# The club's own evening: another face, its own start sound in its own file.
sed -i -e 's/^FONT 10 Tahoma/FONT 10 Verdana/' -e '/^TUNE START/s/start\.wav/clubstart.wav/' "$work_dir/default.clk"
expect_eq "the club's script names its own face and start sound" "2" \
    "$(grep -c -e '^FONT 10 Verdana' -e '^TUNE START  TUNES\\clubstart.wav' "$work_dir/default.clk")"
cp "$sounds/Bus Horn.wav" "$work_dir/TUNES/clubstart.wav"
cp "$sounds/alarm1.wav" "$work_dir/TUNES/start.wav"
rm "$work_dir/TUNES/pauze.wav"
printf '<p>oude hulppagina</p>\n' >"$work_dir/Help/tafeltempo.html"
printf 'oud programma\n' >"$program_dir/tafeltempo.exe"
mkdir -p "$work/club"
cp "$work_dir/default.clk" "$work_dir/TUNES/start.wav" "$work_dir/TUNES/clubstart.wav" "$work/club/"

install_silently "the second silent install ends without error"
expect_same_file "the club's default.clk is kept" "$work/club/default.clk" "$work_dir/default.clk"
expect_same_file "the club's own start.wav is kept" "$work/club/start.wav" "$work_dir/TUNES/start.wav"
expect_same_file "the club's added sound is kept" "$work/club/clubstart.wav" "$work_dir/TUNES/clubstart.wav"
expect_same_file "a sound the club deleted comes back" "$sounds/pauze.wav" "$work_dir/TUNES/pauze.wav"
expect_same_file "the help page is replaced" "$root/assets/Help/tafeltempo.html" "$work_dir/Help/tafeltempo.html"
expect_same_file "the program is replaced" "$program" "$program_dir/tafeltempo.exe"
# The evening above was closed in round 1: its record stays beside the script,
# the club's data like the rest, for the installer to leave alone.
club_files=$(printf '%s\n' "$WORK_FILES" "TUNES/clubstart.wav" "default.sessie" | LC_ALL=C sort)
expect_eq "Documents\\Tafeltempo holds the club's files and the shipped ones" "$club_files" "$(files_in "$work_dir")"
expect_probe "started through the desktop shortcut, the clock runs the club's own evening" \
    evening-link "$desktop_link_win" Verdana clubstart.wav

# ==== Uninstalling, as the Apps list does it.
echo "# Uninstalling"
expect_probe "the Apps list's quiet uninstall command runs" uninstall
apps_entry_gone() {
    probe apps-entry
    [ "$status" -eq 3 ]
}
uninstalled() { [ ! -e "$program_dir" ] && apps_entry_gone; }
if wait_for 60 uninstalled; then pass "the uninstaller finishes within a minute"; else fail "the uninstaller finishes within a minute"; fi
expect_absent "the program folder is removed" "$program_dir"
expect_absent "the Start menu shortcut is removed" "$start_link"
expect_absent "the desktop shortcut is removed" "$desktop_link"
probe apps-entry
expect_eq "the Apps list no longer names Tafeltempo" "absent" "$out"
expect_eq "Documents\\Tafeltempo is kept whole" "$club_files" "$(files_in "$work_dir")"
expect_same_file "the club's default.clk survives the uninstall" "$work/club/default.clk" "$work_dir/default.clk"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
