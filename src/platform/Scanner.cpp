#include "platform/Scanner.h"

#include "platform/DiscWriter.h"

namespace platform {

std::optional<std::string> SaneScanner::Acquire() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program_, ec)) return std::nullopt;
    try {
        // The picture comes on the program's output; nothing it is given comes from outside.
        const ProgramResult r = RunProgramToEnd(program_, {"--format=png"}, "/", timeout_);
        if (r.TimedOut || r.ExitCode != 0 || r.Output.empty()) return std::nullopt;
        return r.Output;
    } catch (const std::exception&) { // could not be started or read
        return std::nullopt;
    }
}

} // namespace platform
