#include "efiling/ui/EndOfYearWizardPages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "efiling/Checks.h"
#include "efiling/ui/Wizard_EFiling_Transmission.h"
#include "efiling/ui/Wizard_EOY_PreviousSubmissionsFrm.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtText.h"

namespace efiling::ui {

using common::ui::EntryBox;

namespace {

const QString Caption = "E-Filing Wizard ( P14 / P35 )";

std::string Quoted(const char* s) {
    return std::string("\"") + s + "\"";
}

store::EOYDataRecord Answers(const EndOfYearWizardContext& c) {
    return c.Transmission.Session.Data.ReadEOYData().Data;
}

// Each page's answers are written as it is left forward; a failed write keeps the page.
bool Keep(EndOfYearWizardContext& c, const store::EOYDataRecord& answers) {
    try {
        c.Transmission.Session.Data.WriteEOYData(answers);
        return true;
    } catch (const std::exception& e) {
        c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

void Centre(QWidget* form, const common::ScreenGeometry& screen) {
    common::ui::CentreWindow(*form, screen);
}

bool IsAmendment(const EndOfYearWizardContext& c) {
    return c.State.Kind == SubmissionKind::Amendment;
}

// A Yes and a No box where ticking one clears the other; both may stay clear.
struct YesNoPair {
    QCheckBox* Yes = nullptr;
    QCheckBox* No = nullptr;
    Tick Value() const { return Yes->isChecked() ? Tick::Yes : No->isChecked() ? Tick::No : Tick::None; }
    void Set(Tick t) const {
        Yes->setChecked(t == Tick::Yes);
        No->setChecked(t == Tick::No);
    }
};

// Only the first pair of a list has access keys (Alt+N is Next's): they lead into the list, Tab goes on.
YesNoPair AddPair(EndOfYearPage* page, QGridLayout* grid, int row, const QString& question,
                  const QString& name) {
    auto* label = new QLabel(question, page);
    label->setWordWrap(true);
    const bool first = row == 0;
    YesNoPair p{new QCheckBox(first ? "&Yes" : "Yes", page), new QCheckBox(first ? "N&o" : "No", page)};
    p.Yes->setObjectName(name + "Yes");
    p.No->setObjectName(name + "No");
    QObject::connect(p.Yes, &QCheckBox::toggled, page, [p](bool on) {
        if (on) p.No->setChecked(false);
    });
    QObject::connect(p.No, &QCheckBox::toggled, page, [p](bool on) {
        if (on) p.Yes->setChecked(false);
    });
    grid->addWidget(label, row, 0);
    grid->addWidget(p.Yes, row, 1);
    grid->addWidget(p.No, row, 2);
    return p;
}

QRadioButton* AddOption(EndOfYearPage* page, QButtonGroup* group, const QString& text, const QString& name) {
    auto* option = new QRadioButton(page);
    // Option texts do not wrap by themselves: broken to the page's width so that none is cut.
    const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                          option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    const QMargins margins = page->Layout()->contentsMargins();
    option->setText(common::ui::WrapForWidth(
        text, option->font(), page->minimumWidth() - margins.left() - margins.right() - indicator - 8));
    option->setObjectName(name);
    group->addButton(option);
    page->Layout()->addWidget(option);
    return option;
}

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

} // namespace

EndOfYearPage::EndOfYearPage(EndOfYearWizardContext& context, const char* name, const QString& caption)
    : WizardPage(name, caption), context_(context) {}

void EndOfYearPage::showEvent(QShowEvent* event) {
    context_.Transmission.Prompter.SetOwner(this);
    WizardPage::showEvent(event);
}

void EndOfYearPage::AddAmendmentLabel() {
    AmendmentLabel = AddText("(Amendment Submission)");
    AmendmentLabel->setObjectName("AmendmentLabel");
    AmendmentLabel->setStyleSheet("color: rgb(192,0,0);");
    AmendmentLabel->setVisible(IsAmendment(context_));
}

void EndOfYearPage::AddButtons(const QString& next, bool back) {
    AddButtonRow(next, back, context_.Transmission.Help, context_.Transmission.Screen);
    connect(Cancel, &QPushButton::clicked, this, &EndOfYearPage::EndWork);
}

void EndOfYearPage::Hand(EndOfYearPage* page) {
    common::ui::FitFormToLayout(page);
    common::ui::PlaceWindow(*page, pos());
    page->ShowInFront();
    close();
}

void EndOfYearPage::ShowInFront() {
    show();
    raise();
    activateWindow();
    if (QWidget* first = FirstFocus ? FirstFocus : Next) first->setFocus(Qt::ActiveWindowFocusReason);
}

void EndOfYearPage::EndWork() {
    if (context_.Transmission.BackToMenu) context_.Transmission.BackToMenu();
    close();
}

namespace {

EndOfYearPage* Page(EndOfYearWizardContext& c, const char* name, const QString& caption = Caption) {
    return new EndOfYearPage(c, name, caption);
}

// Back to the named page, where this one stands.
void BackTo(EndOfYearPage* page, const char* name) {
    QObject::connect(page->Back, &QPushButton::clicked, page,
                     [page, name] { page->Hand(MakeEndOfYearPage(page->Context(), name)); });
}

// Next to a page whose entry boxes take their first keystroke afresh.
void NextWithFreshEntries(EndOfYearPage* page, const char* name) {
    QObject::connect(page->Next, &QPushButton::clicked, page, [page, name] {
        common::ui::ResetEntryOverwriteFlags();
        page->Hand(MakeEndOfYearPage(page->Context(), name));
    });
}

EndOfYearPage* Intro(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY2");
    p->AddText("E-Filing of P14s/P35  -  Introduction", 14);
    p->AddText(
        "The Wizard will step the operator through the process of transmitting the employees' P14s and "
        "the P35 to HMRC.");
    p->AddText("1)  Check employee files to ensure that the data is correct.");
    p->AddText("2)  Present the standard employer P35 declaration.");
    p->AddText("3)  Input some data from your yellow PAYE payin book.");
    p->AddText("4)  Finally connect to the Internet and transmit the P14s/P35.");
    p->AddButtons("&Next  >>>", true);
    BackTo(p, "Wizard_EOY1");
    NextWithFreshEntries(p, "Wizard_EOY3");
    return p;
}

EndOfYearPage* EmployeeCheck(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY3");
    p->AddText("Check Employee Details", 14);
    p->AddAmendmentLabel();
    const int mode = c.Transmission.Session.ServiceMode;
    auto* test = p->AddText(mode == 1 ? "Test Service" : mode == 2 ? "Test in Live" : "");
    test->setObjectName("TestLabel");
    test->setVisible(mode == 1 || mode == 2);
    p->AddText(
        "The program will now check the data in the employee files before it is transmitted.  Click on "
        "\"OK\" to start the check.");
    p->AddButtons("&OK", true);
    p->Next->setObjectName("OK");
    QObject::connect(p->Back, &QPushButton::clicked, p, [p] {
        p->Hand(
            MakeEndOfYearPage(p->Context(), IsAmendment(p->Context()) ? "Wizard_EOYAmend3" : "Wizard_EOY2"));
    });
    QObject::connect(p->Next, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        auto& s = c.Transmission.Session;
        bool fault = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            fault = CheckEndOfYearData(s.Data, s.Practice, c.State.Kind, c.Today(),
                                       c.LoadConfig().HelplineTelephone, c.Transmission.Prompter);
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        QApplication::restoreOverrideCursor();
        if (!fault) p->Hand(MakeEndOfYearPage(c, "Wizard_EOY4"));
    });
    return p;
}

EndOfYearPage* Checklist(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY4");
    p->AddText("Declarations  -  1)  The P35 Checklist", 14);
    p->AddAmendmentLabel();
    p->AddText(QString::fromStdString(
        "This screen shows the P35 checklist which was previously found on a paper P35 and which must be "
        "completed by the employer.  Normally the answers will be " +
        Quoted("No") + " in General Practice.    If you answer " + Quoted("Yes") +
        " to question 3 or 4 you will be asked a supplementary question."));
    auto* grid = new QGridLayout;
    p->Layout()->addLayout(grid);
    auto q1 =
        AddPair(p, grid, 0,
                QString::fromStdString("1)  Did you make any " + Quoted("free of tax") +
                                       " payments to any employee?  In other words, did you bear any of the "
                                       "tax yourself rather than deduct it from the employee?"),
                "ch1");
    auto q2 =
        AddPair(p, grid, 1,
                "2)  So far as you know, did anyone else pay expenses, or in any way provide vouchers or "
                "benefits to any of your employees whilst they were employed by you during the year?",
                "ch2");
    auto q3 =
        AddPair(p, grid, 2,
                "3)  Did anyone employed by a person or company outside the UK work for you in the UK for 30 "
                "or more days in a row?",
                "ch3");
    auto q3s = AddPair(p, grid, 3,
                       QString::fromStdString("If " + Quoted("Yes") +
                                              ", will the employee be included in the P14/P35 transmission?"),
                       "ch3Included");
    auto q4 = AddPair(p, grid, 4,
                      "4)  Have you paid any of an employee's pay to someone other than that employee (for "
                      "example, to a school)?",
                      "ch4");
    auto q4s = AddPair(
        p, grid, 5,
        QString::fromStdString("If " + Quoted("Yes") + ", have you included this pay in the employee's P14?"),
        "ch4Included");
    // A supplementary shows only under its question's Yes.
    auto link = [p, grid](YesNoPair q, YesNoPair sup, int row, int stored) {
        auto* label = grid->itemAtPosition(row, 0)->widget();
        auto show = [=](bool yes) {
            sup.Yes->setVisible(yes);
            sup.No->setVisible(yes);
            label->setStyleSheet(yes ? "color: blue;" : "color: rgb(192,192,192);");
            if (yes)
                sup.Set(stored == -1 ? Tick::Yes : Tick::No);
            else
                sup.Set(Tick::None);
        };
        QObject::connect(q.Yes, &QCheckBox::toggled, p, [show](bool on) {
            if (on) show(true);
        });
        QObject::connect(q.No, &QCheckBox::toggled, p, [show](bool on) {
            if (on) show(false);
        });
        show(q.Yes->isChecked());
    };
    const store::EOYDataRecord stored = Answers(c);
    const ChecklistTicks loaded = ChecklistFromAnswers(stored);
    q1.Set(loaded.FreeOfTax);
    q2.Set(loaded.ExpensesOrBenefits);
    q3.Set(loaded.OutOfUK);
    q4.Set(loaded.ThirdParty);
    link(q3, q3s, 3, stored.EmployeesOutOfUKIncluded);
    link(q4, q4s, 5, stored.PayToThirdPartyIncluded);
    p->AddButtons("&Next  >>>", true);
    BackTo(p, "Wizard_EOY3");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        store::EOYDataRecord a = Answers(c);
        const ChecklistTicks t{q1.Value(), q2.Value(), q3.Value(), q3s.Value(), q4.Value(), q4s.Value()};
        if (!StoreChecklist(t, a, c.Transmission.Prompter) || !Keep(c, a)) return;
        p->Hand(MakeEndOfYearPage(c, "Wizard_EOY5"));
    });
    return p;
}

// The P38A and P11D declarations: two options, the second storing -1.
EndOfYearPage* Declaration(EndOfYearWizardContext& c, bool p38a) {
    auto* p = Page(c, p38a ? "Wizard_EOY5" : "Wizard_EOY6");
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
    const store::EOYDataRecord stored = Answers(c);
    ((p38a ? stored.P38ADue : stored.P11DDue) == -1 ? second : first)->setChecked(true);
    p->AddButtons("&Next  >>>", true);
    BackTo(p, p38a ? "Wizard_EOY4" : "Wizard_EOY5");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        store::EOYDataRecord a = Answers(c);
        const int choice = first->isChecked() ? 0 : second->isChecked() ? 1 : -1;
        const bool stored = p38a ? StoreP38ADeclaration(choice, a, c.Transmission.Prompter)
                                 : StoreP11DDeclaration(choice, a, c.Transmission.Prompter);
        if (!stored || !Keep(c, a)) return;
        p->Hand(MakeEndOfYearPage(c, p38a ? "Wizard_EOY6" : "Wizard_EOY7"));
    });
    return p;
}

