/*
 * Judges a program, then starts it as a detached child that gets a fixed set of descriptors. A
 * ProgramFile comes from InFolder, which holds an open descriptor, or from Installed, which holds
 * -1; Start reads that difference to run the program through the descriptor or by its path.
 * NameToHandOver turns an entry of a held folder into an argument that is right only for a program
 * started in that same folder. Judging a program or a name throws FileError, while Start returns
 * its failure as text.
 */
#include "platform/ProcessLauncher.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

// Where the program opened is found in the program started, and by which name it is run there.
constexpr int ProgramDescriptor = 3;
// The number here must match ProgramDescriptor. The path is resolved in the started process, so it
// means that process's descriptor 3.
const char* const ProgramOnDescriptor = "/proc/self/fd/3";

// Owns one descriptor and closes it on every way out, exceptions included; -1 means it owns
// nothing.
struct Descriptor {
    int Fd = -1;
    explicit Descriptor(int fd) : Fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (Fd >= 0) ::close(Fd);
    }
};

FileError NotTheFolderHeld(const Folder& folder) {
    return FileError("The folder " + folder.Path().string() +
                     " is no longer the folder the payroll program opened: it has been moved, or something "
                     "else put in its place, while the program was running. Nothing in it is handed to "
                     "another program. Close the payroll program and start it again.");
}

} // namespace

ProgramFile ProgramFile::InFolder(const Folder& folder, const std::string& name) {
    const fs::path shown = folder.Path() / name;
    // Without O_NONBLOCK, opening a named pipe for reading would wait for a writer before fstat
    // could refuse it.
    Descriptor opened(folder.Open(name, O_RDONLY | O_NONBLOCK));
    if (opened.Fd < 0) FailFile(shown, "opened", errno);
    struct stat st {};
    if (::fstat(opened.Fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw FileError(shown.string() + " is not a program file");
    // Asking through the descriptor's own path tests the file already opened, even if its name now
    // leads to another.
    const std::string self = "/proc/self/fd/" + std::to_string(opened.Fd);
    if (::access(self.c_str(), X_OK) != 0) throw FileError(shown.string() + " cannot be run");
    ProgramFile program(shown, opened.Fd, IdentityOfStat(st));
    // The descriptor now belongs to `program`; left set here, it would be closed twice.
    opened.Fd = -1;
    return program;
}

ProgramFile ProgramFile::Installed(const fs::path& path) {
    // "/" always passes the folder test, so a refusal here concerns the program.
    if (auto why = CheckProgramStart(path, "/"); !why.empty()) throw FileError(why);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) FailFile(path, "found", errno);
    return ProgramFile(path, -1, IdentityOfStat(st));
}

ProgramFile::ProgramFile(ProgramFile&& other) noexcept
    : name_(std::move(other.name_)), fd_(other.fd_), identity_(other.identity_) {
    // Exactly one object may close the descriptor, so the source gives it up.
    other.fd_ = -1;
}

ProgramFile& ProgramFile::operator=(ProgramFile&& other) noexcept {
    // Moving an object onto itself would otherwise close the descriptor it is to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        name_ = std::move(other.name_);
        fd_ = other.fd_;
        identity_ = other.identity_;
        other.fd_ = -1;
    }
    return *this;
}

ProgramFile::~ProgramFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string CheckProgramStart(const fs::path& program, const fs::path& workingFolder) {
    // With an error code the file tests do not throw: a path that cannot be looked up is refused
    // like a wrong one.
    std::error_code ec;
    if (!program.is_absolute()) return "the program's path " + program.string() + " is not absolute";
    if (!fs::is_regular_file(program, ec)) return program.string() + " is not a program file";
    if (::access(program.c_str(), X_OK) != 0) return program.string() + " cannot be run";
    if (!workingFolder.is_absolute() || !fs::is_directory(workingFolder, ec))
        return "the folder " + workingFolder.string() + " does not exist";
    return {};
}

