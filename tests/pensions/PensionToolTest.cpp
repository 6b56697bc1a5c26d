// As a practice manager would: three months' payruns with NHS members, then each pension printout of
// the period to a PDF, and the Scottish agency's return file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "ToolPrintouts.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayrunFixture.h"
#include "printing/ui/PdfText.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"

namespace {

// Each test gets a fresh fixture: a practice's data folder, an output folder, and three payruns
// done by SetUp. The tests change records or settings on disk, run the tool as a separate process,
// and compare the text of its PDFs with figures worked out from the monthly records. An edit made
// in one test therefore never reaches another.
struct PensionPractice : ::testing::Test {
    payrun_test::SmallPractice Practice;
    TempFolder Out; // the operator's folder for printouts, the tool's working folder

    // The working folder is Out, so a bare name after --pdf lands there, while --data points the
    // tool at the practice's own folder. The quotes keep a folder path with spaces together; the
    // arguments are appended as given.
    CommandRun Tool(const std::string& arguments) {
        return RunIn(Out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" +
                                   Practice.Folder.Path.string() + "' " + arguments);
    }
    // The employee edits come before the payruns, because the payruns produce the monthly records
    // from which the expected figures are read. A failed ASSERT in SetUp also keeps the test body
    // from running, so no printout is checked against missing months.
    void SetUp() override {
        const auto& data = Practice.Session.Data;
        auto nurse = data.ReadEmployeeRecordRaw(1);
        nurse.SuperannuationNumber.Set("1234567");
        nurse.ScottishEmploymentNumber.Set("1");
        nurse.NINumber.Set("AB123456C");
        nurse.PensionJoinDate.Set("01/01/2000");
        nurse.GroupAVCMode = 1;
        nurse.GroupAVCProvider = 1;
        // 25 a month, so the quarter's AVC printout must show 75.00.
        nurse.GroupAVCAmount = 25;
        data.WriteEmployeeRecord(1, nurse);
        auto clerk = data.ReadEmployeeRecordRaw(2);
        clerk.SuperannuationNumber.Set("7654321");
        clerk.ScottishEmploymentNumber.Set("2");
        data.WriteEmployeeRecord(2, clerk);
        // Starts as a copy of employee 1 as just written, so the saver has the nurse's posts,
        // salary and numbers; only the name, the scheme, the AVC mode and the stakeholder fields
        // differ. The copy is stored as employee 6, and the scheme value 2 tells it apart from the
        // NHS members. Its 20 a month gives 60.00 for the quarter.
        auto saver = data.ReadEmployeeRecordRaw(1);
        saver.Forename.Set("Sam");
        saver.Surname.Set("Saver");
        saver.PensionScheme = 2;
        saver.GroupAVCMode = 0;
        saver.StakeholderCompany.Set("Friendly Pensions");
        saver.StakeholderEmployeeMode = 0;
        saver.StakeholderEmployeeAmount = 20;
        data.WriteEmployeeRecord(6, saver);
        // Months count from April, so 1 to 3 are April, May and June, the whole of quarter 1. The
        // first payrun that fails ends the set-up with the tool's output shown.
        for (int month = 1; month <= 3; ++month) {
            const auto run = Tool("payrun " + std::to_string(month) + " --rebuild");
            ASSERT_EQ(run.Exit, 0) << run.Output;
        }
    }
    // Expected amounts go through a formatter of the program's own, so a search compares text with
    // text, decimals included.
    std::string Amount(float value) const { return common::FormatAmountText(value); }
};

// The monthly records are the reference here: each printout is made by the tool and then searched
// for sums recomputed from those records.
TEST_F(PensionPractice, EachPrintoutOfTheQuarterShowsTheMonthlyContributions) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const auto& data = Practice.Session.Data;
    const auto may = data.ReadMonthlyRecord(1, 2);
    // Guards the searches below: with no contribution the test would look for a nought amount,
    // which could turn up in a printout for other reasons.
    ASSERT_GT(may.EmployeePension, 0);

