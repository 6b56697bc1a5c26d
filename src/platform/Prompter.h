#pragma once
// Message boxes, questions and input boxes, as the logic sees them. Screens use the Qt prompter;
// tests and headless tools use the scripted one, which records every title and text. Titles and texts are
// Windows-1252, as the records and printouts are: write "\xA3" for the pound sign, never a typed "£".
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Prompter {
  public:
    virtual ~Prompter() = default;
    // A message with an OK button.
    virtual void Tell(const std::string& title, const std::string& text, Icon icon) = 0;
    // A question; the default button is the one Enter chooses.
    virtual Answer Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
                       Answer defaultButton) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                             const std::string& defaultText) = 0;
};

// Records what was shown and answers from a script (or with the default button when the script is empty).
class ScriptedPrompter : public Prompter {
  public:
    struct Shown {
        std::string Kind; // "tell", "ask" or "input"
        std::string Title;
        std::string Text;
        Icon IconShown = Icon::None;
        Buttons ButtonsShown = Buttons::Ok;
        Answer DefaultButton = Answer::Ok;
    };

    void Tell(const std::string& title, const std::string& text, Icon icon) override;
    Answer Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
               Answer defaultButton) override;
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;

    void QueueAnswer(Answer a) { answers_.push_back(a); }
    void QueueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

    const std::vector<Shown>& History() const { return shown_; }
    void Clear() { shown_.clear(); }

    // Called with every question asked of any scripted prompter; test programs check defaults with it.
    static std::function<void(const Shown&)>& OnQuestion();

  private:
    std::vector<Shown> shown_;
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> inputs_;
};

} // namespace platform
