#pragma once
// A folder held by its descriptor, and everything the program does to the names in it: open, stat,
// read, write whole, rename, remove, make a folder, list. Names are relative to the folder and are
// reached from its descriptor one part at a time, never following a link (openat2 with
// RESOLVE_BENEATH|RESOLVE_NO_SYMLINKS where the kernel has it), so a folder swapped for a link, or the
// folder moved, after it was opened changes nothing of where a file goes. The one maker of temporaries:
// a file written whole goes to a fresh temporary made O_CREAT|O_EXCL|O_NOFOLLOW under a name no one can
// foresee, flushed, renamed in this same descriptor and the folder flushed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WholeFile.h"

namespace platform {

// What must hold before anything is written below a folder: the data folder's handle refuses a write
// once its lock is lost, or while an unfinished change waits for the next start. Throws FileError.
class Folder;
class WriteCheck {
  public:
    virtual void RefuseWrite(const fs::path& path) const = 0;
    // The file `name` below `folder` stands but could not be read (`err`): from here on it is not to be
    // written. Told by every read of the folder handle.
    virtual void ReadFailed(const Folder& folder, const std::string& name, int err) const {
        (void)folder, (void)name, (void)err;
    }
    // Refuses (UnreadFileWriteRefused naming it and why) a write of, or over, the file `name` below
    // `folder` whose read failed in this run. `readThrough`: the file is replaced or removed whole, so one
    // standing there is read through first (a record written in place is read by its writer).
    virtual void RefuseUnread(const Folder& folder, const std::string& name, bool readThrough) const {
        (void)folder, (void)name, (void)readThrough;
    }

  protected:
    ~WriteCheck() = default;
};

// What is wrong with a folder a person chose, for a message that says so.
enum class ChosenFolderFault { Missing, NotAFolder, NoPermission, Other };

// The FileError a chosen folder that cannot be opened gives: the message names it, Why says what is wrong.
class ChosenFolderError : public FileError {
  public:
    ChosenFolderError(const std::string& what, ChosenFolderFault why) : FileError(what), Why(why) {}
    ChosenFolderFault Why;
};

class Folder {
  public:
    // The folder a person chose, as they spelt it (links on the way are theirs to use): what is judged
    // afterwards is the folder opened, never the name. Throws ChosenFolderError naming it.
    static Folder OpenChosen(const fs::path& path);
    // The folder a person chose, as OpenChosen, each folder missing on the way made (0700) from the
    // descriptor of the one above it, so none is reached through a link put in place of one just made.
    // Throws FileError ("The folder ... could not be made: why", no full stop) naming it.
    static Folder MakeChosen(const fs::path& path);
    // A folder of the program's own: the folder itself may not be a link. Throws ChosenFolderError naming
    // it; Why is NotAFolder only where something other than a folder or a link stands there.
    static Folder OpenOwn(const fs::path& path);

    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    // A second descriptor of this same folder, with the same write check: for a holder that may outlive
    // the one it was given. Throws FileError.
    Folder Again() const;

    int Fd() const { return fd_; }
    // The check every write below this folder, and below each folder opened from it, passes first.
    void SetWriteCheck(const WriteCheck* check) { check_ = check; }
    const WriteCheck* Check() const { return check_; }
    // The name it was opened by, for messages only: nothing is ever reached through it.
    const fs::path& Path() const { return path_; }
    FileIdentity Identity() const;
    // Whether this folder is the folder `other` identifies or lies in it (walked up by "..").
    bool Within(const FileIdentity& other) const;
    // Whether this user may make files in the folder: its permission bits give write and search to the
    // user, whoever runs the program (as a file marked read-only is kept), and the system lets it (a disc
    // mounted read-only does not).
    bool TakesNewFiles() const;

    // How often a write passes BeforeWriting: at each step (the temporary made, then renamed over the
    // name), or once, before anything is made. The data set's own files are written once-checked, so a
    // run of writes is stopped (and checked) at whole files.
    enum class Checks { EachStep, Once };

