/*
 * Builds the main menu from a table of buttons and carries out what a press on one of them asks
 * for. A button's name is at once its object name, the key of the opener, set-up and place maps,
 * and the value Clicked branches on. Clicked tests what the area needs and prepares the shared
 * session and state; OpenFromButton then gets the screen from its opener, places it and, once it
 * is open, disables the menu under that name. Openers are registered after construction through
 * SetOpener, and the buttons stand in their places only once LayOut has run. The int flags set
 * here hold -1 for yes and 0 for no.
 */
#include "app/ui/MainMenuFrm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include "app/MainMenuChecks.h"
#include "app/ui/MainMenu_ChooseEmployeefrm.h"
#include "app/ui/Miscellaneous_SetIRTest.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "setup/Appearance.h"
#include "store/PracticeSettings.h"

namespace app::ui {

namespace {

// Width and Height are in twips: 1845 wide is 123 pixels at 15 twips to the pixel. In Caption, '&'
// marks the shortcut letter and '\n' a fixed line break. Renaming an entry means renaming it in
// Clicked, LayOut and wherever its opener is registered.
struct ButtonSpec {
    const char* Name;
    int Width;
    int Height;
    const char* Caption;
};

// Captions as designed; the wide ones wrap within their buttons.
const ButtonSpec Buttons[] = {
    {"NewEmployeeButton", 1845, 855, "&New\nEmployee\nDetails"},
    {"ChangeEmployeeButton", 1845, 855, "C&hange\nEmployee\nDetails"},
    {"Leave_Btn", 1845, 855, "Note an \nEmployee\n&Leaver"},
    {"Calculate", 1845, 1500, "      Payroll        &Calculations"},
    {"PrintBtn", 1845, 1500, "&Print Output / Export Data"},
    {"ViewBtn", 1845, 1500, "&View Output"},
    {"AccountsTransfer", 1845, 600, "&Accounts Transfer"},
    {"EndofYear", 1845, 600, "End of Year"},
    {"Setup", 1845, 600, "&Setup/ Options"},
    {"Contract", 1695, 600, "Ale&rts"},
    {"Scheduler", 1695, 600, "Sche&duler"},
    {"DPSMessages", 1695, 600, "HMRC\nMessages"},
    {"Help", 1035, 600, ""},
    {"CorrectErrors", 1035, 600, "Correct\n&Errors"},
    {"BackupRestore", 1035, 600, "&Backup Restore"},
    {"Quit", 1035, 600, ""},
};

// Word-wraps a caption to the button's width, as the buttons' own captions wrapped.
QString WrapCaption(const QString& caption, const QFont& font, int width) {
    // Fills each line with words for as long as they fit, paragraph by paragraph. Runs of blanks
    // are dropped by the split, so "      Payroll        &Calculations" becomes the two words
    // "Payroll" and "&Calculations", on one line if the width allows and on two if not.
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : caption.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            // The '&' is left out of the measuring because it is not drawn as a character. The
            // test for an empty line keeps a single word wider than the button whole on its own
            // line instead of putting an empty line before it.
            if (!line.isEmpty() && metrics.horizontalAdvance(QString(candidate).remove('&')) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        // Runs for a paragraph without words too, so an empty caption comes back empty and blank
        // lines are kept.
        lines << line;
    }
    return lines.join('\n');
}

// The background keeps its colours while the menu is disabled, as the menu did behind the login.
class BackgroundImage : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // Takes the place of the label's own painting, which greys the picture of a disabled label.
    // The picture is stretched over the whole label; with no picture nothing is drawn and the
    // menu's own colour shows.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPixmap picture = pixmap();
        if (!picture.isNull()) painter.drawPixmap(rect(), picture);
    }
};

} // namespace

