#pragma once
// Include in one file of a test program only (it defines fsync for the whole program): while a
// FolderFlushFailure stands, the flush of a folder fails once the journal it names has been written and
// is gone again, as a disc that refuses to confirm the removal that makes a change stand.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace folder_flush {
inline std::atomic<const char*> failWithout{nullptr};
inline std::atomic<bool> journalSeen{false};
} // namespace folder_flush

struct FolderFlushFailure {
    explicit FolderFlushFailure(std::string journal) : journal_(std::move(journal)) {
        folder_flush::journalSeen = false;
        folder_flush::failWithout = journal_.c_str();
    }
    ~FolderFlushFailure() { folder_flush::failWithout = nullptr; }
    FolderFlushFailure(const FolderFlushFailure&) = delete;
    FolderFlushFailure& operator=(const FolderFlushFailure&) = delete;

  private:
    std::string journal_;
};

extern "C" int fsync(int fd) noexcept {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (const char* journal = folder_flush::failWithout.load();
        journal && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        if (::access(journal, F_OK) == 0) {
            folder_flush::journalSeen = true;
        } else if (folder_flush::journalSeen) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}
