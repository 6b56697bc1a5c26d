#pragma once
// A random-access file of fixed-length records numbered from 1. Reading past the end gives a record
// of zero bytes (a free slot); writing past the end grows the file.
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/FileSystem.h"
#include "store/Layout.h"

namespace platform {
class Folder;
}

namespace store {

class RecordFile {
  public:
    // The file `name` below `folder` (the data folder's handle, or a folder opened from it), reached from
    // its descriptor, never through a link.
    RecordFile(std::shared_ptr<const platform::Folder> folder, std::string name, int recordLength);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept
        : folder_(std::move(other.folder_)), name_(std::move(other.name_)), shown_(std::move(other.shown_)),
          length_(other.length_), fd_(other.fd_), writable_(other.writable_), created_(other.created_),
          identity_(other.identity_) {
        other.fd_ = -1;
    }

    std::filesystem::path Path() const;
    int RecordLength() const { return length_; }
    // Number of whole or partial records the file holds.
    int RecordCount() const;

    void ReadBytes(int number, unsigned char* out);
    void WriteBytes(int number, const unsigned char* bytes);

    template <class R> R Read(int number) {
        const Layout& layout = LayoutOf<R>();
        std::vector<unsigned char> buf(static_cast<size_t>(length_));
        ReadBytes(number, buf.data());
        R r;
        layout.Decode(buf.data(), &r);
        return r;
    }
    template <class R> void Write(int number, const R& record) {
        const Layout& layout = LayoutOf<R>();
        std::vector<unsigned char> buf(static_cast<size_t>(length_), 0);
        layout.Encode(&record, buf.data());
        WriteBytes(number, buf.data());
    }

  private:
    void OpenForRead();
    void OpenForWrite();
    void CheckOpened(); // a data file is used only when it is a plain file of one name
    int OpenName(int flags, mode_t mode = 0) const;
    void FlushFolder();

    std::shared_ptr<const platform::Folder> folder_;
    std::string name_;  // below folder_
    std::string shown_; // its last part, as messages name it
    int length_;
    int fd_ = -1;
    bool writable_ = false;
    bool created_ = false; // the last open made the file: its folder must be flushed too
    platform::FileIdentity identity_;
};

} // namespace store
