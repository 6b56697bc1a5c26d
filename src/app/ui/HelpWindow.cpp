#include "app/ui/HelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ProgramFolder.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

#include <algorithm>
#include <functional>

namespace app::ui {

namespace {

// A page is read in no less.
constexpr int PageLeastWidth = 360;

// The Contents entry of a page: the entry of that very section where the Contents list it. The engine's
// own look-up goes by the file alone and finds the file's first entry (the whole help for a section of
// the first page, a section of another heading for a page that heading lists too).
QModelIndex ContentsEntry(QHelpContentWidget* contents, const QUrl& page) {
    auto* model = qobject_cast<QHelpContentModel*>(contents->model());
    const auto same = [&page](const QUrl& url) {
        return url.path() == page.path() && url.fragment() == page.fragment();
    };
    const std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) {
        for (int row = 0; model && row < model->rowCount(parent); ++row) {
            const QModelIndex at = model->index(row, 0, parent);
            if (const QHelpContentItem* item = model->contentItemAt(at); item && same(item->url())) return at;
            if (const QModelIndex inside = find(at); inside.isValid()) return inside;
        }
        return QModelIndex();
    };
    const QModelIndex exact = find(QModelIndex());
    return exact.isValid() ? exact : contents->indexOf(page);
}

QString& CollectionOverride() {
    static QString file;
    return file;
}

QPointer<HelpWindow>& OpenWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// Pages come out of the compressed help file, not from the disc.
class HelpBrowser : public QTextBrowser {
  public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    // A page names its style sheet and pictures relative to itself.
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.scheme() == "qthelp") return engine_->fileData(url);
        return QTextBrowser::loadResource(type, name);
    }

  private:
    QHelpEngine* engine_;
};

// The part of the window the clerk is working in: a window smaller than the screen whole; in the main
// window, which fills the screen, what is laid on its background beside the part help was asked in (the
// menu's buttons, the open screens).
QRect AskedFrom(QWidget* window, QWidget* asked) {
    // Any window smaller than the screen is left whole, frame and all.
    if (const QScreen* screen = window->screen()) {
        const QSize room = screen->availableGeometry().size();
        const QRect frame = common::ui::FrameNow(*window);
        if (frame.width() < room.width() * 9 / 10 || frame.height() < room.height() * 9 / 10) return frame;
    }
    QWidget* part = nullptr;
    const QSize whole = window->size();
    for (QWidget* w = asked; w && w != window && w->window() == window; w = w->parentWidget()) {
        if (w->width() >= whole.width() * 9 / 10 && w->height() >= whole.height() * 9 / 10) break;
        part = w;
    }
    QWidget* background = part ? part->parentWidget() : nullptr;
    if (!background) return common::ui::FrameNow(*window);
    const QRect laid = background->childrenRect();
    return QRect(background->mapToGlobal(laid.topLeft()), laid.size());
}

// The places of a screen the help must not cover: its buttons and card tabs, on the screen.
std::vector<QRect> ButtonsOf(const QWidget* window, const QRect& within) {
    std::vector<QRect> places;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() ||
            (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QToolButton*>(w) &&
             !qobject_cast<const QTabBar*>(w)))
            continue;
        const QRect place(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (place.intersects(within)) places.push_back(place);
    }
    return places;
}

} // namespace

