#!/bin/sh
# What the layer check says of small trees made here, as a table: includes with
# and without their folder, circles in one folder and across, a bare name that
# climbs out of its folder, and the includes it must let pass.
#   check_layers_test.sh <check_layers program>
set -u

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0

# A case: its name, the exit status and the output (printf's escapes) the check
# must give, then the tree's files, each "path" or "path:include,include...".
check() {
    name=$1 want_status=$2 want=$(printf "$3")
    shift 3
    rm -rf "$work/src"
    for file in "$@"; do
        path=${file%%:*}
        mkdir -p "$work/src/$(dirname "$path")"
        : >"$work/src/$path"
        case $file in
        *:*) printf '%s\n' "${file#*:}" | tr ',' '\n' | sed 's/.*/#include "&"/' >"$work/src/$path" ;;
        esac
    done
    got=$("$program" "$work/src" 2>&1)
    status=$?
    if [ "$status" = "$want_status" ] && [ "$got" = "$want" ]; then
        passes=$((passes + 1))
        echo "ok: $name"
    else
        failures=$((failures + 1))
        echo "FAILED: $name: status $status, output:"
        echo "$got"
    fi
}

check "bare names round a circle in one folder" 1 "circle: net/first -> net/second -> net/first" \
    net/first.h:second.h net/second.h:first.h
check "a circle half bare, half with its folder" 1 "circle: clock/a -> clock/b -> clock/a" \
    clock/a.h:b.h clock/b.h:clock/a.h
check "a circle of three in one folder, from a .cpp" 1 "circle: script/a -> script/b -> script/c -> script/a" \
    script/a.cpp:a.h script/a.h:b.h script/b.h:c.h script/c.h:a.h
check "a circle across folders" 1 "circle: app/a -> app/b -> app/a" \
    app/a.h:app/b.h app/b.h:app/a.h
check "a folder's include looking up" 1 "core/a.h:2: core/a.h includes app/b.h, a layer above or beside core" \
    core/a.h:core/c.h,app/b.h app/b.h core/c.h
check "a folder's include beside" 1 "clock/a.h:1: clock/a.h includes net/b.h, a layer above or beside clock" \
    clock/a.h:net/b.h net/b.h
check "a bare name climbing out of its folder" 1 "core/a.h:1: core/a.h includes app/b.h, a layer above or beside core" \
    core/a.h:../app/b.h app/b.h
check "a .cpp and its own header by a bare name" 0 "" \
    clock/sound.cpp:sound.h clock/sound.h:core/paths.h core/paths.h
check "a bare name is the file beside it, not another folder's" 0 "" \
    core/a.h:b.h core/b.h app/b.h:core/a.h
check "a bare name in a folder within a folder" 0 "" \
    net/page/a.h:b.h net/page/b.h
check "a bare name found nowhere (generated) is left alone" 0 "" \
    core/app_state.h:version.h
check "includes that look down" 0 "" \
    app/a.cpp:app/a.h,script/b.h,core/c.h app/a.h script/b.h:clock/d.h,net/e.h clock/d.h:core/c.h net/e.h:core/c.h core/c.h

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
