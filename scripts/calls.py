"""What the checks of the compiled objects share: the places an object calls what a check names, the
allowed list, and what is told.

A call is found by the object's relocations, so a call to a function defined in the same object (another
file of its batch) is found as a call out of it is, and a weak reference as a strong one; a named function
inlined into its caller is found by the line table's chain of inlined functions, at the line it was
inlined at. A place is told by the innermost line of the program's own sources in the chain of inlined
functions at the call; a data word (a table of functions, a virtual table) by the symbol that holds it.
"""

import argparse
import functools
import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import objects  # noqa: E402
from allowed_list import entries  # noqa: E402

PREFIXES = re.compile(r"^(?:typeinfo name for |typeinfo for |vtable for |VTT for |construction vtable for |"
                      r"non-virtual thunk to |virtual thunk to |covariant return thunk to |guard variable for |"
                      r"TLS init function for |TLS wrapper function for |transaction clone for )+")
OPERATORS = re.compile(r"operator(?:<<=|>>=|<=>|<<|>>|<=|>=|->\*|->|<|>|\(\))")


def without_templates(text):
    """The text with every template's arguments taken out (operator<< and the like kept)."""
    text = OPERATORS.sub(lambda m: "operator" + "@" * (len(m.group(0)) - 8), text)
    out, depth = [], 0
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(depth - 1, 0)
        elif depth == 0:
            out.append(c)
    return "".join(out)


@functools.lru_cache(maxsize=None)
def qualified_name(symbol):
    """The entity a demangled symbol names, without template arguments, parameters, return type, ABI tags
    and the library's inline namespaces: "QFile::open", "std::filesystem::remove_all", "open"."""
    text = PREFIXES.sub("", symbol.split("@")[0])
    text = re.sub(r"\[abi:\w+\]", "", text)
    text = without_templates(text)
    depth, start = 0, None
    for i, c in enumerate(text):  # the parameters begin at the first "(" outside any other
        if c == "(" and depth == 0 and start is None and not text[:i].endswith("operator@@"):
            start = i
        depth += c == "("
        depth -= c == ")"
        if start is not None and depth == 0:
            # An entity of the function's own (a lambda, a local class) is none of the function.
            local = re.match(r"\)(?:\s*(?:const|volatile|&|&&|noexcept))*\s*::", text[i:])
            text = text[:start] + ("::{local}" if local else "")
            break
    text = text.strip()
    if " " in text and not re.search(r"operator\s*\S*$", text):
        text = text.rsplit(" ", 1)[-1]  # a template function's return type goes
    return re.sub(r"\b(?:__cxx11|__1|experimental|v1)::", "", text).lstrip(":")


def places_in(obj, refuse, passes=lambda path: False, inlined=()):
    """[(where, path or None, line, name, what, symbol)] of the object's calls of what `refuse` names
    (refuse(demangled) is (name told, what it does) or None), and where the functions `inlined` (qualified
    names) are inlined; a line `passes` takes is not told."""
    refused = functools.lru_cache(maxsize=None)(refuse)
    found, hot, cold, unplaced, named = [], [], [], [], set()
    for section, relocations in obj.references(lambda plain: refused(plain) is not None).items():
        if not section.startswith(".text"):
            for offset, symbol in relocations:
                found.append((f"{obj.shown}: {obj.holder(section, offset)}", None, None, *refused(symbol.plain),
                              symbol.plain))
            continue
        chains = obj.chains(section, [offset for offset, _ in relocations])
        for offset, symbol in relocations:
            chain = chains.get(offset, ())
            own = next(((path, line) for _, path, line in chain if path), None)
            name, what = refused(symbol.plain)
            if own is None:
                function = chain[-1][0] if chain and chain[-1][0] != "??" else section
                unplaced.append((f"{obj.shown}: in {function}", None, None, name, what, symbol.plain))
                continue
            named.add(name)
            place = (f"{own[0]}:{own[1]}", own[0], own[1], name, what, symbol.plain)
            (cold if section.startswith(".text.unlikely") else hot).append((chain[-1][0], place))
    # A named function the object defines may be inlined where the object calls it (a function of another
    # file of the batch, small enough): its calls are told where the chain of inlined functions enters it.
    # The batch's own functions stand in its plain text sections; an inline function of a header or a
    # template stands in a section of its own, its out-of-line copy in every object that uses it.
    if any(s.defined and s.function and qualified_name(s.plain) in inlined for s in obj.symbols):
        for section in {s for s, _, _ in obj.relocations if s.startswith(".text") and not s.startswith(".text._Z")}:
            offsets = sorted({o for s, o, _ in obj.relocations if s == section})
            for chain in obj.chains(section, offsets).values():
                for k, (function, _, _) in enumerate(chain[:-1]):
                    # Where the line table names no inlined function, addr2line gives the outer one's name.
                    if function in ("??", chain[-1][0]) or qualified_name(function) not in inlined:
                        continue
                    if refused(function) is None:
                        continue
                    own = next(((path, line) for _, path, line in chain[k + 1:] if path), None)
                    if own:
                        place = (f"{own[0]}:{own[1]}", own[0], own[1], *refused(function), function + " inlined")
                        hot.append((chain[-1][0], place))
    # A call on a cold path (an exception's clean-up, moved out of its function) is left to the same call on
    # the function's own path when there is one: the line tables give cold paths lines of other files of a
    # batch.
    on_own_path = {(function, place[3]) for function, place in hot}
    found += [place for function, place in hot + [c for c in cold if (c[0], c[1][3]) not in on_own_path]
              if not passes(place[1])]
    # A call with no line of the program's own (a library template made for a named type) is told by the
    # object and function, when no line of the object calls the same name.
    return found + [place for place in unplaced if place[3] not in named]


