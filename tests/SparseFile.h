#pragma once
// Files that claim gigabytes and take no disc, and what a folder really holds on the disc: a reader
// given one must refuse it by its size, and whatever it keeps must not be a copy of it.
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// Makes `file` (replacing it) `size` bytes long with nothing written: every byte reads as zero.
inline void MakeSparseFile(const std::filesystem::path& file, std::uintmax_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot make " + file.string());
    const int failed = ::ftruncate(fd, static_cast<off_t>(size));
    ::close(fd);
    if (failed != 0) throw std::runtime_error("cannot size " + file.string());
}

// The disc every file below `folder` takes, by the blocks written, not the sizes claimed.
inline std::uintmax_t DiscBytesWritten(const std::filesystem::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            total += static_cast<std::uintmax_t>(st.st_blocks) * 512;
    }
    return total;
}