EndOfYearPage* SpecialPayments(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY7");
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
    const store::EOYDataRecord stored = Answers(c);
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
        store::EOYDataRecord a = Answers(c);
        const int refused = StoreSpecialPayments(box0->Amount(), box1->Amount(), a, c.Transmission.Prompter);
        if (refused >= 0) {
            (refused == 0 ? box0 : box1)->setFocus();
            return;
        }
        if (Keep(c, a)) p->Hand(MakeEndOfYearPage(c, "Wizard_EOY7a"));
    });
    return p;
}

EndOfYearPage* Incentive(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY7a");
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
    const int shown = IncentiveOptionShown(Answers(c).IncentiveOption, c.Transmission.Session.Practice);
    if (shown >= 1 && shown <= 4) options[shown - 1]->setChecked(true);
    p->AddButtons("&Next  >>>", true);
    p->Next->setObjectName("NextBtn");
    BackTo(p, "Wizard_EOY7");
    QObject::connect(p->Next, &QPushButton::clicked, p, [=] {
        auto& c = p->Context();
        auto& s = c.Transmission.Session;
        store::EOYDataRecord a = Answers(c);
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
            if (Keep(c, a)) p->Hand(MakeEndOfYearPage(c, "Wizard_EOY7b"));
        }
    });
    return p;
}

