/*
 * Hands control back and forth between the main menu and the screens opened from it, and supplies
 * the help, password and text helpers these screens share. DisableMenu marks the main window as
 * waiting and may set a watcher; EnableMenu undoes this and picks a button for the focus. The
 * watcher covers the case where the window system closes a screen and no callback returns to the
 * menu. The text helpers convert between the program's Windows-1252 bytes and Qt's strings.
 */
#include "app/ui/Shell.h"

#include <QPushButton>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

#include "app/ProgramFolder.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainMenuFrm.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/HelpMessages.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/TextEncoding.h"
#include "platform/qt/PrintProgressWindow.h"

namespace app::ui {

void Shell::EnableMenu(const QString& focusButton) const {
    if (!Menu) return;
    common::ui::MarkWaiting(Menu->window(), false);
    // Enabling comes before the search for a button: children of a disabled widget report
    // themselves disabled, so otherwise none would qualify for the focus.
    Menu->setEnabled(true);
    Menu->window()->activateWindow();
    // A button not available yet cannot take the focus; the first one that can takes it instead.
    auto* button = Menu->findChild<QAbstractButton*>(focusButton);
    if (!button || !button->isEnabled())
        for (auto* b : Menu->findChildren<QAbstractButton*>())
            if (b->isEnabled()) {
                button = b;
                break;
            }
    if (button && button->isEnabled()) button->setFocus();
}

namespace {

// Watches, while the menu waits behind a chain of its screens, for the window manager closing one of
// them: a screen so closed runs none of its buttons, so the chain's own way of giving the menu back by
// name may never come.
class MenuBehindNothing : public QObject {
  public:
    MenuBehindNothing(const Shell& shell, const QString& openedFrom)
        : QObject(shell.Menu), shell_(shell), openedFrom_(openedFrom) {
        // Installed on the application, the filter sees events for windows it has never been told
        // of. Being a child of the menu, the watcher is destroyed with it, and Qt then removes the
        // filter.
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a close that came from the window system counts as spontaneous; a screen closed by
        // a call to close() is taken to be following its own path back. The false returned below
        // lets the event go on to its window.
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            // Once the close has run its course (a question asked, the next screen shown).
            QMetaObject::invokeMethod(this, [this] { GiveBackIfBehindNothing(); }, Qt::QueuedConnection);
        return false;
    }

