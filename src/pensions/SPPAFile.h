#pragma once
// The Scottish agency's end-of-year return file SPPA0708.CSV: one NSR03 record of 25 comma-separated
// fields for every member of the NHS scheme still employed at the end of the year, with the checks the
// wizard makes before it writes the file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pensions/PensionFigures.h"

namespace pensions {

inline constexpr const char* SPPAFileName = "SPPA0708.CSV";

// A fault found by a check: the box's title and its paragraphs joined by empty lines.
struct SPPAFault {
    std::string Title;
    std::string Text;
};

// A member for the file: in use, no leaving date, in the NHS scheme.
bool IsSPPAMember(const store::EmployeeRecord& e);

// The SB and employment numbers of every member, in employee order; the first fault stops the check.
std::optional<SPPAFault> CheckSPPANumbers(const PensionSource& source);

struct SPPAListEntry {
    int Employee = 0;
    std::string Name;
    int GroupType = 1;
};
// Every member with the group type the program can work out: 16 for an assistant, 2 for a 5 % rate.
std::vector<SPPAListEntry> SPPAMemberList(const PensionSource& source);
// The typed group entries, one per list entry: a blank is missing, a value other than 1, 2, 6 or 16 a
// fault; on success the list takes the values.
std::optional<SPPAFault> CheckSPPAGroups(std::vector<SPPAListEntry>& list,
                                         const std::vector<std::string>& typed);

// The question asked before the file is written.
std::string SPPAWriteQuestion(const std::string& folder);

// One member's record, without its line end; nullopt (with the fault) when a name holds the file's
// separator or a quote, which the agency's file cannot carry.
std::optional<std::string> SPPALine(const PensionSource& source, const SPPAListEntry& entry,
                                    SPPAFault* fault);

// The whole file for the list (members who have left since are skipped).
std::optional<std::string> SPPAFileContents(const PensionSource& source,
                                            const std::vector<SPPAListEntry>& list, SPPAFault* fault);
// The file's default folder: the payroll folder, as its path is shown.
std::string SPPADefaultFolder(const PensionSource& source);
// Writes the file whole through a temporary file; the fault, saying what is wrong, when it cannot. The
// folder is judged as it opens, however typed: the payroll folder itself takes the file through the data
// folder's held handle (its name is none of the data set's own files); a folder lying in it, a missing
// folder, a name that is not a folder and a folder this user may not write in are refused.
std::optional<SPPAFault> WriteSPPAFile(const PensionSource& source, const std::vector<SPPAListEntry>& list,
                                       const std::filesystem::path& folder);

} // namespace pensions
