#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in build-fuzz/ and runs one:
#   scripts/fuzz.sh <stat_file|season_loader|stat_import> [seconds, default 600] [libFuzzer options]
# The corpus starts from the season files of data/ and the files of tests/data/
# and grows in build-fuzz/corpus/<target>/; findings go to build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?"which target: stat_file, season_loader or stat_import"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
build_dir=build-fuzz
clang=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}

cmake -S . -B "$build_dir" -G Ninja -DTAVEX_FUZZ=ON -DBUILD_GUI=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$build_dir" --target "fuzz_$target"

corpus="$build_dir/corpus/$target"
findings="$build_dir/findings/$target"
mkdir -p "$corpus" "$findings"
case "$target" in
  season_loader) seeds=(data/*.nfl tests/data/*/*.nfl) ;;
  *) seeds=(tests/data/*/*.01) ;;
esac
for seed in "${seeds[@]}"; do
  cp -n "$seed" "$corpus/${seed//\//_}"
done

exec "$build_dir/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus"
