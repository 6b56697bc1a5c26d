/*
 * Shows the practice's PAYE details in thirteen boxes, with a tick and a month list for the
 * incentive payment, and hands them to OkPaye. Enter fills the boxes from the stored settings and
 * OK3_Click gathers them into a PayeForm by the same indexes, so the index of a box is its meaning
 * throughout. The month list is rebuilt by SetIncentive whenever the tick changes, whether by the
 * user or by Enter. Saved is emitted only when OkPaye reports that the card was saved.
 */
#include "setup/ui/SetupCard_Paye.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/PracticeCards.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

SetupCard_Paye::SetupCard_Paye(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    auto* p14 = new QGroupBox("Details for P14 / P60", this);
    auto* pl = new QFormLayout(p14);
    auto* net = new QGroupBox("Details required for Internet Submission", this);
    auto* nl = new QFormLayout(net);
    // One label for each box index. The empty ones are further lines of the address, and the slash
    // at 7 becomes the small label between boxes 6 and 7.
    const char* labels[] = {"Practice name",
                            "Practice Address",
                            "",
                            "",
                            "Post Code",
                            "Tax Office name",
                            "Tax Office number and reference",
                            "/",
                            "Gateway USER ID",
                            "Gateway password",
                            "Contact person",
                            "Contact Telephone number",
                            "Contact e-mail address (optional)"};
    // All the boxes are made before any is laid out, because the row for box 6 also needs box 7.
    // Boxes 0 to 7 belong to the P14 frame and 8 to 12 to the internet frame.
    for (int k = 0; k < 13; ++k)
        // The password box keeps its text as typed: blanks in front would show as characters of it.
        PAYEbox[static_cast<size_t>(k)] = Box(QString("PAYEbox%1").arg(k), k < 8 ? p14 : net,
                                              k == 9 ? EntryBox::Kind::Text : EntryBox::Kind::Padded);
    for (int k = 0; k < 13; ++k) {
        // Box 7 gets no row of its own, as it is placed in the row of box 6.
        if (k == 7) continue;
        if (k == 6) {
            // The tax office number and the reference stand side by side, the arrows moving between them.
            auto* reference = new QHBoxLayout;
            reference->addWidget(PAYEbox[6], 1);
            reference->addWidget(new QLabel(labels[7], p14));
            reference->addWidget(PAYEbox[7], 3);
            pl->addRow(labels[6], reference);
            SideBySide(PAYEbox[6], PAYEbox[7]);
            continue;
        }
        (k < 8 ? pl : nl)->addRow(labels[k], PAYEbox[static_cast<size_t>(k)]);
    }
    PAYEbox[9]->setEchoMode(QLineEdit::Password);
    l->addWidget(p14, 0, 0);
    l->addWidget(net, 0, 1);
    auto* incentive = new QGroupBox("E-filing Incentive Payment", this);
    auto* il = new QVBoxLayout(incentive);
    il->addWidget(
        Text("The Revenue will inform you (probably in June/ July/August) if you have qualified for the "
             "E-filing incentive payment for 2006/7. ",
             incentive));
    IncentiveCheck = new QCheckBox(
        "Tick this box when you are informed that you qualify for the e-filing incentive payment.",
        incentive);
    IncentiveCheck->setObjectName("IncentiveCheck");
    IncentiveLabel =
        Text("Choose the month that the Incentive Payment is to be deducted from your payment to the "
             "Revenue (on the P32 - see HELP screen).",
             incentive);
    IncentiveCombo = new QComboBox(incentive);
    IncentiveCombo->setObjectName("IncentiveCombo");
    il->addWidget(IncentiveCheck);
    il->addWidget(IncentiveLabel);
    il->addWidget(IncentiveCombo);
    l->addWidget(incentive, 1, 0, 1, 2);
    OK3 = common::ui::ScreenButton("OK3", "OK", this);
    Chain(PAYEbox, OK3);
    // On leaving either tax office box its text goes through CutTaxOfficeBox and the result is
    // written back, with a message first if there is a warning. The check returns true in every
    // case, so it does not hold the user in the box.
    for (int k : {6, 7})
        common::ui::SetLeaveCheck(PAYEbox[static_cast<size_t>(k)], [this, k](QWidget*) {
            const auto cut = CutTaxOfficeBox(k, ToCp1252(PAYEbox[static_cast<size_t>(k)]->text()));
            if (cut.Warning)
                context_.Prompter.Tell("Too many characters", *cut.Warning, platform::Icon::Warning);
            PAYEbox[static_cast<size_t>(k)]->setText(FromCp1252(cut.Text));
            PAYEbox[static_cast<size_t>(k)]->Reformat();
            return true;
        });
    // The toggled signal also fires when code changes the tick, which Enter depends on to set up
    // the month list.
    connect(IncentiveCheck, &QCheckBox::toggled, this, &SetupCard_Paye::SetIncentive);
    connect(OK3, &QPushButton::clicked, this, &SetupCard_Paye::OK3_Click);
}

