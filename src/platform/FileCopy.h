#pragma once
// Copies of whole files made durably, and the failure of a write on a full disc.
#include "platform/FileSystem.h"

namespace platform {

// A write that failed because the disc is full.
class DiskFullError : public FileError {
  public:
    using FileError::FileError;
};

// Copies `from` to `to` (replacing it), flushed to the disk; a failure removes what was written of
// `to`. Throws FileError (DiskFullError when the disc fills up).
void CopyFileDurably(const fs::path& from, const fs::path& to);

} // namespace platform
