#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace store {

// The files of the data set that exist, then the employees' filed letters and photographs, as the
// archive routines take them: each name in double quotes followed by a blank, trimmed at the ends.
// kind "Full" lists all 20 data files; any other kind the main 13.
class DataSet;
std::string BuildBackupFileList(const DataSet& data, const std::string& kind);

// The same list as paths relative to the data folder, in order.
std::vector<std::string> SplitBackupFileList(const std::string& list);

// What an archive entry (or a listed path) names inside the data folder, '\\' read as '/' and a
// leading "./" dropped: one of the data files (matched without regard to case, given back as the data
// set spells it), a filed letter "let/L####.doc", the letter template "let/DoNotdelete.doc", a photograph
// "photographs/photo###.jpg", the mark of the year transfer (YearTransferMarkerFileName) or the notice
// store DPSMessages.dat. Nothing for any other name, an absolute one, one with a drive letter or one
// climbing out with "..".
std::optional<std::string> DataSetEntryName(const std::string& entry);

} // namespace store
