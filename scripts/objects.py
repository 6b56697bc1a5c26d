#!/usr/bin/env python3
"""The compiled objects as every check of them reads them: each object's symbols (defined and undefined,
weak ones with them), its relocations (a call to a function of the same object, another file of its batch,
is one too) and the source lines of its code, inlined functions told by the chain they were inlined
through.

Usage: objects.py BUILD   reads every object of the build into the cache, so the checks that follow run
                          on what is read already.

An object is read once: what is read is kept in BUILD/compiled-objects/, by the object's path, size and
time, and read again only when the object changed. The symbols and relocations are read from the ELF file
itself; the names are demangled by c++filt; the lines come from addr2line, asked only for the places a
check asks about, and kept with the rest.
"""

import bisect
import fcntl
import hashlib
import json
import mmap
import os
import pickle
import re
import shlex
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

CACHE = "compiled-objects"
VERSION = 4
WORKERS = min(os.cpu_count() or 2, 8)


def project_path(path):
    """A source path as the program's own ("src/app/ui/X.cpp"), judged by its part from its last /src/ or
    /tools/ (a compiler cache may give the lines of another checkout); None for a system header."""
    path = "/" + path.lstrip("/")
    at = max(path.rfind("/src/"), path.rfind("/tools/"))
    return path[at + 1:] if at >= 0 else None


class Symbol:
    __slots__ = ("name", "plain", "section", "offset", "size", "defined", "weak", "function")

    def __init__(self, name, section, offset, size, defined, weak, function):
        self.name, self.plain, self.section, self.offset, self.size = name, name, section, offset, size
        self.defined, self.weak, self.function = defined, weak, function


def read_elf(path):
    """(sections by index, [Symbol] by index, [(section, offset, symbol index, addend)], [(offset, size)] of
    the debugging information's names) of an ELF object."""
    with open(path, "rb") as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as data:
        if data[:4] != b"\x7fELF" or data[4] != 2:
            raise ValueError(f"{path}: no 64-bit ELF object")
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shnum, shstrndx = struct.unpack_from("<HH", data, 0x3C)
        first = struct.unpack_from("<IIQQQQIIQQ", data, shoff)
        shnum = shnum or first[5]
        shstrndx = first[6] if shstrndx == 0xFFFF else shstrndx
        headers = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + 64 * i) for i in range(shnum)]
        names_at = headers[shstrndx][4]

        def string(at):
            return data[at:data.find(b"\0", at)].decode("utf-8", "replace")

        sections = [string(names_at + h[0]) for h in headers]
        # Where the names of the debugging information stand (an inlined function is named there only).
        debug_names = [(h[4], h[5]) for h, name in zip(headers, sections)
                       if name in (".debug_str", ".debug_info", ".debug_line_str") and h[1] != 8]
        symbols, extended = [], {}
        for h in headers:
            if h[1] == 18:  # SHT_SYMTAB_SHNDX: the section numbers too big for a symbol's own field
                extended = dict(enumerate(struct.unpack_from(f"<{h[5] // 4}I", data, h[4])))
        symtab = next((i for i, h in enumerate(headers) if h[1] == 2), None)
        if symtab is not None:
            h = headers[symtab]
            strings = headers[h[6]][4]
            for i, (name, info, _, shndx, value, size) in enumerate(struct.iter_unpack("<IBBHQQ",
                                                                                   data[h[4]:h[4] + h[5]])):
                if shndx == 0xFFFF:
                    shndx = extended.get(i, 0)
                kind = info & 0xF
                text = sections[shndx] if kind == 3 and shndx < len(sections) else string(strings + name)
                defined = shndx != 0 and shndx < 0xFF00
                symbols.append(Symbol(text, sections[shndx] if defined else None, value, size, defined,
                                      (info >> 4) == 2, kind == 2))
        relocations = []
        for h in headers:
            # SHT_RELA of a section the program holds (not the debugging information's, nor the unwinding
            # tables', which point at every function and call none)
            if h[1] != 4 or h[7] >= len(sections) or not headers[h[7]][2] & 2 or sections[h[7]] == ".eh_frame":
                continue
            target = sections[h[7]]
            for offset, info, addend in struct.iter_unpack("<QQq", data[h[4]:h[4] + h[5]]):
                relocations.append((target, offset, info >> 32, addend))
    return sections, symbols, relocations, debug_names


