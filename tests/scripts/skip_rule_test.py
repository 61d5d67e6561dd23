#!/usr/bin/env python3
"""CTest's verdict on an entry that runs several test cases.

Runs entries of the fixed cases of skip_rule_cases under CTest, each with the
properties that decide a verdict as the suite gives them to this entry (the
suite's own entries added by name have the same), and checks the verdicts:
one failing and one skipped case fail the entry, only skipped cases show it
skipped, passing cases pass it with or without a skipped one, and a filter
that names no case fails it. CTest itself must fail when one entry failed.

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
}


def cmake_quote(text):
    return "[==[" + text + "]==]"


def own_properties(ctest, build, name):
    shown = subprocess.run([ctest, "--show-only=json-v1", "-R", "^" + re.escape(name) + "$"],
                           cwd=build, check=True, capture_output=True, text=True).stdout
    tests = json.loads(shown)["tests"]
    if len(tests) != 1:
        sys.exit(f"{name} is not one entry of the suite in {build}")
    return {p["name"]: p["value"] for p in tests[0].get("properties", [])
            if p["name"] in VERDICT_PROPERTIES}


def property_value(value):
    if isinstance(value, list):
        value = ";".join(str(v) for v in value)
    if isinstance(value, bool):
        value = "TRUE" if value else "FALSE"
    return cmake_quote(str(value))


def main():
    ctest, build, name, cases = sys.argv[1:5]
    properties = own_properties(ctest, build, name)
    if "SKIP_RETURN_CODE" not in properties:
        sys.exit(f"{name} has no SKIP_RETURN_CODE: a run whose cases all skipped shows as failed")
    print("verdict properties:", properties)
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
    if run.returncode == 0:
        faults.append("ctest exited 0 although entries failed")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