// "Cessation Date": F6 on the payments page, centred on the screen. Modal: the page takes no input while
// it is open, yet is not disabled, which would grey out the dialog with it.
void CessationDialog(EndOfYearPage* page, QLabel* label) {
    auto& c = page->Context();
    QDialog dialog(page);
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
    box->setFixedWidth(common::ui::TwipsToPixelsX(1400, box));
    auto* calendar = common::ui::MakeCalendarButton("CalendarButton1", &dialog);
    common::ui::AttachCalendarButton(calendar, box);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(box);
    dateRow->addWidget(calendar);
    dateRow->addStretch();
    layout->addLayout(dateRow);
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
    QObject::connect(calendar, &QPushButton::clicked, &dialog, [&] {
        common::ui::Miscellaneous_CalendarFrm::Shared().Open(&dialog, box, ok, c.Transmission.Screen);
    });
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
    // F1 opens the dialog's own section of the help.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &dialog), &QShortcut::activated, &dialog, [&] {
        if (c.Transmission.Help) c.Transmission.Help(dialog.objectName());
    });
    common::ui::ApplyColourScheme(&dialog, c.Transmission.Screen);
    common::ui::CentreWindow(dialog, c.Transmission.Screen);
    box->setFocus();
    dialog.exec();
    label->setText(QString::fromStdString("Cessation date is set at " + c.State.SchemeCessationDate));
    label->setVisible(!c.State.SchemeCessationDate.empty());
    page->Next->setFocus();
}

