#!/usr/bin/env python3
"""Names every place outside src/common/ui that binds F1, F2 or Escape to a window by hand.

Usage: screen-keys.py ROOT [--allowed FILE]

A window's F1, F2, Escape and Enter are attached one way, by common::ui::ScreenKeys::Attach (src/common/ui),
so that whatever a key presses asks the box being left first. Reads the C++ sources of ROOT/src (but
ROOT/src/common/ui) and ROOT/tools; comments and string literals do not count. Prints one line a place,
"path:line: name: what it does", and exits 1 when there is any, or when an entry of the allowed list (FILE,
by default screen-keys-allowed.txt beside this script) no longer stands where it says.
"""

import argparse
import os
import re
import sys

from allowed_list import entries

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".ipp", ".inl")

BINDINGS = [
    (r"\bQt::Key_(?:F1|F2|Escape)\b", "binds the key by hand (attach it with common::ui::ScreenKeys)"),
    (r"\bQKeySequence::(?:HelpContents|Cancel)\b", "binds the key by hand (attach it with common::ui::ScreenKeys)"),
    (r"\b(?:EnterKey::Attach|AttachPageHelp|AttachCardKeys|AttachCardHelp)\b",
     "attaches keys apart from the window's common::ui::ScreenKeys"),
]
BINDINGS = [(re.compile(p), what) for p, what in BINDINGS]
EXEMPT = os.path.join("src", "common", "ui")


def blank_comments_and_strings(text):
    """The text with comments and the insides of string and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            j = n if end < 0 else end + len(delimiter) + 2
            out.append('R"' + re.sub(r"[^\n]", " ", text[i + 2:j - 1]) + '"')
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator, 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_allowed(file):
    return {(words[0], words[1]): number for number, words in entries(file, 2, "path name reason")}


def report(root, allowed_file, skipped, places_in, name):
    """The lines for every place places_in(path, text) finds in ROOT/src (but the folder `skipped`) and ROOT/tools
    that the allowed list does not let stand, and for every entry of the list no longer standing."""
    allowed = read_allowed(allowed_file)
    used = set()
    lines = []
    for top in ("src", "tools"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            relative_folder = os.path.relpath(folder, root)
            if relative_folder == skipped:
                dirs[:] = []
                continue
            for file_name in sorted(files):
                if not file_name.endswith(SOURCES):
                    continue
                relative = os.path.join(relative_folder, file_name)
                with open(os.path.join(folder, file_name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for line, match, what in places_in(relative, text):
                    key = (relative, name(match))
                    if key in allowed:
                        used.add(key)
                        continue
                    lines.append(f"{relative}:{line}: {match}: {what}")
    for key, number in sorted(allowed.items(), key=lambda item: item[1]):
        if key not in used:
            lines.append(f"{os.path.basename(allowed_file)}:{number}: {key[0]} no longer has {key[1]}: "
                         "strike the entry")
    return lines


def run(default_allowed, skipped, places_in, name):
    """The command: ROOT [--allowed FILE]; prints the report's lines and exits 1 when there are any."""
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--allowed", default=default_allowed)
    args = parser.parse_args()
    lines = report(args.root, args.allowed, skipped, places_in, name)
    if lines:
        print("\n".join(lines))
        return 1
    return 0


def places(relative, text):
    code = blank_comments_and_strings(text)
    found = []
    for pattern, what in BINDINGS:
        for m in pattern.finditer(code):
            found.append((code.count("\n", 0, m.start()) + 1, m.group(0), what))
    return sorted(set(found))


def main():
    return run(os.path.join(HERE, "screen-keys-allowed.txt"), EXEMPT, places, lambda match: match)


if __name__ == "__main__":
    sys.exit(main())
