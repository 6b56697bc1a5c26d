// The end-of-year wizard's declarations and the payments taken from the practice's records.
#include "efiling/ui/EndOfYearPageParts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>

#include "common/NumberText.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"

namespace efiling::ui::eoy {

using common::ui::EntryBox;

namespace {

EntryBox* AddAmountBox(EndOfYearPage* page, const QString& label, const QString& name, double value) {
    page->AddText(label);
    auto* box = new EntryBox(page, EntryBox::Kind::Amount);
    box->setObjectName(name);
    // A box of an amount's size, its value right-aligned by the box itself: blanks in front, worked out
    // from a blank's nominal width, could push the figures past the box's right edge, where the box
    // looked empty with its caret at the start.
    box->setFixedWidth(common::ui::TwipsToPixelsX(1500, box));
    box->setAlignment(Qt::AlignRight);
    box->SetPadWidth(1);
    box->setText(QString::fromStdString(common::FormatAmountText(value)));
    box->Reformat();
    page->Layout()->addWidget(box, 0, Qt::AlignLeft);
    return box;
}

// "Cessation Date": F6 on the payments page, centred on the screen. Modal: the page takes no input while
// it is open, and stands behind it as it was, not greyed.
void CessationDialog(EndOfYearPage* page, QLabel* label) {
    auto& c = page->Context();
    const std::unique_ptr<QDialog> made(common::ui::NewScreen<QDialog>(page)); // read once it has closed
    QDialog& dialog = *made;
    dialog.setObjectName("Wizard_EOY_CessationDate");
    dialog.setWindowTitle("Cessation Date");
    auto* layout = new QVBoxLayout(&dialog);
    for (const char* t :
         {"Enter the date that the practice closed.",
          "This should only be used on the rare occasion that the Revenue instructs the practice to "
          "close in the middle of a tax year.",
          "***  Consult the helpline before using this facility to add a cessation date.  ***"}) {
        auto* l = new QLabel(t, &dialog);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    auto* box = new EntryBox(&dialog, EntryBox::Kind::Date);
    box->setObjectName("box");
    box->setText(QString::fromStdString(c.State.SchemeCessationDate));
    // The calendar button stands 1290 twips right of and 45 twips below the box's corner.
    box->setFixedWidth(common::ui::TwipsToPixelsX(1290, box));
    auto* calendar = common::ui::MakeCalendarButton("CalendarButton1", &dialog);
    layout->addLayout(common::ui::DateBoxWithCalendarButton(box, calendar, 1290, 45));
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton("&OK", &dialog);
    ok->setObjectName("OK");
    auto* cancel = new QPushButton("&Cancel", &dialog);
    cancel->setObjectName("Cancel");
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    box->SetNext(ok);
    box->SetCancelButton(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // OK judges the date, with the dialog's own messages.
    common::ui::MakeDateBox(box, calendar, {&dialog, ok, &c.Transmission.Screen}, c.Transmission.Prompter,
                            {.CheckedAsLeft = false});
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        std::string date = c.State.SchemeCessationDate;
        const auto step = CheckCessationDate(box->text().toStdString(), date, c.Transmission.Prompter);
        if (step == CessationStep::Stay || step == CessationStep::NotADate) {
            if (step == CessationStep::NotADate) box->clear();
            box->setFocus();
            return;
        }
        c.State.SchemeCessationDate = date;
        dialog.accept();
    });
    // F1 opens the dialog's own section of the help; Escape and Enter are the dialog's own.
    common::ui::ScreenKeys::Attach(&dialog, nullptr, nullptr,
                                   [&] {
                                       if (c.Transmission.Help)
                                           c.Transmission.Help(dialog.objectName(), &dialog);
                                   })
        ->Leave(common::ui::ScreenKeys::Key::F2)
        ->Leave(common::ui::ScreenKeys::Key::Escape)
        ->WholeWindow();
    box->setFocus();
    common::ui::OpenScreenModal(dialog, page,
                                {.Screen = &c.Transmission.Screen,
                                 .Place = common::ui::Placement::WhereItStands(),
                                 .OpenerWaits = false,
                                 .BeforeShowing = [&](QWidget& d) {
                                     common::ui::CentreWindow(d, c.Transmission.Screen);
                                     return true;
                                 }});
    label->setText(QString::fromStdString("Cessation date is set at " + c.State.SchemeCessationDate));
    label->setVisible(!c.State.SchemeCessationDate.empty());
    // The page grows (or shrinks) with the note, its texts whole.
    common::ui::FitFormToLayout(page);
    page->Next->setFocus();
}

} // namespace

// The P38A and P11D declarations: two options, the second storing -1.
EndOfYearPage* Declaration(EndOfYearWizardContext& c, const QWidget* from, bool p38a,
                           const store::EOYDataRecord& stored) {
    auto* p = Page(c, from, p38a ? "Wizard_EOY5" : "Wizard_EOY6");
    p->AddText(p38a ? "Declarations  -  2)  P38A submissions" : "Declarations  -  3)  P11D submissions", 14);
    p->AddAmendmentLabel();
    if (p38a) {
        p->AddText(
            "Most employees will have been paid by your payroll program and details will be transmitted "
            "automatically to HMRC by this section of the program.  ");
        p->AddText(
            "You may have some employees (eg cleaners) who were not processed through the payroll because "
            "payments made to them were well below tax and NIC thresholds. ");
        p->AddText(
            "A P38A has to be submitted for these employees.  P38As are submitted separately this year "
            "using the first e-filing wizard screen (see this HELP screen), but a declaration must be "
            "made here if any P38A submissions are due. ");
    } else {
        p->AddText(
            "Payments to employees in most practices have been processed through the payroll program and "
            "tax and national insurance have been deducted where indicated.  In this situation there is no "
            "need to complete P11D forms.");
        p->AddText(
            "A P11D form has to be completed if an employee has been provided with expenses or benefits "
            "which have not been subject to tax and/or national insurance through the payroll program.");
        p->AddText("Most practices do not require to submit a P11D and can select the first option for this "
                   "declaration.");
        p->AddText(
            "If there are special circumstances which mean that a P11D has to be submitted then the second "
            "option must be chosen.  This will inform HMRC that one or more P11Ds will be submitted "
            "separately, before the deadline of 6th July 2008.  The payroll program does not prepare or "
            "transmit P11D forms.");
    }
    auto* group = new QButtonGroup(p);
    const QString name = p38a ? "P38Check" : "P11DCheck";
    auto* first =
        AddOption(p, group,
                  p38a ? "All employees in the practice have been processed through the payroll program.\n"
                         "(The normal option for most surgeries)\n(No P38A submission is necessary)"
                       : "No P11D submissions are required\n(The normal option for most surgeries)",
                  name + "0");
    auto* second =
        AddOption(p, group,
                  p38a ? "Some employees were paid but not processed through the payroll.\n"
                         "(A P38A submission will be created separately.)"
                       : "P11D submissions will be made later\n(P11Ds will be submitted manually before "
                         "the 6th July 2008)",
                  name + "1");
    ((p38a ? stored.P38ADue : stored.P11DDue) == -1 ? second : first)->setChecked(true);
    p->AddButtons("&Next  >>>", true);
    BackTo(p, p38a ? "Wizard_EOY4" : "Wizard_EOY5");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        std::optional<store::EOYDataRecord> read = Answers(c);
        if (!read) return; // said; the page stays and nothing is written
        store::EOYDataRecord& a = *read;
        const int choice = first->isChecked() ? 0 : second->isChecked() ? 1 : -1;
        const bool stored = p38a ? StoreP38ADeclaration(choice, a, c.Transmission.Prompter)
                                 : StoreP11DDeclaration(choice, a, c.Transmission.Prompter);
        if (!stored || !Keep(c, a)) return;
        p->Hand(MakeEndOfYearPage(c, p, p38a ? "Wizard_EOY6" : "Wizard_EOY7"));
    });
    return p;
}

