/*
 * Commits twelve monthly payruns for three invented employees, prints the year-end forms with the
 * payroll-tool command and searches the text of each PDF for the expected figures. The tool is a
 * separate process that reads the same temporary folder, so the whole year has to be committed
 * before the first Print. Most expected amounts are worked out from the stored totals or by
 * CalculateP35Totals, so a form is compared with the data and not with a copied printout. The test
 * needs a POSIX shell, and is skipped where pdftotext is not installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "LockedFolder.h"
#include "PdfText.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/ui/QtTestSupport.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "printing/P35.h"
#include "store/ShippedDataSet.h"

namespace {

// A year of payruns for three employees (one who came with a P45, one paid SMP), then each year-end
// form printed to a PDF through payroll-tool, as a developer tries them before their screens exist.
struct YearEndFixture : ::testing::Test {
    TempFolder Folder;
    TempFolder Out; // the operator's folder for printouts
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;

    YearEndFixture() {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        // Tax parameters and settings are read after the copy and before the first payrun, which
        // works from the session.
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        for (int e = 1; e <= 3; ++e) {
            store::EmployeeRecord r;
            store::ClearEmployeeRecord(r);
            store::SetInUse(r.InUse, true);
            r.EmployeeType = 1;
            r.Surname.Set("Worker" + std::to_string(e));
            r.Forename.Set("Pat");
            r.DateOfBirth.Set("01/01/1970");
            r.NINumber.Set("AB12345" + std::to_string(e) + "C");
            r.NICategory = 1;
            r.TaxCode.Set("522L");
            r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
            auto& post = r.Posts[0];
            store::SetInUse(post.InUse, true);
            post.Title.Set("Post");
            // Monthly salaries are 1750, 2000 and 2250. The lowest gives 21000 over the year, so
            // the check for taxable pay above 20000 holds for all three.
            post.MonthlySalary = 1500.0f + 250.0f * static_cast<float>(e);
            post.BudgetSalaryPercent = post.BudgetEmployerNICPercent = post.BudgetEmployerPensionPercent =
                100;
            if (e == 2) {
                // Only employee 2 brings earlier pay and tax, so the forms must show a total that
                // differs from the pay in this employment.
                r.PreviousEmploymentPay = 5000;
                r.PreviousEmploymentTax = 800.40f;
            }
            Session.Data.WriteEmployeeRecord(e, r);
        }
        // Each month is committed before the next is built, because the to-date totals grow from
        // one month to the next. PayrunChoice counts months from 0, hence month - 1.
        for (int month = 1; month <= 12; ++month) {
            payrun::PayrunState state;
            // The two calls report in opposite senses: a true result from BuildPayrun means
            // failure, while Committed is true on success.
            if (payrun::BuildPayrun(Session, state, payrun::PayrunChoice{month - 1, false, 0}, false))
                ADD_FAILURE() << "month " << month;
            // The adjustment goes in between building and committing, so that the commit takes it
            // up. Three months at 450.25 make 1350.75, and that total also shows that nothing
            // carries over into month 4.
            if (month <= 3) {
                auto& a = Session.PayrunAdjustments[3];
                a.StatutoryPayScheme = 1;
                a.SMPNewScheme = 450.25f;
            }
            if (!payrun::CommitPayrun(Session, state, "28/04/2007", Prompter).Committed)
                ADD_FAILURE() << month;
        }
    }

    // Runs payroll-tool on the data folder; the PDF's text, or empty when the tool failed.
    std::string Print(const std::string& arguments, int expectedExit = 0) {
        const auto pdf = Out / "form.pdf";
        // Removes the PDF of the call before, so that a failed run cannot hand back the text of
        // another form.
        std::filesystem::remove(pdf);
        // The paths are quoted here but the arguments go to the shell as given, so a caller must
        // quote any argument that contains spaces.
        const std::string command = std::string(PAYROLL_TOOL) + " --data '" + Folder.Path.string() +
                                    "' print " + arguments + " --pdf '" + pdf.string() + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // On POSIX std::system returns a wait status, from which the exit code has to be
        // extracted.
        EXPECT_EQ(WEXITSTATUS(status), expectedExit) << arguments;
        return std::filesystem::exists(pdf) ? PdfText(pdf) : std::string();
    }
};

bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

TEST_F(YearEndFixture, EachFormPrintsTheYearsTotals) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string p14 = Print("p14");
    const std::string p60 = Print("p60 --shading 1");
    // Limited to employee 2, which is why Worker1 must not appear in this text further down.
    const std::string stationery = Print("p60 --stationery --employee 2");
    const std::string laserPortrait = Print("p14-laser");
    const std::string laserLandscape = Print("p14-laser --layout landscape");
    ASSERT_FALSE(p14.empty());
    ASSERT_FALSE(p60.empty());
    for (int e = 1; e <= 3; ++e) {
        const auto t = Session.Data.ReadEmployeeTotals(e, 12);
        ASSERT_TRUE(store::InUse(t.InUse));
        // The P60's pay and tax in this employment are the P14's, from the totals records.
        const std::string pay = common::FormatAmountText(t.TaxablePayToDate);
        // Tax is held as a float and goes through DecimalOf before it is formatted, while the pay
        // is passed on directly.
        const std::string tax = common::FormatAmountText(common::DecimalOf(t.TaxToDate));
        EXPECT_GT(t.TaxablePayToDate, 20000) << e;
        EXPECT_TRUE(Has(p14, pay)) << e << " " << pay;
        EXPECT_TRUE(Has(p14, tax)) << e << " " << tax;
        EXPECT_TRUE(Has(p60, pay)) << e << " " << pay;
        EXPECT_TRUE(Has(p60, tax)) << e << " " << tax;
        EXPECT_TRUE(Has(p14, "Worker" + std::to_string(e)));
        for (const std::string& laser : {laserPortrait, laserLandscape}) {
            EXPECT_TRUE(Has(laser, pay)) << e << " " << pay;
            EXPECT_TRUE(Has(laser, tax)) << e << " " << tax;
            EXPECT_TRUE(Has(laser, "Worker" + std::to_string(e)));
        }
    }
    const auto withP45 = Session.Data.ReadEmployeeTotals(2, 12);
    // Pay in this employment is rounded to pence before the earlier 5000 is added.
    const std::string total = common::FormatAmountText(common::RoundToPence(withP45.TaxablePayToDate) + 5000);
    EXPECT_TRUE(Has(p14, total));
    EXPECT_TRUE(Has(p60, total));
    EXPECT_TRUE(Has(stationery, total));
    EXPECT_TRUE(Has(laserPortrait, total));
    EXPECT_TRUE(Has(laserLandscape, total));
    EXPECT_TRUE(Has(laserLandscape, "1350.75"));
    EXPECT_FALSE(Has(stationery, "Worker1"));
    const auto smp = Session.Data.ReadEmployeeTotals(3, 12);
    // The allowance covers floating-point error in the sum and is still well below a penny.
    EXPECT_NEAR(smp.SMPToDate, 1350.75, 1e-3);
    EXPECT_TRUE(Has(p14, "1350.75"));
    EXPECT_TRUE(Has(p60, "1350.75"));
    EXPECT_TRUE(Has(p60, "P60 Substitute (2007-08)"));

    const std::string p35 = Print("p35 --mode 2");
    const store::EOYDataRecord eoy = Session.Data.ReadEOYData().Data;
    // Worked out in this process from the same data, to be compared with what the tool printed
    // from the folder.
    const auto totals = printing::CalculateP35Totals(Session.Data, Session.Practice, Session.Tax, eoy);
    EXPECT_EQ(totals.P14Count, 3);
    for (int box : {1, 3, 4, 6, 9, 11, 13, 19, 22, 27})
        EXPECT_TRUE(Has(p35, printing::P35AmountText(totals.Boxes[static_cast<std::size_t>(box)]))) << box;
    EXPECT_TRUE(Has(p35, "Pat Worker3"));
    EXPECT_TRUE(Has(p35, "copy the figures to the official P35"));

    EXPECT_TRUE(Has(Print("p38a"), "Summary of employee details on P38A (end-of-year 2007-8)"));
    // No transmission in this run: no receipt, and nothing printed as if there had been one.
    EXPECT_TRUE(Print("receipt", 3).empty());
    // The inner quotes keep the log line together as one argument to the tool.
    const std::string receipt = Print(
        "receipt --kind 1 --correlation 0F1E2D --log 1 'Transmission started on Apr 6 2008 at 09:15 AM'");
    EXPECT_TRUE(Has(receipt, "0F1E2D"));
    EXPECT_TRUE(Has(receipt, "Transmission of End-of-Year P14 / P35 to HMRC - year 2007-2008."));
    // With the copy of the return sent, as the receipt page prints it.
    EXPECT_TRUE(Has(receipt, "Pat Worker3"));
    for (int box : {1, 27})
        EXPECT_TRUE(Has(receipt, printing::P35AmountText(totals.Boxes[static_cast<std::size_t>(box)]))) << box;
    // A receipt of kind 2 is expected to carry the P38A summary, where kind 1 above carried the
    // P35 figures.
    EXPECT_TRUE(Has(Print("receipt --kind 2 --correlation 0F1E2D --log 1 'Transmission started on Apr 6 2008 at 09:20 AM'"),
                    "Summary of employee details on P38A (end-of-year 2007-8)"));
}

} // namespace
