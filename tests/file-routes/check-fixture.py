#!/usr/bin/env python3
"""Compiles a fixture tree as the build compiles the program and runs the file-route check on its objects.

Usage: check-fixture.py TREE --check SCRIPT --allowed FILE --compiler CXX --flags FLAGS --includes DIRS
                        [--sources]

Each folder of TREE/src is compiled as one batch (a file that includes its sources, as the build's batches
do); each source of TREE/tools alone. The objects go into a private temporary folder laid out as a build
folder, with TREE/src/platform's under src/platform. Expected are, and only: each line of a source marked
"// refused: NAME...", told as that file and line with each NAME; each "// refused in data: HOLDER NAME", told as
the object's HOLDER with NAME; and each line of TREE/told.txt, as it is. A tree with none expects the check
to pass silently. --sources tells the check the tree too (--sources TREE), for a check that reads the
sources beside what is compiled.
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def sources(tree):
    for folder, dirs, files in os.walk(tree):
        dirs.sort()
        for name in sorted(files):
            yield os.path.join(folder, name)


def expected(tree):
    lines, data = set(), set()
    for path in sources(tree):
        relative = os.path.relpath(path, tree)
        if not relative.endswith((".cpp", ".h", ".inl")):
            continue
        with open(path, encoding="utf-8") as f:
            for number, text in enumerate(f, 1):
                m = re.search(r"// refused in data: (\S+) (\S+)$", text)
                if m:
                    data.add((m.group(1), m.group(2)))
                    continue
                m = re.search(r"// refused: (.+)$", text)
                if m:
                    lines.update((relative, number, name) for name in m.group(1).split())
    told = set()
    if os.path.exists(os.path.join(tree, "told.txt")):
        with open(os.path.join(tree, "told.txt"), encoding="utf-8") as f:
            told = {line.rstrip("\n") for line in f if line.strip()}
    return lines, data, told


def compile_tree(tree, shared, build, compiler, flags, includes):
    """[(source, object)] to compile: a batch for each folder of src, each tool alone."""
    jobs, batches = [], {}
    for path in sources(os.path.join(tree, "src")):
        if path.endswith(".cpp"):
            batches.setdefault(os.path.relpath(os.path.dirname(path), tree), []).append(path)
    for folder, files in sorted(batches.items()):
        unity = os.path.join(build, folder, "CMakeFiles", "fixture.dir", "Unity", "unity_0_cxx.cxx")
        os.makedirs(os.path.dirname(unity))
        with open(unity, "w", encoding="utf-8") as f:
            f.writelines(f'#include "{path}"\n' for path in files)
        jobs.append((unity, unity + ".o"))
    for path in sources(os.path.join(tree, "tools")):
        if path.endswith(".cpp"):
            obj = os.path.join(build, "tools", "CMakeFiles", "tool.dir", os.path.basename(path) + ".o")
            os.makedirs(os.path.dirname(obj), exist_ok=True)
            jobs.append((path, obj))
    command = [compiler, *flags, "-std=c++20", "-fPIC", "-I" + os.path.join(tree, "src"),
               "-I" + os.path.join(shared, "src"),
               *["-I" + d for d in includes]]

    def build_one(job):
        return subprocess.run(command + ["-c", job[0], "-o", job[1]], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)

    with ThreadPoolExecutor(max_workers=len(jobs)) as pool:
        for (source, _), done in zip(jobs, pool.map(build_one, jobs)):
            if done.returncode != 0:
                sys.exit(f"{source} did not compile:\n{done.stdout}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tree")
    parser.add_argument("--check", required=True)
    parser.add_argument("--allowed", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flags", default="")
    parser.add_argument("--includes", default="")
    parser.add_argument("--sources", action="store_true")
    args = parser.parse_args()
    tree = os.path.abspath(args.tree)
    shared = os.path.join(os.path.dirname(tree), "shared")  # the headers both trees use
    lines, data, told = expected(tree)
    with tempfile.TemporaryDirectory(prefix="file-routes-") as build:
        compile_tree(tree, shared, build, args.compiler, shlex.split(args.flags),
                     [d for d in re.split(r"[:;]", args.includes) if d])
        sources = ["--sources", tree] if args.sources else []
        done = subprocess.run([sys.executable, args.check, build, "--allowed", args.allowed, *sources],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    output = [line for line in done.stdout.splitlines() if line]
    faults = [f"the check failed: {done.stderr.strip()}"] if done.stderr.strip() else []
    matched = set()
    for relative, number, name in sorted(lines):
        hits = [line for line in output if line.startswith(f"{relative}:{number}: {name}: ")]
        if not hits:
            faults.append(f"not told: {relative}:{number}: {name}")
        matched.update(hits)
    for holder, name in sorted(data):
        hits = [line for line in output if f": {holder}: {name}: " in line]
        if not hits:
            faults.append(f"not told: the data word of {holder} naming {name}")
        matched.update(hits)
    for line in sorted(told):
        if line not in output:
            faults.append(f"not told: {line}")
        matched.add(line)
    faults += [f"told but not planted: {line}" for line in output if line not in matched]
    if (done.returncode != 0) != bool(output) or done.returncode not in (0, 1):
        faults.append(f"the check exited {done.returncode} with {len(output)} lines told")
    if faults:
        print("\n".join(faults + ["", "The check told:"] + output))
        return 1
    print(f"{len(output)} places told, as planted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
