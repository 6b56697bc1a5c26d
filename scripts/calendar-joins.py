#!/usr/bin/env python3
"""Names every place whose compiled code joins a calendar button to its date box, or opens the calendar,
by hand instead of through common::ui::JoinCalendarButton / MakeDateBox (src/common/ui/DateBox.cpp), where
a date box would go its own way with the keys, the focus after a chosen day or the calendar's place.

Usage: calendar-joins.py BUILD [--allowed FILE]

Judged by scripts/calls.py, on every object the build makes under BUILD/src
and BUILD/tools: each call of common::ui::AttachCalendarButton or Miscellaneous_CalendarFrm::Open is named by
the source line that makes it. Only the entries of the allowed list (FILE, by default
calendar-joins-allowed.txt beside this script) may call them, as many lines as they say. Prints one line a
place, "path:line: name: what it does (symbol)", and exits 1 when there is any, or when an entry of the
allowed list no longer stands as it says.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calls  # noqa: E402

JOINS = {
    "common::ui::AttachCalendarButton": "joins a calendar button to its box by hand",
    "common::ui::Miscellaneous_CalendarFrm::Open": "opens the calendar by hand",
}
WHAT = " (join it with common::ui::JoinCalendarButton or MakeDateBox)"


if __name__ == "__main__":
    sys.exit(calls.check_calls("calendar-joins-allowed.txt", JOINS, WHAT))
