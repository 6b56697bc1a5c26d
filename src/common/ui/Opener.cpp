#include "common/ui/Opener.h"

#include "common/ui/ScreenColours.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <vector>

#include "common/ui/ScreenHelpers.h"
#include "platform/qt/KeysBack.h"

namespace common::ui {
namespace {

struct Record {
    QPointer<QWidget> Opener;
    const QWidget* OpenerKey = nullptr; // still known while the opener is being destroyed
    unsigned long long Order = 0;
};

QHash<const QWidget*, Record>& Records() {
    static QHash<const QWidget*, Record> records;
    return records;
}

unsigned long long& Clock() {
    static unsigned long long clock = 0;
    return clock;
}

// How many open screens each window waits behind.
QHash<const QWidget*, int>& WaitCounts() {
    static QHash<const QWidget*, int> counts;
    return counts;
}

QSet<const QWidget*>& MarkedWaiting() {
    static QSet<const QWidget*> marked;
    return marked;
}

void CountWaiting(const QWidget* window, int step) {
    auto& counts = WaitCounts();
    if (const int now = counts.value(window) + step; now > 0)
        counts[window] = now;
    else
        counts.remove(window);
}

// What waits of a window while a screen is open: the window itself, or, for a window the screen is made
// over (the main window), its own controls, since disabling a window disables the windows made over it.
// Only what is enabled now: what is disabled already is some other step's to enable again.
bool MadeOver(const QWidget& screen, const QWidget* window) {
    for (const QWidget* w = screen.parentWidget(); w; w = w->parentWidget())
        if (w == window) return true;
    return false;
}

std::vector<QPointer<QWidget>> PartsThatWait(QWidget* window, const QWidget& screen) {
    if (!MadeOver(screen, window)) {
        if (!window->isEnabled()) return {};
        return {window};
    }
    std::vector<QPointer<QWidget>> parts;
    for (QObject* child : window->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->isEnabled())
            parts.push_back(w);
    return parts;
}

class ScreenLife;

// The life of each screen open now, by screen.
QHash<const QWidget*, ScreenLife*>& Lives() {
    static QHash<const QWidget*, ScreenLife*> lives;
    return lives;
}

// A screen's life from its opening to its closing: its opener waiting, and the keys going back.
class ScreenLife : public QObject {
  public:
    ScreenLife(QWidget& screen, QWidget* opener, const Opening& how)
        : screen_(&screen), screenKey_(&screen), keysBackTo_(how.KeysBackTo) {
        Lives().insert(screenKey_, this);
        QWidget* window = opener ? opener->window() : nullptr;
        if (window == &screen) window = nullptr;
        if (!keysBackTo_ && opener)
            keysBackTo_ = opener->isWindow() && opener->focusWidget() ? opener->focusWidget() : opener;
        if (window) {
            waitingKey_ = window;
            CountWaiting(window, 1);
            // A window gone first waits no more.
            connect(window, &QObject::destroyed, this, [this] {
                if (waitingKey_) CountWaiting(waitingKey_, -1);
                waitingKey_ = nullptr;
            });
            waitingParts_ = PartsThatWait(window, screen);
            for (const auto& part : waitingParts_)
                part->setEnabled(false);
        }
        screen.installEventFilter(this);
        connect(&screen, &QObject::destroyed, this, [this] { Closed(); });
    }

    void SendKeysBackTo(QWidget* control) { keysBackTo_ = control; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_) return false;
        if (event->type() == QEvent::Close) closing_ = true;
        // Hidden by the program (not minimised) as it closes, or put away to open again; a screen deleted
        // as it closes that is only hidden (as it hands over to a question) is still open.
        if (event->type() == QEvent::Hide && !event->spontaneous() && screen_->isHidden() &&
            (closing_ || !screen_->testAttribute(Qt::WA_DeleteOnClose)))
            Closed();
        return false;
    }

  private:
    void Closed() {
        if (closed_) return;
        closed_ = true;
        if (Lives().value(screenKey_) == this) Lives().remove(screenKey_);
        if (screen_) screen_->removeEventFilter(this);
        if (waitingKey_) CountWaiting(waitingKey_, -1);
        for (const auto& part : waitingParts_)
            if (part) part->setEnabled(true);
        if (QWidget* keys = keysBackTo_; keys && keys->isVisible() && keys->isEnabled()) {
            keys->window()->raise();
            platform::GiveKeysBack(*keys->window(), keys);
        }
        deleteLater();
    }

