// Walks the wizards and dialogs the screens open, page by page where each page is a window of its own,
// on a practice that reaches them all: a leaver, an employee with an address, the Gateway's details
// and the stand-in Gateway. On each window: wholly on the screen, the focus where it belongs and shown
// at once, Enter and Escape as everywhere, no access letter used twice, no text cut short.
// The main menu's screens are found from its buttons, a new one walked without a row of its own; every
// widget class the screen libraries compile (ScreenClasses.h) is met on a walk or named with why it is not.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>

#include "../AppTestData.h"
#include "FrontWindowCheck.h"
#include "LockedFolder.h"
#include "LoggedInShell.h"
#include "RefusalWalk.h"
#include "ScreenChecks.h"
#include "ScreenClasses.h"
#include "TypedValueCheck.h"
#include "WriteHook.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/MainMenu_ChooseEmployeefrm.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "app/ui/Shell.h"
#include "backup/ui/Backup_MainFrm.h"
#include "common/Dates.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "efiling/ui/EndOfYearWizardPages.h"
#include "efiling/ui/InYearWizardPages.h"
#include "payrun/AdjustmentGrid.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"
#include "payrun/ui/TemporaryAdjustments_GrossNetfrm.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"
#include "payrun/ui/TemporaryAdjustments_Registrarfrm.h"
#include "payrun/ui/TemporaryAdjustments_SalaryOfMonthFrm.h"
#include "personnel/ui/Alerts_Warningfrm.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "printing/ui/BankCard.h"
#include "printing/ui/MonthlyCards.h"
#include "printing/ui/P45P46Card.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "scheduler/ui/SchedulerMonthView.h"
#include "scheduler/ui/Scheduler_MainFrm.h"
#include "standin/StandInGateway.h"
#include "statutory/ui/Wizard_SMP.h"
#include "statutory/ui/Wizard_SSP.h"
#include "statutory/ui/Wizard_SSPDiaryfrm.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "views/ui/ViewOutput_MainFrm.h"

namespace window_walker {

using namespace screen_walker;

// One window of the walk.
struct WindowRow {
    const char* Name;
    // Opens the window through the screens before it and returns it; a window that runs its own event
    // loop (a modal dialog) is walked while it is open, and Open returns null.
    std::function<QWidget*(class WindowWalker&)> Open;
    const char* Focus = ""; // the control the window opens with the focus on, where one is named
    // A modal window passed on the way to the one walked, which Open answers itself.
    const char* Through = "";
};

// A row's test shows as its window's name.
void PrintTo(const WindowRow& row, std::ostream* out) {
    *out << row.Name;
}

// The walker's screen: the size the windows were measured on, given to Qt before it starts.
void UseMeasuredScreen() {
    if (QCoreApplication::instance() || qEnvironmentVariable("QT_QPA_PLATFORM") != "offscreen") return;
    static QTemporaryDir dir;
    const QString file = dir.filePath("screen.json");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(R"({"screens": [{"name": "walker", "x": 0, "y": 0, "width": 1280, "height": 1024,
                               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    out.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
}

// A box where Enter moves on or presses the window's button; grids, lists and drawn views keep it.
bool TakesEnterAsABox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Every test of this program runs on the measured screen, whichever test makes the application first.
class MeasuredScreen : public testing::Environment {
  public:
    void SetUp() override { UseMeasuredScreen(); }
};
[[maybe_unused]] const testing::Environment* const measuredScreen =
    testing::AddGlobalTestEnvironment(new MeasuredScreen);

bool HasCancel(const QWidget* window) {
    const auto buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
        const QString text = ShownText(b->text()).simplified();
        return b->isVisible() && (text.compare("Cancel", Qt::CaseInsensitive) == 0 ||
                                  text.compare("Close", Qt::CaseInsensitive) == 0);
    });
}

std::string Where(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Every check on one window as it opened; the problems found.
std::vector<std::string> CheckWindow(QWidget* window, const WindowRow& row) {
    std::vector<std::string> problems;
    auto add = [&](const std::string& p) {
        if (!p.empty()) problems.push_back(p);
    };
    QApplication::setActiveWindow(window);
    SaveScreenshot(window, QString("walk-") + row.Name);
    add(OffScreen(window));
    // A plain window falls behind the main window when that is clicked; a dialog stays in front.
    if (window->window()->windowType() != Qt::Dialog)
        add("a plain window: the window manager does not keep it in front of the window it opens over");
    add(FocusFault(window, row.Focus));
    if (!FocusShownOnOpen(window)) add("the focus does not show on " + Describe(window->focusWidget()));
    for (const auto& fault : FrontFaults(window))
        add(fault);
    for (const auto& fault : TabFaults(window))
        add(fault);
    for (const auto& fault : ArrowFaults(window))
        add(fault);
    if (!window->isVisible()) return problems;
    for (const auto& text : ClippedTexts(window))
        add("cut short: " + text);
    for (const auto& fault : NewLayoutFaults(row.Name, window))
        add(fault);
    for (const auto& fault : AccessLetterFaultsInEveryState(window))
        add(fault);
    if (!window->isVisible()) return problems;
    for (const auto& shown : LiteralAmpersands(window))
        add(shown);
    // A date's calendar button opens by F4 or Alt+Down in its box, as everywhere.
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == "..." && !common::ui::IsCalendarButton(b))
            add("the calendar button " + Describe(b) + " opens by no key from its box");

    // F1 opens the window's own help beside it: the window and the help both whole on the screen, and a
    // wizard's page at a section of its own.
    if (QWidget* at = window->focusWidget() ? window->focusWidget() : window;
        common::ui::HelpTopicAvailable(common::ui::ScreenTopic(window))) {
        // On a real display the window manager frames a window a moment after it shows, and the program
        // places it again by its frame: the help is placed beside the window as it then stands.
        const bool display = QGuiApplication::platformName() == "xcb";
        if (display && !WaitPlacedOnceFramed(*window->window()))
            add("the window was not placed once framed before F1");
        QTest::keyClick(at, Qt::Key_F1);
        QApplication::processEvents();
        auto* help = app::ui::HelpWindow::Current();
        if (display && help) {
            if (!WaitPlacedOnceFramed(*help)) add("the help was not placed once framed");
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                qEnvironmentVariable("SCREENSHOT_DIR", PAYROLL_SCREENSHOT_DIR) + "/help-" + row.Name +
                ".png");
        }
        if (!help || !help->isVisible()) {
            add("F1 opened no help");
        } else {
            const QUrl page = help->Browser()->source();
            if (window->objectName().startsWith("Wizard_") && !page.hasFragment())
                add("F1 opened the top of " + page.fileName().toStdString());
            // Only a window that leaves no room beside it for the help whole (its tabs and a page) may be
            // covered.
            const QRect room = window->screen()->availableGeometry(), from = window->frameGeometry();
            using app::ui::HelpWindow;
            const bool tall = room.height() >= HelpWindow::UsableHeight,
                       wide = room.width() >= HelpWindow::UsableWidth;
            const bool roomBeside = (tall && (from.left() - room.left() >= HelpWindow::UsableWidth ||
                                              room.right() - from.right() >= HelpWindow::UsableWidth)) ||
                                    (wide && (from.top() - room.top() >= HelpWindow::UsableHeight ||
                                              room.bottom() - from.bottom() >= HelpWindow::UsableHeight));
            if (roomBeside && help->frameGeometry().intersects(from))
                add("the help " + Where(help->frameGeometry()) + " covers the window " +
                    Where(window->frameGeometry()));
            add(OffScreen(help));
            if (help->width() < HelpWindow::UsableWidth - 40 ||
                help->height() < HelpWindow::UsableHeight - 60)
                add("the help opened at " + Where(help->frameGeometry()) + ", too small to use");
            help->hide();
        }
        QApplication::setActiveWindow(window);
        at->setFocus(Qt::OtherFocusReason);
    }

    for (const auto& fault : TypedEntryFaults(window, row.Name))
        add(fault);
    if (!window->isVisible()) return problems;

    // Enter and Escape, with every button's press caught.
    auto pressKey = [&](Qt::Key key) {
        std::vector<std::unique_ptr<PressMark>> marks;
        std::vector<QAbstractButton*> buttons;
        for (auto* b : window->findChildren<QAbstractButton*>())
            if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->isVisible() &&
                b->window() == window) {
                buttons.push_back(b);
                marks.push_back(std::make_unique<PressMark>(b));
            }
        QWidget* at = window->focusWidget() ? window->focusWidget() : window;
        const QPointer<QWidget> alive = window;
        QTest::keyClick(at, key);
        std::vector<QAbstractButton*> pressed;
        for (std::size_t i = 0; alive && i < buttons.size(); ++i)
            if (marks[i]->Pressed()) pressed.push_back(buttons[i]);
        // One key presses one button at most.
        if (pressed.size() > 1) {
            std::string all;
            for (const QAbstractButton* b : pressed)
                all += (all.empty() ? "" : " and ") + Describe(b);
            add(std::string(key == Qt::Key_Return ? "Enter" : "Escape") + " at " + Describe(at) +
                " pressed " + all);
        }
        return std::tuple{at, pressed.empty() ? nullptr : pressed.back(), alive.data()};
    };
    if (QWidget* start = window->focusWidget()) {
        const auto [at, pressed, alive] = pressKey(Qt::Key_Return);
        if (!alive) {
            add("Enter at " + Describe(at) + " closed the window");
            return problems;
        }
        QWidget* now = window->focusWidget();
        if (qobject_cast<QAbstractButton*>(at) && qobject_cast<QPushButton*>(at)) {
            if (pressed != at) add("Enter on " + Describe(at) + " pressed " + Describe(pressed));
        } else if (pressed && LeavingButton(pressed)) {
            add("Enter at " + Describe(at) + " pressed " + Describe(pressed));
        } else if (!pressed && now != at && LeavingButton(now)) {
            add("Enter at " + Describe(at) + " moved the focus to " + Describe(now));
        } else if (!pressed && now == at && TakesEnterAsABox(at)) {
            add("Enter at " + Describe(at) + " did nothing");
        }
        start->setFocus(Qt::OtherFocusReason);
    }
    const auto [at, pressed, alive] = pressKey(Qt::Key_Escape);
    const bool left = !alive || !alive->isVisible() || !alive->isEnabled();
    if (!left && !pressed)
        add("Escape at " + Describe(at) + " did nothing");
    else if (!left && !LeavingButton(pressed) && HasCancel(window)) // a last page's Escape ends as it does
        add("Escape at " + Describe(at) + " pressed " + Describe(pressed));
    return problems;
}

// The classes met on the way to each row's window, kept in the build folder for the reach check: ctest
// runs it after the walks, and it opens again only the rows no walk of this very program has recorded.
namespace walked {

namespace fs = std::filesystem;

fs::path RecordOf(const std::string& row) {
    std::string name;
    for (const char c : row)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return fs::path(PAYROLL_WALKED_CLASSES_DIR) / (name + ".txt");
}

// This build of the walker: a record another build made proves nothing of this one.
std::string ThisBuild() {
    std::error_code error;
    const auto size = fs::file_size("/proc/self/exe", error);
    if (error) return "";
    const auto changed = fs::last_write_time("/proc/self/exe", error);
    if (error) return "";
    return std::to_string(size) + " " + std::to_string(changed.time_since_epoch().count());
}

void Record(const std::string& row, const std::set<std::type_index>& met) {
    const std::string build = ThisBuild();
    if (build.empty()) return;
    std::error_code error;
    fs::create_directories(PAYROLL_WALKED_CLASSES_DIR, error);
    // Walks side by side may record one row: each writes a file of its own and renames it over.
    const fs::path record = RecordOf(row);
    const fs::path part = record.string() + "." + std::to_string(getpid());
    {
        std::ofstream out(part, std::ios::trunc);
        out << build << "\n" << row << "\n";
        for (const auto& type : met)
            out << type.name() << "\n";
        out.flush();
        if (!out) {
            fs::remove(part, error);
            return;
        }
    }
    fs::rename(part, record, error);
}

// The compiled classes among those this build's walk of the row met; nothing where none recorded it.
std::optional<std::set<std::type_index>> Read(const std::string& row,
                                              const std::vector<screen_classes::Compiled>& compiled) {
    std::ifstream in(RecordOf(row));
    std::string build, named;
    if (!std::getline(in, build) || build.empty() || build != ThisBuild() || !std::getline(in, named) ||
        named != row)
        return std::nullopt;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.insert(line);
    std::set<std::type_index> met;
    for (const auto& c : compiled)
        if (names.count(c.Type->name())) met.insert(*c.Type);
    return met;
}

} // namespace walked

class WindowWalker : public testing::Test {
  public: // the rows open their windows through these
    // The built help, copied so that the word index it makes stays in a folder of its own.
    static void SetUpTestSuite() {
        TestApp();
        static TempFolder copy;
        for (const char* file : {"payroll.qhc", "payroll.qch"})
            std::filesystem::copy_file(std::filesystem::path(PAYROLL_HELP_DIR) / file, copy / file,
                                       std::filesystem::copy_options::overwrite_existing);
        app::ui::HelpWindow::SetCollectionFile(QString::fromStdString((copy / "payroll.qhc").string()));
        common::ui::SetHelpOpener(app::ui::OpenHelp, app::ui::HelpAvailable);
    }
    static void TearDownTestSuite() {
        common::ui::SetHelpOpener({}, {});
        app::ui::HelpWindow::SetCollectionFile("/nonexistent/payroll.qhc");
        // The help engine let go now, while the database drivers it closes are still loaded.
        app::ui::HelpWindow::Engine();
    }

    ShippedFolder shipped;
    TempFolder certificates;
    std::unique_ptr<standin::StandInGateway> gateway;
    std::unique_ptr<store::Session> session;
    app::ShellState state;
    ScreenWhenAsked prompter;
    std::unique_ptr<app::ui::Shell> shell;
    std::unique_ptr<app::ui::Payroll_MDIfrm> mainWindow;

    void SetUp() override {
        platform::SetFlushToDisk(false);
        // A nurse with an address, and a leaver.
        shipped.AddPaidEmployee(1, "Florence", "Nightingale");
        shipped.AddPaidEmployee(2, "Ann", "Nurse");
        store::EmployeeRecord nurse = shipped.Data.ReadEmployeeRecord(1);
        nurse.Address1.Set("1 High Street");
        nurse.Address2.Set("Hilltown");
        nurse.PostCode.Set("HT1 2AB");
        nurse.SSPQualifyingDays = 5;
        nurse.WorkPattern[0] = 1; // a work pattern in use: Monday to Friday
        for (std::size_t day = 1; day <= 5; ++day)
            nurse.WorkPattern[day] = 1;
        shipped.Data.WriteEmployeeRecord(1, nurse);
        store::EmployeeRecord leaver = shipped.Data.ReadEmployeeRecord(2);
        leaver.Address1.Set("2 Low Road");
        leaver.LeavingDate.Set("31/08/2007");
        shipped.Data.WriteEmployeeRecord(2, leaver);
        for (int slot : {1, 2}) { // both paid to August
            store::TotalsRecord paid = store::BlankTotals();
            store::SetInUse(paid.InUse, true);
            paid.TaxablePayToDate = 7500;
            paid.TaxToDate = 1040.2f;
            paid.TotalNICToDate[0] = 1190.5f;
            paid.EmployeeNICToDate[0] = 560.4f;
            shipped.Data.WriteEmployeeTotals(slot, 5, paid);
        }
        // The Gateway's details, and the stand-in answering for it.
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.PracticeName = "Riverside Surgery";
        practice.TaxOfficeName = "Leeds";
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        practice.ContactName = "Jane O'Neil";
        practice.ContactTelephone = "01234 567890";
        practice.ContactEmail = "jane@hilldale.nhs.uk";
        practice.GatewayUserID = "HILL123";
        practice.GatewayPassword = "Secret99";
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        standin::MakeCertificate(certificates.Path);
        standin::Scenario scenario;
        scenario.List = {
            {"EOY", "2008-04-20T10:00:00", "SUBMISSION_RESPONSE", "A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6"}};
        gateway = std::make_unique<standin::StandInGateway>(scenario, certificates.Path);
        gateway->Start();
        qputenv("PAYROLL_GATEWAY_ENDPOINT", QByteArray::fromStdString(gateway->Url()));
        qputenv("PAYROLL_DPS_ENDPOINT",
                QByteArray::fromStdString("https://127.0.0.1:" + std::to_string(gateway->Port())));
        qputenv("PAYROLL_GATEWAY_CA", QByteArray::fromStdString((certificates.Path / "cert.pem").string()));

        session = std::make_unique<store::Session>();
        session->PracticeManagerAccess = -1; // the personal profile is open to the manager
        shell = std::make_unique<app::ui::Shell>(*session, state, prompter);
        mainWindow = StartLoggedIn(*shell, shipped.Folder.Path);
        ASSERT_NE(mainWindow, nullptr);
        prompter.Clear();
    }
    void TearDown() override {
        CloseAllButMain();
        mainWindow.reset();
        if (gateway) gateway->Stop();
        qunsetenv("PAYROLL_GATEWAY_ENDPOINT");
        qunsetenv("PAYROLL_GATEWAY_CA");
        qunsetenv("PAYROLL_DPS_ENDPOINT");
        platform::SetFlushToDisk(true);
    }

