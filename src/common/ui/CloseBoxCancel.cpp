#include "common/ui/CloseBoxCancel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace common::ui {

namespace {

class CloseBoxWatch : public QObject {
  public:
    CloseBoxWatch(QWidget& screen, QAbstractButton& cancel) : QObject(&screen), cancel_(&cancel) {
        screen.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The program's own close() (Cancel's, OK's) goes through; only the window manager's is Cancel.
        if (event->type() != QEvent::Close || !event->spontaneous() || !cancel_) return false;
        event->ignore();
        if (cancel_->isEnabled()) cancel_->click();
        return true;
    }

  private:
    QPointer<QAbstractButton> cancel_;
};

} // namespace

void CloseBoxPressesCancel(QWidget& screen, QAbstractButton& cancel) {
    new CloseBoxWatch(screen, cancel);
}

} // namespace common::ui