QRect HelpWindow::Placement(const QRect& available, const QRect& from, const QSize& wanted,
                            const std::vector<QRect>& keep) {
    const QSize size = wanted.boundedTo(available.size());
    const QSize usable = QSize(UsableWidth, UsableHeight).boundedTo(size);
    if (from.isEmpty()) {
        QRect centred(QPoint(), size);
        centred.moveCenter(available.center());
        return centred;
    }
    // The free room on each side of the screen it was opened from.
    const QRect sides[] = {QRect(QPoint(from.right() + 1, available.top()), available.bottomRight()),
                           QRect(available.topLeft(), QPoint(from.left() - 1, available.bottom())),
                           QRect(QPoint(available.left(), from.bottom() + 1), available.bottomRight()),
                           QRect(available.topLeft(), QPoint(available.right(), from.top() - 1))};
    const auto area = [](const QRect& r) {
        return r.isValid() ? static_cast<long long>(r.width()) * r.height() : 0LL;
    };
    // Beside it: the screen it came from stays whole.
    const auto beside = [&](const QRect& side) {
        QRect placed(QPoint(), size.boundedTo(side.size()));
        // Next to it, level with it where the screen allows.
        if (&side == &sides[0])
            placed.moveLeft(side.left());
        else if (&side == &sides[1])
            placed.moveRight(side.right());
        else
            placed.moveLeft(std::clamp(from.left(), side.left(), side.right() - placed.width() + 1));
        if (&side == &sides[2])
            placed.moveTop(side.top());
        else if (&side == &sides[3])
            placed.moveBottom(side.bottom());
        else
            placed.moveTop(std::clamp(from.top(), side.top(), side.bottom() - placed.height() + 1));
        return placed;
    };
    // The roomiest side where the help can be used whole, its tabs and a page.
    QRect best;
    for (const QRect& side : sides)
        if (side.width() >= usable.width() && side.height() >= usable.height() &&
            area(beside(side)) > area(best))
            best = beside(side);
    if (!best.isEmpty()) return best;
    // No side is room enough: the help lies over the screen, as large as wanted where that covers none of
    // its buttons, else as large as it can be used; where every place covers some, over as little of them
    // as may be; of places alike, the one that covers least of the screen.
    long long bestButtons = 0, bestOver = 0;
    for (const QSize& s : {size, usable}) {
        const auto x = [&](int left) {
            return std::clamp(left, available.left(), available.right() - s.width() + 1);
        };
        const auto y = [&](int top) {
            return std::clamp(top, available.top(), available.bottom() - s.height() + 1);
        };
        // Level with the screen, beside it, at the edges of the room, or beside a place kept in sight.
        std::vector<int> lefts{x(from.right() + 1), x(from.left() - s.width()), x(available.right()),
                               available.left()};
        std::vector<int> tops{y(from.top()), y(from.bottom() + 1), y(from.top() - s.height()),
                              available.top(), y(available.bottom())};
        for (const QRect& k : keep) {
            lefts.insert(lefts.end(), {x(k.right() + 1), x(k.left() - s.width())});
            tops.insert(tops.end(), {y(k.bottom() + 1), y(k.top() - s.height())});
        }
        for (const int left : lefts)
            for (const int top : tops) {
                const QRect placed(QPoint(left, top), s);
                long long buttons = 0;
                for (const QRect& k : keep)
                    buttons += area(placed.intersected(k));
                const long long over = area(placed.intersected(from));
                if (best.isEmpty() || buttons < bestButtons ||
                    (buttons == bestButtons && area(placed) == area(best) && over < bestOver)) {
                    best = placed;
                    bestButtons = buttons;
                    bestOver = over;
                }
            }
    }
    if (bestButtons == 0 || keep.empty()) return best;
    // Every place of a usable size covers some of the buttons (the main menu in the middle of a small
    // screen): beside the buttons all the same, a little smaller, where a page and its tabs still read.
    QRect buttons;
    for (const QRect& k : keep)
        buttons |= k;
    const QRect clear[] = {QRect(QPoint(available.left(), buttons.bottom() + 1), available.bottomRight()),
                           QRect(QPoint(buttons.right() + 1, available.top()), available.bottomRight()),
                           QRect(available.topLeft(), QPoint(buttons.left() - 1, available.bottom())),
                           QRect(available.topLeft(), QPoint(available.right(), buttons.top() - 1))};
    const QSize least(PageLeastWidth, UsableHeight * 3 / 4);
    QRect roomiest;
    for (const QRect& side : clear) {
        const QSize s = size.boundedTo(side.size());
        if (!side.isValid() || s.width() < least.width() || s.height() < least.height()) continue;
        QRect placed(QPoint(), s);
        // Across the buttons' middle, as far as the side allows.
        placed.moveCenter(buttons.center());
        placed.moveLeft(std::clamp(placed.left(), side.left(), side.right() - s.width() + 1));
        placed.moveTop(std::clamp(placed.top(), side.top(), side.bottom() - s.height() + 1));
        if (area(placed) > area(roomiest)) roomiest = placed;
    }
    return roomiest.isEmpty() ? best : roomiest;
}

void HelpWindow::SetCollectionFile(const QString& file) {
    CollectionOverride() = file;
}

QString HelpWindow::CollectionFile() {
    if (!CollectionOverride().isEmpty()) return CollectionOverride();
    return QString::fromStdString((app::ProgramFilesFolder() / "help" / "payroll.qhc").string());
}

QHelpEngine* HelpWindow::Engine() {
    static QHelpEngine* engine = nullptr;
    static QString opened;
    const QString file = CollectionFile();
    if (engine && opened == file) return engine;
    // The engine first: whichever of the two owns its widgets, neither deletes them twice.
    delete engine;
    engine = nullptr;
    delete OpenWindow().data();
    opened = file;
    if (!QFileInfo::exists(file)) return nullptr;
    auto* fresh = new QHelpEngine(file, qApp);
    fresh->setReadOnly(true);
    if (!fresh->setupData()) {
        delete fresh;
        return nullptr;
    }
    engine = fresh;
    return engine;
}

