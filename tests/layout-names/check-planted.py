#!/usr/bin/env python3
"""Runs the layout names check on the planted notes beside this script: each line with a planted name
must be named, by its line, and no line of the names that stand."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
check, root = sys.argv[1], sys.argv[2]
planted = os.path.join(here, "planted.md")
run = subprocess.run([sys.executable, check, root, planted], capture_output=True, text=True)
named = {line.split(":")[1] for line in run.stdout.splitlines() if ":" in line}
with open(planted, encoding="utf-8") as f:
    lines = f.read().splitlines()
wanted = {str(n) for n, line in enumerate(lines, 1) if line.startswith("- `")}
if run.returncode != 1 or named != wanted:
    print(run.stdout + run.stderr)
    print(f"exit {run.returncode}; named lines {sorted(named)}, planted lines {sorted(wanted)}")
    sys.exit(1)
