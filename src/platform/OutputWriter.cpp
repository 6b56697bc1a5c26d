#include "platform/OutputWriter.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/HeldFolder.h"
#include "platform/TemporaryNames.h"

namespace platform {

namespace {

std::mutex writerMutex;

OutputWriter& Writer() {
    static OutputWriter writer;
    return writer;
}

} // namespace

void SetOutputWriter(OutputWriter writer) {
    const std::lock_guard<std::mutex> hold(writerMutex);
    Writer() = std::move(writer);
}

void WriteOutput(const fs::path& path, const std::string& contents) {
    OutputWriter writer;
    {
        const std::lock_guard<std::mutex> hold(writerMutex);
        writer = Writer();
    }
    if (writer) {
        writer(path, contents);
        return;
    }
    const fs::path temporary = UnforeseeableNameBeside(path, TemporarySuffix);
    BeforeWrite(temporary);
    FreshFile made;
    if (const int err = MakeExclusiveFile(temporary, made))
        throw FileError("The file " + path.string() + " could not be written: " + std::strerror(err));
    int err = WriteAllTo(made.Fd, contents);
    if (!err && FlushesToDisk() && ::fsync(made.Fd) != 0) err = errno;
    if (::close(made.Fd) != 0 && !err) err = errno;
    if (err) {
        UnlinkAt(temporary);
        throw FileError("The file " + path.string() + " could not be written: " + std::strerror(err));
    }
    RenameMadeFileDurably(temporary, path, made.Identity);
}

} // namespace platform