def demangle(names):
    names = sorted(set(names))
    if not names:
        return {}
    done = subprocess.run(["c++filt"], input="\n".join(names) + "\n", stdout=subprocess.PIPE, text=True,
                          check=True)
    return {**dict(zip(names, done.stdout.splitlines())), "": ""}


def batch_first_source(path):
    """The path of the second entry of the object's line table: the first source a batch includes.

    addr2line takes the table's entry 1 for its entry 0 (the batch itself, which holds only includes), so
    the lines of the batch's first source are told as the batch's."""
    folders, files, reading = {}, {}, None
    with subprocess.Popen(["readelf", "--debug-dump=rawline", path], stdout=subprocess.PIPE, text=True,
                          errors="replace") as dump:
        for line in dump.stdout:
            if "The Directory Table" in line:
                reading = folders
            elif "The File Name Table" in line:
                reading = files
            elif "Line Number Statements" in line:
                dump.kill()
                break
            elif reading is folders:
                m = re.match(r"^\s+(\d+)\s+(?:\(.*\): )?(.+)$", line)
                if m:
                    folders[int(m.group(1))] = m.group(2).strip()
            elif reading is files:
                m = re.match(r"^\s+(\d+)\s+(\d+)\s+(?:\(.*\): )?(.+)$", line)
                if m:
                    files[int(m.group(1))] = (int(m.group(2)), m.group(3).strip())
    if 1 not in files:
        return ""
    folder, name = files[1]
    return name if name.startswith("/") else os.path.join(folders.get(folder, ""), name)


