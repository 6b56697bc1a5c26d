#pragma once
// Message boxes and input boxes on the screen, keeping the title, icon, buttons and default button asked.
// Texts come and go as Windows-1252 bytes, as everywhere in the logic.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/Prompter.h"

namespace platform {

class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent = nullptr);

    // Boxes no window is named for (the tools, the start before any screen shows) belong to the active
    // window of the program, the modal one in front when there is one, else to the parent window.
    void Tell(const std::string& title, const std::string& text, Icon icon) override;
    Answer Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
               Answer defaultButton) override;
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;

    // A box that belongs to the window of `owner` (the screen that asks), which takes the keys back, its
    // focus where it was, when the box closes. A hidden owner counts as none; an owner that a modal window
    // stands in front of gives way to that one, the only window that can take the keys.
    Answer AskFor(QWidget* owner, const std::string& title, const std::string& text, Icon icon,
                  Buttons buttons, Answer defaultButton);
    std::optional<std::string> InputFor(QWidget* owner, const std::string& title, const std::string& prompt,
                                        const std::string& defaultText);

    // The window boxes belong to when no window of the program is active.
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Places a box, sized as it shows, over the window it belongs to (null: none); without one the
    // window manager places it.
    using Placement = std::function<void(QWidget& box, const QWidget* owner)>;
    void SetPlacement(Placement placement) { placement_ = std::move(placement); }

    // F1 on a box: opens the help for its title and text beside the box, given the window it belongs to
    // (null: none). Unset, F1 does nothing there.
    using Help =
        std::function<void(QWidget& box, QWidget* owner, const std::string& title, const std::string& text)>;
    void SetHelp(Help help) { help_ = std::move(help); }

  private:
    // The window a box belongs to, given the keyboard back with its focus when the box closes.
    class Owner {
      public:
        Owner(QWidget* told, QWidget* fallback);
        ~Owner();
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        QWidget* Window() const { return window_; }

      private:
        QPointer<QWidget> window_;
        QPointer<QWidget> focus_;
    };

    void AttachHelp(QWidget& box, QWidget* owner, const std::string& title, const std::string& text);

    QPointer<QWidget> parent_;
    Placement placement_;
    Help help_;
};

// The prompter a screen hands to the logic it calls, told the window its boxes belong to: the screen
// names itself once (SetOwner) and every box asked through it stands over that screen. A copy, or one
// made from another, keeps the owner until told another. Over a prompter not on the screen (the scripted
// one of the tests) it passes every box on as it is.
class OwnedPrompter : public Prompter {
  public:
    OwnedPrompter(
        Prompter& boxes); // NOLINT(google-explicit-constructor): contexts are built from any prompter

    void SetOwner(QWidget* owner) { owner_ = owner; }
    QWidget* Owner() const { return owner_; }

    void Tell(const std::string& title, const std::string& text, Icon icon) override;
    Answer Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
               Answer defaultButton) override;
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;

  private:
    Prompter* boxes_;
    QtPrompter* screen_;
    QPointer<QWidget> owner_;
};

} // namespace platform