EndOfYearPage* Payments(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY7b");
    p->AddText("Payments by you to HMRC in the Year", 14);
    p->AddAmendmentLabel();
    p->AddText(
        "This screen will gather information about the actual payments you sent to HMRC during the year.");
    p->AddText("Enter the actual amount that you sent to HMRC in the year.");
    p->AddText(
        "This is the total of the 12 monthly cheques (including both tax and NIC payments) sent to HMRC.  "
        "This can be obtained from your yellow monthly payin book (or your own record of these payments if "
        "you did not use the yellow book).");
    const store::EOYDataRecord stored = Answers(c);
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
        store::EOYDataRecord a = Answers(c);
        if (!StoreTotalPaid(box->Amount(), a, c.Transmission.Prompter)) {
            box->setFocus();
            return;
        }
        if (Keep(c, a)) p->Hand(MakeEndOfYearPage(c, "Wizard_EOY8"));
    });
    return p;
}

// The receipt pages after the exchange.
EndOfYearPage* Receipt(EndOfYearWizardContext& c, const char* name,
                       const printing::TransmissionRecord& record) {
    auto* p = Page(c, name);
    const bool amendment = QString(name) == "Wizard_EOYAmend4";
    const bool timedOut = QString(name) == "Wizard_EOY12";
    if (timedOut) {
        p->AddText("Timeout after 1 hour.", 14);
        p->AddText(
            "The end-of-year data has been sent to HMRC but the HMRC computer has not responded with 1 hour. "
            " "
            "A confirmation message will eventually be generated by HMRC and this confirmation can be "
            "picked up using the option on the first e-filing wizard.  You should also receive an email "
            "from HMRC confirming a successful or unsuccessful submission.");
    } else {
        p->AddText("Success!", 14);
        p->AddText(
            amendment
                ? "The amendment to your end-of-year data has been sent to the Inland Revenue and the "
                  "Revenue "
                  "computer has acknowledged that the data was received correctly.  If you entered an email "
                  "address when you registered with the Gateway you should receive a confirmation email "
                  "within 24 hours. (This is not always guaranteed!)"
                : "The end-of-year data has been sent to HMRC and the HMRC computer has acknowledged that "
                  "the "
                  "data was received correctly.  If you entered an email address when you registered with "
                  "the "
                  "Gateway you should receive a confirmation email within 24 hours. (This is not always "
                  "guaranteed!)");
    }
    if (amendment) {
        p->AddText(
            "This screen allows you to print a copy of the new P35 as a record of your latest submission.");
        p->AddText(
            "If you need to produce new P60s for any employees who have had changes since the original "
            "submission you can print P60s from the End-of-Year menu.  Use the End-of-Year button on the "
            "main menu screen and choose the second option - to print P16/P60s and P35");
    } else {
        if (timedOut) {
            p->AddText(
                "This screen allows you to print a copy of the P35 with a statement of the times and "
                "steps in the transmission process.  This should be kept, together with any email from "
                "HMRC, as a receipt.");
            p->AddText("You can also print P60s for all employees.  You may prefer to wait until you have "
                       "received confirmation of successful transmission before printing the P60s - in this "
                       "case you can print the P60s later using the first option of the End-of-Year menu "
                       "(end-of-year manual page ).");
        } else {
            p->AddText(
                "This screen allows you to print a copy of the P35 with a statement of the times and "
                "steps in the transmission process.  This should be kept as a receipt.   You must also "
                "print P60s for all employees. ");
        }
        p->AddText(
            "You can print a receipt which shows the details and times of the various stages in the data "
            "transmission. It includes a  copy of the P35. This should be retained for future reference.");
        p->AddText(QString::fromStdString("Click on " + Quoted("Print P60s") +
                                          " to print a P60 for every employee.  There are various options "
                                          "this year - the recommended method is "
                                          "to print the P60s on blank paper " +
                                          (timedOut ? "(this has been accredited by HMRC.)"
                                                    : "(this has been accredited by the Revenue.)")));
    }
    auto* testInLive = p->AddText("Test in Live Success");
    testInLive->setObjectName("TestinLiveLabel");
    testInLive->setVisible(false);
    auto* shading = new QCheckBox("Print P35 with shading", p);
    shading->setObjectName("ShadingCheck");
    shading->setChecked(c.Transmission.Session.Practice.PrintShading == 1);
    p->Layout()->addWidget(shading);
    auto* receipt = new QPushButton("Print a receipt and a copy\r\nof the submitted P35.", p);
    receipt->setObjectName("Receipt");
    p->Layout()->addWidget(receipt);
    QPushButton* p60s = nullptr;
    if (!amendment) {
        p60s = new QPushButton("Print P60s", p);
        p60s->setObjectName("SSCommand2");
        p60s->setEnabled(static_cast<bool>(c.OpenP60s));
        p->Layout()->addWidget(p60s);
    }
    p->AddButtons("&Next  >>>", false);
    p->Cancel->setVisible(false);
    p->Keys->SetCancel(p->Next); // Escape acts as Next
    QObject::connect(p->Next, &QPushButton::clicked, p, &EndOfYearPage::EndWork);
    QObject::connect(receipt, &QPushButton::clicked, p, [p, shading, record] {
        auto& c = p->Context();
        if (c.PrintReceipt) c.PrintReceipt(p, printing::ReceiptKind::EndOfYear, record, shading->isChecked());
    });
    if (p60s)
        // The end-of-year work ends as the P60s open: left behind disabled, the facilities screen and
        // the main menu could not be reached again by keys.
        QObject::connect(p60s, &QPushButton::clicked, p, [p] {
            p->Context().OpenP60s();
            p->EndWork();
        });
    return p;
}

