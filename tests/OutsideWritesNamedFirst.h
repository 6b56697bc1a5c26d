#pragma once
// Watches the writes a test makes: each one outside the data folder must find the temporary file it is
// about to make already named in the data folder's journal of temporary files (TemporaryFiles.dat),
// so a program stopped there leaves nothing the next start does not remove.
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "store/TemporaryFiles.h"

class OutsideWritesNamedFirst {
  public:
    explicit OutsideWritesNamedFirst(const std::filesystem::path& data)
        : data_(std::filesystem::absolute(data).lexically_normal()) {
        platform::SetWriteHook([this](const std::filesystem::path& p) { Check(p); });
    }
    ~OutsideWritesNamedFirst() { platform::SetWriteHook({}); }
    OutsideWritesNamedFirst(const OutsideWritesNamedFirst&) = delete;
    OutsideWritesNamedFirst& operator=(const OutsideWritesNamedFirst&) = delete;

    int Seen = 0;                     // writes outside the data folder (none: the check saw nothing)
    std::vector<std::string> Unnamed; // of those, the ones whose temporary the journal did not name

    // Nothing is left named once the writes are over.
    bool JournalClear() const {
        std::error_code ec;
        return !std::filesystem::exists(data_ / store::TemporaryFilesJournalName, ec);
    }

  private:
    void Check(const std::filesystem::path& written) {
        const std::filesystem::path p = std::filesystem::absolute(written).lexically_normal();
        const auto rel = p.lexically_relative(data_);
        if (!rel.empty() && *rel.begin() != "..") return; // inside the data folder
        ++Seen;
        // A temporary is written as named; a whole file under a temporary beside it, "<name>.tmp" or
        // "<name>.<random>.tmp".
        const std::string name = p.string();
        const bool temporary = name.ends_with(".writing") || name.ends_with(platform::TemporarySuffix);
        std::string journal;
        try {
            journal = platform::ReadWholeFile(data_ / store::TemporaryFilesJournalName, TestFileBound);
        } catch (const platform::FileError&) {
        }
        std::istringstream lines(journal);
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(" " + name);
            if (at == std::string::npos) continue;
            const std::string rest = line.substr(at + 1 + name.size());
            if (rest.empty() ? temporary
                             : !temporary && rest.front() == '.' && rest.ends_with(platform::TemporarySuffix))
                return;
        }
        Unnamed.push_back(name);
    }

    std::filesystem::path data_;
};

// The names a folder holds: a file written whole leaves no temporary or other stray name beside it.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
