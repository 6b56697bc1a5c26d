// The month's statutory figures reach the monthly records through payroll-tool's headless wizards and the
// payrun commit, as the practice would enter them from the grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../payrun/PayrunFixture.h"
#include "ToolPrintouts.h"
#include "store/DataSet.h"

namespace {

// What one run of the tool left behind: its exit status and everything it printed, errors
// included.
struct ToolRun {
    int Exit = 0;
    std::string Out;
};

// Runs the tool as a separate process and waits for it, so whatever it saved is on disk when this
// returns. The folder is quoted for the shell; args is passed as it stands, so a caller quotes its
// own paths.
ToolRun Tool(const std::filesystem::path& folder, const std::string& args) {
    const std::string command =
        std::string(PAYROLL_TOOL) + " --data '" + folder.string() + "' " + args + " 2>&1";
    ToolRun r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    // A line longer than the buffer arrives in several pieces, which the appending joins again.
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        r.Out += buffer.data();
    // The exit status comes from pclose itself, so the pipe is released first; otherwise the
    // unique_ptr would close it a second time.
    r.Exit = WEXITSTATUS(pclose(pipe.release()));
    return r;
}

// For runs that must succeed. Parsing does not throw: output that is not JSON gives a discarded
// value, and the failed exit check shows the raw text.
nlohmann::json Json(const ToolRun& r) {
    EXPECT_EQ(r.Exit, 0) << r.Out;
    return nlohmann::json::parse(r.Out, nullptr, false);
}

// Each test gets its own small practice on disk. The tool is run against its folder, and Data()
// prepares records beforehand and reads back what the tool wrote, so the checks see stored figures
// as well as printed ones.
class ToolAcceptance : public testing::Test {
  protected:
    payrun_test::SmallPractice p;
    TempFolder Out; // the operator's folder for printouts
    const store::DataSet& Data() { return p.Session.Data; }
    void SetUp() override {
        auto nurse = Data().ReadEmployeeRecordRaw(1);
        // The practice's first employee needs a week of five qualifying days and an active work
        // pattern before sickness can be priced.
        nurse.SSPQualifyingDays = 5;
        nurse.WorkPattern[0] = 1;
        Data().WriteEmployeeRecord(1, nurse);
        auto mother = payrun_test::NewEmployee(1, "Fay", "Mother");
        // Employee 6 is on 1500 a month; 1500 x 12 / 52 / 37.5 hours is about 9.23 an hour.
        payrun_test::SetPost(mother, 1, 1500, 37.5f, 9.23f);
        Data().WriteEmployeeRecord(6, mother);
    }
    // Commits a month dated the 28th: month 1 gives 28/04/2007. The date is built with a
    // single-digit calendar month, so this works for tax months 1 to 6. The ASSERT leaves this
    // helper only, and the calling test carries on.
    void Payrun(int month) {
        const ToolRun r = Tool(p.Folder.Path, "payrun " + std::to_string(month) + " --reuse --date 28/0" +
                                                  std::to_string(month + 3) + "/2007");
        ASSERT_EQ(r.Exit, 0) << r.Out;
    }
};

} // namespace

