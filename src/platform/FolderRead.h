#pragma once
// Reading a file of a folder that need not be there yet.
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Folder.h"
#include "platform/WholeFile.h"

namespace platform {

// The whole of the plain file `name` below `folder`; empty when none stands there. A link under the name
// is no file of the folder's: it is never followed, and what it leads to is never read. Opened once and
// judged by what was opened, so nothing put under the name after a look at it is read. One larger than
// `maxBytes` is refused unread (FileTooLargeError).
inline std::string ReadFileIfThere(const Folder& folder, const std::string& name, std::uintmax_t maxBytes) {
    const int fd = folder.Open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0 && (errno == ENOENT || errno == ELOOP || errno == ENOTDIR)) return {};
    if (fd < 0) {
        const int err = errno;
        folder.ReadFailed(name, err);
        FailFile(folder.Path() / name, "opened for reading", err);
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    try {
        return ReadOpenFile(fd, (folder.Path() / name).string(), maxBytes);
    } catch (const FileUnreadError& e) {
        folder.ReadFailed(name, e.Err);
        throw;
    }
}

} // namespace platform
