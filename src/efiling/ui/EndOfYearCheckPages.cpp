// The end-of-year wizard's introduction and its checks of the employees and the year's figures.
#include "efiling/ui/EndOfYearPageParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "efiling/Checks.h"

namespace efiling::ui::eoy {

namespace {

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

} // namespace

EndOfYearPage* Intro(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = Page(c, from, "Wizard_EOY2");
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

EndOfYearPage* EmployeeCheck(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = Page(c, from, "Wizard_EOY3");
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
        p->Hand(MakeEndOfYearPage(p->Context(), p,
                                  IsAmendment(p->Context()) ? "Wizard_EOYAmend3" : "Wizard_EOY2"));
    });
    QObject::connect(p->Next, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        auto& s = c.Transmission.Session;
        bool fault = true;
        try {
            const common::ui::Hourglass hourglass;
            fault = CheckEndOfYearData(s.Data, s.Practice, c.State.Kind, c.Today(),
                                       c.LoadConfig().HelplineTelephone, c.Transmission.Prompter);
        } catch (const std::exception& e) {
            c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        if (!fault) p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY4"));
    });
    return p;
}

EndOfYearPage* Checklist(EndOfYearWizardContext& c, const QWidget* from, const store::EOYDataRecord& stored) {
    auto* p = Page(c, from, "Wizard_EOY4");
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
            // A question that does not apply is greyed, and out of use as its answers are.
            label->setStyleSheet(yes ? "color: blue;" : "color: rgb(192,192,192);");
            label->setEnabled(yes);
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
        std::optional<store::EOYDataRecord> read = Answers(c);
        if (!read) return; // said; the page stays and nothing is written
        store::EOYDataRecord& a = *read;
        const ChecklistTicks t{q1.Value(), q2.Value(), q3.Value(), q3s.Value(), q4.Value(), q4s.Value()};
        if (!StoreChecklist(t, a, c.Transmission.Prompter) || !Keep(c, a)) return;
        p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY5"));
    });
    return p;
}

} // namespace efiling::ui::eoy