    // The POSIX calls on a name below the folder ('/'-separated parts, no "..", no link followed on the
    // way or at the name): -1 with errno set on failure.
    int Open(const std::string& name, int flags, mode_t mode = 0) const;
    int Stat(const std::string& name, struct stat& st) const; // the entry itself, as lstat
    // The folder itself, as fstat.
    int StatSelf(struct stat& st) const;
    // The file `name` as it opens for reading (no link followed, no wait on a pipe), as fstat of it: a
    // file that cannot be opened fails here, not only one that is missing.
    int StatOpened(const std::string& name, struct stat& st) const;
    // Where the link `name` leads, as it was written: -1 with errno set where it is no link or cannot be
    // read.
    int ReadLink(const std::string& name, std::string& target) const;
    // Whether the place `target` names (absolute, or relative to this folder) is the folder `other`
    // identifies or lies in it: the folder holding it (or the nearest above that stands) judged, each link
    // on the way and at the end followed as the system follows it, for judging where a link leads.
    bool LeadsWithin(const fs::path& target, const FileIdentity& other) const;
    // Removes a file or a link (never what it points at).
    int Unlink(const std::string& name) const;
    // Removes an empty folder.
    int RemoveEmptyFolder(const std::string& name) const;
    int Rename(const std::string& from, const std::string& to) const;
    // Moves `from` to `to` in the folder `into` (this one or another on the same disc) only where nothing
    // stands under `to`: whatever appeared there meanwhile is never replaced (EEXIST).
    int MoveNew(const std::string& from, const Folder& into, const std::string& to) const;
    int MakeFolder(const std::string& name, mode_t mode = 0700, Checks checks = Checks::EachStep) const;
    // Changes the permission bits of the file or folder `name` ("." the folder itself; a link is refused,
    // never followed), and
    // only while it is the entry `expected` identifies where one is given (ESTALE otherwise). A change of
    // mode writes nothing: it passes no write check (the start makes the data set private before it
    // completes a pending change).
    int ChangeMode(const std::string& name, mode_t mode, const FileIdentity* expected = nullptr) const;

    // A folder below this one, opened without following a link. Throws FileError naming it (a link or
    // anything but a folder there is refused).
    Folder Sub(const std::string& name) const;
    // As Sub, the folder made (0700) first where it is missing.
    Folder MakeSub(const std::string& name) const;

    // The names in the folder (or in the folder `name` below it), "." and ".." left out; empty when it
    // cannot be read.
    std::vector<std::string> List(const std::string& name = {}) const;
    // As List, in order; throws FileError naming the folder when it cannot be read.
    std::vector<std::string> ListAll(const std::string& name = {}) const;

    // `relative` ('/' or '\\' separated) as the folder spells it: each part that stands matched without
    // regard to case (its own spelling first), the parts that do not stand kept as given, so the name
    // found can also be used to make the file. The data set's names come from a system that ignored case.
    std::string Find(const std::string& relative) const;

    // Whether a regular file stands under the name (a link is not one).
    bool HasFile(const std::string& name) const;
    // The whole of a regular file; never waits on a pipe or device under the name. `maxBytes` is the
    // largest the file's kind can be: a larger file is refused unread (FileTooLargeError naming it).
    // Throws FileError.
    std::string Read(const std::string& name, std::uintmax_t maxBytes) const;
    // As Read, each block handed to `piece` as it is read (a file larger than is worth holding whole).
    void ReadInPieces(const std::string& name, std::uintmax_t maxBytes, const ReadPiece& piece) const;
    // Up to `length` bytes of the regular file `name` from `offset`, fewer where it ends sooner; never
    // waits on a pipe or device under the name. Throws FileError.
    std::string ReadRange(const std::string& name, std::uintmax_t offset, std::size_t length) const;

    // Refuses (FileError naming it) a name at which something other than a regular file or a link
    // stands (a pipe, a device, a socket, a folder): a write there would replace it.
    void RefuseOddEntry(const std::string& name) const;