    void CloseAllButMain() {
        for (int round = 0; round < 3; ++round) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != mainWindow.get()) w->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    app::ui::MainMenuFrm* Menu() { return mainWindow->Menu; }
    // Waits while the window manager frames the window and it is placed again once framed, however long a
    // loaded machine takes, for its frame's top-left to come within `near` pixels of `place` (worked out
    // afresh at each look): whether it came there. The caller's checks then say where it stands.
    [[nodiscard]] static bool WaitToStand(const QWidget& window, const std::function<QPointF()>& place,
                                          double near = 1.0) {
        return QTest::qWaitFor(
            [&] {
                const QPointF p = place();
                const QPoint at = window.frameGeometry().topLeft();
                return std::abs(at.x() - p.x()) <= near && std::abs(at.y() - p.y()) <= near;
            },
            10000);
    }
    // The window framed by the window manager and placed again by its frame, as the program says.
    static ::testing::AssertionResult FramedAndPlaced(const QWidget& window) {
        if (!QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 10000))
            return ::testing::AssertionFailure() << Describe(&window) << " was never framed";
        if (!WaitPlacedOnceFramed(window))
            return ::testing::AssertionFailure() << Describe(&window) << " was not placed again once framed";
        return ::testing::AssertionSuccess();
    }
    QWidget* Shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    QWidget* FromMenu(const char* button, const QString& screenName) {
        QTest::mouseClick(Menu()->Button(button), Qt::LeftButton);
        return Shown(screenName);
    }
    // The first employee's banking details, direct payments on: a bank account, or a building society's
    // with its roll number.
    QWidget* BankingDetails(bool society) {
        state.DirectBankPaymentsOn = 1;
        if (society) {
            store::EmployeeRecord r = session->Data.ReadEmployeeRecord(1);
            store::SetInUse(r.BankDetailsPresent, true);
            r.IsBuildingSociety = 1;
            r.BankName.Set("Hilltown Building Society");
            r.BranchName.Set("Market Square");
            r.SortCode.Set("112233");
            r.AccountNumber.Set("12345678");
            r.AccountName.Set("Florence Nightingale");
            r.RollNumber.Set("R/123");
            session->Data.WriteEmployeeRecord(1, r);
        }
        return FromEmployee("BankBtn");
    }
    // Both employees paid in August, and the view screen opened on `card` with August chosen.
    views::ui::ViewOutput_MainFrm* ViewScreenOnAugust(int card) {
        for (int slot : {1, 2}) {
            store::MonthlyRecord month = store::BlankMonthly();
            store::SetInUse(month.InUse, true);
            session->Data.WriteMonthlyRecord(slot, 5, month);
        }
        auto* view = qobject_cast<views::ui::ViewOutput_MainFrm*>(FromMenu("ViewBtn", "ViewOutput_MainFrm"));
        if (!view) return nullptr;
        view->ViewTab->setCurrentIndex(card);
        (card == views::ui::ViewOutput_MainFrm::Payslips ? view->Combo1 : view->Combo3)->setCurrentIndex(4);
        return view;
    }
    // Presses a button of a window and returns the window named `then`.
    QWidget* Press(QWidget* window, const char* button, const QString& then) {
        if (!window) return nullptr;
        auto* b = window->findChild<QAbstractButton*>(button);
        for (auto* other : window->findChildren<QAbstractButton*>())
            if (!b && other->isVisible() && ShownText(other->text()) == button) b = other;
        if (!b) {
            ADD_FAILURE() << window->objectName().toStdString() << " has no " << button;
            return nullptr;
        }
        b->click();
        QApplication::processEvents();
        return Shown(then);
    }
    void Check(QWidget* window, const char* name) {
        if (!window) return;
        if (auto* option = window->findChild<QAbstractButton*>(name)) option->setChecked(true);
    }

    static void ChooseFirstOptionIfNone(QWidget* page) {
        const auto options = page->findChildren<QRadioButton*>();
        if (!options.empty() &&
            std::none_of(options.begin(), options.end(), [](auto* o) { return o->isChecked(); }))
            options.front()->setChecked(true);
    }
    // The end-of-year e-filing wizard from the facilities screen, on to the page named.
    QWidget* EndOfYearPage(const QString& name, int option = 0) {
        QWidget* facilities = FromMenu("EndofYear", "EndofYear_MainFrm");
        Check(facilities, "EndOption0");
        QWidget* page = Press(facilities, "OK", "Wizard_EOY1");
        Check(page, QString("EOYOption%1").arg(option).toUtf8().constData());
        static const std::pair<const char*, const char*> chain[] = {
            {"Wizard_EOY1", "Next"},    {"Wizard_EOY2", "Next"},     {"Wizard_EOY3", "OK"},
            {"Wizard_EOY4", "Next"},    {"Wizard_EOY5", "Next"},     {"Wizard_EOY6", "Next"},
            {"Wizard_EOY7", "NextBtn"}, {"Wizard_EOY7a", "NextBtn"}, {"Wizard_EOY7b", "Next"},
            {"Wizard_EOY8", ""},        {"Wizard_EOY_P381", "Next"}, {"Wizard_EOY_P382", "Next"},
            {"Wizard_EOY_P383", ""}};
        const auto* step = std::begin(chain);
        if (option == 1)
            step = std::find_if(std::begin(chain), std::end(chain),
                                [](const auto& s) { return QString(s.first) == "Wizard_EOY_P381"; });
        if (option == 1 && page) page = Press(page, "Next", step->first);
        for (; page && page->objectName() != name && step != std::end(chain); ++step) {
            if (!*step->second) return nullptr;
            const auto* next = step + 1;
            ChooseFirstOptionIfNone(page);
            // Nothing paid to HMRC is entered: go on all the same.
            if (page->objectName() == "Wizard_EOY7b") prompter.QueueAnswer(platform::Answer::Yes);
            page = Press(page, step->second, next->first);
        }
        return page && page->objectName() == name ? page : nullptr;
    }

    // The page named, handed on from `from` as the wizard does: for the pages only HMRC's answer (a time-out,
    // an accepted amendment or P38A) or an earlier accepted return reaches.
    QWidget* HandedOn(QWidget* from, const QString& name, bool amendment = false) {
        auto* page = dynamic_cast<efiling::ui::EndOfYearPage*>(from);
        if (!page) return nullptr;
        auto& c = page->Context();
        if (amendment) c.State.Kind = efiling::SubmissionKind::Amendment;
        page->Hand(name.startsWith("Wizard_EOY_P38") ? efiling::ui::MakeP38APage(c, page, name)
                                                     : efiling::ui::MakeEndOfYearPage(c, page, name));
        QApplication::processEvents();
        return Shown(name);
    }

    // The P45/P46 card of the print screen, the option chosen for `employee`, and OK.
    QWidget* FromPrintCard(const char* option, const QString& employee, const QString& then) {
        auto* menu =
            qobject_cast<printing::ui::PrintOutput_Mainfrm*>(FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
        if (!menu || !menu->P45Card4) return nullptr;
        auto* cards = menu->findChild<QTabWidget*>();
        cards->setCurrentWidget(menu->P45Card4);
        auto* card = menu->P45Card4;
        card->findChild<QRadioButton*>(option)->click();
        auto* names = card->ChooseEmployeeCombo;
        names->setCurrentIndex(names->findText(employee, Qt::MatchContains));
        card->OK11->click();
        QApplication::processEvents();
        return Shown(then);
    }

    // Presses the button that sends, answers OK to what is asked, and waits for the stand-in's answer.
    QWidget* AfterSending(QWidget* page, const char* button, const char* then,
                          std::initializer_list<platform::Answer> answers = {platform::Answer::Ok}) {
        for (const auto answer : answers)
            prompter.QueueAnswer(answer);
        Press(page, button, then);
        // The caller finds no window when the answer never came.
        if (!QTest::qWaitFor([&] { return Shown(then) && !Shown("Wizard_EFiling_Transmission"); }, 20000))
            ADD_FAILURE() << "no " << then << " after sending from " << Describe(page);
        return Shown(then);
    }
    // The scheduler with the first employee of its chart chosen, and the dialog of one of its buttons.
    QWidget* FromScheduler(int button) {
        auto* scheduler =
            qobject_cast<scheduler::ui::Scheduler_MainFrm*>(FromMenu("Scheduler", "Scheduler_MainFrm"));
        if (!scheduler) return nullptr;
        QTest::keyClick(scheduler->Sched1, Qt::Key_Down, Qt::ShiftModifier);
        return NewWindow([&] { scheduler->Schedbutton[static_cast<std::size_t>(button)]->click(); });
    }
    // The first employee's screen, and the window one of its buttons opens.
    QWidget* FromEmployee(const char* button) {
        QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
        auto* chooser =
            qobject_cast<app::ui::MainMenu_ChooseEmployeefrm*>(Shown("MainMenu_ChooseEmployeefrm"));
        if (!chooser) return nullptr;
        emit chooser->EmployeeCombo->activated(0);
        QWidget* employee = Shown("Employee_MainDetailsFrm");
        auto* b = employee ? employee->findChild<QAbstractButton*>(button) : nullptr;
        return b ? NewWindow([&] { b->click(); }) : nullptr;
    }
    // The SSP diary of the first employee from the April grid's SSP wizard.
    statutory::ui::Wizard_SSPDiaryfrm* SspDiary() {
        auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(FromGrid(payrun::SSPColumn));
        return wizard ? qobject_cast<statutory::ui::Wizard_SSPDiaryfrm*>(
                            NewWindow([&] { wizard->UseDiaryButton->click(); }))
                      : nullptr;
    }
    // The print screen's bank card with one kind of output chosen (a bank file needs the bank's format).
    QWidget* BankCardFor(int option) {
        if (option == 2) session->Practice.BankExportFormat = 1;
        auto* menu =
            qobject_cast<printing::ui::PrintOutput_Mainfrm*>(FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
        if (!menu || !menu->BankCard6) return nullptr;
        menu->findChild<QTabWidget*>()->setCurrentWidget(menu->BankCard6);
        menu->BankCard6->TypeofBankOutputOption[static_cast<std::size_t>(option)]->click();
        return menu;
    }
    // The first employee's personal profile, from the employee screen.
    QWidget* Profile() {
        QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
        auto* chooser =
            qobject_cast<app::ui::MainMenu_ChooseEmployeefrm*>(Shown("MainMenu_ChooseEmployeefrm"));
        if (!chooser) return nullptr;
        emit chooser->EmployeeCombo->activated(0);
        QWidget* employee = Shown("Employee_MainDetailsFrm");
        return employee ? NewWindow([&] { employee->findChild<QAbstractButton*>("PersonalBtn")->click(); })
                        : nullptr;
    }
    QWidget* FromProfile(int button) {
        auto* profile = qobject_cast<personnel::ui::PersonalProfile_Mainfrm*>(Profile());
        return profile ? NewWindow([&] { profile->PersonalBtn[static_cast<std::size_t>(button)]->click(); })
                       : nullptr;
    }
    // The entry screen that Add opens on one of the profile's lists.
    QWidget* FromProfileList(int button) {
        QWidget* list = FromProfile(button);
        return list ? NewWindow([&] { list->findChild<QAbstractButton*>("AddButton")->click(); }) : nullptr;
    }
    // The statutory pay wizard from the grid, on through its pages: each step ticks the kind, scheme
    // and set-up options given (-1 none) and presses Next.
    QWidget* Smp(std::initializer_list<std::array<int, 3>> steps) {
        auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(FromGrid(payrun::StatutoryPayColumn));
        if (!wizard) return nullptr;
        for (const auto& [kind, scheme, setup] : steps) {
            if (kind >= 0) wizard->KindOption[static_cast<std::size_t>(kind)]->setChecked(true);
            if (scheme >= 0) wizard->SchemeOption[static_cast<std::size_t>(scheme)]->setChecked(true);
            if (setup >= 0) wizard->SetupOption[static_cast<std::size_t>(setup)]->setChecked(true);
            wizard->NextBtn->click();
            QApplication::processEvents();
        }
        return wizard->isVisible() ? wizard : nullptr;
    }
    // The maternity wizard's set-up on through its pages from the average salary: `pages` more Nexts, the
    // average and the first day of leave given on the way.
    QWidget* SmpSetUp(int pages) {
        auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(Smp({{0, -1, -1}, {-1, 0, -1}, {-1, -1, 0}}));
        if (!wizard) return nullptr;
        wizard->AverageBox->setText("1500.00");
        for (int i = 0; i < pages; ++i) {
            if (wizard->CurrentPage() == statutory::ui::Wizard_SMP::Wizard_SMP4)
                wizard->FirstDayBox->setText("02/04/2007");
            wizard->NextBtn->click();
            QApplication::processEvents();
        }
        return wizard->isVisible() ? wizard : nullptr;
    }
    // Acts on the modal window named once it runs its own event loop.
    // With `gone`: only once no window of that name is left (a closed dialog's own loop has ended).
    QTimer* WhenModal(const QString& name, std::function<void(QWidget*)> action, const QString& gone = {}) {
        auto* poll = new QTimer(mainWindow.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, name, action, gone] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name) return;
            const auto windows = QApplication::topLevelWidgets();
            if (!gone.isEmpty() && std::any_of(windows.begin(), windows.end(),
                                               [&](const QWidget* w) { return w->objectName() == gone; }))
                return;
            poll->stop();
            poll->deleteLater();
            action(modal);
        });
        poll->start();
        return poll;
    }
    // The employee's sex for the while of one window's opening.
    QWidget* AsSex(int employee, std::int16_t sex, const std::function<QWidget*()>& open) {
        store::EmployeeRecord record = session->Data.ReadEmployeeRecord(employee);
        store::EmployeeRecord kept = record;
        record.Sex = sex;
        session->Data.WriteEmployeeRecord(employee, record);
        QWidget* shown = open();
        session->Data.WriteEmployeeRecord(employee, kept);
        return shown;
    }
    // The first employee paid as another kind for the while of one window's opening: 2 several posts (a
    // second post on the second budget), 4 a registrar with a pension deduction and a car allowance.
    QWidget* AsKind(std::int16_t type, const std::function<QWidget*()>& open) {
        store::EmployeeRecord record = session->Data.ReadEmployeeRecord(1);
        store::EmployeeRecord kept = record;
        record.EmployeeType = type;
        if (type == 2) {
            auto& second = record.Posts[1];
            store::SetInUse(second.InUse, true);
            second.Title.Set("Receptionist");
            second.MonthlySalary = 400;
            second.BudgetHead = 1;
        }
        if (type == 4) {
            record.RegistrarMonthlySuperannuation = 180.5f;
            record.RegistrarCarAllowance = 95;
        }
        session->Data.WriteEmployeeRecord(1, record);
        QWidget* shown = open();
        session->Data.WriteEmployeeRecord(1, kept);
        return shown;
    }
    // A button of a window pressed by its access letter.
    static void PressByKey(QWidget* window, Qt::Key letter) {
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, letter, Qt::AltModifier);
        QApplication::processEvents();
    }
    // Runs the action and returns the window it showed.
    QWidget* NewWindow(const std::function<void()>& action) {
        const auto before = QApplication::topLevelWidgets();
        QSet<QWidget*> shownBefore;
        for (QWidget* w : before)
            if (w->isVisible()) shownBefore.insert(w);
        action();
        QApplication::processEvents();
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !shownBefore.contains(w)) shown = w;
        return shown;
    }
    // The April payrun grid.
    payrun::ui::TemporaryAdjustments_Mainfrm* PayrunGrid() {
        QWidget* select = FromMenu("Calculate", "MainMenu_SelectMonthFrm");
        if (!select) return nullptr;
        QTimer::singleShot(0, [] {
            if (auto* w =
                    qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget()))
                w->Continue->click();
        });
        return qobject_cast<payrun::ui::TemporaryAdjustments_Mainfrm*>(
            Press(select, "OK", "TemporaryAdjustments_Mainfrm"));
    }
    // The April payrun grid's cell of the first employee.
    QWidget* FromGrid(int column) {
        auto* grid = PayrunGrid();
        if (!grid) return nullptr;
        return NewWindow([&] { grid->OpenCell(1, column); });
    }
    // A window its opener centres on the program's screen centre stands there; one centred across the
    // screen under a top of its own (below its opener's top) stands centred from left to right.
    std::string OffCentre(QWidget* window, const WindowRow& row) {
        enum class Centred { OnScreen, Across };
        static const std::map<std::string, Centred> placed = {
            {"Wizard_EOY1", Centred::OnScreen},
            {"Wizard_SPPA", Centred::OnScreen},
            {"Wizard_P45Part1_1", Centred::OnScreen},
            {"Wizard_P46_1", Centred::OnScreen},
            {"Wizard_P45Part3_1", Centred::OnScreen},
            {"Wizard_EOY_PreviousSubmissionsFrm", Centred::OnScreen},
            {"Wizard_XmasBonus", Centred::OnScreen},
            {"Wizard_SSP", Centred::OnScreen},
            {"Wizard_SMP kind", Centred::OnScreen},
            {"TemporaryAdjustments_GrossNetfrm", Centred::OnScreen},
            {"DPS_Summary_Table_Frm", Centred::OnScreen},
            {"DPS_RefreshListFrm", Centred::OnScreen},
            {"Scheduler_SetupFrm", Centred::OnScreen},
            {"Alerts_FromMainMenufrm", Centred::OnScreen},
            {"Wizard_Compliance", Centred::OnScreen},
            {"Wizard_SSPDiaryfrm", Centred::OnScreen},
            {"PayDetails_Category1frm", Centred::Across},
            {"PayDetails_Category2frm", Centred::Across},
            {"CumulativeWizard", Centred::Across},
            {"PersonalProfile_Mainfrm", Centred::Across},
            {"Backup_OtherBackupSiteFrm", Centred::Across},
            {"Backup_OtherRestoreSiteFrm", Centred::Across},
        };
        const auto it = placed.find(row.Name);
        if (it == placed.end()) return {};
        const QRect frame = window->window()->frameGeometry();
        const QPoint off =
            frame.center() - QPoint(common::ui::TwipsToPixelsX(state.Screen.ScreenCentreX, window),
                                    common::ui::TwipsToPixelsY(state.Screen.ScreenCentreY, window));
        if (std::abs(off.x()) <= 3 && (it->second == Centred::Across || std::abs(off.y()) <= 3)) return {};
        return "not centred: " + Where(frame) + ", its middle " + std::to_string(off.x()) + "," +
               std::to_string(off.y()) + " px from the screen centre";
    }

    // The classes of the windows shown on the way to the rows' windows and of those windows themselves.
    std::set<std::type_index> met;
    void MeetShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) screen_classes::Meet(w, met);
    }

    // Opens the row's window. A modal one is walked from inside its own event loop, then closed:
    // `walkedWhileOpen` says so. The classes shown are met as the window opens (`met`).
    QWidget* OpenToWalk(const WindowRow& row, const std::function<void(QWidget*)>& walk,
                        bool& walkedWhileOpen) {
        walkedWhileOpen = false;
        const auto before = QApplication::topLevelWidgets();
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (walkedWhileOpen || !modal || before.contains(modal) || modal->objectName() == row.Through)
                return;
            walkedWhileOpen = true;
            const QPointer<QWidget> alive = modal;
            MeetShown();
            walk(modal);
            if (alive && alive->isVisible()) alive->close();
        });
        watch.start();
        QWidget* window = row.Open(*this);
        watch.stop();
        MeetShown();
        return window;
    }

    void Walk(const WindowRow& row) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> problems;
        bool walkedWhileOpen = false;
        QWidget* window = OpenToWalk(
            row,
            [&](QWidget* modal) {
                const std::string placed = OffCentre(modal, row);
                problems = CheckWindow(modal, row);
                problems.push_back(placed);
            },
            walkedWhileOpen);
        walked::Record(row.Name, met);
        if (!walkedWhileOpen) {
            if (!window) {
                ADD_FAILURE() << row.Name << " did not open; messages: " << prompter.History().size();
                for (const auto& m : prompter.History())
                    std::cout << "  message: " << m.Title << ": " << m.Text << std::endl;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) {
                        std::cout << "  shown: " << w->objectName().toStdString() << std::endl;
                        for (auto* l : w->findChildren<QLabel*>())
                            if (l->isVisible()) std::cout << "    " << l->text().toStdString() << std::endl;
                    }
                return;
            }
            const std::string placed = OffCentre(window, row);
            problems = CheckWindow(window, row);
            problems.push_back(placed);
        }
        std::erase(problems, std::string());
        for (const auto& loss : LossByDefault(prompter.History()))
            problems.push_back(loss);
        std::string all;
        for (const auto& p : problems)
            all += "\n    " + p;
        if (!problems.empty()) ADD_FAILURE() << row.Name << ":" << all;
    }
};

