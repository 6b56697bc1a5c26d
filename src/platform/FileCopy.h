#pragma once
// Copies of whole files made durably, and the failure of a write on a full disc.
#include "platform/FileSystem.h"

namespace platform {

// A write that failed because the disc is full (or the user's quota on it used up).
class DiskFullError : public FileError {
  public:
    using FileError::FileError;
};

// Copies `from` to `to`, flushed to the disk; a failure removes what was written of `to`. `to` is one of
// the program's own temporary names and is made afresh (CreateFreshFile: never written through a link
// or into a file already there). Returns the identity of the copy made, for RenameMadeFileDurably.
// Throws FileError (DiskFullError when the disc fills up).
// `made` is called as soon as `to` exists, before anything is copied into it (see WriteFileAtomically).
FileIdentity CopyFileDurably(const fs::path& from, const fs::path& to, const MadeHook& made = {});

} // namespace platform
