#!/usr/bin/env python3
"""Names every place that opens a screen other than the one way (common/ui/Opener.h, docs/LAYOUT.md
"Adding a screen").

Usage: screen-opening.py ROOT [--allowed FILE]

Reads the C++ sources of ROOT/src and ROOT/tools; comments and string literals do not count. Names:
- a window made without the window it is made over (QWidget(nullptr, ...), QDialog(nullptr) and the like)
  in a ui/ folder: a screen takes its parent, last, from NewScreen;
- window flags written out anywhere but src/common/ui/ScreenWindow.h, where each kind of window has its
  named set (reading a window's type or flags is no writing);
- a local run of a dialog (exec(), on another object or its own) outside src/platform, whose boxes and
  choosers are the platform's own: a screen that must answer before its caller goes on opens by
  common::ui::OpenScreenModal; a run told where it stands (a context menu's exec(at)) is named apart, so a
  file let keep its menu's popup is not let run a dialog too;
(a screen made by `new`, on the stack or as a temporary is named from the compiled objects, by its class,
by scripts/screen-making.py;)
- a screen shown by hand in a ui/ folder, show(), setVisible(true), setHidden(false) or a dialog's open() on a screen NewScreen, `new` or a
  screen's type gave a name to in the same function, or on the screen itself in its own class's function:
  it opens by common::ui::OpenScreen, which places, shows and records it. A screen is a class whose
  constructor hands its base a screen's window flags from ScreenWindow.h (ScreenWindowFlags,
  TitleOnlyWindowFlags, TitleAndCloseWindowFlags), a dialog (a plain QDialog or QWizard, or a class derived
  from either), or a class derived from one, found in the whole tree first; a notice, the calendar and a card are no screens;
- a window's modality set anywhere but the opener itself (src/common/ui/Opener.cpp) and src/platform
  (setWindowModality, setModal, Qt::WA_ShowModal): a screen blocks what is behind it by how it is opened
  (OpenScreenModal, or Opening::BlocksWindowBehind).
The check reads the sources, not the compiled objects as scripts/event-pumps.py does: a dialog's exec is
a virtual call, reached through the object's table where the compiler cannot see its type, a null
parent is a value and a window shown is a call on whatever the pointer holds, none of which leaves a
symbol to find.
Prints one line a place, "path:line: name: what it does", and exits 1 when there is any, or when an entry
of the allowed list (FILE, by default screen-opening-allowed.txt beside this script) no longer stands.
"""

import argparse
import importlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
keys = importlib.import_module("screen-keys")

FLAGS_HOME = os.path.join("src", "common", "ui", "ScreenWindow.h")
OPENER = os.path.join("src", "common", "ui", "Opener.cpp")
PLATFORM = os.path.join("src", "platform")

WINDOW_TYPES = r"Qt::(?:Window|Dialog|Sheet|Drawer|Popup|Tool|ToolTip|SplashScreen|SubWindow)\b"
WINDOW_HINTS = (r"Qt::(?:CustomizeWindowHint|WindowTitleHint|WindowSystemMenuHint|WindowMinimizeButtonHint|"
                r"WindowMaximizeButtonHint|WindowMinMaxButtonsHint|WindowCloseButtonHint|"
                r"WindowContextHelpButtonHint|WindowShadeButtonHint|WindowStaysOnTopHint|"
                r"WindowStaysOnBottomHint|FramelessWindowHint|WindowDoesNotAcceptFocus|"
                r"BypassWindowManagerHint|X11BypassWindowManagerHint|NoDropShadowWindowHint|"
                r"WindowTransparentForInput|MSWindowsFixedSizeDialogHint)\b")

