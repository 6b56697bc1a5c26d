#include "platform/OutputWriter.h"

#include <mutex>

#include "platform/FileSystem.h"
#include "platform/Folder.h"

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
    const fs::path named = fs::absolute(path).lexically_normal();
    Folder::OpenChosen(named.parent_path()).WriteWhole(named.filename().string(), contents);
}

} // namespace platform
