#pragma once
// Defines read, pread and readv for the whole test program that includes it (weak, so several of its
// files may include it):
// while a ReadFailure stands, every read of the file it names fails with EIO, as on a failing disc, while
// the file can still be looked at, renamed and replaced. A replaced file is another file and reads again.
// Several may stand at once, each for its own file. ReadFailurePreload.cpp makes the same failure in a
// program a test starts.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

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

inline bool Fails(int fd) {
    if (standing.load() == 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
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
