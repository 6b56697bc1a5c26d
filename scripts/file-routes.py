#!/usr/bin/env python3
"""Names every place outside src/platform whose compiled code reaches a file by name, starts another program
or lets the toolkit write a file.

Usage: file-routes.py BUILD [--allowed FILE]

Judges what is compiled, not how it is spelt: reads the undefined symbols of every object the build makes
under BUILD/src (but BUILD/src/platform) and BUILD/tools, the program's libraries and its tool (those its
compile_commands.json names, all of them built), and refuses each call of the C library, the C++ library or
the toolkit that opens, makes, changes, removes, lists or judges a file by its name, or starts another
program. Each refused call is named by the source line that makes it, from the object's line table (a call
inlined from a library header is told at the innermost line of the program's own sources that it was
inlined into; a line in src/platform is platform's own and passes; a data word by its holder). Prints
one line a place, "path:line: name: what it does (symbol)", and exits 1 when there is any, or when an entry
of the allowed list (FILE, by default file-routes-allowed.txt beside this script) no longer stands as it
says.

Source paths in line tables may be those of another checkout (a compiler cache shares objects between
checkouts): a path is judged by its part from its last /src/ or /tools/.
"""

import argparse
import functools
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from allowed_list import entries

# C library calls that reach a file by name, start another program or load code, each with what it does.
LIBC = {}
for names, what in [
    ("open open64 __open_2 __open64_2 openat openat64 __openat_2 __openat64_2 openat2 creat creat64 fopen "
     "fopen64 freopen freopen64 name_to_handle_at open_by_handle_at", "opens a file by name"),
    ("rename renameat renameat2 unlink unlinkat remove rmdir truncate truncate64",
     "renames, truncates or removes a file by name"),
    ("mkdir mkdirat link linkat symlink symlinkat mkfifo mkfifoat mknod mknodat __xmknod __xmknodat",
     "makes a file, folder or link by name"),
    ("chmod fchmodat lchmod chown lchown fchownat utime utimes lutimes futimesat utimensat setxattr "
     "lsetxattr removexattr lremovexattr", "changes a file's owner, mode or times by name"),
    ("mkstemp mkstemp64 mkstemps mkstemps64 mkostemp mkostemp64 mkostemps mkostemps64 mkdtemp tmpfile "
     "tmpfile64 tmpnam tmpnam_r tempnam", "makes a temporary file by name"),
    ("opendir scandir scandir64 scandirat glob glob64 nftw nftw64 ftw ftw64", "lists a folder by name"),
    ("stat stat64 lstat lstat64 fstatat fstatat64 statx __xstat __xstat64 __lxstat __lxstat64 __fxstatat "
     "__fxstatat64 statfs statfs64 statvfs statvfs64 access faccessat faccessat2 euidaccess eaccess readlink "
     "readlinkat realpath __realpath_chk canonicalize_file_name getxattr lgetxattr listxattr llistxattr",
     "judges a file by name"),
    ("chdir chroot", "changes the folder names are taken from"),
    ("system popen posix_spawn posix_spawnp execl execle execlp execv execve execvp execvpe fexecve fork "
     "vfork _Fork clone clone3", "starts another program"),
    ("dlopen dlmopen dlsym dlvsym syscall", "loads code or reaches the system by name"),
]:
    for name in names.split():
        LIBC[name] = what

# Toolkit classes every member of which (and their type information and virtual tables) reaches a file by
# name, starts a program, or lets the toolkit write a file.
QT_CLASSES = [
    (r"Q(?:Abstract)?Print\w*|QPageSetupDialog", "prints through the toolkit, which writes a file a dialog names"),
    (r"QPdf\w*", "reads or writes a PDF through the toolkit"),
    (r"QTextDocumentWriter|QImageWriter|QImageReader|QMovie|QSvgGenerator",
     "reads or writes a file by name through the toolkit"),
    (r"QFile|QSaveFile|QTemporaryFile|QTemporaryDir|QFileDevice|QLockFile|QSettings",
     "opens or makes a file by name through the toolkit"),
    (r"QDirIterator|QDirListing|QFileSystemModel|QFileSystemWatcher", "lists a folder by name"),
    # Every QFileInfo judges a file by its name (following links) or stands for one that will be.
    (r"QFileInfo|QStorageInfo", "judges a file by name"),
    (r"QProcess|QDesktopServices", "starts another program"),
    (r"QLibrary|QPluginLoader", "loads code by name"),
    (r"QLocalServer", "makes a socket file by name"),
    (r"QFileDialog", "takes a name from the toolkit's file dialog"),
    (r"QHelpEngine\w*|QHelpSearchEngine\w*", "opens a help collection by name"),
]
QT_CLASSES = [(re.compile(r"(?:" + p + r")\Z"), what) for p, what in QT_CLASSES]