std::function<QWidget*(WindowWalker&)> FromViewCard(int card, const char* name);

// The windows walked, one test each (filter by name: WindowWalk/Walks.Wizard_EOY1).
const std::vector<WindowRow>& Rows() {
    static const std::vector<WindowRow> rows = {
        // The end-of-year e-filing wizard, page by page.
        {"Wizard_EOY1", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY1"); }},
        {"Wizard_EOY2", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY2"); }},
        {"Wizard_EOY3", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY3"); }},
        {"Wizard_EOY4", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY4"); }},
        {"Wizard_EOY5", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY5"); }},
        {"Wizard_EOY6", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY6"); }},
        {"Wizard_EOY7", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY7"); }},
        {"Wizard_EOY7a", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY7a"); }},
        {"Wizard_EOY7b", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY7b"); }, "box"},
        {"Wizard_EOY_CessationDate",
         [](WindowWalker& t) -> QWidget* {
             if (QWidget* page = t.EndOfYearPage("Wizard_EOY7b")) {
                 // F6 belongs to the page's window: on a real display the key waits for the window
                 // manager to make the page the active window, as a clerk's key press does (a window
                 // counts as active for Qt's own wait while the one it stands in front of has the keys).
                 if (!QTest::qWaitFor([page] { return QApplication::activeWindow() == page; }, 10000))
                     ADD_FAILURE() << "the end-of-year page never became the active window";
                 QTest::keyClick(page->focusWidget() ? page->focusWidget() : page, Qt::Key_F6);
             }
             return nullptr;
         },
         "box"},
        {"Wizard_EOY8", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY8"); }, "StartTransmission"},
        {"Wizard_EOY10", // the receipt page, after the stand-in accepted the return
         [](WindowWalker& t) {
             return t.AfterSending(t.EndOfYearPage("Wizard_EOY8"), "StartTransmission", "Wizard_EOY10",
                                   {platform::Answer::Yes});
         }},
        {"Wizard_EOY12", // HMRC gave no answer within the hour
         [](WindowWalker& t) { return t.HandedOn(t.EndOfYearPage("Wizard_EOY8"), "Wizard_EOY12"); }},
        // The amendment's pages, from the first page.
        {"Wizard_EOYAmend1",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY1"), "Wizard_EOYAmend1", true);
         }},
        {"Wizard_EOYAmend2",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY1"), "Wizard_EOYAmend2", true);
         }},
        {"Wizard_EOYAmend3",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY1"), "Wizard_EOYAmend3", true);
         }},
        {"Wizard_EOYAmend4",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY8"), "Wizard_EOYAmend4", true);
         }},
        // The P38A wizard, its list and the entry of one person.
        {"Wizard_EOY_P381", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY_P381", 1); }},
        {"Wizard_EOY_P382", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY_P382", 1); }},
        {"Wizard_EOY_P38EmployeeDetailsfrm",
         [](WindowWalker& t) {
             return t.Press(t.EndOfYearPage("Wizard_EOY_P382", 1), "AddButton",
                            "Wizard_EOY_P38EmployeeDetailsfrm");
         }},
        {"Wizard_EOY_P383", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY_P383", 1); }, "OK"},
        {"Wizard_EOY_P385", // the P38A accepted
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY_P383", 1), "Wizard_EOY_P385");
         }},
        // The Scottish agency's return file, from the end-of-year screen through its options.
        {"Wizard_SPPA",
         [](WindowWalker& t) -> QWidget* {
             t.session->Practice.PensionAgency = 2;
             t.session->Practice.PensionPracticeReference = "SP1234";
             QPointer<QTimer> guard;
             t.WhenModal("EndofYear_SPPASummaryfrm", [&t, &guard](QWidget* options) {
                 options->findChild<QRadioButton*>("SPPAOption2")->setChecked(true);
                 // Escape on the wizard leaves the end-of-year work: the options close with it.
                 guard = t.WhenModal(
                     "EndofYear_SPPASummaryfrm",
                     [](QWidget* back) {
                         ADD_FAILURE() << "the options stay open after the wizard's Escape";
                         back->close();
                     },
                     "Wizard_SPPA");
                 options->findChild<QAbstractButton*>("OK")->click();
             });
             QWidget* facilities = t.FromMenu("EndofYear", "EndofYear_MainFrm");
             t.Check(facilities, "EndOption3");
             t.Press(facilities, "OK", "Wizard_SPPA");
             delete guard;
             t.session->Practice.PensionAgency = 1;
             return nullptr;
         },
         "", "EndofYear_SPPASummaryfrm"},
        // Leavers and starters online.
        {"Wizard_P45Part1_1",
         [](WindowWalker& t) { return t.FromPrintCard("P45Option1", "Nurse", "Wizard_P45Part1_1"); }},
        {"Wizard_P45Part1_2", // the success page, after the stand-in accepted part 1
         [](WindowWalker& t) {
             return t.AfterSending(t.FromPrintCard("P45Option1", "Nurse", "Wizard_P45Part1_1"), "Next",
                                   "Wizard_P45Part1_2");
         }},
        {"Wizard_P46_1",
         [](WindowWalker& t) { return t.FromPrintCard("P46Option0", "Nightingale", "Wizard_P46_1"); }},
        {"Wizard_P45Part3_1",
         [](WindowWalker& t) { return t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"); }},
        {"Wizard_P45Part3_2",
         [](WindowWalker& t) {
             return t.Press(t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"), "Next",
                            "Wizard_P45Part3_2");
         }},
        {"Wizard_P45Part3_3", // the success page, after the stand-in accepted part 3
         [](WindowWalker& t) -> QWidget* {
             auto* entry = qobject_cast<efiling::ui::Wizard_P45Part3_2*>(
                 t.Press(t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"), "Next",
                         "Wizard_P45Part3_2"));
             if (!entry) return nullptr;
             entry->Text1[0]->setText("123");
             entry->Text1[1]->setText("AB456");
             entry->Text1[2]->setText("31/03/2007");
             entry->Week1Month1List->setCurrentIndex(0);
             entry->Text1[5]->setText("12");
             return t.AfterSending(entry, "Next", "Wizard_P45Part3_3");
         }},
        {"Wizard_P46_2", // after the stand-in accepted the P46
         [](WindowWalker& t) -> QWidget* {
             QWidget* first = t.FromPrintCard("P46Option0", "Nightingale", "Wizard_P46_1");
             t.Check(first, "Statement0");
             return t.AfterSending(first, "Next", "Wizard_P46_2");
         }},
        {"Wizard_EOY_PreviousSubmissionsFrm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* first = t.EndOfYearPage("Wizard_EOY1", 2);
             t.prompter.QueueAnswer(platform::Answer::Ok);
             return t.Press(first, "Next", "Wizard_EOY_PreviousSubmissionsFrm");
         }},
        // The monthly payrun's wizards.
        {"Wizard_XmasBonus",
         [](WindowWalker& t) -> QWidget* {
             QWidget* extras = t.FromGrid(payrun::ExtraPaymentsColumn);
             return extras ? t.NewWindow([&] { extras->findChild<QAbstractButton*>("XmasBonus")->click(); })
                           : nullptr;
         }},
        {"Wizard_SSP", [](WindowWalker& t) { return t.FromGrid(payrun::SSPColumn); }},
        {"Wizard_SSP page 2",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(t.FromGrid(payrun::SSPColumn));
             if (!wizard) return nullptr;
             wizard->NextBtn->click();
             QApplication::processEvents();
             return wizard->isVisible() ? wizard : nullptr;
         }},
        {"Wizard_SMP kind", [](WindowWalker& t) { return t.FromGrid(payrun::StatutoryPayColumn); }},
        {"Wizard_SMP scheme",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}});
         }},
        {"Wizard_SMP new scheme",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 0, -1}});
         }},
        {"Wizard_SMP new scheme average",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 0, -1}, {-1, -1, 0}});
         }},
        {"Wizard_SMP dates", [](WindowWalker& t) { return t.SmpSetUp(1); }},
        {"Wizard_SMP contract", [](WindowWalker& t) { return t.SmpSetUp(2); }},
        {"Wizard_SMP calculate", [](WindowWalker& t) { return t.SmpSetUp(3); }},
        {"Wizard_SMP pay",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(t.SmpSetUp(3));
             if (!wizard) return nullptr;
             wizard->CalculateButton->click();
             QApplication::processEvents();
             return wizard;
         }},
        {"Wizard_SMP old scheme",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 1, -1}});
         }},
        {"Wizard_SPP father",
         [](WindowWalker& t) { return t.AsSex(1, 1, [&] {
                                   return t.Smp({{1, -1, -1}});
                               }); }},
        {"Wizard_SAP",
         [](WindowWalker& t) {
             return t.Smp({{2, -1, -1}});
         }},
        {"Wizard_SMP_KITdays",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(t.Smp({{0, -1, -1}, {-1, 0, -1}}));
             return wizard ? t.NewWindow([&] { wizard->KITButton->click(); }) : nullptr;
         },
         "Cancel"}, // nothing is changed by a stray key
        {"Wizard_SMP_backdated",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(t.Smp({{0, -1, -1}, {-1, 0, -1}}));
             return wizard ? t.NewWindow([&] { wizard->BackdatedButton->click(); }) : nullptr;
         }},
        // The payrun grid's amount dialogs, their figures as they are shown.
        {"TemporaryAdjustments_GrossNetfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* salary = qobject_cast<payrun::ui::TemporaryAdjustments_SpecialCategoryFrm*>(
                 t.FromGrid(payrun::SalaryColumn));
             auto* calculator = salary ? qobject_cast<payrun::ui::TemporaryAdjustments_GrossNetfrm*>(
                                             t.NewWindow([&] { salary->Calculate->click(); }))
                                       : nullptr;
             if (!calculator) return nullptr;
             QTest::keyClicks(calculator->box[0], "1500");
             WindowWalker::PressByKey(calculator, Qt::Key_N); // Calculate Net
             if (!QTest::qWaitFor([&] { return !calculator->box[1]->text().isEmpty(); }, 10000))
                 ADD_FAILURE() << "Calculate Net showed no net amount";
             return calculator;
         }},
        {"TemporaryAdjustments_ReliefCategory1Frm",
         [](WindowWalker& t) { return t.FromGrid(payrun::ReliefColumn); }},
        {"TemporaryAdjustments_ReliefCategory2Frm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromGrid(payrun::ReliefColumn); }); }},
        {"TemporaryAdjustments_CashMultiplefrm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromGrid(payrun::CashColumn); }); }},
        {"TemporaryAdjustments_SpecialCategory2Frm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromGrid(payrun::SalaryColumn); }); }},
        {"TemporaryAdjustments_Registrarfrm",
         [](WindowWalker& t) { return t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }); }},
        {"TemporaryAdjustments_BackDatedFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* registrar = qobject_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(
                 t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }));
             return registrar ? t.NewWindow([&] { registrar->Backdated->click(); }) : nullptr;
         }},
        {"TemporaryAdjustments_BackDatedCarFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* registrar = qobject_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(
                 t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }));
             return registrar ? t.NewWindow([&] { registrar->BackDatedCar->click(); }) : nullptr;
         }},
        // Pay details: the one-post and several-posts forms and an attachment order being added.
        {"PayDetails_Category1frm",
         [](WindowWalker& t) { return t.AsKind(1, [&] { return t.FromEmployee("PayDetailsBtn"); }); }},
        {"PayDetails_Category2frm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromEmployee("PayDetailsBtn"); }); },
         "Cancel"},
        {"PayDetails_Attachment2frm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* pay = t.FromEmployee("PayDetailsBtn");
             auto* attach = pay ? pay->findChild<QAbstractButton*>("AttachmentBtn") : nullptr;
             QWidget* list = attach ? t.NewWindow([&] { attach->click(); }) : nullptr;
             auto* add = list ? list->findChild<QPushButton*>("Add") : nullptr;
             if (add) {
                 QApplication::setActiveWindow(list);
                 add->setFocus();
                 QTest::keyClick(add, Qt::Key_Return);
                 QApplication::processEvents();
             }
             return t.Shown("PayDetails_Attachment2frm");
         }},
        // Bank details, a new account and a building society's.
        {"Employee_BankingFrm", [](WindowWalker& t) { return t.BankingDetails(false); }},
        {"Employee_BankingFrm society", [](WindowWalker& t) { return t.BankingDetails(true); },
         "box0"},
        // Starters.
        {"CumulativeWizard",
         [](WindowWalker& t) -> QWidget* {
             QWidget* employee = t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
             return employee ? t.NewWindow([&] { employee->findChild<QAbstractButton*>("CummBtn")->click(); })
                             : nullptr;
         }},
        // The starter's P45 page: a new employee, with a P45.
        {"Wizard_Cumulative_New_Joiner_P45",
         [](WindowWalker& t) -> QWidget* {
             QWidget* employee = t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
             QWidget* page =
                 employee ? t.NewWindow([&] { employee->findChild<QAbstractButton*>("CummBtn")->click(); })
                          : nullptr;
             for (int step = 0; page && step < 2; ++step) {
                 const auto options = page->findChildren<QRadioButton*>();
                 if (!options.empty()) options.front()->setChecked(true);
                 t.Press(page, "NextBtn", "");
                 page = t.Shown("Wizard_Cumulative_New_Joiner_P45");
                 if (!page)
                     for (QWidget* w : QApplication::topLevelWidgets())
                         if (w->isVisible() && w->objectName().startsWith("Wizard_Cumulative")) page = w;
             }
             return page && page->objectName() == "Wizard_Cumulative_New_Joiner_P45" ? page : nullptr;
         }},
        // HMRC messages.
        {"DPS_Summary_Table_Frm",
         [](WindowWalker& t) { return t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"); }},
        {"DPS_RefreshListFrm",
         [](WindowWalker& t) {
             return t.Press(t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"), "RefreshList",
                            "DPS_RefreshListFrm");
         }},
        // Backup to and restore from another site.
        {"Backup_OtherBackupSiteFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* backup =
                 qobject_cast<backup::ui::Backup_MainFrm*>(t.FromMenu("BackupRestore", "Backup_MainFrm"));
             if (!backup) return nullptr;
             backup->BackuporRestoreOption[0]->click();
             t.Check(backup, "SiteOption2");
             return t.Press(backup, "OK", "Backup_OtherBackupSiteFrm");
         }},
        {"Backup_OtherRestoreSiteFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* backup =
                 qobject_cast<backup::ui::Backup_MainFrm*>(t.FromMenu("BackupRestore", "Backup_MainFrm"));
             if (!backup) return nullptr;
             backup->BackuporRestoreOption[1]->click();
             t.Check(backup, "SiteOption2");
             return t.Press(backup, "OK", "Backup_OtherRestoreSiteFrm");
         }},
        // A restore from the floppy drive asks for the practice manager's password over the backup
        // screen once the backup's date is confirmed.
        {"PracticeManagerPassword",
         [](WindowWalker& t) -> QWidget* {
             TempFolder floppy;
             QFile stamp(QString::fromStdString((floppy.Path / "90dates.p07").string()));
             if (!stamp.open(QIODevice::WriteOnly)) return nullptr;
             stamp.write("2007.3\r\n14/12/2007\r\n");
             stamp.close();
             qputenv("PAYROLL_FLOPPY_DRIVE", QByteArray::fromStdString(floppy.Path.string()));
             auto* backup =
                 qobject_cast<backup::ui::Backup_MainFrm*>(t.FromMenu("BackupRestore", "Backup_MainFrm"));
             if (backup) {
                 backup->BackuporRestoreOption[1]->click();
                 t.Check(backup, "SiteOption0");
                 t.prompter.QueueAnswer(platform::Answer::Ok);  // the disc is in the drive
                 t.prompter.QueueAnswer(platform::Answer::Yes); // the backup of that date
                 t.Press(backup, "OK", "PracticeManagerPassword");
             }
             qunsetenv("PAYROLL_FLOPPY_DRIVE");
             return nullptr;
         }},
        // The scheduler's dialogs, for the first employee of its chart.
        {"Scheduler_AllocatePatternFrm", [](WindowWalker& t) { return t.FromScheduler(0); }},
        {"Scheduler_AddHolidayFrm", [](WindowWalker& t) { return t.FromScheduler(1); }},
        {"Scheduler_CountFrm", [](WindowWalker& t) { return t.FromScheduler(2); }},
        {"Scheduler_SetupFrm", [](WindowWalker& t) { return t.FromScheduler(8); }, "Cancel"},
        {"Scheduler month calendar",
         [](WindowWalker& t) -> QWidget* {
             auto* scheduler = qobject_cast<scheduler::ui::Scheduler_MainFrm*>(
                 t.FromMenu("Scheduler", "Scheduler_MainFrm"));
             if (!scheduler) return nullptr;
             scheduler->Schedbutton[5]->click();
             return scheduler;
         }},
        // The views the budget, P11 and P32 cards open.
        {"ViewOutput_Budgetfrm", FromViewCard(views::ui::ViewOutput_MainFrm::Budgets, "ViewOutput_Budgetfrm"),
         "Cancel"},
        {"ViewOutput_P11frm", FromViewCard(views::ui::ViewOutput_MainFrm::P11, "ViewOutput_P11frm")},
        {"ViewOutput_P32frm", FromViewCard(views::ui::ViewOutput_MainFrm::P32, "ViewOutput_P32frm"),
         "Cancel"},
        // The employee's pension.
        {"Employee_PensionFrm", [](WindowWalker& t) { return t.FromEmployee("PensionBtn"); }},
        // The practice's contract alerts, and a public holiday added in the scheduler's set-up.
        {"Alerts_PracticeMainfrm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* alerts = t.FromMenu("Contract", "Alerts_FromMainMenufrm");
             t.Check(alerts, "TypeOption0");
             return t.Press(alerts, "OK", "Alerts_PracticeMainfrm");
         }},
        {"Scheduler public holiday",
         [](WindowWalker& t) -> QWidget* {
             QWidget* setup = t.FromScheduler(8);
             return setup ? t.NewWindow([&] { setup->findChild<QAbstractButton*>("Add")->click(); })
                          : nullptr;
         }},
        // The personal profile and its screens.
        {"PersonalProfile_Mainfrm", [](WindowWalker& t) { return t.Profile(); }},
        {"PersonalProfile_Photographfrm", [](WindowWalker& t) { return t.FromProfile(0); }},
        {"PersonalProfile_Emergencyfrm", [](WindowWalker& t) { return t.FromProfile(2); }},
        {"Appraisal list", [](WindowWalker& t) { return t.FromProfile(5); }},
        {"CPR list", [](WindowWalker& t) { return t.FromProfile(8); }},
        {"Attached documents", [](WindowWalker& t) { return t.FromProfile(12); }},
        {"Appraisal entry", [](WindowWalker& t) { return t.FromProfileList(5); }},
        // Contract alerts, the compliance unit file and the SSP diary.
        {"Alerts_FromMainMenufrm",
         [](WindowWalker& t) { return t.FromMenu("Contract", "Alerts_FromMainMenufrm"); }},
        {"Wizard_Compliance",
         [](WindowWalker& t) -> QWidget* {
             auto* menu = qobject_cast<printing::ui::PrintOutput_Mainfrm*>(
                 t.FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
             if (!menu || !menu->OtherCards.count(3)) return nullptr;
             auto* card = dynamic_cast<printing::ui::P11Card*>(menu->OtherCards.at(3));
             if (!card) return nullptr;
             menu->findChild<QTabWidget*>()->setCurrentWidget(card);
             card->OptionDeduct[3]->click();
             return t.NewWindow([&] { card->OK->click(); });
         }},
        {"Wizard_SSPDiaryfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(t.FromGrid(payrun::SSPColumn));
             return wizard ? t.NewWindow([&] { wizard->UseDiaryButton->click(); }) : nullptr;
         }},
        {"SSP diary dates",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(t.FromGrid(payrun::SSPColumn));
             QWidget* diary = wizard ? t.NewWindow([&] { wizard->UseDiaryButton->click(); }) : nullptr;
             auto* add = diary ? diary->findChild<QAbstractButton*>() : nullptr;
             for (auto* b : diary ? diary->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
                 if (ShownText(b->text()) == "Add") add = b;
             return add ? t.NewWindow([&] { add->click(); }) : nullptr;
         }},
        // A marked period's dates, opened by Enter on one of its days.
        {"SSP diary period",
         [](WindowWalker& t) -> QWidget* {
             auto* diary = t.SspDiary();
             const auto first = common::SerialOf("10/04/2007"), last = common::SerialOf("13/04/2007");
             if (!diary || !first || !last) return nullptr;
             diary->SetPeriod(*first, *last);
             const QPoint cell =
                 statutory::ui::Wizard_SSPDiaryfrm::CellOfDate(*first + 1, diary->Model.Period());
             QApplication::setActiveWindow(diary);
             diary->CurrentDiary->setFocus();
             diary->CurrentDiary->setCurrentCell(cell.y(), cell.x());
             return t.NewWindow([&] { QTest::keyClick(diary->CurrentDiary, Qt::Key_Return); });
         }},
        // The previous absence's dates, from the diary's Previous button.
        {"SSP diary previous",
         [](WindowWalker& t) -> QWidget* {
             auto* diary = t.SspDiary();
             return diary ? t.NewWindow([&] { diary->PreviousButton->click(); }) : nullptr;
         }},
        // The month's summary, for August: both employees paid. July and September are paid too, so the
        // arrow stepping the month list lands on a month with payslips (a month without closes the view).
        {"ViewOutput_SummaryFrm",
         [](WindowWalker& t) -> QWidget* {
             for (int period : {4, 5, 6})
                 for (int slot : {1, 2}) {
                     store::MonthlyRecord month = store::BlankMonthly();
                     store::SetInUse(month.InUse, true);
                     t.session->Data.WriteMonthlyRecord(slot, period, month);
                 }
             auto* view =
                 qobject_cast<views::ui::ViewOutput_MainFrm*>(t.FromMenu("ViewBtn", "ViewOutput_MainFrm"));
             if (!view) return nullptr;
             view->ViewTab->setCurrentIndex(2);
             view->Combo3->setCurrentIndex(4);
             return t.NewWindow([&] { view->OK2->click(); });
         }},
        // A payslip of August, both employees paid.
        {"ViewOutput_Payslipfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* view = t.ViewScreenOnAugust(views::ui::ViewOutput_MainFrm::Payslips);
             return view ? t.NewWindow([&] { view->OK1->click(); }) : nullptr;
         },
         "Cancel"},
    };
    return rows;
}

