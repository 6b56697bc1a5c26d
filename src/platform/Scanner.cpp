#include "platform/Scanner.h"

#include "platform/DiscWriter.h"

namespace platform {

std::optional<std::string> SaneScanner::Acquire() {
    // A missing program is refused as it is started; the picture comes on its output, and nothing it is
    // given comes from outside.
    try {
        const ProgramResult r = RunProgramToEnd(program_, {"--format=png"}, "/", timeout_);
        if (r.TimedOut || r.ExitCode != 0 || r.Output.empty()) return std::nullopt;
        return r.Output;
    } catch (const std::exception&) { // could not be started or read
        return std::nullopt;
    }
}

} // namespace platform
