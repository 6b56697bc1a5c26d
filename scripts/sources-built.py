#!/usr/bin/env python3
"""Names every source file of src/, tools/ and tests/ that the build compiles into nothing: a test file
left out of its program's list runs no test, and nothing else would say so. The checks' own fixtures
(folders named clean, planted or helpcheck) are compiled by their checks, not by the build.
Usage: scripts/sources-built.py BUILD_DIR"""
import json
import os
import sys

FIXTURES = {'clean', 'planted', 'helpcheck'}


def built(build):
    commands = json.load(open(os.path.join(build, 'compile_commands.json')))
    files = {os.path.realpath(os.path.join(c['directory'], c['file'])) for c in commands}
    # A batch compiles the sources it includes.
    for f in list(files):
        if '/Unity/' in f and os.path.exists(f):
            for line in open(f):
                if line.startswith('#include "'):
                    files.add(os.path.realpath(line.split('"')[1]))
    return files


def main():
    build = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    compiled = built(build)
    left = []
    for top in ('src', 'tools', 'tests'):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in FIXTURES]
            for f in files:
                path = os.path.realpath(os.path.join(folder, f))
                if f.endswith('.cpp') and path not in compiled:
                    left.append(os.path.relpath(path, root))
    for f in sorted(left):
        print(f'{f}: compiled by no target of the build')
    return 1 if left else 0


if __name__ == '__main__':
    sys.exit(main())