MainMenuFrm::MainMenuFrm(Shell& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), prompter_(shell.Prompter) {
    // Set before UpdateAvailability and the help key, which both use the object name as the help
    // topic.
    setObjectName("MainMenuFrm");
    prompter_.SetOwner(this);
    // Created before the buttons, so that it lies beneath them: later children of a widget stack
    // above earlier ones.
    MainImage = new BackgroundImage(this);
    MainImage->setObjectName("MainImage");
    MainImage->setScaledContents(true);
    CreateButtons();
    loadingNotice_ = new QLabel(this);
    loadingNotice_->setObjectName("LoadingNotice");
    loadingNotice_->setFrameShape(QFrame::Panel);
    loadingNotice_->setAutoFillBackground(true);
    loadingNotice_->hide();
    // No opener is registered yet, so at this point just the change-employee and quit buttons are
    // enabled, and Help where its page is available.
    UpdateAvailability();

    // The menu's keys work wherever the focus is in the main window, and not while the menu is disabled:
    // F1 its help, Escape quits, Enter presses the focused button; it has no F2.
    auto* keys =
        common::ui::ScreenKeys::Attach(this, nullptr, nullptr, [this] { OpenHelp(objectName(), this); });
    keys->SetEscape([this] { Quit(); });
    keys->Leave(common::ui::ScreenKeys::Key::F2)->WholeWindow();
    // Shift+Ctrl+Alt+F11 has no button of its own; the window context lets it work whichever child
    // of the main window has the focus.
    auto* serviceMode = new QShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_F11), this);
    serviceMode->setContext(Qt::WindowShortcut);
    connect(serviceMode, &QShortcut::activated, this, &MainMenuFrm::OpenServiceMode);
}

// Null for a name that is not in the table. The lookups with [] elsewhere in this class would add
// a null entry for such a name, so they must be given names from the table.
QPushButton* MainMenuFrm::Button(const QString& name) const {
    return buttons_.value(name, nullptr);
}

void MainMenuFrm::CreateButtons() {
    for (const auto& entry : Buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(entry.Name);
        // The size is fixed before the caption is set, because the wrapping reads the button's
        // width, less 8 pixels.
        button->setFixedSize(common::ui::TwipsToPixelsX(entry.Width, this),
                             common::ui::TwipsToPixelsY(entry.Height, this));
        button->setText(WrapCaption(entry.Caption, button->font(), button->width() - 8));
        buttons_.insert(entry.Name, button);
        // The name is captured as a string of its own, so the handler does not depend on the loop
        // variable.
        connect(button, &QPushButton::clicked, this, [this, name = QString(entry.Name)] { Clicked(name); });
    }
    // These two have empty captions in the table and are given a picture instead.
    common::ui::DressAsMenuButton(buttons_["Help"], common::ui::MenuPicture::Help, "Help");
    common::ui::DressAsMenuButton(buttons_["Quit"], common::ui::MenuPicture::Quit, "Quit");
}

// A second call for the same button replaces its opener and its set-up. An omitted set-up is
// stored as an empty function, which OpenFromButton skips.
void MainMenuFrm::SetOpener(const QString& buttonName, Opener opener, SetUp setUp) {
    openers_.insert(buttonName, std::move(opener));
    setUps_.insert(buttonName, std::move(setUp));
    UpdateAvailability();
}

// Works out the state of the buttons afresh, so it can be run again after any change to the
// openers.
void MainMenuFrm::UpdateAvailability() {
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it) {
        const QString& name = it.key();
        // These two need no opener: Clicked builds the employee chooser itself, and quitting opens
        // no screen.
        bool available = openers_.contains(name) || name == "ChangeEmployeeButton" || name == "Quit";
        if (name == "Help") available = HelpAvailable(objectName());
        it.value()->setEnabled(available);
        if (!available)
            it.value()->setToolTip(name == "Help"
                                       ? "Help is not available."
                                       : "Not available yet: this part of the program comes in a later "
                                         "release.");
        else if (name != "Help" && name != "Quit")
            it.value()->setToolTip(QString());
    }
}

