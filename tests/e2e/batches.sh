# The end-to-end run's batches and their verdicts: which batch each scenario
# belongs to, each batch run once under a time limit, a failed scenario tried
# once more, and a batch that skipped, crashed or hung failing whatever a retry
# says. Sourced by run.sh and by batches_test.sh; runs nothing by itself.
#
# Whoever sources it sets scenario_command, the command that runs the
# scenarios' program (split into words; GoogleTest's arguments go after it), and defines:
#   enter_batch NAME              makes the batch's prefix and display; non-zero: it cannot run
#   leave_batch NAME              ends whatever the batch left running
# and may set:
#   results_file                  a file that gets one tab-separated line per batch
#   E2E_BATCHES                   the batches this run makes (default: all of them)
#   E2E_LIMIT_BASE, E2E_LIMIT_EACH  a batch's time limit: base + each per scenario, seconds

E2E_ALL_BATCHES="plain stand-ins two-monitors"

# The batch of a scenario ("Instance/Fixture.Case/0"), by its fixture: the by-ear
# scenarios and a phone with nothing standing in need a prefix as a new user has
# it; two monitors need Xvnc; everything else the stand-ins' prefix.
batch_of() {
    fixture=${1%%.*}
    fixture=${fixture##*/}
    case $fixture in
    ByEar | ByEarBrokenSignal | RemoteNewUser) echo plain ;;
    TwoMonitors) echo two-monitors ;;
    *) echo stand-ins ;;
    esac
}

# GoogleTest's list (--gtest_list_tests) as one full name a line.
scenario_names() {
    awk '{ sub(/\r$/, "") }
         /^[^ ]/ { suite = $1; next }
         /^  [^ ]/ { print suite $1 }'
}

# Reads a batch's output on standard input; prints "ran ok skipped closed" and
# then the failed and the skipped names, one a line, as "F name" and "S name".
# closed is 1 when GoogleTest printed its closing line ("N tests from M test
# suites ran"), which a crash, a kill or a hang never reaches.
tally_output() {
    awk '{ sub(/\r$/, "") }
         /^\[       OK \] .* \([0-9]+ ms\)$/ { ok++ }
         /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { name = $4; sub(/,$/, "", name); failed[name] = 1 }
         /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { skipped[$4] = 1; nskip++ }
         /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\./ { closed = 1 }
         END {
             nfail = 0; for (n in failed) nfail++
             printf "%d %d %d %d\n", ok + nfail + nskip, ok, nskip, closed
             for (n in failed) print "F " n
             for (n in skipped) print "S " n
         }'
}

# The names given as a GoogleTest filter. With whole_suites set, every suite is
# named as Suite.* (short enough for any command line): for a batch of the
# whole list, where each suite's scenarios are all in it.
names_filter() {
    if [ -n "$whole_suites" ]; then
        sed 's/\.[^.]*$/.*/' | sort -u | paste -sd: -
    else
        paste -sd: -
    fi
}

# Runs the scenarios named on the lines of file $2 in batch $1, under the batch's
# time limit, output streamed and kept in $3; sets run_status (124 when it hung)
# and run_tally (tally_output's first line), the failed names in $3.failed and
# the skipped ones in $3.skipped.
run_names() {
    run_log=$3
    limit=$((${E2E_LIMIT_BASE:-120} + ${E2E_LIMIT_EACH:-10} * $(wc -l <"$2")))
    filter=$(names_filter <"$2")
    export TAFELTEMPO_E2E_BATCH="$1"
    shift 3
    # Into a file, streamed from there: a program the scenarios started may
    # keep a pipe open long after they ended.
    # shellcheck disable=SC2086 # the command's words
    timeout -k 10 "$limit" $scenario_command --gtest_filter="$filter" "$@" >"$run_log" 2>&1 &
    program=$!
    tail -s 0.2 -n +1 -f --pid=$program "$run_log" &
    streamer=$!
    wait $program
    run_status=$?
    wait $streamer
    tally_output <"$run_log" >"$run_log.tally"
    run_tally=$(head -n 1 "$run_log.tally")
    sed -n 's/^F //p' "$run_log.tally" | sort >"$run_log.failed"
    sed -n 's/^S //p' "$run_log.tally" | sort >"$run_log.skipped"
}

# Why the last run_names of $1 scenarios went wrong beyond failed scenarios,
# or nothing: a hang, no closing summary, fewer ran than named, a skip, a bad exit.
run_fault() {
    # shellcheck disable=SC2086 # the tally's four numbers
    set -- "$1" $run_tally
    if [ "$run_status" -eq 124 ] || [ "$run_status" -eq 137 ]; then
        echo "hung: ended after $limit s"
    elif [ "$5" -ne 1 ]; then
        echo "ended without GoogleTest's summary (exit $run_status): crashed or killed"
    elif [ "$2" -ne "$1" ]; then
        echo "ran $2 of $1 scenarios"
    elif [ "$4" -gt 0 ]; then
        echo "skipped in its own batch: $(paste -sd' ' - <"$run_log.skipped")"
    elif [ "$run_status" -ne 0 ] && [ ! -s "$run_log.failed" ]; then
        echo "exit $run_status with no scenario failed"
    fi
}

