/*
 * Keeps the notices as one fixed-length file in the data set's folder and turns records to and
 * from bytes. A load gives the list, a merge extends, sorts and cuts it in memory, and a save
 * numbers the entries and writes them back with free records as padding. Encoding and decoding
 * share one layout, so both agree on the fields and their widths. A merge writes nothing itself:
 * the caller saves the list and then the high-water marks, which live in the practice settings.
 */
#include "efiling/DpsMessageStore.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "efiling/Identity.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/Layout.h"

namespace efiling {

namespace {

// InUse has to stay the first field, because the load tests the first byte of a record before
// decoding it. The widths add up to 1+2+4+6+10+4+4+3×30+2×10+5000 = 5141 bytes, so a changed field
// makes existing files unreadable.
const store::Layout& DPSMessageLayout() {
    using R = DPSMessageRecord;
    static const store::Layout layout = [] {
        store::LayoutBuilder<R> b;
        b.Field("InUse", &R::InUse)
            .Field("ID", &R::ID)
            .Field("DataType", &R::DataType)
            .Field("FormType", &R::FormType)
            .Field("IssueDate", &R::IssueDate)
            .Field("IssueDateSerial", &R::IssueDateSerial)
            .Field("SequenceNumber", &R::SequenceNumber)
            .Field("DisplayName", &R::DisplayName)
            .Field("Forename", &R::Forename)
            .Field("Surname", &R::Surname)
            .Field("ReadDate", &R::ReadDate)
            .Field("AppliedDate", &R::AppliedDate)
            .Field("NoticeXML", &R::NoticeXML);
        return store::Layout("DPSMessageRecord", b.fields);
    }();
    return layout;
}

} // namespace

DPSMessageRecord FreeDPSMessageRecord() {
    DPSMessageRecord r;
    r.Forename.bytes.fill('\0');
    r.Surname.bytes.fill('\0');
    return r;
}

std::string EncodeDPSMessage(const DPSMessageRecord& record) {
    std::string bytes(static_cast<size_t>(DPSMessageLayout().Length()), '\0');
    DPSMessageLayout().Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

DPSMessageRecord DecodeDPSMessage(const std::string& bytes) {
    // Decode gets a bare pointer without a length, so the size has to be checked before it reads.
    if (bytes.size() != static_cast<size_t>(DPSMessageLayout().Length()))
        throw EfilingError("A notice record must be " + std::to_string(DPSMessageRecordLength) + " bytes.");
    DPSMessageRecord r;
    DPSMessageLayout().Decode(reinterpret_cast<const unsigned char*>(bytes.data()), &r);
    return r;
}

// Blanks around the type are ignored but case counts: " P9 " gives 1, "p9" gives -1.
int DPSDataTypeIndex(const std::string& dataType) {
    const std::string t = store::Trim(dataType);
    for (size_t i = 0; i < DPSDataTypes.size(); ++i)
        if (t == DPSDataTypes[i]) return static_cast<int>(i);
    return -1;
}

DPSMessageList LoadDPSMessages(const store::DataSet& data) {
    DPSMessageList list;
    const platform::Folder& folder = data.Handle();
    const std::string name = data.Name(DPSMessagesFileName);
    // Only a store that is not there is empty: one that cannot be looked at would be saved over.
    struct stat st {};
    if (folder.Stat(name, st) != 0) {
        if (errno == ENOENT) return list;
        platform::FailFile(data.Path() / name, "read", errno);
    }
    const std::string bytes =
        folder.Read(name, static_cast<std::uintmax_t>(DPSMessageRecordLength) * (MaxDPSMessages + 1));
    // A tail shorter than a record is ignored: 12000 bytes hold two records at most. Reading stops
    // at the first record not in use, so the kept notices must lie without gaps from the start, as
    // the save writes them.
    for (size_t at = 0; at + DPSMessageRecordLength <= bytes.size() && list.size() < MaxDPSMessages;
         at += DPSMessageRecordLength) {
        if (bytes[at] != store::InUseMarker) break;
        list.push_back(DecodeDPSMessage(bytes.substr(at, DPSMessageRecordLength)));
    }
    return list;
}

void SaveDPSMessages(const store::DataSet& data, DPSMessageList& list) {
    // The cut is made in the caller's list too, from its end, so the list should be newest first
    // by now.
    if (list.size() > MaxDPSMessages) list.resize(MaxDPSMessages);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(DPSMessageRecordLength) * MaxDPSMessages);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].ID = static_cast<std::int16_t>(i + 1);
        bytes += EncodeDPSMessage(list[i]);
    }
    const std::string free = EncodeDPSMessage(FreeDPSMessageRecord());
    // Padding keeps the file at 1000 × 5141 = 5,141,000 bytes whatever the list holds.
    for (size_t i = list.size(); i < MaxDPSMessages; ++i)
        bytes += free;
    data.Handle().WriteWhole(data.Name(DPSMessagesFileName), bytes);
}