// Works in twips from the centre of the screen size in force, and turns twips into pixels only
// when a button is moved. It can be run again whenever that size or the colours change.
void MainMenuFrm::LayOut() {
    const auto& screen = shell_.State.Screen;
    auto px = [this](double twips) { return common::ui::TwipsToPixelsX(twips, this); };
    auto py = [this](double twips) { return common::ui::TwipsToPixelsY(twips, this); };
    // The menu fills the main window (as the menu filled the frame's inside), so no band shows beside it.
    MainImage->setGeometry(0, 0, width(), height());

    const int cx = screen.ScreenCentreX, cy = screen.ScreenCentreY;
    // The width is taken back from the button as it really stands, so the bottom row closes up
    // correctly after rounding to pixels. With w at 1035, Help starts at cx - 2160 and Quit ends
    // at cx + 2160, which centres the row.
    const int w = static_cast<int>(common::ui::PixelsToTwipsX(buttons_["CorrectErrors"]->width(), this));
    struct Place {
        const char* Name;
        int Top;
        int Left;
    };
    // The three columns are 1905 apart, a button of 1845 and a gap of 60, so the block is 5655
    // wide and half of it, rounded up, is the 2828 taken from the centre.
    const int top1 = cy - 2235, left1 = cx - 2828;
    // Each step is the height of the row above plus its gap: 855 + 60, 1500 + 65, then 600 + 65
    // twice. With cy at 5000 the rows start at 2765, 3680, 5245, 5910 and 6575. A height changed
    // in the button table needs its step changed here.
    const int top2 = top1 + 915, top3 = top2 + 1565, top4 = top3 + 665, top5 = top4 + 665;
    const Place places[] = {
        {"NewEmployeeButton", top1, left1},   {"ChangeEmployeeButton", top1, left1 + 1905},
        {"Leave_Btn", top1, left1 + 3810},    {"Calculate", top2, left1},
        {"PrintBtn", top2, left1 + 1905},     {"ViewBtn", top2, left1 + 3810},
        {"EndofYear", top3, left1 + 1905},    {"AccountsTransfer", top3, left1},
        {"Setup", top3, left1 + 3810},        {"Contract", top4, cx - 2610},
        {"Scheduler", top4, cx - 850},        {"DPSMessages", top4, cx + 910},
        {"CorrectErrors", top5, cx - 30 - w}, {"Help", top5, cx - 30 - w - 60 - w},
        {"BackupRestore", top5, cx + 30},     {"Quit", top5, cx + 30 + w + 60},
    };
    // A name here that is missing from the button table would give a null button, so the two lists
    // must agree.
    for (const auto& p : places)
        buttons_[p.Name]->move(px(p.Left), py(p.Top));
    common::ui::ApplyColourScheme(this, screen);
    // After the colour scheme, which would otherwise cover a white or chosen menu colour with the form's.
    ShowBackground();
    // The buttons stand on the background picture: a flat design would leave them without a face, their
    // greyed captions lost in the clouds while a screen is open, so each keeps its face.
    for (QPushButton* button : buttons_)
        button->setAutoFillBackground(true);
}

// Only the picture follows the window's size. The buttons depend on the screen size in force and
// move when LayOut is called.
void MainMenuFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MainImage->setGeometry(0, 0, width(), height());
}

// Reads the stored choice and applies it as a picture, a plain colour or, when the picture cannot
// be had, white.
void MainMenuFrm::ShowBackground() {
    const setup::MenuBackground stored = setup::ReadMenuBackground(shell_.Session);
    // With no known choice the background stays as it was, including the colour the scheme has
    // just given it.
    if (stored.Is == setup::MenuBackground::Kind::Unknown) return;
    QPixmap picture;
    bool failed = stored.Failed;
    // A picture that was read but cannot be decoded is treated in the same way as one that could
    // not be read.
    if (!failed && stored.Is == setup::MenuBackground::Kind::Picture)
        failed = !picture.loadFromData(reinterpret_cast<const uchar*>(stored.Picture.data()),
                                       static_cast<uint>(stored.Picture.size()));
    QColor colour(stored.Colour.Red, stored.Colour.Green, stored.Colour.Blue);
    if (failed) {
        setup::GiveUpMenuBackground(shell_.Session, prompter_, stored);
        picture = QPixmap();
        colour = Qt::white;
    }
    background_ = picture;
    // For a plain colour the picture is null, which clears an earlier one and lets the colour set
    // below show through.
    MainImage->setPixmap(picture);
    QPalette pal = palette();
    common::ui::SetBackRoles(pal, {QPalette::Window}, colour);
    setPalette(pal);
    setAutoFillBackground(true);
}

