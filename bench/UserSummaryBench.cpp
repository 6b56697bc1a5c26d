// The user-defined summary at its largest: 120 employees with five posts each (600 rows), a year of
// monthly records and sixteen columns, the employer NIC trials among them; worked out, printed on the
// recording printer and dumped.
#include <benchmark/benchmark.h>

#include <map>

#include "common/PrintPrimitives.h"
#include "pensions/UserSummary.h"
#include "platform/Prompter.h"
#include "platform/RecordingCanvas.h"
#include "store/Tables.h"

namespace {

// The lambdas in Source capture this, so a Fixture has to stay where it was built: a copy or a
// moved one would still look up records in the maps of the first. Both benchmarks therefore hold
// it as a local that outlives each use of Source.
struct Fixture {
    std::map<int, store::EmployeeRecord> Employees;
    std::map<std::pair<int, int>, store::MonthlyRecord> Months;
    pensions::PensionSource Source;
    pensions::SummaryScope Scope;
    pensions::UserSummaryLayout Layout;
    std::vector<pensions::ClaimEntry> Rows;

    Fixture() {
        for (int n = 1; n <= store::MaxEmployees; ++n) {
            auto& e = Employees[n];
            store::SetInUse(e.InUse, true);
            e.EmployeeType = 2;
            e.Forename.Set("Staff");
            e.Surname.Set(std::to_string(n));
            for (int p = 0; p < 5; ++p) {
                store::SetInUse(e.Posts[static_cast<std::size_t>(p)].InUse, true);
                e.Posts[static_cast<std::size_t>(p)].BudgetSalaryPercent = 70;
                // Posts are numbered from 1 in the rows but indexed from 0 in the record: n = 1
                // and p = 4 gives employee 1, post 5, "Staff 1".
                Rows.push_back({n, p + 1, "Staff " + std::to_string(n)});
            }
            for (int m = 1; m <= 12; ++m) {
                auto& r = Months[{n, m}];
                store::SetInUse(r.InUse, true);
                r.PayCategory = 2;
                r.PensionScheme = 1;
                r.NITableLetter = 4;
                r.EmployerPension = 140;
                for (int p = 0; p < 5; ++p) {
                    const auto i = static_cast<std::size_t>(p);
                    store::SetInUse(r.PostInUse[i], true);
                    // Heads alternate, so posts 1, 3 and 5 fall under head 0 and posts 2 and 4
                    // under head 1, while the salaries climb from 300 to 340.
                    r.PostBudgetHead[i] = static_cast<std::int16_t>(p % 2);
                    r.PostSalary[i] = 300.0f + 10 * p;
                    r.PostOvertimePay[i] = 20;
                    r.PostApprovedOvertimePay[i] = 15;
                    r.PostUnapprovedOvertimePay[i] = 5;
                    r.PostCashAdjustment[i] = 7.5f;
                }
            }
        }
        // Lookups use at(), which throws std::out_of_range for an employee or month that was not
        // filled in, so a stray request stops the run instead of being timed on a blank record.
        Source.Employee = [this](int e) { return Employees.at(e); };
        Source.Monthly = [this](int e, int m) { return Months.at({e, m}); };
        Source.Totals = [](int, int) { return store::TotalsRecord{}; };
        Scope.Period = pensions::StatementPeriod(3, 1);
        Scope.BudgetHead = pensions::AllBudgets;
        Scope.Tax = store::DefaultTaxParameters(true);
        for (int id : {1, 38, 62, 63, 67, 70, 75, 86, 91, 92, 98, 99, 101, 106, 108, 113})
            Layout.Columns.push_back({id, 8, {"Column", std::to_string(id), "", ""}});
    }
};

void UserSummaryTableOf600Rows(benchmark::State& state) {
    const Fixture f;
    // The fixture is built before the loop and stays out of the timing; DoNotOptimize keeps the
    // unused result from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(pensions::WorkOutUserSummary(f.Source, f.Scope, f.Layout, f.Rows));
}
BENCHMARK(UserSummaryTableOf600Rows)->Unit(benchmark::kMillisecond);

void UserSummaryPrintAndDumpOf600Rows(benchmark::State& state) {
    const Fixture f;
    // Worked out once, ahead of the loop, so that the time measured is that of printing and
    // dumping alone.
    const auto table = pensions::WorkOutUserSummary(f.Source, f.Scope, f.Layout, f.Rows);
    const store::PracticeSettings practice;
    for (auto _ : state) {
        // A new canvas for each pass keeps one pass's recording from adding to the next; making it
        // is part of the time measured.
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        platform::NoProgressWindow unwatched;
        common::PrintJob job(canvas, prompter, store::PrintSettingsOf(practice), unwatched);
        pensions::PrintUserSummary(job, f.Layout, table, f.Scope, practice, true,
                                   pensions::PrintStamp{"01/05/2007", "9:30 AM"});
        benchmark::DoNotOptimize(
            pensions::UserSummaryDumpText(f.Layout, table, {'\t', true, true, true, false}));
    }
}
BENCHMARK(UserSummaryPrintAndDumpOf600Rows)->Unit(benchmark::kMillisecond);

} // namespace
