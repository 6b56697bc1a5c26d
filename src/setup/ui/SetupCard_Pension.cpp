/*
 * Shows the pension agency, the employer's rate and six practice details, and passes them to
 * OkPension. Choosing an agency puts that agency's rate in the rate box, where it can still be
 * overtyped. Enter loads everything from the stored settings, and OK4_Click reads the widgets into
 * a PensionForm by the same indexes. Saved is emitted only when OkPension reports the card as
 * saved.
 */
#include "setup/ui/SetupCard_Pension.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/PracticeCards.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

SetupCard_Pension::SetupCard_Pension(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    l->addWidget(
        Text("Choose the correct Pension Agency.  Enter the details in the the other fields as they will be "
             "printed on pension summary statements.  The postcode is important as it is printed on the GP1 "
             "(England).",
             this),
        0, 0, 1, 2);
    auto* agency = new QGroupBox("Pension Agency", this);
    auto* al = new QVBoxLayout(agency);
    const char* names[] = {"England/Wales", "Scotland", "Northern Ireland"};
    for (int i = 0; i < 3; ++i) {
        PensionOption[static_cast<size_t>(i)] = Option(QString("PensionOption%1").arg(i), names[i], agency);
        al->addWidget(PensionOption[static_cast<size_t>(i)]);
        // Uses clicked, which setChecked does not emit, so Enter can tick the stored agency
        // without replacing the stored rate by the agency's own. EmployerRate is made further
        // down, but the lambda reads it only when a button is clicked.
        connect(PensionOption[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            common::ui::ShowPaddedNumber(EmployerRate, QString::fromStdString(RateText(AgencyRate(i))));
        });
    }
    auto* rate = new QHBoxLayout;
    rate->addWidget(new QLabel("Employer Contribution Rate", agency));
    EmployerRate = Box("EmployerRate", agency);
    rate->addWidget(EmployerRate);
    rate->addWidget(new QLabel("%", agency));
    al->addLayout(rate);
    al->addWidget(
        Text("From 1st April 2007 the employer contribution rate remains at 14% in Scotland, England and "
             "Wales and 7% in Northern Ireland.",
             agency));
    l->addWidget(agency, 1, 0);
    auto* details = new QGroupBox("Practice Details for Pension Agency", this);
    auto* dl = new QFormLayout(details);
    const char* labels[] = {
        "Practice reference number", "Practice Name", "Practice address", "", "", "Post code"};
    for (int i = 0; i < 6; ++i) {
        PensionPracticeBox[static_cast<size_t>(i)] =
            Box(QString("PensionPracticeBox%1").arg(i), details, EntryBox::Kind::Padded);
        dl->addRow(labels[i], PensionPracticeBox[static_cast<size_t>(i)]);
    }
    l->addWidget(details, 1, 1);
    OK4 = common::ui::ScreenButton("OK4", "OK", this);
    Chain(PensionPracticeBox, OK4);
    // The rate box is not part of the chained array, so it is joined to the first detail box by
    // hand, once in each direction.
    EmployerRate->SetNext(PensionPracticeBox[0]);
    PensionPracticeBox[0]->SetPrevious(EmployerRate);
    // Text that reads as a figure is written again in the form RateText gives. The check returns
    // true even when it does not, so the user can always leave the box.
    common::ui::SetLeaveCheck(EmployerRate, [this](QWidget*) {
        // Shown as a rate when it is one; anything else stays for OK to refuse.
        if (const auto v = ReadFigure(ToCp1252(EmployerRate->text())))
            common::ui::ShowPaddedNumber(EmployerRate, QString::fromStdString(RateText(*v)));
        return true;
    });
    connect(OK4, &QPushButton::clicked, this, &SetupCard_Pension::OK4_Click);
}

void SetupCard_Pension::Enter() {
    common::ui::ResetEntryOverwriteFlags();
    const auto f = PensionFromSettings(context_.Session.Practice);
    for (size_t i = 0; i < 6; ++i) {
        PensionPracticeBox[i]->setText(FromCp1252(f.Boxes[i]));
        PensionPracticeBox[i]->Reformat();
    }
    // A button in an exclusive group cannot be unticked while it is the chosen one, so exclusivity
    // is lifted for the change and then restored. Without this an earlier choice would survive
    // re-entry when no agency is stored.
    for (auto* o : PensionOption) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // A negative option means no agency is stored and leaves all three buttons clear.
    if (f.AgencyOption >= 0) PensionOption[static_cast<size_t>(f.AgencyOption)]->setChecked(true);
    common::ui::ShowPaddedNumber(EmployerRate, QString::fromStdString(f.Rate));
    common::ui::ResetEntryOverwriteFlags();
    PensionPracticeBox[0]->TakeFocus();
}

// If no agency is ticked, AgencyOption keeps the value a new PensionForm starts with.
void SetupCard_Pension::OK4_Click() {
    PensionForm f;
    for (int i = 0; i < 3; ++i)
        if (PensionOption[static_cast<size_t>(i)]->isChecked()) f.AgencyOption = i;
    // The rate goes over as typed text, so it is OkPension that meets anything that is not a
    // figure.
    f.Rate = ToCp1252(EmployerRate->text());
    for (size_t i = 0; i < 6; ++i)
        f.Boxes[i] = ToCp1252(PensionPracticeBox[i]->text());
    const auto r = OkPension(f, context_.Session, context_.Prompter);
    // The rate is the one field this card moves the focus to. For any other result that is not a
    // save, the focus stays where it is.
    if (r.Outcome == CardOutcome::Saved)
        emit Saved();
    else if (r.Focus == PensionRateField)
        EmployerRate->setFocus();
}

} // namespace setup::ui

#include "moc_SetupCard_Pension.cpp"