    const auto schedule = Tool("print pension-schedule --period month 2 --pdf schedule.pdf");
    ASSERT_EQ(schedule.Exit, 0) << schedule.Output;
    const std::string list = PdfText(Out / "schedule.pdf");
    EXPECT_NE(list.find("LIST OF EMPLOYEES TO ACCOMPANY PAYMENT"), std::string::npos) << list;
    EXPECT_NE(list.find("Ann Nurse"), std::string::npos);
    EXPECT_NE(list.find(Amount(may.EmployeePension)), std::string::npos) << list;
    EXPECT_NE(list.find(Amount(may.EmployerPension)), std::string::npos) << list;

    // Each month is rounded to pence before it is added, as the printed total must agree with the
    // sum of monthly amounts. Three months of 10.004 give 30.00 this way, while rounding only the
    // sum 30.012 would give 30.01.
    double employer = 0;
    for (int m = 1; m <= 3; ++m)
        employer += common::RoundToPence(data.ReadMonthlyRecord(1, m).EmployerPension);
    const auto reimbursement = Tool("print pension-reimbursement --period quarter 1 --pdf reimb.pdf");
    ASSERT_EQ(reimbursement.Exit, 0) << reimbursement.Output;
    EXPECT_NE(PdfText(Out / "reimb.pdf").find(common::FormatAmountText(employer)), std::string::npos);

    // No period is given, as these are annual returns. The clerk must appear and a part-time entry
    // must be printed.
    const auto returns = Tool("print pension-returns --pdf returns.pdf");
    ASSERT_EQ(returns.Exit, 0) << returns.Output;
    const std::string sheets = PdfText(Out / "returns.pdf");
    EXPECT_NE(sheets.find("Bob Clerk"), std::string::npos);
    EXPECT_NE(sheets.find("Part-time"), std::string::npos);

    const auto avc = Tool("print avc --period quarter 1 --pdf avc.pdf");
    ASSERT_EQ(avc.Exit, 0) << avc.Output;
    const std::string avcText = PdfText(Out / "avc.pdf");
    EXPECT_NE(avcText.find("EQUITABLE LIFE"), std::string::npos);
    EXPECT_NE(avcText.find("75.00"), std::string::npos) << avcText; // three months of 25.00

    const auto stakeholder = Tool("print stakeholder --period quarter 1 --pdf stake.pdf");
    ASSERT_EQ(stakeholder.Exit, 0) << stakeholder.Output;
    const std::string stakeText = PdfText(Out / "stake.pdf");
    EXPECT_NE(stakeText.find("Friendly Pensions"), std::string::npos) << stakeText;
    EXPECT_NE(stakeText.find("60.00"), std::string::npos) << stakeText; // three months of 20.00

    // Nobody in this practice qualifies for this list. The tool then has to end with 3, say so in
    // its output and leave no PDF behind, so a caller can tell an empty report from a printed one.
    const auto concurrent = Tool("print concurrent-stakeholder --period quarter 1 --pdf conc.pdf");
    EXPECT_EQ(concurrent.Exit, 3);
    EXPECT_NE(concurrent.Output.find("No Employees"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Out / "conc.pdf"));
}

