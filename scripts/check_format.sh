#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/, bench/ or fuzz/ differs from what
# clang-format makes of it under the checked-in .clang-format, and names each
# such file. scripts/check_format.sh --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench fuzz -path tests/data -prune -o \
  \( -name '*.h' -o -name '*.cpp' \) -print | sort)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -oE '^[^:]+\.(h|cpp)' "$report" | sort -u | sed 's/^/not formatted: /'
  echo "scripts/check_format.sh --fix formats them."
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format has them"