TEST_F(ToolAcceptance, TwoWeeksOfSicknessInAprilArePaid) {
    const nlohmann::json ssp =
        Json(Tool(p.Folder.Path, "ssp 1 1 --mark 09/04/2007-22/04/2007 --option 0 --save"));
    // Two Monday-to-Friday weeks hold 10 qualifying days, and the first 3 are waiting days, which
    // leaves 7 to pay.
    EXPECT_EQ(ssp["sspDays"], 7);
    EXPECT_DOUBLE_EQ(ssp["ssp"].get<double>(), 101.57); // 7 days at 72.55 over 5 qualifying days
    EXPECT_EQ(ssp["slots"].size(), 1u);
    EXPECT_EQ(ssp["days"][0]["text"], "W");
    Payrun(1);
    // The wizard saved to the month's adjustment; the payrun is what carries the figures into the
    // monthly record read here.
    const store::MonthlyRecord april = Data().ReadMonthlyRecord(1, 1);
    EXPECT_FLOAT_EQ(april.SSPPaid, 101.57f);
    EXPECT_EQ(april.SSPDays, 7);
    EXPECT_TRUE(store::InUse(april.SSPAbsences[0].InUse));
    EXPECT_EQ(april.SSPAbsences[0].EndDate.Trimmed(), "22/04/2007");
    // The employee's record also keeps the end of the last sickness period, which the next month's
    // diary needs.
    EXPECT_EQ(Data().ReadEmployeeRecordRaw(1).LastPIWEndDate.Trimmed(), "22/04/2007");
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const ToolRun print =
        Tool(p.Folder.Path, "print absence 1 --pdf '" + (Out.Path / "absence.pdf").string() + "'");
    EXPECT_EQ(print.Exit, 0) << print.Out;
    EXPECT_GT(std::filesystem::file_size(Out.Path / "absence.pdf"), 1000u);

    // May's diary shows April's recorded days and refuses a period from before the last of them; one from
    // that last day is marked from the day after, so April's day is not paid again.
    const ToolRun again = Tool(p.Folder.Path, "ssp 1 2 --mark 20/04/2007-25/04/2007");
    EXPECT_NE(again.Exit, 0);
    EXPECT_NE(again.Out.find("outside the days SSP may be paid for (22/04/2007"), std::string::npos)
        << again.Out;
    const nlohmann::json fromTheLast = Json(Tool(p.Folder.Path, "ssp 1 2 --mark 22/04/2007-25/04/2007"));
    ASSERT_FALSE(fromTheLast["days"].empty());
    EXPECT_EQ(fromTheLast["days"][0]["date"], "23/04/2007");
}

TEST_F(ToolAcceptance, MaternityLeaveFromMayWithAContractIsPaidMayToJuly) {
    Payrun(1);
    // Leave starts on 14 May, so May holds 18 days of it: 18 x 311.54 / 7, rounded up to the
    // penny, is 801.11. 311.54 is 90% of the weekly average, 1500 x 12 / 52.
    const nlohmann::json may =
        Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --scheme new --start 14/05/2007 --average 1500 "
                                 "--band 8:1 --band 18:2 --band 13:3 --band 13:4 --save"));
    EXPECT_DOUBLE_EQ(may["statutory"].get<double>(), 801.11);
    EXPECT_EQ(may["contract"]["fullSalary"], true);
    EXPECT_DOUBLE_EQ(may["total"].get<double>(), 1500.00);
    Payrun(2);
    // No dates or bands are given from June on: they come from what the May run saved. Each month
    // is saved and then committed before the next, because the later month builds on the earlier
    // one.
    Json(Tool(p.Folder.Path, "statpay 6 3 --kind smp --save"));
    Payrun(3);
    const nlohmann::json july = Json(Tool(p.Folder.Path, "statpay 6 4 --kind smp --save"));
    // Eight weeks at full pay are 56 days: 18 in May, 30 in June and the first 8 of July. The
    // other 23 days of July fall in the second band.
    EXPECT_EQ(july["contract"]["bandDays"][0], 8);
    EXPECT_EQ(july["contract"]["bandDays"][1], 23);
    Payrun(4);

    // The higher rate lasts 42 days, 18 in May and 24 in June. June's last 6 days and all 31 of
    // July are at 112.75 a week, and 31 x 112.75 / 7 rounds up to 499.33.
    const double smp[] = {801.11, 1164.78, 499.33};
    // July is 8 days at 49.32 plus 23 days at half of that with SMP of 16.11 a day added, 1332.11
    // in all.
    const double salary[] = {1500.00, 1500.00, 1332.11};
    for (int m = 2; m <= 4; ++m) {
        const store::MonthlyRecord r = Data().ReadMonthlyRecord(6, m);
        EXPECT_NEAR(r.SMPPaid, smp[m - 2], 0.001) << m;
        EXPECT_NEAR(r.PostSalary[0], salary[m - 2], 0.001) << m;
    }
    EXPECT_NEAR(Data().ReadEmployeeRecordRaw(6).StatutoryPayAverageSalary, 1500, 0.001);
}