    QPointer<QWidget> screen_;
    const QWidget* screenKey_;
    QPointer<QWidget> keysBackTo_;
    const QWidget* waitingKey_ = nullptr;
    std::vector<QPointer<QWidget>> waitingParts_;
    bool closing_ = false;
    bool closed_ = false;
};

void Place(QWidget& screen, const Placement& place, const ScreenGeometry* geometry) {
    using Kind = Placement::Kind;
    // A screen never sized yet takes its layout's size as it shows: placed at that size.
    if ((place.How == Kind::Centred || place.How == Kind::GrownFromControl) && !screen.isVisible() &&
        !screen.testAttribute(Qt::WA_Resized))
        FitFormToLayout(&screen);
    switch (place.How) {
    case Kind::Centred:
        if (geometry)
            CentreWindow(screen, *geometry);
        else
            CentreOverWindow(screen, nullptr);
        screen.show();
        return;
    case Kind::At:
        PlaceWindow(screen, place.Point);
        screen.show();
        return;
    case Kind::GrownFromControl: {
        // A screen sized before its first showing still grows to its layout's least size as it shows.
        if (!screen.isVisible() && screen.layout()) screen.layout()->activate();
        auto [left, top] = geometry ? CentreFormPosition(&screen, *geometry) : TwipPosition{};
        if (place.TopTwips) top = *place.TopTwips;
        if (place.LeftTwips) left = *place.LeftTwips;
        const QWidget* control = place.Control;
        ZoomFormFromControl(&screen, left, top, control ? control->window() : nullptr, control, place.Speed);
        screen.show();
        return;
    }
    case Kind::GrownFromPoint:
        if (geometry) ZoomCentredFromPoint(&screen, *geometry, place.Point, place.Speed);
        screen.show();
        return;
    case Kind::WhereItStands:
        screen.show();
        return;
    }
}

} // namespace

bool OpenScreen(QWidget& screen, QWidget* opener, const Opening& how) {
    // Keys given back just now (a screen or a message closed) land before this screen shows: the window
    // manager comes to the handover late on a busy machine, and the screen would otherwise ask for the keys
    // while the handover is still on its way. Landed once the window given them is seen active, or given up
    // at the limit; what is typed meanwhile is kept for after.
    if (platform::KeysBackUnderWay()) {
        const QPointer<QWidget> alive = &screen;
        const QPointer<QWidget> from = opener;
        WaitHoldingInput([] { return !platform::KeysBackUnderWay(); }, platform::KeysBackLimitMs,
                         HeldInput::KeptForAfter);
        if (!alive) return false;
        if (!from) opener = nullptr;
    }
    if (opener) RecordOpener(screen, opener);
    UseScreenPalette(&screen);
    if (how.Screen) ApplyColourScheme(&screen, *how.Screen);
    if (how.BeforeShowing && !how.BeforeShowing(screen)) return false;
    if (how.OpenerWaits && opener) new ScreenLife(screen, opener, how);
    // Before it shows: a window made modal once shown is not until shown again.
    if (how.BlocksWindowBehind) screen.setWindowModality(Qt::WindowModal);
    Place(screen, how.Place, how.Screen);
    screen.raise();
    screen.activateWindow();
    return true;
}

namespace {

// A child of the holder: it goes as the holder deletes its children, while the holder is still a window
// the screen's closing can give the keys back to.
class ScreenGoesWith : public QObject {
  public:
    ScreenGoesWith(QWidget& screen, QObject& holder) : QObject(&holder), screen_(&screen) {}
    ~ScreenGoesWith() override { delete screen_.data(); }

  private:
    QPointer<QWidget> screen_;
};

} // namespace

void GoesWith(QWidget& screen, QObject& holder) {
    new ScreenGoesWith(screen, holder);
}

int OpenScreenModal(QDialog& dialog, QWidget* opener, const Opening& how) {
    // Modal before it shows: a window made modal once shown is not until shown again.
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!OpenScreen(dialog, opener, how)) return QDialog::Rejected;
    return dialog.exec();
}

void SendKeysBackTo(const QWidget& screen, QWidget* control) {
    if (ScreenLife* life = Lives().value(&screen)) life->SendKeysBackTo(control);
}

bool Waiting(const QWidget* window) {
    return window && (WaitCounts().value(window) > 0 || MarkedWaiting().contains(window));
}

void MarkWaiting(const QWidget* window, bool waiting) {
    if (!window) return;
    if (waiting)
        MarkedWaiting().insert(window);
    else
        MarkedWaiting().remove(window);
}

