#!/usr/bin/env python3
"""CTest's verdict on an entry that runs one or several test cases.

Every entry of the suite (one a case, or added by name with a filter of
cases) must have the properties that decide a verdict that this entry has:
an exit code that marks a skip, and nothing read from the output; and every
entry that runs a GoogleTest program runs it through run_case.sh, which fails
the entry when the program ended before its run of cases did. Then runs
entries of the fixed cases of skip_rule_cases under CTest, each with those
properties and through run_case.sh, and checks the verdicts: one failing and
one skipped case fail the entry, only skipped cases show it skipped, passing
cases pass it with or without a skipped one, a filter that names no case
fails it, a failure fails it whatever the output holds (a skip line, a
skipped case whose suite then fails), and a case that ends the process
(exit code 0 or the skip code) fails it, before or after other cases. CTest
itself must fail when one entry failed.

The suite's entries are read from a copy of its test files: CTest rewrites
the log of the folder it runs in, and the suite running this check writes its
own log there. The check fails when that log was touched.

Usage: skip_rule_test.py <ctest> <build folder> <this entry's name> <skip_rule_cases>
                         <run_case.sh>
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

VERDICT_PROPERTIES = ("SKIP_RETURN_CODE", "SKIP_REGULAR_EXPRESSION", "PASS_REGULAR_EXPRESSION",
                      "FAIL_REGULAR_EXPRESSION", "WILL_FAIL")

ENTRIES = {  # name: (gtest filter, verdict)
    "fail_and_skip": ("Skips.*:Fails.*", "Failed"),
    "skip_then_fail": ("Fails.*:Skips.*", "Failed"),
    "only_skip": ("Skips.*", "Skipped"),
    "pass": ("Passes.*", "Passed"),
    "pass_and_skip": ("Passes.*:Skips.*", "Passed"),
    "no_case": ("NoSuchSuite.*", "Failed"),
    "skip_in_failing_suite": ("SkipsInASuiteThatFails.*", "Failed"),
    "fail_printing_skip_line": ("FailsPrintingASkipLine.*", "Failed"),
    "exit_zero": ("ExitsWithCodeZero.*", "Failed"),
    "pass_then_exit_zero": ("Passes.*:ExitsWithCodeZero.*", "Failed"),
    "exit_zero_then_pass": ("ExitsWithCodeZero.*:PassesAfterAnExit.*", "Failed"),
    "exit_skip_code": ("ExitsWithTheSkipCode.*", "Failed"),
}


def cmake_quote(text):
    return "[==[" + text + "]==]"


def verdict_properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])
            if p["name"] in VERDICT_PROPERTIES}


def read_entries(ctest, build):
    """The suite's entries as CTest lists them, read from a copy of the test
    files of the build folder, so that the folder's own log stays as it is."""
    with tempfile.TemporaryDirectory() as copy:
        for folder, subfolders, files in os.walk(build):
            subfolders[:] = [f for f in subfolders if f != "Testing"]
            if "CTestTestfile.cmake" in files:
                target = Path(copy, os.path.relpath(folder, build))
                target.mkdir(parents=True, exist_ok=True)
                shutil.copy(Path(folder, "CTestTestfile.cmake"), target)
        shown = subprocess.run([ctest, "--show-only=json-v1"], cwd=copy, check=True,
                               capture_output=True, text=True).stdout
    return json.loads(shown)["tests"]


def suite_properties(ctest, build, name, run_case):
    """This entry's verdict properties, the entries whose own differ, and the
    entries that run a test program other than through run_case.sh."""
    tests = read_entries(ctest, build)
    own = [test for test in tests if test["name"] == name]
    if len(own) != 1:
        sys.exit(f"{name} is not one entry of the suite in {build}")
    properties = verdict_properties(own[0])
    others = [f"{test['name']}: {verdict_properties(test)}" for test in tests
              if verdict_properties(test) != properties]
    runs_cases = [test for test in tests
                  if any(str(word).startswith("--gtest_filter=") for word in test["command"])]
    unchecked = [f"{test['name']}: {' '.join(test['command'][:2])} ..." for test in runs_cases
                 if Path(test["command"][0]).resolve() != Path(run_case).resolve()]
    if not runs_cases:
        unchecked.append("no entry runs a test program")
    return properties, len(tests), others, unchecked


def logs_of(build):
    """The suite's own logs in the build folder: each one's file, size and first bytes."""
    logs = {}
    for log in Path(build, "Testing", "Temporary").glob("LastTest*.log*"):
        try:
            with open(log, "rb") as file:
                logs[log.name] = (os.fstat(file.fileno()).st_ino, os.fstat(file.fileno()).st_size,
                                  file.read(4096))
        except FileNotFoundError:
            pass
    return logs


def touched_logs(before, after):
    """The logs that were rewritten, replaced or taken away; a log may only grow."""
    faults = []
    for name, (inode, size, start) in before.items():
        if name not in after:
            faults.append(f"the suite's log {name} was taken away")
            continue
        now_inode, now_size, now_start = after[name]
        if now_inode != inode or now_size < size or now_start[:len(start)] != start:
            faults.append(f"the suite's log {name} was rewritten ({size} bytes, then {now_size})")
    return faults


def property_value(value):
    if isinstance(value, list):
        value = ";".join(str(v) for v in value)
    if isinstance(value, bool):
        value = "TRUE" if value else "FALSE"
    return cmake_quote(str(value))


def main():
    ctest, build, name, cases, run_case = sys.argv[1:6]
    logs = logs_of(build)
    properties, entries, others, unchecked = suite_properties(ctest, build, name, run_case)
    if "SKIP_RETURN_CODE" not in properties:
        sys.exit(f"{name} has no SKIP_RETURN_CODE: a run whose cases all skipped shows as failed")
    print(f"verdict properties: {properties}; {entries - len(others)} of {entries} entries")
    with tempfile.TemporaryDirectory() as folder:
        lines = []
        for entry, (test_filter, _) in ENTRIES.items():
            lines.append(f"add_test({entry} {cmake_quote(run_case)} {cmake_quote(cases)} "
                         f"{cmake_quote('--gtest_filter=' + test_filter)})")
            if properties:
                values = " ".join(f"{key} {property_value(value)}"
                                  for key, value in properties.items())
                lines.append(f"set_tests_properties({entry} PROPERTIES {values})")
        Path(folder, "CTestTestfile.cmake").write_text("\n".join(lines) + "\n")
        run = subprocess.run([ctest, "--timeout", "120"], cwd=folder, capture_output=True,
                             text=True)
    print(run.stdout)
    verdicts = dict(re.findall(r"Test +#\d+: (\S+) \.+ *(?:\*\*\*)?(\w+)", run.stdout))
    faults = [f"{entry} ({test_filter}): {verdicts.get(entry, 'not run')}, not {verdict}"
              for entry, (test_filter, verdict) in ENTRIES.items()
              if verdicts.get(entry) != verdict]
    faults += [f"an entry with other verdict properties: {other}" for other in others[:20]]
    if len(others) > 20:
        faults.append(f"... {len(others)} such entries in all")
    faults += [f"an entry that runs its test program without run_case.sh: {entry}"
               for entry in unchecked[:20]]
    if run.returncode == 0:
        faults.append("ctest exited 0 although entries failed")
    faults += touched_logs(logs, logs_of(build))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