// A part-time member's employer pensionable pay typed 0.50 under the normal salary on the day-based
// scheme's pension page is within that page's pound: the usual hours, not hours from the rate.
TEST_F(ToolAcceptance, NewSchemeEmployerPayWithinAPoundKeepsTheUsualHours) {
    auto mother = Data().ReadEmployeeRecordRaw(6);
    // Membership, part-time work and a rate together are what let the hours be worked out from the
    // rate.
    mother.PensionScheme = 1;
    mother.NHSPartTime = 1;
    mother.Posts[0].RatePerHour = 10;
    Data().WriteEmployeeRecord(6, mother);
    Payrun(1);
    const std::string may = "statpay 6 2 --kind smp --scheme new --start 14/05/2007 --average 1500 ";
    struct Case {
        const char* Employer;
        double Hours; // 1500.00 at 10.00 an hour is 150 usual hours
    } cases[] = {{"1499.50", 150.00}, {"1500.50", 150.00}, {"1498.00", 149.80}};
    // 1498.00 is two pounds under, so it counts as changed and gives 1498 / 10 = 149.80 hours.
    // Nothing is saved, so the runs do not affect one another.
    for (const Case& c : cases) {
        const nlohmann::json out = Json(Tool(p.Folder.Path, may + "--employer-pensionable " + c.Employer));
        EXPECT_DOUBLE_EQ(out["employerPensionablePay"].get<double>(), std::stod(c.Employer));
        EXPECT_DOUBLE_EQ(out["pensionableHours"].get<double>(), c.Hours) << c.Employer;
    }
}

namespace {

// One month of a leave, with the letter the tool should report for it and the ordinary salary due
// for its days outside the leave.
struct ContractMonthCase {
    int Period;
    const char* Return;
    const char* Case;
    double NormalPay;
};

} // namespace

TEST_F(ToolAcceptance, StatpayShowsTheContractCaseOfEachMonth) {
    Payrun(1);
    const std::string setup = " --kind smp --scheme new --start 14/05/2007 --average 1500 --band 8:1 "
                              "--band 18:2 --band 13:3 --band 13:4";
    // May is the first month of leave, July lies wholly in it, the return on 15 August ends it.
    const ContractMonthCase cases[] = {
        {2, "11/05/2008", "A", 641.10}, {4, "11/05/2008", "C", 0}, {5, "15/08/2007", "B", 838.36}};
    for (const ContractMonthCase& c : cases) {
        SCOPED_TRACE(c.Period);
        const nlohmann::json out = Json(
            Tool(p.Folder.Path, "statpay 6 " + std::to_string(c.Period) + setup + " --return " + c.Return));
        // Twenty-six weeks are 182 days counting the start day, so leave from 14 May reaches 11
        // November.
        EXPECT_EQ(out["dates"]["week26End"], "11/11/2007");
        EXPECT_EQ(out["contract"]["case"], c.Case);
        EXPECT_NEAR(out["contract"]["normalPay"].get<double>(), c.NormalPay, 0.001);
        EXPECT_NEAR(out["contract"]["bandRates"][0].get<double>(), 1500 * 12 / 365.0, 1e-4); // full salary
        EXPECT_NEAR(out["contract"]["bandRates"][3].get<double>(), 0, 1e-9);                 // unpaid
    }
}

TEST_F(ToolAcceptance, StatpayRefusesAReturnBeforeTheLeave) {
    Payrun(1);
    struct Case {
        const char* Args;
        const char* Says; // the dates page's wording, or the calculation page's with its advice
    };
    // The first case gives both dates at once and is refused by the dates page. The second gives
    // the return alone, so the start has to be in the record already.
    const Case cases[] = {
        {"--start 14/05/2007 --return 13/05/2007", "The maternity start date is later than the date entered "
                                                   "for return to normal work."},
        {"--return 13/05/2007",
         "This cannot be accepted by the program. Change the return to work date or go back into the design "
         "stage of the SMP period to examine the SMP start date."}};
    for (const Case& c : cases) {
        // Saves a start date first for the case that lacks one. It runs after the other case, so
        // that one still meets an employee without leave set up.
        const std::string setup =
            std::string(c.Args).find("--start") == std::string::npos ? " --start 14/05/2007 --save" : "";
        if (!setup.empty()) Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --average 1500" + setup));
        const ToolRun r = Tool(p.Folder.Path, std::string("statpay 6 2 --kind smp ") + c.Args);
        EXPECT_NE(r.Exit, 0);
        EXPECT_NE(r.Out.find("Return date is wrong"), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find(c.Says), std::string::npos) << r.Out;
    }
}

