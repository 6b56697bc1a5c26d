#pragma once
// How a file the operator named (a printout) is written: its maker is handed a writer by its caller.
// With a data set open that is the store's (store::OutputWriterFor), which refuses a name in the data
// folder and names the temporary in the data set's journal; with none (a lone printout in a test) the
// file is written to a fresh private temporary beside the name and renamed over it (WriteChosenFile).
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class Prompter;

// Writes the whole of `contents` as `path`. Throws FileError naming the file.
using OutputWriter = std::function<void(const std::filesystem::path& path, const std::string& contents)>;

// An OutputWriter for a file outside any data set. Throws FileError naming the file.
void WriteChosenFile(const std::filesystem::path& path, const std::string& contents);

// A file the operator names now for a document drawn afterwards (the print dialog's "Print to File"):
// judged as soon as it is named (Judge throws FileError saying why the name is refused, which Tell shows,
// and nothing is printed) and written whole through Write at the document's end.
struct PrintFileRule {
    std::function<void(const std::filesystem::path& path)> Judge;
    OutputWriter Write;
    Prompter* Tell = nullptr;
};

} // namespace platform
