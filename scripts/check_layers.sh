#!/usr/bin/env bash
# Checks the layers of src/ from the #include lines of its files:
#  - the graph of includes between the folders of src/ has no cycle;
#  - a core file (outside every ui/ folder and outside app/) includes no Qt
#    header and no header of a ui/ folder.
# Prints each fault and exits 1 when there is one.
#   scripts/check_layers.sh [source folder, default src/ of this checkout]
set -euo pipefail
source_folder=${1:-"$(dirname "$0")/../src"}
exec /usr/bin/python3 - "$source_folder" <<'PYTHON'
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
edges = {}    # folder -> {folder it includes: first file that does}
faults = []

for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    parts = path.relative_to(src).parts
    folder = parts[0]
    core = "ui" not in parts[1:-1] and folder != "app"
    edges.setdefault(folder, {})
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = include.match(line)
        if not match:
            continue
        kind, name = match.groups()
        where = f"{path.relative_to(src)}:{number}"
        if kind == "<":
            if core and re.match(r"Q[A-Za-z]|Qt[A-Za-z]*/", name):
                faults.append(f"{where}: a core file includes the Qt header <{name}>")
            continue
        target = name.split("/")
        if core and "ui" in target[1:-1]:
            faults.append(f'{where}: a core file includes the window header "{name}"')
        if len(target) > 1 and (src / target[0]).is_dir() and target[0] != folder:
            edges[folder].setdefault(target[0], where)

# Depth-first search for cycles; each one is printed with the lines that make it.
state = {}
stack = []

def visit(folder):
    state[folder] = "open"
    stack.append(folder)
    for target in sorted(edges.get(folder, {})):
        if state.get(target) == "open":
            cycle = stack[stack.index(target):] + [target]
            links = [f"{a} -> {b} ({edges[a][b]})" for a, b in zip(cycle, cycle[1:])]
            faults.append("folders include each other: " + "; ".join(links))
        elif target not in state:
            visit(target)
    stack.pop()
    state[folder] = "done"

for folder in sorted(edges):
    if folder not in state:
        visit(folder)

for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
print(f"layers: {len(edges)} folders, no cycle, the core free of Qt and window headers")
PYTHON
