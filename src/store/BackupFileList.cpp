#include "store/BackupFileList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sys/stat.h>

#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/Photographs.h"
#include "store/Tables.h"

namespace store {

std::string BuildBackupFileList(const DataSet& data, const std::string& kind) {
    std::string list;
    const int count = kind == "Full" ? DataFileCount : MainDataFileCount;
    const platform::Folder& folder = data.Handle();
    // A link in a file's place is listed too: the archive refuses it by name rather than leave it out
    // unsaid.
    auto stands = [&](const std::string& name) {
        struct stat st {};
        return folder.Stat(folder.Find(name), st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
    };
    for (int i = 1; i <= count; ++i) {
        const std::string& name = DataFileNames()[i];
        if (stands(name)) list += "\".\\" + name + "\" ";
    }
    RecordFile employees = data.OpenEmployeeFile();
    std::vector<EmployeeRecord> records;
    records.reserve(MaxEmployees); // 15 KB each: never moved as the vector grows
    for (int e = 1; e <= MaxEmployees; ++e)
        records.push_back(employees.Read<EmployeeRecord>(e));

    auto addDocument = [&](const Marker& marker, const FixedText<100>& stored) {
        if (!InUse(marker)) return;
        const std::string p = stored.Trimmed();
        if (p.size() < 7) return;
        const std::string head = platform::AsciiUpper(p.substr(0, 7));
        if (head != ".\\LET\\L" && head != "./LET/L") return;
        if (platform::AsciiUpper(p.substr(p.size() - 3)) != "DOC") return;
        // Only the letters folder's own files go into an archive, never a path that leaves it.
        if (!DataSetEntryName(p)) return;
        if (!stands(p)) return;
        list += "\"" + p + "\" ";
    };
    for (const EmployeeRecord& r : records) {
        if (!InUse(r.InUse)) continue;
        for (const AttachedDocument& d : r.AttachedDocuments)
            addDocument(d.InUse, d.Path);
        for (const AppraisalEntry& a : r.Appraisals)
            addDocument(a.InUse, a.DocumentPath);
        for (const DisciplineEntry& d : r.DisciplineEntries)
            addDocument(d.InUse, d.DocumentPath);
    }
    for (int e = 1; e <= MaxEmployees; ++e) {
        if (records[e - 1].PhotoNumber == 0) continue;
        const std::string name = std::string(".\\") + PhotographsFolderName + "\\" + PhotoFileName(e);
        if (stands(name)) list += "\"" + name + "\" ";
    }
    return Trim(list);
}

std::optional<std::string> DataSetEntryName(const std::string& entry) {
    std::string n = entry;
    for (char& c : n)
        if (c == '\\') c = '/';
    while (n.rfind("./", 0) == 0)
        n.erase(0, 2);
    if (n.empty() || n[0] == '/' || n.find(':') != std::string::npos) return std::nullopt;
    const std::string upper = platform::AsciiUpper(n);
    for (int i = 1; i <= DataFileCount; ++i)
        if (upper == platform::AsciiUpper(DataFileNames()[static_cast<size_t>(i)]))
            return DataFileNames()[static_cast<size_t>(i)];
    const std::string photographs = platform::AsciiUpper(PhotographsFolderName) + "/";
    if (upper.starts_with(photographs) && PhotoNumberOf(n.substr(photographs.size())) != 0) return n;
    // A letter: one file straight in the letters folder, named L...DOC in plain characters.
    const auto letter = [&] {
        if (upper.size() < 8 || upper.compare(0, 5, "LET/L") != 0 || !upper.ends_with("DOC")) return false;
        if (upper.find("..") != std::string::npos) return false;
        return std::all_of(upper.begin() + 4, upper.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' || c == '.';
        });
    };
    if (letter()) return n;
    // The letter template.
    if (upper == "LET/DONOTDELETE.DOC") return n;
    // The Gateway's reply to the last accepted submission.
    if (upper == "RESPONSE.XML") return std::string("Response.xml");
    // HMRC's notices fetched from the DPS service.
    if (upper == "DPSMESSAGES.DAT") return std::string("DPSMessages.dat");
    if (upper == platform::AsciiUpper(YearTransferMarkerFileName))
        return std::string(YearTransferMarkerFileName);
    return std::nullopt;
}

std::vector<std::string> SplitBackupFileList(const std::string& list) {
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = list.find('"', pos)) != std::string::npos) {
        size_t close = list.find('"', pos + 1);
        if (close == std::string::npos) break;
        std::string p = list.substr(pos + 1, close - pos - 1);
        for (char& c : p)
            if (c == '\\') c = '/';
        if (p.rfind("./", 0) == 0) p = p.substr(2);
        out.push_back(p);
        pos = close + 1;
    }
    return out;
}

} // namespace store
