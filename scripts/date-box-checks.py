#!/usr/bin/env python3
"""Names every screen whose compiled code checks a typed date itself instead of through the one date box
(common::ui::LeaveDateBox / MakeDateBox, src/common/ui/DateBox.h), where a date box would give its own
verdict on a blank, a wrong character or the way to its calendar button.

Usage: date-box-checks.py BUILD [--allowed FILE]

Judged as scripts/calendar-joins.py judges the calendar joins, on every object the build makes under
BUILD/src and BUILD/tools: each call of common::CheckTypedDate or common::LeaveDateText is named by the source
line that makes it, when that line stands in a screen (src/<area>/ui/; in src/common/ui only the date box's
own file passes). A library function that calls one of them (or such a function, and so on) checks a box's
date for the screen that calls it, so a screen's call of it is named too. A library's own function inlined
into a screen is told at the library's line and passes. Only the entries of the allowed list (FILE, by
default date-box-checks-allowed.txt beside this script) may call them from a screen, as many lines as they
say. Prints one line a place, "path:line: name: what it does (symbol)", and exits 1 when there is any, or
when an entry of the allowed list no longer stands as it says.
"""

import importlib
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
routes = importlib.import_module("file-routes")

CHECKS = {
    "common::CheckTypedDate": "checks a typed date by hand",
    "common::LeaveDateText": "checks a typed date by hand",
}
THROUGH = "checks a typed date by hand, through a library's box check"
WHAT = " (check the box with common::ui::LeaveDateBox or make it with MakeDateBox)"
UI = re.compile(r"src/[^/]+/ui/")
THE_DATE_BOX = "src/common/ui/DateBox.cpp"


def refuse_of(checks):
    def refuse(symbol):
        name = routes.qualified_name(symbol.split("@")[0])
        return (name, checks[name] + WHAT) if name in checks else None

    return refuse


def passes(path):
    """A line outside the screens (a library, a shared header, the date box itself) passes."""
    return path is None or not UI.match(path) or path == THE_DATE_BOX


CALL = re.compile(r"^\s*([0-9a-f]+):\s+call\S*\s+[0-9a-f]+ <([^+>]+)>$")


def sites(obj, symbols, checks):
    """{section: {offset}} of the object's calls of `checks`: each relocation to one of them (`symbols`,
    mangled to demangled), and each call the assembler joined within the object (a function that calls
    another of its own file)."""
    found = {}
    for section, relocations in routes.sections_referring(obj, symbols).items():
        found.setdefault(section, set()).update(offset for offset, _ in relocations)
    section = None
    for line in routes.run(["objdump", "-d", "-C", "--no-show-raw-insn", obj]).splitlines():
        m = re.match(r"^Disassembly of section (\S+):$", line)
        if m:
            section = m.group(1)
            continue
        m = CALL.match(line)
        # A call's target with an offset is a relocation not yet made (told above), not a function's start.
        if m and section and routes.qualified_name(m.group(2)) in checks:
            found.setdefault(section, set()).add(int(m.group(1), 16))
    return found


def library_callers(objects, checks):
    """The qualified names of the library functions (src/, outside every ui/ folder) whose own code calls
    one of `checks`, as the call's outermost function in the line table."""
    refuse = refuse_of(checks)
    refused = routes.undefined(objects, refuse)
    # A function of the object's own is called through a relocation to its symbol too.
    defined = []
    for start in range(0, len(objects), 200):
        for line in routes.run(["nm", "-A", "--defined-only", *objects[start:start + 200]]).splitlines():
            m = re.match(r"^(.*?\.o):[0-9a-f]*\s+[TtWw] (\S+)$", line)
            if m:
                defined.append((m.group(1), m.group(2)))
    demangled = subprocess.run(["c++filt"], input="\n".join(s for _, s in defined) + "\n", stdout=subprocess.PIPE,
                               text=True, check=True).stdout.splitlines()
    for (obj, symbol), name in zip(defined, demangled):
        if refuse(name):
            refused.setdefault(obj, {})[symbol] = name
    callers = set()
    for obj in sorted(refused):
        for section, offsets in sites(obj, refused[obj], checks).items():
            # A cold path's lines may be another file's of its batch; its function calls on its own path.
            if not section.startswith(".text") or section.startswith(".text.unlikely"):
                continue
            for chain in routes.frames(obj, section, sorted(offsets)).values():
                own = [path for _, path, _ in chain if path]
                if not own or UI.match(own[-1]) or not own[-1].startswith("src/") or chain[-1][0] == "??":
                    continue
                name = routes.qualified_name(chain[-1][0])
                if name and not name.endswith("::"):
                    callers.add(name)
    return callers


def all_checks(build):
    """CHECKS, with every library function that reaches one of them."""
    objects = routes.objects(build)
    checks = dict(CHECKS)
    while True:
        found = {name for name in library_callers(objects, checks) if name not in checks}
        if not found:
            return checks
        checks.update({name: THROUGH for name in found})


if __name__ == "__main__":
    build = next((a for a in sys.argv[1:] if not a.startswith("--")), None)
    checks = all_checks(build) if build and os.path.isdir(build) else CHECKS
    sys.exit(routes.check("date-box-checks-allowed.txt", refuse=refuse_of(checks), passes=passes))
