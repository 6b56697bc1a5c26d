#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace store {

// The files of the data set that exist, then the employees' filed letters and photographs, as the
// archive routines take them: each name in double quotes followed by a blank, trimmed at the ends.
// kind "Full" lists all 20 data files; any other kind the main 13.
std::string BuildBackupFileList(const std::filesystem::path& folder, const std::string& kind);

// The same list as paths relative to the data folder, in order.
std::vector<std::string> SplitBackupFileList(const std::string& list);

} // namespace store
