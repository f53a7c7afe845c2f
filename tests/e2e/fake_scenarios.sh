#!/bin/sh
# Stands in for e2e_tests.exe in batches_test.sh: five scenarios, each with its
# batch, printed as GoogleTest prints them. FAKE_PLAN holds "name behaviour"
# lines: pass (the default), fail, fail-once (passes when tried again), skip,
# crash (fails, then the program dies before the rest; passes when tried again),
# hang, exit-after (a clean summary, then exit 1). A scenario run outside its batch skips itself, as the
# real ones do. Each run appends "batch filter" to $FAKE_STATE/runs.
set -uf

SCENARIOS="ByEar.Heard plain
Keys/SessionScenario.Step/0 stand-ins
Keys/SessionScenario.Step/1 stand-ins
Remote.Obeys stand-ins
TwoMonitors.Moves two-monitors"

filter="*"
list=""
for argument; do
    case $argument in
    --gtest_filter=*) filter=${argument#--gtest_filter=} ;;
    --gtest_list_tests) list=yes ;;
    esac
done

# GoogleTest's filter: positive patterns, then - and negative ones, : between.
matches() {
    positive=${filter%%-*}
    negative=""
    case $filter in *-*) negative=${filter#*-} ;; esac
    [ -n "$positive" ] || positive="*"
    hit=""
    for pattern in $(echo "$positive" | tr : ' '); do
        # shellcheck disable=SC2254 # a pattern on purpose
        case $1 in $pattern) hit=yes ;; esac
    done
    for pattern in $(echo "$negative" | tr : ' '); do
        # shellcheck disable=SC2254
        case $1 in $pattern) hit="" ;; esac
    done
    [ -n "$hit" ]
}

behaviour() {
    printf '%s\n' "${FAKE_PLAN:-}" | awk -v n="$1" '$1 == n { print $2; found = 1 } END { if (!found) print "pass" }'
}

selected=$(printf '%s\n' "$SCENARIOS" | while read -r name batch; do
    if matches "$name"; then echo "$name $batch"; fi
done)

if [ -n "$list" ]; then
    printf '%s\n' "$selected" | awk 'NF { split($1, p, "."); if (p[1] != suite) { suite = p[1]; print suite "." } print "  " p[2] }'
    exit 0
fi

echo "${TAFELTEMPO_E2E_BATCH:-none} $filter" >>"$FAKE_STATE/runs"
count=$(printf '%s\n' "$selected" | grep -c .)
echo "[==========] Running $count tests from 1 test suite."
failed=""
skipped=""
passed=0
end=0
while read -r name batch; do
    [ -n "$name" ] || continue
    echo "[ RUN      ] $name"
    what=$(behaviour "$name")
    [ "$batch" = "${TAFELTEMPO_E2E_BATCH:-}" ] || what=skip
    tried="$FAKE_STATE/tried.$(echo "$name" | tr / _)"
    case $what in
    fail-once | crash)
        [ -e "$tried" ] && what=pass
        [ "$what" = fail-once ] && what=fail
        touch "$tried"
        ;;
    esac
    case $what in
    pass) echo "[       OK ] $name (12 ms)"; passed=$((passed + 1)) ;;
    fail | crash) echo "e2e.cpp(3): error: the title reads otherwise"
        echo "[  FAILED  ] $name (40 ms)"; failed="$failed $name" ;;
    skip) echo "e2e.cpp(9): Skipped"; echo "[  SKIPPED ] $name (0 ms)"; skipped="$skipped $name" ;;
    hang) exec sleep 600 ;;
    exit-after) echo "[       OK ] $name (12 ms)"; passed=$((passed + 1)); end=1 ;;
    esac
    [ "$what" = crash ] && exit 3
done <<LIST
$selected
LIST
echo "[==========] $count tests from 1 test suite ran. (100 ms total)"
echo "[  PASSED  ] $passed tests."
if [ -n "$skipped" ]; then
    echo "[  SKIPPED ] $(echo $skipped | wc -w) tests, listed below:"
    for n in $skipped; do echo "[  SKIPPED ] $n"; done
fi
if [ -n "$failed" ]; then
    echo "[  FAILED  ] $(echo $failed | wc -w) tests, listed below:"
    for n in $failed; do echo "[  FAILED  ] $n"; done
    exit 1
fi
exit $end
