#pragma once
// How a file the operator named (a printout) is written: its maker is handed a writer, already bound to
// the name, by its caller. With a data set open that is the store's (store::OutputWriterFor), bound to the
// folder judged when the name was chosen, which names the temporary in the data set's journal; with none
// (a lone printout in a test) the file is written to a fresh private temporary beside the name and renamed
// over it (ChosenFileWriter).
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Writes the whole of `contents` as the file it was made for. Throws FileError naming the file.
using OutputWriter = std::function<void(const std::string& contents)>;

// A writer of `path` outside any data set, its folder opened as the file is written. Throws FileError
// naming the file.
OutputWriter ChosenFileWriter(const std::filesystem::path& path);

} // namespace platform
