#!/bin/sh
# One phase of make test, timed and written down: an install, a build, or a
# test tree whose passed, failed and skipped tests are read off its output as
# it streams by. tests/test_summary.sh prints the lines at the end.
# Usage: tests/test_phase.sh RESULTS KIND NAME COMMAND...
#   KIND install or build: only the time and the verdict;
#   KIND test: counted from GoogleTest's closing lines (also behind ctest -V's
#     "N: "), "N passed, N failed" lines, libFuzzer's "Done" and ctest's own
#     result for a test that prints none of these; a command that fails with
#     nothing counted as failed counts one failure;
#   KIND run: the command writes its own lines (tests/e2e/run.sh, a line per
#     batch); this one says how long all of it took.
# A results line: kind, name, passed, failed, skipped, seconds, retried, verdict.
set -u

results=$1
kind=$2
name=$3
shift 3
log=$(mktemp "${TMPDIR:-/tmp}/tafeltempo-phase.XXXXXX")
trap 'rm -f "$log" "$log.status"' EXIT
started=$(date +%s)
echo "== $kind $name: $*"
{ "$@" 2>&1; echo $? >"$log.status"; } | tee "$log"
status=$(cat "$log.status")
seconds=$(($(date +%s) - started))

# Prints "passed failed skipped" of a test tree's output.
count_output() {
    awk '
        { sub(/\r$/, ""); src = "" }
        match($0, /^[0-9]+: /) { src = substr($0, 1, RLENGTH - 2); $0 = substr($0, RLENGTH + 1) }
        /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\./ {
            if (block[src]) failed += left[src]
            block[src] = 1; seen[src] = 1; left[src] = $2; next
        }
        block[src] && /^\[  PASSED  \] [0-9]+ tests?\./ { passed += $4; left[src] -= $4; next }
        block[src] && $4 ~ /^[0-9]+$/ && /^\[  SKIPPED \] [0-9]+ tests?[.,]/ { skipped += $4; left[src] -= $4; next }
        block[src] && /^\[  FAILED  \] [0-9]+ tests?, listed below/ { next }
        block[src] && !/^\[/ { failed += left[src]; if (left[src] > 0) failing[src] = 1; left[src] = 0; block[src] = 0 }
        /^([A-Za-z-]+: )?[0-9]+ passed, [0-9]+ failed/ {
            line = $0; sub(/^[A-Za-z-]+: /, "", line); split(line, w, /[ ,]+/)
            passed += w[1]; failed += w[3]; if (w[3] > 0) failing[src] = 1; seen[src] = 1
        }
        /^Done [0-9]+ runs in / { passed++ }
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
            number = $0; sub(/^.*Test +#/, "", number); sub(/:.*/, "", number)
            if (!seen[number]) {
                if ($0 ~ /  Passed /) passed++; else if ($0 ~ /Skipped|Not Run/) skipped++; else failed++
            } else if ($0 !~ /  Passed / && !failing[number]) failed++
        }
        END {
            for (s in block) if (block[s]) failed += left[s]
            printf "%d %d %d\n", passed, failed, skipped
        }' "$log"
}

verdict=passed
[ "$status" -eq 0 ] || verdict="exit $status"
case $kind in
test)
    set -- $(count_output)
    passed=$1 failed=$2 skipped=$3
    if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
    if [ "$status" -eq 0 ] && [ "$passed" -eq 0 ] && [ "$failed" -eq 0 ]; then
        if [ "$skipped" -eq 0 ]; then passed=1; else verdict="nothing ran"; fi
    fi
    ;;
*) passed=- failed=- skipped=- ;;
esac
printf '%s\t%s\t%s\t%s\t%s\t%d\t-\t%s\n' "$kind" "$name" "$passed" "$failed" "$skipped" "$seconds" "$verdict" >>"$results"
echo "== $kind $name: $verdict after $seconds s"
[ "$status" -eq 0 ] && [ "$verdict" = passed ]
