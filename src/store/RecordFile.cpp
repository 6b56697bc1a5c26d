/*
 * Keeps numbered records of one length in a file, reading and writing them at a computed offset.
 * The file is opened on first need: a read takes a read-only descriptor, and the first write
 * replaces it with a read-write one, making the file if it is missing. Both share fd_, while
 * created_ carries the news of a new file from the open to the end of the write that flushes it. A
 * write is flushed at once, or handed to the current SyncBatch. Failures are thrown as exceptions
 * naming the file.
 */
#include "store/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/WriteSeam.h"
#include "store/FileGate.h"

namespace store {

namespace {
std::string Why() {
    return std::strerror(errno);
}
} // namespace

// With no slash in the name, rfind gives npos, and npos + 1 wraps to 0, so "Employee.p07" is shown
// whole while "2009/Monthly.p07" is shown as "Monthly.p07". shown_ is built from name_, so name_
// must stay declared before it.
RecordFile::RecordFile(std::shared_ptr<const platform::Folder> folder, std::string name, int recordLength)
    : folder_(std::move(folder)), name_(std::move(name)), shown_(name_.substr(name_.rfind('/') + 1)),
      length_(recordLength) {}

std::filesystem::path RecordFile::Path() const {
    return folder_->Path() / name_;
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

int RecordFile::OpenName(int flags, mode_t mode) const {
    return folder_->Open(name_, flags, mode);
}

// A missing file is no error: fd_ stays -1 and the next read tries again.
void RecordFile::OpenForRead() {
    if (fd_ >= 0) return;
    // Never waits on a pipe or a device put under the name, never follows a link.
    fd_ = OpenName(O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd_ < 0 && errno != ENOENT) {
        // Kept before ReadFailed runs, as later calls may change errno.
        const int err = errno;
        folder_->ReadFailed(name_, err);
        throw platform::FileUnreadError("The file " + shown_ + " could not be opened: " + std::strerror(err),
                                        err);
    }
    CheckOpened();
}

void RecordFile::CheckOpened() {
    if (fd_ < 0) return;
    try {
        CheckDataFile(fd_, shown_);
    } catch (...) {
        ::close(fd_);
        // Without this the destructor would close the same number twice, perhaps another file's by
        // then.
        fd_ = -1;
        throw;
    }
    // Taken from the descriptor, so it describes the file opened, whatever bears the name later.
    struct stat st {};
    if (::fstat(fd_, &st) == 0)
        identity_ = platform::IdentityOfStat(st);
}

void RecordFile::OpenForWrite() {
    if (fd_ >= 0 && writable_) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = OpenName(O_RDWR | O_NONBLOCK | O_NOFOLLOW);
    if (fd_ < 0 && errno == ENOENT) {
        // O_EXCL makes this fail if the file has appeared since the open above, so created_ is
        // true just for a file made here.
        fd_ = OpenName(O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        created_ = fd_ >= 0;
    }
    if (fd_ < 0)
        throw platform::FileError("The file " + shown_ +
                                  " could not be opened for writing: " + Why());
    CheckOpened();
    writable_ = true;
}

// Rounds up: at 100 bytes a record, 250 bytes give (250 + 99) / 100 = 3 and an empty file 0. A
// file that is absent or not a regular file counts 0.
int RecordFile::RecordCount() const {
    std::uintmax_t size = 0;
    struct stat st {};
    if (fd_ >= 0) {
        if (::fstat(fd_, &st) == 0) size = static_cast<std::uintmax_t>(st.st_size);
    } else if (folder_->Stat(name_, st) == 0 && S_ISREG(st.st_mode)) {
        size = static_cast<std::uintmax_t>(st.st_size);
    }
    return static_cast<int>((size + static_cast<unsigned>(length_) - 1) / static_cast<unsigned>(length_));
}

void RecordFile::ReadBytes(int number, unsigned char* out) {
    std::memset(out, 0, static_cast<size_t>(length_));
    if (number < 1)
        throw platform::FileError("Record number " + std::to_string(number) + " of " +
                                  shown_ + " is out of range.");
    OpenForRead();
    if (fd_ < 0) return; // no file yet: every record is free
    // Record 3 of 100 bytes starts at 200. The cast comes first so that the product is worked out
    // in off_t, not int.
    off_t at = static_cast<off_t>(number - 1) * length_;
    size_t got = 0;
    while (got < static_cast<size_t>(length_)) {
        ssize_t n = ::pread(fd_, out + got, static_cast<size_t>(length_) - got, at + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            folder_->ReadFailed(name_, err);
            throw platform::FileUnreadError(
                "The file " + shown_ + " could not be read: " + std::strerror(err), err);
        }
        if (n == 0) break; // past the end: the rest stays zero
        got += static_cast<size_t>(n);
    }
}

// The folder of a file this write made, so its new name survives a power cut.
void RecordFile::FlushFolder() {
    const auto slash = name_.rfind('/');
    if (slash == std::string::npos) {
        folder_->Sync();
        return;
    }
    folder_->Sub(name_.substr(0, slash)).Sync();
}

void RecordFile::WriteBytes(int number, const unsigned char* bytes) {
    if (number < 1)
        throw platform::FileError("Record number " + std::to_string(number) + " of " +
                                  shown_ + " is out of range.");
    folder_->BeforeWriting(name_, platform::Folder::Over::InPlace);
    OpenForWrite();
    off_t at = static_cast<off_t>(number - 1) * length_;
    // What the record is written over is read first: a file the disc will not give back is not written
    // in place, and is held for the rest of the run.
    if (!created_) {
        // The bytes are thrown away; a short read or none, at or past the end, is fine.
        std::vector<unsigned char> was(static_cast<size_t>(length_));
        ssize_t n;
        while ((n = ::pread(fd_, was.data(), was.size(), at)) < 0 && errno == EINTR) {
        }
        if (n < 0) {
            const int err = errno;
            folder_->ReadFailed(name_, err);
            throw platform::FileUnreadError(
                "The file " + shown_ + " could not be read (" + std::strerror(err) + "), so record " +
                    std::to_string(number) + " has not been written over. Nothing has been changed in it.",
                err);
        }
    }
    size_t done = 0;
    while (done < static_cast<size_t>(length_)) {
        ssize_t n =
            ::pwrite(fd_, bytes + done, static_cast<size_t>(length_) - done, at + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw platform::FileError("The file " + shown_ +
                                      " could not be written: " + Why());
        }
        // Nothing taken and no error: trying again would wait for ever.
        if (n == 0)
            throw platform::FileError("The file " + shown_ +
                                      " could not be written: record " + std::to_string(number) +
                                      " was not written, as the disc would take no more of it.");
        done += static_cast<size_t>(n);
    }
    // The record reaches the disk before the write is reported done (once per batch in a payrun).
    auto* batch = platform::SyncBatch::Current();
    if (batch) {
        // Needed just for a new file. folder_'s own descriptor is borrowed, but a subfolder opened
        // here must be closed on both ways out.
        int folderFd = -1;
        const auto slash = name_.rfind('/');
        if (created_)
            folderFd = slash == std::string::npos ? folder_->Fd()
                                                  : folder_->Open(name_.substr(0, slash), O_RDONLY | O_DIRECTORY);
        try {
            batch->Add(fd_, identity_, Path().string(), folderFd);
        } catch (...) {
            if (folderFd >= 0 && folderFd != folder_->Fd()) ::close(folderFd);
            throw;
        }
        if (folderFd >= 0 && folderFd != folder_->Fd()) ::close(folderFd);
    } else {
        while (platform::FlushToDisk() && ::fdatasync(fd_) != 0)
            if (errno != EINTR)
                throw platform::FileError("The file " + shown_ +
                                          " could not be flushed to the disk: " + Why());
        if (created_) FlushFolder();
    }
    // Cleared last: if a step above throws, the next write still flushes the folder.
    created_ = false;
}

} // namespace store
