#include "common/ui/ScreenKeys.h"

#include <QShortcut>

namespace common::ui {

ScreenKeys::ScreenKeys(QWidget* screen) : QObject(screen) {
    auto bind = [&](QKeySequence key, auto action) {
        auto* shortcut = new QShortcut(key, screen);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(QKeySequence(Qt::Key_F1), [this] {
        if (help_) help_();
    });
    bind(QKeySequence(Qt::Key_F2), [this] { Press(ok_); });
    bind(QKeySequence(Qt::Key_Escape), [this] { Press(cancel_); });
}

ScreenKeys* ScreenKeys::Attach(QWidget* screen, QAbstractButton* ok, QAbstractButton* cancel,
                               std::function<void()> help) {
    auto* keys = new ScreenKeys(screen);
    keys->ok_ = ok;
    keys->cancel_ = cancel;
    keys->help_ = std::move(help);
    return keys;
}

void ScreenKeys::Press(QAbstractButton* button) {
    // A disabled or hidden button cannot be pressed by its key either.
    if (button && button->isEnabled() && button->isVisible()) button->click();
}

} // namespace common::ui