namespace {

// Enough steps for any chain of screens opened one from another; a longer one has looped.
constexpr int LongestOpeningChain = 64;

// Whether `screen`, a window of its own, was opened from `window`, directly or from one opened from it; a
// window not opened as a screen (a message box, a dialog of Qt's) from the window it is made over.
bool OpenedFromWindow(const QWidget& screen, const QWidget* window) {
    if (&screen == window || !screen.isWindow() ||
        (screen.windowType() != Qt::Window && screen.windowType() != Qt::Dialog))
        return false;
    bool recorded = false;
    const QWidget* at = RecordedOpener(screen, &recorded);
    if (!recorded && screen.parentWidget()) at = screen.parentWidget()->window();
    for (int step = 0; at && step < LongestOpeningChain; ++step, at = RecordedOpener(*at))
        if (at == window) return true;
    return false;
}

// Whether a screen opened from `window` stands open.
bool ScreenStandsOpenFrom(const QWidget* window) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && OpenedFromWindow(*w, window)) return true;
    return false;
}

// A window's wait across a chain of screens, from its beginning to its end. The chain has begun once a
// screen opened from the window has shown; from then on it ends when none stands open.
class ChainWait : public QObject {
  public:
    ChainWait(QWidget& window, QWidget* keysTo)
        : QObject(&window), window_(&window), key_(&window), keysTo_(keysTo ? keysTo : window.focusWidget()),
          begun_(ScreenStandsOpenFrom(&window)) {
        MarkWaiting(&window, true);
        window.setEnabled(false);
        qApp->installEventFilter(this);
    }

    ~ChainWait() override {
        if (!ended_) MarkWaiting(key_, false); // gone with its window
    }

    bool Ended() const { return ended_; }

    void End(QWidget* keysTo) {
        if (ended_) return;
        ended_ = true;
        qApp->removeEventFilter(this);
        if (keysTo) keysTo_ = keysTo;
        if (QWidget* window = window_) {
            MarkWaiting(window, false);
            window->setEnabled(true);
            if (window->isVisible()) {
                window->raise();
                platform::GiveKeysBack(*window, keysTo_); // on keysTo_ only where it is the window's own
            }
        }
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType() || !window_)
            return false;
        const auto* w = static_cast<const QWidget*>(watched);
        if (type == QEvent::Show && !begun_ && OpenedFromWindow(*w, window_)) begun_ = true;
        // Once the step under way has shown the screen it hands on to.
        if (type == QEvent::Hide && begun_ && w != window_ && w->isWindow())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!ended_ && !ScreenStandsOpenFrom(window_)) End(nullptr);
                },
                Qt::QueuedConnection);
        return false;
    }

  private:
    QPointer<QWidget> window_;
    const QWidget* key_; // still known while the window is being destroyed
    QPointer<QWidget> keysTo_;
    bool begun_;
    bool ended_ = false;
};

ChainWait* ChainWaitOf(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* wait = dynamic_cast<ChainWait*>(child); wait && !wait->Ended()) return wait;
    return nullptr;
}

} // namespace

void WaitAcrossChain(QWidget& window, QWidget* keysTo) {
    if (ChainWaitOf(window))
        window.setEnabled(false); // waiting on, from where it began
    else
        new ChainWait(window, keysTo);
}

void EndWaitAcrossChain(QWidget& window, QWidget* keysTo) {
    if (ChainWait* wait = ChainWaitOf(window)) wait->End(keysTo);
}

QWidget* ScreenParent(const QWidget* opener) {
    for (QWidget* w = opener ? opener->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->windowType() != Qt::Dialog) return w;
    return nullptr;
}

void RecordOpener(QWidget& screen, const QWidget* opener) {
    QWidget* window = opener ? opener->window() : nullptr;
    if (window == &screen) window = nullptr;
    auto& records = Records();
    const QWidget* key = &screen;
    if (!records.contains(key))
        QObject::connect(&screen, &QObject::destroyed, [key] {
            PassOnScreensOf(key);
            Records().remove(key);
        });
    Record& record = records[key];
    record.Opener = window;
    record.OpenerKey = window;
    record.Order = ++Clock();
}

QWidget* RecordedOpener(const QWidget& screen, bool* recorded) {
    const auto it = Records().constFind(&screen);
    if (recorded) *recorded = it != Records().cend();
    return it == Records().cend() ? nullptr : it->Opener.data();
}

unsigned long long OpeningOrder(const QWidget& screen) {
    const auto it = Records().constFind(&screen);
    return it == Records().cend() ? 0 : it->Order;
}

void PassOnScreensOf(const QWidget* window) {
    auto& records = Records();
    const auto own = records.constFind(window);
    const Record next = own == records.cend() ? Record{} : *own;
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->OpenerKey == window && it.key() != window) {
            it->Opener = next.Opener;
            it->OpenerKey = next.OpenerKey;
        }
}

} // namespace common::ui
