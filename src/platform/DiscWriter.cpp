#include "platform/DiscWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/ProcessLauncher.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

// A file in memory, never named on any disc, that takes one of the program's output streams: nothing
// is left anywhere however the program ends, and no name is ever made or removed.
class StreamFile {
  public:
    StreamFile() {
        fd_ = ::memfd_create("payroll-disc-output", MFD_CLOEXEC);
        if (fd_ < 0) throw DiscError("No temporary file could be made for the CD writer.");
    }
    ~StreamFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;
    int Fd() const { return fd_; }
    // Fills the file from its start; what reads it through the descriptor starts there too.
    void Fill(const std::string& text) const {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::pwrite(fd_, text.data() + at, text.size() - at, static_cast<off_t>(at));
            if (n <= 0) throw DiscError("The list of files could not be made for the CD writer.");
            at += static_cast<std::size_t>(n);
        }
    }
    std::string Text() const {
        std::string text;
        char buffer[8192];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
        return text;
    }

  private:
    int fd_ = -1;
};

// Where a program run by RunProgramToEnd finds the descriptor passed to it.
constexpr int PassedDescriptor = 3;
constexpr int PassedFolderDescriptor = 4;

// Whether the writer's report says the disc (or the user's quota on it) ran out of room.
bool SaysDiscFull(const std::string& errors) {
    for (const char* said : {"exceeds free space", "No space left on device", "Disk quota exceeded"})
        if (errors.find(said) != std::string::npos) return true;
    return false;
}

// A name as a double-quoted word of the writer's command list, every byte but plain letters, digits and
// "/._-" written as \xHH (the list is read with backslash codes on in double quotes), so that any name,
// blanks, quotes and line ends among them, comes through as it is.
std::string QuotedWord(const std::string& name) {
    static const char hex[] = "0123456789abcdef";
    std::string word = "\"";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '_' || c == '-';
        if (plain) {
            word += ch;
        } else {
            word += "\\x";
            word += hex[c >> 4];
            word += hex[c & 15];
        }
    }
    return word + "\"";
}

// The arguments that make the writer read its commands from its standard input: one command a line,
// so a set of any number of files never meets the system's limit on a program's arguments.
const std::vector<std::string>& CommandsFromInput() {
    static const std::vector<std::string> args = {"-backslash_codes", "in_double_quotes",
                                                  "-options_from_file", "/dev/stdin"};
    return args;
}

// The last lines of what the program reported, for a message.
std::string Tail(const std::string& text) {
    size_t end = text.find_last_not_of("\r\n ");
    if (end == std::string::npos) return {};
    size_t start = end;
    for (int lines = 0; start > 0 && lines < 3; --start)
        if (text[start - 1] == '\n') ++lines;
    return text.substr(start, end - start + 1);
}

} // namespace