EndOfYearPage* SpecialPayments(EndOfYearWizardContext& c, const QWidget* from,
                               const store::EOYDataRecord& stored) {
    auto* p = Page(c, from, "Wizard_EOY7");
    p->AddText("Special Payments in the Year", 14);
    p->AddAmendmentLabel();
    p->AddText(
        "The program will calculate most of the figures which will be transmitted to HMRC.   There are some "
        "other figures which the operator must add at this point. ");
    p->AddText(
        "In special circumstances the practice may have applied for assistance from HMRC to pay for "
        "exceptionally high SSP/SMP payments or a high tax refund to an employee.  In these circumstances "
        "HMRC would have sent a cheque to the practice to assist with these high outgoings.  The program "
        "must be told at this point about any such payments from the Revenue.");
    auto* box0 =
        AddAmountBox(p,
                     "If you applied for, and received an exceptional advance from HMRC to cover very high "
                     "SSP/SMP payments, enter the amount here. ",
                     "Box0", stored.StatutoryPayFunding);
    auto* box1 =
        AddAmountBox(p,
                     "If you received an exceptional advance from HMRC to help you fund a large tax refund "
                     "to an employee, enter the amount here.",
                     "Box1", stored.TaxRefundAdvance);
    p->AddText("The figures in both fields will be zero in most practices.");
    p->AddButtons("&Next  >>>", true);
    p->Next->setObjectName("NextBtn");
    box0->SetNext(box1);
    box1->SetPrevious(box0);
    box1->SetNext(p->Next);
    box0->SetCancelButton(p->Cancel);
    box1->SetCancelButton(p->Cancel);
    BackTo(p, "Wizard_EOY6");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        std::optional<store::EOYDataRecord> read = Answers(c);
        if (!read) return; // said; the page stays and nothing is written
        store::EOYDataRecord& a = *read;
        const int refused = StoreSpecialPayments(box0->Amount(), box1->Amount(), a, c.Transmission.Prompter);
        if (refused >= 0) {
            (refused == 0 ? box0 : box1)->setFocus();
            return;
        }
        if (Keep(c, a)) p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY7a"));
    });
    return p;
}

