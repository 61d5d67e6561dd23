#!/bin/sh
# Runs a GoogleTest program (or a script that runs one: with_xvfb.sh ...) as
# a CTest entry, and fails the entry when the program ended before its run of
# cases did: a case that calls exit() ends the process, with exit code 0 or
# the skip code as may be, and the cases after it never run. GoogleTest makes
# the file TEST_PREMATURE_EXIT_FILE names as the run starts and removes it as
# the run ends; made here first, it also stays when the program never began
# its run. Otherwise the exit code is the program's (77: every case skipped),
# and a program ended by a signal ends this script by the same signal.
#   run_case.sh <program> [arguments]
file=$(mktemp "${TMPDIR:-/tmp}/tavex-case-run.XXXXXX") || exit 1
trap 'rm -f "$file"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
TEST_PREMATURE_EXIT_FILE=$file "$@"
code=$?
if [ "$code" -gt 128 ] && [ "$code" -lt 160 ]; then
  rm -f "$file"
  trap - EXIT INT TERM
  signal=$((code - 128))
  trap - "$signal"
  kill "-$signal" $$
  exit "$code"
fi
if [ -e "$file" ]; then
  echo "run_case.sh: the test program ended (exit code $code) before its run of cases did:" \
    "a case called exit(), or the run never began; the cases after it did not run." >&2
  exit 1
fi
exit "$code"
