#pragma once
// The HMRC notices fetched from the DPS service: the 5141-byte record of DPSMessages.dat, the list
// kept newest first (at most 1000 notices), the merge of a download and the six high-water marks.
// The store is always written before the marks, so a failure between the two never loses a notice:
// the next download fetches it again and the merge drops what is already kept.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/PracticeSettings.h"

namespace efiling {

inline constexpr int DPSMessageRecordLength = 5141;
inline constexpr int DPSNoticeXMLWidth = 5000;
inline constexpr int MaxDPSMessages = 1000;
inline constexpr const char* DPSMessagesFileName = "DPSMessages.dat";

struct DPSMessageRecord {
    store::Marker InUse; // Chr(200) a notice, Chr(1) a free record
    std::int16_t ID = 0; // the record's own number, set on every save
    store::FixedText<4> DataType;
    store::FixedText<6> FormType;
    store::FixedText<10> IssueDate; // dd/mm/yyyy
    std::int32_t IssueDateSerial = 0;
    std::int32_t SequenceNumber = 0;
    store::FixedText<30> DisplayName;
    store::FixedText<30> Forename;
    store::FixedText<30> Surname;
    store::FixedText<10> ReadDate;
    store::FixedText<10> AppliedDate;
    store::FixedText<DPSNoticeXMLWidth> NoticeXML;

    DPSMessageRecord() { store::SetInUse(InUse, false); }
};

// The free record: blanks, zero numbers, zero bytes in Forename and Surname.
DPSMessageRecord FreeDPSMessageRecord();
// Exactly 5141 bytes.
std::string EncodeDPSMessage(const DPSMessageRecord& record);
// Throws EfilingError unless given exactly 5141 bytes.
DPSMessageRecord DecodeDPSMessage(const std::string& bytes);

// The data types, always fetched in this order; a mark's index is the type's position.
inline constexpr std::array<const char*, 6> DPSDataTypes = {"P6", "P9", "SL1", "SL2", "AR", "NOT"};
int DPSDataTypeIndex(const std::string& dataType); // -1 when unknown

using DPSMessageList = std::vector<DPSMessageRecord>;

// Records 1.. up to the first one not in use, at most 1000; no file is an empty list.
DPSMessageList LoadDPSMessages(const store::DataSet& data);
// Writes the whole file through a temporary file: entry i as record i with ID i, free records up to
// 1000. The list's IDs are set as written.
void SaveDPSMessages(const store::DataSet& data, DPSMessageList& list);

// True when `list` already holds a notice of the same data type and sequence number.
bool HoldsDPSMessage(const DPSMessageList& list, const DPSMessageRecord& record);
// Adds the fetched notices not already held (a duplicate within `fetched` too), sorts newest first and
// keeps the newest 1000. Returns how many were added, counting those added and cut again.
int MergeDPSMessages(DPSMessageList& list, const std::vector<DPSMessageRecord>& fetched);
// Entries low..high by issue date, oldest first, by a quicksort on the middle entry (not stable).
void SortDPSMessagesByDate(DPSMessageList& list, std::ptrdiff_t low, std::ptrdiff_t high);
// The whole list sorted by date and then turned round: newest first, notices of one date in the order
// the sort leaves them, reversed.
void SortDPSMessagesNewestFirst(DPSMessageList& list);

using DPSHighWaterMarks = std::array<std::int32_t, 6>;
// Rewrites the settings file with the marks changed and nothing else, and sets them in `practice`.
void SaveDPSHighWaterMarks(const store::DataSet& data, const DPSHighWaterMarks& marks,
                           store::PracticeSettings& practice);

} // namespace efiling
