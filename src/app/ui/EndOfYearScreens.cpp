#include "app/ui/EndOfYearScreens.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "app/ProgramFolder.h"
#include "app/ui/BackupScreens.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/PrintScreens.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "efiling/ui/EndOfYearWizardPages.h"
#include "endofyear/EndOfYearSteps.h"
#include "endofyear/ui/EndofYear_MainFrm.h"
#include "endofyear/ui/EndofYear_TypeofPrintedOutputFrm.h"
#include "pensions/PensionDocuments.h"
#include "pensions/ui/EndofYear_SPPASummaryfrm.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/MonthlyPrintRuns.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/End0fYear_P60onBlankPaperFrm.h"
#include "printing/ui/EndofYear_PrintP14P60frm.h"
#include "printing/ui/EndofYear_SingleSheetP60frm.h"
#include "printing/ui/EndofYear_TypeofP60Frm.h"
#include "printing/ui/YearEndStationeryScreens.h"

namespace app::ui {

namespace {

// The stationery screens share the help's page on P60s and paper returns.
printing::ui::StationeryScreenContext StationeryContext(Shell& shell) {
    return printing::ui::StationeryScreenContext{MakePrintMenuContext(shell), OpenHelpWhereAvailable};
}

// The e-filing wizard of the facilities screen: its working state lives as long as that screen, and is
// reset each time the wizard opens.
std::function<void(QWidget*)> MakeEFilingOpener(Shell& shell) {
    efiling::ui::TransmissionScreenContext transmission{shell.Session, shell.Prompter, shell.State.Screen,
                                                        efiling::GatewaySettingsFromEnvironment()};
    transmission.ChooseCanvas = CanvasChooser(shell);
    transmission.Help = OpenHelpWhereAvailable;
    transmission.EndProgram = [&shell] {
        if (shell.EndProgram) shell.EndProgram();
    };
    auto wizard = std::make_shared<efiling::ui::EndOfYearWizardContext>(efiling::ui::EndOfYearWizardContext{
        transmission, efiling::ui::LoadProgramEfilingConfig, [] { return common::Today(); }});
    wizard->PrintReceipt = [&shell](QWidget* page, printing::ReceiptKind kind,
                                    const printing::TransmissionRecord& record, bool shading, bool toPdf) {
        PrintReceiptAndCopy(MakePrintMenuContext(shell), page, kind, record, shading, toPdf);
    };
    wizard->PrinterSetup = PrinterSetupFor(shell);
    return [wizard, &shell](QWidget* screen) {
        const QPointer<QWidget> facilities(screen);
        wizard->State = {};
        // The receipt page closes as the P60 layout chooser opens from the facilities screen, which waits on
        // behind the chooser (kept in front of it) until its Cancel gives it back, in front with its keys.
        wizard->OpenP60s = [facilities, &shell] {
            auto* chooser = printing::ui::OpenP60LayoutChooser(
                StationeryContext(shell), facilities ? facilities.data() : shell.MainWindow.data());
            if (!facilities) return;
            QObject::connect(chooser, &QObject::destroyed, facilities.data(),
                             [facilities] { common::ui::EndWaitAcrossChain(*facilities); });
        };
        wizard->Transmission.BackToMenu = [facilities, &shell] {
            if (facilities) facilities->close();
            shell.EnableMenu("EndofYear");
        };
        wizard->EnableFacilities = [facilities] {
            if (facilities) common::ui::EndWaitAcrossChain(*facilities);
        };
        common::ui::WaitAcrossChain(*screen); // across the wizard's pages
        // The first page grows from the facilities screen's OK.
        const auto* facilitiesScreen = dynamic_cast<const endofyear::ui::EndofYear_MainFrm*>(screen);
        efiling::ui::OpenWizard_EOY1(*wizard, facilitiesScreen ? facilitiesScreen->OK : nullptr);
    };
}

// Ends the chooser of printed output's wait (in front, with the keys on its OK) once the screen opened over it
// has closed.
void GiveBackAsItCloses(QWidget* screen, QWidget* chooser) {
    const QPointer<endofyear::ui::EndofYear_TypeofPrintedOutputFrm> back(
        qobject_cast<endofyear::ui::EndofYear_TypeofPrintedOutputFrm*>(chooser));
    QObject::connect(screen, &QObject::destroyed, chooser, [back] {
        if (back) common::ui::EndWaitAcrossChain(*back);
    });
}

} // namespace

bool PrintReceiptAndCopy(const printing::ui::PrintMenuContext& context, QWidget* page,
                         printing::ReceiptKind kind, const printing::TransmissionRecord& record, bool shading,
                         bool toPdf) {
    auto& s = context.Session;
    store::PracticeSettings practice = s.Practice;
    practice.PrintShading = shading ? 1 : 0;
    // Each is a document of its own: printed as a series, the second is not lost when the first ends.
    return printing::ui::PrintCardSeries(context, page, toPdf, [&](common::PrintJob& job) {
        job.PrintShading = practice.PrintShading;
        return efiling::PrintSubmissionReceipt(job, kind, s.Data, practice, s.Tax, record, printing::Now());
    });
}

void InstallEndOfYearScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener("EndofYear", [&shell](QWidget* from) -> QWidget* {
        endofyear::ui::EndOfYearScreenContext context{shell.Session, shell.Prompter, shell.State.Screen};
        context.BackToMenu = [&shell] { shell.EnableMenu("EndofYear"); };
        if (HelpAvailable("EndofYear_MainFrm")) context.Help = OpenHelp;
        context.PrinterSetup = PrinterSetupFor(shell);
        // The printed returns: the chooser over the facilities screen, which it gives back when it closes.
        context.OpenPaperReturns = [&shell](QWidget* screen) {
            auto paper = std::make_shared<endofyear::ui::PaperReturnsContext>(
                endofyear::ui::PaperReturnsContext{MakePrintMenuContext(shell), shell.State.Screen});
            if (HelpAvailable("EndofYear_TypeofPrintedOutputFrm")) paper->Help = OpenHelpWhereAvailable;
            // The stationery screens stand over the chooser, which stays greyed until they close.
            const auto stationery = StationeryContext(shell);
            paper->OpenLaserSheets = [stationery](QWidget* chooser, int layout) {
                GiveBackAsItCloses(printing::ui::OpenLaserSummaries(
                                       stationery, printing::LaserSheetLayoutOf(layout), chooser),
                                   chooser);
            };
            paper->OpenSingleSheetP60s = [stationery](QWidget* chooser) {
                GiveBackAsItCloses(printing::ui::OpenSingleSheetP60s(stationery, chooser), chooser);
            };
            paper->OpenP60sOnBlankPaper = [stationery](QWidget* chooser) {
                GiveBackAsItCloses(printing::ui::OpenP60sOnBlankPaper(stationery, chooser), chooser);
            };
            // The facilities screen waits behind it.
            common::ui::OpenScreen(*common::ui::NewScreen<endofyear::ui::EndofYear_TypeofPrintedOutputFrm>(
                                       screen, paper, nullptr),
                                   screen, shell.Centred(true));
        };
        // The year's P11s and pension statements go to the printer chosen in its dialog, or to the PDF file
        // named, each run tried on a recording first so that refusals come before the dialog.
        context.PrintP11s = [&shell](QWidget* screen, const std::vector<int>& employees, bool toPdf) {
            const auto year =
                printing::ReadPayrollYear(shell.Session.Data, shell.Session.Practice, shell.Session.Tax);
            printing::ui::PrintCardDocument(
                MakePrintMenuContext(shell), screen, toPdf, [&](common::PrintJob& job) {
                    job.PrintInColour = shell.Session.Practice.ColourPrinting == 1 ? 1 : 0;
                    return printing::PrintP11Sheets(job, year, employees,
                                                    MakePrintMenuContext(shell).EmployeePhoto) > 0;
                });
        };
        context.PrintPensionStatements = [&shell](QWidget* screen, const std::vector<int>& employees,
                                                  bool toPdf) {
            const auto photo = MakePrintMenuContext(shell).EmployeePhoto;
            const auto stamp = pensions::StampNow();
            const auto source = pensions::SourceOf(shell.Session.Data, shell.Session.Practice);
            printing::ui::PrintCardDocument(
                MakePrintMenuContext(shell), screen, toPdf, [&](common::PrintJob& job) {
                    return pensions::PrintPensionStatementsDocument(job, source, employees, stamp, photo);
                });
        };
        context.OpenScottishSummary = [&shell](QWidget* screen) -> bool {
            const std::unique_ptr<pensions::ui::EndofYear_SPPASummaryfrm> options(
                common::ui::NewScreen<pensions::ui::EndofYear_SPPASummaryfrm>(screen, MakePrintMenuContext(shell)));
            if (HelpAvailable("EndofYear_SPPASummaryfrm")) options->SetHelp(OpenHelp);
            // Made over the main window: the facilities screen it is opened from waits behind it.
            // Without the practice's reference, or when the file's wizard is cancelled, the end-of-year
            // work ends: the facilities screen closes and the main menu comes back.
            return common::ui::OpenScreenModal(
                       *options, screen,
                       {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false}) ==
                   pensions::ui::EndofYear_SPPASummaryfrm::EndOfYearLeft;
        };
        context.OpenEFiling = MakeEFilingOpener(shell);
        // Over the facilities screen, not behind it.
        context.ConfirmAccess = [&shell](QWidget* over) {
            return ConfirmPracticeManager(
                shell, over,
                "The transfer into the new tax year blanks every payslip and total of this year.",
                "The transfer into the new tax year needs the practice manager's password.\n\nNothing has "
                "been "
                "copied or changed.");
        };
        const auto programFolder = app::ProgramFilesFolder();
        context.Program = {QApplication::applicationFilePath().toStdString(), programFolder / "help"};
        context.Today = [] { return common::FormatDate(common::Today()); };
        return common::ui::NewScreen<endofyear::ui::EndofYear_MainFrm>(from, context);
    });
}

} // namespace app::ui
