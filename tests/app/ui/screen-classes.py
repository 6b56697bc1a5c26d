#!/usr/bin/env python3
"""Writes the classes the screen libraries compile, as the walker's list of what it must reach.

Usage: screen-classes.py OUTPUT LIBRARY...

Reads each library's defined type information (nm), keeps the classes of a subsystem's ui namespace
(subsystem::ui::Name, nested classes too), and writes OUTPUT as a C++ table: each class's name and its
type information, reached by the symbol the library defines. The walker keeps the widgets among them.
"""

import re
import subprocess
import sys

out, libraries = sys.argv[1], sys.argv[2:]
classes = {}
for library in libraries:
    listing = subprocess.run(["nm", "--defined-only", "-P", library], capture_output=True, text=True, check=True)
    symbols = sorted({line.split()[0] for line in listing.stdout.splitlines()
                      if len(line.split()) >= 2 and line.split()[0].startswith("_ZTI") and line.split()[1] in "VWRDB"})
    if not symbols:
        continue
    names = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True,
                           check=True).stdout.splitlines()
    for symbol, name in zip(symbols, names):
        name = name.removeprefix("typeinfo for ")
        if re.fullmatch(r"[a-z]+::ui::[A-Za-z_]\w*(::[A-Za-z_]\w*)*", name):
            classes.setdefault(name, symbol)

lines = ["// Made by screen-classes.py from the screen libraries: do not edit.", "#pragma once",
         "#include <typeinfo>", "namespace screen_classes {"]
for i, (name, symbol) in enumerate(sorted(classes.items())):
    lines.append(f'extern const std::type_info Class{i} __asm__("{symbol}");')
lines.append("struct Compiled { const char* Name; const std::type_info* Type; };")
lines.append("inline constexpr Compiled All[] = {")
for i, (name, symbol) in enumerate(sorted(classes.items())):
    lines.append(f'    {{"{name}", &Class{i}}},')
lines.append("};")
lines.append("} // namespace screen_classes")
text = "\n".join(lines) + "\n"
try:
    with open(out) as f:
        if f.read() == text:
            sys.exit(0)
except OSError:
    pass
with open(out, "w") as f:
    f.write(text)