    // A temporary beside `name`: "<name>.<16 random hex digits><suffix>", made O_CREAT|O_EXCL|O_NOFOLLOW
    // (0600) and open for writing; nothing standing under any name is ever removed or written through.
    struct Temporary {
        std::string Name;
        int Fd = -1;
        FileIdentity Identity;
        // Closes it, the file left standing: for a writer that reaches it from the folder by its name.
        void Close();
    };
    // `named` is called with the temporary's name before it is made (so it can be recorded first).
    using NameHook = std::function<void(const std::string& temporary)>;
    Temporary MakeTemporary(const std::string& name, const char* suffix = TemporarySuffix,
                            const NameHook& named = {}, Checks checks = Checks::EachStep) const;
    // Flushes and closes the temporary, then renames it over `name` in this folder (refused when
    // something else stands under the temporary's name now) and flushes the folder (unless its caller
    // flushes it once for several files). Throws FileError; the temporary is removed then and `name`
    // holds what it held.
    void PutInPlace(Temporary& made, const std::string& name, FolderFlush flush = FolderFlush::Now,
                    Checks checks = Checks::EachStep) const;
    // Closes the temporary and removes it when it is still the file made and the write check lets it
    // (otherwise it stays, named where its maker named it, for the next start).
    void Discard(Temporary& made) const;
    // Flushes and closes the temporary, then gives it `name` only where nothing stands under it (never
    // replacing a file that appeared meanwhile). Throws FileError; the temporary is removed either way.
    void PlaceNew(Temporary& made, const std::string& name) const;

    // Writes `contents` as `name` through a temporary beside it (mode 0600), as above. A name marked
    // read-only or standing for anything but a regular file or a link is refused. Throws FileError.
    void WriteWhole(const std::string& name, const std::string& contents, Checks checks = Checks::EachStep,
                    FolderFlush flush = FolderFlush::Now) const;

    // Makes `name` exclusively (O_CREAT|O_EXCL, no link followed, 0600) once the write check has passed,
    // open for writing: nothing standing under the name is written through or replaced. -1 with errno set
    // on failure.
    int MakeFile(const std::string& name) const;
    // Makes `name` as MakeFile does, holding `contents`, flushed to the disk with the folder: 0, or -1 with
    // errno set (EEXIST where something stands under the name, which is left as it is). A file made but
    // not written whole is removed.
    int WriteNew(const std::string& name, const std::string& contents) const;

    // Flushes the folder's names to the disk. Throws FileError.
    void Sync() const;

    // What every write below the folder passes first (the calls above pass it themselves): the tests'
    // hook, then the write check, which also refuses a file whose read failed in this run, or that cannot
    // be read now where it would be replaced or removed whole. For a write through a file opened here (a
    // record written in place, `inPlace`: its writer reads what it writes over).
    enum class Over { Whole, InPlace };
    void BeforeWriting(const std::string& name, Over over = Over::Whole) const;
    // A read of `name` failed with `err`: one that stands but could not be read (not one missing, nor a
    // link) is told to the write check, which then refuses every write of it for the rest of the run.
    // For a reader that opens the file itself (a record read in place).
    void ReadFailed(const std::string& name, int err) const;
    // Refuses (UnreadFileWriteRefused) a file whose read failed in this run, as BeforeWriting does, for a
    // change that will write `name` later (a staged change, before its journal).
    void RefuseUnread(const std::string& name) const;

    // Removes the folder `name` below this one and everything in it, never going through a link (a link
    // inside goes as a link). False when something could not be removed or the write check refused;
    // true when nothing stands there.
    bool RemoveTree(const std::string& name) const;

  private:
    Folder(fs::path path, int fd, const WriteCheck* check = nullptr)
        : path_(std::move(path)), fd_(fd), check_(check) {}
    int RenameUnchecked(const std::string& from, const std::string& to) const;
    fs::path path_;
    int fd_ = -1;
    const WriteCheck* check_ = nullptr;
};

// Whether a folder stands at the name a person gave (their links followed), told by opening it as
// Folder::OpenChosen does: one that stands but will not open (no permission) counts, for its use to say why.
bool FolderStands(const fs::path& path);

// Removes `name` in the folder open as `dirfd`: a file or link as it is, a folder with everything in it,
// never going through a link. Errors are left for the caller to find by what still stands.
void RemoveEntryTree(int dirfd, const char* name);

// Whether the folder open as `fd` is the folder `data` identifies or lies in it (walked up by "..").
bool FolderWithin(int fd, const FileIdentity& data);

} // namespace platform
