#!/usr/bin/env python3
"""Lists names that two source files of one build target define at file level (in an anonymous
namespace, as static, or by a using-declaration). Targets are compiled in batches of sources, so such
names clash as soon as the two files share a batch. Usage: scripts/unity-clashes.py [FOLDER...]"""
import os
import re
import sys
from collections import defaultdict

DECL = re.compile(r'^(?:template\s*<[^>]*>\s*)?(?:(?:static|inline|constexpr|const|extern|thread_local)\s+)*'
                  r'(?:(struct|class|enum(?:\s+class)?|union)\s+(\w+)|using\s+(\w+)\s*=|using\s+[\w:]*::(\w+)\s*;'
                  r'|[\w:<>,\s\*&\[\]]*?\b(\w+)\s*(?:\(|=|\{|\[|;))')


def names_of(path):
    names = set()
    depth = 0
    anon = []  # depths at which anonymous namespaces opened
    named = []
    in_comment = False
    lines = open(path, encoding='utf-8', errors='replace').read().split('\n')
    for at, raw in enumerate(lines):
        line = raw.rstrip('\n')
        if in_comment:
            if '*/' in line:
                in_comment = False
            continue
        if line.lstrip().startswith('/*') and '*/' not in line:
            in_comment = True
            continue
        stripped = re.sub(r'//.*', '', line)
        stripped = re.sub(r'"(\\.|[^"\\])*"', '""', stripped)
        stripped = re.sub(r"'(\\.|[^'\\])*'", "''", stripped)
        at_file_level = depth == len(anon) + len(named)
        if at_file_level and line and not line[0].isspace() and not line.startswith('#'):
            if re.match(r'namespace\s*\{', stripped):
                anon.append(depth)
            elif re.match(r'namespace\s+[\w:]+\s*\{', stripped):
                named.append(depth)
            elif not re.match(r'(namespace|\}|TEST|INSTANTIATE|extern "C"|using\s+namespace\b)', stripped):
                m = DECL.match(stripped)
                if m:
                    name = next(g for g in m.groups()[1:] if g)
                    if m.group(4):
                        # A using-declaration clashes only with another meaning of the same name.
                        names.add((name, stripped.split()[1].rstrip(';')))
                    elif anon or stripped.startswith('static ') or m.group(3):
                        # PrintTo is the test framework's printer, overloaded by the type it prints.
                        if name not in ('operator', 'main', 'PrintTo'):
                            names.add((name, None))
                        # A variable's declaration may name several, on this line and the next.
                        if m.group(5) and not stripped[m.end(5):].lstrip().startswith('('):
                            names.update((n, None) for n in further_declarators(lines, at, m.end(5)))
        for ch in stripped:
            if ch == '{':
                depth += 1
            elif ch == '}':
                depth -= 1
                if anon and anon[-1] == depth and depth < len(anon) + len(named):
                    anon.pop()
                elif named and named[-1] == depth and depth < len(anon) + len(named):
                    named.pop()
    return names


def further_declarators(lines, at, start):
    """The names a file-level variable declaration gives after its first: `A{1}, B{2};` gives B."""
    text = lines[at][start:]
    following = at + 1
    while ';' not in re.sub(r'//.*', '', text) and following < len(lines) and following < at + 20:
        text += ' ' + lines[following]
        following += 1
    text = re.sub(r'//.*', '', text)
    text = re.sub(r'"(\\.|[^"\\])*"', '""', text)
    names = []
    depth = 0
    piece = ''
    for ch in text:
        if ch in '([{<':
            depth += 1
        elif ch in ')]}>':
            depth -= 1
        elif ch == ';' and depth == 0:
            break
        elif ch == ',' and depth == 0:
            names.append(piece)
            piece = ''
            continue
        piece += ch
    names.append(piece)
    found = []
    for p in names[1:]:
        m = re.match(r'\s*[\*&]*\s*(\w+)\s*(?:\{|=|\[|$)', p)
        if m:
            found.append(m.group(1))
    return found


# Folders whose every source is a program of its own: nothing in them shares a batch.
ONE_PROGRAM_PER_SOURCE = {'bench'}


def main():
    roots = sys.argv[1:] or ['src', 'tests', 'tools', 'bench']
    found = 0
    for root in roots:
        for folder, _, files in os.walk(root):
            if os.path.normpath(folder) in ONE_PROGRAM_PER_SOURCE:
                continue
            # The check's own planted clashes are judged only when named.
            if folder != root and 'planted' in os.path.relpath(folder, root).split(os.sep):
                continue
            defs = defaultdict(list)
            for f in sorted(files):
                if f.endswith('.cpp'):
                    for n, meaning in names_of(os.path.join(folder, f)):
                        defs[n].append((f, meaning))
            for n, uses in sorted(defs.items()):
                fs = [f for f, _ in uses]
                meanings = [m for _, m in uses]
                if len(fs) > 1 and (None in meanings or len(set(meanings)) > 1):
                    print(f'{folder}: {n}: {" ".join(fs)}')
                    found += 1
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
