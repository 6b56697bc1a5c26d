#pragma once
// How a file the operator named (a printout) is written. While a data set is open its store routes
// every such file through its gate (store::RouteOutputsThroughGate), which refuses a name in the data
// folder and names the temporary in the data set's journal; with none open (a lone printout in a
// test) the file is still written to a fresh private temporary beside it and renamed over the name.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

using OutputWriter = std::function<void(const std::filesystem::path& path, const std::string& contents)>;
void SetOutputWriter(OutputWriter writer);

// Writes the whole of `contents` as `path`. Throws FileError naming the file.
void WriteOutput(const std::filesystem::path& path, const std::string& contents);

} // namespace platform
