#!/usr/bin/env python3
"""Names every place whose compiled code opens a folder by its name, where a name checked or found once
could be opened again by its spelling (and reach whatever was put there meanwhile), instead of going on
with the folder held.

Usage: folder-names.py BUILD [--allowed FILE]

Judged by scripts/calls.py, on every object the build makes under BUILD/src
(but src/platform, whose own these calls are) and BUILD/tools: each call of the platform's or the store's
openers of a folder by name (platform::Folder::OpenChosen, MakeChosen and OpenOwn, platform::FolderStands,
store::OpenFolderOfOutput, store::OpenOutputFolder and store::JudgeOutputName) is named by the source line that makes it. Only the
entries of the allowed list (FILE, by default folder-names-allowed.txt beside this script), each a place
where a name comes in (chosen by the clerk, kept in a setting or a journal, the program's own as installed)
and is opened once, may call them, as many lines as they say. What such a place finds goes on as the
folder it opened, never as a name. Prints one line a place, "path:line: name: what it does (symbol)", and
exits 1 when there is any, or when an entry of the allowed list no longer stands as it says.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calls  # noqa: E402

OPENERS = {
    "platform::Folder::OpenChosen": "opens a folder by its name",
    "platform::Folder::MakeChosen": "makes and opens a folder by its name",
    "platform::Folder::OpenOwn": "opens a folder by its name",
    "platform::FolderStands": "judges a folder by its name",
    "store::OpenFolderOfOutput": "opens an output's folder by its name",
    "store::JudgeOutputName": "opens an output's folder by its name",
    "store::OpenOutputFolder": "opens a chosen folder by its name",
}
WHAT = (" where no name comes in: a folder found or checked goes on as the folder held (platform::Folder), "
        "never as a name opened again")


if __name__ == "__main__":
    sys.exit(calls.check_calls("folder-names-allowed.txt", OPENERS, WHAT))
