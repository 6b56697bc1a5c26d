#include "platform/ProcessLauncher.h"

#include <cerrno>
#include <climits>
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
const char* const ProgramOnDescriptor = "/proc/self/fd/3";

struct Descriptor {
    int Fd = -1;
    explicit Descriptor(int fd) : Fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (Fd >= 0) ::close(Fd);
    }
};

// The folder `path` reached from the root one folder at a time, through no link; -1 when it is not.
int WalkFromRoot(const fs::path& path) {
    if (!path.is_absolute()) return -1;
    int at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const auto& part : path.relative_path()) {
        if (at < 0) break;
        if (part.empty() || part == ".") continue;
        const int next =
            part == ".." ? -1 : ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(at);
        at = next;
    }
    return at;
}

// The name the system knows the folder held by now (moved or not), or nothing.
fs::path NameNow(const Folder& folder) {
    char name[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(folder.Fd());
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name - 1);
    if (length <= 0 || name[0] != '/') return {};
    return fs::path(std::string(name, static_cast<size_t>(length)));
}

FileError NotTheFolderHeld(const Folder& folder) {
    return FileError("The folder " + folder.Path().string() +
                     " is no longer the folder the payroll program opened: it has been moved, or something "
                     "else put in its place, while the program was running. Nothing in it is handed to "
                     "another program. Close the payroll program and start it again.");
}

} // namespace

ProgramFile ProgramFile::InFolder(const Folder& folder, const std::string& name) {
    const fs::path shown = folder.Path() / name;
    Descriptor opened(folder.Open(name, O_RDONLY | O_NONBLOCK));
    if (opened.Fd < 0) FailFile(shown, "opened", errno);
    struct stat st {};
    if (::fstat(opened.Fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw FileError(shown.string() + " is not a program file");
    const std::string self = "/proc/self/fd/" + std::to_string(opened.Fd);
    if (::access(self.c_str(), X_OK) != 0) throw FileError(shown.string() + " cannot be run");
    ProgramFile program(shown, opened.Fd, IdentityOfStat(st));
    opened.Fd = -1;
    return program;
}

ProgramFile ProgramFile::Installed(const fs::path& path) {
    if (auto why = CheckProgramStart(path, "/"); !why.empty()) throw FileError(why);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) FailFile(path, "found", errno);
    return ProgramFile(path, -1, IdentityOfStat(st));
}

ProgramFile::ProgramFile(ProgramFile&& other) noexcept
    : name_(std::move(other.name_)), fd_(other.fd_), identity_(other.identity_) {
    other.fd_ = -1;
}

ProgramFile& ProgramFile::operator=(ProgramFile&& other) noexcept {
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addfchdir_np(&actions, workingFolder.Fd());
    if (moved.Fd >= 0) posix_spawn_file_actions_adddup2(&actions, moved.Fd, ProgramDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions,
                                             moved.Fd >= 0 ? ProgramDescriptor + 1 : ProgramDescriptor);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int ignored : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&defaults, ignored);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argStore;
    argStore.push_back(program.Name().string());
    argStore.insert(argStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string run = moved.Fd >= 0 ? ProgramOnDescriptor : program.Name().string();
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, run.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) return program.Name().string() + " could not be started: " + std::strerror(started);
    // It runs on by itself; only its end is collected, so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

std::string RecordingLauncher::Start(const ProgramFile& program, const std::vector<std::string>& arguments,
                                     const Folder& workingFolder) {
    if (!Failure.empty()) return Failure;
    History.push_back(
        {program.Name(), program.Identity(), arguments, workingFolder.Path(), workingFolder.Identity()});
    return {};
}

fs::path PathToHandOver(const Folder& folder, const std::string& name, bool mayBeMissing) {
    const FileIdentity held = folder.Identity();
    struct stat st {};
    if (::stat(folder.Path().c_str(), &st) != 0 || !(IdentityOfStat(st) == held))
        throw NotTheFolderHeld(folder);
    fs::path handed = NameNow(folder);
    if (handed.empty()) handed = folder.Path();
    Descriptor at(WalkFromRoot(handed));
    if (at.Fd < 0 || ::fstat(at.Fd, &st) != 0 || !(IdentityOfStat(st) == held))
        throw NotTheFolderHeld(folder);
    if (name.empty()) return handed;

    std::vector<std::string> parts;
    for (const auto& part : fs::path(name))
        if (!part.empty() && part != ".") parts.push_back(part.string());
    const fs::path shown = folder.Path() / name;
    const auto refuse = [&](const std::string& why) {
        return FileError("The name " + shown.string() + " " + why +
                         ", so it is not handed to another program.");
    };
    if (parts.empty() || fs::path(name).is_absolute()) throw refuse("is not a name in the folder");
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == "..") throw refuse("leads out of the folder");
        const int next = ::openat(at.Fd, parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) throw refuse("leads through something that is no folder");
        ::close(at.Fd);
        at.Fd = next;
        handed /= parts[i];
    }
    handed /= parts.back();
    if (parts.back() == "..") throw refuse("leads out of the folder");
    struct stat there {
    }, judged{};
    if (::fstatat(at.Fd, parts.back().c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT && mayBeMissing && folder.Stat(name, judged) != 0 && errno == ENOENT)
            return handed;
        throw refuse("no longer stands");
    }
    if (S_ISLNK(there.st_mode)) throw refuse("is a link, which the payroll program never follows");
    if (folder.Stat(name, judged) != 0 || !(IdentityOfStat(judged) == IdentityOfStat(there)))
        throw refuse("no longer leads to the file the payroll program judged");
    return handed;
}

} // namespace platform
