#pragma once
// Defines read, pread and readv for the whole test program that includes it (weak, so several of its
// files may include it):
// while a ReadFailure stands, every read of the file it names fails with EIO, as on a failing disc, while
// the file can still be looked at, renamed and replaced. A replaced file is another file and reads again.
// Several may stand at once, each for its own file. ReadFailurePreload.cpp makes the same failure in a
// program a test starts, for one file or several.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace read_failure {

// The files whose reads fail, by identity; a slot is free while its inode is 0.
inline constexpr int MaxFiles = 256;
struct Slot {
    std::atomic<dev_t> device{0};
    std::atomic<ino_t> inode{0};
};
inline Slot failingFiles[MaxFiles];
inline std::atomic<int> standing{0};

// Starts failing the reads of `file`; the slot it took, for Stop.
inline int Start(const char* file) {
    struct stat st {};
    if (::stat(file, &st) != 0)
        throw std::runtime_error(std::string("no file to fail the reads of: ") + file);
    for (int i = 0; i < MaxFiles; ++i) {
        ino_t free = 0;
        if (failingFiles[i].inode.load() != 0) continue;
        failingFiles[i].device = st.st_dev;
        if (!failingFiles[i].inode.compare_exchange_strong(free, st.st_ino)) continue;
        ++standing;
        return i;
    }
    throw std::runtime_error("too many files to fail the reads of");
}

inline void Stop(int slot) {
    if (slot < 0 || slot >= MaxFiles || failingFiles[slot].inode.exchange(0) == 0) return;
    --standing;
}

// Starts failing the reads of every file of `list`, the names separated by ':' (for a program a test
// starts, ReadFailurePreload.cpp); they stand until the program ends.
inline void StartAll(const char* list) {
    const std::string names(list);
    std::size_t from = 0;
    while (from <= names.size()) {
        std::size_t to = names.find(':', from);
        if (to == std::string::npos) to = names.size();
        if (to > from) Start(names.substr(from, to - from).c_str());
        from = to + 1;
    }
}

// When set, each regular file read is named once on this handle (by its path as it stood when read),
// so that a test can learn which files a program reads.
inline std::atomic<int> logFd{-1};
inline std::pair<dev_t, ino_t> logged[4096];
inline std::size_t loggedCount = 0;

inline void Log(int fd, const struct stat& st) {
    for (std::size_t i = 0; i < loggedCount; ++i)
        if (logged[i].first == st.st_dev && logged[i].second == st.st_ino) return;
    if (loggedCount < std::size(logged)) logged[loggedCount++] = {st.st_dev, st.st_ino};
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(logFd.load(), path, static_cast<size_t>(n) + 1);
}

inline bool Fails(int fd) {
    if (standing.load() == 0 && logFd.load() < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (logFd.load() >= 0) Log(fd, st);
    for (const Slot& s : failingFiles)
        if (s.inode.load() == st.st_ino && s.device.load() == st.st_dev) return true;
    return false;
}

template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace read_failure

struct ReadFailure {
    explicit ReadFailure(const std::filesystem::path& file) : slot_(read_failure::Start(file.c_str())) {}
    ~ReadFailure() { read_failure::Stop(slot_); }
    ReadFailure(const ReadFailure&) = delete;
    ReadFailure& operator=(const ReadFailure&) = delete;

  private:
    int slot_;
};

extern "C" __attribute__((weak)) ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = read_failure::Real<ssize_t (*)(int, void*, size_t)>("read");
    if (read_failure::Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

extern "C" __attribute__((weak)) ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    static const auto real = read_failure::Real<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    if (read_failure::Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, offset);
}
// The same call under its other name.
extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
    __attribute__((weak, alias("pread64")));

extern "C" __attribute__((weak)) ssize_t readv(int fd, const struct iovec* pieces, int count) {
    static const auto real = read_failure::Real<ssize_t (*)(int, const struct iovec*, int)>("readv");
    if (read_failure::Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, pieces, count);
}

extern "C" __attribute__((weak)) ssize_t preadv(int fd, const struct iovec* pieces, int count, off_t offset) {
    static const auto real = read_failure::Real<ssize_t (*)(int, const struct iovec*, int, off_t)>("preadv");
    if (read_failure::Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, pieces, count, offset);
}
