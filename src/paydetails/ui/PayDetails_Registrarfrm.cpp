/*
 * Edits a registrar's standing pay: gross salary, superannuation and car allowance. Superannuation
 * has two boxes, an annual pensionable salary and a monthly deduction, and leaving one can refill
 * the other through BoxLeft. The monthly deduction is the figure that is kept; the pensionable
 * salary is worked out from it when the form opens. OK and Cancel both gather the boxes through
 * Entry and compare them with the stored records, and OK then writes to the edit record.
 */
#include "paydetails/ui/PayDetails_Registrarfrm.h"

#include <algorithm>

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "paydetails/PayArithmetic.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

PayDetails_Registrarfrm::PayDetails_Registrarfrm(const PayDetailsLink& link, QWidget* parent)
    : PayForm(link, "PayDetails_Registrarfrm", "Details of Registrar", 1905, parent) {
    MakeButtons(true);
    MakeSubFormButtons("Attachments.");
    HintLabel =
        MakeHintLabel("Hint", "The Gross annual salary for registrars is issued by the FHSA.", 1400, this);

    const RegistrarEntry stored = LoadRegistrar(Edit());
    auto* payFrame = new QGroupBox("Registrar Pay Details", this);
    auto* grid = new QGridLayout(payFrame);
    // The rows stand in screen order, while index is the box number used in the rest of the class.
    // Box 5 is therefore shown third, next to box 1, and box 2 comes last. Slots 3 and 4 of the
    // array stay null.
    const struct {
        int index;
        const char* label;
        double value;
    } rows[] = {
        {0, "&Gross annual salary", stored.GrossAnnual},
        {1, "P&ensionable annual salary", PensionableFromSuperannuation(stored.MonthlySuperannuation)},
        {5, "&Monthly superannuation deduction", stored.MonthlySuperannuation},
        {2, "Annual &car allowance", stored.CarAllowanceAnnual}};
    int row = 0;
    for (const auto& r : rows) {
        auto* b = MakeAmountBox(payFrame, QString("box%1").arg(r.index), r.value);
        box[static_cast<std::size_t>(r.index)] = b;
        grid->addWidget(MakeLabel(r.label, b, payFrame), row, 0);
        grid->addWidget(new QLabel("\u00a3", payFrame), row, 1);
        grid->addWidget(b, row, 2);
        // The brace has to start one row up and span two. Box 5 is on row 2, so it covers rows 1
        // and 2, which works as long as box 1 stays directly above box 5 in the table.
        if (r.index == 5) {
            // A brace joins the pensionable salary and the monthly deduction: either sets the other.
            auto* brace = new QLabel("}", payFrame);
            QFont font = brace->font();
            font.setPixelSize(2 * b->sizeHint().height());
            brace->setFont(font);
            grid->addWidget(brace, row - 1, 3, 2, 1);
            grid->addWidget(new QLabel("or", payFrame), row - 1, 4, 2, 1);
            grid->addWidget(new QLabel("Entering one will set the other.", payFrame), row - 1, 5, 2, 1);
            grid->setColumnStretch(5, 1);
        }
        // The index is captured by value because the lambda runs long after the loop has ended. It
        // returns true in every case, so this check does not object to an amount.
        b->SetCheck([this, i = r.index](QWidget*) {
            BoxLeft(i);
            return true;
        });
        b->SetCancelButton(Cancel);
        ++row;
    }
    // The key order follows the screen, 0, 1, 5, 2 and then OK, and not the box numbers. A change
    // to the table above needs the same change here.
    box[0]->SetNext(box[1]);
    box[1]->SetNext(box[5]);
    box[5]->SetNext(box[2]);
    box[2]->SetNext(OK);
    box[2]->SetPrevious(box[5]);
    box[5]->SetPrevious(box[1]);
    box[1]->SetPrevious(box[0]);
    box[0]->SetPrevious(box[0]); // Up in the first box stays there
    SetHint(box[0],
            "The Gross annual salary for registrars is issued by the HA/HB.  This annual salary includes an "
            "element for out-of-hours work.  The HA/HB will also issue a lower pensionable salary (or will "
            "simply state the monthly pension deduction).");
    const QString superHint =
        "Superannuation can be entered as pensionable annual salary, or monthly suparannuation "
        "deduction.\n\nWhen "
        "AVCs are present enter the TOTAL monthly payment in the lower (monthly deduction) box. This will "
        "produce an "
        "artificial figure in the 'Pensionable Annual Salary' box which can be ignored.";
    SetHint(box[1], superHint);
    SetHint(box[5], superHint);
    SetHint(box[2],
            "The car allowance is entered as an annual amount.  The program will allocate this in 12 monthly "
            "installments.");
    SetHint(OK, "Click OK when screen is correct.");

    auto* hintFrame = new QGroupBox(this);
    auto* hintLayout = new QVBoxLayout(hintFrame);
    hintLayout->addWidget(HintLabel);
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(payFrame);
    layout->addLayout(SubFormFrames());
    layout->addWidget(hintFrame);
    layout->addLayout(buttons);
    setFixedWidth(std::max(common::ui::TwipsToPixelsX(10000, this), layout->minimumSize().width()));

    TickSubFormButtons();
    connect(OK, &QPushButton::clicked, this, &PayDetails_Registrarfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Registrarfrm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

// Keeps the two superannuation boxes in step; the other boxes have no partner and return at once.
// The kept figure is handed in and replaced each time, so one call can take account of the one
// before.
void PayDetails_Registrarfrm::BoxLeft(int index) {
    if (index != 1 && index != 5) return;
    const bool pensionable = index == 1;
    const SuperannuationLeft left =
        LeaveSuperannuationBox(pensionable ? SuperannuationBox::Pensionable : SuperannuationBox::Monthly,
                               box[static_cast<std::size_t>(index)]->Amount(), keptSuperannuation_);
    // Saved before the early return, so the kept figure is up to date even when the other box
    // needs no change.
    keptSuperannuation_ = left.Kept;
    if (!left.Other) return;
    // Leaving box 1 refills box 5, and leaving box 5 refills box 1.
    common::ui::EntryBox* other = box[pensionable ? 5 : 1];
    other->ClearOverwriteFlag();
    ShowAmount(other, *left.Other);
}

RegistrarEntry PayDetails_Registrarfrm::Entry() const {
    // Box 1 is left out because its figure follows from the monthly deduction in box 5. The values
    // are given by position, so their order has to match the fields of RegistrarEntry.
    return {box[0]->Amount(), box[5]->Amount(), box[2]->Amount()};
}

void PayDetails_Registrarfrm::OkPressed() {
    const std::vector<std::string> missing =
        MissingRegistrarData(box[0]->Amount(), box[1]->Amount(), box[2]->Amount());
    // Missing figures do not block the form. Yes, the default, goes back to the first box with
    // nothing stored, and any other answer stores the entry as it stands.
    if (!missing.empty() && Prompter.Ask(messages::MissingDataTitle, messages::MissingDataQuestion(missing),
                                         platform::Icon::Warning, platform::Buttons::YesNo,
                                         platform::Answer::Yes) == platform::Answer::Yes) {
        box[0]->setFocus();
        return;
    }
    const RegistrarEntry entry = Entry();
    // Has to be worked out before the store, because RegistrarChanged also looks at Edit(), which
    // StoreRegistrar then overwrites. The tick is read afterwards, so it follows the new figures.
    const bool changed = RegistrarChanged(entry, Edit(), Current());
    StoreRegistrar(entry, Edit());
    FinishOk(changed, RegistrarTick(Edit()), Focus::None);
}

void PayDetails_Registrarfrm::CancelPressed() {
    // The typed figures are compared but not stored, so the tick below is based on the edit record
    // without them.
    if (!ConfirmCancel(RegistrarChanged(Entry(), Edit(), Current()))) return;
    FinishCancel(RegistrarTick(Edit()), Focus::PayDetailsBtnWithoutTick);
}

} // namespace paydetails::ui

#include "moc_PayDetails_Registrarfrm.cpp"
