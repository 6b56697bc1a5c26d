// The pages of an amendment to the accepted end-of-year return.
#include "efiling/ui/EndOfYearPageParts.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace efiling::ui::eoy {

// Builds the three pages that lead into an amended end-of-year return and join the ordinary wizard
// at Wizard_EOY3. Next on the introduction compares the present P14 details with the earlier
// submission and keeps the result in the wizard's state, which the other two pages read. When only
// the P35 is to be amended the employee list is skipped: Wizard_EOYAmend1 leads straight to
// Wizard_EOYAmend3. Otherwise Wizard_EOYAmend2 comes between them.
EndOfYearPage* AmendmentIntro(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = Page(c, from, "Wizard_EOYAmend1");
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
    // The page is the connection's context object, so the handler goes when the page does. The
    // wizard context is fetched through the page and not captured from the builder's parameter.
    QObject::connect(p->Next, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        auto& s = c.Transmission.Session;
        // Results of an earlier comparison are dropped first. If this one throws or is stopped,
        // the state holds no old amendment and the user stays on this page.
        c.State.AmendedP35Only = false;
        c.State.Amendment.reset();
        AmendmentComparison comparison;
        try {
            comparison = CompareForAmendment(s.Data, s.Tax, c.Transmission.Prompter);
        } catch (const std::exception& e) {
            c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        // A stopped comparison ends without a message from here, and Next can be pressed again.
        if (comparison.Stopped) return;
        // Both results must be in the state before the next page is made, because the list page
        // reads the amendment while it is being built.
        c.State.AmendedP35Only = comparison.P35Only;
        c.State.Amendment = comparison.Amendment;
        p->Hand(MakeEndOfYearPage(c, p, c.State.AmendedP35Only ? "Wizard_EOYAmend3" : "Wizard_EOYAmend2"));
    });
    return p;
}

// The names are read once, when the page is built. Changes made to payroll records later show only
// after the comparison on the introduction has run again and a new page has been made.
EndOfYearPage* AmendmentList(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = Page(c, from, "Wizard_EOYAmend2");
    p->AddText("Amendment to a previous submission.", 14);
    p->AddText("Employees with amended P14s");
    auto* list = new QListWidget(p);
    list->setObjectName("EmployeeList");
    // With no amendment in the state the list simply stays empty. The names are Windows-1252 text
    // and are converted before Qt shows them.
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

// Both routes meet on this page, with or without the employee list before it, so its Back button
// needs a handler of its own where the other two pages name one fixed target.
EndOfYearPage* AmendmentSteps(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = Page(c, from, "Wizard_EOYAmend3");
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
    // The target is chosen when Back is pressed, from the result kept in the state: a P35-only
    // amendment returns to Wizard_EOY1, one with changed employees to their list.
    QObject::connect(p->Back, &QPushButton::clicked, p, [p] {
        p->Hand(MakeEndOfYearPage(p->Context(), p,
                                  p->Context().State.AmendedP35Only ? "Wizard_EOY1" : "Wizard_EOYAmend2"));
    });
    // From here the amendment uses the pages of an original submission. The comparison's result is
    // left untouched in the state.
    NextWithFreshEntries(p, "Wizard_EOY3");
    return p;
}

} // namespace efiling::ui::eoy