def read_allowed(file):
    """{(path, name): (lines allowed, the entry's line in the file)}."""
    allowed = {}
    for number, words in entries(file, 3, "path name lines reason"):
        if not words[2].isdigit() or int(words[2]) < 1:
            sys.exit(f"{file}:{number}: an entry is: path name lines reason (lines a number from 1)")
        allowed[(words[0], words[1])] = (int(words[2]), number)
    return allowed


def told(found, allowed_file, does=("call", "calls")):
    """The lines told of the places found ([(where, path, line, name, what, symbol)]) but those the allowed
    list lets stand, with its entries that no longer stand as they say: `does` is what a line does to the
    name, said of several lines and of one ("call", "calls")."""
    allowed = read_allowed(allowed_file)
    # One place a line and name, however many objects (an inline function in several batches) hold it.
    unique = {}
    for where, path, line, name, what, symbol in found:
        unique.setdefault((where, name), (where, path, line, name, what, symbol))
    calling = {}
    for where, path, line, name, what, symbol in unique.values():
        if path is not None:
            calling.setdefault((path, name), set()).add(line)
    lines = []
    for where, path, line, name, what, symbol in sorted(unique.values(), key=lambda p: (p[1] or p[0], p[2] or 0)):
        key = (path, name)
        if key in allowed:
            lets, _ = allowed[key]
            if len(calling[key]) <= lets:
                continue
            what += f"; {len(calling[key])} lines here {does[0]} it, the allowed list lets {lets}"
        lines.append(f"{where}: {name}: {what} ({symbol})")
    for key, (lets, number) in sorted(allowed.items(), key=lambda item: item[1][1]):
        calls = len(calling.get(key, ()))
        if calls == 0:
            lines.append(f"{os.path.basename(allowed_file)}:{number}: {key[0]} no longer {does[1]} {key[1]}: "
                         "strike the entry")
        elif calls < lets:
            lines.append(f"{os.path.basename(allowed_file)}:{number}: {key[0]} {does[1]} {key[1]} from {calls} "
                         f"lines, the entry lets {lets}: lower it")
    return lines


def finish(lines):
    """Prints the lines told; 1 when there is any, else 0."""
    if lines:
        print("\n".join(lines))
        return 1
    return 0


def arguments(allowed_name, extra=()):
    """The command line: BUILD [--allowed FILE], the list by default `allowed_name` beside this script."""
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--allowed", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), allowed_name))
    for name, kwargs in extra:
        parser.add_argument(name, **kwargs)
    return parser.parse_args()


def judge(objs, places):
    """Every place `places(obj)` finds in the objects, the lines they asked for kept for the next check."""
    with ThreadPoolExecutor(max_workers=objects.WORKERS) as pool:
        found = [p for ps in pool.map(places, objs) for p in ps]
    objects.save(objs)
    return found


def check(allowed_name, refuse, passes=lambda path: False, platform_too=False, inlined=()):
    """Runs a check of the compiled objects on the command line's build folder and allowed list: tells each
    call of what `refuse` names but in the objects of src/platform (unless platform_too) and on lines
    `passes` takes, and returns 1 when there is any."""
    args = arguments(allowed_name)
    read_allowed(args.allowed)  # a malformed list stops the check before the objects are read
    objs = objects.read(args.build, platform_too)
    return finish(told(judge(objs, lambda obj: places_in(obj, refuse, passes, inlined)), args.allowed))


def check_calls(allowed_name, calls, way, platform_too=False):
    """check() of a table of calls, each told wherever the allowed list does not let it: `calls` maps a
    qualified name to what its call does, `way` is said after."""

    def refuse(plain):
        if PREFIXES.match(plain):
            return None  # a class's type information or virtual table calls nothing
        name = qualified_name(plain)
        return (name, calls[name] + way) if name in calls else None

    return check(allowed_name, refuse, platform_too=platform_too, inlined=set(calls))
