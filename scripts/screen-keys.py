#!/usr/bin/env python3
"""Names every place outside src/common/ui that binds F1, F2 or Escape to a window by hand.

Usage: screen-keys.py ROOT [--allowed FILE]

A window's F1, F2, Escape and Enter are attached one way, by common::ui::ScreenKeys::Attach (src/common/ui),
so that whatever a key presses asks the box being left first. Reads the C++ sources of ROOT/src (but
ROOT/src/common/ui) and ROOT/tools; comments and string literals do not count. Prints one line a place,
"path:line: name: what it does", and exits 1 when there is any, or when an entry of the allowed list (FILE,
by default screen-keys-allowed.txt beside this script) no longer stands where it says.
"""

import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("file_routes", os.path.join(HERE, "file-routes.py"))
file_routes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(file_routes)

BINDINGS = [
    (r"\bQt::Key_(?:F1|F2|Escape)\b", "binds the key by hand (attach it with common::ui::ScreenKeys)"),
    (r"\bQKeySequence::(?:HelpContents|Cancel)\b", "binds the key by hand (attach it with common::ui::ScreenKeys)"),
    (r"\b(?:EnterKey::Attach|AttachPageHelp|AttachCardKeys|AttachCardHelp)\b",
     "attaches keys apart from the window's common::ui::ScreenKeys"),
]
BINDINGS = [(re.compile(p), what) for p, what in BINDINGS]
EXEMPT = os.path.join("src", "common", "ui")


def places(text):
    code = file_routes.blank_comments_and_strings(text)
    found = []
    for pattern, what in BINDINGS:
        for m in pattern.finditer(code):
            found.append((code.count("\n", 0, m.start()) + 1, m.group(0), what))
    return sorted(set(found))


def main():
    return file_routes.run(os.path.join(HERE, "screen-keys-allowed.txt"), EXEMPT, places, lambda match: match)


if __name__ == "__main__":
    sys.exit(main())
