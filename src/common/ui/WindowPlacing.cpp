#include "common/ui/ScreenHelpers.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace common::ui {
namespace {

double DpiX(const QWidget* w) {
    if (w) return w->logicalDpiX();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double DpiY(const QWidget* w) {
    if (w) return w->logicalDpiY();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// Platforms with no window manager: what frame they report is their own, never drawn round a window.
bool FramedByWindowManager() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// A frame the window manager really drew: none of its sides negative. Read while the window manager is
// still building its frame, the window system can report a frame narrower than the window.
bool Plausible(const QMargins& m) {
    return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

// The frame the window system has given the window; none while not yet known. Read from the window
// system as it stands now: the widget's own frameGeometry() takes a frame in only when a move or resize
// is reported, and keeps one read too early (none, or one half built) until the next.
QMargins OwnFrameMargins(const QWidget& w) {
    const QRect frame = w.frameGeometry(), inner = w.geometry();
    const QMargins kept(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    if (!FramedByWindowManager()) return kept;
    QWindow* handle = w.isWindow() && w.isVisible() ? w.windowHandle() : nullptr;
    if (!handle || !handle->handle()) return Plausible(kept) ? kept : QMargins();
    const QMargins now = handle->frameMargins();
    if (!Plausible(now)) return {};
    if (now != kept) {
        // Brings the widget's frame (its pos(), frameGeometry(), and where move() puts it) up to date: the
        // window takes it in from a move report, here one of the place it stands at already.
        QMoveEvent again(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &again);
    }
    return now;
}

// Steps the stand-in window through the animation's rectangles, then lets the caller show the form.
void RunZoom(QWidget* form, const TwipRect& start, const TwipRect& target, int windowOpeningSpeed) {
    const std::vector<TwipRect> frames = ZoomFrames(start, target, windowOpeningSpeed);
    if (frames.empty()) return;
    // A window of its own, over its opener: the rectangles are places on the screen, and it must not
    // be clipped to the opener nor take the focus from it.
    QFrame dummy(form->parentWidget(), StandInWindowFlags);
    dummy.setObjectName("Miscellaneous_DummyFrm");
    dummy.setWindowTitle(form->windowTitle());
    dummy.setFrameStyle(QFrame::Panel | QFrame::Raised);
    dummy.setLineWidth(2);
    dummy.setAutoFillBackground(true);
    dummy.setAttribute(Qt::WA_ShowWithoutActivating);
    dummy.setAttribute(Qt::WA_TransparentForMouseEvents);
    // The animation starts from the start rectangle itself, then steps towards the target.
    SetFormRectTwips(&dummy, start);
    dummy.show();
    dummy.raise();

    QVariantAnimation animation;
    animation.setStartValue(0);
    animation.setEndValue(static_cast<int>(frames.size()) - 1);
    animation.setDuration(static_cast<int>(frames.size()) * 4);
    QObject::connect(&animation, &QVariantAnimation::valueChanged, &dummy, [&](const QVariant& v) {
        SetFormRectTwips(&dummy, frames[static_cast<std::size_t>(v.toInt())]);
    });
    bool finished = false;
    QObject::connect(&animation, &QVariantAnimation::finished, &dummy, [&finished] { finished = true; });
    animation.start();
    // What the clerk types meanwhile goes to the form once it is shown; a stalled animation is let go.
    WaitHoldingInput([&finished] { return finished; }, animation.duration() + 3000, HeldInput::KeptForAfter);
    dummy.hide();
}

void ShowInFront(QWidget* form) {
    form->show();
    // Its frame is known once shown: kept wholly on the screen with it.
    if (form->isWindow()) {
        OwnFrameMargins(*form); // its pos() up to date first
        PlaceWindow(*form, form->pos());
    }
    form->raise();
    form->activateWindow();
}
} // namespace

int TwipsToPixelsX(double twips, const QWidget* widget) {
    return static_cast<int>(std::lround(twips * DpiX(widget) / 1440.0));
}
int TwipsToPixelsY(double twips, const QWidget* widget) {
    return static_cast<int>(std::lround(twips * DpiY(widget) / 1440.0));
}
double PixelsToTwipsX(double pixels, const QWidget* widget) {
    return pixels * 1440.0 / DpiX(widget);
}
double PixelsToTwipsY(double pixels, const QWidget* widget) {
    return pixels * 1440.0 / DpiY(widget);
}

TwipRect FormRectTwips(const QWidget* form) {
    return {PixelsToTwipsX(form->x(), form), PixelsToTwipsY(form->y(), form),
            PixelsToTwipsX(form->width(), form), PixelsToTwipsY(form->height(), form)};
}

void MoveFormTwips(QWidget* form, double left, double top) {
    PlaceWindow(*form, QPoint(TwipsToPixelsX(left, form), TwipsToPixelsY(top, form)));
}

void SetFormRectTwips(QWidget* form, const TwipRect& r) {
    form->resize(TwipsToPixelsX(r.Width, form), TwipsToPixelsY(r.Height, form));
    PlaceWindow(*form, QPoint(TwipsToPixelsX(r.Left, form), TwipsToPixelsY(r.Top, form)));
}

QPoint PositionWithin(QPoint topLeft, QSize frame, const QRect& available) {
    const auto within = [](int at, int size, int low, int room) {
        return std::max(low, std::min(at, low + room - size));
    };
    return {within(topLeft.x(), frame.width(), available.left(), available.width()),
            within(topLeft.y(), frame.height(), available.top(), available.height())};
}

// The frame a window will have: its own once the window system has framed it, else that of another
// shown window of the program (a window not yet shown reports none), else none.
QMargins PlacedFrameMargins(const QWidget& window) {
    if (window.windowFlags() & Qt::FramelessWindowHint) return {};
    if (const QMargins own = OwnFrameMargins(window); !own.isNull()) return own;
    for (const QWidget* shown : QApplication::topLevelWidgets())
        if (shown != &window && shown->isVisible() && !(shown->windowFlags() & Qt::FramelessWindowHint) &&
            !OwnFrameMargins(*shown).isNull())
            return OwnFrameMargins(*shown);
    return {};
}

QRect FrameNow(const QWidget& window) {
    if (window.isWindow()) OwnFrameMargins(window);
    return window.frameGeometry();
}

namespace {
// Waits for a shown window's frame: looked at until the window manager reports it, while the window is
// shown; then what waited for it runs, once. A window manager frames a window before it maps it, so the
// window's exposure is the frame's arrival, however long a busy window manager takes to get to it: exposed
// without a frame, the window gets none.
class FrameWait : public QObject {
  public:
    static constexpr const char* Name = "frameWait";
    // Set on a window whose last wait gave up without a frame.
    static constexpr const char* NoFrameCame = "noFrameCame";
    explicit FrameWait(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(Name);
        window.setProperty(NoFrameCame, QVariant());
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
        auto* look = new QTimer(this);
        look->setInterval(15);
        connect(look, &QTimer::timeout, this, [this] { Look(false); });
        look->start();
        // Already exposed: the window manager has done with it.
        if (window.windowHandle() && window.windowHandle()->isExposed())
            QMetaObject::invokeMethod(
                this, [this] { Look(true); }, Qt::QueuedConnection);
    }
    void Then(std::function<void()> then) { waiting_.push_back(std::move(then)); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == &window_) {
            Finish();
        } else if (event->type() == QEvent::Expose && watched == window_.windowHandle() &&
                   window_.windowHandle()->isExposed()) {
            // Looked at once the exposure is through, the frame's report read with it.
            QMetaObject::invokeMethod(
                this, [this] { Look(true); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Look(bool exposed) {
        if (objectName().isEmpty()) return;
        if (!window_.isVisible()) return Finish();
        if (OwnFrameMargins(window_).isNull()) {
            if (!exposed) return;
            // Given up: what waited is not run, but the window is done with waiting.
            window_.setProperty(NoFrameCame, true);
            return Finish();
        }
        auto waiting = std::move(waiting_);
        Finish();
        for (const auto& then : waiting)
            then();
    }
    void Finish() {
        waiting_.clear();
        setObjectName(QString());
        for (auto* t : findChildren<QTimer*>())
            t->stop();
        window_.removeEventFilter(this);
        if (QWindow* handle = window_.windowHandle()) handle->removeEventFilter(this);
        deleteLater();
    }
    QWidget& window_;
    std::vector<std::function<void()>> waiting_;
};

// Waits for the window system to report a window, moved once framed, where it was put: a report of its
// place from before the move may still come in meanwhile. While the window is shown, a few seconds at most.
class StandWait : public QObject {
  public:
    static constexpr const char* Name = "standWait";
    explicit StandWait(QWidget& window) : QObject(&window), at_(window.geometry().topLeft()) {
        setObjectName(Name);
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(3000, this, [this] { Finish(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system's reports reach the window's handle, its own area's corner on the screen.
        // Only the window system's own: a frame brought up to date is no report of the place.
        if (event->type() == QEvent::Hide ||
            (event->type() == QEvent::Move && event->spontaneous() && qobject_cast<QWindow*>(watched) &&
             static_cast<QMoveEvent*>(event)->pos() == at_))
            Finish();
        return false;
    }

  private:
    void Finish() {
        setObjectName(QString());
        deleteLater();
    }
    QPoint at_;
};

// A window placed by a frame the window system had only half built (its borders before its title bar)
// stands a title bar off once the frame is whole: for a few seconds after placing, a frame that comes
// out other than the one it was placed by places it again, at the place asked for.
class FrameWatch : public QObject {
  public:
    static constexpr const char* Name = "frameWatch";
    FrameWatch(QWidget& window, QPoint topLeft, QMargins placedBy)
        : QObject(&window), window_(window), topLeft_(topLeft), placedBy_(placedBy) {
        setObjectName(Name);
        auto* look = new QTimer(this);
        connect(look, &QTimer::timeout, this, [this] { Look(); });
        look->start(50);
        QTimer::singleShot(3000, this, [this] { Finish(); });
    }

  private:
    void Look() {
        if (!window_.isVisible()) return Finish();
        const QMargins now = OwnFrameMargins(window_);
        if (now.isNull() || now == placedBy_) return;
        Finish();
        PlaceWindow(window_, topLeft_);
    }
    void Finish() {
        setObjectName(QString());
        for (auto* t : findChildren<QTimer*>())
            t->stop();
        deleteLater();
    }
    QWidget& window_;
    QPoint topLeft_;
    QMargins placedBy_;
};

bool MayBeFramedLater(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    if (window.windowFlags() & Qt::FramelessWindowHint) return false;
    if (!FramedByWindowManager()) return false;
    return window.isVisible() && OwnFrameMargins(window).isNull();
}
} // namespace

void WhenFramed(QWidget& window, std::function<void()> then) {
    if (!MayBeFramedLater(window)) {
        then();
        return;
    }
    auto* wait = window.findChild<FrameWait*>(FrameWait::Name, Qt::FindDirectChildrenOnly);
    if (!wait) wait = new FrameWait(window);
    wait->Then(std::move(then));
}

bool PlacedOnceFramed(const QWidget& window) {
    if (!window.isVisible() || window.findChild<FrameWait*>(FrameWait::Name, Qt::FindDirectChildrenOnly) ||
        window.findChild<StandWait*>(StandWait::Name, Qt::FindDirectChildrenOnly))
        return false;
    return !MayBeFramedLater(window) || window.property(FrameWait::NoFrameCame).toBool();
}

void WaitUntilFramed(QWidget& window) {
    if (!MayBeFramedLater(window)) return;
    auto framed = std::make_shared<bool>(false);
    WhenFramed(window, [framed] { *framed = true; });
    // The frame's wait gives up without a word after a few seconds; so does this one.
    WaitHoldingInput([framed] { return *framed; }, 3500, HeldInput::KeptForAfter);
}

int TitleBarHeight(const QWidget& window) {
    const QMargins frame = OwnFrameMargins(window);
    // The border runs round the title bar too; a handle along the bottom (openbox's) is no part of it.
    return std::max(0, frame.top() - frame.left());
}

void PlaceWindow(QWidget& window, QPoint topLeft) {
    if (!window.isWindow()) {
        window.move(topLeft);
        return;
    }
    if (MayBeFramedLater(window)) {
        // Moved before its frame is known, its title bar would stand above the place asked for: once
        // framed it is placed again, at the place last asked for.
        const bool waiting = window.property("placeOnceFramed").isValid() &&
                             window.findChild<FrameWait*>(FrameWait::Name, Qt::FindDirectChildrenOnly);
        window.setProperty("placeOnceFramed", topLeft);
        if (!waiting)
            WhenFramed(window, [w = &window] {
                const QPoint at = w->property("placeOnceFramed").toPoint();
                w->setProperty("placeOnceFramed", QVariant());
                // Judged by its own area: pos() moves too where its frame has only now come in.
                const QPoint before = w->geometry().topLeft();
                PlaceWindow(*w, at);
                if (w->geometry().topLeft() != before && w->isVisible()) {
                    delete w->findChild<StandWait*>(StandWait::Name, Qt::FindDirectChildrenOnly);
                    new StandWait(*w);
                }
            });
    }
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.move(topLeft);
        return;
    }
    const QMargins frame = PlacedFrameMargins(window);
    const QSize outer = window.size().grownBy(frame);
    window.move(PositionWithin(topLeft, outer, screen->availableGeometry()));
    if (FramedByWindowManager() && window.isVisible() && !(window.windowFlags() & Qt::FramelessWindowHint) &&
        !window.property("placeOnceFramed").isValid()) {
        delete window.findChild<FrameWatch*>(FrameWatch::Name, Qt::FindDirectChildrenOnly);
        new FrameWatch(window, topLeft, OwnFrameMargins(window));
    }
}

void CentreOverWindow(QWidget& window, const QWidget* owner) {
    const QWidget* over = owner && owner->isVisible() ? owner->window() : nullptr;
    const QScreen* screen = over ? over->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = over ? FrameNow(*over) : screen ? screen->availableGeometry() : QRect();
    const QMargins frame = PlacedFrameMargins(window);
    const QSize outer = window.size().grownBy(frame);
    PlaceWindow(window, area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void CentreWindow(QWidget& window, const ScreenGeometry& screen) {
    // A window never sized yet takes its layout's size as it shows; centre that size.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) FitFormToLayout(&window);
    const TwipPosition p = CentreFormPosition(&window, screen);
    PlaceWindow(window, QPoint(TwipsToPixelsX(p.Left, &window), TwipsToPixelsY(p.Top, &window)));
}

void FitFormToLayout(QWidget* form) {
    // A window not yet shown has no size of its own; wrapped notes need the height of the kept width.
    form->ensurePolished();
    form->adjustSize();
    if (QLayout* layout = form->layout(); layout && layout->hasHeightForWidth())
        form->resize(form->width(), std::max(form->height(), layout->totalHeightForWidth(form->width())));
}

namespace {
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}
} // namespace

void SetHeadingRowDepth(QTableWidget* grid, int twips) {
    QHeaderView* header = grid->horizontalHeader();
    int lines = 1;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (const QTableWidgetItem* heading = grid->horizontalHeaderItem(c))
            lines = std::max(lines, static_cast<int>(heading->text().count('\n')) + 1);
    QFont font = header->font();
    font.setBold(header->highlightSections()); // a highlighted heading is drawn bold
    header->setFixedHeight(
        std::max(TwipsToPixelsY(twips, grid), lines * QFontMetrics(font).lineSpacing() + 2));
}

int FitGridToContents(QTableWidget* grid) {
    auto* header = grid->horizontalHeader();
    // Measured bold: the heading of the current cell's column is drawn bold.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics headerFont(bold);
    const QFontMetrics cellFont(grid->font());
    const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    int lines = 1, total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        int needed = grid->columnWidth(c);
        if (const QTableWidgetItem* heading = grid->horizontalHeaderItem(c)) {
            needed = std::max(needed, WidestLine(headerFont, heading->text()) + margin);
            lines = std::max(lines, static_cast<int>(heading->text().count('\n')) + 1);
        }
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (const QTableWidgetItem* cell = grid->item(r, c))
                needed = std::max(needed, WidestLine(cellFont, cell->text()) + margin);
            if (const QWidget* widget = grid->cellWidget(r, c))
                needed = std::max(needed, widget->minimumSizeHint().width());
        }
        grid->setColumnWidth(c, needed);
        total += needed;
    }
    const int headerHeight = lines * headerFont.lineSpacing() + margin;
    if (header->height() < headerHeight) header->setFixedHeight(headerHeight);
    return total;
}

QString WrapForWidth(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            if (!line.trimmed().isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join('\n');
}

int TitleWidth(const QWidget* window) {
    QFont font = QApplication::font();
    font.setBold(true); // title bars draw their titles bold
    // Room for the window's icon and its three buttons beside the title.
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 160;
}

namespace {
constexpr const char* KeepsLeft = "keepsLeftWhenWidened";

class TitleRoom : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || (window->windowFlags() & Qt::Popup) == Qt::Popup ||
            (window->windowFlags() & Qt::ToolTip) == Qt::ToolTip || !InProgramWindow(window))
            return false;
        OwnFrameMargins(*window); // its pos() up to date first
        QPoint at = window->pos();
        int needed = window->windowTitle().isEmpty() ? 0 : TitleWidth(window);
        if (const QScreen* screen = window->screen())
            needed = std::min(needed, screen->availableGeometry().width() - 20);
        // A layout held to its own size shrinks the window back at its next turn: widened, the window
        // would only stand moved from its place, its title cut all the same.
        const QLayout* layout = window->layout();
        const bool held = layout && layout->sizeConstraint() == QLayout::SetFixedSize;
        if (window->width() < needed && !held) {
            if (window->maximumWidth() < needed) window->setMaximumWidth(needed);
            if (window->minimumWidth() == window->maximumWidth()) window->setMinimumWidth(needed);
            if (!window->property(KeepsLeft).toBool()) at.rx() -= (needed - window->width()) / 2;
            window->resize(needed, window->height());
        }
        // A window placed by the program whose size settled as it showed stays on the screen; one the
        // window manager places is left to it.
        if (window->testAttribute(Qt::WA_Moved) || at != window->pos()) PlaceWindow(*window, at);
        return false;
    }
};
} // namespace

void KeepLeftWhenWidened(QWidget& window) {
    window.setProperty(KeepsLeft, true);
}

void InstallTitleRoom() {
    static QPointer<QObject> room;
    if (room || !qApp) return;
    room = new TitleRoom;
    room->setParent(qApp);
    qApp->installEventFilter(room);
}

TwipPosition CentreFormPosition(const QWidget* form, const ScreenGeometry& screen) {
    const TwipRect r = FormRectTwips(form);
    return common::CentreFormPosition(screen, r.Width, r.Height);
}

void ZoomFormFromControl(QWidget* form, int left, int top, const QWidget* parent, const QWidget* control,
                         int windowOpeningSpeed) {
    TwipRect size = FormRectTwips(form);
    // Forms are windows of their own, placed on the screen: the animation grows from where the
    // control stands on the screen, inside its form's frame (a parent inside the main window, the
    // menu, likewise).
    TwipRect parentRect;
    if (parent) {
        const QPoint onScreen = parent->mapToGlobal(QPoint(0, 0));
        parentRect.Left = PixelsToTwipsX(onScreen.x(), parent);
        parentRect.Top = PixelsToTwipsY(onScreen.y(), parent);
    }
    // The control's place inside its form, however deep it sits in frames.
    QPoint inParent = parent && control ? control->mapTo(parent, QPoint(0, 0)) : QPoint();
    TwipRect start = ZoomStartSquare(parentRect.Left, parentRect.Top, PixelsToTwipsX(inParent.x(), form),
                                     PixelsToTwipsY(inParent.y(), form),
                                     control ? PixelsToTwipsX(control->width(), form) : 0,
                                     control ? PixelsToTwipsY(control->height(), form) : 0);
    TwipRect target{double(left), double(top), size.Width, size.Height};
    RunZoom(form, start, target, windowOpeningSpeed);
    MoveFormTwips(form, left, top);
    ShowInFront(form);
}

void ZoomFormFromRectangle(QWidget* form, int top, int left, int height, int width, int startTop,
                           int startLeft, int startHeight, int startWidth, int windowOpeningSpeed) {
    TwipRect target{double(left), double(top), double(width), double(height)};
    RunZoom(form, TwipRect{double(startLeft), double(startTop), double(startWidth), double(startHeight)},
            target, windowOpeningSpeed);
    SetFormRectTwips(form, target);
    ShowInFront(form);
}

void ZoomCentredFromPoint(QWidget* form, const ScreenGeometry& screen, QPoint onScreen,
                          int windowOpeningSpeed) {
    if (!form->testAttribute(Qt::WA_Resized)) FitFormToLayout(form);
    const auto [left, top] = CentreFormPosition(form, screen);
    const TwipRect size = FormRectTwips(form);
    const int x = static_cast<int>(PixelsToTwipsX(onScreen.x(), form) + 0.5);
    const int y = static_cast<int>(PixelsToTwipsY(onScreen.y(), form) + 0.5);
    ZoomFormFromRectangle(form, top, left, static_cast<int>(size.Height + 0.5),
                          static_cast<int>(size.Width + 0.5), y - 50, x - 50, 100, 100, windowOpeningSpeed);
}

} // namespace common::ui
