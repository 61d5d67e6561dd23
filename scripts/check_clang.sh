#!/usr/bin/env bash
# Fails when Debian's clang (clang++) cannot compile a C++ file of the build,
# or warns on one, under the project's own flags (-Wall -Wextra -Werror):
# configures build-clang/ with clang++ as the compiler, generates the Qt code
# (moc, rcc) the files include, and runs clang++ -fsyntax-only over every
# compile command: the core and the windows, the program, the tests, the
# benchmarks. Names each file that fails, with clang's message.
#
#   scripts/check_clang.sh [-j N]   (N parallel checks; default: the cores)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [ "${1:-}" = "-j" ]; then
  jobs=${2:?"-j takes a number"}
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is missing: sudo apt-get install clang" >&2
  exit 1
fi

build_dir=build-clang
mkdir -p "$build_dir"
# No launcher: nothing is compiled, only checked.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVEX_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER= \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$build_dir/configure.log" 2>&1 || {
  cat "$build_dir/configure.log"
  exit 1
}

# The generated sources and headers (moc, rcc): every *_autogen target.
mapfile -t generated < <(ninja -C "$build_dir" -t targets all |
  sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$/\1/p' | sort -u)
if [ ${#generated[@]} -gt 0 ]; then
  cmake --build "$build_dir" -j "$jobs" --target "${generated[@]}" >/dev/null
fi

exec /usr/bin/python3 - "$build_dir/compile_commands.json" "$jobs" <<'PYTHON'
import json
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

commands_file, jobs = sys.argv[1], int(sys.argv[2])
entries = json.load(open(commands_file))


def syntax_only(entry):
    """The entry's own command, checking the file in place of compiling it."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            kept.append(word)
    return kept[:1] + ["-fsyntax-only"] + kept[1:]


def check(entry):
    run = subprocess.run(syntax_only(entry), cwd=entry["directory"], capture_output=True,
                         text=True)
    return entry["file"], run.returncode, run.stdout + run.stderr


with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
    results = list(pool.map(check, entries))
failed = [(file, output) for file, code, output in results if code != 0 or output.strip()]
for file, output in failed:
    print(f"clang: {file}\n{output}")
print(f"clang: {len(entries) - len(failed)} of {len(entries)} files compile without a warning")
sys.exit(1 if failed else 0)
PYTHON
