#!/usr/bin/env python3
"""CTest's verdict on an entry that runs one or several test cases.

Every entry of the suite (one a case, or added by name with a filter of
cases) must have the properties that decide a verdict that this entry has:
an exit code that marks a skip, and nothing read from the output. Then runs
entries of the fixed cases of skip_rule_cases under CTest, each with those
properties, and checks the verdicts: one failing and one skipped case fail
the entry, only skipped cases show it skipped, passing cases pass it with or
without a skipped one, a filter that names no case fails it, and a failure
fails it whatever the output holds (a skip line, a skipped case whose suite
then fails). CTest itself must fail when one entry failed.

Usage: skip_rule_test.py <ctest> <build folder> <this entry's name> <skip_rule_cases>
"""
import json
import re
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
}


def cmake_quote(text):
    return "[==[" + text + "]==]"


def verdict_properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])
            if p["name"] in VERDICT_PROPERTIES}


def suite_properties(ctest, build, name):
    """This entry's verdict properties, and the entries whose own differ."""
    shown = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                           capture_output=True, text=True).stdout
    tests = json.loads(shown)["tests"]
    own = [test for test in tests if test["name"] == name]
    if len(own) != 1:
        sys.exit(f"{name} is not one entry of the suite in {build}")
    properties = verdict_properties(own[0])
    others = [f"{test['name']}: {verdict_properties(test)}" for test in tests
              if verdict_properties(test) != properties]
    return properties, len(tests), others


def property_value(value):
    if isinstance(value, list):
        value = ";".join(str(v) for v in value)
    if isinstance(value, bool):
        value = "TRUE" if value else "FALSE"
    return cmake_quote(str(value))


def main():
    ctest, build, name, cases = sys.argv[1:5]
    properties, entries, others = suite_properties(ctest, build, name)
    if "SKIP_RETURN_CODE" not in properties:
        sys.exit(f"{name} has no SKIP_RETURN_CODE: a run whose cases all skipped shows as failed")
    print(f"verdict properties: {properties}; {entries - len(others)} of {entries} entries")
    with tempfile.TemporaryDirectory() as folder:
        lines = []
        for entry, (test_filter, _) in ENTRIES.items():
            lines.append(f"add_test({entry} {cmake_quote(cases)} "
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
    if run.returncode == 0:
        faults.append("ctest exited 0 although entries failed")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
