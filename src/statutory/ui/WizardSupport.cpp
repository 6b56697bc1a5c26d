/*
 * Supplies the statutory pay windows with boxes for amounts, counts and dates, the functions that
 * fill and read them, two messages about pensionable pay, clickable labels and the row of wizard
 * buttons. The functions keep no state between calls; each works on the widgets or the prompter it
 * is given. New widgets become children of the parent passed in, so Qt deletes them with it.
 */
#include "statutory/ui/WizardSupport.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "payrun/ui/PayrunScreenContext.h"
#include "platform/Prompter.h"
#include "statutory/MonthPayment.h"

namespace statutory::ui {

// Replaces the box's text with the formatted amount, padded for a width given in twips; BoxValue
// reads it back as a number.
void ShowAmount(common::ui::EntryBox* box, double amount, int twips) {
    box->setText(
        common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(amount)), twips, box));
}

void ShowWhole(common::ui::EntryBox* box, int value, int twips) {
    box->setText(common::ui::PadTextToBoxWidth(QString::number(value), twips, box));
}

common::ui::EntryBox* AmountBox(QWidget* parent, bool editable) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Amount);
    box->SetPadWidth(900);
    box->setReadOnly(!editable);
    // Read-only alone would still let Tab or a click put the focus in the box; with no focus
    // policy the focus passes it by.
    if (!editable) box->setFocusPolicy(Qt::NoFocus);
    return box;
}

common::ui::EntryBox* WholeEntry(QWidget* parent) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Text);
    // A count, shown as figures are: at the right edge whatever width the layout gives the box, and
    // whether or not it has the focus as its page fills it.
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

common::ui::EntryBox* DateEntry(QWidget* parent) {
    return new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Date);
}

double BoxValue(const common::ui::EntryBox* box) {
    return box->Amount();
}

// Tells whether an event on a box is an attempt to alter it. A mouse press counts although it
// types nothing yet.
bool TriesToChangeBox(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tested by key code, because these keys give no printable text and the test below would not
    // count them.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    const QString typed = key->text();
    // The empty test must come first, as at(0) needs a character; arrow keys end there. A typed 5
    // gives true, Tab gives false because its text is not printable, and Ctrl+C gives false
    // through the modifier.
    return !typed.isEmpty() && typed.at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Only tells: it changes no pension figure. The kind lands in mid-sentence after "When on", so it
// must read well there.
void WarnPensionableExtras(platform::Prompter& prompter, const std::string& kind) {
    prompter.Tell(
        "Extra additions or deductions present",
        Paragraphs({"WARNING!",
                    "The program has spotted that you have declared an extra user-defined addition or "
                    "deduction which is to be included in pensionable pay.",
                    "You will have to open the \"Pensionable Pay\" window when you return to the \"Temporary "
                    "Adjustment Screen\" and clarify the pensionable pays.  When on " +
                        kind +
                        " the employee's pensionable pay should be the actual pay, the employer's "
                        "pensionable pay should be normal salary - there is normally no place for another "
                        "addition or deduction which is pensionable.",
                    "The wizard will ignore the extra addition/deduction for pension calculations at the "
                    "momement - you MUST open the pensionable pay window to clarify the situation."}),
        platform::Icon::Information);
}

bool ConfirmUsualHours(platform::Prompter& prompter, HoursDecision decision) {
    // Decisions other than the two Ask ones need no question and count as agreed. This function
    // only asks; what true or false does to the hours is up to the caller.
    if (decision != HoursDecision::AskNoRate && decision != HoursDecision::AskSeveralJobs) return true;
    const bool noRate = decision == HoursDecision::AskNoRate;
    const std::string first =
        noRate
            ? "You have changed the employer pensionable pay from the normal monthly salary.  Because their "
              "is no "
              "hourly rate for this employee the program cannot calculate the number of hours to be "
              "allocated this "
              "month for pension purposes."
            : "You have changed the employer pensionable pay from the normal monthly salary.  This employee "
              "has "
              "multiple jobs and the computer does not know how this new employer pensionable pay is to be "
              "distributed across the various jobs and therefore the computer cannot calculate how many "
              "hours are "
              "to be credited to the employee for pension purposes.";
    const std::string second =
        noRate
            ? "The program has set the number of hours to the usual monthly number.  When you return to the "
              "\"Temporary Adjustment Screen\" you should open the \"Pensionable Pay\" window and check or "
              "change "
              "the number of hours being allocated this month.  This calculation will have to be done "
              "manually."
            : "The program has set the number of hours to the usual monthly number.  When you return to the "
              "temporary adjustment screen you should open the \"Pensionable Pay\" window and check or "
              "change the "
              "number of hours being allocated this month.  This calculation will have to be done manually.";
    return prompter.Ask("Change in Employer's Pensionable Pay", Paragraphs({first, second}),
                        platform::Icon::Information, platform::Buttons::OkCancel,
                        platform::Answer::Ok) == platform::Answer::Ok;
}

namespace {
// Makes a click on a label work like a click on its option button. The label is both the watched
// widget and the parent, so it owns the filter and deletes it.
class WizardLabelClick : public QObject {
  public:
    WizardLabelClick(QWidget* label, QAbstractButton* option) : QObject(label), option_(option) {
        label->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // With the option disabled or already deleted, the release passes on to the label
        // unhandled.
        if (event->type() != QEvent::MouseButtonRelease || !option_ || !option_->isEnabled()) return false;
        // The focus moves before the click, so the box being left gets its focus-out before the
        // option's click handlers run.
        option_->setFocus(Qt::MouseFocusReason);
        option_->click();
        return true;
    }

  private:
    // Becomes null by itself if the button is destroyed before the label.
    QPointer<QAbstractButton> option_;
};
} // namespace

void SelectOnClick(QWidget* label, QAbstractButton* option) {
    new WizardLabelClick(label, option);
}

} // namespace statutory::ui

namespace statutory::ui {

// Cancel and Help are wired here; Back, Next and Remove are returned unconnected, and the wizard
// must connect them itself. The null stands where the other dialogs pass their OK button, which a
// wizard does not have.
WizardButtons AddWizardButtons(QWidget* wizard, QBoxLayout* layout,
                               const payrun::ui::PayrunScreenContext& context) {
    WizardButtons b{new QPushButton("<<< &Back", wizard), new QPushButton("&Next >>>", wizard),
                    new QPushButton("&Remove", wizard), new QPushButton("Cancel", wizard),
                    new QPushButton("&Help", wizard)};
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {b.Back, b.Next, b.Remove, b.Cancel, b.Help}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    QObject::connect(b.Cancel, &QPushButton::clicked, wizard, &QWidget::close);
    payrun::ui::ConnectScreenButtons(context, wizard, nullptr, b.Cancel, b.Help);
    return b;
}

} // namespace statutory::ui