// Off leaves the list empty, disabled and in the form's colour. On fills it again and picks the
// stored month, so a choice not yet saved is lost when the tick is taken off and put back.
void SetupCard_Paye::SetIncentive(bool on) {
    IncentiveLabel->setEnabled(on);
    IncentiveCombo->clear();
    IncentiveCombo->setEnabled(on);
    common::ui::SetListFace(IncentiveCombo, on ? QColor(Qt::white) : common::ui::FormBackColour(context_.Screen));
    if (!on) return;
    // The month names are read from index 1, so January's row in the list is 0.
    for (int m = 1; m <= 12; ++m)
        IncentiveCombo->addItem(FromCp1252(store::Trim(store::MonthNames()[static_cast<size_t>(m)])));
    // A stored month of 7 selects row 6, while 0 or 13 selects nothing. The -1 must be set
    // explicitly, because a combo box picks its first row itself when items are added to an empty
    // list.
    const int month = context_.Session.Practice.IncentiveMonth;
    IncentiveCombo->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
}

void SetupCard_Paye::Enter() {
    common::ui::ResetEntryOverwriteFlags();
    const auto f = PayeFromSettings(context_.Session.Practice);
    for (size_t k = 0; k < 13; ++k) {
        PAYEbox[k]->setText(FromCp1252(f.Boxes[k]));
        PAYEbox[k]->Reformat();
    }
    common::ui::ResetEntryOverwriteFlags();
    // The signal fires only on a change of state. Ticking and then unticking makes sure
    // SetIncentive runs with false even when the box was already clear, as it is on the first
    // entry.
    IncentiveCheck->setChecked(true);
    IncentiveCheck->setChecked(false);
    // This comes after the reset above, so the list is filled afresh with the stored month chosen.
    if (f.IncentiveQualified) IncentiveCheck->setChecked(true);
    PAYEbox[0]->TakeFocus();
}

void SetupCard_Paye::OK3_Click() {
    PayeForm f;
    for (size_t k = 0; k < 13; ++k)
        f.Boxes[k] = ToCp1252(PAYEbox[k]->text());
    f.IncentiveQualified = IncentiveCheck->isChecked();
    // Turns the row back into a month: row 0 gives 1 and row 11 gives 12. An empty list or no
    // choice has index -1 and gives 0.
    f.IncentiveMonth = IncentiveCombo->currentIndex() + 1;
    const auto r = OkPaye(f, context_.Session, context_.Prompter);
    // When the card is not saved it stays open, and a Focus of zero or more is the index of the
    // box to go to. A negative one leaves the focus alone.
    if (r.Outcome == CardOutcome::Saved) {
        emit Saved();
    } else if (r.Focus >= 0) {
        PAYEbox[static_cast<size_t>(r.Focus)]->setFocus();
    }
}

} // namespace setup::ui

#include "moc_SetupCard_Paye.cpp"