QUrl HelpWindow::TopicPage(const QString& topic) {
    QHelpEngine* engine = Engine();
    if (!engine || topic.isEmpty()) return {};
    const QList<QHelpLink> pages = engine->documentsForIdentifier(topic);
    return pages.isEmpty() ? QUrl() : pages.first().url;
}

HelpWindow* HelpWindow::Current() {
    return OpenWindow().data();
}

HelpWindow* HelpWindow::Show(const QString& topic, QWidget* from) {
    QHelpEngine* engine = Engine();
    if (!engine) return nullptr;
    QPointer<HelpWindow>& window = OpenWindow();
    // A window of its own is blocked while a modal screen is up; under that screen it is not. It leaves
    // that screen again when the screen goes, so that the engine's widgets it holds are never deleted.
    // Asked from a window that takes input: a modal screen up is that window or one it stands over.
    QWidget* modal = nullptr;
    QWidget* part = from;
    if (from) from = from->window();
    for (QWidget* w = from; w && !modal; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->isModal() && w->isVisible()) modal = w;
    if (from == window.data()) from = nullptr;
    const QRect asked = from ? AskedFrom(from, part) : QRect();
    if (!window) window = new HelpWindow(engine);
    common::ui::RecordOpener(*window, from);
    if (window->parentWidget() != modal) {
        window->setParent(modal, common::ui::StandAloneWindowFlags);
        if (modal) modal->installEventFilter(window);
    }
    QUrl page = TopicPage(topic);
    if (page.isEmpty()) page = TopicPage("Contents");
    window->ShowPage(page);
    const bool wasShown = window->isVisible();
    window->show();
    window->sizing_ = window->size();
    // Beside the screen it is asked from, on that screen, leaving that screen in sight.
    if (from && (!wasShown || common::ui::FrameNow(*window).intersects(asked))) {
        const QScreen* screen = from->screen();
        // A window not framed yet reports no frame: it will have the one of the window it came from.
        QSize frame = common::ui::FrameNow(*window).size() - window->size();
        if (frame.isNull()) frame = common::ui::FrameNow(*from).size() - from->size();
        const QRect place = Placement(screen ? screen->availableGeometry() : QRect(), asked,
                                      QSize(960, 680) + frame, ButtonsOf(from, asked));
        window->SizedAs(place.size() - frame);
        window->move(place.topLeft());
        // A window framed only after it shows was placed by its inner corner: once framed, it is placed
        // again by its frame.
        window->placed_ = place;
        common::ui::WhenFramed(*window, [window, place] {
            const QRect framed = window->frameGeometry();
            // Only the latest placing is corrected, while the window stays there.
            if (window->placed_ != place || !window->isVisible() || framed.size() == window->size() ||
                framed == place)
                return;
            window->SizedAs(place.size() - (framed.size() - window->size()));
            window->move(place.topLeft());
            window->FitSides();
        });
        window->FitSides();
    }
    window->KeepSectionWhileSizing();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow::HelpWindow(QHelpEngine* engine)
    : QWidget(nullptr, common::ui::StandAloneWindowFlags), engine_(engine) {
    setObjectName("HelpWindow");
    setWindowTitle("Payroll Help");
    resize(960, 680);

    sides_ = new QTabWidget(this);
    sides_->setObjectName("HelpSides");
    // Beside a screen the window may be narrow: the tabs give way to the page.
    sides_->setUsesScrollButtons(true);
    QHelpContentWidget* contents = engine->contentWidget();
    sides_->addTab(contents, "&Contents");
    // The Contents are built beside the first page shown: its entry is chosen once they are there.
    connect(qobject_cast<QHelpContentModel*>(contents->model()), &QHelpContentModel::contentsCreated, this,
            &HelpWindow::SelectContentsEntry);

    auto* index = new QWidget(sides_);
    auto* indexLayout = new QVBoxLayout(index);
    auto* lookFor = new QLineEdit(index);
    lookFor->setObjectName("IndexLookFor");
    lookFor->setPlaceholderText("Type a word to find in the index");
    indexLayout->addWidget(lookFor);
    indexLayout->addWidget(engine->indexWidget());
    sides_->addTab(index, "&Index");
    // Topics known only by a screen's name carry no index word: their empty entry is not listed.
    const auto hideEmpty = [index = engine->indexWidget()] {
        for (int row = 0; row < index->model()->rowCount(); ++row)
            index->setRowHidden(row, index->model()->index(row, 0).data().toString().isEmpty());
    };
    connect(engine->indexModel(), &QHelpIndexModel::indexCreated, this, hideEmpty);
    hideEmpty();
    connect(lookFor, &QLineEdit::textChanged, engine->indexWidget(),
            [engine, hideEmpty](const QString& text) {
                engine->indexWidget()->filterIndices(text);
                hideEmpty();
            });
    common::ui::ActOnEnterIn(lookFor, [engine] { engine->indexWidget()->activateCurrentItem(); });

    QHelpSearchEngine* search = engine->searchEngine();
    auto* searchPage = new QWidget(sides_);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget(), 1);
    sides_->addTab(searchPage, "&Search");
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    // The index of words is made once per collection, beside it.
    search->scheduleIndexDocumentation();

    browser_ = new HelpBrowser(engine, this);
    browser_->setObjectName("HelpPage");
    browser_->setOpenLinks(true);

    auto* split = new QSplitter(this);
    split->addWidget(sides_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 3);
    split->setSizes({260, 700});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);
    // The clerk may make the window smaller than it opens: its parts give way.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(UsableWidth / 4, UsableHeight / 4);

    connect(engine->contentWidget(), &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);
    connect(engine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { ShowPage(document.url); });
    connect(engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) ShowPage(documents.first().url);
            });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::ShowPage);

    // Escape closes the help; F1 and F2 mean nothing here.
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, nullptr);
    keys->SetEscape([this] { close(); });
    keys->Leave(common::ui::ScreenKeys::Key::F1)->Leave(common::ui::ScreenKeys::Key::F2)->WholeWindow();

    // What is typed on the Index and Search tabs goes into their boxes, however the tab was opened.
    searchBox_ = search->queryWidget()->findChild<QLineEdit*>();
    indexBox_ = lookFor;
    connect(sides_, &QTabWidget::currentChanged, this, &HelpWindow::FocusSideBox);
    sides_->tabBar()->installEventFilter(this);
}