EndOfYearPage* Transmission(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY8");
    p->AddText("Ready to Start Transmission", 14);
    p->AddAmendmentLabel();
    auto* label1 = p->AddText(
        IsAmendment(c)
            ? "You have now entered sufficient data for the program to transmit the amendment to your "
              "end-of-year returns to HMRC."
            : "You have now entered sufficient data for the program to transmit your end-of-year returns "
              "to HMRC.");
    label1->setObjectName("Label1");
    p->AddText(QString::fromStdString("Click on the " + Quoted("Start the Electronic Transmission") +
                                      " button to start the transmission."));
    p->AddText(
        "The program will show the steps that are taking place during the transmission.  It should finish "
        "with a message that the transmission has been successful and has been accepted by HMRC.");
    p->AddText(
        "On occasions HMRC may fail to respond with a success or failure message within a reasonable time.  "
        "In such a situation you will be unsure if the submission has been successful.  You can return to "
        "the first Wizard screen and use the option to check the status of a submission.  (see HELP "
        "screen)");
    auto* start = new QPushButton("Start the Electronic Transmission", p);
    start->setObjectName("StartTransmission");
    p->Layout()->addWidget(start);
    p->AddButtons("&Next  >>>", true);
    p->Next->setEnabled(false);
    p->Next = start; // the forward button takes the focus
    QObject::connect(p->Back, &QPushButton::clicked, p,
                     [p] { p->Hand(MakeEndOfYearPage(p->Context(), "Wizard_EOY7b")); });
    QObject::connect(start, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        auto& t = c.Transmission;
        auto& s = t.Session;
        EndOfYearSubmission built;
        try {
            EndOfYearSendRequest r{c.State.Kind, static_cast<ServiceMode>(s.ServiceMode),
                                   c.State.SchemeCessationDate, c.State.AmendedP35Only};
            built = PrepareEndOfYearSubmission(s.Data, s.Practice, s.Tax, c.LoadConfig(), r, t.Prompter);
        } catch (const std::exception& e) {
            t.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        if (built.Declined) {
            // No to an imbalance: back at the facilities screen to look at the figures.
            if (c.EnableFacilities) c.EnableFacilities();
            p->close();
            return;
        }
        const int kind = static_cast<int>(c.State.Kind);
        TransmitFromPage(
            p, built, kind,
            [kind](EndOfYearWizardContext& c, const GatewayResult& result,
                   const printing::TransmissionRecord& record) -> EndOfYearPage* {
                const char* next = nullptr;
                if (result.Outcome == GatewayOutcome::Accepted)
                    next = kind == 2 ? "Wizard_EOYAmend4" : "Wizard_EOY10";
                if (result.Outcome == GatewayOutcome::TimedOut) next = "Wizard_EOY12";
                if (!next) return nullptr;
                auto* page = Receipt(c, next, record);
                page->findChild<QLabel*>("TestinLiveLabel")->setVisible(result.TestInLiveSucceeded);
                return page;
            });
    });
    return p;
}

