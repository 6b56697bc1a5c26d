/*
 * Takes a payslip message, either for everyone or for one employee, with one class serving both
 * dialogs. The scope chooses the captions, the starting text and where OK stores the result. Each
 * change of the text goes through CheckWidth, which may shorten it, while forbidden characters are
 * looked for only on OK. Text is held as Windows-1252 in the payrun state and as Unicode in the
 * box, so it is converted at each crossing.
 */
#include "payrun/ui/TemporaryAdjustments_BroadcastFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/PayslipMessages.h"
#include "platform/qt/QtPrintCanvas.h"
#include "platform/qt/QtText.h"

namespace payrun::ui {

namespace {

const char* LimitText =
    "Enter the text and click on \"OK\".  The text is limited to two lines on the payslip.  A "
    "warning will appear if the entered text is too long for the 2 lines.";
const char* ReturnsAdvice =
    "Enter the text as you would with a word processor - do not use carriage returns.";

QLabel* Wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// `employee` is used only in the single-employee scope, where it indexes the messages.
TemporaryAdjustments_BroadcastFrm::TemporaryAdjustments_BroadcastFrm(PayrunScreenContext context,
                                                                     MessageScope scope, int employee,
                                                                     QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), scope_(scope),
      employee_(employee) {
    context_.Prompter.SetOwner(this);
    const bool everyone = scope == MessageScope::Everyone;
    setObjectName(everyone ? "TemporaryAdjustments_BroadcastFrm" : "TemporaryAdjustments_BroadcastSingleFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(everyone ? "Add a Text Message Broadcast" : "Add a Text Message (Single Employee)");
    setMinimumWidth(480);

    auto* frame = new QGroupBox(everyone ? "Broadcast on Payslips" : "Text Message on Payslips", this);
    auto* inFrame = new QVBoxLayout(frame);
    if (everyone) {
        inFrame->addWidget(Wrapped("This screen will accept a text message which will be printed on all "
                                   "employee payslips this month.",
                                   frame));
        inFrame->addWidget(Wrapped(LimitText, frame));
    } else {
        inFrame->addWidget(
            Wrapped("This screen will accept a text message which will be printed at the bottom "
                    "of the employee payslip.",
                    frame));
        inFrame->addWidget(Wrapped(LimitText, frame));
        inFrame->addWidget(Wrapped("If you want to print the same message on all employee payslips use the "
                                   "\"Broadcast\" button on the temporary adjustment screen.",
                                   frame));
        inFrame->addWidget(
            Wrapped("The \"Use Same Text\" button is available to add the same text to a number "
                    "of employee payslips.  Click it to use the text that was entered for the "
                    "previous employee.",
                    frame));
    }

    TextBox = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Text);
    TextBox->setObjectName("TextBox");
    auto* boxLabel = common::ui::Caption(everyone ? "Broadcast Text" : "Text Message", TextBox, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(boxLabel);
    if (!everyone) boxRow->addWidget(new QLabel("(single employee)", this));
    boxRow->addStretch();
    layout->addLayout(boxRow);
    layout->addWidget(TextBox);
    layout->addWidget(Wrapped(ReturnsAdvice, this));

    const PayrunState& state = context_.State;
    if (everyone) {
        TextBox->setText(platform::FromCp1252(BroadcastBoxText(state, context_.Session.Data)));
    } else {
        // Messages are kept by tax period first and then by employee, so the box opens with what
        // this employee already has for the current period.
        TextBox->setText(platform::FromCp1252(state.PayrunPayslipMessages[static_cast<size_t>(
            state.CurrentTaxPeriod)][static_cast<size_t>(employee)]));
        // The button exists only in the single-employee dialog; SameText stays null for a
        // broadcast, so test it before use.
        SameText = new QPushButton("Use Same Text", this);
        SameText->setObjectName("SameText");
        SameText->setAutoDefault(false);
        // This is decided once, at opening: with no earlier message there is nothing to copy.
        SameText->setEnabled(!state.LastPayslipMessage.empty());
        connect(SameText, &QPushButton::clicked, this, [this] {
            // Setting the text fires textChanged, so the copied message is measured just like a
            // typed one.
            TextBox->setText(platform::FromCp1252(store::Trim(context_.State.LastPayslipMessage)));
            TextBox->setFocus();
        });
        layout->addWidget(SameText, 0, Qt::AlignLeft);
    }

    layout->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));
    ChainEntryBoxes({TextBox, OK}, Cancel);
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { close(); });
    // No F2 here: OK is reached with Enter from the box.
    ConnectScreenButtons(context_, this, nullptr, Cancel, Help);
    // Connected after the starting text is in place, so opening the dialog does not measure the
    // stored message or raise a warning about it.
    connect(TextBox, &QLineEdit::textChanged, this, [this] { CheckWidth(); });
    // Giving the focus to the form puts it in the text box.
    setFocusProxy(TextBox);
}

// Measures the whole text after each change, pasted text included. A message can come with an
// outcome other than TooWide; it is then shown and the text left alone.
void TemporaryAdjustments_BroadcastFrm::CheckWidth() {
    const auto check = CheckPayslipMessageWidth(
        platform::ToCp1252(TextBox->text()), [](const std::string& text) -> std::optional<double> {
            // The width is taken in the payslip's message font, not the font of the box, so what
            // looks short on the screen can still be too wide.
            return platform::QtPrintCanvas::MeasureTextWidth(PayslipMessageFont(), text);
        });
    if (check.Message)
        context_.Prompter.Tell(check.Message->Title, check.Message->Text, check.Message->IconShown);
    // The shorter text is checked again as the box changes.
    if (check.Outcome == MessageWidthCheck::Result::TooWide) {
        // This setText calls CheckWidth again before it returns, if the text differs. The nested
        // calls end once the outcome is no longer TooWide, and only then does the line below run
        // for this call.
        TextBox->setText(platform::FromCp1252(check.Shortened));
        // What fitted stays: the next key after the message adds to it rather than replacing it.
        TextBox->KeepTypingAfterMessage();
    }
}

// The check and the store use the same converted bytes, so what was checked is what is kept. A
// refusal returns before anything is stored and leaves the dialog open with its text, ready to be
// corrected.
void TemporaryAdjustments_BroadcastFrm::RunOK() {
    const std::string text = platform::ToCp1252(TextBox->text());
    if (const auto refusal = ForbiddenMessageCharacter(text)) {
        context_.Prompter.Tell(refusal->Title, refusal->Text, refusal->IconShown);
        TextBox->setFocus();
        return;
    }
    // A broadcast also needs the data set, whereas a single message needs only the employee's
    // index.
    if (scope_ == MessageScope::Everyone)
        StoreBroadcastMessage(context_.State, context_.Session.Data, text);
    else
        StoreSingleMessage(context_.State, employee_, text);
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_BroadcastFrm.cpp"