// Runs the same two commands under two agency settings: the year-end statements leave out the
// partner and still print when no agency is set, whereas the print card's returns include the
// partner but refuse an unset agency.
TEST_F(PensionPractice, EndOfYearStatementsLeaveThePartnerOutAndFollowTheAgency) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const auto& data = Practice.Session.Data;
    // A partner's record marked as a scheme member, as a data set of an earlier year may hold it (the
    // employee screen clears it when it saves a partner).
    auto partner = data.ReadEmployeeRecordRaw(5);
    partner.PensionScheme = 1;
    // Written straight into the record file at employee 5's record number, not through
    // WriteEmployeeRecord as the other edits are.
    data.Records("Employee.p07", store::EmployeeRecordLength)
        .Write(store::EmployeeRecordNumber(5), partner);
    // Relies on the PDF text having one form feed for each page, so two pages count as 2.
    auto pages = [](const std::string& text) { return std::count(text.begin(), text.end(), '\f'); };
    // Moves on one character after each hit, so the loop ends when no further match is found. The
    // headings counted here cannot overlap themselves, so the result is the number of printed
    // headings.
    auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };

    // England and Wales: the SD55-style sheet of each member but the partner.
    const auto year = Tool("eoy pension-statements --pdf year.pdf");
    ASSERT_EQ(year.Exit, 0) << year.Output;
    std::string text = PdfText(Out / "year.pdf");
    // Two pages and two headings together mean one sheet for each of the two members, with none
    // running on to a second page. The saver on scheme 2 gets no sheet.
    EXPECT_EQ(pages(text), 2) << text;
    EXPECT_EQ(count(text, "Details for NHS SUPERANNUATION SCHEME - ANNUAL RETURN 2007/08"), 2) << text;
    EXPECT_NE(text.find("Ann Nurse"), std::string::npos) << text;
    EXPECT_NE(text.find("Bob Clerk"), std::string::npos) << text;
    EXPECT_EQ(text.find("Partner"), std::string::npos) << text;
    // The print card's annual returns take every member, the partner too.
    ASSERT_EQ(Tool("print pension-returns --pdf card.pdf").Exit, 0);
    EXPECT_NE(PdfText(Out / "card.pdf").find("Eve Partner"), std::string::npos) << PdfText(Out / "card.pdf");

    // An agency that is not set: the year's worksheets; the card has no sheet for it and says so.
    auto practice = store::ReadPracticeSettings(OpenDataSet(Practice.Folder.Path)).Settings;
    // The settings are read back from disk and written whole, so only the agency changes. The next
    // run of the tool is a new process and picks the change up from the folder.
    practice.PensionAgency = 0;
    store::WritePracticeSettings(OpenDataSet(Practice.Folder.Path), practice);
    const auto unset = Tool("eoy pension-statements --pdf unset.pdf");
    ASSERT_EQ(unset.Exit, 0) << unset.Output;
    text = PdfText(Out / "unset.pdf");
    EXPECT_EQ(pages(text), 2) << text;
    EXPECT_EQ(count(text, "THIS SHEET CANNOT BE SUBMITTED TO THE PENSION AGENCY"), 2) << text;
    EXPECT_EQ(text.find("Partner"), std::string::npos) << text;
    // The exit code 3 and the absent file are the same outcome as for a report without employees,
    // but the message differs.
    const auto card = Tool("print pension-returns --pdf nothing.pdf");
    EXPECT_EQ(card.Exit, 3);
    EXPECT_NE(card.Output.find("No annual return"), std::string::npos) << card.Output;
    EXPECT_FALSE(std::filesystem::exists(Out / "nothing.pdf"));
}

