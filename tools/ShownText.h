#pragma once
// The program's texts are Windows-1252, as the records are; the tool prints JSON, which is UTF-8.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"

namespace tools {

inline std::string PrintedText(const std::string& cp1252) {
    return platform::Cp1252ToUtf8(cp1252);
}

inline nlohmann::json PrintedTexts(const std::vector<std::string>& cp1252) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& s : cp1252)
        out.push_back(PrintedText(s));
    return out;
}

// A message box as shown: its caption and text.
inline nlohmann::json ShownMessage(const std::string& title, const std::string& text) {
    return {{"title", PrintedText(title)}, {"text", PrintedText(text)}};
}

} // namespace tools
