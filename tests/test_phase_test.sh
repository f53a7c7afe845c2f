#!/bin/sh
# What tests/test_phase.sh counts of a test tree's output, as a table: GoogleTest
# in full and brief, behind ctest -V, a program that fails after its summary or
# dies before it, the plain "N passed, N failed" line, libFuzzer, and a command
# that says nothing.
set -u

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0

# A case: its name, the output (printf's escapes), the command's exit status,
# and the results line's passed, failed, skipped and verdict that must follow.
check() {
    printf "$2" >"$work/output"
    : >"$work/results"
    sh "$here/test_phase.sh" "$work/results" test "$1" sh -c "cat '$work/output'; exit $3" >/dev/null 2>&1
    got=$(cut -f3,4,5,8 "$work/results" | tr '\t' ' ')
    if [ "$got" = "$4" ]; then
        passes=$((passes + 1))
        echo "ok: $1"
    else
        failures=$((failures + 1))
        echo "FAILED: $1: '$got', not '$4'"
    fi
}

RAN='[==========] 3 tests from 1 test suite ran. (5 ms total)\n'
check "gtest, all passed" "[ RUN      ] A.a\n[       OK ] A.a (1 ms)\n$RAN[  PASSED  ] 3 tests.\n" 0 "3 0 0 passed"
check "gtest, one failed" "$RAN[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] A.b\n\n 1 FAILED TEST\n" 1 \
    "2 1 0 exit 1"
check "gtest brief, one skipped" "$RAN[  PASSED  ] 2 tests.\n[  SKIPPED ] 1 test.\n" 0 "2 0 1 passed"
check "gtest brief, one failed, at the end of the output" "$RAN[  PASSED  ] 2 tests.\n" 1 "2 1 0 exit 1"
# ctest -V: two programs and a script test; the second program's leak check fails it after its summary.
check "ctest, a program failed after its summary" \
    "1: ${RAN}1: [  PASSED  ] 3 tests.\n1/3 Test #1: unit_tests ....   Passed    0.5 sec\n2: [==========] 4 tests from 2 test suites ran. (1 ms total)\n2: [  PASSED  ] 4 tests.\n2: ==1==ERROR: LeakSanitizer\n2/3 Test #2: net_tests ....***Failed    0.5 sec\n3/3 Test #3: web_page_render ....   Passed    0.1 sec\n" \
    8 "8 1 0 exit 8"
check "ctest, a program died before its summary" \
    "1: [ RUN      ] A.a\n1/2 Test #1: unit_tests ....***Exception: SegFault  0.1 sec\n2/2 Test #2: web_page_script ....   Passed    0.1 sec\n" \
    8 "1 1 0 exit 8"
check "a plain closing line" "# Installing\nok\n41 passed, 1 failed\n" 1 "41 1 0 exit 1"
check "libFuzzer" "INFO: seed\nDone 1000 runs in 30 second(s)\n" 0 "1 0 0 passed"
check "nothing counted, passed" "check_assets: all good\n" 0 "1 0 0 passed"
check "nothing counted, failed" "check_assets: missing start.wav\n" 1 "0 1 0 exit 1"
check "everything skipped" "$RAN[  PASSED  ] 0 tests.\n[  SKIPPED ] 3 tests.\n" 0 "0 0 3 nothing ran"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
