#!/bin/sh
# run.sh's decisions, with fake_scenarios.sh in place of the scenarios' program:
# which batch runs what, the retry, and every way a batch fails (a skip in its
# own batch, a crash after a failure, a hang, nothing run, a filter that matches
# nothing, a bad exit after a clean summary), as one table.
set -u

here=$(cd "$(dirname "$0")" && pwd)
. "$here/batches.sh"

scenario_command="sh $here/fake_scenarios.sh"
enter_batch() {
    echo "enter $1" >>"$FAKE_STATE/hooks"
    [ "$1" != "${FAKE_UNMAKEABLE:-}" ]
}
leave_batch() { echo "leave $1" >>"$FAKE_STATE/hooks"; }

passes=0
failures=0
# A case: its name, the plan (";" between lines), run.sh's arguments, the
# batches made ("" for all), the exit status, and patterns that must each match
# a line of the output, of the batches' runs ("batch filter") or of the results
# file ("|" between patterns, each "out:", "runs:", "!runs:" or "results:" first).
check() {
    name=$1 plan=$2 args=$3 batches=$4 want_status=$5 patterns=$6
    FAKE_STATE=$(mktemp -d)
    export FAKE_STATE
    FAKE_PLAN=$(printf '%s' "$plan" | tr ';' '\n')
    export FAKE_PLAN
    results_file="$FAKE_STATE/results"
    : >"$FAKE_STATE/runs"
    : >"$results_file"
    # shellcheck disable=SC2086 # the arguments' words
    ( E2E_BATCHES=$batches; [ -n "$batches" ] || unset E2E_BATCHES; run_e2e $args ) >"$FAKE_STATE/out" 2>&1
    got_status=$?
    wrong=""
    [ "$got_status" -eq "$want_status" ] || wrong="exit $got_status, not $want_status"
    old_ifs=$IFS
    IFS='|'
    for pattern in $patterns; do
        IFS=$old_ifs
        case $pattern in
        out:*) grep -q -- "${pattern#out:}" "$FAKE_STATE/out" || wrong="$wrong; no output line like '${pattern#out:}'" ;;
        runs:*) grep -qx -- "${pattern#runs:}" "$FAKE_STATE/runs" || wrong="$wrong; no run '${pattern#runs:}'" ;;
        !runs:*) ! grep -qx -- "${pattern#!runs:}" "$FAKE_STATE/runs" || wrong="$wrong; a run '${pattern#!runs:}'" ;;
        results:*) grep -q -- "$(printf '%s' "${pattern#results:}" | sed 's/ /\t/g')" "$results_file" ||
            wrong="$wrong; no results line like '${pattern#results:}'" ;;
        esac
    done
    IFS=$old_ifs
    if [ -z "$wrong" ]; then
        passes=$((passes + 1))
        echo "ok: $name"
    else
        failures=$((failures + 1))
        echo "FAILED: $name: $wrong"
        sed 's/^/    /' "$FAKE_STATE/out" "$FAKE_STATE/runs"
    fi
    rm -rf "$FAKE_STATE"
}

E2E_LIMIT_BASE=20
E2E_LIMIT_EACH=0

# Every scenario in its own batch, each batch once, suites named whole.
check "all pass" "" "" "" 0 \
    "runs:plain ByEar.*|runs:stand-ins Keys/SessionScenario.*:Remote.*|runs:two-monitors TwoMonitors.*|results:e2e plain 1 0 0|results:e2e stand-ins 3 0 0|results:e2e two-monitors 1 0 0|out:stand-ins *3 passed *0 failed"
# A failure tried once more on its own, which passes: named in the summary and in the results.
check "retried and passed" "Remote.Obeys fail-once" "" "" 0 \
    "runs:stand-ins Remote.Obeys|out:tried again on their own: Remote.Obeys|results:e2e stand-ins 3 0 0 [0-9]* Remote.Obeys passed|out:retried: Remote.Obeys"
check "failed twice" "Remote.Obeys fail" "" "" 1 \
    "out:failed twice: Remote.Obeys|results:e2e stand-ins 2 1 0"
# The program dies after a failure: whatever the retry says, the batch failed.
check "crash after a failure" "Keys/SessionScenario.Step/0 crash" "" "" 1 \
    "out:ended without GoogleTest's summary|!runs:stand-ins Keys/SessionScenario.Step/0|results:e2e stand-ins 0 3 0"
check "skipped in its own batch" "Remote.Obeys skip" "" "" 1 \
    "out:skipped in its own batch: Remote.Obeys|results:e2e stand-ins 2 1 0"
check "every scenario of a batch skips" "ByEar.Heard skip" "" "" 1 \
    "out:batch plain: skipped in its own batch: ByEar.Heard|results:e2e plain 0 1 0"
check "a filter that matches nothing" "" "--gtest_filter=Nothing*" "" 1 \
    "out:no scenario matches 'Nothing\*'"
E2E_LIMIT_BASE=2
check "hung" "Remote.Obeys hang" "" "" 1 \
    "out:batch stand-ins: hung|results:e2e stand-ins 2 1 0"
E2E_LIMIT_BASE=20
check "exit 1 after a clean summary" "Remote.Obeys exit-after" "" "" 1 \
    "out:exit 1 with no scenario failed"
# A filter: only the batches with a scenario it selects, by name.
check "a filter within one batch" "" "--gtest_filter=Keys*" "" 0 \
    "runs:stand-ins Keys/SessionScenario.Step/0:Keys/SessionScenario.Step/1|!runs:plain ByEar.*|results:e2e stand-ins 2 0 0"
# A batch this run does not make: its scenarios are said to be skipped, and that is no failure.
check "a batch not made" "" "" "plain stand-ins" 0 \
    "out:skipped, as this run makes no batch for them: two-monitors (1)|results:e2e two-monitors 0 0 1|!runs:two-monitors TwoMonitors.*"
FAKE_UNMAKEABLE=two-monitors
check "a batch that cannot be made" "" "" "" 1 \
    "out:batch two-monitors: could not be made|results:e2e two-monitors 0 1 0"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
