#pragma once
// Applying an XSL style sheet of the program's own to an XML text. The transformation may neither
// write files nor reach the network, and the text is parsed as XmlDocument parses replies: no network,
// no DTD, no entity expansion, a document type refused.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The transformation's result as text (what the sheet's output method makes of it); nothing when the
// sheet or the text cannot be read or the transformation fails, with the reason in `error`.
std::optional<std::string> ApplyStylesheet(const std::filesystem::path& stylesheet,
                                           const std::string& document, std::string* error = nullptr);

} // namespace platform