std::string RowTestName(const testing::TestParamInfo<WindowRow>& info) {
    std::string name;
    for (const char c : std::string(info.param.Name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class WindowWalk : public WindowWalker, public testing::WithParamInterface<WindowRow> {};

TEST_P(WindowWalk, IsOnTheScreenAndWorksByKeys) {
    Walk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Walks, WindowWalk, testing::ValuesIn(Rows()), RowTestName);

// The windows the refusal walk tries beside the walk's own: the main menu's screens (each card of one
// with cards), the grid's dialogs, the personal profile's screens and the bank card's dates, which show
// only for giro slips and for a bank file.
const std::vector<WindowRow>& RefusalRows() {
    static std::deque<std::string> names; // the rows' names stay as long as the rows
    const auto Named = [](const char* kind, int number) {
        return names.emplace_back(kind + std::to_string(number)).c_str();
    };
    static const std::vector<WindowRow> rows = [&] {
        std::vector<WindowRow> more = {
            {"Employee_MainDetailsFrm new",
             [](WindowWalker& t) { return t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm"); }},
            {"Employee_MainDetailsFrm",
             [](WindowWalker& t) -> QWidget* {
                 auto* chooser = qobject_cast<app::ui::MainMenu_ChooseEmployeefrm*>(
                     t.FromMenu("ChangeEmployeeButton", "MainMenu_ChooseEmployeefrm"));
                 if (!chooser) return nullptr;
                 emit chooser->EmployeeCombo->activated(0);
                 return t.Shown("Employee_MainDetailsFrm");
             }},
            {"Employee_WorkPatternFrm", [](WindowWalker& t) { return t.FromEmployee("WorkPatternBtn"); }},
            {"Employee_LeavingDateFrm",
             [](WindowWalker& t) { return t.FromMenu("Leave_Btn", "Employee_LeavingDateFrm"); }},
            {"MainMenu_SelectMonthFrm",
             [](WindowWalker& t) { return t.FromMenu("Calculate", "MainMenu_SelectMonthFrm"); }},
            {"PrintOutput_Mainfrm",
             [](WindowWalker& t) { return t.FromMenu("PrintBtn", "PrintOutput_Mainfrm"); }},
            {"ViewOutput_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("ViewBtn", "ViewOutput_MainFrm"); }},
            {"SetupOptions_Mainfrm",
             [](WindowWalker& t) { return t.FromMenu("Setup", "SetupOptions_Mainfrm"); }},
            {"EndofYear_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("EndofYear", "EndofYear_MainFrm"); }},
            {"CorrectErrors_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("CorrectErrors", "CorrectErrors_MainFrm"); }},
            {"Backup_MainFrm", [](WindowWalker& t) { return t.FromMenu("BackupRestore", "Backup_MainFrm"); }},
            {"Scheduler_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("Scheduler", "Scheduler_MainFrm"); }},
            {"Bank card giro slips", [](WindowWalker& t) { return t.BankCardFor(0); }},
            {"Bank card bank file", [](WindowWalker& t) { return t.BankCardFor(2); }},
        };
        for (int column : {payrun::OvertimeColumn, payrun::CashColumn, payrun::ExtraPaymentsColumn,
                           payrun::ExtraDeductionsColumn})
            more.push_back(
                {Named("grid cell ", column), [column](WindowWalker& t) { return t.FromGrid(column); }});
        for (int button : {1, 3, 4, 9})
            more.push_back(
                {Named("profile ", button), [button](WindowWalker& t) { return t.FromProfile(button); }});
        for (int button : {6, 7, 10, 11})
            more.push_back({Named("profile list entry ", button),
                            [button](WindowWalker& t) { return t.FromProfileList(button); }});
        return more;
    }();
    return rows;
}

// A walker of its own for each window, on a practice of its own.
class FreshWalker : public WindowWalker {
    void TestBody() override {}
};

// Opens the view screen from the menu and the view of its card.
std::function<QWidget*(WindowWalker&)> FromViewCard(int card, const char* name) {
    return [=](WindowWalker& t) -> QWidget* {
        auto* view =
            qobject_cast<views::ui::ViewOutput_MainFrm*>(t.FromMenu("ViewBtn", "ViewOutput_MainFrm"));
        if (!view) return nullptr;
        view->ViewTab->setCurrentIndex(card);
        QApplication::processEvents();
        return t.Shown(name);
    };
}

// Opens each case's window on a walker and practice of its own, as a screen closed leaves its opener's
// state behind, and hands it to `check` with its walker.
template <class Cases, class Check>
void EachOnAWalkerOfItsOwn(WindowWalker& suite, const Cases& cases, const Check& check) {
    suite.CloseAllButMain();
    suite.mainWindow.reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshWalker walker;
        walker.SetUp();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        QWidget* window = c.Open(walker);
        ASSERT_NE(window, nullptr);
        check(c, walker, window);
        walker.TearDown();
    }
}

// ctest runs the refusal walk in parts side by side, each on a display of its own: PAYROLL_TEST_PART "i/n"
// keeps every n-th window from the i-th. Says the part (" (part i of n)"), "" for the whole walk, or
// nothing where the part is not one.
std::optional<std::string> KeepThisPartsRows(std::vector<WindowRow>& rows) {
    const char* part = std::getenv("PAYROLL_TEST_PART");
    if (!part) return "";
    int i = 0, n = 0;
    char rest = 0;
    if (std::sscanf(part, "%d/%d%c", &i, &n, &rest) != 2 || n < 1 || i < 1 || i > n) return std::nullopt;
    std::vector<WindowRow> kept;
    for (std::size_t row = i - 1; row < rows.size(); row += n)
        kept.push_back(rows[row]);
    rows = std::move(kept);
    return " (part " + std::to_string(i) + " of " + std::to_string(n) + ")";
}

// The main menu's buttons that open no screen of the walk's kind, each with why.
const std::map<std::string, std::string>& MenuButtonsNotWalked() {
    static const std::map<std::string, std::string> buttons = {
        {"Quit", "ends the program"},
        {"Help", "opens the help window, which the help window's own tests walk"},
        {"AccountsTransfer", "opens nothing but a message until the accounts link is set up"},
    };
    return buttons;
}

// The menu's buttons whose screens the screen walker walks card by card (ScreenWalkerTest.cpp): met by the
// walks, not walked twice.
const std::set<std::string>& MenuScreensOfTheScreenWalker() {
    static const std::set<std::string> buttons = {"NewEmployeeButton",
                                                  "ChangeEmployeeButton",
                                                  "Leave_Btn",
                                                  "Calculate",
                                                  "PrintBtn",
                                                  "ViewBtn",
                                                  "Setup",
                                                  "EndofYear",
                                                  "CorrectErrors",
                                                  "BackupRestore"};
    return buttons;
}

// The generic route: one row for each button of the main menu as it stands (but those named above), opening
// whatever the button opens. A screen a new button opens is walked without a row of its own.
std::vector<WindowRow> MenuRows(const app::ui::MainMenuFrm& menu) {
    static std::deque<std::string> names; // the rows' names stay as long as the rows
    std::vector<WindowRow> rows;
    for (const QPushButton* b : menu.findChildren<QPushButton*>()) {
        const std::string button = b->objectName().toStdString();
        if (button.empty() || MenuButtonsNotWalked().count(button)) continue;
        rows.push_back({names.emplace_back("menu " + button).c_str(), [button](WindowWalker& t) -> QWidget* {
                            auto* pressed = t.Menu()->findChild<QPushButton*>(QString::fromStdString(button));
                            return pressed ? t.NewWindow([&] { QTest::mouseClick(pressed, Qt::LeftButton); })
                                           : nullptr;
                        }});
    }
    return rows;
}

// What the walk of the menu's screens found: each screen walked (the row, then its window's name) and the
// problems of each.
struct MenuWalk {
    std::vector<std::pair<std::string, std::string>> Walked;
    std::map<std::string, std::vector<std::string>> Problems;
};

// Walks every screen the main menu's buttons open that no row walks already, each on a walker and practice
// of its own; `plant` is given each walker once it is set up, and `only` (where given) names the one row
// of the menu's route to walk.
MenuWalk WalkMenuScreens(WindowWalker& suite, const std::function<void(WindowWalker&)>& plant = {},
                         const std::string& only = "") {
    std::set<std::string> rowNames;
    for (const WindowRow& row : Rows())
        rowNames.insert(row.Name);
    suite.CloseAllButMain();
    suite.mainWindow.reset();
    MenuWalk walk;
    std::vector<WindowRow> rows;
    {
        FreshWalker lister;
        lister.SetUp();
        if (testing::Test::HasFatalFailure()) return walk;
        if (plant) plant(lister);
        rows = MenuRows(*lister.Menu());
        lister.TearDown();
    }
    for (const WindowRow& row : rows) {
        if (MenuScreensOfTheScreenWalker().count(std::string(row.Name).substr(5))) continue;
        if (!only.empty() && row.Name != only) continue;
        SCOPED_TRACE(row.Name);
        FreshWalker walker;
        walker.SetUp();
        if (testing::Test::HasFatalFailure()) return walk;
        if (plant) plant(walker);
        auto check = [&](QWidget* window) {
            const std::string name = window->objectName().toStdString();
            if (rowNames.count(name)) return; // walked by its own row
            walk.Walked.emplace_back(row.Name, name);
            auto& problems = walk.Problems[row.Name];
            problems = CheckWindow(window, row);
            std::erase(problems, std::string());
        };
        bool walkedWhileOpen = false;
        QWidget* window = walker.OpenToWalk(row, check, walkedWhileOpen);
        if (!plant) walked::Record(row.Name, walker.met);
        if (!walkedWhileOpen && window) check(window);
        if (!walkedWhileOpen && !window) walk.Problems[row.Name].push_back("the button opened no window");
        for (const auto& loss : LossByDefault(walker.prompter.History()))
            walk.Problems[row.Name].push_back(loss);
        walker.TearDown();
    }
    return walk;
}

// Every screen the main menu opens is walked, by its row or by the menu's own route.
TEST_F(WindowWalker, EveryMenuScreenIsWalked) {
    const MenuWalk walk = WalkMenuScreens(*this);
    EXPECT_FALSE(walk.Walked.empty());
    std::string all;
    for (const auto& [row, problems] : walk.Problems)
        for (const auto& p : problems)
            all += "\n    " + row + ": " + p;
    EXPECT_TRUE(all.empty()) << all;
}

// A screen planted for the walk's own tests: one box with its caption, the box in a row of its own (a
// layout inside the window's), and OK and Cancel. Tied: the caption made with its box (common::ui::Caption);
// untied: a plain label, as a caption whose letter reaches nothing.
class PlantedScreen : public QDialog {
  public:
    PlantedScreen(bool tied, QWidget* parent) : QDialog(parent) {
        setObjectName(tied ? "PlantedTiedFrm" : "PlantedUntiedFrm");
        setWindowTitle("Planted");
        auto* layout = new QVBoxLayout(this);
        auto* box = new common::ui::EntryBox(this);
        box->setObjectName("PlantedBox");
        layout->addWidget(tied ? common::ui::Caption("&Planted box", box, this)
                               : new QLabel("&Planted box", this));
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addStretch();
        layout->addLayout(row);
        auto* buttons = new QHBoxLayout;
        auto* ok = new QPushButton("OK", this);
        auto* cancel = new QPushButton("Cancel", this);
        ok->setObjectName("OK");
        cancel->setObjectName("Cancel");
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        box->SetNext(ok);
        connect(ok, &QPushButton::clicked, this, &QWidget::close);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        common::ui::ScreenKeys::Attach(this, ok, cancel);
        box->setFocus();
    }
};

// Plants a button on the main menu that opens a planted screen as the program opens its screens.
void PlantMenuButton(WindowWalker& t, bool tied) {
    auto* button = new QPushButton("Planted", t.Menu());
    button->setObjectName(tied ? "PlantedTied" : "PlantedUntied");
    button->show();
    QObject::connect(button, &QPushButton::clicked, t.Menu(), [button, tied] {
        auto* screen = common::ui::NewScreen<PlantedScreen>(button, tied);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        common::ui::OpenScreen(*screen, button, {});
    });
}

// The menu's route walks a screen no row names: a planted one is walked, and its caption whose box stands
// in a layout of its own fails the walk unless the caption was made with its box.
TEST_F(WindowWalker, TheMenuRouteWalksAPlantedScreenWithoutARow) {
    for (const bool tied : {false, true}) {
        SCOPED_TRACE(tied ? "tied" : "untied");
        const std::string row = tied ? "menu PlantedTied" : "menu PlantedUntied";
        // The menu's other screens are walked by EveryMenuScreenIsWalked.
        const MenuWalk walk =
            WalkMenuScreens(*this, [tied](WindowWalker& t) { PlantMenuButton(t, tied); }, row);
        const auto walked = std::find_if(walk.Walked.begin(), walk.Walked.end(),
                                         [&](const auto& w) { return w.first == row; });
        ASSERT_NE(walked, walk.Walked.end()) << "the planted screen was not walked";
        EXPECT_EQ(walked->second, tied ? "PlantedTiedFrm" : "PlantedUntiedFrm");
        const auto& problems = walk.Problems.at(row);
        std::string all;
        for (const auto& p : problems)
            all += "\n    " + p;
        const bool caption = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
            return p.find("Planted box") != std::string::npos;
        });
        if (tied) {
            EXPECT_TRUE(problems.empty()) << all;
        } else {
            EXPECT_TRUE(caption) << "the untied caption passed the walk:" << all;
        }
    }
}

// The widget classes of the screen libraries no walk meets, each with why.
const std::map<std::string, std::string>& OutOfReach() {
    static const std::map<std::string, std::string> named = {
        // Out of the walk's reach.
        {"app::ui::HelpWindow", "the help: every walked window opens it by F1 and stands beside it "
                                "(CheckWindow), and the help window's own tests try it"},
        {"app::ui::Miscellaneous_SetIRTest",
         "the service mode's test switch, opened by a hidden key of the menu, never by the clerk's work"},
        {"common::ui::Miscellaneous_CalendarFrm", "the calendar a date box's button drops down: a popup of "
                                                  "that box, placed and tried by the calendar tests"},
        {"common::ui::Miscellaneous_WordLoadingfrm", "a notice standing only while a document loads"},
        {"efiling::ui::DPS_Loadingfrm", "a notice standing only while HMRC's messages load"},
        {"efiling::ui::Wizard_EFiling_Transmission",
         "stands only while a return is sent; the walk waits for it to go"},
        // No row yet: opened from where each says.
        {"accounts::ui::Accounts_ChequeFrm",
         "no row yet: the accounts transfer screen (src/accounts/ui/Accounts_TransferWindowsFrm.cpp)"},
        {"accounts::ui::Accounts_EmployeeDataFrm", "no row yet: the menu's accounts transfer, with the "
                                                   "accounts link set up (src/app/ui/AccountsScreens.cpp)"},
        {"accounts::ui::Accounts_NoAccountsDetailsfrm",
         "no row yet: the accounts transfer screen (src/accounts/ui/Accounts_TransferWindowsFrm.cpp)"},
        {"accounts::ui::Accounts_TransferWindowsFrm",
         "no row yet: the menu's accounts transfer, with the accounts link set up "
         "(src/app/ui/AccountsScreens.cpp)"},
        {"app::ui::Miscellaneous_CheckPasswordFrm", "no row yet: the corrections and the scheduler, once a "
                                                    "password is set (src/app/ui/CorrectionScreens.cpp)"},
        {"backup::ui::Backup_CDFormFrm",
         "no row yet: the backup screen's CD option (src/backup/ui/Backup_MainFrm.cpp)"},
        {"backup::ui::Backup_EmergencyZipFrm",
         "no row yet: the backup screen (src/backup/ui/Backup_MainFrm.cpp)"},
        {"backup::ui::Backup_RestoreCDForm",
         "no row yet: the backup screen's CD restore (src/backup/ui/Backup_MainFrm.cpp)"},
        {"common::ui::FolderChooserFrm", "no row yet: the compliance and SPPA file choosers "
                                         "(Browse_ComplianceFile, Browse_SPPAfile), met with them"},
        {"correction::ui::CorrectErrors_CorrectNICfrm",
         "no row yet: the corrections screen (src/correction/ui/CorrectErrors_MainFrm.cpp)"},
        {"correction::ui::CorrectErrors_ReSetBudgetsFrm",
         "no row yet: the corrections screen (src/correction/ui/CorrectErrors_MainFrm.cpp)"},
        {"efiling::ui::Browse_ComplianceFile",
         "no row yet: the compliance wizard (src/efiling/ui/Wizard_Compliance.cpp)"},
        {"efiling::ui::DPS_FailureFrm",
         "no row yet: HMRC's messages shown as a page (src/efiling/ui/DPS_Summary_WebLayout_frm.cpp)"},
        {"efiling::ui::DPS_SuccessFrm",
         "no row yet: HMRC's messages shown as a page (src/efiling/ui/DPS_Summary_WebLayout_frm.cpp)"},
        {"efiling::ui::DPS_Summary_WebLayout_frm",
         "no row yet: HMRC's messages list (src/efiling/ui/DPS_Summary_Table_Frm.cpp)"},
        {"efiling::ui::DpsOutcomeScreen",
         "no row yet: the base of DPS_FailureFrm and DPS_SuccessFrm, met with them"},
        {"efiling::ui::Wizard_Efiling_Transmission_Failure",
         "no row yet: a sending HMRC refuses (src/efiling/ui/Wizard_EFiling_Transmission.cpp)"},
        {"employees::ui::Employee_BigPictureFrm",
         "no row yet: the employee screen's photograph (src/employees/ui/Employee_MainDetailsFrm.cpp)"},
        {"endofyear::ui::EndofYear_TypeofPrintedOutputFrm",
         "no row yet: the end-of-year screen's printed returns (src/app/ui/EndOfYearScreens.cpp)"},
        {"endofyear::ui::Wizard_EOY_P35_1",
         "no row yet: the printed P35 (src/endofyear/ui/EndofYear_TypeofPrintedOutputFrm.cpp)"},
        {"endofyear::ui::Wizard_EOY_P35_2",
         "no row yet: the printed P35's pages (src/endofyear/ui/Wizard_EOY_P35.cpp)"},
        {"endofyear::ui::Wizard_EOY_P35_3",
         "no row yet: the printed P35's pages (src/endofyear/ui/Wizard_EOY_P35.cpp)"},
        {"endofyear::ui::Wizard_EOY_P35_4",
         "no row yet: the printed P35's pages (src/endofyear/ui/Wizard_EOY_P35.cpp)"},
        {"endofyear::ui::Wizard_EOY_P35_Page",
         "no row yet: the base of the printed P35's pages, met with them"},
        {"paydetails::ui::AssistantForm", "no row yet: the base of PayDetails_Assistantfrm, met with it"},
        {"paydetails::ui::ExtrasListForm",
         "no row yet: the base of the extra payments and deductions lists, met with them"},
        {"paydetails::ui::PayDetails_Assistant2frm", "no row yet: pay details for an assistant with several "
                                                     "posts (src/paydetails/ui/PayDetailsLink.cpp)"},
        {"paydetails::ui::PayDetails_Assistantfrm",
         "no row yet: pay details for an assistant (src/paydetails/ui/PayDetailsLink.cpp)"},
        {"paydetails::ui::PayDetails_Category2Budgetfrm",
         "no row yet: the several-posts pay details (src/paydetails/ui/PayDetails_Category2frm.cpp)"},
        {"paydetails::ui::PayDetails_ChildVouchersfrm",
         "no row yet: the pay details' child care vouchers (src/paydetails/ui/PayForm.cpp)"},
        {"paydetails::ui::PayDetails_DoctorPartnerfrm",
         "no row yet: pay details for a partner (src/paydetails/ui/PayDetailsLink.cpp)"},
        {"paydetails::ui::PayDetails_ExtraDeductionsfrm",
         "no row yet: the pay details' extra deductions (src/paydetails/ui/PayForm.cpp)"},
        {"paydetails::ui::PayDetails_ExtraPaymentsfrm",
         "no row yet: the pay details' extra payments (src/paydetails/ui/PayForm.cpp)"},
        {"paydetails::ui::PayDetails_Registrarfrm",
         "no row yet: pay details for a registrar (src/paydetails/ui/PayDetailsLink.cpp)"},
        {"paydetails::ui::PayDetails_SingleExtraDeductionFrm",
         "no row yet: the extra deductions list (src/paydetails/ui/PayDetails_ExtraPaymentsfrm.cpp)"},
        {"paydetails::ui::PayDetails_SingleExtraPaymentFrm",
         "no row yet: the extra payments list (src/paydetails/ui/PayDetails_ExtraPaymentsfrm.cpp)"},
        {"paydetails::ui::SingleExtraForm",
         "no row yet: the base of the single extra payment and deduction, met with them"},
        {"payrun::ui::Miscellaneous_AprilRerunFrm",
         "no row yet: the payrun's month choice for April run again (src/app/ui/PayrunScreens.cpp); the walk "
         "answers it on the way to the grid"},
        {"payrun::ui::PensionQuestion",
         "no row yet: the base of the grid's pension questions, met with them"},
        {"payrun::ui::TemporaryAdjustments_Assistant2SalaryFrm",
         "no row yet: the payrun grid, for an assistant with several posts "
         "(src/payrun/ui/TemporaryAdjustments_Mainfrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_BroadcastFrm",
         "no row yet: the payrun grid's message button (src/payrun/ui/TemporaryAdjustments_Mainfrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_CancelAdjfrm",
         "no row yet: the payrun grid (src/payrun/ui/TemporaryAdjustments_Mainfrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_IncrementFrm",
         "no row yet: the payrun grid, for an increment falling due"},
        {"payrun::ui::TemporaryAdjustments_PartnerFrm",
         "no row yet: the payrun grid, for a partner (src/payrun/ui/TemporaryAdjustments_Mainfrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm",
         "no row yet: the grid's salary of the month, with a pension "
         "(src/payrun/ui/TemporaryAdjustments_SalaryOfMonthFrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm",
         "no row yet: the grid's amounts, with a pension "
         "(src/payrun/ui/TemporaryAdjustments_PostAmountFrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_Pension_GeneralAdjustfrm",
         "no row yet: the payrun grid, with a pension (src/payrun/ui/TemporaryAdjustments_Mainfrm.cpp)"},
        {"payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm",
         "no row yet: the grid's overtime, with a pension "
         "(src/payrun/ui/TemporaryAdjustments_OvertimeFrm.cpp)"},
        {"pensions::ui::Browse_SPPAfile",
         "no row yet: the SPPA summary's file choice (src/pensions/ui/EndofYear_SPPASummaryfrm.cpp)"},
        {"pensions::ui::PrintOutput_FundMonthsfrm",
         "no row yet: the pension cards' months (src/pensions/ui/DataDumpCard.cpp, BudgetCard.cpp)"},
        {"personnel::ui::Alerts_AddAlertfrm",
         "no row yet: the alerts lists' Add (src/personnel/ui/Alerts_EmployeeMainfrm.cpp)"},
        {"personnel::ui::Alerts_Printfrm",
         "no row yet: the contract alerts screen's print (src/personnel/ui/Alerts_FromMainMenufrm.cpp)"},
        {"personnel::ui::Alerts_Warningfrm",
         "no row yet: an employee with an alert due (src/app/ui/PersonnelScreens.cpp)"},
        {"printing::ui::EmployeeChoice", "no row yet: the year-end stationery screens, met with them "
                                         "(src/printing/ui/StationeryPrintScreen.cpp)"},
        {"printing::ui::End0fYear_P60onBlankPaperFrm",
         "no row yet: the year-end stationery (src/printing/ui/YearEndStationeryScreens.cpp)"},
        {"printing::ui::EndofYear_PrintP14P60frm",
         "no row yet: the year-end stationery (src/printing/ui/YearEndStationeryScreens.cpp)"},
        {"printing::ui::EndofYear_SingleSheetP60frm",
         "no row yet: the year-end stationery (src/printing/ui/YearEndStationeryScreens.cpp)"},
        {"printing::ui::EndofYear_TypeofP60Frm",
         "no row yet: the year-end stationery (src/printing/ui/YearEndStationeryScreens.cpp)"},
        {"printing::ui::PositionCorrections", "no row yet: the year-end stationery screens, met with them "
                                              "(src/printing/ui/StationeryPrintScreen.cpp)"},
        {"printing::ui::PrintOutput_P45Frm", "no row yet: the printed P45 (src/app/ui/P45Screens.cpp)"},
        {"printing::ui::PrintOutput_PayslipDesign",
         "no row yet: the payslip design, from the print screen and setup card 1 "
         "(src/printing/ui/PrintOutput_Mainfrm.cpp)"},
        {"printing::ui::StationeryPrintScreen",
         "no row yet: the base of the year-end stationery screens, met with them"},
        {"scheduler::ui::BasicColourDialog",
         "no row yet: the scheduler set-up's colours (src/scheduler/ui/Scheduler_SetupFrm.cpp)"},
        {"scheduler::ui::Scheduler_PrintFrm",
         "no row yet: the scheduler's print (src/scheduler/ui/Scheduler_MainFrm.cpp)"},
        {"scheduler::ui::Scheduler_WarningFrm",
         "no row yet: the scheduler (src/scheduler/ui/Scheduler_MainFrm.cpp)"},
        {"setup::ui::SetupOptions_OldPayrollsfrm",
         "no row yet: setup card 15 (src/setup/ui/SetupCard_PreviousYears.cpp)"},
        {"setup::ui::SetupOptions_SetBudgets2frm",
         "no row yet: setup card 5 (src/setup/ui/SetupCard_Budgets.cpp)"},
        {"setup::ui::SetupOptions_TestFrm",
         "no row yet: setup card 13 (src/setup/ui/SetupCard_Appearance.cpp)"},
        {"statutory::ui::Wizard_SMPPreviousfrm",
         "no row yet: the maternity wizard's old scheme (src/statutory/ui/Wizard_SMP_OldScheme.cpp)"},
    };
    return named;
}

// The classes met opening every row's window and every screen of the menu (the windows shown on the way
// too), each on a walker of its own: as the walks recorded them, and a row none recorded opened here.
std::set<std::type_index> MetOnTheWalks(WindowWalker& suite) {
    std::vector<WindowRow> rows = Rows();
    rows.insert(rows.end(), RefusalRows().begin(), RefusalRows().end());
    const std::vector<WindowRow> menu = MenuRows(*suite.Menu());
    rows.insert(rows.end(), menu.begin(), menu.end());
    suite.CloseAllButMain();
    suite.mainWindow.reset();
    const auto compiled = screen_classes::CompiledWidgets();
    std::set<std::type_index> met;
    int opened = 0;
    for (const WindowRow& row : rows) {
        if (const auto recorded = walked::Read(row.Name, compiled)) {
            met.insert(recorded->begin(), recorded->end());
            continue;
        }
        FreshWalker walker;
        walker.SetUp();
        if (testing::Test::HasFatalFailure()) return met;
        bool walkedWhileOpen = false;
        walker.OpenToWalk(
            row, [](QWidget*) {}, walkedWhileOpen);
        walked::Record(row.Name, walker.met);
        met.insert(walker.met.begin(), walker.met.end());
        walker.TearDown();
        ++opened;
    }
    std::cout << rows.size() - opened << " of " << rows.size() << " rows met as the walks recorded them, "
              << opened << " opened here" << std::endl;
    return met;
}

// Every widget class the screen libraries compile is met on a walk (its window, a page or card of it, or a
// control in it), or named as out of the walk's reach with why.
TEST_F(WindowWalker, EveryCompiledScreenClassIsWalkedOrNamed) {
    const auto faults =
        screen_classes::ReachFaults(screen_classes::CompiledWidgets(), MetOnTheWalks(*this), OutOfReach());
    std::string all;
    for (const auto& f : faults)
        all += "\n    " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " classes:" << all;
}

// The reach check fails a compiled widget class that no walk met and that is not named, and a name that no
// longer stands; a class met, or named, passes.
TEST(WalkerChecks, FindAScreenClassNeitherWalkedNorNamed) {
    class PlantedWalked : public QWidget {};
    class PlantedNamed : public QWidget {};
    class PlantedNew : public QWidget {};
    const std::vector<screen_classes::Compiled> found = {
        {"planted::ui::PlantedWalked", &typeid(PlantedWalked)},
        {"planted::ui::PlantedNamed", &typeid(PlantedNamed)},
        {"planted::ui::PlantedNew", &typeid(PlantedNew)}};
    std::set<std::type_index> met;
    screen_classes::AddWithBases(typeid(PlantedWalked), met);
    EXPECT_TRUE(met.count(typeid(QWidget))) << "a class met brings its bases";
    const std::map<std::string, std::string> named = {{"planted::ui::PlantedNamed", "opened by nothing"},
                                                      {"planted::ui::Gone", "no longer compiled"}};
    const auto faults = screen_classes::ReachFaults(found, met, named);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].rfind("planted::ui::PlantedNew: compiled but never met", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("planted::ui::Gone: named as out of reach, but no longer compiled", 0), 0u)
        << faults[1];
    // The screen libraries' own list holds widgets, and a known screen among them.
    const auto widgets = screen_classes::CompiledWidgets();
    EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](const auto& c) {
        return *c.Type == typeid(statutory::ui::Wizard_SSPDiaryfrm);
    }));
    EXPECT_TRUE(std::all_of(widgets.begin(), widgets.end(), [](const auto& c) {
        return screen_classes::DerivesFrom(*c.Type, typeid(QWidget));
    }));
}

// Every box whose leaving is checked, given a value it refuses on a real display under a window manager,
// stops every way of ending the entry: no button acts, nothing is written, the window stays and the box
// keeps the focus. Run under a window manager only (registered so).
TEST_F(WindowWalker, ARefusedValueStopsEveryWayOfEndingTheEntry) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's messages";
    CloseAllButMain();
    mainWindow.reset();
    std::vector<WindowRow> rows = Rows();
    rows.insert(rows.end(), RefusalRows().begin(), RefusalRows().end());
    const std::optional<std::string> part = KeepThisPartsRows(rows);
    ASSERT_TRUE(part) << "PAYROLL_TEST_PART is \"" << std::getenv("PAYROLL_TEST_PART") << "\", not i/n";
    RefusalTally tally;
    std::vector<std::string> faults;
    platform::QtPrompter screen;
    for (const WindowRow& row : rows) {
        const std::string name = row.Name;
        FreshWalker walker;
        walker.SetUp();
        if (HasFatalFailure()) return;
        std::set<QWidget*> walked;
        // Each card of a window with cards in turn.
        auto walk = [&](QWidget* window) {
            const QPointer<QWidget> alive = window;
            std::vector<std::string> found;
            auto add = [&](const std::vector<std::string>& more) {
                found.insert(found.end(), more.begin(), more.end());
            };
            add(RefusalFaults(window, walker.prompter, tally, walked, &screen));
            for (auto* cards : window->findChildren<QTabWidget*>()) {
                if (!alive || !alive->isVisible() || cards->window() != window || !cards->isVisible())
                    continue;
                for (int card = 0; card < cards->count(); ++card) {
                    if (!alive || !alive->isVisible()) break;
                    if (!cards->isTabEnabled(card)) continue;
                    cards->setCurrentIndex(card);
                    QApplication::processEvents();
                    if (alive && alive->isVisible() && cards->currentIndex() == card)
                        add(RefusalFaults(window, walker.prompter, tally, walked, &screen));
                }
            }
            for (const auto& f : NewRefusalFaults(name, found))
                faults.push_back(name + ": " + f);
        };
        bool walkedWhileOpen = false;
        QWidget* window = walker.OpenToWalk(row, walk, walkedWhileOpen);
        walked::Record(name, walker.met);
        if (!walkedWhileOpen && window) walk(window);
        if (!walkedWhileOpen && !window) std::cout << "[refusal walk] " << name << " did not open\n";
        walker.TearDown();
    }
    std::cout << "refusal walk" << *part << ": " << tally.Boxes << " boxes\n";
    for (const auto& [kind, count] : tally.Ways)
        std::cout << "  " << kind << ": " << count << " tried\n";
    for (const auto& box : tally.Untested)
        std::cout << "  took every value tried: " << box << std::endl;
    std::string all;
    for (const auto& f : faults)
        all += "\n    " + f;
    EXPECT_TRUE(faults.empty()) << all;
    EXPECT_GT(tally.Boxes, 0) << "no box with a check was found";
}

// A window placed at the twips of its centred position lies off the screen, and the walk says so.
TEST_F(WindowWalker, AWindowPlacedAtTwipsIsFoundOffTheScreen) {
    QWidget window;
    window.resize(400, 300);
    window.show(); // moved after it shows: the program's show filter would keep it on the screen
    const common::TwipPosition centre = common::ui::CentreFormPosition(&window, state.Screen);
    window.move(centre.Left, centre.Top); // twips where pixels belong
    EXPECT_NE(OffScreen(&window), "");
    window.move(QGuiApplication::primaryScreen()->availableGeometry().center() - QPoint(200, 150));
    EXPECT_EQ(OffScreen(&window), "");
}

// Date boxes' calendar buttons and the calendars they open, measured on the screen against their twips
// (15 to the pixel at this screen's 96 dots to the inch). A button stands inside the right end of its box,
// its offset from the box's top-left corner; a calendar stands at its offset from the window's frame
// plus the box's place in the window, the title-bar allowance added to the drop where it is given.
TEST_F(WindowWalker, CalendarButtonsAndCalendarsStandAtTheirTwips) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    constexpr int None = -1; // no figure for the button's or the calendar's place
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        const char* Box;
        const char* Button;
        int ButtonRight, ButtonDown;
        int CalendarRight, CalendarDown;
        bool TitleBarAllowance;
    };
    auto newEmployee = [](WindowWalker& t) {
        return t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
    };
    auto grid = [](WindowWalker& t) -> QWidget* {
        QWidget* select = t.FromMenu("Calculate", "MainMenu_SelectMonthFrm");
        QTimer::singleShot(0, [] {
            if (auto* w =
                    qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget()))
                w->Continue->click();
        });
        return t.Press(select, "OK", "TemporaryAdjustments_Mainfrm");
    };
    const Case cases[] = {
        {"payrun grid, above its box", grid, "DateBox", "Calendarbutton", None, None, 500, -2200, false},
        {"employee, date of birth", newEmployee, "DateofBirthBox", "CalendarButton1", 1290, 45, 40, 640,
         true},
        {"employee, date started", newEmployee, "DateofStartingBox", "Calendarbutton2", 1290, 45, 40, 640,
         true},
        {"employee, increment date", newEmployee, "IncrementDateBox", "Calendarbutton3", 1290, 45, 40, 640,
         true},
        {"public holiday",
         [](WindowWalker& t) {
             QWidget* setup = t.FromScheduler(8);
             return setup ? t.NewWindow([&] { setup->findChild<QAbstractButton*>("Add")->click(); })
                          : nullptr;
         },
         "box1", "CalendarButton1", 1290, 45, 40, 640, true},
        {"bank card, giro date", [](WindowWalker& t) { return t.BankCardFor(0); }, "GiroDateBox",
         "CalendarButton1", None, None, 40, 640, true},
        {"bank card, payment date", [](WindowWalker& t) { return t.BankCardFor(2); }, "PaymentDateBox",
         "Calendarbutton2", None, None, 40, 640, true},
        // These buttons stand just beyond their narrower boxes (their own screens' tests measure them).
        {"leaving date", [](WindowWalker& t) { return t.FromMenu("Leave_Btn", "Employee_LeavingDateFrm"); },
         "LeavingDate", "CalendarButton1", None, None, 40, 640, true},
        {"pension, date joined",
         [](WindowWalker& t) -> QWidget* {
             QWidget* pension = t.FromEmployee("PensionBtn");
             if (pension) pension->findChild<QAbstractButton*>("PensionCheck")->click();
             return pension;
         },
         "PensionBox1", "CalendarButton1", None, None, 40, 640, true},
        {"P45 part 3, leaving date at the previous employer",
         [](WindowWalker& t) {
             return t.Press(t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"), "Next",
                            "Wizard_P45Part3_2");
         },
         "Text1_2", "CalendarButton", None, None, 40, 640, true},
        {"HMRC messages refresh",
         [](WindowWalker& t) {
             return t.Press(t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"), "RefreshList",
                            "DPS_RefreshListFrm");
         },
         "RefreshDate", "CalendarButton1", None, None, 40, 640, true},
        {"P38A entry, start date",
         [](WindowWalker& t) {
             return t.Press(t.EndOfYearPage("Wizard_EOY_P382", 1), "AddButton",
                            "Wizard_EOY_P38EmployeeDetailsfrm");
         },
         "box9", "CalendarButton1", 1290, 45, None, None, false},
        {"P38A entry, finish date",
         [](WindowWalker& t) {
             return t.Press(t.EndOfYearPage("Wizard_EOY_P382", 1), "AddButton",
                            "Wizard_EOY_P38EmployeeDetailsfrm");
         },
         "box10", "Calendarbutton2", 1290, 45, None, None, false},
    };
    auto pixels = [](int twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        ASSERT_TRUE(FramedAndPlaced(*window));
        auto* box = window->findChild<QLineEdit*>(c.Box);
        auto* button = window->findChild<QAbstractButton*>(c.Button);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(button, nullptr);
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (c.ButtonRight != None) {
            EXPECT_NEAR(buttonOnScreen.left() - boxOnScreen.left(), pixels(c.ButtonRight), 1.0);
            EXPECT_NEAR(buttonOnScreen.top() - boxOnScreen.top(), pixels(c.ButtonDown), 1.0);
            EXPECT_TRUE(boxOnScreen.contains(buttonOnScreen))
                << "button " << Where(buttonOnScreen) << " outside its box " << Where(boxOnScreen);
        }
        if (c.CalendarRight == None) return;
        button->click();
        QApplication::processEvents();
        auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
        ASSERT_TRUE(calendar.isVisible());
        const QPoint inWindow = boxOnScreen.topLeft() - window->geometry().topLeft();
        const int allowance = c.TitleBarAllowance ? walker.state.Screen.TitleBarAllowance : 0;
        EXPECT_NEAR(calendar.frameGeometry().left(),
                    window->frameGeometry().left() + inWindow.x() + pixels(c.CalendarRight), 1.0);
        EXPECT_NEAR(calendar.frameGeometry().top(),
                    window->frameGeometry().top() + inWindow.y() + pixels(c.CalendarDown + allowance), 1.0);
        QTest::keyClick(&calendar, Qt::Key_Escape);
    });
}