void HelpWindow::FocusSideBox() {
    QWidget* box = sides_->currentIndex() == 1   ? indexBox_.data()
                   : sides_->currentIndex() == 2 ? searchBox_.data()
                                                 : nullptr;
    if (box) box->setFocus(Qt::ShortcutFocusReason);
}

void HelpWindow::SizedAs(QSize size) {
    sizing_ = size;
    resize(size);
}

// The section just opened is brought into sight again at each size the window takes until it stands framed
// where it was placed, at the size last given it: after that a size is the clerk's, who may have scrolled.
void HelpWindow::KeepSectionWhileSizing() {
    if (anchor_.isEmpty()) return;
    QMetaObject::invokeMethod(
        browser_, [browser = browser_, anchor = anchor_] { browser->scrollToAnchor(anchor); },
        Qt::QueuedConnection);
    if (isVisible() && size() == sizing_ && common::ui::PlacedOnceFramed(*this)) anchor_.clear();
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepRoomBelow();
    KeepSectionWhileSizing();
}

void HelpWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window system's word that the window stands where it was put once framed.
    KeepSectionWhileSizing();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // Alt+I on the Index tab already open changes no tab: the box is focused all the same.
    if (watched == sides_->tabBar() && event->type() == QEvent::Shortcut) {
        QMetaObject::invokeMethod(this, &HelpWindow::FocusSideBox, Qt::QueuedConnection);
        return false;
    }
    if (watched == parentWidget() && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        watched->removeEventFilter(this);
        setParent(nullptr, common::ui::StandAloneWindowFlags);
    }
    return false;
}

void HelpWindow::FitSides() {
    // The page keeps most of the width, the tabs beside it at least what they need; made too narrow for
    // both by the clerk, the tabs give way (the splitter's handle brings them back).
    if (auto* split = findChild<QSplitter*>()) {
        const int width = split->width();
        // All three tabs in sight.
        const int least =
            std::max(sides_->minimumSizeHint().width(), sides_->tabBar()->sizeHint().width() + 8);
        const int sides = width < least + PageLeastWidth ? 0 : std::max(width * 3 / 10, least);
        split->setSizes({sides, width - sides});
    }
}

void HelpWindow::KeepRoomBelow() {
    // A section near the end of a page is brought to the top all the same: the page ends in room as high
    // as the view.
    QTextFrame* root = browser_->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    if (format.bottomMargin() == browser_->viewport()->height()) return;
    format.setBottomMargin(browser_->viewport()->height());
    root->setFrameFormat(format);
}

void HelpWindow::ShowPage(const QUrl& page) {
    if (page.isEmpty()) return;
    browser_->setSource(page);
    KeepRoomBelow();
    // The window is placed after the page is shown: the section is found again once it has its size.
    anchor_ = page.fragment();
    if (!anchor_.isEmpty()) browser_->scrollToAnchor(anchor_);
    SelectContentsEntry();
}

void HelpWindow::SelectContentsEntry() {
    if (!browser_) return;
    QHelpContentWidget* contents = engine_->contentWidget();
    if (const QModelIndex at = ContentsEntry(contents, browser_->source()); at.isValid())
        contents->setCurrentIndex(at);
}

} // namespace app::ui

#include "moc_HelpWindow.cpp"
