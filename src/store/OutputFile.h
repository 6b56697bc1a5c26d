#pragma once
// A file written under a name the operator chose, outside the data folder: a printout, an export, a
// bank or transfer file. The name passes the gate's one check (CheckOutputName), the file is written
// to a fresh private temporary beside it under a name no one can foresee (named in the data folder's
// TemporaryFiles.dat before it is made, so a program stopped part-way leaves it to the next start),
// flushed, and renamed over the name: a link standing there is replaced, never written through, and
// the name holds either the old file or the whole new one.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "store/TemporaryFiles.h"

namespace store {

class OutputFile {
  public:
    // Checks `path` and makes its temporary. Throws platform::FileError naming the file.
    OutputFile(const std::filesystem::path& dataFolder, const std::filesystem::path& path);
    // Not put in place: the temporary is removed and the name keeps what it held.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& Temporary() const { return temporary_; }
    // Adds to the temporary. Throws platform::FileError.
    void Write(const std::string& bytes);
    // Flushes the temporary to the disk, renames it over the name and flushes the folder. Throws
    // platform::FileError, the name unchanged.
    void PutInPlace();

  private:
    void Discard();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::optional<TemporaryFile> named_;
    platform::FreshFile file_;
    bool placed_ = false;
};

// The whole of `contents` as `path`, through an OutputFile.
void WriteOutputFile(const std::filesystem::path& dataFolder, const std::filesystem::path& path,
                     const std::string& contents);

// Makes the process's printouts (platform::PdfCanvas) go through WriteOutputFile for `dataFolder` while
// it is open; an empty folder stops that.
void RouteOutputsThroughGate(const std::filesystem::path& dataFolder);

} // namespace store
