/*
 * Shows the errors that came back for a rejected submission and prints them on request. The
 * submission kind and the employee name settle the wording once, in the constructor; the error
 * list is kept by the window, because the text box and the printout are each produced from it
 * separately. Printing goes to a canvas handed in by the caller or, from the button, to one
 * obtained through the context. Cancel takes the way back to the menu, where there is one, and
 * closes the window.
 */
#include "efiling/ui/Wizard_Efiling_Transmission_Failure.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/TransmissionFailurePrint.h"
#include "platform/qt/QtPrintCanvas.h"

namespace efiling::ui {

namespace {
// The wording that depends on the submission kind. Upper is a std::string because it can contain
// the employee's name; the other two point at literals, which outlive the struct.
struct FormTexts {
    const char* Caption;
    std::string Upper;
    const char* Phrase;
};
// Kinds 4, 5 and 6 concern one employee and put the name in the sentence; for the others it is
// ignored. Kind 6 with the name Ann gives "The transmission of the P46 for Ann has failed."
// followed by the HMRC sentence.
FormTexts TextsOf(int kind, const std::string& name) {
    const std::string failed = " has failed.  The HMRC computer has returned a failure message.";
    switch (kind) {
    case 3:
        return {"E-Filing Wizard (P38A)", "The transmission of the End-of-Year P38A to the HMRC" + failed,
                " the P38A."};
    case 4:
        return {"E-Filing Wizard (P45 part 1)", "The transmission of the P45 (part 1) for " + name + failed,
                " the P45 (part 1)."};
    case 5:
        return {"E-Filing Wizard (P45 part 3)", "The transmission of the P45 (part 3) for " + name + failed,
                " the P45 (part 3)."};
    case 6:
        return {"E-Filing Wizard (P46)", "The transmission of the P46 for " + name + failed, " the P46."};
    // Kinds 1 and 2 have no case of their own and take the P35/P14 wording, as does any value
    // outside 3 to 6. A new kind needs its own case, or it will be announced as a P35.
    default:
        return {"E-Filing Wizard (P14/P35)",
                "The transmission of the End-of-Year P35 and P14s to the HMRC" + failed, " the P35/P14s."};
    }
}
} // namespace

Wizard_Efiling_Transmission_Failure::Wizard_Efiling_Transmission_Failure(TransmissionScreenContext context,
                                                                         int kind,
                                                                         const std::string& employeeName,
                                                                         std::vector<BusinessError> errors,
                                                                         QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)),
      errors_(std::move(errors)) {
    // Messages raised while printing then belong to this window and not to the one the context
    // came from.
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_Efiling_Transmission_Failure");
    setAttribute(Qt::WA_DeleteOnClose);
    const FormTexts texts = TextsOf(kind, employeeName);
    setWindowTitle(texts.Caption);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Error in Transmission!", this);
    QFont big = title->font();
    // The heading is sized relative to the label's own font, so it follows the user's setting: 9
    // points becomes 15.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    UpperLabel = new QLabel(QString::fromStdString(texts.Upper), this);
    UpperLabel->setObjectName("UpperLabel");
    UpperLabel->setWordWrap(true);
    layout->addWidget(UpperLabel);
    LowerLabel = new QLabel(QString("The failure may be due to a temporay fault in the connection or in the "
                                    "HMRC computer.  It is worth "
                                    "cancelling this screen and trying the transmission again.  If the error "
                                    "message continues to appear "
                                    "you may have to revert to manual submission of ") +
                                texts.Phrase +
                                "  The error messages returned by the HMRC computer are shown below.  You "
                                "can print the error messages.  "
                                "If you fax the messages to the Payroll HELPLINE there may be an explanation "
                                "which will allow your data to "
                                "be corrected.",
                            this);
    LowerLabel->setObjectName("LowerLabel");
    LowerLabel->setWordWrap(true);
    layout->addWidget(LowerLabel);
    TextBox = new QPlainTextEdit(this);
    TextBox->setObjectName("TextBox");
    TextBox->setReadOnly(true);
    // Each CR LF pair in the list text is reduced to a single LF, the line break Qt text uses. The
    // printout does not take its text from this box.
    TextBox->setPlainText(QString::fromStdString(TransmissionErrorListText(errors_)).replace("\r\n", "\n"));
    // Tall enough for about twelve lines in the current font; at 16 pixels a line that is 192
    // pixels. The stretch factor below gives the box any spare height.
    TextBox->setMinimumHeight(TextBox->fontMetrics().height() * 12);
    layout->addWidget(TextBox, 1);

    auto* buttons = new QHBoxLayout;
    Help = new QPushButton("&Help", this);
    // Beside the print it ticks, after Help in the Tab order as it stands.
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    Next = new QPushButton("&Print List of Errors", this);
    Cancel = new QPushButton("&Cancel", this);
    Help->setObjectName("Help");
    Next->setObjectName("Next");
    Cancel->setObjectName("Cancel");
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(ToPdfCheck);
    buttons->addWidget(Next);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);

    // No canvas is passed, so the button takes the path in PrintList that asks for one.
    connect(Next, &QPushButton::clicked, this, [this] { PrintList(); });
    // BackToMenu may be empty, in which case the window simply closes. It is called first, while
    // this window is still open.
    connect(Cancel, &QPushButton::clicked, this, [this] {
        if (context_.BackToMenu) context_.BackToMenu();
        close();
    });
    // One handler serves both the Help button and the screen keys. It does nothing when the
    // context supplies no help function.
    const auto help = [this] {
        if (context_.Help) context_.Help("Wizard_Efiling_Transmission_Failure", this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    // Escape is Cancel, as on every screen.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, help);
    setMinimumWidth(600);
    common::ui::ApplyColourScheme(this, context_.Screen);
    common::ui::FitFormToLayout(this);
    // Printing is the button that starts with the focus, so the keyboard can set it off at once.
    Next->setFocus();
}

// A canvas passed in is used as it is and stays the caller's; the PDF tick box is then not
// consulted. With null, the context is asked for one, and nothing is printed if it has no chooser
// or the chooser returns none.
void Wizard_Efiling_Transmission_Failure::PrintList(platform::PrintCanvas* canvas) {
    // Owns a canvas obtained here. It is declared before the job, so it is destroyed after it and
    // the job's reference stays valid to the end.
    std::unique_ptr<platform::PrintCanvas> printer;
    if (!canvas) {
        if (!context_.ChooseCanvas) return;
        printer = context_.ChooseCanvas(this, ToPdfCheck->isChecked());
        if (!printer) return;
        canvas = printer.get();
    }
    // The error list goes out under the hourglass alone, without a progress window.
    platform::NoProgressWindow none;
    common::PrintJob job(*canvas, context_.Prompter, store::PrintSettingsOf(context_.Session.Practice), none);
    const common::ui::Hourglass hourglass; // gone before the job ends and says anything
    PrintTransmissionErrors(job, errors_);
}

} // namespace efiling::ui

#include "moc_Wizard_Efiling_Transmission_Failure.cpp"