// The title-bar allowance the program holds is the one the window manager's own title bar gives: the
// main window's title bar measured on the screen (its frame's top less the border along its sides, as a
// captioned window stands taller than one with the same borders and no caption) is d twips, 15 to the
// pixel; the allowance is 0 below 401, else d - 345. A calendar opened below a date box drops by it.
TEST_F(WindowWalker, TitleBarAllowanceIsTheWindowManagersTitleBars) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    const int held = state.Screen.TitleBarAllowance; // as the login gives way, before any screen opens
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow->frameGeometry() != mainWindow->geometry(); }));
    const QRect outer = mainWindow->frameGeometry(), inner = mainWindow->geometry();
    const int d = ((inner.top() - outer.top()) - (inner.left() - outer.left())) * 15;
    const int allowance = d < 401 ? 0 : d - 345;
    EXPECT_EQ(held, allowance) << "title bar " << d << " twips";
    // Run also under a window manager whose title bar is tall enough to give one.
    if (qEnvironmentVariableIsSet("PAYROLL_TALL_TITLE_BAR")) {
        EXPECT_GT(allowance, 0) << d;
    }

    QWidget* employee = FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
    ASSERT_NE(employee, nullptr);
    ASSERT_TRUE(FramedAndPlaced(*employee));
    auto* box = employee->findChild<QLineEdit*>("DateofBirthBox");
    ASSERT_NE(box, nullptr);
    const QPoint boxInWindow = box->mapToGlobal(QPoint(0, 0)) - employee->geometry().topLeft();
    employee->findChild<QAbstractButton*>("CalendarButton1")->click();
    QApplication::processEvents();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    ASSERT_TRUE(calendar.isVisible());
    EXPECT_NEAR(calendar.frameGeometry().top(),
                employee->frameGeometry().top() + boxInWindow.y() + (640 + allowance) / 15.0, 1.0);
    QTest::keyClick(&calendar, Qt::Key_Escape);
}

