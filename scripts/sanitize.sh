#!/usr/bin/env bash
# Builds the core and its tests without the windows, with AddressSanitizer and
# UndefinedBehaviorSanitizer, in its own folder (build-sanitize/), and runs the
# tests. Any report of either sanitizer fails the run. Unoptimised: it builds
# faster, and the tests take seconds either way. TAVEX_WERROR=ON in the
# environment fails the build on any warning, as in ./test.sh's build.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-sanitize
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build_dir" -G Ninja -DBUILD_GUI=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DTAVEX_WERROR="${TAVEX_WERROR:-OFF}" -DCMAKE_CXX_FLAGS="-O0 -g $sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  "${launcher[@]}"
# Only the test program: the benchmarks add build time and no test.
cmake --build "$build_dir" --target tavex_core_tests

export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build_dir/tavex_core_tests" --gtest_brief=1
