#!/usr/bin/env python3
"""The clash check names each name two planted files define at file level, the second declarator of a
declaration among them, and nothing else. Usage: check-planted.py CHECK PLANTED_FOLDER"""
import subprocess
import sys

check, folder = sys.argv[1], sys.argv[2]
run = subprocess.run([sys.executable, check, folder], capture_output=True, text=True)
named = {line.split(': ')[1] for line in run.stdout.splitlines() if ': ' in line}
wanted = {'Colour', 'Grey', 'Width', 'Depth'}
faults = []
if run.returncode == 0:
    faults.append('the check passed the planted clashes')
if named != wanted:
    faults.append(f'named {sorted(named)}, wanted {sorted(wanted)}')
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
