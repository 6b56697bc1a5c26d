#!/usr/bin/env python3
"""Names every place whose compiled code makes a screen other than by common::ui::NewScreen
(src/common/ui/Opener.h, docs/LAYOUT.md "Adding a screen"): by `new`, on the stack or as a temporary.

Usage: screen-making.py BUILD [--sources ROOT] [--allowed FILE]

Judges the class, not how a source spells it. A screen is a class whose constructor hands its base a
screen's window flags from ScreenWindow.h (found in the sources of ROOT, by default the tree this script
stands in, and known by the file that defines that constructor, so another class or an enum of the same
name elsewhere is no screen), a plain QDialog or QWizard, a class derived from either, or one derived from
a screen (Qt's own choosers, QFileDialog, QColorDialog and QPrintDialog, are no screens of the program), the
derivations read from the type information of every object the build makes under BUILD/src and
BUILD/tools. Outside src/platform, each call of such a class's complete-object constructor is named by its
source line (from the object's line table, as scripts/file-routes.py names a call) unless NewScreen's
header makes it. A constructor inlined where its screen is made is judged by the base constructor it
calls: called from a derived screen's own constructor it passes, inlined anywhere but NewScreen it is named
by the outermost line. A library template that makes a screen (std::make_unique) is judged where the
program calls it; one reached only from data (the toolkit's meta-type tables) makes none. Prints one line a
place, "path:line: class: what it does (symbol)", and exits 1 when there is any, or when an entry of the
allowed list (FILE, by default screen-making-allowed.txt beside this script: path, class, lines, reason)
no longer stands as it says.
"""

import argparse
import importlib
import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import calls  # noqa: E402
import objects  # noqa: E402
opening = importlib.import_module("screen-opening")

DIALOG_BASES = {"QDialog", "QWizard"}
# The toolkit's constructors a screen's own, inlined where it is made, calls.
QT_BASES = {"QWidget", "QDialog", "QWizard", "QMainWindow", "QFrame"}
MAKER_HOME = "src/common/ui/Opener.h"  # NewScreen's own header, the one way of making a screen
WHAT = "a screen made other than by common::ui::NewScreen (by `new`, on the stack or as a temporary)"
# A constructor's mangled name: the complete object's (C1) or a base's (C2) part.
CONSTRUCTOR = re.compile(r"^_ZN(?:K|V|r)*.*?(C[123])E")


def plain(demangled):
    """The demangled name with its anonymous namespaces as one word, so that its parts split at "::"."""
    return demangled.replace("(anonymous namespace)", "{anonymous}")


def class_of_typeinfo(demangled):
    return demangled[len("typeinfo for "):] if demangled.startswith("typeinfo for ") else None


def class_of_constructor(demangled):
    """The class a demangled constructor belongs to, else None."""
    parts = calls.qualified_name(demangled).split("::")
    return "::".join(parts[:-1]) if len(parts) >= 2 and parts[-1] == parts[-2] else None


def flagged_roots(root):
    """{(source path, class as spelt)} of the constructors handing their base a screen's flags."""
    return {(path, m.group(1) or m.group(2)) for path, code in opening.source_codes(root)
            for m in opening.SCREEN_CONSTRUCTOR.finditer(code)}


# A constructor handing the toolkit's base its arguments: Name::Name(...) : QWidget(...), or in its class.
BASE_CALLED = re.compile(r"\b(?:(\w+)::\1|(\w+))\s*\([^;{]*?\)\s*:\s*(?:\w+::)*(" + "|".join(sorted(QT_BASES)) +
                         r")\s*[({]")


def root_lines(root, screens):
    """{(source path, line): class} of the lines of each screen's constructor that calls the toolkit's base,
    as far as that call: the toolkit's constructor called there is the screen's own."""
    lines = {}
    short = {}
    for cls in screens:
        short.setdefault(cls.split("::")[-1], set()).add(cls)
    for path, code in opening.source_codes(root):
        for m in BASE_CALLED.finditer(code):
            named = short.get(m.group(1) or m.group(2), set())
            if len(named) != 1:
                continue  # no screen, or which one cannot be told
            first = code.count("\n", 0, m.start()) + 1
            for line in range(first, code.count("\n", 0, m.end()) + 2):
                lines[(path, line)] = next(iter(named))
    return lines