class Object:
    """One compiled object: `symbols`, `relocations` ([(section, offset, Symbol)], a relocation against a
    section told as the symbol defined where it points), `sections`, and its source lines on asking."""

    def __init__(self, path, shown, cache_file):
        self.path, self.shown, self._cache_file = path, shown, cache_file
        self._chains, self._new_chains, self._first_source, self._key = {}, {}, None, None

    def load(self, stat):
        key = (VERSION, stat.st_size, stat.st_mtime_ns)
        try:
            with open(self._cache_file, "rb") as f:
                kept = pickle.load(f)
            if kept["key"] == key:
                self._set(kept)
                return True
        except (OSError, EOFError, pickle.UnpicklingError, KeyError, AttributeError):
            pass
        self._key = key
        return False

    def _set(self, kept):
        self._key = kept["key"]
        self.sections = kept["sections"]
        self.symbols = kept["symbols"]
        self.relocations = [(s, o, self.symbols[i]) for s, o, i in kept["relocations"]]
        self._chains = kept["chains"]
        self._first_source = kept["first"]
        self.debug_names = kept["debug"]

    def read(self):
        """(names to demangle) after reading the object itself."""
        self.sections, self.symbols, raw, self.debug_names = read_elf(self.path)
        at = {}
        for i, s in enumerate(self.symbols):
            if s.defined and s.name and s.name != s.section:
                at.setdefault((s.section, s.offset), i)
        self._raw = []
        for section, offset, index, addend in raw:
            if index >= len(self.symbols):
                continue
            s = self.symbols[index]
            if s.name == s.section and s.defined:  # a section's own symbol: the symbol defined where it points
                index = at.get((s.section, addend + 4), at.get((s.section, addend), index))
            self._raw.append((section, offset, index))
        self.relocations = [(s, o, self.symbols[i]) for s, o, i in self._raw]
        return {s.name for s in self.symbols}

    def named(self, plain):
        for s in self.symbols:
            s.plain = plain.get(s.name, s.name).replace("(anonymous namespace)", "{anonymous}")
        self.save(fresh=True)

    def _kept(self):
        raw = getattr(self, "_raw", None)
        if raw is None:
            index = {id(s): i for i, s in enumerate(self.symbols)}
            raw = [(s, o, index[id(t)]) for s, o, t in self.relocations]
        return {"key": self._key, "sections": self.sections, "symbols": self.symbols, "relocations": raw,
                "chains": self._chains, "first": self._first_source, "debug": self.debug_names}

    def save(self, fresh=False):
        """Keeps what is read; lines found by another check meanwhile are kept too."""
        if not fresh and not self._new_chains:
            return
        os.makedirs(os.path.dirname(self._cache_file), exist_ok=True)
        with open(self._cache_file + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not fresh:
                try:
                    with open(self._cache_file, "rb") as f:
                        kept = pickle.load(f)
                    if kept["key"] == self._key:
                        self._chains = {**kept["chains"], **self._chains}
                except (OSError, EOFError, pickle.UnpicklingError, KeyError):
                    pass
            with open(self._cache_file + ".new", "wb") as f:
                pickle.dump(self._kept(), f, protocol=pickle.HIGHEST_PROTOCOL)
            os.replace(self._cache_file + ".new", self._cache_file)
        self._new_chains = {}

    def references(self, wanted):
        """{section: [(offset, Symbol)]} of the relocations to the symbols whose demangled name `wanted`
        takes, defined here or not, weak or not."""
        out = {}
        for section, offset, symbol in self.relocations:
            if symbol.name and wanted(symbol.plain):
                out.setdefault(section, []).append((offset, symbol))
        return out

    def function_at(self, section, offset):
        """The defined function whose code holds the section's place, else None."""
        if not hasattr(self, "_functions"):
            self._functions = {}
            for s in sorted((s for s in self.symbols if s.defined and s.function), key=lambda s: s.offset):
                self._functions.setdefault(s.section, ([], []))
                self._functions[s.section][0].append(s.offset)
                self._functions[s.section][1].append(s)
        starts, functions = self._functions.get(section, ((), ()))
        i = bisect.bisect_right(starts, offset) - 1
        return functions[i] if i >= 0 and offset < starts[i] + functions[i].size else None

    def calls_within(self):
        """{function: {function}} of the calls between the object's own functions (relocations to them)."""
        edges = {}
        for section, offset, target in self.relocations:
            if target.defined and target.function and section.startswith(".text"):
                caller = self.function_at(section, offset)
                if caller is not None and caller is not target:
                    edges.setdefault(caller, set()).add(target)
        return edges

    def symbol_at(self, section, offset):
        """The defined symbol nearest before a section's place (its holder), else None."""
        if not hasattr(self, "_defined"):
            self._defined = {}
            for s in sorted((s for s in self.symbols if s.defined and s.name and s.name != s.section),
                            key=lambda s: (s.offset, s.plain)):
                self._defined.setdefault(s.section, ([], []))
                self._defined[s.section][0].append(s.offset)
                self._defined[s.section][1].append(s)
        starts, held = self._defined.get(section, ((), ()))
        i = bisect.bisect_right(starts, offset) - 1
        return held[i] if i >= 0 else None

    def holder(self, section, offset):
        """The demangled name of the symbol holding a section's place (a data word's owner)."""
        s = self.symbol_at(section, offset)
        return s.plain if s else section

    def chains(self, section, offsets):
        """{offset: [(function, path or None, line)]}: the function at the place first, each function it
        was inlined into after it with the line it was inlined at, from the object's line table."""
        wanted = sorted({o for o in offsets if (section, o) not in self._chains})
        if wanted:
            for start in range(0, len(wanted), 4000):
                part = wanted[start:start + 4000]
                out = subprocess.run(["addr2line", "-e", self.path, "-j", section, "-a", "-f", "-i", "-C",
                                      *[hex(o) for o in part]], stdout=subprocess.PIPE, text=True,
                                     errors="replace", check=True).stdout
                for offset, chain in self._parse(out).items():
                    self._chains[(section, offset)] = self._new_chains[(section, offset)] = chain
        return {o: self._chains.get((section, o), ()) for o in offsets}

    def _parse(self, out):
        chains, chain, lines = {}, None, out.splitlines()
        i = 0
        while i < len(lines):
            if re.match(r"^0x[0-9a-f]+$", lines[i]):
                chain = chains.setdefault(int(lines[i], 16), [])
                i += 1
                continue
            function = lines[i].replace("(anonymous namespace)", "{anonymous}")
            location = lines[i + 1] if i + 1 < len(lines) else "??:0"
            m = re.match(r"^(.*):(\d+|\?)(?: \(discriminator \d+\))?$", location)
            file = m.group(1) if m and m.group(1) != "??" else None
            if file and re.search(r"/Unity/unity_\d+_cxx\.cxx$", file):
                if self._first_source is None:
                    self._first_source = batch_first_source(self.path)
                file = self._first_source or file
            path = project_path(file) if file else None
            chain.append((function, path, int(m.group(2)) if path and m.group(2).isdigit() else None))
            i += 2
        return {o: tuple(c) for o, c in chains.items()}


def object_paths(build):
    """The objects the build makes from the program's sources, src/platform's among them: those its compile
    commands name (a batch since dropped leaves its object behind), else every object under src and
    tools."""
    def judged(path):
        return os.path.relpath(path, build).split(os.sep)[0] in ("src", "tools") and path.endswith(".o")

    commands = os.path.join(build, "compile_commands.json")
    if os.path.exists(commands):
        with open(commands, encoding="utf-8") as f:
            found = set()
            for entry in json.load(f):
                words = shlex.split(entry.get("command", "")) or entry.get("arguments", [])
                if "-o" in words[:-1]:
                    found.add(os.path.normpath(os.path.join(entry["directory"], words[words.index("-o") + 1])))
        return sorted(p for p in found if judged(p))
    found = []
    for top in ("src", "tools"):
        for folder, dirs, files in os.walk(os.path.join(build, top)):
            dirs.sort()
            found += [os.path.join(folder, f) for f in sorted(files) if judged(os.path.join(folder, f))]
    return found


def in_platform(obj):
    """Whether the object is compiled from the checkout's own src/platform (its own calls are its own)."""
    return obj.shown.replace(os.sep, "/").startswith("src/platform/")


def read(build, platform_too=True):
    """Every object of the build (but src/platform's, unless platform_too), read or taken from the cache;
    stops where any is not built."""
    paths = object_paths(build)
    missing = [os.path.relpath(p, build) for p in paths if not os.path.exists(p)]
    if not paths or missing:
        sys.exit(f"{build}: the program's objects are not built (build it first): "
                 f"{', '.join(missing[:3]) or 'none under src or tools'}")
    cache = os.path.join(build, CACHE)
    objs = []
    for path in paths:
        shown = os.path.relpath(path, build)
        name = hashlib.sha1(shown.encode()).hexdigest()[:16] + "-" + os.path.basename(path) + ".pickle"
        objs.append(Object(path, shown, os.path.join(cache, name)))
    if not platform_too:
        objs = [o for o in objs if not in_platform(o)]
    fresh = [o for o in objs if not o.load(os.stat(o.path))]
    if fresh:
        with ThreadPoolExecutor(max_workers=WORKERS) as pool:
            names = set().union(*pool.map(Object.read, fresh))
        plain = demangle(names)
        with ThreadPoolExecutor(max_workers=WORKERS) as pool:
            list(pool.map(lambda o: o.named(plain), fresh))
    return objs


def save(objs):
    for obj in objs:
        obj.save()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    import objects  # the module by its own name, so that what is kept is read back by every check

    objects.read(sys.argv[1])
