#include "efiling/P38AEntries.h"

#include <vector>

#include "platform/FileSystem.h"
#include "store/Layout.h"
#include "store/RecordFile.h"

namespace efiling {

namespace {
const char* P38AFile = "EOYP38AData.p07";
}

P38AEntryList ReadP38AEntryList(const store::DataSet& data) {
    P38AEntryList list;
    const auto path = data.File(P38AFile);
    const std::string bytes = platform::Exist(path) ? platform::ReadWholeFile(path, 1024 * 1024) : "";
    const auto length = static_cast<std::size_t>(store::P38AEmployeeRecordLength);
    bool counting = true;
    for (int n = 1; n <= store::MaxP38AEntries; ++n) {
        auto& entry = list.Entries[static_cast<std::size_t>(n)];
        std::vector<unsigned char> record(length, 0);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        for (std::size_t i = 0; i < length && at + i < bytes.size(); ++i)
            record[i] = static_cast<unsigned char>(bytes[at + i]);
        store::P38AEmployeeLayout().Decode(record.data(), &entry);
        counting = counting && store::InUse(entry.InUse);
        if (counting) list.Count = n;
    }
    return list;
}

void WriteP38AEntryList(const store::DataSet& data, const P38AEntryList& list) {
    const auto length = static_cast<std::size_t>(store::P38AEmployeeRecordLength);
    std::string bytes(length * store::MaxP38AEntries, '\0');
    for (int n = 1; n <= store::MaxP38AEntries; ++n) {
        store::P38AEmployeeRecord r = list.Entries[static_cast<std::size_t>(n)];
        store::SetInUse(r.InUse, n <= list.Count);
        store::P38AEmployeeLayout().Encode(
            &r, reinterpret_cast<unsigned char*>(bytes.data() + static_cast<std::size_t>(n - 1) * length));
    }
    platform::WriteFileAtomically(data.File(P38AFile), bytes);
}

void DeleteP38AEntry(P38AEntryList& list, int row) {
    if (row < 1 || row > list.Count) return;
    for (int n = row; n < list.Count; ++n)
        list.Entries[static_cast<std::size_t>(n)] = list.Entries[static_cast<std::size_t>(n + 1)];
    store::SetInUse(list.Entries[static_cast<std::size_t>(list.Count)].InUse, false);
    --list.Count;
}

} // namespace efiling