def defining_files(obj, wanted):
    """{class: {source path}} of the constructors of `wanted` ([(class, Symbol)]) the object defines, from
    its line table."""
    out = {}
    for section in {symbol.section for _, symbol in wanted}:
        chains = obj.chains(section, [symbol.offset for _, symbol in wanted if symbol.section == section])
        for cls, symbol in wanted:
            for _, path, _ in chains.get(symbol.offset, ())[-1:] if symbol.section == section else ():
                if path:
                    out.setdefault(cls, set()).add(path)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--sources", default=os.path.dirname(HERE))
    parser.add_argument("--allowed", default=os.path.join(HERE, "screen-making-allowed.txt"))
    args = parser.parse_args()
    calls.read_allowed(args.allowed)
    objs = objects.read(args.build, platform_too=True)

    # Each class's bases, from the type information: typeinfo for X holds the addresses of its bases'.
    bases = {}
    for obj in objs:
        for section, offset, target in obj.relocations:
            base = class_of_typeinfo(plain(target.plain))
            if base is None or section.startswith(".text"):
                continue
            holder = class_of_typeinfo(plain(obj.holder(section, offset)))
            if holder and holder != base:
                bases.setdefault(holder, set()).add(base)

    # The classes handing their base a screen's flags, known by the file their constructor stands in.
    spelt = flagged_roots(args.sources)
    wanted_names = {cls for _, cls in spelt}
    candidates = {}
    for obj in objs:
        for symbol in obj.symbols:
            if symbol.defined and symbol.section.startswith(".text"):
                cls = class_of_constructor(plain(symbol.plain))
                if cls and cls.split("::")[-1] in wanted_names:
                    candidates.setdefault(obj, []).append((cls, symbol))
    with ThreadPoolExecutor(max_workers=objects.WORKERS) as pool:
        defined = list(pool.map(lambda obj: defining_files(obj, candidates[obj]), candidates))
    screens, placed = set(), set()
    for files in defined:
        for cls, paths in files.items():
            for path in paths:
                if (path, cls.split("::")[-1]) in spelt:
                    screens.add(cls)
                    placed.add((path, cls.split("::")[-1]))
    # A constructor inlined wherever it is used (written in its class) is defined nowhere: its class is the
    # one of that name the type information knows, where only one is.
    known = set(bases) | {b for of in bases.values() for b in of}
    for path, short in spelt - placed:
        named = [cls for cls in known if cls.split("::")[-1] == short]
        if len(named) == 1:
            screens.add(named[0])
    screens |= DIALOG_BASES
    grown = True
    while grown:
        grown = False
        for cls, of in bases.items():
            if cls not in screens and of & screens:
                screens.add(cls)
                grown = True
    screens -= DIALOG_BASES

    roots = root_lines(args.sources, screens)

    def judged_symbol(symbol):
        """(class, kind) of a constructor of a screen (kind C1 or C2) or of the toolkit's bases (Qt)."""
        m = CONSTRUCTOR.match(symbol.name)
        cls = class_of_constructor(plain(symbol.plain)) if m else None
        if cls in screens:
            return cls, "C2" if m.group(1) == "C2" else "C1"
        if cls in DIALOG_BASES and m.group(1) != "C2":
            return cls, "C1"  # a plain dialog made whole, a screen of its own; as a base it is its screen's
        if cls in QT_BASES:
            return cls, "Qt"
        return None

    def places(obj):
        judged = {}
        for section, offset, symbol in obj.relocations:
            if section.startswith(".text") and judged_symbol(symbol):
                judged.setdefault(section, []).append((offset, symbol, *judged_symbol(symbol)))
        found, followed = [], set()
        while judged:
            calls_of = {}  # a library template that made a screen, to be judged where it is called
            for section, made in judged.items():
                chains = obj.chains(section, [c[0] for c in made])
                for offset, symbol, cls, kind in made:
                    chain = chains.get(offset, ())
                    own = [(path, line) for _, path, line in chain if path]
                    if any(path == MAKER_HOME for path, _ in own):
                        continue  # made in NewScreen
                    if not own:
                        holder = obj.symbol_at(section, offset)
                        if holder and holder.name not in followed:
                            followed.add(holder.name)
                            calls_of[holder.name] = (symbol, cls)
                        continue
                    if kind == "Qt":
                        cls = roots.get(own[0])
                        if cls is None:
                            continue  # no screen's base
                    if kind != "C1":
                        # A base's constructor called by a screen's own, which passes where it stands alone
                        # (not inlined); inlined, the screen was made where the outermost line stands.
                        if len(chain) == 1 and class_of_constructor(plain(chain[0][0])):
                            continue
                        own = own[-1:]
                    where = f"{own[0][0]}:{own[0][1]}"
                    found.append((where, own[0][0], own[0][1], cls, WHAT, symbol.plain))
            # Where it is called from the program's code, that is where the screen was made; a template
            # reached only from data (the toolkit's meta-type tables, which the program never asks to make
            # one) makes none.
            judged = {}
            for section, offset, symbol in obj.relocations:
                if section.startswith(".text") and symbol.name in calls_of:
                    made, cls = calls_of[symbol.name]
                    judged.setdefault(section, []).append((offset, made, cls, "C1"))
        return found

    judged_objs = [o for o in objs if not objects.in_platform(o)]
    found = calls.judge(judged_objs, places)
    objects.save(objs)
    return calls.finish(calls.told(found, args.allowed, ("make", "makes")))


if __name__ == "__main__":
    sys.exit(main())