# QDir's members that only work on the name held: the rest list, judge, make or remove, or take the working
# folder.
QDIR_PURE = {"QDir", "~QDir", "operator=", "swap", "cleanPath", "toNativeSeparators", "fromNativeSeparators",
             "isRelativePath", "isAbsolutePath", "separator", "listSeparator", "path", "setPath", "filePath",
             "dirName", "homePath", "rootPath", "match", "nameFilters", "setNameFilters", "filter",
             "setFilter", "sorting", "setSorting"}

# Single toolkit members, by their whole signature: (pattern, name told, what it does).
QT_MEMBERS = [
    (r"(QTextDocument|QTextEdit|QPlainTextEdit)::print\(", None,
     "prints a document through the toolkit's own printing"),
    (r"QWebEngine\w*::(print|printToPdf)\(", None, "prints a page through the toolkit, or writes it as a PDF by name"),
    (r"QTextBrowser::(setSource|setSearchPaths)\(", None, "lets a text browser read files by name"),
    (r"(QImage|QPixmap|QBitmap|QPicture)::(QImage|QPixmap|QBitmap|load|save)\(QString const&", None,
     "loads or saves a picture by name"),
    (r"QIcon::(QIcon\(QString const&|addFile\()", None, "loads a picture by name"),
    (r"QFontDatabase::addApplicationFont\(", None, "loads a font by name"),
    (r"QTranslator::load\(", None, "loads a translation by name"),
    (r"QResource::registerResource\(QString const&", None, "loads a resource file by name"),
    (r"QMimeDatabase::mimeTypeForFile\(", None, "reads a file by name"),
    (r"QStandardPaths::(locate|locateAll|findExecutable)\(", None, "judges a file by name"),
    (r"(QSvgRenderer|QSvgWidget)::(QSvgRenderer|QSvgWidget|load)\(QString const&", None,
     "loads a picture by name"),
]
QT_MEMBERS = [(re.compile(p), name, what) for p, name, what in QT_MEMBERS]

# The whole of std::filesystem reaches files, but the name arithmetic of its path and its error.
FS_PURE = {"path", "filesystem_error", "hash_value", "swap", "u8path", "__detail", "__file_clock"}
STREAMS = {"basic_ifstream", "basic_ofstream", "basic_fstream", "basic_filebuf", "__basic_file"}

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


def qualified_name(symbol):
    """The entity a demangled symbol names, without template arguments, parameters, return type, ABI tags
    and the library's inline namespaces: "QFile::open", "std::filesystem::remove_all", "open"."""
    text = PREFIXES.sub("", symbol)
    text = re.sub(r"\[abi:\w+\]", "", text)
    text = without_templates(text)
    depth = 0
    for i, c in enumerate(text):  # the parameters begin at the first "(" outside any other
        if c == "(" and depth == 0 and not text[:i].endswith("operator@@"):
            text = text[:i]
            break
        depth += c == "("
        depth -= c == ")"
    text = text.strip()
    if " " in text and not re.search(r"operator\s*\S*$", text):
        text = text.rsplit(" ", 1)[-1]  # a template function's return type goes
    return re.sub(r"\b(?:__cxx11|__1|experimental|v1)::", "", text).lstrip(":")


@functools.lru_cache(maxsize=None)
def refusal(symbol):
    """(name, what it does) for a demangled symbol that reaches a file or starts a program, else None."""
    symbol = symbol.split("@")[0]
    if symbol in LIBC:
        return symbol, LIBC[symbol]
    bare = PREFIXES.sub("", symbol)
    name = qualified_name(symbol)
    parts = name.split("::")
    if parts[0] == "std" and len(parts) > 2 and parts[1] == "filesystem" and parts[2] not in FS_PURE:
        return "std::filesystem::" + parts[2], "reaches a file by name"
    if parts[0] == "std" and len(parts) > 1 and parts[1] in STREAMS:
        return "std::" + parts[1], "opens a file by name through a stream"
    for pattern, what in QT_CLASSES:
        if pattern.match(parts[0]):
            return parts[0], what
    if parts[0] == "QDir" and len(parts) > 1 and parts[1] not in QDIR_PURE:
        return "QDir::" + parts[1], "lists, judges, makes or removes files by name, or takes the working folder"
    for pattern, told, what in QT_MEMBERS:
        if pattern.match(bare):
            return told or name, what
    return None


def project_path(path):
    """A source path as the program's own ("src/app/ui/X.cpp"), judged by its part from its last /src/ or
    /tools/; None for a system header."""
    path = "/" + path.lstrip("/")
    at = max(path.rfind("/src/"), path.rfind("/tools/"))
    return path[at + 1:] if at >= 0 else None