PARENTLESS = re.compile(r"\b(QWidget|QDialog|QFrame|QMainWindow|QWizard)\s*\(\s*(?:nullptr|NULL|0)\s*[,)]")
FLAG = re.compile(WINDOW_TYPES + "|" + WINDOW_HINTS)
SET_FLAGS = re.compile(r"\bsetWindowFlags?\s*\(")
# A window's type or flags read, not written: type == Qt::Dialog, windowFlags() & Qt::FramelessWindowHint.
READ = re.compile(r"(?:[=!]=|&)\s*$")
# exec() on an object or on the window itself; exec(at), a popup run where it is told to stand.
EXEC = re.compile(r"(?<!\w)exec\s*\(\s*(\)?)")
SCREEN_FLAGS = r"(?:common::ui::)?(?:ScreenWindowFlags|TitleOnlyWindowFlags|TitleAndCloseWindowFlags)\b"
# A constructor whose base is handed a screen's flags: Name::Name(...) : Base(parent, ScreenWindowFlags), or
# written in its class, Name(...) : Base(parent, ScreenWindowFlags).
SCREEN_CONSTRUCTOR = re.compile(r"\b(?:(\w+)::\1|(\w+))\s*\([^;{]*?\)\s*:\s*[\w:<>]+\s*\([^;{]*?" + SCREEN_FLAGS)
CLASS = re.compile(r"\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{")
# A dialog is a window of its own however it is flagged.
DIALOG_BASES = {"QDialog", "QWizard"}
# A name given a screen in a function: name = NewScreen<Type>(...), name = new Type(...), Type* name = ...
MADE_BY_NEW_SCREEN = re.compile(r"\b(\w+)\s*(?:\([^()]*)?=\s*(?:\w+::)*NewScreen\s*<")
GIVEN = re.compile(r"\b(\w+)\s*=\s*new\s+(?:\w+::)*(\w+)\s*[({]")
TYPED = re.compile(r"(?<![\w:])(?:\w+::)*(\w+)\s*[*&]\s*(?:const\s+)?(\w+)\s*[=(,;){]")
# The ways a window is shown: show(), setVisible(true), setHidden(false), and a dialog's open().
SHOWS = r"(?:show\s*\(\s*\)|setVisible\s*\(\s*true\s*\)|setHidden\s*\(\s*false\s*\)|open\s*\(\s*\))"
SHOWN = r"\s*" + SHOWS
BARE_SHOW = re.compile(r"(?:(?<![\w.>:])|\bthis\s*->\s*)" + SHOWS)
# A function or variable of the part's own named show or open (a parameter, a local): its call is no window
# shown.
SHOW_NAMED = re.compile(r"[&*\s](?:show|open)\s*[,)=;{]")
# Where a top-level function or class starts: a line at the margin (namespaces are not indented).
TOP_LEVEL = re.compile(r"^(?!namespace\b|using\b|template\b)[A-Za-z_~].*$", re.M)
OWNER = re.compile(r"(?:[^(]*?\b)?(?:(\w+)::~?\w+\s*\(|class\s+(\w+)\b)")
MODALITY = re.compile(r"\b(setWindowModality|setModal)\s*\(|\bQt::WA_ShowModal\b")


def in_ui_folder(relative):
    return "ui" in relative.split(os.sep)[:-1]


