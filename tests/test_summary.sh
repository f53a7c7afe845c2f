#!/bin/sh
# The end of make test: every phase's line (tests/test_phase.sh, tests/e2e/run.sh)
# as one table, where the time went, and last the plain "N passed, N failed" of
# the whole run, where a phase that failed without naming a test (a build, a
# crash) counts as one failure. Exits 1 when a phase failed or make said so ($3).
# Usage: tests/test_summary.sh RESULTS STARTED MAKE_STATUS
set -u
results=$1
started=$2
make_status=$3
wall=$(($(date +%s) - started))

echo
echo "== Summary of make test: $((wall / 60)) min $((wall % 60)) s in all (phases overlap on two cores)"
awk -F '\t' -v make_status="$make_status" '
    BEGIN { printf "  %-7s %-16s %7s %7s %7s %7s  %s\n", "kind", "phase", "passed", "failed", "skipped", "seconds", "verdict" }
    {
        printf "  %-7s %-16s %7s %7s %7s %7d  %s\n", $1, $2, $3, $4, $5, $6, $8
        if ($7 != "-") retried = retried "  retried in " $2 ": " $7 "\n"
        if ($1 != "run") time[$1] += $6
        if ($3 != "-") { passed += $3; failed += $4; skipped += $5 }
        if ($8 != "passed" && $8 != "batch not made in this run") {
            bad++
            # A build or a tree that failed with no test named counts once.
            if ($4 == "-" || $4 == 0) failed++
        }
    }
    END {
        printf "%s", retried == "" ? "  retried: none\n" : retried
        printf "  time by kind:"
        for (k in time) printf " %s %d s;", k, time[k]
        printf "\n"
        if (make_status != 0 && failed == 0) failed = 1
        printf "%d passed, %d failed", passed, failed
        if (skipped) printf ", %d skipped", skipped
        printf "\n"
        exit bad > 0
    }' "$results"
table_status=$?
[ "$make_status" -eq 0 ] && [ "$table_status" -eq 0 ]
