#!/usr/bin/env bash
# Runs every test as ./test.sh does (the packages, the build, then CTest with
# one job per core) while other work keeps the machine busy: busy processes
# that only spin, and a memory toucher that keeps allocating fresh memory,
# touching every page of it and freeing it again. No test may fail for it.
#
#   scripts/test_under_load.sh [--busy N] [--memory MB] [--two-cores] [ctest options]
#
#   --busy N      spinning processes beside the tests (default: twice the cores)
#   --memory MB   the most the memory toucher holds at once (default: 1536)
#   --two-cores   the build, the tests and the load all on cores 0 and 1 only
#
# Further options go to CTest (for example -R Rtf). The load starts after the
# build and ends with the script, however it ends. Prints how long the tests
# took; the exit code is CTest's.
set -euo pipefail
cd "$(dirname "$0")/.."

busy=""
memory_mb=1536
two_cores=""
ctest_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --busy) busy=${2:?"--busy takes a number"}; shift 2 ;;
    --memory) memory_mb=${2:?"--memory takes a number of MB"}; shift 2 ;;
    --two-cores) two_cores=1; shift ;;
    *) ctest_options+=("$1"); shift ;;
  esac
done

if [ -n "$two_cores" ] && [ -z "${TAVEX_LOAD_PINNED:-}" ]; then
  # Everything started from here on, nproc included, sees cores 0 and 1 only.
  export TAVEX_LOAD_PINNED=1
  args=(--two-cores --memory "$memory_mb")
  [ -n "$busy" ] && args+=(--busy "$busy")
  exec taskset -c 0,1 "$0" "${args[@]}" "${ctest_options[@]}"
fi

cores=$(nproc)
busy=${busy:-$((2 * cores))}

source scripts/deps.sh
tavex_install_packages
tavex_build

load_pids=()
stop_load() {
  local pid
  for pid in "${load_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${load_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 1 "$busy"); do
  bash -c 'while :; do :; done' &
  load_pids+=($!)
done
# Fresh memory in 64 MB blocks up to the bound, every page written, then all
# of it given back and taken again: the kernel keeps finding and clearing pages.
/usr/bin/python3 -c '
import sys
bound = int(sys.argv[1]) << 20
block = 64 << 20
while True:
    held = []
    while len(held) * block < bound:
        held.append(bytearray(block))  # zeroed, so every page is touched
    del held
' "$memory_mb" &
load_pids+=($!)

echo "Load: $busy busy processes and a memory toucher of $memory_mb MB on $cores cores" \
  "(load average $(cut -d' ' -f1-3 /proc/loadavg))"
start=$(date +%s)
status=0
tavex_run_tests "${ctest_options[@]}" || status=$?
end=$(date +%s)
echo "The tests took $((end - start)) s under load (load average $(cut -d' ' -f1-3 /proc/loadavg))"
exit "$status"
