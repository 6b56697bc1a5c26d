#!/usr/bin/env python3
"""Names every place in the tests that lets the program's events run a fixed number of rounds or for a
fixed time (processEvents, sendPostedEvents, QTest::qWait) instead of through Settle, which waits with a
deadline until the program has nothing left waiting, or a wait for the very event (QTest::qWaitFor,
QTRY_*). Only tests/common/ui/QtTestSupport.h, where Settle stands, may call them.

Usage: test-settles.py SOURCE_ROOT            judges SOURCE_ROOT/tests; exits 1 naming each place
       test-settles.py --planted FOLDER       the check's own fixture: each line marked "// planted" in
                                              FOLDER must be named, and no other
"""

import os
import re
import sys

PUMP = re.compile(r"\b(processEvents|sendPostedEvents|qWait)\s*\(")
ALLOWED = {os.path.join("tests", "common", "ui", "QtTestSupport.h")}
# The compiled checks' fixtures stand in for program sources, not tests.
FIXTURES = {"planted", "clean"}


def code_lines(text):
    """The file's lines with comments and string literals blanked, so only code is judged."""
    out, block = [], False
    for line in text.split("\n"):
        code, i = [], 0
        while i < len(line):
            if block:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                    continue
                block, i = False, end + 2
            elif line.startswith("//", i):
                break
            elif line.startswith("/*", i):
                block, i = True, i + 2
            elif line[i] == '"':
                end = i + 1
                while end < len(line) and line[end] != '"':
                    end += 2 if line[end] == "\\" else 1
                code.append('""')
                i = end + 1
            else:
                code.append(line[i])
                i += 1
        out.append("".join(code))
    return out


def places(root, top):
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs[:] = sorted(d for d in dirs if d not in FIXTURES or top != "tests")
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if rel in ALLOWED:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for number, line in enumerate(code_lines(text), 1):
                m = PUMP.search(line)
                if m:
                    found.append((rel, number, m.group(1)))
    return found


def main(argv):
    if len(argv) == 3 and argv[1] == "--planted":
        folder = os.path.abspath(argv[2])
        root = os.path.dirname(folder)
        named = {(rel, n) for rel, n, _ in places(root, os.path.basename(folder))}
        marked = set()
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if "// planted" in line:
                        marked.add((os.path.join(os.path.basename(folder), name), number))
        faults = [f"{r}:{n}: planted, not named" for r, n in sorted(marked - named)]
        faults += [f"{r}:{n}: named, not planted" for r, n in sorted(named - marked)]
        print("\n".join(faults) if faults else f"{len(marked)} planted places named, no other")
        return 1 if faults or not marked else 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = places(os.path.abspath(argv[1]), "tests")
    for rel, number, name in found:
        print(f"{rel}:{number}: {name} lets events run a fixed count or time: Settle() or QTest::qWaitFor")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
