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
- a printout a screen prints (the first routine called in what it hands the chooser, or after the chooser)
  that no command of payroll-tool calls (ROOT/tools): the tool prints each printout the screens print.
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


# The routines the tool's commands call, by name (ROOT/tools; read by main).
TOOL_CALLS = set()
# The frames a printout is drawn inside, not the printout: the routine after them is the one.
FRAMES = {"PrintListDocument", "PrintSettingsOf", "PrintOnChosenCanvas", "PrintInColour", "PrintProgress",
          "PrintMenuContext", "PrintCancelled", "PrintShading"}
ROUTINE = re.compile(r"(?:\b[A-Za-z_]\w*::)*\b((?:Print|Run)[A-Z]\w*)\s*\(")


def call_end(code, start):
    """Where the call whose "(" stands at `start` ends."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] in "([{":
            depth += 1
        elif code[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def routine_printed(code, start, args):
    """The routine a print through the chooser prints: the first called in a lambda it is handed, or, where it
    is handed none (the chooser only gives the canvas), the first called after the call."""
    body = next((a for a in args if a.startswith("[")), None)
    text = body if body is not None else code[start:start + 600]
    for m in ROUTINE.finditer(text):
        if m.group(1) not in FRAMES and m.group(1) not in CALLS:
            return m.group(1)
    return None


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
        if relative.startswith("src" + os.sep) and TOOL_CALLS is not None:
            printed = routine_printed(code, call_end(code, m.end() - 1), args)
            if printed and printed not in TOOL_CALLS:
                found.append((line, printed, "printed by a screen, and by no command of payroll-tool"))
        if len(args) <= place:
            found.append((line, name, "prints without the PDF choice"))
        elif args[place] == "false":
            found.append((line, name, "prints with the PDF never chosen (hand it the screen's PDF tick)"))
    return sorted(set(found))


def tool_calls(root):
    """The routines called in the tool's sources."""
    calls = set()
    for folder, _, files in os.walk(os.path.join(root, "tools")):
        for file_name in files:
            if file_name.endswith(keys.SOURCES):
                with open(os.path.join(folder, file_name), encoding="utf-8", errors="replace") as f:
                    calls.update(m.group(1) for m in ROUTINE.finditer(keys.blank_comments_and_strings(f.read())))
    return calls


def main():
    roots = [a for a in sys.argv[1:] if not a.startswith("--")]
    if roots:
        TOOL_CALLS.update(tool_calls(roots[0]))
    return keys.run(os.path.join(HERE, "print-pdf-allowed.txt"), EXEMPT, places, lambda match: match)


if __name__ == "__main__":
    sys.exit(main())
