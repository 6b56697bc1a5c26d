#!/usr/bin/env python3
"""Names every place outside src/platform whose compiled code reaches a file by name, starts another program
or lets the toolkit write a file.

Usage: file-routes.py BUILD [--allowed FILE]

Judges what is compiled, not how it is spelt: every object the build makes (those its compile_commands.json
names) but the objects of the checkout's own src/platform, read by scripts/objects.py, is told for each call
(or reference, weak ones too) of the tables below, by the source line that makes it (scripts/calls.py). A
platform header's inline function compiled into another object is judged there as the object's own code:
only src/platform's objects pass. Prints one line a place, "path:line: name: what it does (symbol)", and
exits 1 when there is any, or when an entry of the allowed list (FILE, by default file-routes-allowed.txt
beside this script) no longer stands as it says.
"""

import functools
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calls  # noqa: E402
from calls import PREFIXES, qualified_name  # noqa: E402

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
    ("system popen posix_spawn posix_spawnp execl execle execlp execv execve execveat execvp execvpe fexecve "
     "fork vfork _Fork clone clone3", "starts another program"),
    # wordexp runs a shell for a `command` or $(command) in the words it expands.
    ("wordexp", "expands a name as a shell does, starting a program for a command in it"),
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
    # The toolkit's SQL driver makes and writes the database file its name gives.
    (r"QSqlDatabase", "makes and writes a database file by name through the toolkit"),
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
    (r"QCoreApplication::(addLibraryPath|setLibraryPaths)\(", None, "loads the toolkit's plug-ins from a folder by name"),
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


@functools.lru_cache(maxsize=None)
def refusal(symbol):
    """(name, what it does) for a demangled symbol that reaches a file or starts a program, else None."""
    symbol = symbol.split("@")[0]
    if symbol in LIBC:
        return symbol, LIBC[symbol]
    bare = PREFIXES.sub("", symbol)
    name = qualified_name(symbol)
    parts = name.split("::")
    if (parts[0] == "std" and len(parts) > 2 and parts[1] == "filesystem" and parts[2] not in FS_PURE
            and not parts[2].startswith("operator")):  # a path's operators (/, ==, <<) are name arithmetic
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


if __name__ == "__main__":
    sys.exit(calls.check("file-routes-allowed.txt", refusal))