std::string SystemLauncher::Start(const ProgramFile& program, const std::vector<std::string>& arguments,
                                  const Folder& workingFolder) {
    // The program opened is moved above the number it takes in the program started, so that dup2 there
    // clears its close-on-exec.
    Descriptor moved(program.Fd() < 0 ? -1 : ::fcntl(program.Fd(), F_DUPFD_CLOEXEC, ProgramDescriptor + 1));
    if (program.Fd() >= 0 && moved.Fd < 0)
        return program.Name().string() + " could not be started: " + std::strerror(errno);

    // These actions run in the child in the order added. The folder change and the dup2 use
    // descriptors that the closing step at the end then shuts, so that step must stay last.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addfchdir_np(&actions, workingFolder.Fd());
    if (moved.Fd >= 0) posix_spawn_file_actions_adddup2(&actions, moved.Fd, ProgramDescriptor);
    // Descriptors 0 to 2 stay open, and 3 as well when it carries the program: closing starts at 4
    // then, otherwise at 3.
    posix_spawn_file_actions_addclosefrom_np(&actions,
                                             moved.Fd >= 0 ? ProgramDescriptor + 1 : ProgramDescriptor);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A blocked or ignored signal stays so across exec. The empty mask and the default actions
    // keep the child from inheriting this process's settings, such as an ignored SIGPIPE.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int ignored : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&defaults, ignored);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The mask and the defaults set above take effect only through their flags here.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argStore;
    argStore.push_back(program.Name().string());
    argStore.insert(argStore.end(), arguments.begin(), arguments.end());
    // The pointers are taken once argStore is complete, since a later insertion could move the
    // strings. argStore must outlive the spawn call, and the list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string run = moved.Fd >= 0 ? ProgramOnDescriptor : program.Name().string();
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so `started` rather than errno goes to
    // strerror.
    const int started = ::posix_spawn(&pid, run.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) return program.Name().string() + " could not be started: " + std::strerror(started);
    // It runs on by itself; only its end is collected, so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal may interrupt the wait, which is then repeated; any other result ends the
        // thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

std::string RecordingLauncher::Start(const ProgramFile& program, const std::vector<std::string>& arguments,
                                     const Folder& workingFolder) {
    // A scripted failure returns before recording, so History holds just the starts that
    // succeeded.
    if (!Failure.empty()) return Failure;
    History.push_back(
        {program.Name(), program.Identity(), arguments, workingFolder.Path(), workingFolder.Identity()});
    return {};
}

void CheckStillAtItsName(const Folder& folder) {
    struct stat st {};
    // A path that leads nowhere counts the same as one that leads to a different folder.
    if (::stat(folder.Path().c_str(), &st) != 0 || !(IdentityOfStat(st) == folder.Identity()))
        throw NotTheFolderHeld(folder);
}

std::string NameToHandOver(const Folder& folder, const std::string& name, bool mayBeMissing) {
    CheckStillAtItsName(folder);
    if (name.empty()) return ".";
    const auto refuse = [&](const std::string& why) {
        return FileError("The name " + (folder.Path() / name).string() + " " + why +
                         ", so it is not handed to another program.");
    };
    // A single component is required: "a/b" and ".." are refused, as either could lead out of the
    // folder.
    if (name == "." || name == ".." || name.find('/') != std::string::npos)
        throw refuse("is not a name in the folder");
    struct stat st {};
    if (folder.Stat(name, st) != 0) {
        // With `mayBeMissing` only absence is accepted; other lookup errors still refuse the name.
        if (errno == ENOENT && mayBeMissing) return "./" + name;
        throw refuse("no longer stands");
    }
    if (S_ISLNK(st.st_mode)) throw refuse("is a link, which the payroll program never follows");
    // The "./" also keeps a name such as "-x" from being read as an option by the other program.
    return "./" + name;
}

} // namespace platform
