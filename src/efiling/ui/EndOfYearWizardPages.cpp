#include "efiling/ui/EndOfYearWizardPages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "efiling/Checks.h"
#include "efiling/ui/EndOfYearPageParts.h"
#include "efiling/ui/Wizard_EFiling_Transmission.h"
#include "efiling/ui/Wizard_EOY_PreviousSubmissionsFrm.h"

namespace efiling::ui {

namespace eoy {

std::string Quoted(const char* s) {
    return std::string("\"") + s + "\"";
}

std::optional<store::EOYDataRecord> Answers(EndOfYearWizardContext& c) {
    try {
        return c.Transmission.Session.Data.ReadEOYData().Data;
    } catch (const store::UnreadDataFile& e) {
        c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return std::nullopt;
    }
}

bool Keep(EndOfYearWizardContext& c, const store::EOYDataRecord& answers) {
    try {
        c.Transmission.Session.Data.WriteEOYData(answers);
        return true;
    } catch (const std::exception& e) {
        c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

bool IsAmendment(const EndOfYearWizardContext& c) {
    return c.State.Kind == SubmissionKind::Amendment;
}

QRadioButton* AddOption(EndOfYearPage* page, QButtonGroup* group, const QString& text, const QString& name) {
    auto* option = new QRadioButton(page);
    // Option texts do not wrap by themselves: broken to the page's width so that none is cut.
    const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                          option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    const QMargins margins = page->Layout()->contentsMargins();
    option->setText(common::ui::WrapForWidth(
        text, option->font(), page->minimumWidth() - margins.left() - margins.right() - indicator - 8));
    option->setObjectName(name);
    group->addButton(option);
    page->Layout()->addWidget(option);
    return option;
}

EndOfYearPage* Page(EndOfYearWizardContext& c, const QWidget* from, const char* name,
                    const QString& caption) {
    return common::ui::NewScreen<EndOfYearPage>(from, c, name, caption);
}

void BackTo(EndOfYearPage* page, const char* name) {
    QObject::connect(page->Back, &QPushButton::clicked, page,
                     [page, name] { page->Hand(MakeEndOfYearPage(page->Context(), page, name)); });
}

void NextWithFreshEntries(EndOfYearPage* page, const char* name) {
    QObject::connect(page->Next, &QPushButton::clicked, page, [page, name] {
        common::ui::ResetEntryOverwriteFlags();
        page->Hand(MakeEndOfYearPage(page->Context(), page, name));
    });
}

} // namespace eoy

using namespace eoy;

EndOfYearPage::EndOfYearPage(EndOfYearWizardContext& context, const char* name, const QString& caption,
                             QWidget* parent)
    : WizardPage(name, caption, parent), context_(context) {}

void EndOfYearPage::showEvent(QShowEvent* event) {
    context_.Transmission.Prompter.SetOwner(this);
    WizardPage::showEvent(event);
}

void EndOfYearPage::AddAmendmentLabel() {
    AmendmentLabel = AddText("(Amendment Submission)");
    AmendmentLabel->setObjectName("AmendmentLabel");
    AmendmentLabel->setStyleSheet("color: rgb(192,0,0);");
    AmendmentLabel->setVisible(IsAmendment(context_));
}

void EndOfYearPage::AddButtons(const QString& next, bool back) {
    AddButtonRow(next, back, context_.Transmission.Help, context_.Transmission.Screen);
    connect(Cancel, &QPushButton::clicked, this, &EndOfYearPage::EndWork);
}

void EndOfYearPage::Hand(EndOfYearPage* page) {
    if (!page) return; // not made (its answers could not be read, said): this page stays
    common::ui::FitFormToLayout(page);
    // This page closes as the next opens: nothing waits behind it.
    common::ui::OpenScreen(*page, this, {.Place = common::ui::Placement::At(pos()), .OpenerWaits = false});
    page->FocusWhereItOpens();
    close();
}

void EndOfYearPage::FocusWhereItOpens() {
    if (QWidget* first = FirstFocus ? FirstFocus : Next) first->setFocus(Qt::ActiveWindowFocusReason);
}

void EndOfYearPage::EndWork() {
    if (context_.Transmission.BackToMenu) context_.Transmission.BackToMenu();
    close();
}

namespace {

void Centre(QWidget* form, const common::ScreenGeometry& screen) {
    common::ui::CentreWindow(*form, screen);
}

EndOfYearPage* FirstPage(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = Page(c, from, "Wizard_EOY1", "E-Filing Wizard");
    p->AddText("E-Filing Wizard", 14);
    p->AddText("The payroll program will send your end-of-year returns to HMRC via the Internet. ");
    p->AddText(
        "The first option will create and then transmit the normal end-of-year submission of a P35 and "
        "P14s.  This option will be used by all practices who wish to use E-filing.  ");
    p->AddText(
        "The second option is included for the small number of practices which need to submit a P38A for "
        "employees who have not been paid via the payroll program (see HELP screen).");
    p->AddText(
        "The third option is used to examine the status of a previous submission which may have failed to "
        "complete in a reasonable time.");
    p->AddText("The last option can be used if you need to send an amendment to a previous submission.");
    auto* group = new QButtonGroup(p);
    const QString texts[] = {
        "&Main Submission\nCreate and then transmit the main End-of-Year submission           of the "
        "practice P35 and employee P14s.",
        "Other Options\nCreate and then transmit a &P38A   (if required - see HELP screen).",
        "Examine the &status    of previous submissions.",
        "Transmit &amendments     to a previous P14/P35 submission. (Check HELP screen)"};
    QRadioButton* options[4];
    for (int i = 0; i < 4; ++i)
        options[i] = AddOption(p, group, texts[i], QString("EOYOption%1").arg(i));
    p->AddButtons("&Next  >>>", true);
    p->Keys->SetOptionsTakeEnter(true); // the page is its choice of way: Enter on an option takes it
    QObject::connect(p->Back, &QPushButton::clicked, p, [p] {
        if (p->Context().EnableFacilities) p->Context().EnableFacilities();
        p->close();
    });
    QObject::connect(p->Next, &QPushButton::clicked, p, [p, options] {
        auto& c = p->Context();
        auto& t = c.Transmission;
        // The submission's pages keep their answers in EOYData.p07: one that cannot be read stops the
        // wizard here, before any page is filled or written from nothing.
        if ((options[0]->isChecked() || options[3]->isChecked()) && !Answers(c)) return;
        if (options[0]->isChecked()) {
            c.State.Kind = SubmissionKind::EndOfYear;
            auto* next = MakeEndOfYearPage(c, p, "Wizard_EOY2");
            if (!next) return;
            p->Hand(next);
            Centre(next, t.Screen);
        } else if (options[1]->isChecked()) {
            c.State.Kind = SubmissionKind::P38A;
            if (CheckPracticeDataForEfiling(t.Session.Practice, t.Prompter) == -1) return;
            p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY_P381"));
        } else if (options[2]->isChecked()) {
            Wizard_EOY_PreviousSubmissionsFrm::AskAndOpen(t, p);
        } else if (options[3]->isChecked()) {
            c.State.Kind = SubmissionKind::Amendment;
            if (!AmendmentAvailable(t.Session.Data, t.Prompter)) return;
            c.State.AmendedP35Only = false;
            p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOYAmend1"));
        }
    });
    return p;
}

} // namespace

Wizard_EFiling_Transmission* OpenTransmissionWindow(EndOfYearPage* page, int kind) {
    auto* screen =
        common::ui::NewScreen<Wizard_EFiling_Transmission>(page, page->Context().Transmission, kind, "");
    screen->StartFrame->setVisible(true);
    common::ui::OpenScreen(*screen, page,
                           {.Place = common::ui::Placement::At(page->pos()), .OpenerWaits = false});
    return screen;
}

void TransmitFromPage(EndOfYearPage* page, const EndOfYearSubmission& built, int kind, OutcomePage next,
                      Wizard_EFiling_Transmission* opened) {
    auto& c = page->Context();
    auto& t = c.Transmission;
    if (built.Refused) {
        // Refused before anything is sent: the page stays, so the operator can go back.
        if (opened) opened->close();
        t.Prompter.Tell(built.Refused->Title, built.Refused->Text, platform::Icon::Error);
        if (built.Refused->EndsProgram && t.EndProgram) t.EndProgram();
        return;
    }
    auto* screen = opened ? opened : OpenTransmissionWindow(page, kind);
    EndOfYearWizardContext* context = &c;
    screen->OnOutcome = [screen, context, next](const GatewayResult& result,
                                                const printing::TransmissionRecord& record) {
        EndOfYearPage* following = next(*context, screen, result, record);
        if (!following) return;
        common::ui::FitFormToLayout(following);
        common::ui::OpenScreen(*following, screen,
                               {.Place = common::ui::Placement::At(common::ui::FrameNow(*screen).topLeft()),
                                .OpenerWaits = false});
        following->FocusWhereItOpens();
    };
    page->close();
    screen->ProcessGatewayProtocol(built.Message);
}

EndOfYearPage* OpenWizard_EOY1(EndOfYearWizardContext& context, QWidget* from) {
    auto* p = FirstPage(context, from);
    common::ui::FitFormToLayout(p);
    Centre(p, context.Transmission.Screen);
    const auto [left, top] = common::ui::CentreFormPosition(p, context.Transmission.Screen);
    // The opener waits across the whole chain of pages (WaitAcrossChain), not behind this page alone.
    common::ui::OpenScreen(
        *p, from,
        {.Place = from ? common::ui::Placement::GrownFrom(
                             from, context.Transmission.Session.Practice.WindowOpeningSpeed, top, left)
                       : common::ui::Placement::WhereItStands(),
         .OpenerWaits = false});
    p->FocusWhereItOpens();
    return p;
}

EndOfYearPage* MakeEndOfYearPage(EndOfYearWizardContext& c, const QWidget* from, const QString& name) {
    if (name.startsWith("Wizard_EOY_P38")) return MakeP38APage(c, from, name);
    if (name == "Wizard_EOY1") return FirstPage(c, from);
    if (name == "Wizard_EOY2") return Intro(c, from);
    if (name == "Wizard_EOY3") return EmployeeCheck(c, from);
    static const QStringList answerPages{"Wizard_EOY4", "Wizard_EOY5",  "Wizard_EOY6",
                                         "Wizard_EOY7", "Wizard_EOY7a", "Wizard_EOY7b"};
    if (answerPages.contains(name)) {
        // A page that shows the stored answers is not made when they cannot be read (said).
        const std::optional<store::EOYDataRecord> stored = Answers(c);
        if (!stored) return nullptr;
        if (name == "Wizard_EOY4") return Checklist(c, from, *stored);
        if (name == "Wizard_EOY5") return Declaration(c, from, true, *stored);
        if (name == "Wizard_EOY6") return Declaration(c, from, false, *stored);
        if (name == "Wizard_EOY7") return SpecialPayments(c, from, *stored);
        if (name == "Wizard_EOY7a") return Incentive(c, from, *stored);
        return Payments(c, from, *stored);
    }
    if (name == "Wizard_EOY8") return Transmission(c, from);
    if (name == "Wizard_EOYAmend1") return AmendmentIntro(c, from);
    if (name == "Wizard_EOYAmend2") return AmendmentList(c, from);
    if (name == "Wizard_EOYAmend3") return AmendmentSteps(c, from);
    if (name == "Wizard_EOY10") return Receipt(c, from, "Wizard_EOY10", {});
    if (name == "Wizard_EOY12") return Receipt(c, from, "Wizard_EOY12", {});
    if (name == "Wizard_EOYAmend4") return Receipt(c, from, "Wizard_EOYAmend4", {});
    return nullptr;
}

} // namespace efiling::ui

#include "moc_EndOfYearWizardPages.cpp"