// The setup screen goes down by 100 twips at each F7, measured on the screen from where it opened: five
// presses take it 500 twips down.
TEST_F(WindowWalker, SetupScreenGoesDownAHundredTwipsAtEachF7) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    QWidget* setup = FromMenu("Setup", "SetupOptions_Mainfrm");
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(FramedAndPlaced(*setup));
    const QPoint start = setup->frameGeometry().topLeft();
    for (int press = 1; press <= 5; ++press) {
        QTest::keyClick(setup, Qt::Key_F7);
        // The move is the window manager's to report: wait for the frame to come down as far as it should.
        const QPointF place(start.x(), start.y() + press * 100 / 15.0);
        ASSERT_TRUE(WaitToStand(*setup, [&] { return place; }))
            << press << ": the frame stands at " << setup->frameGeometry().top() - start.y()
            << " pixels down";
    }
}

// The print screen as the menu opens it, its colour scheme's button design on: the labels of cards 4, 9
// and 13 at the widths the first card's row gives (15 twips to the pixel at 96 dots to the inch), or as
// wide as their texts where those are wider.
TEST_F(WindowWalker, PrintScreenCardLabelsOpenAtTheirTwips) {
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    auto* menu =
        qobject_cast<printing::ui::PrintOutput_Mainfrm*>(FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
    ASSERT_NE(menu, nullptr);
    QApplication::processEvents();
    for (const auto& [card, twips] : {std::pair{4, 1260}, std::pair{9, 2610}, std::pair{13, 1595}}) {
        SCOPED_TRACE(card);
        const QToolButton* label = menu->CardLabel[static_cast<std::size_t>(card)];
        EXPECT_EQ(label->width(), std::max(qRound(twips / 15.0), label->sizeHint().width()));
    }
}

// Windows given a size in twips, measured on the screen below the title bar (15 twips to the pixel at
// this screen's 96 dots to the inch), the title bar's allowance added to the height where it is given.
TEST_F(WindowWalker, WindowsAreTheSizeTheirTwipsGive) {
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    constexpr int None = -1; // no figure given
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int Width, Height;
        bool TitleBarAllowance;
    };
    const Case cases[] = {
        {"public holiday",
         [](WindowWalker& t) {
             QWidget* setup = t.FromScheduler(8);
             return setup ? t.NewWindow([&] { setup->findChild<QAbstractButton*>("Add")->click(); })
                          : nullptr;
         },
         7485, 3630, false},
        // This screen is of the largest size class.
        {"deduction working sheet", FromViewCard(views::ui::ViewOutput_MainFrm::P11, "ViewOutput_P11frm"),
         15900, 6720, false},
        // The banking dialog is a roll number's line taller for a building society.
        {"banking details, bank account", [](WindowWalker& t) { return t.BankingDetails(false); }, None, 5710,
         true},
        {"banking details, building society", [](WindowWalker& t) { return t.BankingDetails(true); }, None,
         6190, true},
        {"employer's payment record", FromViewCard(views::ui::ViewOutput_MainFrm::P32, "ViewOutput_P32frm"),
         11970, None, false},
        {"personal note, opened to change",
         [](WindowWalker& t) -> QWidget* {
             store::EmployeeRecord nurse = t.session->Data.ReadEmployeeRecord(1);
             auto& memo = nurse.PersonalMemos[0];
             store::SetInUse(memo.InUse, true);
             memo.Date.Set("01/05/2007");
             memo.Summary.Set("Rota");
             memo.Text.Set("Asked for Mondays off.");
             t.session->Data.WriteEmployeeRecord(1, nurse);
             QWidget* list = t.FromProfile(11);
             auto* grid = list ? list->findChild<QTableWidget*>() : nullptr;
             if (!grid) return nullptr;
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(0, 1)).center());
             return t.NewWindow([&] { list->findChild<QAbstractButton*>("EditButton")->click(); });
         },
         9315, None, false},
    };
    auto pixels = [](int twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        const int allowance = c.TitleBarAllowance ? walker.state.Screen.TitleBarAllowance : 0;
        if (c.Width != None) {
            EXPECT_NEAR(window->width(), pixels(c.Width), 1.0);
        }
        if (c.Height != None) {
            EXPECT_NEAR(window->height(), pixels(c.Height + allowance), 1.0);
        }
    });
}

