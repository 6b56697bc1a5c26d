#pragma once
// Include in one file of a test program only (it defines the reads for the whole program): while a
// ReadFailure stands, every read of the files it names fails with EIO, as on a failing disc, while the
// files can still be looked at, renamed and replaced. A replaced file is another file and reads again.
// ReadFailurePreload.cpp makes the same failure in a program a test starts.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace read_failure {
// The files are told by device and inode, so that every name and handle of one is failed alike.
struct FailedFile {
    std::atomic<dev_t> Device{0};
    std::atomic<ino_t> Inode{0};
};
inline constexpr std::size_t MaxFiles = 512;
inline std::array<FailedFile, MaxFiles> files;
inline std::atomic<std::size_t> count{0};
inline std::atomic<bool> on{false};

inline void Add(const char* file) {
    struct stat st {};
    if (::stat(file, &st) != 0)
        throw std::runtime_error(std::string("no file to fail the reads of: ") + file);
    const std::size_t at = count.load();
    if (at >= MaxFiles) throw std::runtime_error("too many files to fail the reads of");
    files[at].Device = st.st_dev;
    files[at].Inode = st.st_ino;
    count = at + 1;
}

// `list` names one file, or several separated by ':'.
inline void Start(const char* list) {
    count = 0;
    const std::string names(list);
    std::size_t from = 0;
    while (from <= names.size()) {
        std::size_t to = names.find(':', from);
        if (to == std::string::npos) to = names.size();
        if (to > from) Add(names.substr(from, to - from).c_str());
        from = to + 1;
    }
    on = true;
}

// When set, each regular file read is named once on this handle (by its path as it stood when read),
// so that a test can learn which files a program reads.
inline std::atomic<int> logFd{-1};
inline std::array<std::pair<dev_t, ino_t>, 4096> logged;
inline std::size_t loggedCount = 0;

inline void Log(int fd, const struct stat& st) {
    for (std::size_t i = 0; i < loggedCount; ++i)
        if (logged[i].first == st.st_dev && logged[i].second == st.st_ino) return;
    if (loggedCount < logged.size()) logged[loggedCount++] = {st.st_dev, st.st_ino};
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(logFd.load(), path, static_cast<size_t>(n) + 1);
}

inline bool Fails(int fd) {
    if (!on.load() && logFd.load() < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (logFd.load() >= 0) Log(fd, st);
    if (!on.load()) return false;
    const std::size_t n = count.load();
    for (std::size_t i = 0; i < n; ++i)
        if (files[i].Device.load() == st.st_dev && files[i].Inode.load() == st.st_ino) return true;
    return false;
}

template <class F> F Real(const char* name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name)); }
} // namespace read_failure

struct ReadFailure {
    explicit ReadFailure(const std::filesystem::path& file) { read_failure::Start(file.c_str()); }
    ~ReadFailure() { read_failure::on = false; }
    ReadFailure(const ReadFailure&) = delete;
    ReadFailure& operator=(const ReadFailure&) = delete;
};

// Record files are read with pread, the others with read; both, and their vector forms, fail alike.
#define READ_FAILURE_OR(fd, call)                                                                         \
    do {                                                                                                  \
        if (read_failure::Fails(fd)) {                                                                    \
            errno = EIO;                                                                                  \
            return -1;                                                                                    \
        }                                                                                                 \
        return call;                                                                                      \
    } while (false)

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = read_failure::Real<ssize_t (*)(int, void*, size_t)>("read");
    READ_FAILURE_OR(fd, real(fd, buffer, count));
}
extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t at) {
    static const auto real = read_failure::Real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    READ_FAILURE_OR(fd, real(fd, buffer, count, at));
}
extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off64_t at) {
    static const auto real = read_failure::Real<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    READ_FAILURE_OR(fd, real(fd, buffer, count, at));
}
extern "C" ssize_t readv(int fd, const struct iovec* parts, int n) {
    static const auto real = read_failure::Real<ssize_t (*)(int, const struct iovec*, int)>("readv");
    READ_FAILURE_OR(fd, real(fd, parts, n));
}
extern "C" ssize_t preadv(int fd, const struct iovec* parts, int n, off_t at) {
    static const auto real = read_failure::Real<ssize_t (*)(int, const struct iovec*, int, off_t)>("preadv");
    READ_FAILURE_OR(fd, real(fd, parts, n, at));
}
extern "C" ssize_t preadv64(int fd, const struct iovec* parts, int n, off64_t at) {
    static const auto real =
        read_failure::Real<ssize_t (*)(int, const struct iovec*, int, off64_t)>("preadv64");
    READ_FAILURE_OR(fd, real(fd, parts, n, at));
}
#undef READ_FAILURE_OR
