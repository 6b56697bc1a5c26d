#pragma once
// The keys every screen shares: F1 opens the help, F2 acts as OK, Escape as Cancel. Attach once per
// screen; a screen that knows only Escape leaves OK out.
#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <functional>

namespace common::ui {

class ScreenKeys : public QObject {
    Q_OBJECT
  public:
    // ok or cancel may be null; help may be empty. The object lives as a child of the screen.
    static ScreenKeys* Attach(QWidget* screen, QAbstractButton* ok, QAbstractButton* cancel,
                              std::function<void()> help = {});

    void SetOk(QAbstractButton* ok) { ok_ = ok; }
    void SetCancel(QAbstractButton* cancel) { cancel_ = cancel; }
    void SetHelp(std::function<void()> help) { help_ = std::move(help); }

  private:
    explicit ScreenKeys(QWidget* screen);
    static void Press(QAbstractButton* button);

    QPointer<QAbstractButton> ok_;
    QPointer<QAbstractButton> cancel_;
    std::function<void()> help_;
};

} // namespace common::ui
