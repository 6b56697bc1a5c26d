#include "app/ui/EfilingScreens.h"

#include <QDate>
#include <memory>

#include "app/ui/P45Screens.h"
#include "app/ui/PrintScreens.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "efiling/ui/InYearWizardPages.h"
#include "efiling/ui/Wizard_Compliance.h"
#include "efiling/ui/Wizard_EOY_PreviousSubmissionsFrm.h"
#include "printing/ui/MonthlyCards.h"
#include "printing/ui/P45P46Card.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

namespace app::ui {

namespace {

struct EfilingLink {
    std::unique_ptr<efiling::ui::InYearWizardContext> Context;
    std::unique_ptr<efiling::ui::ComplianceWizardContext> Compliance;
    QPointer<printing::ui::PrintOutput_Mainfrm> PrintMenu;
};

} // namespace

void InstallEfilingScreens(Shell& shell) {
    auto link = std::make_shared<EfilingLink>();
    const std::weak_ptr<EfilingLink> weak = link;
    // The print options screen waits across the pages of a wizard opened from it, to its end.
    const auto enablePrintMenu = [weak] {
        if (auto l = weak.lock(); l && l->PrintMenu) common::ui::EndWaitAcrossChain(*l->PrintMenu);
    };
    // The print options screen closed, to be loaded afresh by the next Print, and the main menu back.
    const auto unloadPrintMenu = [weak, &shell] {
        if (auto l = weak.lock(); l && l->PrintMenu) {
            l->PrintMenu->close();
            l->PrintMenu->deleteLater();
        }
        shell.Session.PrintMenuLoaded = 0;
        shell.EnableMenu("PrintBtn");
    };
    efiling::ui::TransmissionScreenContext transmission{shell.Session, shell.Prompter, shell.State.Screen,
                                                        efiling::GatewaySettingsFromEnvironment()};
    transmission.ChooseCanvas = CanvasChooser(shell);
    // A submission that ends without acceptance (and without an error box) goes back to the main menu.
    transmission.BackToMenu = unloadPrintMenu;
    transmission.Help = OpenHelpWhereAvailable;
    transmission.EndProgram = [&shell] {
        if (shell.EndProgram) shell.EndProgram();
    };
    link->Context = std::make_unique<efiling::ui::InYearWizardContext>(efiling::ui::InYearWizardContext{
        transmission, efiling::ui::LoadProgramEfilingConfig, [] { return common::Today(); }, enablePrintMenu,
        // The paper sheets follow the accepted part 1 (its page closes: they are opened from the print
        // menu); closing their screen gives the print menu back.
        [weak, enablePrintMenu, &shell] {
            const auto l = weak.lock();
            OpenP45PrintScreen(shell, l ? l->PrintMenu.data() : nullptr, enablePrintMenu);
        },
        unloadPrintMenu,
        [weak] {
            const auto l = weak.lock();
            return l && l->PrintMenu && l->PrintMenu->P45DeceasedIndicator != 0;
        },
        [weak] {
            const auto l = weak.lock();
            return l && l->PrintMenu && l->PrintMenu->P46DirectorIndicator != 0;
        }});

    // The compliance unit file: last year's files are read from the data folder's 2006payroll.
    link->Compliance = std::make_unique<efiling::ui::ComplianceWizardContext>(
        efiling::ui::ComplianceWizardContext{shell.Session,
                                             shell.Prompter,
                                             shell.State.Screen,
                                             shell.Session.Data.Path(),
                                             enablePrintMenu,
                                             [weak, &shell] {
                                                 if (auto l = weak.lock(); l && l->PrintMenu)
                                                     l->PrintMenu->cancel0_click();
                                                 shell.EnableMenu("PrintBtn");
                                             },
                                             {},
                                             transmission.Help});

    shell.PrintMenuMade = [link, &shell](printing::ui::PrintOutput_Mainfrm& menu) {
        link->PrintMenu = &menu;
        auto& context = *link->Context;
        if (const auto found = menu.OtherCards.find(3); found != menu.OtherCards.end())
            if (auto* p11 = dynamic_cast<printing::ui::P11Card*>(found->second))
                p11->SetComplianceOpener([link, &menu, &shell] {
                    link->Compliance->Months = {};
                    common::ui::OpenScreen(
                        *common::ui::NewScreen<efiling::ui::Wizard_Compliance>(&menu, *link->Compliance, 1),
                        &menu, shell.Centred(false));
                    common::ui::WaitAcrossChain(menu);
                });
        auto* card = menu.P45Card4;
        if (!card) return;
        auto open = [&menu, &shell](QWidget* page) {
            common::ui::OpenScreen(*page, &menu, shell.Centred(false));
            common::ui::WaitAcrossChain(menu);
        };
        using printing::P45P46Screen;
        card->SetScreenOpener(P45P46Screen::Wizard_P45Part1_1, [&context, &menu, open] {
            open(common::ui::NewScreen<efiling::ui::Wizard_P45Part1_1>(&menu, context));
        });
        card->SetScreenOpener(P45P46Screen::Wizard_P45Part3_1, [&context, &menu, open] {
            open(common::ui::NewScreen<efiling::ui::Wizard_P45Part3_1>(&menu, context));
        });
        // The previous submissions screen, with the print screen disabled until it closes.
        card->SetStatusCheckOpener([&context, &menu] {
            efiling::ui::Wizard_EOY_PreviousSubmissionsFrm::AskAndOpen(context.Transmission, &menu);
        });
        card->SetScreenOpener(P45P46Screen::Wizard_P46_1, [&context, &menu, open, card] {
            open(common::ui::NewScreen<efiling::ui::Wizard_P46_1>(&menu, context, card->P46StatementClass,
                                                                  card->P46StudentLoanIndicator));
        });
    };
}

} // namespace app::ui
