/*
 * Offers six kinds of printed end-of-year output in three panels and runs the chosen one when OK
 * is pressed. Chosen turns the checked button into a PaperOutput, and RunOK then opens a
 * stationery screen, starts the P35 wizard or prints through PrintEndOfYearDocuments. That
 * function runs the print callback on a recording first and, if there is something to print, again
 * on the real canvas; the last page of the P35 wizard prints through it too. The context is shared
 * with the wizard, and the chooser waits while the wizard's pages or a stationery screen are in
 * front. Closing the chooser calls giveBack.
 */
#include "endofyear/ui/EndofYear_TypeofPrintedOutputFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "endofyear/ui/EndOfYearButtons.h"
#include "endofyear/ui/Wizard_EOY_P35.h"
#include "payrun/ui/PayrunScreenContext.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/PrintProgressWindow.h"
#include "printing/P60.h"

namespace endofyear::ui {

namespace {

// The frame must already have a layout, as those made by Panel do; otherwise layout() would be
// null here.
QRadioButton* Option(QWidget* frame, const char* name, const std::string& caption) {
    auto* option = new QRadioButton(WrappedCaption(caption), frame);
    option->setObjectName(name);
    frame->layout()->addWidget(option);
    return option;
}

QGroupBox* Panel(QWidget* parent, QVBoxLayout* into, const char* title) {
    auto* frame = new QGroupBox(title, parent);
    // A layout constructed with a widget as its parent installs itself on that widget, so the
    // pointer need not be kept: callers reach it through frame->layout().
    new QVBoxLayout(frame);
    into->addWidget(frame);
    return frame;
}

} // namespace

// The callback may run twice, each time with a new PrintJob, so it has to produce the same output
// both times and set up the job afresh. An exception from either run, or from choosing the canvas,
// becomes an error box and false.
bool PrintEndOfYearDocuments(const PaperReturnsContext& context, QWidget* over, bool toPdf,
                             const std::function<bool(common::PrintJob&)>& print) {
    const auto& printing = context.Printing;
    try {
        {
            platform::RecordingCanvas trial;
            platform::NoProgressWindow unseen;
            common::PrintJob job(trial, printing.Prompter, store::PrintSettingsOf(printing.Session.Practice),
                                 unseen);
            // When no P60 is made, for example, the P60 callback compares 0 > 0 and returns false,
            // and the function ends here before the printer dialog comes up.
            if (!print(job)) return false;
        }
        if (!printing.ChooseCanvas) return false;
        auto canvas = printing.ChooseCanvas(over, toPdf);
        // No canvas means that nothing was chosen to print on, which ends the printout without a
        // message from here.
        if (!canvas) return false;
        const auto progress = platform::MakeProgressWindow(printing.MakeProgress, over);
        // Made only after the canvas has been chosen, so the dialog is not used under a busy
        // cursor.
        const common::ui::Hourglass hourglass;
        bool printed = false;
        {
            // A form per employee, or a P35 and its continuation sheets, stay on one printer job.
            platform::DocumentSeries series(*canvas);
            // The job draws on the series, so it is declared after it and destroyed before it.
            common::PrintJob job(series, printing.Prompter, store::PrintSettingsOf(printing.Session.Practice),
                                 *progress);
            printed = print(job);
            // Finish stands on the left of the && so that it is called even when print returned
            // false; the other way round, short-circuiting would skip it. The result is true only
            // when both succeeded.
            printed = series.Finish() && printed;
            job.CloseProgressWindow();
        }
        return printed;
    } catch (const std::exception& e) {
        printing.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

EndofYear_TypeofPrintedOutputFrm::EndofYear_TypeofPrintedOutputFrm(
    std::shared_ptr<PaperReturnsContext> context, std::function<void()> giveBack, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)),
      giveBack_(std::move(giveBack)) {
    setObjectName("EndofYear_TypeofPrintedOutputFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Inland Revenue End-of-Year Returns");

    auto* layout = new QVBoxLayout(this);
    auto* p60 = Panel(this, layout, "1) Print P60s for employees - the recommended method");
    P60Option = Option(p60, "P60Option",
                       "Print employee P60s onto blank A4 paper, when the P14s and P35 have been transmitted "
                       "electronically.  (the format has been approved by HMRC.)");
    auto* p35 = Panel(this, layout, "2)  Print a copy of the P35");
    P35Option =
        Option(p35, "P35Option",
               "Print the P35 onto blank paper, for reference, or to be copied to an official P35 supplied "
               "by HMRC for manual submission.");
    auto* p14 = Panel(this, layout, "3)  Alternative methods of printing P14s and P60s");
    const char* p14Captions[4] = {
        "Print P14 and P60s on official 3-part laser sheets supplied by the HMRC orderline, for manual "
        "submission - Portrait version.",
        "Print P14 and P60s on official 3-part laser sheets supplied by the HMRC orderline for manual "
        "submission - Landscape version.",
        "Print P60s on single laser sheet P60s supplied by the HMRC orderline.  This is an alternative to "
        "printing P60s onto blank A4 paper after an electronic transmission of P14s and P35.",
        "Print on blank paper, to transfer manually to official P14/P60."};
    // The captions follow the button indexes, and RunOK relies on them: 0 and 1 are the laser
    // sheets, 2 the single sheet and 3 the blank paper.
    for (int i = 0; i < 4; ++i)
        P14Option[static_cast<std::size_t>(i)] =
            Option(p14, ("P14Option" + std::to_string(i)).c_str(), p14Captions[i]);

    // One choice on the whole screen: choosing an option clears those of the other panels. Each panel
    // keeps its own options together, so Tab reaches every panel and the arrows move within one.
    const std::array<QRadioButton*, 6> all{P60Option,    P35Option,    P14Option[0],
                                           P14Option[1], P14Option[2], P14Option[3]};
    // Qt makes radio buttons exclusive only among those with the same parent, so the options in
    // the other panels have to be cleared by hand.
    for (QRadioButton* option : all)
        connect(option, &QRadioButton::toggled, this, [option, all](bool on) {
            // Clearing another option fires its own toggled signal with false, and this return
            // keeps that from starting a further round.
            if (!on) return;
            for (QRadioButton* other : all)
                if (other != option && other->parentWidget() != option->parentWidget() &&
                    other->isChecked()) {
                    // Qt refuses to uncheck the checked button of an auto-exclusive set, so the
                    // flag is lifted for the change. If P14Option[3] is checked and P60Option is
                    // then clicked, P14Option[3] could not be cleared without this.
                    other->setAutoExclusive(false);
                    other->setChecked(false);
                    other->setAutoExclusive(true);
                }
        });

    auto* notes = Panel(this, layout, "Printing End-of-Year Returns.");
    for (const char* text :
         {"This screen gives various options for printing P60s, P14s and the P35.  ",
          "Most practices now submit electronically and will print employee P60s at the end of the "
          "transmission "
          "process.  For these practices panels (1) and (2) are available to reprint employee P60s or to "
          "reprint "
          "a P35.",
          "Practtices which wish to submit paper returns should print a copy of the P35 and transfer the "
          "information to their official P35.  3-part P14/P60s can then be printed using the first option in "
          "the "
          "third panel.",
          "See the HELP screen for fuller instructions."})
        notes->layout()->addWidget(payrun::ui::WrappedNote(notes, text));

    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    layout->addWidget(ToPdfCheck);
    AddButtonRow(this, layout, PrinterSetup, OK, Cancel, Help);

    // The stationery screens come with their own release; until then those options cannot be chosen.
    const char* later = "Not available yet: this screen comes in a later release.";
    // One callback serves both the portrait and the landscape option, so they are enabled or
    // disabled together.
    for (int i : {0, 1})
        if (!context_->OpenLaserSheets) {
            P14Option[static_cast<std::size_t>(i)]->setEnabled(false);
            P14Option[static_cast<std::size_t>(i)]->setToolTip(later);
        }
    // The two blank-paper options need no such test, because RunOK has a plain printout to fall
    // back on when their callbacks are unset.
    if (!context_->OpenSingleSheetP60s) {
        P14Option[2]->setEnabled(false);
        P14Option[2]->setToolTip(later);
    }
    if (!context_->Printing.PrinterSetup) PrinterSetup->setEnabled(false);

    setTabOrder(P60Option, P35Option);
    setTabOrder(P35Option, P14Option[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(P14Option[static_cast<std::size_t>(i)], P14Option[static_cast<std::size_t>(i + 1)]);
    setTabOrder(P14Option[3], ToPdfCheck);
    setTabOrder(ToPdfCheck, PrinterSetup);
    setTabOrder(PrinterSetup, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, Help);

    connect(OK, &QPushButton::clicked, this, &EndofYear_TypeofPrintedOutputFrm::RunOK);
    // Cancel only closes the window; closeEvent does the giving back, so the close box has the
    // same effect.
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(PrinterSetup, &QPushButton::clicked, this, [this] {
        if (context_->Printing.PrinterSetup) context_->Printing.PrinterSetup(this);
    });
    payrun::ui::ConnectScreenButtons(context_->Help, this, OK, Cancel, Help);
    common::ui::FitFormToLayout(this);
    // Takes the focus without checking the option. Nothing is checked when the screen opens, so
    // Chosen gives None until the user picks something.
    P60Option->setFocus();
}

// The position in the array is cast straight to PaperOutput, so the order here has to match the
// enum: P35Option at index 1 gives P35Copy, and P14Option[3] at index 5 gives P14sOnBlankPaper. A
// disabled option is passed over even when checked.
PaperOutput EndofYear_TypeofPrintedOutputFrm::Chosen() const {
    const std::array<QRadioButton*, 6> all{P60Option,    P35Option,    P14Option[0],
                                           P14Option[1], P14Option[2], P14Option[3]};
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isChecked() && all[i]->isEnabled()) return static_cast<PaperOutput>(i);
    return PaperOutput::None;
}

// Each case either hands over to another screen, with the chooser waiting, or prints from here and
// leaves the chooser open for a further choice.
void EndofYear_TypeofPrintedOutputFrm::RunOK() {
    auto& context = *context_;
    auto& session = context.Printing.Session;
    // Waiting from before the screen is made over it, which stays enabled as a window of its own; given
    // back with the keys on OK.
    const auto handOver = [this](const std::function<void()>& open) {
        common::ui::WaitAcrossChain(*this, OK);
        open();
    };
    switch (Chosen()) {
    case PaperOutput::None: {
        const Message m = NoOutputChosenMessage();
        context.Printing.Prompter.Tell(m.Title, m.Text, m.Icon);
        return;
    }
    case PaperOutput::P60sOnBlankPaper:
        // A screen for this output takes precedence when there is one; without it the P60s are
        // printed directly.
        if (context.OpenP60sOnBlankPaper) {
            handOver([this] { context_->OpenP60sOnBlankPaper(this); });
            return;
        }
        // Every employee's P60 on the plain-paper form, shaded as the practice prints.
        PrintEndOfYearDocuments(context, this, ToPdfCheck->isChecked(), [&session](common::PrintJob& job) {
            // Set inside the callback because the trial and the real printout each have their own
            // PrintJob.
            job.PrintInColour = 0;
            return printing::PrintP60Run(job, session.Data, session.Practice, false,
                                         session.Practice.PrintShading == 1 ? 1 : 0) > 0;
        });
        return;
    case PaperOutput::P35Copy:
        StartP35Wizard();
        return;
    case PaperOutput::LaserSheetsPortrait:
    case PaperOutput::LaserSheetsLandscape: {
        const int layout = Chosen() == PaperOutput::LaserSheetsPortrait ? 1 : 2;
        // The callback is not tested here: where it is unset the constructor disabled both laser
        // options, and Chosen does not return a disabled one.
        handOver([this, layout] { context_->OpenLaserSheets(this, layout); });
        return;
    }
    case PaperOutput::SingleSheetP60s:
        handOver([this] { context_->OpenSingleSheetP60s(this); });
        return;
    case PaperOutput::P14sOnBlankPaper:
        PrintEndOfYearDocuments(
            context, this, ToPdfCheck->isChecked(), [&context, &session](common::PrintJob& job) {
                job.PrintInColour = 0;
                // The choice between the supplied printout and the plain form is made inside the
                // callback, so the trial goes through the same code as the real print.
                return context.PrintP14s
                           ? context.PrintP14s(job)
                           : PrintP14sOnBlankPaper(job, session.Data, session.Practice, session.Tax);
            });
        return;
    }
}

// Creates the object that the wizard's pages pass from one to the next, fills it with the starting
// answers and opens the first page. Nothing is opened, and the chooser does not wait, if the
// answers cannot be prepared.
void EndofYear_TypeofPrintedOutputFrm::StartP35Wizard() {
    auto& session = context_->Printing.Session;
    auto wizard = std::make_shared<PaperP35Wizard>();
    wizard->Context = context_;
    // The page that ends the wizard uses this pointer to end the chooser's wait, so the chooser
    // has to outlive the pages.
    wizard->Chooser = this;
    try {
        const PaperP35Start start = StartPaperP35(session.Data, session.Practice);
        // A notice does not stop the wizard: it is shown, and the wizard goes on with the answers
        // that came with it. Only an exception stops it.
        if (start.Notice) context_->Printing.Prompter.Tell("Error", *start.Notice, platform::Icon::Error);
        wizard->Answers = start.Answers;
    } catch (const std::exception& e) {
        context_->Printing.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    auto* page = common::ui::NewScreen<Wizard_EOY_P35_1>(this, wizard);
    common::ui::FitFormToLayout(page);
    common::ui::CentreWindow(*page, context_->Screen);
    // The opener is told not to wait because a wait tied to this page would not cover the pages
    // that replace it. The wait is started separately below, and the page that leaves the wizard
    // ends it.
    common::ui::OpenScreen(*page, this, {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false});
    common::ui::WaitAcrossChain(*this); // across the wizard's pages
    page->Next->setFocus();
}

void EndofYear_TypeofPrintedOutputFrm::closeEvent(QCloseEvent* event) {
    // The exchange empties giveBack_ before the call, so a second close event, even one arriving
    // during the call, finds nothing left to run.
    if (giveBack_) std::exchange(giveBack_, nullptr)();
    QWidget::closeEvent(event);
}

} // namespace endofyear::ui

#include "moc_EndofYear_TypeofPrintedOutputFrm.cpp"
