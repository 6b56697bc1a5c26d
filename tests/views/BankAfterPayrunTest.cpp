// After April's payrun, the bank card writes the month's file and the read-back lists each payslip's
// net pay.
#include <gtest/gtest.h>

#include "PrintJobDefaults.h"
#include "common/NumberText.h"
#include "platform/RecordingCanvas.h"
#include "views/BankAfterPayrun.h"
#include "views/BankCard.h"
#include "views/BankPrintouts.h"

TEST(BankAfterPayrun, FileAndReadBackCarryEachPayslipsNetPay) {
    payrun_test::SmallPractice p;
    TempFolder out;
    platform::ScriptedPrompter prompter;
    // The helper's own ASSERT lines return only from the helper, so this wrapper is what stops the
    // test when the payrun could not be built or committed.
    ASSERT_NO_FATAL_FAILURE(bank_test::GiveBankDetailsAndPayApril(p, prompter));
    const std::vector<double> netPay = bank_test::AprilNetPay(p.Session.Data);
    for (int format : {10, 6}) {
        prompter.Clear();
        views::BankCardChoice choice;
        choice.MonthIndex = 0;
        // The settings are copied so that the path is built from the temporary folder while the
        // session's practice stays unchanged. Month 1 here is the same April as MonthIndex 0
        // above: this call counts from one, the choice from zero.
        choice.TransferBox = views::DefaultBankFilePath(
            [&] {
                auto s = p.Session.Practice;
                s.BankExportFolder = out.Path.string();
                return s;
            }(),
            format, 1, false);
        const auto result = views::RunBankCard(p.Session, format, choice, prompter, {{30, 4, 2007}, 9, 0, 0});
        ASSERT_TRUE(result.Written) << (prompter.History().empty() ? "" : prompter.History()[0].Text);
        EXPECT_EQ(prompter.History().back().Title, "Successful file creation");

        platform::RecordingCanvas canvas;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        ASSERT_TRUE(views::PrintBankFileReadBack(job, prompter, choice.TransferBox, format, false,
                                                 p.Session.Practice, {"30/04/2007", "9:00 AM"}));
        std::vector<std::string> amounts;
        // Picks the amounts out of the drawn text by position: right of 150 and with Y1 between 57
        // and 81, both ends excluded, where the four payslip rows lie. A change in the read-back's
        // layout would need these limits changed.
        for (const auto& c : canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (c.X1 > 150 && c.Y1 > 57 && c.Y1 < 65 + 4 * 4) amounts.push_back(c.Text);
        std::vector<std::string> expected;
        for (double n : netPay)
            expected.push_back(common::FormatAmountText(n));
        EXPECT_EQ(amounts, expected) << "format " << format;
    }
    EXPECT_TRUE(std::filesystem::exists(out / "SalariesAPR"));
    EXPECT_TRUE(std::filesystem::exists(out / "SalariesAPR.TXT"));
}
