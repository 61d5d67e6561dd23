#!/usr/bin/env bash
# The layer check on a made-up tree with one fault of each kind: it names each
# and fails; on the same tree without them it passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check_layers.sh"
fixture="$root/tests/data/layers/src"

if output=$("$check" "$fixture"); then
  echo "the check passed a tree with faults:"; echo "$output"; exit 1
fi
for fault in \
  'high/c.cpp:1: a core file includes the window header "high/ui/w.h"' \
  'high/c.cpp:2: a core file includes the Qt header <QtCore/QString>' \
  'folders include each other: low -> mid (low/a.h:3); mid -> low (mid/b.h:2)'; do
  if ! grep -qxF "$fault" <<<"$output"; then
    echo "not reported: $fault"; echo "$output"; exit 1
  fi
done
# A window header may include Qt, and a lower folder alone is no cycle.
[ "$(grep -c . <<<"$output")" -eq 3 ] || { echo "more faults than made:"; echo "$output"; exit 1; }

clean=$(mktemp -d)
trap 'rm -rf "$clean"' EXIT
cp -r "$fixture"/. "$clean"
sed -i '/mid\/b.h/d' "$clean/low/a.h"
sed -i '/high\/ui\/w.h/d; /QtCore/d' "$clean/high/c.cpp"
"$check" "$clean"
