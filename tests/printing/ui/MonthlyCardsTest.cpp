/*
 * Drives the print menu's summary, P11, student loan and attachment cards over three committed
 * monthly payruns, and reads the PDFs back as text. The fixture builds the data set, commits
 * periods 1 to 3 and opens the menu. A test then picks a card by its tab index, presses OK or F2,
 * and looks in the PDF for figures read from the same session. Refusals are read from the scripted
 * prompter's history. Cards and command-line tool write to one PDF path, so the old file is
 * deleted before a new printout and an empty text means nothing was printed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "LockedFolder.h"
#include "PdfText.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/NumberText.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/RenderedText.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/P32Printout.h"
#include "printing/ui/MonthlyCards.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "store/ShippedDataSet.h"

using printing::ui::PrintOutput_Mainfrm;

namespace {

// Builds an employee complete enough to be paid: the record is cleared first, so whatever is not
// set here keeps its cleared value. Callers add the loan or attachment order that sets their
// employee apart.
store::EmployeeRecord Employee(int e) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.EmployeeType = 1;
    r.Surname.Set("Worker" + std::to_string(e));
    r.Forename.Set("Pat");
    r.Sex = 2;
    r.DateOfBirth.Set("01/01/1970");
    r.NICategory = 1;
    r.TaxCode.Set("522L");
    r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
    auto& post = r.Posts[0];
    store::SetInUse(post.InUse, true);
    post.Title.Set("Post");
    post.BudgetHead = 1;
    // The salary rises with the number, 2000 for employee 1 and 2500 for employee 2, so the two do
    // not share the same pay.
    post.MonthlySalary = 1500.0f + 500.0f * static_cast<float>(e);
    post.HoursPerWeek = 37.5f;
    post.BudgetSalaryPercent = post.BudgetEmployerNICPercent = post.BudgetEmployerPensionPercent = 100;
    return r;
}

// Three months' payruns: employee 1 repays a student loan, employee 2 has a council tax order.
struct MonthlyCardsFixture : ::testing::Test {
    // Declaration order matters in this fixture. Session opens on Folder's path and Pdf is built
    // from Out, so each folder must come before its user. Screen stands last and is therefore
    // destroyed first, while the session and prompter it works with still exist.
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    TempFolder Out; // the operator's folder for printouts
    std::filesystem::path Pdf = Out / "monthly.pdf";
    std::unique_ptr<PrintOutput_Mainfrm> Screen;

    // Only EXPECT can be used in here: gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A payrun that fails is reported, but the set-up goes on to the
    // screen.
    MonthlyCardsFixture() {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        // Tax and practice settings must be read after the shipped files are copied in, since
        // Session was opened on the folder while it was still empty. They must also be in place
        // before the first payrun is built.
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        auto loan = Employee(1);
        loan.StudentLoan = 1;
        Session.Data.WriteEmployeeRecord(1, loan);
        auto order = Employee(2);
        store::SetInUse(order.AttachmentOrders[0].InUse, true);
        // Order types count from 1 but the monthly record's attachment arrays from 0, so type 3,
        // council tax, is found later at AttachmentApplied[2] and AttachmentDeduction[2].
        order.AttachmentOrders[0].OrderType = 3;
        order.AttachmentOrders[0].ClaimAdministrationFee = 1;
        Session.Data.WriteEmployeeRecord(2, order);
        // Tax periods count from 1 and the payrun's month choice from 0, so periods 1, 2 and 3 are
        // built from choices 0, 1 and 2. They run in order because the to-date figures build on
        // the earlier months.
        for (int month = 1; month <= 3; ++month) {
            payrun::PayrunState state;
            EXPECT_FALSE(
                payrun::BuildPayrun(Session, state, payrun::PayrunChoice{month - 1, false, 0}, false));
            EXPECT_TRUE(payrun::CommitPayrun(Session, state, "30/04/2007", Prompter).Committed);
        }
        // The cards must be registered before the window is constructed, as that is when it takes
        // them up.
        printing::ui::RegisterMonthlyCards();
        printing::ui::PrintMenuContext context{
            Session,
            Prompter,
            [] {},
            [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                // Removing the last printout as a canvas is asked for means Printed() cannot
                // return an earlier form's text once a new job has begun.
                std::filesystem::remove(Pdf);
                return std::make_unique<platform::PdfCanvas>(platform::ChosenFileWriter(Pdf));
            },
            {},
            {},
            nullptr};
        Screen = std::make_unique<PrintOutput_Mainfrm>(context);
        // Registration is shared by the whole process, so it is undone here to keep these cards
        // out of windows made by other tests. This window keeps the cards it was built with:
        // Choose still finds them at these same four indexes.
        for (int card : {2, 3, 13, 14})
            printing::ui::UnregisterPrintCard(card);
        Screen->Opening();
        Screen->show();
    }

    // Brings a card to the front by its tab index and checks that the widget there is of the
    // expected type and its tab enabled. The indexes are the registration numbers: 2 summary, 3
    // P11, 13 student loan, 14 attachments.
    template <class Card> Card* Choose(int index) {
        Screen->tab1->setCurrentIndex(index);
        auto* card = dynamic_cast<Card*>(Screen->tab1->widget(index));
        EXPECT_NE(card, nullptr);
        EXPECT_TRUE(Screen->tab1->isTabEnabled(index));
        return card;
    }
    // Runs payroll-tool's print command on the data folder; the PDF's text, or empty when none was written.
    std::string Tool(const std::string& arguments, int expectedExit = 0) {
        // Deleted before the run, so a refused command gives an empty string rather than the text
        // of an earlier form.
        std::filesystem::remove(Pdf);
        const std::string command = std::string(PAYROLL_TOOL) + " --data '" + Folder.Path.string() +
                                    "' print " + arguments + " --pdf '" + Pdf.string() + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself. On Linux an exit code of 3
        // comes back as 768, and WEXITSTATUS turns it into 3 again.
        EXPECT_EQ(WEXITSTATUS(status), expectedExit) << arguments;
        return Printed();
    }
    std::string Printed() { return std::filesystem::exists(Pdf) ? PdfText(Pdf) : std::string(); }
    // Gives a stored figure the form in which it is looked for in the printed text.
    std::string Amount(double v) { return common::FormatAmountText(v); }
};

TEST_F(MonthlyCardsFixture, SummaryAndP32PrintTheMonthsFigures) {
    auto* card = Choose<printing::ui::SummaryCard>(2);
    EXPECT_EQ(card->Combo3->currentIndex(), 2); // the last payrun's month
    EXPECT_TRUE(card->SummaryTypeOption[0]->isChecked());
    SaveScreenshot(Screen.get(), "PrintOutput_SummaryCard");
    // Employee 1 in period 3, the month the card has chosen by itself. This employee has the loan,
    // so the sheet must show a repayment as well as tax.
    const auto m = Session.Data.ReadMonthlyRecord(1, 3);
    // The key goes to the window, not to the card, so this also checks that the menu passes F2 on
    // to the card in front.
    QTest::keyClick(Screen.get(), Qt::Key_F2);
    const std::string summary = Printed();
    // The PDF's text gives runs of blanks as one.
    EXPECT_NE(summary.find("Summary Sheet. Tax Period 3."), std::string::npos);
    EXPECT_NE(summary.find("(June 2007)"), std::string::npos);
    EXPECT_NE(summary.find("Pat Worker1"), std::string::npos);
    EXPECT_NE(summary.find(Amount(m.StudentLoanDeduction)), std::string::npos);
    EXPECT_NE(summary.find(Amount(m.TaxDeducted)), std::string::npos);

    card->SummaryTypeOption[1]->click();
    EXPECT_FALSE(card->PrintSizeFrame->isEnabled());
    card->OK->click();
    const std::string p32 = Printed();
    // The expected P32 is computed afresh from the stored data, so the comparison does not depend
    // on anything the card holds.
    const auto year = printing::ReadPayrollYear(Session.Data, Session.Practice, Session.Tax);
    const auto record = printing::ComputeP32(year);
    for (int month = 1; month <= 3; ++month) {
        // Months is indexed from 0, so period 3 is Months[2]. The total due must equal net tax
        // plus net NIC; the 0.001 allows for floating-point rounding. Printing for period 3 must
        // show the totals of periods 1 and 2 too.
        const auto& c = record.Months[static_cast<std::size_t>(month - 1)].Columns;
        EXPECT_NEAR(c[views::TotalDue], c[views::NetIncomeTax] + c[views::NetNIC], 0.001);
        EXPECT_NE(p32.find(Amount(c[views::TotalDue])), std::string::npos) << month;
    }
    EXPECT_NE(p32.find("Complete Employer's Payment Record (P32) (2007 - 2008)"), std::string::npos);
    EXPECT_TRUE(Prompter.History().empty());
}

// By keys alone: Tab reaches the card's choices before its boxes and buttons, the arrow keys choose the
// P32 (the size then no longer applies) and F2 prints it.
// Before the first payrun no month is chosen, and OK says so instead of printing.
TEST_F(MonthlyCardsFixture, SummaryCardBeforeAnyPayrun) {
    // The fixture's payruns have moved the current period on, so it is set back to 0 and the
    // screen opened again to make the cards read it anew.
    Session.Data.WriteCurrentTaxPeriod(0);
    Screen->Opening();
    auto* card = Choose<printing::ui::SummaryCard>(2);
    EXPECT_EQ(card->Combo3->currentIndex(), -1);
    QTest::keyClick(Screen.get(), Qt::Key_F2);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Text, "You have not selected a month.");
    // Nothing has been printed earlier in this test, so the empty text shows that the refusal came
    // before any PDF was written.
    EXPECT_EQ(Printed(), "");
}

// The arrow key both moves the focus and checks the next radio button, so one Down is enough to go
// from the summary to the P32 and withdraw the size choice.
TEST_F(MonthlyCardsFixture, SummaryCardByKeys) {
    auto* card = Choose<printing::ui::SummaryCard>(2);
    EXPECT_EQ(card->ToPdfCheck->nextInFocusChain(), card->OK);
    // Focus and key handling depend on an active window, so the test waits for activation before
    // it gives the first option the keys.
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    card->SummaryTypeOption[0]->setFocus();
    QTest::keyClick(card->SummaryTypeOption[0], Qt::Key_Down);
    EXPECT_TRUE(card->SummaryTypeOption[1]->isChecked());
    EXPECT_FALSE(card->PrintSizeFrame->isEnabled());
    QTest::keyClick(Screen.get(), Qt::Key_F2);
    EXPECT_NE(Printed().find("Totals for TAX PERIOD 3 June 2007"), std::string::npos);
}

// Option 2 is the single-employee choice and the one that brings Combo4 into use. The fourth
// option, index 3, is shown but withdrawn, and must carry a tooltip.
TEST_F(MonthlyCardsFixture, P11CardWithComplianceWaiting) {
    auto* card = Choose<printing::ui::P11Card>(3);
    EXPECT_TRUE(card->OptionDeduct[0]->isChecked());
    EXPECT_EQ(card->OptionDeduct[0]->text(), "For all employees including leavers.");
    QStringList labels;
    for (auto* label : card->findChildren<QLabel*>())
        labels << label->text();
    for (const char* expected : {"Print", "File", "or Compliance Unit request."})
        EXPECT_TRUE(labels.contains(expected)) << expected;
    EXPECT_FALSE(card->OptionDeduct[3]->isEnabled());
    EXPECT_FALSE(card->OptionDeduct[3]->toolTip().isEmpty());
    EXPECT_FALSE(card->Combo4->isEnabled());
    // The single-employee list is in the form's colour while withdrawn and white while offered.
    const auto listColour = [card] { return card->Combo4->palette().color(QPalette::Button); };
    EXPECT_EQ(listColour(), QColor(192, 192, 192));
    card->OptionDeduct[2]->click();
    EXPECT_TRUE(card->Combo4->isEnabled());
    EXPECT_EQ(card->Combo4->count(), 2);
    EXPECT_EQ(listColour(), QColor(Qt::white));
    SaveScreenshot(Screen.get(), "PrintOutput_P11Card");
    // Choosing the option leaves the list with no employee selected, so this first OK must be
    // refused. Index 0 then selects employee 1.
    card->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Text, "You have failed to choose an employee for a single P11.");
    card->Combo4->setCurrentIndex(0);
    card->OK->click();
    const std::string text = Printed();
    // Read at period 12 although just three months have been paid: the sheet must show the to-date
    // figures held in that year-end record.
    const auto totals = Session.Data.ReadEmployeeTotals(1, 12);
    EXPECT_NE(text.find("Deduction Working Sheets P11"), std::string::npos);
    EXPECT_NE(text.find(Amount(totals.StudentLoanToDate)), std::string::npos);
    EXPECT_NE(text.find(Amount(totals.TaxToDate)), std::string::npos);
}

// With no employee to list, the P11 card's single-employee choice says so in its own words and its frame
// stays disabled; a partner is never listed.
TEST_F(MonthlyCardsFixture, P11SingleEmployeeWithNoneToList) {
    // The records are changed after the screen has opened, so the test also relies on the card
    // reading the employees again when its options are clicked.
    auto partner = Session.Data.ReadEmployeeRecord(1);
    partner.EmployeeType = 7;
    Session.Data.WriteEmployeeRecord(1, partner);
    auto* card = Choose<printing::ui::P11Card>(3);
    card->OptionDeduct[2]->click();
    ASSERT_EQ(card->Combo4->count(), 1);
    EXPECT_EQ(card->Combo4->itemText(0), "Pat Worker2");
    EXPECT_TRUE(Prompter.History().empty());

    auto left = Session.Data.ReadEmployeeRecord(2);
    store::SetInUse(left.InUse, false);
    Session.Data.WriteEmployeeRecord(2, left);
    // Option 2 is already checked, so the test goes to option 0 and back to make the card list the
    // employees again. Employee 1 is now a partner and employee 2 no longer in use, which leaves
    // the list empty.
    card->OptionDeduct[0]->click();
    card->OptionDeduct[2]->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "ERROR");
    EXPECT_EQ(Prompter.History()[0].Text, "There are no employees in the system");
    EXPECT_EQ(card->Combo4->count(), 0);
    EXPECT_FALSE(card->Combo4->isEnabled());
}

// The attachment card draws the list in use white and the other in the form's colour, whichever schedule
// is chosen.
TEST_F(MonthlyCardsFixture, AttachmentListInUseIsWhiteTheOtherInTheFormColour) {
    common::ScreenGeometry look;
    look.FormBackColour = {200, 225, 170};
    // The canvas factory is left empty because nothing is printed here. The last entry gives the
    // form a colour of its own, so the withdrawn list can be told apart from one in a default
    // grey.
    printing::ui::PrintMenuContext context{Session, Prompter, [] {}, {}, {}, {}, &look};
    // The fixture's constructor has unregistered the cards, so they are registered again for this
    // second window and removed again once it is built.
    printing::ui::RegisterMonthlyCards();
    Screen = std::make_unique<PrintOutput_Mainfrm>(context);
    for (int card : {2, 3, 13, 14})
        printing::ui::UnregisterPrintCard(card);
    Screen->Opening();
    Screen->show();
    auto* attach = Choose<printing::ui::AttachmentCard>(14);
    const QRgb white = qRgb(255, 255, 255), form = qRgb(200, 225, 170);
    // Measures the background as drawn rather than the palette, since a style may paint a list in
    // another colour than its palette names. The limit of 30 leaves room for small differences in
    // rendering.
    auto drawn = [](QComboBox* list) { return rendered::ShownBackground(list); };
    EXPECT_LE(rendered::ColourDistance(drawn(attach->combo14), white), 30);
    EXPECT_LE(rendered::ColourDistance(drawn(attach->combo15), form), 30);
    attach->AttachmentOption[1]->click();
    EXPECT_LE(rendered::ColourDistance(drawn(attach->combo14), form), 30);
    EXPECT_LE(rendered::ColourDistance(drawn(attach->combo15), white), 30);
}

TEST_F(MonthlyCardsFixture, StudentLoanAndAttachmentCards) {
    auto* loan = Choose<printing::ui::StudentLoanCard>(13);
    ASSERT_EQ(loan->Combo6->count(), 2);
    EXPECT_EQ(loan->Combo6->currentIndex(), -1);
    SaveScreenshot(Screen.get(), "PrintOutput_StudentLoanCard");
    // Three attempts follow and two messages are expected. F2 with no employee chosen is the first
    // refusal, employee 2 without a loan is the second, and employee 1 prints without a word. Both
    // employees are listed, whether they repay a loan or not.
    QTest::keyClick(loan->Combo6, Qt::Key_F2); // F2 acts as OK on these cards too
    loan->Combo6->setCurrentIndex(1);
    loan->OK->click();
    loan->Combo6->setCurrentIndex(0);
    loan->OK->click();
    ASSERT_EQ(Prompter.History().size(), 2u);
    EXPECT_EQ(Prompter.History()[0].Text, "You have not selected an employee.");
    EXPECT_EQ(Prompter.History()[1].Title, "No loan repayments");
    const std::string text = Printed();
    EXPECT_NE(text.find("Summary of Student Loan Repayments for Pat Worker1"), std::string::npos);
    EXPECT_NE(text.find(Amount(Session.Data.ReadEmployeeTotals(1, 12).StudentLoanToDate)), std::string::npos);

    auto* attach = Choose<printing::ui::AttachmentCard>(14);
    EXPECT_TRUE(attach->AttachmentOption[0]->isChecked());
    EXPECT_EQ(attach->SelectFrame->title(), "Select the month");
    EXPECT_EQ(attach->combo14->currentIndex(), 2);
    EXPECT_FALSE(attach->combo15->isEnabled());
    SaveScreenshot(Screen.get(), "PrintOutput_AttachmentCard");
    QTest::keyClick(attach->AttachmentOption[0], Qt::Key_F2);
    // Employee 2 in period 3, matching combo14's index 2. The order must have been applied in that
    // month, otherwise the amount looked for below would prove nothing.
    const auto m = Session.Data.ReadMonthlyRecord(2, 3);
    EXPECT_TRUE(store::InUse(m.AttachmentApplied[2]));
    std::string schedule = Printed();
    EXPECT_NE(schedule.find("Council Tax (CTAEO)"), std::string::npos);
    EXPECT_NE(schedule.find(Amount(m.AttachmentDeduction[2])), std::string::npos);
    attach->AttachmentOption[1]->click();
    EXPECT_EQ(attach->SelectFrame->title(), "Select the employee");
    // The list starts at 0, so index 1 is employee 2, the one with the council tax order.
    attach->combo15->setCurrentIndex(1);
    attach->OK->click();
    schedule = Printed();
    EXPECT_NE(schedule.find("Type of Attachment - Council Tax (CTAEO)"), std::string::npos);
    EXPECT_NE(schedule.find("Pat Worker2"), std::string::npos);
}

// Two order types in the year: the card prints the employee's schedule as two pages, one per type, as
// the tool does; neither is lost to the other.
TEST_F(MonthlyCardsFixture, EmployeeScheduleFromTheCardKeepsAPagePerOrderType) {
    // The record is edited directly instead of running another payrun. Slot 0 gains a deduction of
    // 25.00 in period 2, beside the council tax already in slot 2, so the year holds two order
    // types.
    auto may = Session.Data.ReadMonthlyRecord(2, 2);
    store::SetInUse(may.AttachmentApplied[0], true); // a Child Support Agency order in May
    may.AttachmentDeduction[0] = 25.0f;
    Session.Data.WriteMonthlyRecord(2, 2, may);
    // The extracted text ends each page with a form feed, so counting them gives the number of
    // pages.
    const auto pages = [](const std::string& text) { return std::count(text.begin(), text.end(), '\f'); };

    auto* attach = Choose<printing::ui::AttachmentCard>(14);
    attach->AttachmentOption[1]->click();
    attach->combo15->setCurrentIndex(1);
    attach->OK->click();
    const std::string card = Printed();
    EXPECT_EQ(pages(card), 2);
    EXPECT_NE(card.find("Type of Attachment - Child Support Agency (DEO)"), std::string::npos);
    EXPECT_NE(card.find("Type of Attachment - Council Tax (CTAEO)"), std::string::npos);
    // Compares where each name first appears: slot 0's type must come before slot 2's, whichever
    // order was set up first.
    EXPECT_LT(card.find("Child Support Agency"), card.find("Council Tax")); // in type order
    EXPECT_NE(card.find("25.00"), std::string::npos);

    // The tool is a separate process that reads the data folder, so it sees the edited May record
    // only because that was written to disk.
    const std::string tool = Tool("attachments --employee 2");
    EXPECT_EQ(pages(tool), 2);
}

// The tool prints each form headless through the cards' routines; a refusal leaves no file.
TEST_F(MonthlyCardsFixture, ToolPrintsEachForm) {
    // The tool takes tax periods counted from 1, unlike the cards' lists, so its argument 2
    // matches this period 2 record and prints as May 2007.
    const auto m = Session.Data.ReadMonthlyRecord(1, 2);
    const auto totals = Session.Data.ReadEmployeeTotals(1, 12);
    EXPECT_NE(Tool("summary 2").find(Amount(m.StudentLoanDeduction)), std::string::npos);
    EXPECT_NE(Tool("summary 2 --small").find("Pat Worker2"), std::string::npos);
    EXPECT_NE(Tool("p32 2").find("Totals for TAX PERIOD 2 May 2007"), std::string::npos);
    EXPECT_NE(Tool("p11 --current").find(Amount(totals.TaxToDate)), std::string::npos);
    EXPECT_NE(Tool("studentloan 1").find(Amount(totals.StudentLoanToDate)), std::string::npos);
    // Employee 2 has no loan and, further down, employee 1 no attachment order. Both commands must
    // exit with 3 and give an empty text, as Tool has already removed the previous PDF.
    EXPECT_EQ(Tool("studentloan 2", 3), "");
    EXPECT_NE(Tool("attachments --month 2").find("Council Tax (CTAEO)"), std::string::npos);
    EXPECT_NE(Tool("attachments --employee 2").find("Pat Worker2"), std::string::npos);
    EXPECT_EQ(Tool("attachments --employee 1", 3), "");
}

} // namespace
