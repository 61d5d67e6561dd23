#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in build-fuzz/ and runs one:
#   scripts/fuzz.sh <target> [seconds, default 600] [libFuzzer options]
# Targets: stat_file, season_loader, stat_import, rtf_reader, formula_file,
# test_template, ftp_listing. The corpus starts from the files of data/ and
# tests/data/ that the target reads and, for the last four, from files the
# program's own writers make (the target writes them at its start), and grows
# in build-fuzz/corpus/<target>/; findings go to build-fuzz/findings/<target>/.
# Memory is limited (-rss_limit_mb=512, one allocation -malloc_limit_mb=128,
# AddressSanitizer's quarantine 32 MB), so that an input whose memory grows out
# of proportion to it is a finding; a later option of the same name wins.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?"which target: stat_file, season_loader, stat_import, rtf_reader, formula_file, test_template or ftp_listing"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
build_dir=build-fuzz
clang=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}

cmake -S . -B "$build_dir" -G Ninja -DTAVEX_FUZZ=ON -DBUILD_GUI=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$build_dir" -j3 --target "fuzz_$target"

corpus="$build_dir/corpus/$target"
findings="$build_dir/findings/$target"
mkdir -p "$corpus" "$findings"
case "$target" in
  season_loader) seeds=(data/*.nfl tests/data/*/*.nfl) ;;
  rtf_reader) seeds=(tests/data/*/*.rtf) ;;
  formula_file) seeds=(data/*.fla) ;;
  test_template | ftp_listing) seeds=() ;;
  *) seeds=(tests/data/*/*.01) ;;
esac
for seed in ${seeds[@]+"${seeds[@]}"}; do
  cp -n "$seed" "$corpus/${seed//\//_}"
done

export TAVEX_FUZZ_SEEDS="$corpus"
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
exec "$build_dir/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
  -rss_limit_mb=512 -malloc_limit_mb=128 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus"