// Checks the layout of a heading through the extracted text: its three parts must each close a
// line, which holds only if they are stacked in the last column.
TEST_F(PensionPractice, TheNSR03HeadsItsWholeTimeDaysColumnOnThreeLines) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto practice = store::ReadPracticeSettings(OpenDataSet(Practice.Folder.Path)).Settings;
    practice.PensionAgency = 2;
    store::WritePracticeSettings(OpenDataSet(Practice.Folder.Path), practice);
    const auto run = Tool("print nsr03 --employee 2 --pdf nsr.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const std::string text = PdfText(Out / "nsr.pdf");
    // Read back as laid out: the last column's heading lines end three lines of the heading.
    auto endsALine = [&](const std::string& tail) {
        for (auto line : SplitLines(text)) {
            // Drops the padding that the laid-out text may have at the line end. For a line of
            // blanks only, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole line is
            // erased.
            line.erase(line.find_last_not_of(' ') + 1);
            // The length test must come first: the sizes are unsigned, so for a line shorter than
            // the tail the subtraction would wrap and compare would throw.
            if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
        return false;
    };
    // The leading space in each tail demands that something stands before it on the line, so a
    // heading part that fell alone at the left margin would not match.
    for (const char* tail : {" WTE", " days in the", " in month"})
        EXPECT_TRUE(endsALine(tail)) << tail << "\n" << text;
    // Drawn on a single line, the first two parts would read "WTE days"; that text must be
    // missing.
    EXPECT_EQ(text.find("WTE days"), std::string::npos) << text;
    EXPECT_NE(text.find("days in the"), std::string::npos) << text;
}

TEST_F(PensionPractice, RegistrarPaymentsOfTheQuarter) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const auto run = Tool("print registrar-payments --period quarter 1 --pdf registrar.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const std::string text = PdfText(Out / "registrar.pdf");
    EXPECT_NE(text.find("Summary of Registrar payments for the quarter ended"), std::string::npos) << text;
    EXPECT_NE(text.find("Dan Registrar"), std::string::npos);
    // Employee 4's first month is April. Salary and cash adjustment of the first post are added
    // before formatting, because the statement shows them as one amount.
    const auto april = Practice.Session.Data.ReadMonthlyRecord(4, 1);
    EXPECT_NE(text.find(Amount(april.PostSalary[0] + april.PostCashAdjustment[0])), std::string::npos)
        << text;
}

// Follows a 70 % reimbursement from the employee's post through the payruns to the claim, in its
// full and summary forms, and to the general cost statement.
TEST_F(PensionPractice, ReimbursementClaimCarriesTheAnnexesOfTheMonthlyRecords) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const auto& data = Practice.Session.Data;
    auto nurse = data.ReadEmployeeRecordRaw(1);
    nurse.Posts[0].BudgetSalaryPercent = 70;
    nurse.Posts[0].BudgetEmployerNICPercent = 70;
    data.WriteEmployeeRecord(1, nurse);
    // SetUp's months were made before the percentages were set, so all three are rebuilt to take
    // them in.
    for (int month = 1; month <= 3; ++month)
        ASSERT_EQ(Tool("payrun " + std::to_string(month) + " --rebuild").Exit, 0);
    double gross = 0;
    // The budget head is taken from the data and must be the same in all three months, since the
    // claim is asked for a single --budget and would otherwise cover only part of the gross pay.
    const int budget = data.ReadMonthlyRecord(1, 1).PostBudgetHead[0];
    for (int month = 1; month <= 3; ++month) {
        const auto m = data.ReadMonthlyRecord(1, month);
        ASSERT_EQ(m.PostBudgetHead[0], budget);
        // Four parts of pay, each rounded to pence on its own before adding, so the total agrees
        // with amounts already rounded in print.
        gross += common::RoundToPenceSingle(m.PostSalary[0]) +
                 common::RoundToPenceSingle(m.PostOvertimePay[0]) +
                 common::RoundToPenceSingle(m.PostCashAdjustment[0]) +
                 common::RoundToPenceSingle(m.PostReliefPayment[0]);
    }
    for (const std::string kind : {"", " --summary"}) {
        SCOPED_TRACE(kind);
        const auto run = Tool("print ps4a --period quarter 1 --budget " + std::to_string(budget) + kind +
                              " --pdf claim.pdf");
        // Both rounds write claim.pdf, so the exit code is checked before reading; a failed second
        // run could otherwise be judged by the first round's file.
        ASSERT_EQ(run.Exit, 0) << run.Output;
        const std::string text = PdfText(Out / "claim.pdf");
        EXPECT_NE(text.find("Summary of amounts claimed on PS4 A (Annex) forms"), std::string::npos) << text;
        EXPECT_NE(text.find("Claim for direct reimbursement"), std::string::npos);
        // One check for both rounds: the employee's declaration must be there in the full claim
        // and must be missing with --summary.
        EXPECT_EQ(text.find("Declaration by employee") != std::string::npos, kind.empty());
        EXPECT_NE(text.find(nurse.Forename.Trimmed() + " " + nurse.Surname.Trimmed()), std::string::npos);
        EXPECT_NE(text.find(Amount(static_cast<float>(gross))), std::string::npos) << text;
        // The percentage is applied to the quarter's total and rounded once. A gross of 4500.00
        // would give 3150.00.
        EXPECT_NE(text.find(Amount(static_cast<float>(common::RoundToPence(0.7 * gross)))),
                  std::string::npos);
    } // The general layout shows the same gross pay of the quarter and the post's percentage.
    const auto run = Tool("print cost-statements --period quarter 1 --budget " + std::to_string(budget) +
                          " --pdf general.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const std::string text = PdfText(Out / "general.pdf");
    EXPECT_NE(text.find("Percentage reimbursements:-"), std::string::npos) << text;
    EXPECT_NE(text.find("70.00%"), std::string::npos) << text;
    EXPECT_NE(text.find(Amount(static_cast<float>(gross))), std::string::npos) << text;
}

TEST_F(PensionPractice, AuditSummaryShowsTheMonthsGrossPay) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const auto run = Tool("print audit-summary --pdf audit.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const std::string text = PdfText(Out / "audit.pdf");
    EXPECT_NE(text.find("Summary of expenditure on staff salaries"), std::string::npos) << text;
    // Recomputes April over all employees, skipping records not in use and pay categories outside
    // 1 to 3, then adds the used ones among each record's five posts. Every pay part is rounded
    // before it is added.
    double april = 0;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto m = Practice.Session.Data.ReadMonthlyRecord(n, 1);
        if (!store::InUse(m.InUse) || m.PayCategory < 1 || m.PayCategory > 3) continue;
        for (int k = 0; k < 5; ++k)
            if (store::InUse(m.PostInUse[k]))
                april += common::RoundToPenceSingle(m.PostSalary[k]) +
                         common::RoundToPenceSingle(m.PostOvertimePay[k]) +
                         common::RoundToPenceSingle(m.PostCashAdjustment[k]) +
                         common::RoundToPenceSingle(m.PostReliefPayment[k]);
    }
    // Without any April pay the search below would prove nothing.
    ASSERT_GT(april, 0);
    EXPECT_NE(text.find(Amount(static_cast<float>(april))), std::string::npos) << text;
}

