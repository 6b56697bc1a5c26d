/*
 * Leads the user through three pages to the extra payment that gives an employee a wanted rise in
 * net pay. Control runs through ShowPage: page indexes 0, 1 and 2 are the introduction, the entry
 * of the amount and the result, and arriving at index 2 starts Search. RunNext stores the entry in
 * WantedNetBonus and checks it before the search uses it, and Search leaves its answer in found_
 * and payment_. RunFinish relies on both, asks for confirmation, closes the wizard and then hands
 * the payment to fill_.
 */
#include "payrun/ui/Wizard_XmasBonusfrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/NetBonus.h"

namespace payrun::ui {

namespace {

const char* const Q = "\"";

// fromStdString decodes UTF-8, so this is for amounts without a pound sign: the single byte \xA3
// used in RunFinish would not decode.
QString Amount(double value) {
    return QString::fromStdString(common::FormatAmountText(value));
}

} // namespace

Wizard_XmasBonusfrm::Wizard_XmasBonusfrm(PayrunScreenContext context, std::function<void(double)> fill,
                                         QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), fill_(std::move(fill)) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_XmasBonus");
    // Qt deletes the wizard after close(), so code that runs after closing must work on copies, as
    // RunFinish does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Wizard to Calculate a NET bonus payment");
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    auto* page1 = new QWidget(Pages);
    page1->setObjectName("Wizard_XmasBonus1");
    auto* l1 = new QVBoxLayout(page1);
    // QString(Q) turns the first + into a string join; two plain char pointers cannot be added.
    l1->addWidget(WrappedNote(page1, "This wizard calculates the " + QString(Q) + "Extra Payment" + Q +
                                         " which gives the employee a wanted NET increase in pay this "
                                         "month, for example a NET Christmas bonus."));
    l1->addWidget(WrappedNote(page1, "The calculation uses the employee's other adjustments of this month "
                                     "as they stand now."));
    l1->addStretch();

    auto* page2 = new QWidget(Pages);
    page2->setObjectName("Wizard_XmasBonus2");
    auto* l2 = new QHBoxLayout(page2);
    box = new common::ui::EntryBox(page2, common::ui::EntryBox::Kind::Amount);
    box->setObjectName("box0");
    box->SetPadWidth(900);
    auto* label = common::ui::Caption("Desired NET increase in pay this month", box, page2);
    l2->addWidget(label);
    l2->addWidget(box);

    auto* page3 = new QWidget(Pages);
    page3->setObjectName("Wizard_XmasBonus3");
    auto* l3 = new QVBoxLayout(page3);
    AdviceText = WrappedNote(page3);
    AmountText = new QLabel(page3);
    AmountText->setObjectName("AmountText");
    TipText = WrappedNote(page3);
    l3->addWidget(AdviceText);
    l3->addWidget(AmountText);
    l3->addWidget(TipText);
    // The order of insertion gives the indexes 0, 1 and 2 that ShowPage, RunNext and RunBack test.
    for (QWidget* p : {page1, page2, page3})
        Pages->addWidget(p);

