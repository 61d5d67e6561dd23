#!/usr/bin/env bash
# Runs a command on a new virtual X display of the given size with the openbox
# window manager, as a user's desktop would have one:
#   scripts/with_openbox.sh 1600x1000 command [arguments]
# The command starts once the manager has taken the display; its exit code is
# this script's. The display is with_xvfb.sh's.
set -euo pipefail
screen=${1:?"screen size, such as 1600x1000"}
shift
if [ -z "${TAVEX_INSIDE_XVFB:-}" ]; then
  export TAVEX_INSIDE_XVFB=1
  exec "$(dirname "$0")/with_xvfb.sh" "$screen" "$0" "$screen" "$@"
fi
log=$(mktemp)
wm=""
trap 'kill "$wm" 2>/dev/null || true; rm -f "$log"' EXIT
# The manager has the display once it names itself on the root window; on a
# busy machine that can take a while. A manager that ends before (it could not
# open the display) is started again. Without it the command does not run.
managed=""
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  if [ -z "$wm" ] || ! kill -0 "$wm" 2>/dev/null; then
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
  fi
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managed=1
    break
  fi
  sleep 0.05
done
if [ -z "$managed" ]; then
  echo "with_openbox.sh: openbox did not take the display within two minutes:" >&2
  cat "$log" >&2
  exit 1
fi
"$@"