EndOfYearPage* AmendmentIntro(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOYAmend1");
    p->AddText("Amendment to a previous submission  -  Introduction", 14);
    p->AddText(
        "This series of wizard screens will allow you to construct and transmit an amended End of Year "
        "return.");
    p->AddText(
        "If you intend to change the details of one or more employee P14s you should have adjusted those "
        "employees' payroll records - eg by recalculating their payroll calculations in the main section of "
        "the program.");
    p->AddText(QString::fromStdString(
        "When you click on " + Quoted("Next") +
        " the wizard will compare the current employee P14 details with the details which were included in "
        "the "
        "original submission.  It will present a list of employees who have had changes made to their P14 "
        "details.  The wizard will then transmit these amended P14s together with an amended P35."));
    p->AddText(
        "If there are no changes to employee P14s the wizard will allow you to adjust the P35 details only "
        "and then transmit only the amended P35.");
    p->AddText(
        "It is now possible to submit an amended End-of-Year return electronically.  This will only be "
        "necessary on rare occasions.  Read the details in the HELP screen.  If you have any doubts about "
        "the steps then consult the Caldmoor DE Vuriroz helpline.");
    p->AddText("Click on Next to continue.");
    p->AddButtons("&Next  >>>", true);
    BackTo(p, "Wizard_EOY1");
    QObject::connect(p->Next, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        auto& s = c.Transmission.Session;
        c.State.AmendedP35Only = false;
        c.State.Amendment.reset();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        AmendmentComparison comparison;
        try {
            QApplication::restoreOverrideCursor();
            comparison = CompareForAmendment(s.Data, s.Tax, c.Transmission.Prompter);
        } catch (const std::exception& e) {
            c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        if (comparison.Stopped) return;
        c.State.AmendedP35Only = comparison.P35Only;
        c.State.Amendment = comparison.Amendment;
        p->Hand(MakeEndOfYearPage(c, c.State.AmendedP35Only ? "Wizard_EOYAmend3" : "Wizard_EOYAmend2"));
    });
    return p;
}