TEST_F(ToolAcceptance, BackdatedCalculatorMakesUpTheDaysAlreadyPaid) {
    Payrun(1);
    // Leave from 1 April; in May the 30 days of April are made up at the higher-rate difference.
    const nlohmann::json out =
        Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --scheme new --start 01/04/2007 "
                                 "--average 1500 --old-average 1400"));
    EXPECT_EQ(out["backdatedCalculation"]["days"], 30);
    // 311.54 and 290.77 are 90% of a week's pay at 1500 and 1400 a month. Thirty days of the
    // difference are 89.014, and the tolerance leaves room for rounding to a whole penny either
    // way.
    EXPECT_NEAR(out["backdatedCalculation"]["amount"].get<double>(), 30 * (311.54 - 290.77) / 7, 0.011);
    EXPECT_NEAR(out["total"].get<double>(),
                out["statutory"].get<double>() + out["backdatedCalculation"]["amount"].get<double>(), 0.001);
    // An old average of 0 cannot give a difference to make up, so the tool asks for the missing
    // data.
    const ToolRun missing = Tool(p.Folder.Path, "statpay 6 2 --kind smp --start 01/04/2007 --old-average 0");
    EXPECT_NE(missing.Out.find("Data is missing"), std::string::npos) << missing.Out;
}

TEST_F(ToolAcceptance, OldSchemeBackdatingRepricesEarlierMonths) {
    // April is saved and committed at the lower average, so that May has four weeks already paid
    // at 290.77 to reprice.
    Json(Tool(p.Folder.Path,
              "statpay 6 1 --kind smp --scheme old --average 1400 --high 4 --low 0 --option 0 --save"));
    Payrun(1);
    // April is the first tax month, so there is nothing earlier to backdate and the tool says so.
    const ToolRun april = Tool(p.Folder.Path, "statpay 6 1 --kind smp --scheme old --backdate");
    EXPECT_NE(april.Out.find("Not applicable this month."), std::string::npos) << april.Out;
    const nlohmann::json may = Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --scheme old --average 1500 "
                                                        "--high 2 --low 0 --backdate"));
    EXPECT_NEAR(may["backdated"].get<double>(), 4 * (311.54 - 290.77), 0.001);
    // Two weeks of May at the new rate are 623.08 and the four April weeks add 4 x 20.77 = 83.08,
    // making 706.16.
    EXPECT_NEAR(may["statutory"].get<double>(), 2 * 311.54 + 4 * (311.54 - 290.77), 0.001);
}

// An SMP amount typed over the weeks' own is a salary change: the difference stays with the month and
// is added to its weeks when they are worked out again.
TEST_F(ToolAcceptance, OldSchemeAmountTypedOverIsKeptAsASalaryChange) {
    const nlohmann::json typed =
        Json(Tool(p.Folder.Path, "statpay 6 1 --kind smp --scheme old --average 1500 "
                                 "--high 2 --low 0 --amount 700 --option 0 --save"));
    // Two weeks come to 623.08, so the typed 700 leaves 76.92, kept in the backdated figure.
    EXPECT_NEAR(typed["backdated"].get<double>(), 700 - 2 * 311.54, 0.001);
    EXPECT_NEAR(typed["total"].get<double>(), 700, 0.001);
    // Neither amount nor average is given, so reaching 700 again shows that both the average and
    // the 76.92 were read back from the saved month.
    const nlohmann::json again = Json(Tool(p.Folder.Path, "statpay 6 1 --kind smp --scheme old --high 2"));
    EXPECT_NEAR(again["statutory"].get<double>(), 700, 0.001);
}

