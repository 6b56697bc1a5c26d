#include "store/DataSetLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace store {

namespace {

// The environment variable that tells a program started by the lock's holder which descriptor is it.
constexpr const char* HandedOverLockVariable = "PAYROLL_DATA_SET_LOCK_FD";

std::string InUseMessage(const std::filesystem::path& folder) {
    return "The payroll data set in " + folder.string() +
           " is open in another program (the payroll program or payroll-tool). Only one program at a "
           "time may use it: close the other one and try again. Nothing has been changed.";
}

// The descriptor a holder handed over, when it is open on this very lock file.
int HandedOverDescriptor(int folderFd) {
    const char* text = std::getenv(HandedOverLockVariable);
    if (!text || !*text) return -1;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    ::unsetenv(HandedOverLockVariable); // not passed on to anything this program starts
    struct stat handed {
    }, file{};
    if (*end || fd < 0 || fd > 1 << 20 || ::fstat(static_cast<int>(fd), &handed) != 0 ||
        ::fstatat(folderFd, DataSetLockFileName, &file, AT_SYMLINK_NOFOLLOW) != 0 ||
        handed.st_dev != file.st_dev || handed.st_ino != file.st_ino)
        return -1;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
}

} // namespace

DataSetLock DataSetLock::Take(platform::Folder opened) {
    auto gate = std::make_unique<FileGate>(std::move(opened));
    const std::filesystem::path& folder = gate->FolderPath();
    const std::filesystem::path lockFile = gate->FolderPath() / DataSetLockFileName;
    // A program restarted by the holder may start before the holder has quite ended: it waits a little.
    const bool handedOver = std::getenv(HandedOverLockVariable) != nullptr;
    int fd = HandedOverDescriptor(gate->FolderFd());
    if (fd < 0) {
        // Never waits: a pipe or a device under the name would hold an open that blocks.
        constexpr int Flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        fd = ::openat(gate->FolderFd(), DataSetLockFileName, O_RDWR | O_CREAT | Flags, 0600);
        if (fd < 0 && errno == EACCES) fd = ::openat(gate->FolderFd(), DataSetLockFileName, O_RDONLY | Flags);
        if (fd < 0)
            throw StoreError("The lock file " + lockFile.string() +
                             " of the payroll data set could not be opened: " + std::strerror(errno) +
                             ". Nothing has been changed.");
    }
    DataSetLock lock(std::move(gate), fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw StoreError(
            "The lock file " + lockFile.string() +
            " of the payroll data set is not a plain file, so the data set cannot be locked against "
            "a second program. Remove it and try again. Nothing has been changed.");
    // Taking it again through a handed-over descriptor succeeds at once: it is the same lock.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(handedOver ? 10 : 0);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        // Only a lock held elsewhere means another program; anything else is said as it is.
        if (err != EWOULDBLOCK)
            throw StoreError("The payroll data set in " + folder.string() +
                             " could not be locked against a second program: " + std::strerror(err) +
                             " (the lock file " + lockFile.string() +
                             "; a folder whose file system cannot lock files cannot hold the data set). "
                             "Nothing has been changed.");
        if (std::chrono::steady_clock::now() >= giveUp) throw DataSetInUse(InUseMessage(folder));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    lock.gate_->KeepLock(fd, DataSetLockFileName);
    return lock;
}

DataSetLock::DataSetLock(DataSetLock&& other) noexcept : gate_(std::move(other.gate_)), fd_(other.fd_) {
    other.fd_ = -1;
}

DataSetLock& DataSetLock::operator=(DataSetLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        gate_ = std::move(other.gate_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataSetLock::~DataSetLock() {
    if (fd_ >= 0) ::close(fd_);
}

void DataSetLock::HandOver() {
    if (fd_ < 0) return;
    ::fcntl(fd_, F_SETFD, 0);
    ::setenv(HandedOverLockVariable, std::to_string(fd_).c_str(), 1);
}

} // namespace store
