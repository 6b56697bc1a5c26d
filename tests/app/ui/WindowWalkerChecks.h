// The walk of windows: a row of the walk, the checks made on each window it opens, and the record of the
// classes each walk met.
#pragma once

#include <gtest/gtest.h>

#include "common/ui/TextContrast.h"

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

#include "../../accounts/AccountsFixture.h"
#include "../AppTestData.h"
#include "FrontWindowCheck.h"
#include "LockedFolder.h"
#include "LoggedInShell.h"
#include "RefusalWalk.h"
#include "ScreenChecks.h"
#include "ScreenClasses.h"
#include "TypedValueCheck.h"
#include "WriteHook.h"
#include "accounts/AccountsLinkFiles.h"
#include "app/ProgramData.h"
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
    // The modal windows passed on the way to the one walked ("A|B"), which Open answers itself.
    const char* Through = "";
};

// A row's test shows as its window's name.
inline void PrintTo(const WindowRow& row, std::ostream* out) {
    *out << row.Name;
}

// The walker's screen: the size the windows were measured on, given to Qt before it starts.
inline void UseMeasuredScreen() {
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

inline bool HasCancel(const QWidget* window) {
    const auto buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
        const QString text = ShownText(b->text()).simplified();
        return b->isVisible() && (text.compare("Cancel", Qt::CaseInsensitive) == 0 ||
                                  text.compare("Close", Qt::CaseInsensitive) == 0);
    });
}

inline std::string Where(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Each wizard's buttons and the one letter each keeps on every page (a null QChar: none), which no page's
// caption takes. A wizard page (a "Wizard_..." window with a forward, back or finish button) that no row
// names fails the walk, so a new wizard comes with its row.
inline const std::vector<WizardLetters>& WizardButtonLetters() {
    const QChar none;
    static const std::vector<WizardLetters> rows = {
        // N, E, X and T caption the pages' own options and boxes, so Next has no letter left.
        {"Wizard_Cumulative_",
         {{"< Back", 'K'}, {"Next >", none}, {"Finish", 'F'}, {"Cancel", none}, {"Help", none}}},
        {"Wizard_SSP",
         {{"<<< Back", 'B'},
          {"Next >>>", 'N'},
          {"Finish", 'F'},
          {"Remove", 'R'},
          {"Cancel", none},
          {"Help", 'H'}}},
        // N, F and R caption normal working, the first day of leave and the return date.
        {"Wizard_SMP",
         {{"<<< Back", 'B'},
          {"Next >>>", 'X'},
          {"Finish", 'I'},
          {"Remove", 'O'},
          {"Cancel", none},
          {"Help", 'H'}}},
        {"Wizard_XmasBonus",
         {{"< Back", none}, {"Next >", none}, {"Finish", none}, {"Cancel", none}, {"Help", none}}},
        {"Wizard_SPPA", {{"< Back", 'B'}, {"Next >", 'N'}, {"Cancel", none}, {"Help", none}}},
        {"Wizard_Compliance", {{"<<< Back", 'B'}, {"Next >>>", 'N'}, {"Cancel", 'C'}, {"Help", 'H'}}},
        {"Wizard_EOY_P35_", {{"<<< Back", 'B'}, {"Next >>>", 'N'}, {"Cancel", none}, {"Help", none}}},
        {"Wizard_EOY", {{"<<< Back", 'B'}, {"Next >>>", 'N'}, {"Cancel", 'C'}, {"Help", 'H'}}},
        {"Wizard_P45Part1_", {{"<<< Back", 'B'}, {"Next >>>", 'N'}, {"Cancel", 'C'}, {"Help", 'H'}}},
        {"Wizard_P45Part3_", {{"<<< Back", 'B'}, {"Next >>>", 'N'}, {"Cancel", 'C'}, {"Help", 'H'}}},
        // C is the first page's third statement, so Cancel is Alt+E on both pages; there is no Back.
        {"Wizard_P46_", {{"Next >>>", 'N'}, {"Cancel", 'E'}, {"Help", 'H'}}},
        {"Wizard_EFiling_Transmission",
         {{"<<< Back", 'B'}, {"Next >>>", 'N'}, {"Cancel", 'C'}, {"Help", 'H'}}},
    };
    return rows;
}

// Buttons captioned "Print..." that print nothing themselves, by window and caption, each with the screen
// they open (which offers the PDF itself).
inline const std::map<std::pair<std::string, std::string>, std::string>& PrintButtonsThatOpenAPrintScreen() {
    static const std::map<std::pair<std::string, std::string>, std::string> buttons = {
        {{"Scheduler_MainFrm", "Print"}, "opens \"Printing of Scheduler\""},
        {{"Alerts_FromMainMenufrm", "Print Lists of Alerts"}, "opens \"Print Practice or Employee Alerts\""},
    };
    return buttons;
}

// A window with a button that prints offers "Print to a PDF file" beside it, as every print screen does:
// a practice without a printer can still finish its work.
inline std::vector<std::string> PrintWithoutPdfFaults(QWidget* window) {
    bool pdf = false;
    std::vector<std::string> printing;
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !ShownOnItsPage(b, window)) continue;
        const QString shown = OneLine(b->text());
        if (qobject_cast<QCheckBox*>(b) && shown == "Print to a PDF file") pdf = true;
        if (!qobject_cast<QPushButton*>(b) || !shown.startsWith("Print") || shown.startsWith("Printer"))
            continue;
        if (!PrintButtonsThatOpenAPrintScreen().count(
                {window->objectName().toStdString(), shown.toStdString()}))
            printing.push_back(shown.toStdString());
    }
    if (pdf) return {};
    std::vector<std::string> faults;
    for (const auto& caption : printing)
        faults.push_back("\"" + caption + "\" prints, and the window offers no \"Print to a PDF file\"");
    return faults;
}