// The caller must follow this with HideLoadingNotice, whether or not the screen opens; nothing
// here takes the notice down by itself.
void MainMenuFrm::ShowLoadingNotice(const QString& text) {
    const auto& screen = shell_.State.Screen;
    loadingNotice_->setText(text);
    // Sized to the new text first, as the label is in no layout that would do it.
    loadingNotice_->adjustSize();
    loadingNotice_->move(common::ui::TwipsToPixelsX(screen.ScreenCentreX - 2400, this),
                         common::ui::TwipsToPixelsY(screen.ScreenCentreY - 400, this));
    loadingNotice_->raise();
    loadingNotice_->show();
    // Drawn now: the loading that follows lets no event run.
    loadingNotice_->repaint();
}

// Also called where no notice was shown, on a later opening or after an error, and then changes
// nothing.
void MainMenuFrm::HideLoadingNotice() {
    loadingNotice_->hide();
}

// A caller that needs the screen afterwards builds it and passes it in, and the opener is then not
// run again. The menu is disabled last, so a failure on the way leaves it usable.
bool MainMenuFrm::OpenFromButton(const QString& buttonName, QWidget* screen) {
    if (!screen) {
        // An unregistered name gives an empty function here, not an error, and the opening ends
        // with false.
        const auto opener = openers_.value(buttonName);
        if (!opener) return false;
        screen = opener(Button(buttonName));
        if (!screen) return false;
    }
    // The print, setup and scheduler screens stay loaded, and are enabled again at each opening.
    const bool kept = buttonName == "PrintBtn" || buttonName == "Setup" || buttonName == "Scheduler";
    if (kept) screen->setEnabled(true);
    common::ui::Opening how{.Screen = &shell_.State.Screen, .OpenerWaits = false};
    // Wraps the set-up, which takes a pointer, for an opening step that passes a reference. The
    // function is captured by copy, so it does not refer to the map.
    if (const auto setUp = setUps_.value(buttonName))
        how.BeforeShowing = [setUp](QWidget& s) { return setUp(&s); };
    // A button without a registered place gets the default values, and so takes the growing branch
    // below.
    const MenuScreenPlace place = places_.value(buttonName);
    if (place.OverMenu) {
        // Screens are windows of their own, so the menu's top left corner is translated to screen
        // coordinates.
        how.Place = common::ui::Placement::At(mapToGlobal(QPoint(0, 0)));
    } else {
        // Done before the placement is worked out; the height stays that of the layout.
        if (place.WidthTwips)
            screen->resize(common::ui::TwipsToPixelsX(*place.WidthTwips, screen), screen->height());
        std::optional<int> top;
        // The top row's position is read from a button on the screen, so it follows the main
        // window wherever it has been moved.
        if (place.LevelWithTopRow)
            top = static_cast<int>(common::ui::PixelsToTwipsY(
                buttons_["NewEmployeeButton"]->mapToGlobal(QPoint(0, 0)).y(), screen));
        how.Place = common::ui::Placement::GrownFrom(buttons_[buttonName],
                                                     shell_.Session.Practice.WindowOpeningSpeed, top);
    }
    // The menu waits behind its screens however they open on from one another: it is given back by name.
    if (!common::ui::OpenScreen(*screen, window(), how)) {
        // A kept screen is left alone because its opener hands out the same one at the next press.
        if (!kept) screen->close();
        return false;
    }
    // The same name must be given to EnableMenu later, as the employee chooser does when it is
    // cancelled.
    shell_.DisableMenu(buttonName);
    if (kept) keptScreens_[buttonName] = screen; // quitting closes them
    return true;
}

void MainMenuFrm::RefreshCurrentTaxPeriod() {
    // Never below 1: a stored 0 becomes 1, while a stored 7 stays 7.
    shell_.Session.CurrentTaxPeriod = std::max(1, shell_.Session.Data.ReadCurrentTaxPeriod());
}

