#pragma once
// Include in one file of a test program only (it defines read for the whole program): while a
// ReadFailure stands, every read of the file it names fails with EIO, as on a failing disc, while the
// file can still be looked at, renamed and replaced. A replaced file is another file and reads again.
// ReadFailurePreload.cpp makes the same failure in a program a test starts.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace read_failure {
inline std::atomic<bool> on{false};
inline std::atomic<dev_t> device{0};
inline std::atomic<ino_t> inode{0};

inline void Start(const char* file) {
    struct stat st {};
    if (::stat(file, &st) != 0)
        throw std::runtime_error(std::string("no file to fail the reads of: ") + file);
    device = st.st_dev;
    inode = st.st_ino;
    on = true;
}

inline bool Fails(int fd) {
    if (!on.load()) return false;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device.load() &&
           st.st_ino == inode.load();
}
} // namespace read_failure

struct ReadFailure {
    explicit ReadFailure(const std::filesystem::path& file) { read_failure::Start(file.c_str()); }
    ~ReadFailure() { read_failure::on = false; }
    ReadFailure(const ReadFailure&) = delete;
    ReadFailure& operator=(const ReadFailure&) = delete;
};

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(::dlsym(RTLD_NEXT, "read"));
    if (read_failure::Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}
