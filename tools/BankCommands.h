#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "bankfile M --format N --out FILE [--date DD/MM/YYYY]": the month's bank payment file written through
// the bank card's checks and writer, every message printed. Returns the exit code.
int RunBankFileCommand(store::Session& session, const std::vector<std::string>& args,
                       const std::string& today);
// "bankread FILE --format N": the entries of a bank payment file as JSON.
int RunBankReadCommand(const std::vector<std::string>& args);

} // namespace tools
