#!/usr/bin/env python3
"""Names every screen whose compiled code checks a typed date itself instead of through the one date box
(common::ui::MakeDateBox / LeaveDateBox, src/common/ui/DateBox.h), where a date box would give its own
verdict on a blank, a wrong character or the way to its calendar button.

Usage: date-box-checks.py BUILD [--allowed FILE]

Judged by scripts/calls.py on every object the build makes under BUILD/src and BUILD/tools. Told, where the
line stands in a screen (src/<area>/ui/; in src/common/ui only the date box's own file passes):
- a call of the library's checks of a typed date (CHECKS), or of a library function (src/, outside every
  ui/ folder) that calls one, or calls such a function, and so on: it checks a box's date for the screen;
- a date read from its text (READS) by a box's leave check (a common::ui::EntryBox::Check, the function
  SetLeaveCheck runs as the box is left) or by a function of the screen's object it calls, where none of
  them checks the box by the one date box (LeaveDateBox): a leave check of its own, with its own message,
  where the box's check belongs to the date box. The entry box's own machinery (src/common/ui) passes.
A library's own function inlined into a screen is told at the library's line and passes. Only the entries
of the allowed list (FILE, by default date-box-checks-allowed.txt beside this script) may stand, as many
lines as they say. Prints one line a place, "path:line: name: what it does (symbol)", and exits 1 when
there is any, or when an entry of the allowed list no longer stands as it says.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calls  # noqa: E402
import objects  # noqa: E402

WAY = " (make the box with common::ui::MakeDateBox, whose check is the date box's own)"
CHECKS = {
    "common::CheckTypedDate": "checks a typed date by hand",
    "common::LeaveDateText": "checks a typed date by hand",
}
THROUGH = "checks a typed date by hand, through a library's box check"
READS = {
    "common::ParseDate": "reads a typed date in a box's own leave check",
    "common::ReadDate": "reads a typed date in a box's own leave check",
}
# The one date box's check of a box as it is left.
THE_BOX = {"common::ui::LeaveDateBox": "the one date box's check"}
# The function a std::function made of a box's leave check (EntryBox::Check) runs.
LEAVE_CHECK = re.compile(r"^std::_Function_handler<bool \(QWidget\*\), .*>::_M_invoke\(")
UI = re.compile(r"src/[^/]+/ui/")
THE_DATE_BOX = "src/common/ui/DateBox.cpp"


def table_refusal(table):
    def refuse(plain):
        name = calls.qualified_name(plain)
        return (name, table[name] + WAY) if name in table else None

    return refuse


def passes(path):
    """A line outside the screens (a library, a shared header, the date box itself) passes."""
    return path is None or not UI.match(path) or path == THE_DATE_BOX


def library_checks(objs):
    """CHECKS, with every library function (its object's code outside every ui/ folder) that calls one of
    them, or calls such a function."""
    checks = dict(CHECKS)
    library = [o for o in objs if o.shown.startswith("src" + os.sep) and os.sep + "ui" + os.sep not in o.shown]
    grown = True
    while grown:
        grown = False
        for obj in library:
            refuse = table_refusal(checks)
            for section, relocations in obj.references(lambda plain: refuse(plain) is not None).items():
                for offset, _ in relocations:
                    caller = obj.function_at(section, offset)
                    name = calls.qualified_name(caller.plain) if caller else None
                    if name and name not in checks:
                        checks[name] = THROUGH
                        grown = True
    return checks


def leave_check_reads(obj):
    """The places a box's leave check in the object, or a function of the object it calls, reads a date
    without the one date box's check of the box (LeaveDateBox) among them."""
    edges = obj.calls_within()
    reads, the_box = table_refusal(READS), table_refusal(THE_BOX)
    by_function = {}
    for section, offset, symbol in obj.relocations:
        if symbol.name and (reads(symbol.plain) or the_box(symbol.plain)):
            function = obj.function_at(section, offset)
            if function is not None:
                by_function.setdefault(id(function), []).append((section, offset, symbol))
    in_check = []
    for handler in (s for s in obj.symbols if s.defined and s.function and LEAVE_CHECK.match(s.plain)):
        reached, seen = [handler], {id(handler)}
        while reached:
            for callee in edges.get(reached.pop(), ()):
                if id(callee) not in seen:
                    seen.add(id(callee))
                    reached.append(callee)
        made = [r for f in seen for r in by_function.get(f, ())]
        if not any(the_box(symbol.plain) for _, _, symbol in made):
            in_check += [r for r in made if reads(r[2].plain)]
    found = []
    for section in {s for s, _, _ in in_check}:
        chains = obj.chains(section, [o for s, o, _ in in_check if s == section])
        for s, offset, symbol in in_check:
            own = next(((path, line) for _, path, line in chains.get(offset, ()) if path), None) if s == section else None
            if own and not own[0].startswith("src/common/ui/") and not passes(own[0]):
                found.append((f"{own[0]}:{own[1]}", own[0], own[1], *reads(symbol.plain), symbol.plain))
    return found


def main():
    args = calls.arguments("date-box-checks-allowed.txt")
    calls.read_allowed(args.allowed)
    objs = objects.read(args.build, platform_too=False)
    refuse = table_refusal(library_checks(objs))
    return calls.finish(calls.told(calls.judge(objs, lambda obj: calls.places_in(obj, refuse, passes) +
                                               leave_check_reads(obj)), args.allowed))


if __name__ == "__main__":
    sys.exit(main())
