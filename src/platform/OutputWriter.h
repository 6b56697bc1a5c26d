#pragma once
// How a file the operator named (a printout) is written: its maker is handed a writer by its caller.
// With a data set open that is the store's (store::OutputWriterFor), which refuses a name in the data
// folder and names the temporary in the data set's journal; with none (a lone printout in a test) the
// file is written to a fresh private temporary beside the name and renamed over it (WriteChosenFile).
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Writes the whole of `contents` as `path`. Throws FileError naming the file.
using OutputWriter = std::function<void(const std::filesystem::path& path, const std::string& contents)>;

// An OutputWriter for a file outside any data set. Throws FileError naming the file.
void WriteChosenFile(const std::filesystem::path& path, const std::string& contents);

} // namespace platform
