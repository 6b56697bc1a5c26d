#pragma once
// One program at a time per data set: the program and every payroll-tool command hold an advisory
// lock on a file in the data folder while they use it, and hold the folder itself open through the
// file gate for as long. The system lets go of it when the holder ends,
// however it ends, so a lock left by a killed program is no lock.
#include <filesystem>
#include <memory>

#include "store/DataSet.h"
#include "store/FileGate.h"

namespace store {

inline constexpr const char* DataSetLockFileName = "Payroll.lock";

// Another program has the data set open.
class DataSetInUse : public StoreError {
  public:
    using StoreError::StoreError;
};

class DataSetLock {
  public:
    // Takes the lock of the data set in `folder`. Throws DataSetInUse when another program holds it,
    // StoreError when the lock file cannot be opened. A lock handed over by the program that started
    // this one (HandOver) is taken over as it is.
    static DataSetLock Take(platform::Folder folder);

    DataSetLock(DataSetLock&& other) noexcept;
    DataSetLock& operator=(DataSetLock&& other) noexcept;
    DataSetLock(const DataSetLock&) = delete;
    DataSetLock& operator=(const DataSetLock&) = delete;
    ~DataSetLock();

    // Keeps the lock open across the exec or start of a program that takes the data set over from
    // this one (the full payroll-tool, the program restarted after a restore): its Take finds it.
    void HandOver();

    // The data folder's handle, opened with the lock and held as long.
    const platform::Folder& DataFolder() const { return gate_->DataFolder(); }
    const FileGate& Gate() const { return *gate_; }

  private:
    DataSetLock(std::unique_ptr<FileGate> gate, int fd) : gate_(std::move(gate)), fd_(fd) {}
    std::unique_ptr<FileGate> gate_;
    int fd_ = -1;
};

} // namespace store