EndOfYearPage* AmendmentList(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOYAmend2");
    p->AddText("Amendment to a previous submission.", 14);
    p->AddText("Employees with amended P14s");
    auto* list = new QListWidget(p);
    list->setObjectName("EmployeeList");
    if (c.State.Amendment)
        for (const auto& name : AmendedEmployeeNames(c.Transmission.Session.Data, *c.State.Amendment))
            list->addItem(platform::FromCp1252(name));
    p->Layout()->addWidget(list);
    p->AddText(
        "The list shows the employees who have had changes made to their P14 since the original submission.");
    p->AddText(
        "To include other employees in this list you must return to the main section of the program and "
        "make an adjustment to their payroll calculations (eg by recalculating a monthly payroll).");
    p->AddText(QString::fromStdString("If you are happy with the list click on " + Quoted("Next") +
                                      " to gather other information for the amended return."));
    p->AddButtons("&Next  >>>", true);
    BackTo(p, "Wizard_EOYAmend1");
    NextWithFreshEntries(p, "Wizard_EOYAmend3");
    return p;
}

EndOfYearPage* AmendmentSteps(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOYAmend3");
    p->AddText("Amendment to a previous submission.", 14);
    p->AddText(
        "The wizard will now step through many of the same screens that you saw when making the original "
        "submission.  ");
    p->AddText(
        "These screens will check the data that you are to submit, accept the declarations that are on a P35 "
        "and input figures about certain payments.");
    p->AddText(
        QString::fromStdString("Click on " + Quoted("Next") +
                               " and step through the screens as you did in the original submission.  You "
                               "can change any of the declarations or payment details."));
    p->AddButtons("&Next  >>>", true);
    QObject::connect(p->Back, &QPushButton::clicked, p, [p] {
        p->Hand(MakeEndOfYearPage(p->Context(),
                                  p->Context().State.AmendedP35Only ? "Wizard_EOY1" : "Wizard_EOYAmend2"));
    });
    NextWithFreshEntries(p, "Wizard_EOY3");
    return p;
}

EndOfYearPage* FirstPage(EndOfYearWizardContext& c) {
    auto* p = Page(c, "Wizard_EOY1", "E-Filing Wizard");
    p->AddText("E-Filing Wizard", 14);
    p->AddText("The payroll program will send your end-of-year returns to HMRC via the Internet. ");
    p->AddText(
        "The first option will create and then transmit the normal end-of-year submission of a P35 and "
        "P14s.  This option will be used by all practices who wish to use E-filing.  ");
    p->AddText(
        "The second option is included for the small number of practices which need to submit a P38A for "
        "employees who have not been paid via the payroll program (see HELP screen).");
    p->AddText(
        "The third option is used to examine the status of a previous submission which may have failed to "
        "complete in a reasonable time.");
    p->AddText("The last option can be used if you need to send an amendment to a previous submission.");
    auto* group = new QButtonGroup(p);
    const QString texts[] = {
        "&Main Submission: Create and then transmit the main End-of-Year submission of the practice P35 "
        "and employee P14s.",
        "Other Options: Create and then transmit a &P38A   (if required - see HELP screen).",
        "Examine the &status    of previous submissions.",
        "Transmit &amendments     to a previous P14/P35 submission. (Check HELP screen)"};
    QRadioButton* options[4];
    for (int i = 0; i < 4; ++i)
        options[i] = AddOption(p, group, texts[i], QString("EOYOption%1").arg(i));
    p->AddButtons("&Next  >>>", true);
    p->Keys->SetOptionsTakeEnter(true); // the page is its choice of way: Enter on an option takes it
    QObject::connect(p->Back, &QPushButton::clicked, p, [p] {
        if (p->Context().EnableFacilities) p->Context().EnableFacilities();
        p->close();
    });
    QObject::connect(p->Next, &QPushButton::clicked, p, [p, options] {
        auto& c = p->Context();
        auto& t = c.Transmission;
        if (options[0]->isChecked()) {
            c.State.Kind = SubmissionKind::EndOfYear;
            auto* next = MakeEndOfYearPage(c, "Wizard_EOY2");
            p->Hand(next);
            Centre(next, t.Screen);
        } else if (options[1]->isChecked()) {
            c.State.Kind = SubmissionKind::P38A;
            if (CheckPracticeDataForEfiling(t.Session.Practice, t.Prompter) == -1) return;
            p->Hand(MakeEndOfYearPage(c, "Wizard_EOY_P381"));
        } else if (options[2]->isChecked()) {
            Wizard_EOY_PreviousSubmissionsFrm::AskAndOpen(t, p);
        } else if (options[3]->isChecked()) {
            c.State.Kind = SubmissionKind::Amendment;
            if (!AmendmentAvailable(t.Session.Data, t.Prompter)) return;
            c.State.AmendedP35Only = false;
            p->Hand(MakeEndOfYearPage(c, "Wizard_EOYAmend1"));
        }
    });
    return p;
}

} // namespace

