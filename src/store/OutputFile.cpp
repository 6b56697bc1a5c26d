#include "store/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/FileCopy.h"
#include "platform/HeldFolder.h"
#include "platform/OutputWriter.h"
#include "platform/TemporaryNames.h"
#include "store/FileGate.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// Tries a few names: another file standing at one is never removed, only passed by.
constexpr int NameTries = 8;

[[noreturn]] void Failed(const fs::path& path, const std::string& what, int err) {
    if (err == ENOSPC || err == EDQUOT)
        throw platform::DiskFullError("The file " + path.string() + " could not be " + what + ": " +
                                      std::strerror(err) + ". Nothing has been written to it.");
    throw platform::FileError("The file " + path.string() + " could not be " + what + ": " +
                              std::strerror(err) + ". Nothing has been written to it.");
}

} // namespace

OutputFile::OutputFile(const fs::path& dataFolder, const fs::path& path)
    : path_(fs::absolute(path).lexically_normal()) {
    CheckOutputName(dataFolder, path_);
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        temporary_ = platform::UnforeseeableNameBeside(path_, platform::TemporarySuffix);
        named_.emplace(dataFolder, temporary_);
        platform::BeforeWrite(temporary_);
        const int err = platform::MakeExclusiveFile(temporary_, file_);
        if (err == 0) break;
        named_->NotMade();
        named_.reset();
        if (err != EEXIST) Failed(path_, "written", err);
    }
    if (!named_) Failed(path_, "written", EEXIST);
    try {
        named_->Made(file_.Identity);
    } catch (...) {
        Discard();
        throw;
    }
}

OutputFile::~OutputFile() {
    if (!placed_) Discard();
}

void OutputFile::Discard() {
    if (file_.Fd >= 0) ::close(file_.Fd);
    file_.Fd = -1;
    // Only the file made here is removed: whatever was put in its place meanwhile is left.
    if (platform::RegularFileIdentity(temporary_) == file_.Identity) platform::UnlinkAt(temporary_);
    named_.reset(); // struck off the journal, whatever stops that (it is then the next start's)
}

void OutputFile::Write(const std::string& bytes) {
    if (const int err = platform::WriteAllTo(file_.Fd, bytes)) Failed(path_, "written", err);
}

void OutputFile::PutInPlace() {
    if ((platform::FlushesToDisk() && ::fsync(file_.Fd) != 0) || ::close(file_.Fd) != 0) {
        file_.Fd = -1;
        Failed(path_, "written", errno);
    }
    file_.Fd = -1;
    platform::RenameMadeFileDurably(temporary_, path_, file_.Identity);
    placed_ = true;
    named_->Done();
}

void WriteOutputFile(const fs::path& dataFolder, const fs::path& path, const std::string& contents) {
    OutputFile out(dataFolder, path);
    out.Write(contents);
    out.PutInPlace();
}

void RouteOutputsThroughGate(const fs::path& dataFolder) {
    if (dataFolder.empty()) {
        platform::SetOutputWriter({});
        return;
    }
    platform::SetOutputWriter([dataFolder](const fs::path& path, const std::string& contents) {
        WriteOutputFile(dataFolder, path, contents);
    });
}

} // namespace store
