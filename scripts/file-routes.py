#!/usr/bin/env python3
"""Names every place outside src/platform that reaches a file by name or lets the toolkit write one.

Usage: file-routes.py ROOT [--allowed FILE]

Reads the C++ sources of ROOT/src (but ROOT/src/platform, whose folder handles and printing canvases are
the only way to a file) and ROOT/tools. Comments and string literals do not count. Prints one line a
place, "path:line: name: what it does", and exits 1 when there is any, or when an entry of the allowed
list (FILE, by default file-routes-allowed.txt beside this script) no longer stands where it says.
"""

import argparse
import os
import re
import sys

# (pattern, what the place does). A name a pattern matches is told as the line's name.
ROUTES = [
    (r"\bQ(?:Abstract)?Print\w*", "prints through the toolkit, which writes a file a dialog names"),
    (r"\bQPageSetupDialog\b", "shows the toolkit's page dialog"),
    (r"\bQPdf\w+", "reads or writes a PDF through the toolkit"),
    (r"\b(?:QTextDocumentWriter|QSvgGenerator|QImageWriter|QImageReader|QMovie)\b",
     "reads or writes a file by name through the toolkit"),
    (r"(?:\.|->)\s*print\s*\(", "prints a document through the toolkit's own printing"),
    (r"\bprintToPdf\s*\(", "writes a PDF by name through the toolkit"),
    (r"(?:\.|->)\s*save\s*\(\s*[^)\s]", "saves a picture or document by name"),
    (r"(?:\.|->)\s*load\s*\(\s*(?!\)|std::memory_order)", "loads a picture or document by name"),
    (r"\b(?:QImage|QPixmap|QBitmap|QIcon|QPicture)\b\s*(?:\w+\s*)?[({]\s*"
     r"(?:\"|u\"|QString|QStringLiteral|QLatin1String|tr\s*\()",
     "loads a picture by name"),
    (r"\b(?:addFile|addApplicationFont)\s*\(", "loads a picture or font by name"),
    (r"\bQ(?:File|SaveFile|TemporaryFile|TemporaryDir|LockFile|FileDevice|Settings)\b",
     "opens or makes a file by name through the toolkit"),
    (r"\bQFileDialog\b", "takes a name from the toolkit's file dialog"),
    (r"\bQHelpEngine(?:Core)?\b", "opens a help collection by name"),
    (r"(?:\.|->)\s*(?:setSource|setSearchPaths)\s*\(", "lets a text browser read files by name"),
    (r"\bsetStandard(?:Input|Output|Error)File\s*\(", "lets a process open a file by name"),
    (r"(?:\.|->)\s*(?:mkdir|mkpath|rmdir|rmpath|removeRecursively)\s*\(", "makes or removes a folder by name"),
    (r"#\s*include\s*<fstream>|\bstd::(?:basic_)?(?:i|o)?fstream\b|\bstd::(?:basic_)?filebuf\b",
     "opens a file by name through a stream"),
    (r"(?<![\w.>:])(?:::\s*)?(?:std::)?f(?:re)?open(?:64)?\s*\(", "opens a file by name"),
    (r"\b(?:std::filesystem|fs)::(?:remove|remove_all|rename|copy|copy_file|copy_symlink|create_directory|"
     r"create_directories|create_symlink|create_directory_symlink|create_hard_link|resize_file|permissions)"
     r"\s*\(",
     "makes, changes or removes a file by name"),
    (r"\bstd::(?:rename|tmpfile|tmpnam)\s*\(", "makes, renames or removes a file by name"),
    (r"(?<![\w.>:])::\s*(?:open|open64|creat|creat64|stat|lstat|truncate|unlink|rename|remove|mkdir|rmdir|"
     r"mkfifo|mknod|link|symlink|chmod|chown|opendir|access|utime|utimes)\s*\(",
     "reaches a file by name"),
    (r"(?<![\w.>:])(?:creat|creat64|open64|mkfifo|mknod|mkstemp|mkstemps|mkdtemp|tmpfile|opendir|unlink|"
     r"truncate)\s*\(",
     "reaches a file by name"),
    (r"\bAT_FDCWD\b", "reaches a file by name from the working folder"),
]
ROUTES = [(re.compile(p), what) for p, what in ROUTES]
# std::remove with one argument removes a file by name; with more it is the algorithm.
STD_REMOVE = re.compile(r"\bstd::remove\s*\(")
SOURCES = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".ipp")


def blank_comments_and_strings(text):
    """The text with comments and the insides of string and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            j = n if end < 0 else end + len(delimiter) + 2
            out.append('R"' + re.sub(r"[^\n]", " ", text[i + 2:j - 1]) + '"')
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator, 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def one_argument(code, start):
    """Whether the call whose "(" stands at `start` has a single argument."""
    depth = 0
    for k in range(start, len(code)):
        ch = code[k]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                return True
        elif ch == "," and depth == 1:
            return False
    return True


def places(path, text):
    code = blank_comments_and_strings(text)
    found = []
    for pattern, what in ROUTES:
        for m in pattern.finditer(code):
            found.append((code.count("\n", 0, m.start()) + 1, m.group(0).strip(), what))
    for m in STD_REMOVE.finditer(code):
        if one_argument(code, m.end() - 1):
            found.append((code.count("\n", 0, m.start()) + 1, "std::remove", "removes a file by name"))
    return sorted(set(found))


def name_of(match):
    """The name an allowed entry gives for a match: its first word, as written."""
    return re.match(r"[#\w:]+", re.sub(r"^(?:\.|->)\s*", "", match)).group(0)


def read_allowed(file):
    allowed = {}
    with open(file, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 2)
            if len(parts) < 3:
                sys.exit(f"{file}:{number}: an entry is: path name reason")
            allowed[(parts[0], parts[1])] = number
    return allowed


def report(root, allowed_file, skipped, places_in, name):
    """The lines for every place places_in(text) finds in ROOT/src (but the folder `skipped`) and ROOT/tools
    that the allowed list does not let stand, and for every entry of the list no longer standing."""
    allowed = read_allowed(allowed_file)
    used = set()
    lines = []
    for top in ("src", "tools"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            relative_folder = os.path.relpath(folder, root)
            if relative_folder == skipped:
                dirs[:] = []
                continue
            for file_name in sorted(files):
                if not file_name.endswith(SOURCES):
                    continue
                relative = os.path.join(relative_folder, file_name)
                with open(os.path.join(folder, file_name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for line, match, what in places_in(text):
                    key = (relative, name(match))
                    if key in allowed:
                        used.add(key)
                        continue
                    lines.append(f"{relative}:{line}: {match}: {what}")
    for key, number in sorted(allowed.items(), key=lambda item: item[1]):
        if key not in used:
            lines.append(f"{os.path.basename(allowed_file)}:{number}: {key[0]} no longer has {key[1]}: "
                         "strike the entry")
    return lines


def run(default_allowed, skipped, places_in, name):
    """The command: ROOT [--allowed FILE]; prints the report's lines and exits 1 when there are any."""
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--allowed", default=default_allowed)
    args = parser.parse_args()
    lines = report(args.root, args.allowed, skipped, places_in, name)
    if lines:
        print("\n".join(lines))
        return 1
    return 0


def main():
    return run(os.path.join(os.path.dirname(os.path.abspath(__file__)), "file-routes-allowed.txt"),
               os.path.join("src", "platform"), lambda text: places(None, text), name_of)


if __name__ == "__main__":
    sys.exit(main())