TEST_F(ToolAcceptance, RemoveClearsTheMonthsStatutoryPay) {
    Payrun(1);
    Json(Tool(p.Folder.Path, "statpay 2 2 --kind spp --weeks 2 --option 0 --save"));
    const nlohmann::json removed = Json(Tool(p.Folder.Path, "statpay 2 2 --kind spp --remove --save"));
    EXPECT_EQ(removed["removed"], "statutory pay of the month");
    // Employee 2 has two posts, and removing the pay brings back the standing salary of both.
    EXPECT_DOUBLE_EQ(removed["postSalary"][0].get<double>(), 800);
    EXPECT_DOUBLE_EQ(removed["postSalary"][1].get<double>(), 600.5);
    // A fresh run without options shows what is stored, which proves that the removal was saved
    // and not just printed.
    EXPECT_EQ(Json(Tool(p.Folder.Path, "statpay 2 2 --kind spp"))["weeks"]["low"], 0);

    Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --start 14/05/2007 --average 1500 --save"));
    // Under the new scheme it is the leave itself that is removed: the employee's start date is
    // blanked as well.
    EXPECT_EQ(Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --scheme new --remove --save"))["removed"],
              "leave set-up");
    EXPECT_TRUE(Data().ReadEmployeeRecordRaw(6).MaternityStartDate.Trimmed().empty());
}

TEST_F(ToolAcceptance, EarningsBelowTheLimitPayNoStatutoryPay) {
    Payrun(1);
    // 350 a month is under the 377 limit. The run still succeeds, with a zero and one message,
    // since not qualifying is an answer and no error.
    const nlohmann::json spp = Json(Tool(p.Folder.Path, "statpay 6 2 --kind spp --average 350 --weeks 2"));
    EXPECT_DOUBLE_EQ(spp["statutory"].get<double>(), 0);
    ASSERT_EQ(spp["messages"].size(), 1u);
    EXPECT_EQ(spp["messages"][0]["title"], "Employee does not qualify");
}

TEST_F(ToolAcceptance, CountsOutOfRangeAreRefusedBeforeTheyReachARecord) {
    for (const char* args :
         {"ssp 1 1 --days 40000", "ssp 1 1 --days -1", "statpay 6 1 --kind smp --scheme old --high 40000",
          "statpay 6 1 --kind spp --weeks 53", "statpay 6 1 --kind smp --band 60:1"}) {
        const ToolRun r = Tool(p.Folder.Path, std::string(args) + " --save");
        EXPECT_NE(r.Exit, 0) << args;
        EXPECT_NE(r.Out.find("Number out of range"), std::string::npos) << args << r.Out;
    }
    // Every run above asked to save, so the zero here shows that refusal comes before writing.
    EXPECT_EQ(Data().ReadTempAdjustment(1, 1).SSPDays, 0);
    // 100 days is within range: it is accepted with a warning rather than refused.
    const nlohmann::json hundred = Json(Tool(p.Folder.Path, "ssp 1 1 --days 100"));
    EXPECT_EQ(hundred["sspDays"], 100);
    ASSERT_EQ(hundred["messages"].size(), 1u);
    EXPECT_EQ(hundred["messages"][0]["title"], "Very high SSP payment.");
}

// The days page prices the days as they are typed only under 100 days: days x 72.55 over the nurse's 5
// qualifying days, 14.51 a day; from 100 days its box is blank, though the SSP is still worked out.
TEST_F(ToolAcceptance, SSPShownAsTypedUnderAHundredDays) {
    const struct {
        int Days;
        double SSP;
        // False where the JSON must hold null. The amount in ssp is still checked for those rows.
        bool Shown;
    } cases[] = {{1, 14.51, true},      {7, 101.57, true},     {99, 1436.49, true},
                 {100, 1451.00, false}, {101, 1465.51, false}, {250, 3627.50, false}};
    for (const auto& c : cases) {
        const nlohmann::json out = Json(Tool(p.Folder.Path, "ssp 1 1 --days " + std::to_string(c.Days)));
        EXPECT_DOUBLE_EQ(out["ssp"].get<double>(), c.SSP) << c.Days;
        if (c.Shown) {
            // Fatal, since reading a number out of a null value would throw and end the test
            // without naming the days.
            ASSERT_TRUE(out["sspShown"].is_number()) << c.Days << out.dump();
            EXPECT_DOUBLE_EQ(out["sspShown"].get<double>(), c.SSP) << c.Days;
        } else {
            EXPECT_TRUE(out["sspShown"].is_null()) << c.Days << out.dump();
        }
    }
}