EndOfYearPage* Incentive(EndOfYearWizardContext& c, const QWidget* from, const store::EOYDataRecord& stored) {
    auto* p = Page(c, from, "Wizard_EOY7a");
    p->AddText("E-filing Incentive Payment", 14);
    p->AddAmendmentLabel();
    p->AddText("The E-filing Incentive Payment");
    p->AddText(
        "In this screen you will tell the program if you qualified for the E-filing Incentive Payment and "
        "how you collected the payment if you qualified.");
    p->AddText("Choose one of the 4 options:-");
    const QString amount = QString::fromStdString(IncentiveAmountText(c.Transmission.Session.Tax));
    auto* group = new QButtonGroup(p);
    const QString texts[] = {
        "1 - The practice did NOT qualify for the E-filing Incentive Payment.",
        "2 - The practice qualified for the E-filing Incentive Payment and you have already reduced a "
        "monthly "
        "payment to HMRC.",
        "3 - The practice qualified for the E-filing Incentive Payment - you opted to take a cheque for £" +
            amount + " from HMRC.",
        "4 - The practice qualified for the E-filing Incentive Payment but you have not yet claimed the £" +
            amount + ", either as a cheque or by reducing a monthly payment."};
    QRadioButton* options[4];
    for (int i = 0; i < 4; ++i) {
        options[i] = AddOption(p, group, texts[i], QString("IncentiveOption%1").arg(i));
        options[i]->setStyleSheet("QRadioButton:checked { color: blue; }");
    }
    p->AddText(
        "The payment will normally be £150 for successful eFiling of the 2006/07 returns.  In exceptional "
        "circumstances the HMRC may ask that this figure is changed.  It can be changed in Setup/Options "
        "screen 12");
    const int shown = IncentiveOptionShown(stored.IncentiveOption, c.Transmission.Session.Practice);
    if (shown >= 1 && shown <= 4) options[shown - 1]->setChecked(true);
    p->AddButtons("&Next  >>>", true);
    p->Next->setObjectName("NextBtn");
    BackTo(p, "Wizard_EOY7");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        auto& s = c.Transmission.Session;
        std::optional<store::EOYDataRecord> read = Answers(c);
        if (!read) return; // said; the page stays and nothing is written
        store::EOYDataRecord& a = *read;
        int option = 0;
        for (int i = 0; i < 4; ++i)
            if (options[i]->isChecked()) option = i + 1;
        switch (StoreIncentiveOption(option, s.Practice, s.Tax, a, c.Transmission.Prompter)) {
        case IncentiveStep::Stay:
            return;
        case IncentiveStep::EndWizard:
            p->EndWork();
            return;
        case IncentiveStep::Next:
            if (Keep(c, a)) p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY7b"));
        }
    });
    return p;
}

EndOfYearPage* Payments(EndOfYearWizardContext& c, const QWidget* from, const store::EOYDataRecord& stored) {
    auto* p = Page(c, from, "Wizard_EOY7b");
    p->AddText("Payments by you to HMRC in the Year", 14);
    p->AddAmendmentLabel();
    p->AddText(
        "This screen will gather information about the actual payments you sent to HMRC during the year.");
    p->AddText("Enter the actual amount that you sent to HMRC in the year.");
    p->AddText(
        "This is the total of the 12 monthly cheques (including both tax and NIC payments) sent to HMRC.  "
        "This can be obtained from your yellow monthly payin book (or your own record of these payments if "
        "you did not use the yellow book).");
    auto* box = AddAmountBox(p, "Total payments in the year:-", "box", stored.TotalPaidToHMRC);
    const std::string note = IncentiveNote(stored.IncentiveOption, c.Transmission.Session.Tax);
    auto* nb = p->AddText("NB");
    nb->setObjectName("NBLabel1");
    auto* nbText = p->AddText(platform::FromCp1252(note));
    nbText->setObjectName("NBLabel2");
    nb->setVisible(!note.empty());
    nbText->setVisible(!note.empty());
    auto* cessation =
        p->AddText(QString::fromStdString("Cessation date is set at " + c.State.SchemeCessationDate));
    cessation->setObjectName("CessationDateLabel");
    cessation->setVisible(!c.State.SchemeCessationDate.empty());
    p->AddText(
        QString::fromStdString("**  Click F6 if the practice closed in the middle of the tax year and you "
                               "want to enter the date that " +
                               Quoted("trading") + " ceased. **"));
    p->AddButtons("&Next  >>>", true);
    p->FirstFocus = box;
    box->SetNext(p->Next);
    box->SetCancelButton(p->Cancel);
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), p);
    QObject::connect(f6, &QShortcut::activated, p, [p, cessation] { CessationDialog(p, cessation); });
    BackTo(p, "Wizard_EOY7a");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        std::optional<store::EOYDataRecord> read = Answers(c);
        if (!read) return; // said; the page stays and nothing is written
        store::EOYDataRecord& a = *read;
        if (!StoreTotalPaid(box->Amount(), a, c.Transmission.Prompter)) {
            box->setFocus();
            return;
        }
        if (Keep(c, a)) p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY8"));
    });
    return p;
}

} // namespace efiling::ui::eoy