void MainMenuFrm::Clicked(const QString& name) {
    auto& session = shell_.Session;
    auto& state = shell_.State;
    auto& prompter = prompter_;
    auto tell = [&](const app::Message& m, platform::Icon icon) { prompter.Tell(m.Title, m.Text, icon); };
    // The data reads and the openers may throw; an exception ends the press with a message instead
    // of leaving the event handler.
    try {
        if (name == "NewEmployeeButton") {
            int slot = 0;
            {
                // The inner block ends the hourglass before the message below can appear.
                Hourglass wait;
                slot = app::FirstFreeEmployeeSlot(session.Data);
            }
            // A number beyond the last permitted one is how a full payroll is reported.
            if (slot > store::MaxEmployees) {
                tell(app::PayrollFullMessage(), platform::Icon::Error);
                return;
            }
            // The session still holds whichever employee was last worked on, so the records,
            // totals, accounts link and tax code are blanked before the screen opens on the free
            // slot. ChangingEmployee at 0 marks a new employee; the chooser sets it to -1.
            session.CurrentEmployeeNumber = slot;
            store::ClearEmployeeRecord(session.CurrentEmployee);
            store::ClearEmployeeRecord(session.EmployeeEditCopy);
            session.CurrentMonthly = store::BlankMonthly();
            session.CurrentTotals = store::BlankTotals();
            state.CurrentAccountsLink = store::BlankAccountsLink();
            session.CurrentTaxPeriod = 0;
            state.ChangingEmployee = 0;
            session.TaxCode = {};
            common::ui::ResetEntryOverwriteFlags();
            OpenFromButton(name);
        } else if (name == "ChangeEmployeeButton" || name == "Leave_Btn") {
            const bool leaver = name == "Leave_Btn";
            if (session.Data.CountEmployees(true) == 0) {
                tell(app::NoEmployeesMessage(leaver), platform::Icon::Warning);
                return;
            }
            if (leaver) {
                // Built here and not inside OpenFromButton, since the screen is needed afterwards
                // to put the focus on its OK button.
                const auto opener = openers_.value(name);
                QWidget* screen = opener ? opener(Button(name)) : nullptr;
                if (!screen || !OpenFromButton(name, screen)) return;
                if (auto* ok = screen->findChild<QPushButton*>("OK")) ok->setFocus();
                return;
            }
            auto* chooser = common::ui::NewScreen<MainMenu_ChooseEmployeefrm>(Button(name), shell_);
            OpenFromButton(name, chooser);
            // The list takes the keys: arrows step through it and Enter chooses.
            chooser->EmployeeCombo->setFocus();
        } else if (name == "Calculate") {
            if (app::HoldsOldTaxParameters(session.Tax)) {
                const auto q = app::OldTaxParametersQuestion();
                const auto answer = prompter.Ask(q.Title, q.Text, platform::Icon::Information,
                                                 platform::Buttons::YesNo, platform::Answer::Yes);
                if (answer != platform::Answer::Yes) return;
            }
            // Stored before the screen is built and set up, and read again below for the March
            // warning.
            session.LastPayrunPeriod = session.Data.ReadCurrentTaxPeriod();
            const auto opener = openers_.value(name);
            QWidget* screen = opener ? opener(Button(name)) : nullptr;
            if (!screen || !OpenFromButton(name, screen)) return;
            if (app::OfferedPayrunMonth(session.LastPayrunPeriod).MarchAlreadyDone) {
                // The warning is the month screen's: closing it hands the keys back to that screen, in
                // front, not to the main window behind it.
                platform::OwnedPrompter onScreen{shell_.Prompter};
                onScreen.SetOwner(screen);
                const auto m = app::MarchDoneMessage();
                onScreen.Tell(m.Title, m.Text, platform::Icon::Warning);
            }
        } else if (name == "PrintBtn" || name == "Setup") {
            const bool print = name == "PrintBtn";
            // A reference into the session, so setting it below records the first successful
            // opening there. After a failed one it stays 0 and the notice appears again next time.
            int& loaded = print ? session.PrintMenuLoaded : session.SetupScreenLoaded;
            if (loaded == 0)
                ShowLoadingNotice(
                    print ? "        Wait while the print routines are loaded.\n        (occurs only on "
                            "the first use of the button.)"
                          : "      Wait while the Setup routines are loaded.\n      (occurs only on the "
                            "first use of the button.)");
            if (print) RefreshCurrentTaxPeriod();
            // Lasts to the end of this branch, so the wait cursor covers the whole opening.
            Hourglass wait;
            const bool opened = OpenFromButton(name);
            HideLoadingNotice();
            if (opened) loaded = -1;
        } else if (name == "ViewBtn" || name == "EndofYear" || name == "CorrectErrors" ||
                   name == "BackupRestore") {
            if (name == "ViewBtn") RefreshCurrentTaxPeriod();
            OpenFromButton(name);
        } else if (name == "AccountsTransfer") {
            // 0 brings the message that the link is not set up, 2 opens the screen, and any other
            // value ends the press silently.
            const int linkState = state.AccountsLinkHeader1.Value1;
            if (linkState == 0) {
                tell(app::AccountsLinkNotSetUpMessage(), platform::Icon::Warning);
                return;
            }
            if (linkState != 2) return;
            RefreshCurrentTaxPeriod();
            OpenFromButton(name);
        } else if (name == "Contract") {
            if (session.PracticeManagerAccess != -1) {
                tell(app::AccessDeniedMessage(), platform::Icon::Error);
                return;
            }
            OpenFromButton(name);
        } else if (name == "Scheduler") {
            if (session.SchedulerLoaded == 0)
                ShowLoadingNotice(
                    "        Wait while the Scheduler routines are loaded.\n        (occurs only on the "
                    "first use of the button.)");
            Hourglass wait;
            // Set before the opening so that the screen's own set-up already finds it, and taken
            // back below if the screen does not open.
            session.SchedulerOpen = -1;
            const bool opened = OpenFromButton(name);
            HideLoadingNotice();
            if (!opened) {
                session.SchedulerOpen = 0;
                return;
            }
            session.SchedulerLoaded = -1;
        } else if (name == "DPSMessages") {
            if (app::GatewayDetailsMissing(session.Practice)) {
                tell(app::NoGatewayDetailsMessage(), platform::Icon::Error);
                return;
            }
            OpenFromButton(name);
        } else if (name == "Help") {
            OpenHelp(objectName(), this);
        } else if (name == "Quit") {
            Quit();
        }
    } catch (const std::exception& e) {
        // The exception may have come while the notice was up, past the call that normally hides
        // it.
        HideLoadingNotice();
        prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

// The kept screens are already closed by the time the program is told to end.
void MainMenuFrm::Quit() {
    if (ConfirmQuit() && shell_.EndProgram) shell_.EndProgram();
}

bool MainMenuFrm::ConfirmQuit() {
    const auto q = app::QuitQuestion(shell_.Session.BackupTakenThisSession == -1);
    if (prompter_.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                      platform::Answer::Yes) != platform::Answer::Yes)
        return false;
    // The pointers become null when a screen is destroyed, so a screen that is gone already is
    // passed over.
    for (const auto& screen : keptScreens_)
        if (screen) screen->close();
    return true;
}

void MainMenuFrm::OpenServiceMode() {
    // One service-mode screen: the keys again bring it to the front where it stands.
    if (serviceMode_ && serviceMode_->isVisible()) {
        serviceMode_->raise();
        serviceMode_->activateWindow();
        return;
    }
    // Reached when there is no such screen or it is no longer visible; the pointer then moves to
    // the new one.
    serviceMode_ = common::ui::NewScreen<Miscellaneous_SetIRTest>(this, shell_);
    // Unlike the other screens it leaves the menu enabled.
    common::ui::OpenScreen(*serviceMode_, this, shell_.Centred(false));
}

} // namespace app::ui

#include "moc_MainMenuFrm.cpp"
