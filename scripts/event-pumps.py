#!/usr/bin/env python3
"""Names every place whose compiled code lets window events run in the middle of the program's work but
the screens' input guard (common::ui::PumpHoldingInput and WaitHoldingInput), where a key or click the clerk
gives meanwhile would act under the work.

Usage: event-pumps.py BUILD [--allowed FILE]

Judged by scripts/calls.py, on every object the build makes under BUILD/src
(src/platform with it) and BUILD/tools: each call of the toolkit that runs waiting events (processEvents, a
local event loop's exec, sendPostedEvents) is named by the source line that makes it. Only the entries of
the allowed list (FILE, by default event-pumps-allowed.txt beside this script) may call them, as many lines
as they say. Prints one line a place, "path:line: name: what it does (symbol)", and exits 1 when there is
any, or when an entry of the allowed list no longer stands as it says.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calls  # noqa: E402

PUMPS = {
    "QCoreApplication::processEvents": "runs waiting window events",
    "QCoreApplication::sendPostedEvents": "runs posted events",
    "QEventLoop::exec": "runs window events in a local event loop",
    "QEventLoop::processEvents": "runs waiting window events",
}
WHAT = " outside the input guard, where the clerk's keys and clicks act in the middle of the work"


if __name__ == "__main__":
    sys.exit(calls.check_calls("event-pumps-allowed.txt", PUMPS, WHAT, platform_too=True))
