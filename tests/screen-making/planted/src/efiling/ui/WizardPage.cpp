#include "efiling/ui/WizardPage.h"

#include "common/ui/Opener.h"
#include "common/ui/ScreenWindow.h"

namespace efiling::ui {

WizardPage::WizardPage(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}
WizardPage::~WizardPage() = default;

// A derived page hands its base the window: no page made here.
EndOfYearPage::EndOfYearPage(QWidget* parent) : WizardPage(parent) {}

// The screen of the name an enum has too.
WizardPage* FirstPage(QWidget* opener) {
    return new WizardPage(opener); // refused: efiling::ui::WizardPage
}

EndOfYearPage* LastPage(QWidget* opener) {
    return common::ui::NewScreen<EndOfYearPage>(opener);
}

EndOfYearPage* LastPageAgain(QWidget* opener) {
    return new EndOfYearPage(opener); // refused: efiling::ui::EndOfYearPage
}

} // namespace efiling::ui
