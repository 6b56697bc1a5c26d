#pragma once
// The records kept of every main end-of-year submission: the count, each submission's correlation
// ID, its 120 P14 snapshots and its P35 boxes, and the copies of the accepted one. The snapshots and
// boxes are stored as the byte blocks their builders hand over.
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"

namespace efiling {

inline constexpr int P14SnapshotLength = 435;
inline constexpr int P35RecordLength = 217;
inline constexpr int CorrelationRecordLength = 33;
inline constexpr int SnapshotsPerSubmission = 120;

class SubmissionRecords {
  public:
    explicit SubmissionRecords(const store::DataSet& data) : data_(data) {}

    // Stores a newly numbered submission and returns its number n (the count + 1). The records are
    // written before the count, so an interrupted store leaves the count as it was. `p14s` holds 120
    // blocks (shorter ones are padded with zero bytes); throws store::StoreError or platform::FileError.
    int StoreSubmission(const std::string& correlationID, const std::vector<std::string>& p14s,
                        const std::string& p35);
    // Copies submission n into the two "Successfull" files and records that an accepted one exists.
    void MakeAccepted(int n);
    // The correlation ID stored as submission n (trimmed), nullopt when the slot is not in use.
    std::optional<std::string> CorrelationID(int n) const;
    // The first submission 1..count whose correlation ID matches (upper-cased and trimmed).
    std::optional<int> FindByCorrelationID(const std::string& correlationID) const;

  private:
    const store::DataSet& data_;
};

} // namespace efiling
