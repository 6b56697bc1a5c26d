#!/usr/bin/env python3
"""Names every print of a screen that offers no "Print to a PDF file".

Usage: print-pdf.py ROOT [--allowed FILE]

Every screen that prints offers the PDF as the print cards do: its "Print to a PDF file" tick is handed to
the canvas chooser, which then asks for the PDF's name instead of a printer. Reads the C++ sources of
ROOT/src and ROOT/tools (but src/platform); comments and string literals do not count. Names:
- a print through the chooser (ChooseCanvas, PrintWith, PrintCardDocument, PrintCardSeries) told `false`
  for the PDF, or a chooser called without the PDF at all;
- the system printer taken outright (ChooseSystemPrinter, SetUpPrinterCanvas), a print with no PDF to
  offer.
Prints one line a place, "path:line: name: what it does", and exits 1 when there is any, or when an entry of
the allowed list (FILE, by default print-pdf-allowed.txt beside this script) no longer stands.
"""

import importlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
keys = importlib.import_module("screen-keys")

EXEMPT = os.path.join("src", "platform")
# The chooser's callers, and the place of the PDF among their arguments.
CALLS = {"ChooseCanvas": 1, "PrintWith": 2, "PrintCardDocument": 2, "PrintCardSeries": 2}
CALL = re.compile(r"\b(" + "|".join(CALLS) + r"|ChooseSystemPrinter|SetUpPrinterCanvas)\s*\(")


def arguments(code, start):
    """The top-level arguments of the call whose "(" stands at `start`, stripped."""
    depth, args, at = 0, [], start + 1
    for i in range(start, len(code)):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(code[at:i].strip())
                return [a for a in args if a]
        elif c == "," and depth == 1:
            args.append(code[at:i].strip())
            at = i + 1
    return args


def places(relative, text):
    code = keys.blank_comments_and_strings(text)
    found = []
    for m in CALL.finditer(code):
        name = m.group(1)
        line = code.count("\n", 0, m.start()) + 1
        if name in ("ChooseSystemPrinter", "SetUpPrinterCanvas"):
            found.append((line, name, "takes the printer outright: no PDF can be chosen instead"))
            continue
        args = arguments(code, m.end() - 1)
        # A declaration or definition names the PDF's parameter.
        if any(re.search(r"\bbool\b", a) for a in args):
            continue
        place = CALLS[name]
        if len(args) <= place:
            found.append((line, name, "prints without the PDF choice"))
        elif args[place] == "false":
            found.append((line, name, "prints with the PDF never chosen (hand it the screen's PDF tick)"))
    return sorted(set(found))


def main():
    return keys.run(os.path.join(HERE, "print-pdf-allowed.txt"), EXEMPT, places, lambda match: match)


if __name__ == "__main__":
    sys.exit(main())
