#!/usr/bin/env bash
# Runs a command on a new virtual X display of the given size:
#   scripts/with_xvfb.sh 1280x1024 command [arguments]
# Xvfb chooses a free display number itself and names it once it takes
# connections (-displayfd), so any number of these may start at once, however
# busy the machine. The display's cookie is in a file of its own; the display
# ends with the command, whose exit code is this script's.
set -euo pipefail
screen=${1:?"screen size, such as 1280x1024"}
shift
folder=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A cookie for whichever display Xvfb chooses: the same for each of the first
# 300 display numbers (it takes the lowest free one).
export XAUTHORITY="$folder/auth"
touch "$XAUTHORITY"
cookie=$(mcookie)
for number in $(seq 0 299); do
  echo "add :$number . $cookie"
done | xauth -q source -

# -noreset: the display stays as it is when its last client leaves. A reset
# runs xkbcomp again, so each probe made before a window manager connects
# would cost one, and a busy machine could spend minutes on them.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -auth "$XAUTHORITY" \
  3>"$folder/display" 2>"$folder/log" &
xvfb=$!
# The number comes, with a newline, once the display takes connections.
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  if grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null; then
    break
  fi
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with_xvfb.sh: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
  fi
  sleep 0.05
done
if ! grep -q '^[0-9][0-9]*$' "$folder/display"; then
  echo "with_xvfb.sh: Xvfb named no display within two minutes" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$folder/display")"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
