/*
 * Joins the personnel screens to the rest of the program: the personal profile behind the employee
 * screen, the contract alerts on the menu and after the login, and two cards on the print menu.
 * The shell's alert callbacks first count the alerts and then show them, practice alerts leading
 * on to employee alerts and at last back to the menu. Nearly every slot is filled only while
 * empty, so what was put there earlier stays in force. The callbacks refer to the shell by
 * reference and read its data when they run.
 */
#include "app/ui/PersonnelScreens.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>

#include "app/Login.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/PrintScreens.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "personnel/ui/Alerts_FromMainMenufrm.h"
#include "personnel/ui/Alerts_Warningfrm.h"
#include "personnel/ui/EmployeeListsCard.h"
#include "personnel/ui/IndividualSummaryCard.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"
#include "personnel/ui/PersonnelPrinting.h"
#include "platform/qt/QtPrintCanvas.h"
#include "platform/qt/QtPrompter.h"

namespace app::ui {

namespace {

// Handed to the warning's link as a function, not as a date, so the day is worked out when it is
// asked for and a program left running past midnight gets the new one.
common::Date Today() {
    return common::Today();
}

// The alert lists print on the program's printer, chosen by "Printer Setup" for this program only, or
// into the PDF file named.
personnel::ui::AlertPrinting ProgramPrinter(Shell& shell) {
    return {
        [&shell](QWidget* parent, bool toPdf) -> std::unique_ptr<platform::PrintCanvas> {
            // The PDF branch borrows the general chooser with its flag fixed at true, so the file
            // name is asked for and judged as for other documents; the printer branch never
            // reaches that chooser's printer dialog.
            if (toPdf) return CanvasChooser(shell)(parent, true);
            return platform::SetUpPrinterCanvas(&shell.Prompter);
        },
        PrinterSetupFor(shell),
        [&shell] {
            // The clock is read once so that hour and minute belong together: two readings around
            // 10:59:59 could give hour 10 with minute 0, an hour early.
            const QTime now = QTime::currentTime();
            const auto& back = shell.State.Screen.FormBackColour;
            return personnel::AlertPrintStamp{Today(), now.hour(), now.minute(), {back.R, back.G, back.B}};
        },
        PrintProgressMaker(shell)};
}

// Shows one warning screen without waiting for it; what follows is left to the link's Continued
// callback. With `employee` false that callback may call this function again with true, and with
// true it goes straight to the menu, so the chain is two screens long at most.
void ShowWarning(Shell& shell, bool employee) {
    personnel::ui::AlertWarningLink link{shell.Session,        shell.Prompter, shell.State.Screen, Today, {},
                                         ProgramPrinter(shell)};
    link.Continued = [&shell, employee] {
        // After the practice alerts the employee alerts are offered, as at the login.
        if (!employee) {
            auto& s = shell.Session;
            // Counted when the practice warning is left, not when it was opened, so the question
            // gives the number as the data stands at that moment.
            const auto count = static_cast<int>(
                personnel::CollectActiveEmployeeAlerts(s.Data, s.Practice, s.PracticeManagerAccess, Today())
                    .size());
            // Asked over the main menu, the warning having closed.
            platform::OwnedPrompter overMenu(shell.Prompter);
            overMenu.SetOwner(shell.MainWindow);
            // With a count of 0 the question is skipped and control falls through to EnableMenu.
            // With 3, say, Yes opens the employee warning and No gives the menu back.
            if (count > 0 && overMenu.Ask(AlertQuestionTitle(false), AlertQuestionText(false, count),
                                          platform::Icon::Information, platform::Buttons::YesNo,
                                          platform::Answer::Yes) == platform::Answer::Yes) {
                // The return matters: the menu must stay disabled behind the second warning, whose
                // own Continued callback enables it.
                ShowWarning(shell, true);
                return;
            }
        }
        shell.EnableMenu();
    };
    common::ui::OpenScreen(
        *common::ui::NewScreen<personnel::ui::Alerts_Warningfrm>(shell.MainWindow, link, employee), nullptr,
        shell.Centred(false));
}

} // namespace

void InstallPersonnelScreens(Shell& shell) {
    // try_emplace leaves an entry already registered for the personal screen untouched, so a
    // repeated call changes nothing.
    employees::ui::EmployeeSubScreenFactories().try_emplace(
        employees::ui::EmployeeSubScreen::Personal,
        [](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
            return personnel::ui::PersonalProfile_Mainfrm::Open(link, opener);
        });
    if (shell.Menu && !shell.Menu->HasOpener("Contract"))
        shell.Menu->SetOpener("Contract", [&shell](QWidget* from) -> QWidget* {
            personnel::ui::ContractAlertsLink link{shell.Session, shell.Prompter, shell.State.Screen,
                                                   ProgramPrinter(shell),
                                                   [&shell] { shell.EnableMenu("Contract"); }};
            if (HelpAvailable("Alerts_FromMainMenufrm")) link.OpenHelp = OpenHelp;
            return personnel::ui::Alerts_FromMainMenufrm::Open(link, from);
        });
    // What a caller has put in place already stays (tests stand in their own).
    if (!shell.CollectAlerts)
        shell.CollectAlerts = [&shell] {
            auto& s = shell.Session;
            const auto practice =
                personnel::CollectActivePracticeAlerts(s.Practice, s.PracticeManagerAccess, Today());
            const auto employee =
                personnel::CollectActiveEmployeeAlerts(s.Data, s.Practice, s.PracticeManagerAccess, Today());
            // Practice count first, employee count second: 2 practice and 5 employee alerts give
            // {2, 5}. Both are taken with the same access flag, so they match what that login may
            // see.
            return std::pair{static_cast<int>(practice.size()), static_cast<int>(employee.size())};
        };
    if (!shell.ShowPracticeAlerts) shell.ShowPracticeAlerts = [&shell] { ShowWarning(shell, false); };
    if (!shell.ShowEmployeeAlerts) shell.ShowEmployeeAlerts = [&shell] { ShowWarning(shell, true); };
    // The profile's printouts go to the printer chosen in the print dialog, or to the PDF file named.
    auto& printing = personnel::ui::ProfilePrinting();
    // The slots are filled through a reference, so they serve whatever later prints with this
    // shared object, and each is tested separately: a caller may replace just one and still get
    // the other two.
    if (!printing.Photo)
        printing.Photo = [&shell](common::PrintJob& job, int employee, const store::EmployeeRecord& record,
                                  double x, double y) {
            personnel::PrintEmployeePhoto(job, shell.Session.DataFolder(), employee, record, x, y);
        };
    if (!printing.Canvas) printing.Canvas = CanvasChooser(shell);
    if (!printing.Progress) printing.Progress = PrintProgressMaker(shell);
    printing::ui::RegisterPrintCard(
        personnel::ui::EmployeeListsCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            return new personnel::ui::EmployeeListsCard(context, parent);
        });
    printing::ui::RegisterPrintCard(
        personnel::ui::IndividualSummaryCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            return new personnel::ui::IndividualSummaryCard(context, context.EmployeePhoto, parent);
        });
}

} // namespace app::ui