def in_platform(path):
    return path.startswith("src/platform/")


def objects(build, platform_too=False):
    """The objects the build makes from the program's sources outside src/platform (or with it): those its
    compile commands name (a batch since dropped leaves its object behind), else every object under src and
    tools."""
    def judged(path):
        relative = os.path.relpath(path, build).split(os.sep)
        return (relative[0] in ("src", "tools") and (platform_too or relative[:2] != ["src", "platform"])
                and path.endswith(".o"))

    commands = os.path.join(build, "compile_commands.json")
    if os.path.exists(commands):
        with open(commands, encoding="utf-8") as f:
            entries = json.load(f)
        found = set()
        for entry in entries:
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


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")
    if done.returncode != 0:
        sys.exit(f"{' '.join(command[:3])} ...: {done.stderr.strip()}")
    return done.stdout


def undefined(paths, refuse=refusal):
    """{object: {mangled symbol: demangled}} of the undefined symbols that are refused."""
    names = {}
    for start in range(0, len(paths), 200):
        for line in run(["nm", "-u", "-A", *paths[start:start + 200]]).splitlines():
            m = re.match(r"^(.*?\.o):\s+U (\S+)$", line)
            if m:
                names.setdefault(m.group(1), set()).add(m.group(2))
    everyone = sorted(set().union(*names.values())) if names else []
    done = subprocess.run(["c++filt"], input="\n".join(everyone) + "\n", stdout=subprocess.PIPE, text=True,
                          check=True)
    demangled = dict(zip(everyone, done.stdout.splitlines()))
    refused = {}
    for obj, symbols in names.items():
        mine = {s: demangled[s] for s in symbols if refuse(demangled[s])}
        if mine:
            refused[obj] = mine
    return refused


RELOCATION = re.compile(r"^\s*([0-9a-f]+):?\s+(R_\w+)\s+(.*?)(?:[+-]0x[0-9a-f]+)?$")


def sections_referring(obj, symbols):
    """{section: [(offset, demangled symbol)]} of the object's relocations to the symbols ({mangled:
    demangled})."""
    sections, current = {}, None
    for line in run(["objdump", "-r", obj]).splitlines():
        m = re.match(r"^RELOCATION RECORDS FOR \[(.*)\]:$", line)
        if m:
            current = m.group(1)
            continue
        m = RELOCATION.match(line)
        if m and current and m.group(3) in symbols:
            sections.setdefault(current, []).append((int(m.group(1), 16), symbols[m.group(3)]))
    return sections


def holders(obj):
    """{section: [(offset, symbol)]} of the object's own symbols, to name what holds a data section's word."""
    held = {}
    for line in run(["objdump", "-t", "-C", obj]).splitlines():
        m = re.match(r"^([0-9a-f]+) .{7} (\S+)\s+[0-9a-f]+ (.*)$", line)
        if m and m.group(3) != m.group(2):
            held.setdefault(m.group(2), []).append((int(m.group(1), 16), m.group(3)))
    return held