// Type and number together identify a notice: number 7 of P6 and number 7 of P9 are two notices.
bool HoldsDPSMessage(const DPSMessageList& list, const DPSMessageRecord& record) {
    const std::string type = record.DataType.Trimmed();
    return std::any_of(list.begin(), list.end(), [&](const DPSMessageRecord& r) {
        return r.SequenceNumber == record.SequenceNumber && r.DataType.Trimmed() == type;
    });
}

void SortDPSMessagesByDate(DPSMessageList& list, std::ptrdiff_t low, std::ptrdiff_t high) {
    // A quicksort partitioned on the middle entry: notices of one date keep the order it leaves them in,
    // which is the order the list has always shown them in.
    if (low >= high) return;
    const auto key = [&list](std::ptrdiff_t at) { return list[static_cast<size_t>(at)].IssueDateSerial; };
    // The pivot is held as a value, since the swaps below may move the middle entry.
    const auto pivot = key((low + high) / 2);
    std::ptrdiff_t i = low, j = high;
    while (i <= j) {
        while (key(i) < pivot && i < high)
            ++i;
        while (pivot < key(j) && j > low)
            --j;
        // Swapping on equality as well moves both indexes on, so the loop ends. Serials 3,1,2 take
        // pivot 1 and become 1,3,2; the right part is then sorted to 1,2,3.
        if (i <= j) {
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    }
    if (low < j) SortDPSMessagesByDate(list, low, j);
    if (i < high) SortDPSMessagesByDate(list, i, high);
}

void SortDPSMessagesNewestFirst(DPSMessageList& list) {
    if (list.empty()) return;
    SortDPSMessagesByDate(list, 0, static_cast<std::ptrdiff_t>(list.size()) - 1);
    std::reverse(list.begin(), list.end());
}

// The search runs on the growing list, which catches repeats within the download. With 990 held
// and 20 new ones the result is 20, though 1000 remain.
int MergeDPSMessages(DPSMessageList& list, const std::vector<DPSMessageRecord>& fetched) {
    int added = 0;
    for (const DPSMessageRecord& r : fetched) {
        if (HoldsDPSMessage(list, r)) continue;
        list.push_back(r);
        ++added;
    }
    SortDPSMessagesNewestFirst(list);
    // However many came at once, the newest 1000 are kept and the oldest fall off the end.
    if (list.size() > MaxDPSMessages) list.resize(MaxDPSMessages);
    return added;
}

void SaveDPSHighWaterMarks(const store::DataSet& data, const DPSHighWaterMarks& marks,
                           store::PracticeSettings& practice) {
    // Only the marks change: what another screen holds of the settings is left as stored.
    store::PracticeSettings stored = store::ReadPracticeSettings(data).Settings;
    stored.DPSHighWaterMark = marks;
    store::WritePracticeSettings(data, stored);
    // Set after the write, so a write that throws leaves the caller's marks unchanged.
    practice.DPSHighWaterMark = marks;
}

} // namespace efiling