// The budget, P11 and P32 views, opened from their cards, stand centred on the program's screen centre
// (half the screen width less 100 twips, half its height less 450), the budget view 100 twips higher on
// the smaller screens, and the P11 on the small screens as wide as the screen less 600 twips, frame and
// all: measured on the screen, the frame against the twips. The smaller screens are the start-up's figures
// of such a screen, the views placed on this larger one.
TEST_F(WindowWalker, ViewsStandCentredWhereTheirTwipsPlaceThem) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    using views::ui::ViewOutput_MainFrm;
    // On a screen of `width` x `height` pixels as the start-up works it out (0: this one's).
    auto fromCard = [](int card, const char* name, int width = 0, int height = 0) {
        return [=](WindowWalker& t) -> QWidget* {
            if (width) {
                auto& screen = t.state.Screen;
                screen.ScreenWidth = width * 15;
                screen.ScreenHeight = height * 15;
                screen.ZoomLevel = width > 1066 ? 4 : width > 866 ? 3 : 2;
                screen.ScreenCentreX = screen.ScreenWidth / 2 - 100;
                screen.ScreenCentreY = screen.ScreenHeight / 2 - 450;
            }
            return FromViewCard(card, name)(t);
        };
    };
    constexpr int None = -1;
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int RaisedTwips;
        int FrameWidthTwips; // a width worked out from the screen's, its frame included
    };
    const Case cases[] = {
        {"budget view", fromCard(ViewOutput_MainFrm::Budgets, "ViewOutput_Budgetfrm"), 0, None},
        {"budget view, 1024 x 768", fromCard(ViewOutput_MainFrm::Budgets, "ViewOutput_Budgetfrm", 1024, 768),
         100, None},
        {"P11 view", fromCard(ViewOutput_MainFrm::P11, "ViewOutput_P11frm"), 0, None},
        {"P11 view, 1024 x 768", fromCard(ViewOutput_MainFrm::P11, "ViewOutput_P11frm", 1024, 768), 0, None},
        {"P11 view, 800 x 600", fromCard(ViewOutput_MainFrm::P11, "ViewOutput_P11frm", 800, 600), 0,
         800 * 15 - 600},
        {"P32 view", fromCard(ViewOutput_MainFrm::P32, "ViewOutput_P32frm"), 0, None},
        {"P32 view, 1024 x 768", fromCard(ViewOutput_MainFrm::P32, "ViewOutput_P32frm", 1024, 768), 0, None},
    };
    auto pixels = [](double twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        ASSERT_TRUE(FramedAndPlaced(*window));
        const auto& screen = walker.state.Screen;
        // A window wider than the smaller screen is kept on this one.
        const auto place = [&] {
            return QPointF(std::max(0.0, pixels(screen.ScreenCentreX) - window->width() / 2.0),
                           pixels(screen.ScreenCentreY - c.RaisedTwips) - window->height() / 2.0);
        };
        EXPECT_TRUE(WaitToStand(*window, place, 2.0)) << Where(window->frameGeometry());
        const QPoint at = window->frameGeometry().topLeft();
        EXPECT_NEAR(at.x(), place().x(), 2.0);
        EXPECT_NEAR(at.y(), place().y(), 2.0);
        if (c.FrameWidthTwips != None) {
            EXPECT_NEAR(window->frameGeometry().width(), pixels(c.FrameWidthTwips), 1.0);
        }
    });
}

// The payslip view and the month's summary, measured on the screen under a window manager against their
// twips (15 to the pixel at 96 dots to the inch, on a 1280 x 1024 screen): a centred window's frame stands
// about the point half the screen's width less 100 twips across and half its height less 450 down, its
// own area the twips given; the summary's frame stands 150 twips in from the screen's top-left, its size
// taken off the screen's, and its grid and the controls along its bottom are placed from its frame's top
// and height.
TEST_F(WindowWalker, ViewsStandAtTheirTwips) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
    constexpr int None = -1;
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int Width, Height; // its own area; None: not measured
        bool Centred;      // else 150 twips from the screen's top-left, sized from the screen
    };
    const Case cases[] = {
        {"payslip view",
         [](WindowWalker& t) -> QWidget* {
             auto* view = t.ViewScreenOnAugust(views::ui::ViewOutput_MainFrm::Payslips);
             return view ? t.NewWindow([&] { view->OK1->click(); }) : nullptr;
         },
         // Its lists' lines need more than the 10530 twips' width given it, so that is not measured.
         None, 6650, true},
        {"monthly summary",
         [](WindowWalker& t) -> QWidget* {
             auto* view = t.ViewScreenOnAugust(views::ui::ViewOutput_MainFrm::Summary);
             return view ? t.NewWindow([&] { view->OK2->click(); }) : nullptr;
         },
         None, None, false},
    };
    auto pixels = [](double twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        ASSERT_TRUE(FramedAndPlaced(*window));
        const int allowance = walker.state.Screen.TitleBarAllowance;
        if (c.Width != None) {
            EXPECT_NEAR(window->width(), pixels(c.Width), 1.0);
        }
        if (c.Height != None) {
            EXPECT_NEAR(window->height(), pixels(c.Height + allowance), 1.0);
        }
        const QRect frame = window->frameGeometry();
        std::cout << c.Name << ": frame " << Where(frame) << ", own area " << window->width() << "x"
                  << window->height() << ", allowance " << allowance << "\n";
        if (c.Centred) {
            EXPECT_NEAR(frame.left(), pixels(19200 / 2 - 100) - window->width() / 2.0, 2.0);
            EXPECT_NEAR(frame.top(), pixels(15360 / 2 - 450) - window->height() / 2.0, 2.0);
            return;
        }
        EXPECT_NEAR(frame.left(), pixels(150), 2.0);
        EXPECT_NEAR(frame.top(), pixels(150), 2.0);
        EXPECT_NEAR(frame.width(), pixels(19200 - 500), 1.0);
        EXPECT_NEAR(frame.height(), pixels(15360 - allowance - 1050), 1.0);
        // The view's top and height in twips, as the controls along its bottom are placed from them.
        const double bottomLine = 150 + frame.height() * 15.0 - allowance;
        auto control = [&](const char* name) {
            auto* w = window->findChild<QWidget*>(name);
            EXPECT_NE(w, nullptr) << name;
            return w ? w->geometry() : QRect();
        };
        const QRect grid = control("SumGrid1");
        EXPECT_NEAR(grid.width(), frame.width() - pixels(300), 1.0);
        EXPECT_NEAR(grid.height(), frame.height() - pixels(1100 + allowance), 1.0);
        struct Placed {
            const char* Control;
            int AboveBottomLine;
        };
        for (const Placed& p : {Placed{"Cancel", 1050}, Placed{"Help", 1050}, Placed{"PrintSummary", 1050},
                                Placed{"Combo1", 1020}, Placed{"Label1", 1005}, Placed{"Frame3D1", 1195}}) {
            std::cout << "  " << p.Control << " " << Where(control(p.Control)) << "\n";
            EXPECT_NEAR(control(p.Control).top(), pixels(bottomLine - p.AboveBottomLine), 2.0) << p.Control;
        }
        EXPECT_NEAR(control("PrintSummary").left(), control("Cancel").left() - pixels(635), 1.0);
        std::cout << "  SumGrid1 " << Where(grid) << ", ColourCheck " << Where(control("ColourCheck"))
                  << "\n";
        EXPECT_NEAR(control("ColourCheck").top(), pixels(250), 1.0);
    });
}

// Windows placed at a position their twips give, measured on the screen under a window manager (15
// twips to the pixel at this screen's 96 dots to the inch): the frame's top-left, as the clerk sees it.
TEST_F(WindowWalker, WindowsStandWhereTheirTwipsPutThem) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), QSize(1280, 1024));
    auto settled = [](QWidget* w) { ASSERT_TRUE(FramedAndPlaced(*w)); };
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        // Where the frame's top-left belongs, in pixels, for the window as it stands.
        std::function<QPointF(WindowWalker&, const QWidget& window)> Place;
    };
    const Case cases[] = {
        // 400 twips right of and below the registrar dialog's top-left corner; its title is wider than
        // its layout, so it widens to the right.
        {"registrar's back-dated car allowance",
         [settled](WindowWalker& t) -> QWidget* {
             auto* registrar = qobject_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(
                 t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }));
             if (!registrar) return nullptr;
             settled(registrar);
             return t.NewWindow([&] { registrar->BackDatedCar->click(); });
         },
         [](WindowWalker& t, const QWidget&) {
             const QWidget* registrar = t.Shown("TemporaryAdjustments_Registrarfrm");
             return registrar
                        ? QPointF(registrar->frameGeometry().topLeft()) + QPointF(400 / 15.0, 400 / 15.0)
                        : QPointF(-1000, -1000);
         }},
        // Top 100, centred across the screen.
        {"payrun grid", [](WindowWalker& t) -> QWidget* { return t.PayrunGrid(); },
         [screen](WindowWalker&, const QWidget& window) {
             return QPointF((screen.width() - window.frameGeometry().width()) / 2.0, 100 / 15.0);
         }},
    };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        settled(window);
        EXPECT_TRUE(WaitToStand(*window, [&] { return c.Place(walker, *window); }))
            << Where(window->frameGeometry());
        const QPointF place = c.Place(walker, *window);
        EXPECT_NEAR(window->frameGeometry().left(), place.x(), 1.0) << Where(window->frameGeometry());
        EXPECT_NEAR(window->frameGeometry().top(), place.y(), 1.0) << Where(window->frameGeometry());
    });
}

// The scheduler's controls where its code places them, measured inside the window against their twips
// (15 to the pixel at this screen's 96 dots to the inch): the buttons along the top and the chart below
// them, or the buttons in a column beside the month calendar.
TEST_F(WindowWalker, SchedulerControlsStandAtTheirTwips) {
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    constexpr double None = -1;
    auto px = [](double twips) { return twips / 15.0; };
    struct Place {
        QWidget* Control;
        double Left, Top, Width = None; // pixels inside the window
    };
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        std::function<std::vector<Place>(scheduler::ui::Scheduler_MainFrm&)> Places;
    };
    auto view = [](bool month) {
        return [month](WindowWalker& t) -> QWidget* {
            auto* scheduler =
                qobject_cast<scheduler::ui::Scheduler_MainFrm*>(t.FromMenu("Scheduler", "Scheduler_MainFrm"));
            if (scheduler && month) scheduler->Schedbutton[5]->click();
            QApplication::processEvents();
            return scheduler;
        };
    };
    const Case cases[] = {
        {"chart", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             return {{s.Sched1, px(20), px(730), s.width() - px(100)}};
         }},
        {"row size frame", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             // On the chart's right edge, 213 twips in from it, and centred down it.
             const QRect chart(s.Sched1->mapTo(&s, QPoint(0, 0)), s.Sched1->size());
             return {{s.VFrame, chart.left() + chart.width() - px(213),
                      chart.top() + (chart.height() - s.VFrame->height()) / 2.0}};
         }},
        {"time scale frame", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             // On the chart's bottom edge, 235 twips up into it, its left 400 twips right of its middle.
             const QRect chart(s.Sched1->mapTo(&s, QPoint(0, 0)), s.Sched1->size());
             return {{s.HorzFrame, chart.left() + chart.width() / 2.0 + px(400),
                      chart.top() + chart.height() - px(235)}};
         }},
        {"non-working days tick", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             const QRect help = s.Help->geometry();
             return {{s.NonWorkCheck, help.right() + 1 + px(260), help.top() + px(240)}};
         }},
        {"month calendar", view(true),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             return {{s.MonthView, None, px(5)}};
         }},
        {"buttons beside the month calendar", view(true),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             QWidget* const buttons[] = {s.Schedbutton[2],
                                         s.Schedbutton[3],
                                         s.Schedbutton[4],
                                         s.Schedbutton[5],
                                         s.OK,
                                         s.Cancel,
                                         s.Help};
             std::vector<Place> column;
             for (int k = 0; k < 7; ++k)
                 column.push_back({buttons[k], px(5), px(30 + 730 * k)});
             return column;
         }},
    };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker&, QWidget* window) {
        auto* scheduler = qobject_cast<scheduler::ui::Scheduler_MainFrm*>(window);
        ASSERT_NE(scheduler, nullptr);
        for (const Place& p : c.Places(*scheduler)) {
            SCOPED_TRACE(p.Control->objectName().toStdString());
            ASSERT_TRUE(p.Control->isVisible());
            const QPoint at = p.Control->mapTo(scheduler, QPoint(0, 0));
            if (p.Left != None) {
                EXPECT_NEAR(at.x(), p.Left, 1.0);
            }
            EXPECT_NEAR(at.y(), p.Top, 1.0);
            if (p.Width != None) {
                EXPECT_NEAR(p.Control->width(), p.Width, 1.0);
            }
            // Whole inside the window.
            EXPECT_TRUE(scheduler->rect().contains(QRect(at, p.Control->size())))
                << at.x() << "," << at.y() << " " << p.Control->width() << "x" << p.Control->height()
                << " in " << scheduler->width() << "x" << scheduler->height();
        }
    });
}

// Grids' heading rows as deep as their twips (15 to the pixel at this screen's 96 dots to the inch): the
// lines of their headings stand whole in that depth at this font.
TEST_F(WindowWalker, GridHeadingRowsAreAsDeepAsTheirTwips) {
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int Twips = 450;
    };
    auto alertList = [](int type) {
        return [type](WindowWalker& t) -> QWidget* {
            QWidget* alerts = t.FromMenu("Contract", "Alerts_FromMainMenufrm");
            if (!alerts) return nullptr;
            alerts->findChild<QAbstractButton*>(QString("TypeOption%1").arg(type))->click();
            if (type == 1) alerts->findChild<QComboBox*>("EmployeeCombo")->setCurrentIndex(0);
            return t.NewWindow([&] { alerts->findChild<QAbstractButton*>("OK")->click(); });
        };
    };
    auto warning = [](bool employee) {
        return [employee](WindowWalker& t) -> QWidget* {
            personnel::ui::AlertWarningLink link{*t.session, t.prompter, t.state.Screen, {}, {}};
            link.Today = [] { return common::Date{10, 6, 2007}; };
            return t.NewWindow([&] {
                common::ui::OpenScreen(
                    *new personnel::ui::Alerts_Warningfrm(link, employee, t.mainWindow.get()), nullptr,
                    {.Screen = &t.state.Screen});
            });
        };
    };
    const Case cases[] = {
        {"appraisals", [](WindowWalker& t) { return t.FromProfile(5); }},
        {"pay history", [](WindowWalker& t) { return t.FromProfile(6); }},
        {"training", [](WindowWalker& t) { return t.FromProfile(7); }},
        {"CPR", [](WindowWalker& t) { return t.FromProfile(8); }},
        {"discipline", [](WindowWalker& t) { return t.FromProfile(10); }},
        {"memos", [](WindowWalker& t) { return t.FromProfile(11); }},
        {"documents", [](WindowWalker& t) { return t.FromProfile(12); }},
        {"practice alerts", alertList(0)},
        {"employee alerts", alertList(1)},
        {"practice alert warning", warning(false)},
        {"employee alert warning", warning(true)},
        {"holiday summary", [](WindowWalker& t) { return t.FromScheduler(2); }, 900},
    };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker&, QWidget* window) {
        auto* grid = window->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_NEAR(grid->horizontalHeader()->height(), c.Twips / 15.0, 1.0);
    });
}

// An entry screen opened by Add on a personnel list stands centred across the screen (on the point half
// the screen's width less 100 twips across), its top 300 twips below the list's, measured on the screen.
TEST_F(WindowWalker, PersonnelEntryScreensStandAtTheirTwips) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        const char* List;
    };
    auto added = [](int button) {
        return [button](WindowWalker& t) -> QWidget* {
            QWidget* list = t.FromProfile(button);
            return list ? t.NewWindow([&] { list->findChild<QAbstractButton*>("AddButton")->click(); })
                        : nullptr;
        };
    };
    const Case cases[] = {{"pay history", added(6), "PersonalProfile_PayHistoryFrm"},
                          {"training", added(7), "PersonalProfile_Trainingfrm"}};
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        QWidget* list = walker.Shown(c.List);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(FramedAndPlaced(*window));
        const double centreX = (walker.state.Screen.ScreenWidth / 2 - 100) / 15.0;
        EXPECT_TRUE(WaitToStand(*window, [&] {
            return QPointF(centreX - window->width() / 2.0, list->frameGeometry().top() + 300 / 15.0);
        })) << Where(window->frameGeometry());
        EXPECT_NEAR(window->frameGeometry().left(), centreX - window->width() / 2.0, 1.0);
        EXPECT_NEAR(window->frameGeometry().top(), list->frameGeometry().top() + 300 / 15.0, 1.0);
    });
}

} // namespace window_walker

namespace window_walker {

// The walk finds a Tab trap: a box that hands the focus back to OK whenever Tab reaches it (as the
// employee screen's number box did) keeps Tab going round OK, Cancel and Help, and the boxes after it are
// never reached; out of the Tab chain, the round is whole.
TEST(WalkerChecks, FindATabTrap) {
    TestApp();
    for (const bool trap : {true, false}) {
        SCOPED_TRACE(trap);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* ok = new QPushButton("OK", &window);
        auto* cancel = new QPushButton("Cancel", &window);
        auto* number = new QLineEdit(&window);
        auto* surname = new QLineEdit(&window);
        surname->setObjectName("SurnameBox");
        for (QWidget* w : std::initializer_list<QWidget*>{ok, cancel, number, surname})
            layout->addWidget(w);
        number->setFocusPolicy(trap ? Qt::StrongFocus : Qt::ClickFocus);
        struct HandsOn : QObject {
            QWidget* To;
            explicit HandsOn(QWidget* to) : To(to) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::FocusIn)
                    QTimer::singleShot(0, To, [to = To] { to->setFocus(Qt::OtherFocusReason); });
                return false;
            }
        } handsOn(ok);
        number->installEventFilter(&handsOn);
        window.show();
        QApplication::setActiveWindow(&window);
        ok->setFocus(Qt::OtherFocusReason);
        const auto faults = TabFaults(&window);
        if (!trap) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_FALSE(faults.empty());
        const bool named = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("SurnameBox") != std::string::npos;
        });
        EXPECT_TRUE(named) << faults.front();
    }
}

