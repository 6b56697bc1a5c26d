"""The allowed lists of the route and key checks: one entry a line, blank lines and "#" lines skipped."""

import sys


def entries(file, fields, form):
    """(line number, words) of each entry: its first `fields` words and the rest (the reason) as one."""
    with open(file, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            words = line.split(None, fields)
            if len(words) <= fields:
                sys.exit(f"{file}:{number}: an entry is: {form}")
            yield number, words
