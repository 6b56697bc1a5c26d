#!/usr/bin/env python3
"""Names every place whose compiled code turns a figure into text or back, or changes a letter's case,
through the locale (the C library's, which the toolkit takes from the desktop, or the C++ or toolkit
one), outside the one place that converts numbers (src/common/NumberText.cpp, by std::to_chars and
std::from_chars).

Usage: number-conversions.py BUILD [--allowed FILE]

Judged by scripts/calls.py, on every object the build makes under BUILD/src (src/platform with it) and
BUILD/tools: each call in the table below is named by the source line that
makes it (std::stod, std::stof and std::stold call strtod, strtof and strtold; std::to_string of a
floating number calls __gnu_cxx::__to_xstring). A call of the printf family is named only when it passes a
floating number: the x86-64 calling convention says so at the call, in %al, the count of vector registers
a variadic call uses (a figure formatted with %f, %g or %e; a call whose %al cannot be found is named as
well). Only the entries of the allowed list (FILE, by default number-conversions-allowed.txt beside this
script) may make them, as many lines as they say. Prints one line a place, "path:line: name: what it does
(symbol)", and exits 1 when there is any, or when an entry of the allowed list no longer stands as it
says.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calls  # noqa: E402
import objects  # noqa: E402

ONE_PLACE = "src/common/NumberText.cpp"
WHAT = " under the desktop's locale; convert it in " + ONE_PLACE
CASE = " under the desktop's locale; use platform::AsciiUpper or AsciiLower"

# name told: (C library or C++ library symbols by their qualified name, what the call does)
TABLE = [
    ("strtod", "strtod __strtod_internal", "reads a number"),
    ("strtof", "strtof __strtof_internal", "reads a number"),
    ("strtold", "strtold __strtold_internal", "reads a number"),
    ("atof", "atof", "reads a number"),
    ("sscanf", "sscanf __isoc99_sscanf __isoc23_sscanf vsscanf __isoc99_vsscanf __isoc23_vsscanf scanf "
     "__isoc99_scanf __isoc23_scanf fscanf __isoc99_fscanf __isoc23_fscanf", "reads numbers"),
    ("toupper", "toupper _toupper __ctype_toupper_loc towupper toupper_l", "changes a letter's case" + CASE),
    ("tolower", "tolower _tolower __ctype_tolower_loc towlower tolower_l", "changes a letter's case" + CASE),
    # std::to_string of a floating number, the one use of these in the library's headers.
    ("std::to_string", "__gnu_cxx::__to_xstring", "writes a floating number"),
    ("vsnprintf", "vsnprintf __vsnprintf_chk vsprintf __vsprintf_chk vasprintf __vasprintf_chk",
     "writes what a list of arguments holds, floating numbers among them (std::to_string's)"),
]
CALLS = {symbol: (told, what if what.endswith(CASE) else what + WHAT)
         for told, symbols, what in TABLE for symbol in symbols.split()}

# Qualified names whose call formats its variadic arguments: refused where a floating one is passed.
PRINTF = {name: name.lstrip("_").replace("_chk", "") for name in
          "printf fprintf sprintf snprintf dprintf asprintf __printf_chk __fprintf_chk __sprintf_chk "
          "__snprintf_chk __dprintf_chk __asprintf_chk".split()}

# Whole demangled signatures: streams of floating numbers (the C++ locale's), and the toolkit's own
# locale's number conversions (QLocale's, which follow the desktop's; QString::number and toDouble do not).
SIGNATURES = [
    (re.compile(r".*::_M_insert<(?:long )?double>\("), "operator<<", "writes a floating number through a stream"),
    (re.compile(r".*::_M_extract<(?:float|(?:long )?double)>\("), "operator>>",
     "reads a floating number through a stream"),
    (re.compile(r"^std::basic_ostream<.*>::operator<<\((?:float|(?:long )?double)\)"), "operator<<",
     "writes a floating number through a stream"),
    (re.compile(r"^std::basic_istream<.*>::operator>>\((?:float|(?:long )?double)&\)"), "operator>>",
     "reads a floating number through a stream"),
    (re.compile(r"^QLocale::to(?:Double|Float)\("), "QLocale::toDouble", "reads a number by the toolkit's locale"),
    (re.compile(r"^QLocale::toString\((?:double|float)\b"), "QLocale::toString",
     "writes a number by the toolkit's locale"),
    (re.compile(r"^(?:vtable for |typeinfo for )?QDouble(?:Validator|SpinBox)\b"), "QDoubleValidator",
     "takes numbers by a widget's locale"),
]


def refusal(symbol):
    symbol = symbol.split("@")[0]
    for pattern, told, what in SIGNATURES:
        if pattern.match(symbol):
            return told, what + WHAT
    name = calls.qualified_name(symbol)
    if name in CALLS:
        return CALLS[name]
    if name in PRINTF:
        return PRINTF[name], "writes a floating number" + WHAT
    return None


def in_one_place(path):
    return path == ONE_PLACE


CALL = re.compile(r"^\s*([0-9a-f]+):\s+call\w*\s")
SETS_AL = re.compile(r"^\s*[0-9a-f]+:\s+(?:mov\w*\s+\$(0x[0-9a-f]+|\d+),%(?:eax|al|rax)|xor\w*\s+%(?:eax|rax),%(?:eax|rax))")
WRITES_AX = re.compile(r"%(?:eax|al|rax|ax)\s*$")
RELOC = re.compile(r"^\s*([0-9a-f]+):\s+R_X86_64_\w+\s+(\S+?)(?:[+-]0x[0-9a-f]+)?$")


def floating_calls(obj, names):
    """{section: {offset of the relocation}} of the calls of the printf family (mangled names) that pass a
    floating number, or whose %al cannot be read, in the object."""
    out = subprocess.run(["objdump", "-d", "-r", "--no-show-raw-insn", obj], stdout=subprocess.PIPE,
                         text=True, errors="replace", check=True).stdout
    found, section, recent = {}, None, []
    for line in out.splitlines():
        m = re.match(r"^Disassembly of section (\S+):$", line)
        if m:
            section, recent = m.group(1), []
            continue
        m = RELOC.match(line)
        if m:
            if m.group(2) in names and recent and CALL.match(recent[-1]):
                vectors = None
                for before in reversed(recent[:-1]):
                    s = SETS_AL.match(before)
                    if s:
                        vectors = 0 if s.group(1) is None else int(s.group(1), 0)
                        break
                    if CALL.match(before) or WRITES_AX.search(before) or re.search(r"\bret\b|\bjmp\b", before):
                        break
                if vectors != 0:
                    found.setdefault(section, set()).add(int(m.group(1), 16))
            continue
        if re.match(r"^\s*[0-9a-f]+:\s", line):
            recent = (recent + [line])[-12:]
        elif re.match(r"^[0-9a-f]+ <.*>:$", line):
            recent = []
    return found


def places(obj):
    """The object's places: the calls of the table as scripts/calls.py tells them, and the printf family's
    that pass a floating number."""
    def formats(plain):
        return calls.qualified_name(plain) in PRINTF and not any(p.match(plain) for p, _, _ in SIGNATURES)

    found = calls.places_in(obj, lambda plain: None if formats(plain) else refusal(plain), in_one_place)
    formatting = obj.references(formats)
    if not formatting:
        return found
    floating = floating_calls(obj.path, {s.name for rs in formatting.values() for _, s in rs})
    for section, relocations in formatting.items():
        relocations = [(o, s) for o, s in relocations if o in floating.get(section, ())]
        chains = obj.chains(section, [o for o, _ in relocations])
        for offset, symbol in relocations:
            name, what = refusal(symbol.plain)
            chain = chains.get(offset, ())
            own = next(((path, line) for _, path, line in chain if path), None)
            if own is None:
                function = chain[-1][0] if chain and chain[-1][0] != "??" else section
                found.append((f"{obj.shown}: in {function}", None, None, name, what, symbol.plain))
            elif not in_one_place(own[0]):
                found.append((f"{own[0]}:{own[1]}", own[0], own[1], name, what, symbol.plain))
    return found


def main():
    args = calls.arguments("number-conversions-allowed.txt")
    calls.read_allowed(args.allowed)
    objs = objects.read(args.build, platform_too=True)
    return calls.finish(calls.told(calls.judge(objs, places), args.allowed))


if __name__ == "__main__":
    sys.exit(main())
