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
    // Starts noting which window has the keys, so a box can go back to it (see Owner).
    explicit QtPrompter(QWidget* parent = nullptr);

    void Tell(const std::string& title, const std::string& text, Icon icon) override;
    Answer Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
               Answer defaultButton) override;
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;

    // The window boxes belong to when no window of the program is active.
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Places a box, sized as it shows, over the window it belongs to (null: none); without one the
    // window manager places it.
    using Placement = std::function<void(QWidget& box, const QWidget* owner)>;
    void SetPlacement(Placement placement) { placement_ = std::move(placement); }

    // F1 on a box: opens the help for its title and text, given the window it belongs to (null: none).
    // Unset, F1 does nothing there.
    using Help = std::function<void(QWidget* owner, const std::string& title, const std::string& text)>;
    void SetHelp(Help help) { help_ = std::move(help); }

  private:
    // The window a box belongs to, given the keyboard back with its focus when the box closes.
    class Owner {
      public:
        explicit Owner(QWidget* fallback);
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

} // namespace platform
