#pragma once
// Where the opening animation of a window starts: the first rectangle of the stand-in window that grows
// into the window, on the screen in pixels. The window-opening speed must leave some steps (below 195).
#include <QApplication>
#include <QEvent>
#include <QRect>
#include <QWidget>
#include <optional>

class ZoomWatch : public QObject {
  public:
    ZoomWatch() { qApp->installEventFilter(this); }
    ~ZoomWatch() override { qApp->removeEventFilter(this); }
    ZoomWatch(const ZoomWatch&) = delete;
    ZoomWatch& operator=(const ZoomWatch&) = delete;

    std::optional<QRect> Start; // the first animation of those watched
    std::optional<QRect> End;   // its last rectangle, as the stand-in was taken away
    bool OwnWindow = false;     // the stand-in was a window of its own, not drawn inside another
    int Animations = 0;

  protected:
    static QRect OnScreen(const QWidget& w) {
        return w.isWindow() ? w.geometry() : QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "Miscellaneous_DummyFrm") {
            auto* w = static_cast<QWidget*>(watched);
            ++Animations;
            if (!Start) {
                Start = OnScreen(*w);
                OwnWindow = w->isWindow();
            }
        }
        if (event->type() == QEvent::Hide && watched->objectName() == "Miscellaneous_DummyFrm" && Start &&
            !End)
            End = OnScreen(*static_cast<QWidget*>(watched));
        return false;
    }
};

// The animation started on the point: its first square is centred there, within a pixel or two.
inline bool StartsAt(const ZoomWatch& watch, QPoint point) {
    return watch.Start && (watch.Start->center() - point).manhattanLength() <= 4;
}
