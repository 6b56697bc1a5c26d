#!/usr/bin/env python3
"""Names every name docs/LAYOUT.md gives in backquotes that the tree does not have as it gives it.

Usage: layout-names.py SOURCE_ROOT [LAYOUT]   (LAYOUT: docs/LAYOUT.md under SOURCE_ROOT by default)

A path (with "/", or a file name with a known suffix) must exist in the tree; a code name (Name, ns::Name,
Name::Member, Name(args), Name<T>) must be declared in src/, tests/ or tools/: its last part as a word,
and each qualifier as a namespace, class or struct of that name. Plain lower-case words, commands with
arguments and placeholder shapes (<...>, NAME) are prose and are not judged. Prints one line a name and
exits 1 when there is any.
"""

import os
import re
import sys

CODE_DIRS = ("src", "tests", "tools", "bench", "fuzz")
SUFFIXES = (".h", ".cpp", ".py", ".sh", ".txt", ".md", ".html", ".qhp")
IDENT = re.compile(r"^[A-Za-z_]\w*(::[A-Za-z_~]\w*)*$")


def read_tree(root):
    texts = []
    for top in CODE_DIRS + ("scripts",):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".h", ".cpp", ".py", ".sh", ".txt", ".cmake")):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        texts.append(f.read())
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        texts.append(f.read())
    return "\n".join(texts)


def code_name(token):
    """The bare qualified name of a code token, or None for prose."""
    bare = re.sub(r"<[^<>]*>", "", token)      # NewScreen<Screen>
    bare = re.sub(r"\(.*\)$", "", bare)         # Caption(text, control)
    bare = bare.strip()
    if not IDENT.match(bare):
        return None
    if "::" not in bare and "_" not in bare and bare.islower():
        return None                              # a plain word: a folder or prose
    if bare.isupper() and "_" not in bare:
        return None                              # a placeholder or an errno (ENOENT)
    return bare


def path_stands(path, root, tree):
    """A path of the tree (from its top or from src/, as the includes write it), or a folder or file the
    program makes, named in its code by its first part."""
    if any(os.path.exists(os.path.join(root, top, path)) for top in ("", "src")):
        return True
    if any(os.path.exists(os.path.join(root, top, path) + suffix)
           for top in ("", "src") for suffix in (".h", ".cpp")):
        return True                              # a unit named without its suffix (platform/WriteSeam)
    first = path.split("/")[0]
    return not os.path.exists(os.path.join(root, first)) and first in tree


def judged(token, root, tree):
    """A complaint for one backquoted token, or None."""
    if " " in token or "=" in token or "<" in token or "*" in token:
        return None                              # a command, a setting or a placeholder shape
    if "/" in token:
        return None if path_stands(token.rstrip("/"), root, tree) else "no such file or folder"
    if token.endswith(SUFFIXES):
        return None if token in tree or path_stands(token, root, tree) else "named nowhere in the code"
    if re.match(r"^[\w.]+\.[A-Za-z0-9]+$", token) and not IDENT.match(token):
        # A file the program makes (Pract07.dat): its name stands in the code.
        return None if token in tree or token.lower() in tree.lower() else "named nowhere in the code"
    name = code_name(token)
    if name is None or re.match(r"^Q[A-Z]", name):
        return None                              # the toolkit's own names are the toolkit's to keep
    parts = name.split("::")
    if parts[-1] not in words(tree):
        return "not in the code"
    for qualifier in parts[:-1]:
        if qualifier not in declared(tree):
            return "no namespace, class or struct " + qualifier
    return None


_words, _declared = None, None


def words(tree):
    """Every word of the tree, read once."""
    global _words
    if _words is None:
        _words = set(re.findall(r"\w+", tree))
    return _words


def declared(tree):
    """Every namespace, class, struct and enum the tree declares, each part of a nested name too."""
    global _declared
    if _declared is None:
        _declared = set()
        for found in re.findall(r"\b(?:namespace|class|struct|enum class|enum)\s+([\w:]+)", tree):
            _declared.update(found.split("::"))
    return _declared


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    tree = read_tree(root)
    layout = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "LAYOUT.md")
    shown = os.path.relpath(layout, root)
    wrong = 0
    with open(layout, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            for token in re.findall(r"`([^`]+)`", line):
                complaint = judged(token, root, tree)
                if complaint:
                    print(f"{shown}:{number}: `{token}`: {complaint}")
                    wrong += 1
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
