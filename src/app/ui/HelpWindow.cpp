#include "app/ui/HelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/ProgramFolder.h"

namespace app::ui {

namespace {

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

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == "qthelp") return engine_->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

  private:
    QHelpEngine* engine_;
};

} // namespace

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

HelpWindow* HelpWindow::Show(const QString& topic) {
    QHelpEngine* engine = Engine();
    if (!engine) return nullptr;
    QPointer<HelpWindow>& window = OpenWindow();
    // A window of its own is blocked while a modal screen is up; under that screen it is not. It leaves
    // that screen again when the screen goes, so that the engine's widgets it holds are never deleted.
    QWidget* modal = QApplication::activeModalWidget();
    if (!window) window = new HelpWindow(engine);
    if (window->parentWidget() != modal) {
        window->setParent(modal, Qt::Window);
        if (modal) modal->installEventFilter(window);
    }
    QUrl page = TopicPage(topic);
    if (page.isEmpty()) page = TopicPage("Contents");
    window->ShowPage(page);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow::HelpWindow(QHelpEngine* engine) : QWidget(nullptr, Qt::Window), engine_(engine) {
    setObjectName("HelpWindow");
    setWindowTitle("Payroll Help");
    resize(960, 680);

    sides_ = new QTabWidget(this);
    sides_->setObjectName("HelpSides");
    sides_->addTab(engine->contentWidget(), "&Contents");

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
    connect(lookFor, &QLineEdit::returnPressed, engine->indexWidget(),
            &QHelpIndexWidget::activateCurrentItem);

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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);

    connect(engine->contentWidget(), &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);
    connect(engine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { ShowPage(document.url); });
    connect(engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) ShowPage(documents.first().url);
            });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::ShowPage);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        watched->removeEventFilter(this);
        setParent(nullptr, Qt::Window);
    }
    return false;
}

void HelpWindow::ShowPage(const QUrl& page) {
    if (page.isEmpty()) return;
    browser_->setSource(page);
    if (const QModelIndex at = engine_->contentWidget()->indexOf(page); at.isValid())
        engine_->contentWidget()->setCurrentIndex(at);
}

} // namespace app::ui