# Runs batch $1 on the names in file $2; the rest are GoogleTest's other
# arguments. Prints its verdict, appends its line to results_file, returns 1 when
# it failed.
run_batch() {
    batch=$1
    names=$2
    shift 2
    count=$(wc -l <"$names")
    log="$work/$batch.log"
    started=$(date +%s)
    echo "run.sh: batch $batch: $count scenarios"
    retried=""
    passed=0
    failed=$count
    if ! enter_batch "$batch"; then
        fault="could not be made"
    else
        whole_suites=""
        [ -z "$user_filter" ] && whole_suites=yes
        run_names "$batch" "$names" "$log" "$@"
        whole_suites=""
        fault=$(run_fault "$count")
        passed=$(echo "$run_tally" | cut -d' ' -f2)
        failed=$((count - passed))
        if [ -z "$fault" ] && [ -s "$log.failed" ]; then
            # Once more on their own: a loaded machine can starve Wine or the
            # sound server for a moment, which is not the clock's fault.
            retried=$(paste -sd' ' - <"$log.failed")
            echo "run.sh: batch $batch: failed once, tried again on their own: $retried"
            retry_names="$log.failed"
            log="$work/$batch.retry.log"
            run_names "$batch" "$retry_names" "$log" "$@"
            fault=$(run_fault "$(wc -l <"$retry_names")")
            again=$(echo "$run_tally" | cut -d' ' -f2)
            passed=$((passed + again))
            failed=$((count - passed))
            [ -z "$fault" ] && [ "$failed" -gt 0 ] && fault="failed twice: $(paste -sd' ' - <"$log.failed")"
        fi
    fi
    leave_batch "$batch"
    seconds=$(($(date +%s) - started))
    verdict=${fault:-passed}
    echo "run.sh: batch $batch: $verdict"
    [ -n "${results_file:-}" ] && printf 'e2e\t%s\t%d\t%d\t%d\t%d\t%s\t%s\n' \
        "$batch" "$passed" "$failed" 0 "$seconds" "${retried:--}" "$verdict" >>"$results_file"
    batch_lines="$batch_lines$(printf '  %-13s %4d passed %4d failed %5d s  retried: %s  %s' \
        "$batch" "$passed" "$failed" "$seconds" "${retried:-none}" "$verdict")
"
    [ -z "$fault" ]
}

# The whole run: lists the scenarios the arguments select, puts each in its
# batch, runs every batch that has any, and prints a summary. Returns 1 when a
# batch failed or nothing was selected.
run_e2e() {
    user_filter=""
    for argument; do
        shift
        case $argument in
        --gtest_filter=*) user_filter=${argument#--gtest_filter=} ;;
        *) set -- "$@" "$argument" ;;
        esac
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/tafeltempo-batches.XXXXXX")
    batch_lines=""
    status=0
    if ! enter_batch list; then
        echo "run.sh: the scenarios could not be listed" >&2
        rm -rf "$work"
        return 1
    fi
    # shellcheck disable=SC2086 # the command's words
    $scenario_command --gtest_list_tests ${user_filter:+"--gtest_filter=$user_filter"} >"$work/list" 2>&1
    leave_batch list
    scenario_names <"$work/list" >"$work/all"
    if [ ! -s "$work/all" ]; then
        echo "run.sh: no scenario matches '${user_filter:-*}'" >&2
        cat "$work/list" >&2
        rm -rf "$work"
        return 1
    fi
    while read -r name; do
        echo "$name" >>"$work/names.$(batch_of "$name")"
    done <"$work/all"
    not_made=""
    for batch in $E2E_ALL_BATCHES; do
        [ -s "$work/names.$batch" ] || continue
        case " ${E2E_BATCHES:-$E2E_ALL_BATCHES} " in
        *" $batch "*) run_batch "$batch" "$work/names.$batch" "$@" || status=1 ;;
        *)
            skipped=$(wc -l <"$work/names.$batch")
            not_made="$not_made$batch ($skipped) "
            [ -n "${results_file:-}" ] && printf 'e2e\t%s\t0\t0\t%d\t0\t-\tbatch not made in this run\n' \
                "$batch" "$skipped" >>"$results_file"
            batch_lines="$batch_lines$(printf '  %-13s %4d skipped: batch not made in this run' "$batch" "$skipped")
"
            ;;
        esac
    done
    echo "run.sh: batches"
    printf '%s' "$batch_lines"
    [ -n "$not_made" ] && echo "run.sh: skipped, as this run makes no batch for them: $not_made"
    rm -rf "$work"
    return $status
}