    Back = new QPushButton("< Back", this);
    NextBtn = new QPushButton("Next >", this);
    NextBtn->setObjectName("NextBtn");
    Finish = new QPushButton("Finish", this);
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("Help", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Back, NextBtn, Finish, Cancel, Help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    box->SetNext(NextBtn);
    box->SetCancelButton(Cancel);

    connect(NextBtn, &QPushButton::clicked, this, [this] { RunNext(); });
    connect(Back, &QPushButton::clicked, this, [this] { RunBack(); });
    connect(Finish, &QPushButton::clicked, this, [this] { RunFinish(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { close(); });
    ConnectScreenButtons(context_, this, nullptr, Cancel, Help);
    // Comes last because ShowPage uses the page stack and the Next and Finish buttons, which must
    // exist by then.
    ShowPage(0);
}

// Next shows on indexes 0 and 1 and Finish on 2, so RunNext never has to deal with the result
// page. Arriving at index 2 searches afresh each time, also after Back and Next.
void Wizard_XmasBonusfrm::ShowPage(int page) {
    Pages->setCurrentIndex(page);
    NextBtn->setVisible(page < 2);
    Finish->setVisible(page == 2);
    if (page == 0) NextBtn->setFocus();
    if (page == 1) {
        common::ui::ResetEntryOverwriteFlags();
        // The box is refilled from WantedNetBonus, which is set in RunNext alone: an amount typed
        // and then left with Back is dropped.
        box->setText(PaddedAmount(WantedNetBonus, box));
        box->setFocus();
    }
    if (page == 2) Search();
}

void Wizard_XmasBonusfrm::RunNext() {
    if (Pages->currentIndex() == 0) {
        ShowPage(1);
        return;
    }
    WantedNetBonus = box->Amount();
    // A refused amount keeps the user on the entry page with the focus in the box, and no search
    // starts.
    if (const auto refusal = WantedNetBonusRefusal(WantedNetBonus)) {
        context_.Prompter.Tell(refusal->Title, refusal->Text, refusal->IconShown);
        box->setFocus();
        return;
    }
    // Search runs inside this call, so found_ is already up to date when the focus is chosen
    // below.
    ShowPage(2);
    // Without a payment found only Back goes on.
    (found_ ? Finish : Back)->setFocus();
}

// Back on the first page closes the wizard, as Cancel does.
void Wizard_XmasBonusfrm::RunBack() {
    const int page = Pages->currentIndex();
    if (page == 0) {
        close();
        return;
    }
    ShowPage(page - 1);
    NextBtn->setFocus();
}

void Wizard_XmasBonusfrm::Search() {
    const QString wanted = Amount(WantedNetBonus);
    AdviceText->setText("The wizard has calculated that the " + QString(Q) + "Extra Payment" + Q +
                        " which must be added to give a £" + wanted + " NET incease in pay this month is:-");
    TipText->setText(
        "The full Extra Payment figure will appear as an addition on the payslip.  You could add a "
        "text broadcast to the payslip to say that this Payment has been added as a Xmas bonus to "
        "give the employee a bonus of £" +
        wanted + " after tax and NIC have been deducted");
    // Cleared before the search, so that an earlier payment does not stand on the page while the
    // new one is sought or when none is found.
    AmountText->clear();
    // The window grows to read the advice and the tip whole at its width.
    if (QLayout* l = layout()) l->activate();
    // Adds up the height each note lacks; a note with room to spare counts as 0 and does not
    // offset the other. If one lacks 18 pixels and the other has 5 over, the window grows by 18.
    int short_ = 0;
    for (QLabel* note : {AdviceText, TipText})
        short_ += std::max(0, note->heightForWidth(note->width()) - note->height());
    if (short_ > 0) resize(width(), height() + short_);
    NetBonusResult result;
    {
        // Both guards end with this block, so the hourglass and the busy state are gone before a
        // message is shown.
        const common::ui::Hourglass hourglass;
        // Window events run during the search, the clerk's input dropped; the wizard shows it is busy.
        const common::ui::BusyScreen busy(this);
        result = PaymentForNetBonus(
            NetBonusEmployeeOf(context_.Session, context_.State, context_.Session.CurrentEmployeeNumber),
            WantedNetBonus, [] { common::ui::PumpHoldingInput(); });
    }
    found_ = result.Outcome != NetBonusOutcome::NotReachable;
    Finish->setEnabled(found_);
    // payment_ may still hold the result of an earlier search here; found_ being false keeps
    // RunFinish from using it.
    if (!found_) {
        if (result.Message)
            context_.Prompter.Tell(result.Message->Title, result.Message->Text, result.Message->IconShown);
        return;
    }
    payment_ = result.Payment;
    AmountText->setText(Amount(payment_));
}

void Wizard_XmasBonusfrm::RunFinish() {
    if (!found_) return;
    const std::string text = "This amount (\xA3" + common::FormatAmountText(payment_) +
                             ") will be now be entered in the first available " + Q + "Extra Payments" + Q +
                             " field.\n\nThe text will be set to " + Q + "Bonus Payment" + Q +
                             " - you can change the text if you wish.\n\nIMPORTANT\n\nThis should be the "
                             "last adjustment made to this "
                             "employee - adding another adjustment (overtime, SSP, SMP etc) would disturb "
                             "the calculation of this net "
                             "increase.\n\n";
    // An answer other than Ok leaves the wizard open with its result, so the user can still go
    // Back or Finish again.
    if (context_.Prompter.Ask("Information", text, platform::Icon::Information, platform::Buttons::OkCancel,
                              platform::Answer::Ok) != platform::Answer::Ok)
        return;
    // Closed first: the dialog it fills has the keys again.
    const auto fill = fill_;
    const double payment = payment_;
    close();
    // Calling an empty std::function would throw, hence the test.
    if (fill) fill(payment);
}

} // namespace payrun::ui

#include "moc_Wizard_XmasBonusfrm.cpp"