ProgramResult RunProgramToEnd(const fs::path& program, const std::vector<std::string>& arguments,
                              const fs::path& workingFolder, std::chrono::milliseconds timeout, int passedFd,
                              int passedFolder, const std::string& input,
                              const std::function<bool()>& whileRunning) {
    if (auto why = CheckProgramStart(program, workingFolder); !why.empty())
        throw DiscError(why, false, false, true);
    // Both are moved above the numbers they take first: dup2 onto itself would keep one close-on-exec,
    // and one numbered 4 would be overwritten before it was passed.
    struct Closer {
        int Fd = -1;
        ~Closer() {
            if (Fd >= 0) ::close(Fd);
        }
    } movedFd, movedFolder;
    auto moveUp = [&](int fd, Closer& moved) {
        if (fd < 0) return -1;
        moved.Fd = ::fcntl(fd, F_DUPFD_CLOEXEC, PassedFolderDescriptor + 1);
        if (moved.Fd < 0) throw DiscError("The files could not be handed to " + program.string() + ".");
        return moved.Fd;
    };
    passedFd = moveUp(passedFd, movedFd);
    passedFolder = moveUp(passedFolder, movedFolder);
    StreamFile out, err;
    std::optional<StreamFile> in;
    if (!input.empty()) in.emplace().Fill(input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in)
        posix_spawn_file_actions_adddup2(&actions, in->Fd(), 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.Fd(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.Fd(), 2);
    if (passedFd >= 0) posix_spawn_file_actions_adddup2(&actions, passedFd, PassedDescriptor);
    if (passedFolder >= 0) posix_spawn_file_actions_adddup2(&actions, passedFolder, PassedFolderDescriptor);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    std::vector<std::string> argStore;
    argStore.push_back(program.string());
    argStore.insert(argStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw DiscError(program.string() + " could not be started.", false, false, true);

    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) {
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // A writer that hangs must not hold the program: it is stopped and reported.
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.TimedOut = true;
            break;
        }
        if (whileRunning && !whileRunning()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.Stopped = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!result.TimedOut && !result.Stopped && status >= 0 && WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    result.Output = out.Text();
    result.Errors = err.Text();
    return result;
}

fs::path FindXorriso() {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    std::stringstream s(dirs);
    std::string dir;
    while (std::getline(s, dir, ':')) {
        if (dir.empty() || dir[0] != '/') continue; // never a relative folder of the search path
        const fs::path candidate = fs::path(dir) / "xorriso";
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::vector<std::string> ParseFindReport(const std::string& report) {
    std::vector<std::string> paths;
    std::string current;
    bool inPath = false;
    size_t i = 0;
    while (i < report.size()) {
        const char c = report[i];
        if (c == '\'' || c == '"') {
            const size_t close = report.find(c, i + 1);
            if (close == std::string::npos) break; // a cut-off line is not a path
            current += report.substr(i + 1, close - i - 1);
            inPath = true;
            i = close + 1;
        } else if (c == '\n') {
            if (inPath) paths.push_back(current);
            current.clear();
            inPath = false;
            ++i;
        } else {
            ++i; // blanks between lines
        }
    }
    if (inPath) paths.push_back(current);
    return paths;
}

XorrisoDiscWriter::XorrisoDiscWriter(fs::path program, std::chrono::milliseconds timeout)
    : program_(program.empty() ? FindXorriso() : std::move(program)), timeout_(timeout) {}

bool XorrisoDiscWriter::Available() const {
    return !program_.empty();
}

ProgramResult XorrisoDiscWriter::Run(const std::vector<std::string>& arguments, const std::string& doing,
                                     int passedFd, int passedFolder, const std::string& input,
                                     const std::function<bool()>& whileRunning) {
    if (program_.empty()) throw DiscError("No CD writing program (xorriso) is installed.");
    // Names are taken as they are, never as patterns.
    std::vector<std::string> args = {"-abort_on", "FAILURE",         "-disk_pattern",
                                     "off",       "-iso_rr_pattern", "off"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    ProgramResult r = RunProgramToEnd(program_, args, fs::temp_directory_path(), timeout_, passedFd,
                                      passedFolder, input, whileRunning);
    if (r.TimedOut)
        throw DiscError(
            "The CD writer took longer than " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout_).count()) +
                " seconds " + doing + " and was stopped.",
            true);
    if (r.Stopped) throw DiscError("The CD writer was stopped " + doing + ".");
    if (r.ExitCode != 0) {
        const std::string why = "The CD writer failed " + doing + " (exit code " +
                                std::to_string(r.ExitCode) + "). " + Tail(r.Errors);
        if (SaysDiscFull(r.Errors)) throw DiscError(why, false, true);
        throw DiscError(why);
    }
    return r;
}

namespace {

// The image `image` in `folder`, opened from its descriptor without following a link: a plain file only.
int OpenImage(const Folder& folder, const std::string& image, int flags) {
    const int fd = folder.Open(image, flags | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        throw DiscError((folder.Path() / image).string() + " is not a disc image.");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Closes a descriptor when it goes.
struct ClosedAtEnd {
    int Fd;
    ~ClosedAtEnd() { ::close(Fd); }
};

// The writer reads and writes the image through the descriptor it is handed, and reaches the folder of
// the files through the other: its own /proc/self stays readable to it whatever this process allows others.
const std::string PassedImage = "stdio:/dev/fd/" + std::to_string(PassedDescriptor);
const std::string PassedFolder = "/proc/self/fd/" + std::to_string(PassedFolderDescriptor);

} // namespace

void XorrisoDiscWriter::WriteImage(const Folder& from, const std::vector<DiscFile>& files,
                                   const std::string& volume, const Folder& folder,
                                   const std::string& image) {
    // xorriso would add a session to an image that holds one: it is handed the file made empty.
    const ClosedAtEnd made{OpenImage(folder, image, O_WRONLY | O_TRUNC)};
    std::vector<std::string> args = {"-outdev", PassedImage, "-volid",     volume,
                                     "-joliet", "on",        "-rockridge", "on"};
    std::string commands;
    for (const DiscFile& f : files)
        commands += "-map " + QuotedWord(PassedFolder + "/" + f.Source) + " " + QuotedWord(f.OnDisc) + "\n";
    args.insert(args.end(), CommandsFromInput().begin(), CommandsFromInput().end());
    args.push_back("-commit");
    // The image's size so far is what stands written; one beyond what the disc holds goes no further.
    bool overlong = false;
    const auto written = [this, fd = made.Fd, &overlong] {
        struct stat now {};
        if (::fstat(fd, &now) != 0) return true;
        const auto size = static_cast<std::uintmax_t>(now.st_size);
        if (writeProgress_) writeProgress_(std::min(size, imageLimit_));
        overlong = size > imageLimit_;
        return !overlong;
    };
    try {
        Run(args, "writing the disc image", made.Fd, from.Fd(), commands, written);
    } catch (const DiscError&) {
        if (overlong)
            throw DiscError("The disc image grew larger than the " + std::to_string(imageLimit_) +
                            " bytes a CD holds, so its writing was stopped.");
        throw;
    }
    struct stat ended {};
    if (::fstat(made.Fd, &ended) == 0 && static_cast<std::uintmax_t>(ended.st_size) > imageLimit_)
        throw DiscError("The disc image is larger than the " + std::to_string(imageLimit_) +
                        " bytes a CD holds.");
    struct stat st {};
    if (::fstat(made.Fd, &st) != 0 || st.st_size == 0) throw DiscError("The CD writer made no disc image.");
}

std::vector<std::string> XorrisoDiscWriter::ListImage(const Folder& folder, const std::string& image) {
    const ClosedAtEnd read{OpenImage(folder, image, O_RDONLY)};
    const ProgramResult r =
        Run({"-indev", PassedImage, "-find", "/", "-type", "f"}, "reading the disc", read.Fd);
    return ParseFindReport(r.Output);
}

void XorrisoDiscWriter::ExtractFromImage(const Folder& folder, const std::string& image,
                                         const std::vector<std::string>& files, const Folder& to) {
    if (files.empty()) return;
    const ClosedAtEnd read{OpenImage(folder, image, O_RDONLY)};
    // The folder is reached through its descriptor, whatever becomes of its name meanwhile.
    std::vector<std::string> args = {"-osirrox", "on", "-indev", PassedImage};
    args.insert(args.end(), CommandsFromInput().begin(), CommandsFromInput().end());
    std::string commands;
    for (const std::string& f : files) {
        const std::string below = f.substr(std::min(f.find_first_not_of('/'), f.size()));
        commands += "-extract " + QuotedWord(f) + " " + QuotedWord(PassedFolder + "/" + below) + "\n";
    }
    Run(args, "reading the disc", read.Fd, to.Fd(), commands);
}

} // namespace platform
