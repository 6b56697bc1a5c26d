#pragma once
// Starting another program, and handing another program a file. What runs is the very file that was
// judged: a program found below a folder this program holds is opened once through that folder's handle
// and started from that descriptor, never by its name again; only a program of the system's own (the
// word processor) is started by its absolute path. Each gets an argument list (never a shell or a joined
// command line) and starts in a folder entered through its handle. A file or folder is handed over by a
// name relative to that folder, never by a path through a folder's name, which could be made to lead
// elsewhere while the other program starts.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace platform {

// A program judged for starting.
class ProgramFile {
  public:
    // `name` below `folder`, reached without following a link: a plain file this user may run. Throws
    // FileError naming it.
    static ProgramFile InFolder(const Folder& folder, const std::string& name);
    // A program of the system's own: an absolute path to a file this user may run, started by that path.
    // Throws FileError naming it.
    static ProgramFile Installed(const fs::path& path);

    ProgramFile(ProgramFile&& other) noexcept;
    ProgramFile& operator=(ProgramFile&& other) noexcept;
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    ~ProgramFile();

    // The name it was found by, for messages and as the program's own first argument.
    const fs::path& Name() const { return name_; }
    // The file opened, or -1 for an installed program started by its path.
    int Fd() const { return fd_; }
    FileIdentity Identity() const { return identity_; }

  private:
    ProgramFile(fs::path name, int fd, FileIdentity identity)
        : name_(std::move(name)), fd_(fd), identity_(identity) {}
    fs::path name_;
    int fd_ = -1;
    FileIdentity identity_;
};

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Empty when the program has started; otherwise what went wrong.
    virtual std::string Start(const ProgramFile& program, const std::vector<std::string>& arguments,
                              const Folder& workingFolder) = 0;
};

// Starts the program for real, on its own (in a session of its own, outliving this one), its input
// empty, no descriptor of this program passed on but its output and errors.
class SystemLauncher : public ProcessLauncher {
  public:
    std::string Start(const ProgramFile& program, const std::vector<std::string>& arguments,
                      const Folder& workingFolder) override;
};

// Empty when `program` is an absolute path to an executable regular file and `workingFolder` an
// absolute path to a folder; otherwise why not.
std::string CheckProgramStart(const std::filesystem::path& program,
                              const std::filesystem::path& workingFolder);

// Records what would have been started, for tests; fails with `Failure` when it is set.
class RecordingLauncher : public ProcessLauncher {
  public:
    struct Started {
        std::filesystem::path Program;
        FileIdentity ProgramIdentity;
        std::vector<std::string> Arguments;
        std::filesystem::path WorkingFolder;
        FileIdentity WorkingIdentity;
    };
    std::string Start(const ProgramFile& program, const std::vector<std::string>& arguments,
                      const Folder& workingFolder) override;
    std::vector<Started> History;
    std::string Failure;
};

// Throws FileError, saying the folder has been moved or replaced, unless the folder's own name still leads
// to the very folder held: nothing in it is then handed to another program, which would work in a folder
// the clerk can no longer reach by its name.
void CheckStillAtItsName(const Folder& folder);

// The name by which a program started in the held folder `folder` is handed `name`, an entry directly in
// it: "./name", or "." for the folder itself (""). Relative to the folder the program starts in, entered
// through its handle, so what the program opens is never looked up through the folder's name again.
// Checked just now: CheckStillAtItsName, and the entry stands and is no link (with `mayBeMissing` it may
// not stand yet: a folder the other program is to make). Throws FileError saying why not.
std::string NameToHandOver(const Folder& folder, const std::string& name, bool mayBeMissing = false);

} // namespace platform