// The special salary dialog weighs the typed salary against the standing 1500.00 penny for penny.
TEST_F(ToolAcceptance, SalaryOfMonthMarksASalaryMoreThanAPennyAway) {
    // One penny over 1500.00 is still the normal salary, and two pence over is special. The offer
    // to reinstate follows the same decision.
    const nlohmann::json penny = Json(Tool(p.Folder.Path, "salary-of-month 6 1 --amount 1:1500.01"));
    ASSERT_EQ(penny["posts"].size(), 1u);
    EXPECT_EQ(penny["posts"][0]["special"], false);
    EXPECT_EQ(penny["reinstateOffered"], false);
    const nlohmann::json twoPence = Json(Tool(p.Folder.Path, "salary-of-month 6 1 --amount 1:1500.02"));
    EXPECT_EQ(twoPence["posts"][0]["special"], true);
    EXPECT_EQ(twoPence["reinstateOffered"], true);
    EXPECT_EQ(twoPence["total"], "1500.02");
    // The pound sign is written as an escape, so the comparison does not depend on how the source
    // is encoded.
    EXPECT_EQ(twoPence["normalSalaryNote"], "This employee's normal salary is \u00a31500.00.");
}

TEST_F(ToolAcceptance, SingleEmployeePayslipNeedsAPayslipThatMonth) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    Payrun(1);
    const auto pdf = Out.Path / "slip.pdf";
    const std::string print = "print payslips 1 --pdf '" + pdf.string() + "' --employee ";
    EXPECT_EQ(Tool(p.Folder.Path, print + "1").Exit, 0);
    // The successful print may have left its file here; without removing it, the check below that
    // no file exists would mean nothing.
    std::filesystem::remove(pdf);
    // A partner's month and a month never calculated have no payslip.
    for (const std::string& command :
         {print + "5", "print payslips 2 --pdf '" + pdf.string() + "' --employee 6"}) {
        const ToolRun r = Tool(p.Folder.Path, command);
        // Status 3 marks a run with nothing to print, so the Json helper, which expects 0, cannot
        // be used. The output is still JSON and gives the reason.
        EXPECT_EQ(r.Exit, 3) << r.Out;
        const nlohmann::json out = nlohmann::json::parse(r.Out, nullptr, false);
        EXPECT_EQ(out["printed"], false);
        EXPECT_EQ(out["messages"][0]["title"], "No payslip to print");
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

TEST_F(ToolAcceptance, TaxMonthsAndTheDiaryCells) {
    // First weekday, counted from Saturday as 1, and length. The months are March, April and
    // December 2007 and February 2008, a leap year.
    const int expected[][2] = {{6, 31}, {2, 30}, {1, 31}, {7, 29}};
    const int months[] = {0, 1, 9, 11};
    for (size_t i = 0; i < 4; ++i) {
        const nlohmann::json t = Json(Tool(p.Folder.Path, "taxmonth " + std::to_string(months[i])));
        EXPECT_EQ(t["firstWeekday"], expected[i][0]) << months[i];
        EXPECT_EQ(t["days"], expected[i][1]) << months[i];
    }
    EXPECT_NE(Tool(p.Folder.Path, "taxmonth 13").Exit, 0);

    // May's diary: April's row first; 1 May 2007, a Tuesday, sits in column 6 (Saturday is column 3).
    const nlohmann::json may = Json(Tool(p.Folder.Path, "ssp 1 2 --mark 07/05/2007-18/05/2007 --cells"));
    ASSERT_EQ(may["cells"].size(), 2u);
    EXPECT_EQ(may["cells"][0]["name"], "April");
    EXPECT_EQ(may["cells"][0]["cells"].size(), 30u);
    const nlohmann::json& row = may["cells"][1];
    EXPECT_EQ(row["firstWeekday"], 4);
    // The column is the first weekday plus 2 for the 1st of the month: 4 + 2 = 6. Cells are
    // indexed from 0, so cell 6 is the 7th.
    EXPECT_EQ(row["cells"][0]["column"], 6);
    EXPECT_EQ(row["cells"][0]["text"], "1");
    EXPECT_EQ(row["cells"][6]["text"], "W"); // Monday 7 May, the first waiting day
    // The 7th, 8th and 9th are the three waiting days, so the 10th is the first day paid.
    EXPECT_EQ(row["cells"][9]["text"], "P");
    EXPECT_EQ(row["cells"][9]["colour"], "#FF0000");
}

TEST_F(ToolAcceptance, HelpListsTheStatutoryOptions) {
    const ToolRun r = Tool(p.Folder.Path, "--help");
    EXPECT_EQ(r.Exit, 0);
    for (const char* option :
         {"--old-average X", "--backdate", "--remove", "--cells", "--employer-pensionable X"})
        EXPECT_NE(r.Out.find(option), std::string::npos) << option;
}

// The program's messages are Windows-1252; the tool's JSON carries them as UTF-8, pound signs and all.
TEST_F(ToolAcceptance, MessagesHoldingAPoundSignArePrintedAsUtf8) {
    auto mother = Data().ReadEmployeeRecordRaw(6);
    mother.DateStarted.Set("16/04/2007"); // a start in the month: the short-month warning
    Data().WriteEmployeeRecord(6, mother);
    const nlohmann::json payrun = Json(Tool(p.Folder.Path, "payrun 1 --reuse --date 28/04/2007"));
    // The parser rejects bytes that are not valid UTF-8, so a pound sign passed through in
    // Windows-1252 would leave a discarded value here.
    ASSERT_FALSE(payrun.is_discarded());
    std::string warning;
    // The payrun may give other messages too, so the one wanted is picked by title; if it is
    // absent, warning stays empty and the check below fails.
    for (const auto& m : payrun["messages"])
        if (m["title"] == "Remember to adjust salary for a short month") warning = m["text"];
    EXPECT_NE(warning.find("(entered in the \"Basic/Special Salary (\u00A3)\" column.)"), std::string::npos)
        << warning;

    auto nurse = Data().ReadEmployeeRecordRaw(1);
    // Changed only after the payrun has committed April, since the correction compares the letter
    // now on the record with the one the month was worked under.
    nurse.NICategory = 4; // D: her April NIC was worked under the wrong letter
    Data().WriteEmployeeRecord(1, nurse);
    const nlohmann::json nic = Json(Tool(p.Folder.Path, "correct nic 1 1"));
    ASSERT_FALSE(nic.is_discarded());
    const std::string text = nic["message"]["text"];
    EXPECT_NE(text.find("Ann Nurse was paid \u00A3"), std::string::npos) << text;
    EXPECT_NE(text.find("(employee's NIC was \u00A3"), std::string::npos) << text;
}

// A payrun whose archives cannot be made writes the month all the same, says so, and exits with a status
// of its own (4, named in --help), so a script can tell it from a payrun done whole.
TEST_F(ToolAcceptance, APayrunWhoseArchivesCannotBeMadeSaysWhatStandsAndExitsWithItsOwnStatus) {
    // A plain file takes the name of the folder, so the folder cannot be created and archiving
    // must fail.
    p.Folder.Write("Payzip", "a file where the archives' folder should be");
    // Called directly because the Payrun helper insists on exit status 0 and passes --reuse.
    const ToolRun run = Tool(p.Folder.Path, "payrun 1 --date 28/04/2007");
    EXPECT_EQ(run.Exit, 4) << run.Out;
    EXPECT_NE(run.Out.find("\"committed\": true"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("The month's payrun has been saved all the same"), std::string::npos) << run.Out;
    // The printed claim is checked against the data: the tax period has moved to 1 and the month's
    // record is in use.
    EXPECT_EQ(Data().ReadCurrentTaxPeriod(), 1);
    EXPECT_TRUE(store::InUse(Data().ReadMonthlyRecord(1, 1).InUse));

    const ToolRun help = Tool(p.Folder.Path, "--help");
    EXPECT_NE(help.Out.find("4 when the month was written"), std::string::npos) << help.Out;
}
