#pragma once
// A prompter for headless commands: every question answered as the command line says (yes: Yes or
// OK; no: No or Cancel), and everything shown kept for the command's JSON.
#include <nlohmann/json.hpp>

#include "platform/Prompter.h"
#include "platform/TextEncoding.h"

namespace tools {

class AnsweringPrompter : public platform::Prompter {
  public:
    explicit AnsweringPrompter(bool yes) : yes_(yes) {}
    void Tell(const std::string& title, const std::string& text, platform::Icon) override {
        Shown.push_back({{"title", platform::Cp1252ToUtf8(title)}, {"text", platform::Cp1252ToUtf8(text)}});
    }
    platform::Answer Ask(const std::string& title, const std::string& text, platform::Icon icon,
                         platform::Buttons buttons, platform::Answer) override {
        Tell(title, text, icon);
        const bool okCancel = buttons == platform::Buttons::Ok || buttons == platform::Buttons::OkCancel;
        if (yes_) return okCancel ? platform::Answer::Ok : platform::Answer::Yes;
        return okCancel ? platform::Answer::Cancel : platform::Answer::No;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    nlohmann::json Shown = nlohmann::json::array();

  private:
    bool yes_;
};

// A whole number argument, all of it digits.
inline int WholeArgument(const std::string& s) {
    std::size_t used = 0;
    const int n = std::stoi(s, &used);
    if (used != s.size()) throw std::runtime_error("not a number: " + s);
    return n;
}

} // namespace tools