  private:
    void GiveBackIfBehindNothing() {
        // Two closes can queue two checks, and deleteLater acts only later, so a second check may
        // still arrive after the menu has been given back.
        if (ended_) return;
        // The menu is gone or no longer waiting, so somebody else has already given it back and
        // the watcher just retires.
        if (!shell_.Menu || !common::ui::Waiting(shell_.Menu->window())) {
            deleteLater();
            return;
        }
        // Any other visible window or dialog means the chain is still going, and the watcher stays
        // for the next close. Help windows do not count: if the setup screen is closed while help
        // is still open, the menu comes back.
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != shell_.Menu->window() && !qobject_cast<const HelpWindow*>(w) &&
                (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                return;
        // Set before the menu is enabled, so that a check run in the meantime does nothing.
        ended_ = true;
        shell_.EnableMenu(openedFrom_);
        deleteLater();
    }

    const Shell& shell_;
    QString openedFrom_;
    bool ended_ = false;
};

} // namespace

void Shell::DisableMenu(const QString& openedFrom) const {
    if (!Menu) return;
    // The main window waits behind the menu's screens, however many open one from another.
    common::ui::MarkWaiting(Menu->window(), true);
    Menu->setEnabled(false);
    // A watcher from an earlier opening would give the focus back to the wrong button. deleteLater
    // leaves the list of children unchanged during the loop, and dynamic_cast is used because the
    // class has no Q_OBJECT for qobject_cast.
    for (QObject* child : Menu->children())
        if (auto* watch = dynamic_cast<MenuBehindNothing*>(child)) watch->deleteLater();
    if (!openedFrom.isEmpty()) new MenuBehindNothing(*this, openedFrom);
}

common::ui::Opening Shell::Centred(bool openerWaits) const {
    // The result points at the shell's own screen settings, so it must not be kept longer than the
    // shell.
    return {.Screen = &State.Screen, .Place = common::ui::Placement::Centred(), .OpenerWaits = openerWaits};
}

std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)>
PrintProgressMaker(const Shell& shell) {
    return [&shell](QWidget* parent) -> std::unique_ptr<platform::PrintProgress> {
        auto window = std::make_unique<platform::PrintProgressWindow>(
            [](QWidget& progress) { common::ui::PumpHoldingInput(&progress); }, parent);
        // The colours are taken when a window is made, so a scheme changed after the maker was
        // handed out still shows.
        common::ui::ApplyColourScheme(window.get(), shell.State.Screen);
        return window;
    };
}

bool HelpAvailable(const QString& topic) {
    return !HelpWindow::TopicPage(topic).isEmpty();
}

void OpenHelp(const QString& topic, QWidget* from) {
    HelpWindow::Show(topic, from);
}

void OpenHelpWhereAvailable(const QString& topic, QWidget* from) {
    if (HelpAvailable(topic)) OpenHelp(topic, from);
}

// Looks for a topic from the narrowest to the widest: the message's own page if its text refers to
// help, then a page for the question's title, then the owner's screen. Without an owner the topic
// is empty. Help is opened from the box in every case, as that is the window in front.
void OpenMessageHelp(QWidget& box, QWidget* owner, const std::string& title, const std::string& text) {
    if (common::ui::SendsToHelp(ScreenText(text))) {
        if (const QString topic = common::ui::MessageTopic(ScreenText(title)); HelpAvailable(topic)) {
            OpenHelp(topic, &box);
            return;
        }
    }
    if (const QString topic = common::ui::QuestionTopic(ScreenText(title)); HelpAvailable(topic)) {
        OpenHelp(topic, &box);
        return;
    }
    OpenHelp(owner ? common::ui::ScreenTopic(owner) : QString(), &box);
}

void EnableHelpWhereAvailable(QPushButton* help, const QWidget* screen) {
    // The topic is the screen's object name, so the name must be set before this is called.
    const bool available = HelpAvailable(screen->objectName());
    help->setEnabled(available);
    help->setToolTip(available ? QString() : "Help is not available.");
}

QLineEdit* MakePasswordBox(QWidget* screen) {
    auto* box = new QLineEdit(screen);
    box->setObjectName("passbox");
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(30);
    common::ui::HighlightOnFocus(box);
    return box;
}

QLabel* AddPasswordRows(QVBoxLayout* layout, const QString& prompt, QLineEdit* box, QPushButton* help,
                        QPushButton* cancel) {
    auto* entryRow = new QHBoxLayout;
    // The label takes the box's parent, so the box must already have one for the label to be owned
    // before its row joins the layout. It is returned so that the caller can change the prompt
    // later.
    auto* promptLabel = new QLabel(prompt, box->parentWidget());
    entryRow->addWidget(promptLabel);
    entryRow->addWidget(box, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    layout->addLayout(entryRow);
    layout->addLayout(buttons);
    // Tab runs as the buttons stand: Help, then Cancel.
    QWidget::setTabOrder(box, help);
    QWidget::setTabOrder(help, cancel);
    return promptLabel;
}

// The program's strings hold one byte per character in Windows-1252, while Qt expects UTF-8: a
// pound sign is the byte A3 and must become C2 A3 before QString reads it.
QString ScreenText(const std::string& bytes) {
    return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}
// The way back from the screen, to be used before typed text is compared or stored with the
// program's own: the pound sign's two UTF-8 bytes become the single byte A3 again.
std::string ProgramText(const QString& text) {
    return platform::Utf8ToCp1252(text.toStdString());
}

} // namespace app::ui