// A press is marked on the button pressed alone, running nothing: a label standing checked in its exclusive
// group (the print menu's card labels) is not taken as pressed with the button that was, and is given back
// to its group checked as it was.
TEST(WalkerChecks, MarkOnlyTheButtonPressed) {
    TestApp();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* cancel = new QPushButton("Cancel", &window);
    QButtonGroup labels;
    std::array<QToolButton*, 2> label{};
    for (int i = 0; i < 2; ++i) {
        label[static_cast<std::size_t>(i)] = new QToolButton(&window);
        label[static_cast<std::size_t>(i)]->setCheckable(true);
        labels.addButton(label[static_cast<std::size_t>(i)], 10 + i);
        layout->addWidget(label[static_cast<std::size_t>(i)]);
    }
    layout->addWidget(cancel);
    label[0]->setChecked(true);
    int acted = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&acted] { ++acted; });
    QObject::connect(&labels, &QButtonGroup::idClicked, [&acted] { ++acted; });
    for (QAbstractButton* clicked : std::initializer_list<QAbstractButton*>{cancel, label[0], label[1]}) {
        SCOPED_TRACE(Describe(clicked));
        {
            const PressMark onCancel(cancel), onChosen(label[0]), onOther(label[1]);
            clicked->click();
            EXPECT_EQ(onCancel.Pressed(), clicked == cancel);
            EXPECT_EQ(onChosen.Pressed(), clicked == label[0]);
            EXPECT_EQ(onOther.Pressed(), clicked == label[1]);
        }
        EXPECT_EQ(acted, 0);
        EXPECT_FALSE(cancel->isCheckable());
        EXPECT_EQ(labels.checkedButton(), label[0]);
        EXPECT_EQ(labels.id(label[0]), 10);
        EXPECT_EQ(labels.id(label[1]), 11);
    }
}

// The walk finds a label printing the '&' of its access letter (no box to reach) and a question whose
// default throws work away.
TEST(WalkerChecks, FindLiteralAmpersandsAndLossByDefault) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* printed = new QLabel("&Amount of additional payment", &window);
    auto* reaching = new QLabel("Text that &will appear on a payslip. ", &window);
    auto* box = new QLineEdit(&window);
    reaching->setBuddy(box);
    for (QWidget* w : std::initializer_list<QWidget*>{printed, reaching, box, new QLabel("R & D", &window)})
        layout->addWidget(w);
    window.show();
    const auto found = LiteralAmpersands(&window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Amount of additional payment"), std::string::npos);

    // These questions are asked on purpose: the check linked into every test program stands aside.
    auto kept = std::exchange(platform::ScriptedPrompter::OnQuestion(), nullptr);
    platform::ScriptedPrompter prompter;
    prompter.Ask("Details have been changed.", "If you continue then the changes will be lost.",
                 platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
    prompter.Ask("Old tax parameters.", "Do you want to continue?", platform::Icon::Information,
                 platform::Buttons::YesNo, platform::Answer::Yes);
    prompter.Ask("Cancel option", "Do you want to quit this Wizard and lose the data?",
                 platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::No);
    prompter.Ask("Check again", "You have opted to remove the complete May payrun\n\nAre you sure?",
                 platform::Icon::Question, platform::Buttons::OkCancel, platform::Answer::Ok);
    prompter.Ask("Check again", "You have opted to remove the May payslip for Ann Nurse\n\nAre you sure?",
                 platform::Icon::Question, platform::Buttons::OkCancel, platform::Answer::Cancel);
    prompter.Ask("Warning",
                 "You have changed some entries in this month.  Do you want to store these changes before "
                 "moving to another month <YES>, otherwise the changes will be lost <NO>?",
                 platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::Yes);
    prompter.Ask(
        "Cannot get the Incentive Payment twice.",
        "You cannot claim the Incentive Payment twice!\n\nIf you received a cheque and did not reduce a "
        "monthly payment click on OK, return to the Setup/Options screen 3 and remove the reference to "
        "the payment on that screen.  Alternatively select Cancel and consider another option on this "
        "wizard screen.",
        platform::Icon::Error, platform::Buttons::OkCancel, platform::Answer::Ok);
    prompter.Ask(
        "Conflict with the SSP diary",
        "You can either remove the entry in the diary or return and change the value on this "
        "screen.\n\nDo you want to remove the entries in the SSP diary this month (for this employee)?",
        platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
    platform::ScriptedPrompter::OnQuestion() = kept;
    const auto losses = LossByDefault(prompter.History());
    ASSERT_EQ(losses.size(), 3u);
    EXPECT_NE(losses[0].find("Details have been changed."), std::string::npos);
    EXPECT_NE(losses[1].find("\"Check again\" takes OK"), std::string::npos);
    EXPECT_NE(losses[2].find("Conflict with the SSP diary"), std::string::npos);
}

// The walk finds every caption whose access letter reaches no control the clerk can go to, on the page
// shown and on the pages behind it: a caption beside a box in a row of its own that was never tied to it,
// and captions tied to a control on another page, hidden, taking no keys or disabled whatever is ticked.
// A box only disabled until a tick is ticked is reachable.
TEST(WalkerChecks, FindAccessLettersThatReachNothing) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pages = new QStackedWidget(&window);
    layout->addWidget(pages);
    QWidget* page[] = {new QWidget, new QWidget};
    QGridLayout* grid[] = {new QGridLayout(page[0]), new QGridLayout(page[1])};
    for (QWidget* p : page)
        pages->addWidget(p);
    auto* tick = new QCheckBox("Contract", page[0]);
    grid[0]->addWidget(tick, 0, 0);
    enum class Tie { None, Box, OtherPage, Hidden, NoKeys, UntilTicked, Disabled };
    struct Row {
        int Page;
        const char* Caption;
        Tie Control;
        const char* AsItStands;   // what the window as it stands shows; empty: the letter reaches its control
        const char* InEveryState; // what the walk through its ticks' states shows
    };
    const Row rows[] = {
        {0, "&First day of leave", Tie::None, "no control is tied", "no control is tied"},
        {0, "&Date of return", Tie::Box, "", ""},
        {0, "&Weeks", Tie::UntilTicked, "which is disabled", ""},
        {0, "&Pay", Tie::OtherPage, "on a page the caption is not on", "on a page the caption is not on"},
        {0, "&Notes", Tie::Hidden, "which is hidden", "which is hidden"},
        {0, "&Total", Tie::NoKeys, "never takes the keys", "never takes the keys"},
        {0, "&Kept", Tie::Disabled, "which is disabled", "which is disabled in every state"},
        {1, "&Second page's box", Tie::None, "no control is tied", "no control is tied"},
        {0, "R & D", Tie::None, "", ""},
    };
    for (int r = 0; const Row& row : rows) {
        QWidget* on = page[row.Page];
        auto* box = new QLineEdit(row.Control == Tie::OtherPage ? page[1 - row.Page] : on);
        // The box in a row of its own with its calendar button, as a date box stands.
        auto* nested = new QHBoxLayout;
        nested->addWidget(box);
        nested->addWidget(new QPushButton("...", on));
        QLabel* caption = row.Control == Tie::None ? new QLabel(row.Caption, on)
                                                   : common::ui::Caption(row.Caption, box, on);
        grid[row.Page]->addWidget(caption, ++r, 0);
        if (row.Control == Tie::OtherPage)
            grid[1 - row.Page]->addWidget(box, r, 1);
        else
            grid[row.Page]->addLayout(nested, r, 1);
        if (row.Control == Tie::Hidden) box->hide();
        if (row.Control == Tie::NoKeys) box->setFocusPolicy(Qt::NoFocus);
        if (row.Control == Tie::Disabled) box->setEnabled(false);
        if (row.Control == Tie::UntilTicked) {
            box->setEnabled(false);
            QObject::connect(tick, &QCheckBox::toggled, box, &QWidget::setEnabled);
        }
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto asItStands = DeadAccessLetters(&window),
               inEveryState = AccessLetterFaultsInEveryState(&window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Caption);
        const std::string named = "\"" + ShownText(row.Caption).toStdString() + "\"";
        for (const auto& [faults, wanted] :
             {std::pair{asItStands, row.AsItStands}, {inEveryState, row.InEveryState}}) {
            std::vector<std::string> about;
            std::copy_if(faults.begin(), faults.end(), std::back_inserter(about),
                         [&](const std::string& f) { return f.find(named) != std::string::npos; });
            if (!*wanted) {
                EXPECT_TRUE(about.empty()) << about.front();
                continue;
            }
            ASSERT_EQ(about.size(), 1u);
            EXPECT_NE(about.front().find(wanted), std::string::npos) << about.front();
        }
    }
    EXPECT_TRUE(tick->isVisible() && !tick->isChecked()); // the walk puts the tick back
}

// The layout rules find, on a window as drawn: a figure padded for a narrower box standing mid-box in a
// stretched one, a display-only box in white on a grey form, a caption with another box between it and
// its own; and none of them once each is mended.
TEST(WalkerChecks, FindLayoutFaultsOnTheDrawnWindow) {
    TestApp();
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended);
        QWidget window;
        window.setObjectName("LayoutSample");
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel("&Gross", &window);
        auto* other = new QLineEdit(&window);
        auto* gross = new QLineEdit(&window);
        auto* result = new QLineEdit(&window);
        caption->setBuddy(gross);
        other->setObjectName("Other");
        gross->setObjectName("Gross");
        result->setObjectName("Result");
        for (QWidget* w : std::initializer_list<QWidget*>{caption, other, gross, result})
            layout->addWidget(w);
        if (mended) layout->insertWidget(1, layout->takeAt(2)->widget()); // the box under its caption
        window.resize(500, 160);
        window.show();
        QApplication::processEvents();
        gross->setText(common::ui::PadTextToBoxWidth("1500.00", 900, gross));
        result->setReadOnly(true);
        result->setText("328.92");
        if (mended) {
            gross->setAlignment(Qt::AlignRight);
            result->setAlignment(Qt::AlignRight);
            common::ui::SetBackColour(result, window.palette().color(QPalette::Window));
        }
        const auto faults = LayoutFaults(&window);
        auto found = [&](const char* rule, const QLineEdit* box) {
            return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
                return f.rfind(rule, 0) == 0 && (!box || f.find(Describe(box)) != std::string::npos);
            });
        };
        EXPECT_EQ(found("right edge", gross), !mended);
        EXPECT_EQ(found("right edge", result), !mended);
        EXPECT_EQ(found("display colour", result), !mended);
        EXPECT_EQ(found("caption", nullptr), !mended);
        if (mended) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
    }
}

// The layout rules find a heading over only the first of the boxes it heads, a window of a fixed size
// where the screen sizes it, and a totals row no taller than the others; and none of them once mended.
TEST(WalkerChecks, FindSpanScreenSizeAndRowHeightFaults) {
    TestApp();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended);
        QWidget posts;
        posts.setObjectName("PayDetails_Category2frm");
        auto* grid = new QGridLayout(&posts);
        auto* heading = new QLabel("Payment Details", &posts);
        heading->setAlignment(mended ? Qt::AlignCenter : Qt::AlignLeft);
        grid->addWidget(heading, 0, 0, 1, mended ? 4 : 1);
        for (int c = 0; c < 4; ++c) {
            auto* box = new QLineEdit(&posts);
            box->setObjectName(QString("box%1").arg(c));
            box->setFixedWidth(110);
            grid->addWidget(box, 1, c);
        }
        posts.show();
        QApplication::processEvents();

        QWidget summary;
        summary.setObjectName("ViewOutput_SummaryFrm");
        auto* rows = new QTableWidget(4, 3, &summary);
        rows->setObjectName("SumGrid1");
        (new QVBoxLayout(&summary))->addWidget(rows);
        rows->setRowHeight(3, (mended ? 2 : 1) * rows->rowHeight(1));
        summary.show();
        // 500 twips off the width; 1050 and the title bar off the height (96 dots an inch: 15 twips a dot).
        // The frame the platform draws (or, where it draws none, the title bar) comes off too.
        const int frameWidth = summary.frameGeometry().width() - summary.width();
        const int frameHeight = summary.frameGeometry().height() > summary.height()
                                    ? summary.frameGeometry().height() - summary.height()
                                    : title;
        if (mended)
            summary.resize(screen.width() - 500 / 15 - frameWidth, screen.height() - 1050 / 15 - frameHeight);
        else
            summary.resize(1200, 560);
        QApplication::processEvents();

        const auto faults = LayoutFaults(&posts), sized = LayoutFaults(&summary);
        auto found = [](const std::vector<std::string>& in, const char* rule) {
            return std::any_of(in.begin(), in.end(),
                               [&](const std::string& f) { return f.rfind(rule, 0) == 0; });
        };
        EXPECT_EQ(found(faults, "caption: \"Payment Details\""), !mended);
        EXPECT_EQ(found(sized, "screen size"), !mended);
        EXPECT_EQ(found(sized, "row height"), !mended);
        if (mended) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            EXPECT_TRUE(sized.empty()) << sized.front();
        }
    }
}

// The layout rules find a grid taller than its rows, a box the layout stretched past its twips and lists
// coloured the wrong way round for their state; and none of them once mended.
TEST(WalkerChecks, FindGridBandBoxWidthAndListColourFaults) {
    TestApp();
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended);
        QWidget slip;
        slip.setObjectName("ViewOutput_Payslipfrm");
        auto* net = new QTableWidget(1, 1, &slip);
        net->setObjectName("NetGrid");
        net->verticalHeader()->hide();
        const int row = common::ui::TwipsToPixelsY(300, net);
        net->horizontalHeader()->setFixedHeight(row);
        net->verticalHeader()->setMinimumSectionSize(1);
        net->setRowHeight(0, row);
        net->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        net->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        net->setFixedHeight(2 * row + 2 * net->frameWidth() + (mended ? 0 : 20));
        (new QVBoxLayout(&slip))->addWidget(net);
        slip.show();

        QWidget print;
        print.setObjectName("PrintOutput_Mainfrm");
        auto* layout = new QHBoxLayout(&print);
        auto* maximum = new QLineEdit(&print);
        maximum->setObjectName("Maxbox");
        if (mended)
            maximum->setFixedWidth(common::ui::TwipsToPixelsX(930, maximum));
        else
            maximum->setMinimumWidth(400);
        auto* months = new QComboBox(&print);
        months->setObjectName("combo14");
        months->addItem("April");
        auto* employees = new QComboBox(&print);
        employees->setObjectName("combo15");
        employees->setEnabled(false);
        const QColor form = print.palette().color(QPalette::Window);
        common::ui::SetListFace(months, mended ? QColor(Qt::white) : QColor(192, 192, 192));
        common::ui::SetListFace(employees, mended ? form : QColor(Qt::white));
        for (QWidget* w : {static_cast<QWidget*>(maximum), static_cast<QWidget*>(months),
                           static_cast<QWidget*>(employees)})
            layout->addWidget(w);
        print.resize(700, 80);
        print.show();
        QApplication::processEvents();

        const auto banded = LayoutFaults(&slip), boxed = LayoutFaults(&print);
        auto found = [](const std::vector<std::string>& in, const std::string& start) {
            return std::any_of(in.begin(), in.end(),
                               [&](const std::string& f) { return f.rfind(start, 0) == 0; });
        };
        EXPECT_EQ(found(banded, "grid band: QTableWidget NetGrid shows"), !mended);
        EXPECT_EQ(found(boxed, "box width: QLineEdit Maxbox"), !mended);
        EXPECT_EQ(found(boxed, "list colour: QComboBox combo14"), !mended);
        EXPECT_EQ(found(boxed, "list colour: QComboBox combo15"), !mended);
        if (mended) {
            EXPECT_TRUE(banded.empty()) << banded.front();
            EXPECT_TRUE(boxed.empty()) << boxed.front();
        }
    }
}

// The refusal walk on two windows with a date box that refuses what is not a date: one whose keys all ask
// the box first, where every way is tried and none acts, and one with F2 bound to OK by hand, which acts.
TEST(WalkerChecks, FindAButtonThatActsOnARefusedValue) {
    TestApp();
    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand);
        QWidget window;
        window.setObjectName("Sample");
        auto* layout = new QVBoxLayout(&window);
        auto* date = new common::ui::EntryBox(&window, common::ui::EntryBox::Kind::Date);
        date->setObjectName("DateBox");
        auto* ok = new QPushButton("&OK", &window);
        ok->setObjectName("OK");
        auto* cancel = new QPushButton("Cancel", &window);
        for (QWidget* w : std::initializer_list<QWidget*>{date, ok, cancel})
            layout->addWidget(w);
        ScreenWhenAsked prompter;
        common::ui::SetLeaveCheck(date, [&](QWidget*) {
            if (date->text().trimmed().isEmpty() || common::ParseDate(date->text().trimmed().toStdString()))
                return true;
            prompter.Tell("Error", "Wrong date format", platform::Icon::Warning);
            return false;
        });
        date->setText("01/05/2007");
        if (byHand) {
            auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), &window);
            QObject::connect(f2, &QShortcut::activated, ok, [ok] { ok->click(); });
            common::ui::EnterKey::Attach(&window, ok);
        } else {
            common::ui::ScreenKeys::Attach(&window, ok, cancel);
        }
        window.show();
        QApplication::setActiveWindow(&window);
        date->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();

        RefusalTally tally;
        std::set<QWidget*> walked;
        const auto faults = RefusalFaults(&window, prompter, tally, walked, nullptr);
        EXPECT_EQ(tally.Boxes, 1);
        for (const char* way : {"Tab", "Enter", "F2", "Enter on the default button", "access key", "click"})
            EXPECT_EQ(tally.Ways[way], 1) << way;
        if (byHand) {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0], "refused value: common::ui::EntryBox DateBox typed \"99/99/9999\" then F2: "
                                 "QPushButton OK \"OK\" acted");
        } else {
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
        EXPECT_EQ(date->text().trimmed(), "01/05/2007"); // the value the window had, back
    }
}

} // namespace window_walker