def source_codes(root):
    """(path from ROOT, code with comments and strings blanked) of each C++ source of ROOT/src and ROOT/tools."""
    for top in ("src", "tools"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for file_name in sorted(files):
                if file_name.endswith(keys.SOURCES):
                    path = os.path.join(folder, file_name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        yield os.path.relpath(path, root), keys.blank_comments_and_strings(f.read())


def source_texts(root):
    """Every C++ source of ROOT/src and ROOT/tools, its comments and strings blanked."""
    for _, code in source_codes(root):
        yield code


def screen_classes(root):
    """The names of the tree's screen classes: those handing their base a screen's flags, the plain dialogs
    (QDialog, QWizard), and those derived from one."""
    texts = list(source_texts(root))
    screens = set(DIALOG_BASES)
    for code in texts:
        for m in SCREEN_CONSTRUCTOR.finditer(code):
            screens.add(m.group(1) or m.group(2))
    derived = [(m.group(1), set(re.findall(r"(\w+)\s*(?:<[^>]*>)?\s*(?:,|$)", m.group(2).strip())))
               for code in texts for m in CLASS.finditer(code)]
    grown = True
    while grown:
        grown = False
        for name, bases in derived:
            if name not in screens and bases & screens:
                screens.add(name)
                grown = True
    # A name the tree gives to something else too (an enum) may be taken for a screen here: a value of it is
    # never shown. A plain dialog is a screen too: shown, it opens by common::ui::OpenScreen as any other.
    return screens


SCREENS = set()


def top_level_parts(code):
    """(start, end, class) for each top-level function or class of the code: the class a function is a
    member of, or the class defined, where the part's first line names one."""
    starts = [m.start() for m in TOP_LEVEL.finditer(code)] + [len(code)]
    for start, end in zip(starts, starts[1:]):
        owner = OWNER.match(code, start, code.find("{", start) if "{" in code[start:end] else end)
        yield start, end, (owner.group(1) or owner.group(2)) if owner else None


def shown_by_hand(code, add):
    for start, end, owner in top_level_parts(code):
        part = code[start:end]
        names = {m.group(1) for m in MADE_BY_NEW_SCREEN.finditer(part)}
        names |= {m.group(1) for m in GIVEN.finditer(part) if m.group(2) in SCREENS}
        names |= {m.group(2) for m in TYPED.finditer(part) if m.group(1) in SCREENS}
        for name in sorted(names):
            for m in re.finditer(r"\b" + name + r"\s*(?:->|\.)" + SHOWN, part):
                add(m, name + " shown", "a screen shown by hand: it opens by common::ui::OpenScreen", start)
        if owner in SCREENS and not SHOW_NAMED.search(part):
            for m in BARE_SHOW.finditer(part):
                add(m, owner + " shown", "a screen showing itself by hand: it opens by common::ui::OpenScreen",
                    start)


def places(relative, text):
    code = keys.blank_comments_and_strings(text)
    found = []

    def add(m, name, what, offset=0):
        found.append((code.count("\n", 0, offset + m.start()) + 1, name, what))

    if in_ui_folder(relative):
        for m in PARENTLESS.finditer(code):
            add(m, m.group(1) + "(nullptr",
                "a window made over nothing: a screen takes, last, the window NewScreen gives it")
        shown_by_hand(code, add)
    if relative != OPENER and not relative.startswith(PLATFORM + os.sep):
        for m in MODALITY.finditer(code):
            add(m, m.group(1) or "WA_ShowModal",
                "modality set by hand: a screen is opened modal by common::ui::OpenScreenModal or "
                "Opening::BlocksWindowBehind")
    if relative != FLAGS_HOME:
        for m in SET_FLAGS.finditer(code):
            add(m, "setWindowFlags", "window flags set by hand: a window takes its kind's from ScreenWindow.h")
        for m in FLAG.finditer(code):
            if READ.search(code[code.rfind("\n", 0, m.start()) + 1:m.start()].rstrip("( ")):
                continue
            add(m, m.group(0), "window flags written out: a window takes its kind's from ScreenWindow.h")
    if not relative.startswith(PLATFORM + os.sep):
        for m in EXEC.finditer(code):
            if m.group(1):
                add(m, "exec()", "a dialog run by hand: it opens by common::ui::OpenScreenModal")
            else:
                add(m, "exec(at)", "a popup run by hand where it stands: a screen opens by common::ui::OpenScreen")
    return sorted(set(found))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--allowed", default=os.path.join(HERE, "screen-opening-allowed.txt"))
    args = parser.parse_args()
    SCREENS.update(screen_classes(args.root))
    lines = keys.report(args.root, args.allowed, None, places, lambda name: name)
    if lines:
        print("\n".join(lines))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