// Compares the return file field by field with the nurse's record, then checks that the printed
// schedule and summary also follow agency 2.
TEST_F(PensionPractice, AScottishPracticeWritesItsReturnFileInPence) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto settings = store::ReadPracticeSettings(OpenDataSet(Practice.Folder.Path)).Settings;
    settings.PensionAgency = 2;
    settings.PensionPracticeReference = "SC1234";
    store::WritePracticeSettings(OpenDataSet(Practice.Folder.Path), settings);
    const auto run = Tool("sppa-file --groups 6,1");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(Out / "SPPA0708.CSV"));
    const std::string file = Practice.Folder.Read("SPPA0708.CSV"); // the payroll folder by default
    const auto& data = Practice.Session.Data;
    long long pence = 0;
    // llround is needed because a float amount times 100 may fall just under the whole number, and
    // cutting it off would lose a penny. Three months of 90.00 would add up to 27000 pence.
    for (int m = 1; m <= 3; ++m)
        pence += std::llround(common::RoundToPence(data.ReadMonthlyRecord(1, m).EmployeePension) * 100);
    char field[16];
    // Seven digits with leading noughts between commas: 27000 pence becomes ",0027000,". With its
    // closing null that takes 10 of the 16 characters.
    std::snprintf(field, sizeof field, ",%07lld,", pence);
    // rfind from position 0 can match only at the very start, so this fixes the first record's
    // opening fields: the superannuation number, the employment number 1 widened to 001, and the
    // practice reference.
    EXPECT_EQ(file.rfind("03,1234567,001,SC1234,", 0), 0u) << file;
    EXPECT_NE(file.find(field), std::string::npos) << file;
    // The groups given as 6,1 are written with two digits each, and the record ends in CR LF.
    EXPECT_NE(file.find(",06,01,0000000\r\n"), std::string::npos) << file;
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2);

    const auto schedule = Tool("print pension-schedule --period month 1 --pdf scot.pdf");
    ASSERT_EQ(schedule.Exit, 0) << schedule.Output;
    EXPECT_NE(PdfText(Out / "scot.pdf").find("SB 1234567"), std::string::npos);
    const auto summary = Tool("print sppa-summary --pdf summary.pdf");
    ASSERT_EQ(summary.Exit, 0) << summary.Output;
    EXPECT_NE(PdfText(Out / "summary.pdf").find("Summary of Contributions Received 2007/2008"),
              std::string::npos);
}

} // namespace
