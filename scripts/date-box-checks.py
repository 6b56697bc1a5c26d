#!/usr/bin/env python3
"""Names every screen whose compiled code checks a typed date itself instead of through the one date box
(common::ui::LeaveDateBox / MakeDateBox, src/common/ui/DateBox.h), where a date box would give its own
verdict on a blank, a wrong character or the way to its calendar button.

Usage: date-box-checks.py BUILD [--allowed FILE]

Judged as scripts/calendar-joins.py judges the calendar joins, on every object the build makes under
BUILD/src and BUILD/tools: each call of common::CheckTypedDate or common::LeaveDateText is named by the source
line that makes it, when that line stands in a screen (src/<area>/ui/, but src/common/ui where the date box
is). The libraries' own checks of a date's text pass: they are no box. Only the entries of the allowed list
(FILE, by default date-box-checks-allowed.txt beside this script) may call them from a screen, as many lines
as they say. Prints one line a place, "path:line: name: what it does (symbol)", and exits 1 when there is
any, or when an entry of the allowed list no longer stands as it says.
"""

import importlib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
routes = importlib.import_module("file-routes")

CHECKS = {
    "common::CheckTypedDate": "checks a typed date by hand",
    "common::LeaveDateText": "checks a typed date by hand",
}
WHAT = " (check the box with common::ui::LeaveDateBox or make it with MakeDateBox)"
SCREEN = re.compile(r"src/(?!common/)[^/]+/ui/")


def refuse(symbol):
    name = routes.qualified_name(symbol.split("@")[0])
    return (name, CHECKS[name] + WHAT) if name in CHECKS else None


def passes(path):
    """A line outside the screens (a library, a shared header, the date box itself) passes."""
    return path is None or not SCREEN.match(path)


if __name__ == "__main__":
    sys.exit(routes.check("date-box-checks-allowed.txt", refuse=refuse, passes=passes))
