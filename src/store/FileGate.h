#pragma once
// The one way the program reaches the files of its data folder. The folder is held open from the taking
// of its lock to the end (platform::HeldFolder), so every path below it is reached from that descriptor
// without following a link, whatever becomes of the folder's name meanwhile; a data file is used only
// when it is a plain file of one name; and every write into the folder is refused once its lock file
// is no longer the file locked (removed or replaced: a second program could then lock the set too).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/HeldFolder.h"

namespace store {

// Refuses (FileError naming the file) an open data file that is not a plain file or has more than one
// name (hard link): a write through it would change the other name's file too.
void CheckDataFile(int fd, const std::string& name);
// Every data file of the set in `folder` that exists, checked as above, before anything is written.
// Throws StoreError naming the first one refused.
void CheckDataFiles(const std::filesystem::path& folder);

// Takes away every access other users have to the data folder and everything in it: only plain files
// with one name and folders, the user's own, on the data folder's disc (links are left as they are,
// never followed, and no other disc mounted inside is gone into). Anything else others can open is
// left and named. The words to tell the operator when there was any, else empty.
std::string MakeDataSetPrivate(const std::filesystem::path& folder);

// A folder of the data set's own (Payzip, photographs, let), made when it is missing. Refused
// (FileError) when a link or anything but a folder stands under its name: nothing goes through it.
std::filesystem::path OwnFolder(const std::filesystem::path& folder, const std::string& name);

class FileGate {
  public:
    // Holds `folder` open. Throws StoreError when it cannot be opened or is a link.
    explicit FileGate(const std::filesystem::path& folder);
    ~FileGate();
    FileGate(const FileGate&) = delete;
    FileGate& operator=(const FileGate&) = delete;

    int FolderFd() const { return held_->Fd(); }
    const std::filesystem::path& Folder() const { return held_->Path(); }

    // From here on, every write into the folder first checks that `lockFd` is still the file the
    // folder names `lockName`.
    void KeepLock(int lockFd, const char* lockName);

  private:
    std::unique_ptr<platform::HeldFolder> held_;
    bool keepsLock_ = false;
};

} // namespace store
