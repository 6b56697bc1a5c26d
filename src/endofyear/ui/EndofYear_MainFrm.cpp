/*
 * Shows the year-end steps as five radio buttons and carries out the chosen one when OK is
 * pressed. The constructor disables the first four options where their callback in the context is
 * unset, so the later dispatch can call those callbacks without testing them; the transfer needs
 * none and stays enabled. RunOK turns the checked button into a Step, which opens a screen,
 * prints, or goes on to the pension or transfer method. These steps share the session and the
 * prompter held in the context. Cancel, a transfer that was not cancelled and a Scottish summary
 * that ended the work leave through RunCancel.
 */
#include "endofyear/ui/EndofYear_MainFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "endofyear/EndOfYearSteps.h"
#include "endofyear/YearTransfer.h"
#include "endofyear/ui/EndOfYearButtons.h"
#include "payrun/ui/PayrunScreenContext.h"

namespace endofyear::ui {

namespace {

// The context is taken as const, yet its prompter can be used here because that field is declared
// mutable.
void Tell(const EndOfYearScreenContext& context, const Message& m) {
    context.Prompter.Tell(m.Title, m.Text, m.Icon);
}

constexpr const char* LaterRelease = "Not available yet: this part of the program comes in a later release.";

} // namespace

EndofYear_MainFrm::EndofYear_MainFrm(EndOfYearScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    // Set on the member, since the parameter has already been moved from in the initialiser list.
    context_.Prompter.SetOwner(this);
    setObjectName("EndofYear_MainFrm");
    // Qt deletes the window later, from the event loop, so a method that calls close() can still
    // return through this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("End-of-Year Facilities");

    auto* layout = new QVBoxLayout(this);
    auto* steps = new QGroupBox("Steps in End of Year Process", this);
    auto* grid = new QGridLayout(steps);
    // The index of a caption is the number RunOK casts to Step, so this order has to match the
    // values of that enum.
    const char* captions[5] = {"&E-Filing", "&Paper", "Produce &Deduction Working Sheets for all employees",
                               "Produce End-of-Year Pension &statements",
                               "&Transfer employee details into the next tax year"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        EndOption[i] = new QRadioButton(captions[i], steps);
        EndOption[i]->setObjectName(QString("EndOption%1").arg(i));
        group->addButton(EndOption[i], i);
    }
    auto label = [steps](const QString& text, const char* name) {
        auto* l = new QLabel(text, steps);
        l->setObjectName(name);
        return l;
    };
    Label16 = label("Transmission of the End-of-Year returns to HMRC using the Internet.", "Label16");
    Label17 = label("Print P14s, P60s and a P35 in a variety of formats.", "Label17");
    // A label does not act on clicks by itself. The filter lets a click on either description
    // choose the option beside it.
    for (QLabel* l : {Label16, Label17}) {
        l->setWordWrap(true);
        l->installEventFilter(this);
    }
    grid->addWidget(label("Step 1 --", "Label6"), 0, 0);
    // The brace spans rows 0 to 2, joining the first two options as alternatives for the same
    // step.
    grid->addWidget(label("{", "Label2"), 0, 1, 3, 1);
    grid->addWidget(EndOption[0], 0, 2);
    grid->addWidget(Label16, 0, 3);
    grid->addWidget(label("or", "Label15"), 1, 2);
    grid->addWidget(EndOption[1], 2, 2);
    grid->addWidget(Label17, 2, 3);
    grid->addWidget(label("Step 2 --", "Label3"), 3, 0);
    grid->addWidget(EndOption[2], 3, 2, 1, 2);
    grid->addWidget(label("Step 3 --", "Label4"), 4, 0);
    grid->addWidget(EndOption[3], 4, 2, 1, 2);
    grid->addWidget(label("Step 4 --", "Label5"), 5, 0);
    // This step has only a label and no radio button, so the row numbers run ahead of the option
    // numbers: EndOption[4] stands in row 6.
    grid->addWidget(label("Produce a floppy backup disc (use the Backup screen)", "Label13"), 5, 2, 1, 2);
    grid->addWidget(label("Final Step  --", "Label14"), 6, 0);
    grid->addWidget(EndOption[4], 6, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(steps);

    auto* notes = new QGroupBox(this);
    notes->setObjectName("Frame1");
    auto* notesLayout = new QVBoxLayout(notes);
    for (const char* text : {"This screen will carry out the  main operations at the end-of-year.",
                             "The first option gives access to all the E-filing options.",
                             "The second option will produce end-of-year returns on paper.",
                             "The third option will produce Deduction Working Sheets for all employees.",
                             "The fourth option will produce end-of-year pension statements for employees in "
                             "the NHS pension scheme.",
                             "The fifth option will transfer employee details into the next tax year.",
                             "Consult the HELP screens for fuller details.  "})
        notesLayout->addWidget(payrun::ui::WrappedNote(notes, text));
    layout->addWidget(notes);

    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    layout->addWidget(ToPdfCheck);
    // Fills in the four button pointers, which are null until here, so it has to come before the
    // tab order, the connections and the disabling of PrinterSetup.
    AddButtonRow(this, layout, PrinterSetup, OK, Cancel, Help);

    // What comes with later releases, or is not connected, cannot be chosen.
    auto unavailable = [](QWidget* w, const char* why) {
        w->setEnabled(false);
        w->setToolTip(why);
    };
    if (!context_.OpenEFiling) unavailable(EndOption[0], LaterRelease);
    if (!context_.OpenPaperReturns) unavailable(EndOption[1], LaterRelease);
    if (!context_.PrintP11s)
        unavailable(EndOption[2], "Not available yet: the P11 printout comes in a later release.");
    // The test has to pick the same callback that PensionStatements will call. With PensionAgency
    // at 2 and only PrintPensionStatements set, the option is disabled, because the Scottish
    // summary is what would be opened.
    const bool scottish = context_.Session.Practice.PensionAgency == 2;
    if (scottish ? !context_.OpenScottishSummary : !context_.PrintPensionStatements)
        unavailable(EndOption[3], "Not available yet: the pension statements come in a later release.");
    // The descriptions are greyed along with their options, so this follows the tests that may
    // disable those.
    Label16->setEnabled(EndOption[0]->isEnabled());
    Label17->setEnabled(EndOption[1]->isEnabled());
    if (!context_.PrinterSetup) unavailable(PrinterSetup, "No printer can be chosen here.");

    setTabOrder(EndOption[4], ToPdfCheck);
    setTabOrder(ToPdfCheck, PrinterSetup);
    setTabOrder(PrinterSetup, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, Help);

    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { RunCancel(); });
    connect(PrinterSetup, &QPushButton::clicked, this, [this] {
        if (context_.PrinterSetup) context_.PrinterSetup(this);
    });
    payrun::ui::ConnectScreenButtons(context_.Help, this, OK, Cancel, Help);
    // Runs after the options have been disabled, as it picks the first one still enabled.
    Opening();
    common::ui::FitFormToLayout(this);
}

// With the first two options disabled and the third enabled, EndOption[2] is checked and focused.
// The transfer option is not disabled by the constructor, so it is the fallback when the others
// are.
void EndofYear_MainFrm::Opening() {
    for (auto* option : EndOption)
        if (option->isEnabled()) {
            option->setChecked(true);
            option->setFocus();
            return;
        }
}

// Acts when the mouse button is released over a description. The test on the option keeps a
// disabled one from being chosen through its label, and the event is passed on rather than
// swallowed.
bool EndofYear_MainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        QRadioButton* option = watched == Label16   ? EndOption[0]
                               : watched == Label17 ? EndOption[1]
                                                    : nullptr;
        if (option && option->isEnabled()) option->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

// With no enabled option checked, chosen stays -1, which matches no case, and control drops past
// the switch to the message at the end. The enabled test also keeps unset callbacks from being
// reached.
void EndofYear_MainFrm::RunOK() {
    int chosen = -1;
    for (int i = 0; i < 5 && chosen < 0; ++i)
        if (EndOption[i]->isChecked() && EndOption[i]->isEnabled()) chosen = i;
    const auto& practice = context_.Session.Practice;
    switch (static_cast<Step>(chosen)) {
    case Step::EFiling:
        // A message returned here means the practice's details do not allow the step yet; it is
        // shown instead of opening the screen, and this window stays as it is.
        if (auto m = GatewayDetailsMissing(practice))
            Tell(context_, *m);
        else
            context_.OpenEFiling(this);
        return;
    case Step::Paper:
        if (auto m = PaperReturnDetailsFault(practice))
            Tell(context_, *m);
        else
            context_.OpenPaperReturns(this);
        return;
    case Step::P11s:
        // The PDF tick is read only for this printout and the pension statements; the other steps
        // ignore it.
        context_.PrintP11s(this, P11Employees(context_.Session.Data), ToPdfCheck->isChecked());
        return;
    case Step::PensionStatements:
        PensionStatements();
        return;
    case Step::Transfer:
        Transfer();
        return;
    }
    Tell(context_, NoOptionChosenMessage());
}

void EndofYear_MainFrm::PensionStatements() {
    if (context_.Session.Practice.PensionAgency == 2) {
        // Waiting behind the summary and what it opens, as behind the e-filing wizard.
        common::ui::WaitAcrossChain(*this);
        const bool left = context_.OpenScottishSummary(this);
        // The wait is ended whether or not the summary finished the work, and before RunCancel can
        // close this window.
        common::ui::EndWaitAcrossChain(*this);
        if (left) RunCancel();
        return;
    }
    const auto members = PensionStatementEmployees(context_.Session.Data);
    // An empty list is answered with a message, so the printout is not started without employees.
    if (members.empty())
        Tell(context_, NoPensionMembersMessage());
    else
        context_.PrintPensionStatements(this, members, ToPdfCheck->isChecked());
}

// Packs the session, the prompter and this screen's callbacks into a TransferRun and leaves the
// work to RunYearTransfer. Of its outcomes only Cancelled keeps this screen open.
void EndofYear_MainFrm::Transfer() {
    common::ui::Hourglass hourglass(false);
    TransferRun run{context_.Session, context_.Prompter};
    // An unset ConfirmAccess counts as a refusal, because the && then gives false.
    run.ConfirmAccess = [this] { return context_.ConfirmAccess && context_.ConfirmAccess(this); };
    run.Program = context_.Program;
    run.Today = context_.Today ? context_.Today() : std::string();
    // Repaints only: a key or click meanwhile would reach the screen under the transfer.
    run.LetEventsRun = [] { common::ui::PumpHoldingInput(); };
    run.ShowBusy = [&hourglass](bool on) { hourglass.Show(on); };
    // Starting from Stopped means that after an exception the outcome is not Cancelled, so the
    // screen closes once the error has been shown.
    TransferOutcome outcome = TransferOutcome::Stopped;
    try {
        outcome = RunYearTransfer(run).Outcome;
    } catch (const std::exception& e) {
        // Released before the error box, which waits for the user.
        hourglass.Release();
        context_.Prompter.Tell(
            "Error", std::string("The transfer into the new tax year could not be completed: ") + e.what(),
            platform::Icon::Error);
    }
    if (outcome != TransferOutcome::Cancelled) RunCancel();
}

void EndofYear_MainFrm::RunCancel() {
    if (context_.BackToMenu) context_.BackToMenu();
    close();
}

} // namespace endofyear::ui

#include "moc_EndofYear_MainFrm.cpp"