def batch_first_source(obj):
    """The path of the second entry of the object's line table: the first source a batch includes.

    The line readers take the table's entry 1 for its entry 0 (the batch itself, which holds only
    includes), so the lines of the batch's first source are told as the batch's."""
    folders, files = {}, {}
    reading = None
    with subprocess.Popen(["readelf", "--debug-dump=rawline", obj], stdout=subprocess.PIPE, text=True,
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
        return None
    folder, name = files[1]
    return name if name.startswith("/") else os.path.join(folders.get(folder, ""), name)


def frames(obj, section, offsets):
    """{offset: [(function, path or None, line)]}, the inlined function first and the one it was inlined into
    last, from the object's line table."""
    out = run(["addr2line", "-e", obj, "-j", section, "-a", "-f", "-i", "-C", *[hex(o) for o in offsets]])
    chains, chain, lines, first = {}, None, out.splitlines(), None
    i = 0
    while i < len(lines):
        if re.match(r"^0x[0-9a-f]+$", lines[i]):
            chain = chains.setdefault(int(lines[i], 16), [])
            i += 1
            continue
        function = lines[i]
        location = lines[i + 1] if i + 1 < len(lines) else "??:0"
        m = re.match(r"^(.*):(\d+|\?)(?: \(discriminator \d+\))?$", location)
        file = m.group(1) if m and m.group(1) != "??" else None
        if file and re.search(r"/Unity/unity_\d+_cxx\.cxx$", file):
            first = first if first is not None else batch_first_source(obj) or ""
            file = first or file
        path = project_path(file) if file else None
        chain.append((function, path, int(m.group(2)) if path and m.group(2).isdigit() else None))
        i += 2
    return chains


def places_in(obj, symbols, build, refusal=refusal, passes=in_platform):
    """The places of one object: [(where, path or None, line, name, what, symbol)].

    A call is named by the innermost line of the program's own sources in its chain of inlined functions (a
    line of src/platform passes, or as `passes` says). A call on a cold path (an exception's clean-up, moved out of its function)
    is left to the same call on the function's own path when there is one: the line tables give cold paths
    lines of other files of a batch. A call with no line of the program's own (a library template made for a
    refused type) is named by the object and function, when no line of the object calls the same name. A
    data section's word is named by the symbol holding it."""
    shown = os.path.relpath(obj, build)
    found, found_hot, cold, unplaced, named, held = [], [], [], [], set(), None
    for section, relocations in sections_referring(obj, symbols).items():
        if not section.startswith(".text"):
            held = held if held is not None else holders(obj)
            for offset, symbol in relocations:
                before = [s for s in held.get(section, []) if s[0] <= offset]
                holder = max(before)[1] if before else section
                found.append((f"{shown}: {holder}", None, None, *refusal(symbol), symbol))
            continue
        chains = frames(obj, section, sorted({offset for offset, _ in relocations}))
        for offset, symbol in relocations:
            chain = chains.get(offset, [])
            own = next(((path, line) for _, path, line in chain if path), None)
            function = chain[-1][0] if chain and chain[-1][0] != "??" else section
            name = refusal(symbol)[0]
            if own is None:
                unplaced.append((f"{shown}: in {function}", None, None, *refusal(symbol), symbol))
                continue
            named.add(name)
            place = (function, (f"{own[0]}:{own[1]}", own[0], own[1], *refusal(symbol), symbol))
            (cold if section.startswith(".text.unlikely") else found_hot).append(place)
    hot = {(function, place[3]) for function, place in found_hot}
    found += [place for function, place in found_hot + [c for c in cold if (c[0], c[1][3]) not in hot]
              if not passes(place[1])]
    return found + [place for place in unplaced if place[3] not in named]


def read_allowed(file):
    """{(path, name): (lines allowed, the entry's line in the file)}."""
    allowed = {}
    for number, words in entries(file, 3, "path name lines reason"):
        if not words[2].isdigit() or int(words[2]) < 1:
            sys.exit(f"{file}:{number}: an entry is: path name lines reason (lines a number from 1)")
        allowed[(words[0], words[1])] = (int(words[2]), number)
    return allowed


def report(build, allowed_file, refuse=refusal, passes=in_platform, platform_too=False):
    """The lines told of the calls `refuse` names, with the allowed list's entries that no longer stand:
    judged on the objects outside src/platform, or all of them, and passing lines as `passes` says."""
    read_allowed(allowed_file)  # a malformed list stops the check before the objects are read
    refused = undefined(objects(build, platform_too), refuse)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        found = [p for places in pool.map(lambda obj: places_in(obj, refused[obj], build, refuse, passes),
                                          sorted(refused))
                 for p in places]
    return told(found, allowed_file)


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


def built_objects(build, platform_too=False):
    """objects(), stopping the check where any is not built."""
    made = objects(build, platform_too)
    missing = [os.path.relpath(p, build) for p in made if not os.path.exists(p)]
    if not made or missing:
        sys.exit(f"{build}: the program's objects are not built (build it first): "
                 f"{', '.join(missing[:3]) or 'none under src or tools'}")
    return made


def finish(lines):
    """Prints the lines told; 1 when there is any, else 0."""
    if lines:
        print("\n".join(lines))
        return 1
    return 0


def check(allowed_name, refuse=refusal, passes=in_platform, platform_too=False):
    """Runs a check of the compiled objects on the command line's build folder and allowed list (by default
    allowed_name beside this script): prints each place told, and returns 1 when there is any."""
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--allowed", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), allowed_name))
    args = parser.parse_args()
    built_objects(args.build, platform_too)
    return finish(report(args.build, args.allowed, refuse, passes, platform_too))


def check_calls(allowed_name, calls, way, platform_too=False):
    """check() of a table of calls, each refused wherever the allowed list does not let it (a line of
    src/platform's headers too): `calls` maps a qualified name to what its call does, `way` is said after."""

    def refuse(symbol):
        name = qualified_name(symbol.split("@")[0])
        return (name, calls[name] + way) if name in calls else None

    return check(allowed_name, refuse=refuse, passes=lambda path: False, platform_too=platform_too)


if __name__ == "__main__":
    sys.exit(check("file-routes-allowed.txt"))