void TransmitFromPage(EndOfYearPage* page, const EndOfYearSubmission& built, int kind, OutcomePage next) {
    auto& c = page->Context();
    auto& t = c.Transmission;
    if (built.Refused) {
        // Refused before anything is sent: the page stays, so the operator can go back.
        t.Prompter.Tell(built.Refused->Title, built.Refused->Text, platform::Icon::Error);
        return;
    }
    auto* screen = new Wizard_EFiling_Transmission(t, kind, "", nullptr);
    common::ui::PlaceWindow(*screen, page->pos());
    screen->StartFrame->setVisible(true);
    screen->show();
    EndOfYearWizardContext* context = &c;
    screen->OnOutcome = [screen, context, next](const GatewayResult& result,
                                                const printing::TransmissionRecord& record) {
        EndOfYearPage* following = next(*context, result, record);
        if (!following) return;
        common::ui::FitFormToLayout(following);
        common::ui::PlaceWindow(*following, screen->pos());
        following->ShowInFront();
    };
    page->close();
    screen->ProcessGatewayProtocol(built.Message);
}

EndOfYearPage* OpenWizard_EOY1(EndOfYearWizardContext& context, const QWidget* from) {
    auto* p = FirstPage(context);
    common::ui::FitFormToLayout(p);
    Centre(p, context.Transmission.Screen);
    if (from) {
        const auto [left, top] = common::ui::CentreFormPosition(p, context.Transmission.Screen);
        common::ui::ZoomFormFromControl(p, left, top, from->window(), from,
                                        context.Transmission.Session.Practice.WindowOpeningSpeed);
    }
    p->ShowInFront();
    return p;
}

EndOfYearPage* MakeEndOfYearPage(EndOfYearWizardContext& c, const QString& name) {
    if (name.startsWith("Wizard_EOY_P38")) return MakeP38APage(c, name);
    if (name == "Wizard_EOY1") return FirstPage(c);
    if (name == "Wizard_EOY2") return Intro(c);
    if (name == "Wizard_EOY3") return EmployeeCheck(c);
    if (name == "Wizard_EOY4") return Checklist(c);
    if (name == "Wizard_EOY5") return Declaration(c, true);
    if (name == "Wizard_EOY6") return Declaration(c, false);
    if (name == "Wizard_EOY7") return SpecialPayments(c);
    if (name == "Wizard_EOY7a") return Incentive(c);
    if (name == "Wizard_EOY7b") return Payments(c);
    if (name == "Wizard_EOY8") return Transmission(c);
    if (name == "Wizard_EOYAmend1") return AmendmentIntro(c);
    if (name == "Wizard_EOYAmend2") return AmendmentList(c);
    if (name == "Wizard_EOYAmend3") return AmendmentSteps(c);
    if (name == "Wizard_EOY10") return Receipt(c, "Wizard_EOY10", {});
    if (name == "Wizard_EOY12") return Receipt(c, "Wizard_EOY12", {});
    if (name == "Wizard_EOYAmend4") return Receipt(c, "Wizard_EOYAmend4", {});
    return nullptr;
}

} // namespace efiling::ui
