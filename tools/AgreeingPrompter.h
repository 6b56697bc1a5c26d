#pragma once
#include <nlohmann/json.hpp>

#include "ShownText.h"
#include "platform/Prompter.h"

namespace tools {

// Answers every question with OK or Yes, as the operator who asked for the command would, and keeps
// what was shown.
class AgreeingPrompter : public platform::Prompter {
  public:
    void Tell(const std::string& title, const std::string& text, platform::Icon) override {
        shown.push_back(ShownMessage(title, text));
    }
    platform::Answer Ask(const std::string& title, const std::string& text, platform::Icon,
                         platform::Buttons buttons, platform::Answer) override {
        const auto answer =
            buttons == platform::Buttons::YesNo ? platform::Answer::Yes : platform::Answer::Ok;
        auto said = ShownMessage(title, text);
        said["answer"] = answer == platform::Answer::Yes ? "Yes" : "OK";
        shown.push_back(said);
        return answer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    nlohmann::json shown = nlohmann::json::array();
};

} // namespace tools