// Every check on one window as it opened; the problems found. `told`, where given, is the prompter the
// window's messages go to: a message it says is the window acting.
inline std::vector<std::string> CheckWindow(QWidget* window, const WindowRow& row,
                                            const platform::ScriptedPrompter* told = nullptr) {
    std::vector<std::string> problems;
    auto add = [&](const std::string& p) {
        if (!p.empty()) problems.push_back(p);
    };
    QApplication::setActiveWindow(window);
    SaveScreenshot(window, QString("walk-") + row.Name);
    // Measured as it opened, before the keys below change it.
    for (const auto& text : text_contrast::UnreadableTexts(window))
        add("unreadable: " + text);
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
    for (const auto& fault : WizardLetterFaults(window, WizardButtonLetters()))
        add(fault);
    for (const auto& fault : PrintWithoutPdfFaults(window))
        add(fault);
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
        Settle();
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

    // Enter at every control, on every card, and Escape, with every button's press caught.
    const QPointer<QWidget> alive = window;
    for (const auto& fault : NewEnterFaults(window, EnterFaultsOnEveryCard(window, told)))
        add(fault);
    if (!alive || !window->isVisible()) return problems;
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    const std::string where = Describe(at);
    const KeyOutcome escape = PressMarked(window, at, Qt::Key_Escape);
    add(MoreThanOnePressed("Escape", where, escape));
    const QAbstractButton* pressed = escape.Pressed.empty() ? nullptr : escape.Pressed.back();
    const bool left = escape.WindowGone || !window->isVisible() || !window->isEnabled();
    if (!left && !pressed)
        add("Escape at " + where + " did nothing");
    else if (!left && !LeavingButton(pressed) && HasCancel(window)) // a last page's Escape ends as it does
        add("Escape at " + where + " pressed " + Describe(pressed));
    return problems;
}

// The classes met on the way to each row's window, kept in the build folder for the reach check: ctest
// runs it after the walks, and it opens again only the rows no walk of this very program has recorded.
namespace walked {

namespace fs = std::filesystem;

inline fs::path RecordOf(const std::string& row) {
    std::string name;
    for (const char c : row)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return fs::path(PAYROLL_WALKED_CLASSES_DIR) / (name + ".txt");
}

// This build of the walker: a record another build made proves nothing of this one.
inline std::string ThisBuild() {
    std::error_code error;
    const auto size = fs::file_size("/proc/self/exe", error);
    if (error) return "";
    const auto changed = fs::last_write_time("/proc/self/exe", error);
    if (error) return "";
    return std::to_string(size) + " " + std::to_string(changed.time_since_epoch().count());
}

inline void Record(const std::string& row, const std::set<std::type_index>& met) {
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
inline std::optional<std::set<std::type_index>> Read(const std::string& row,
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

} // namespace window_walker
