// The monthly payrun on a practice of 120 employees of every type: the calculation alone, the whole
// commit with its archives, and the record I/O and archiving the commit cannot avoid, as baselines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "BenchDataSet.h"
#include "backup/BackupRestore.h"
#include "payrun/PayElements.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "platform/ZipArchive.h"
#include "store/DataSet.h"
#include "store/KeptOpenRecords.h"
#include "store/PracticeSettings.h"
#include "store/RecordChecks.h"
#include "store/ShippedDataSet.h"
#include "store/Tables.h"
#include "store/TaxParameters.h"

namespace {

// Generates one practice with employees of seven types and times the month's payrun on it from
// several sides: calculation, checks, commit, plain record I/O, archives, a whole year, backup and
// restore. Practice::Get() builds the shared data on first use, and the commit and the I/O
// baseline then write month 1 into its Folder. Fresh is a copy taken before that; the year and the
// backup benchmarks start from it, so their starting point does not depend on which benchmarks ran
// earlier. Backup and restore share one YearDone.
constexpr int Month = 1;
const std::string PayslipDate = "30/04/2007";

// Everything about an employee follows from the number by remainders, so each run works on the
// same practice. The divisors differ, which spreads the special cases over the types. Employee 20,
// for one, is type 6 (19 % 7 + 1) and, as 20 divides by 4, 5 and 10, has a student loan, NI
// category 4 and an attachment order.
store::EmployeeRecord GeneratedEmployee(int e) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    // Goes from 1 to 7 and round again: employee 7 is type 7, employee 8 is type 1.
    const int type = (e - 1) % 7 + 1;
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Surname.Set("Employee" + std::to_string(e));
    r.Forename.Set("Test");
    r.Sex = static_cast<std::int16_t>(e % 2 + 1);
    r.DateOfBirth.Set("01/01/1970");
    r.NICategory = static_cast<std::int16_t>(e % 5 == 0 ? 4 : 1); // some on D (contracted out)
    // The first match wins: employee 99 divides by both 9 and 11 and gets BR, not K120.
    r.TaxCode.Set(e % 9 == 0 ? "BR" : e % 11 == 0 ? "K120" : "522L");
    r.Week1Month1 = static_cast<std::int16_t>(e % 13 == 0);
    r.StudentLoan = static_cast<std::int16_t>(e % 4 == 0);
    r.ChildcareVoucherAmount = e % 6 == 0 ? 55 : 0;
    r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
    // Type 2 has three posts in use, the other types one. Employee 2 gets 675, 775 and 875 a
    // month: 600 + 37.5 * 2, and 100 more for each further post.
    const int posts = type == 2 ? 3 : 1;
    for (int p = 0; p < posts; ++p) {
        auto& post = r.Posts[static_cast<size_t>(p)];
        store::SetInUse(post.InUse, true);
        post.Title.Set("Post");
        post.BudgetHead = 1;
        post.MonthlySalary = 600.0f + 37.5f * e + 100.0f * p;
        post.HoursPerWeek = 20;
        post.RatePerHour = 9.5f + p;
        post.OvertimeRate = 14.25f;
        post.BudgetSalaryPercent = post.BudgetEmployerNICPercent = post.BudgetEmployerPensionPercent = 100;
    }
    if (type == 1 || type == 2 || type == 5) {
        r.PensionScheme = 1;
        r.NHSContributionRate = 6;
        r.NHSPartTime = static_cast<std::int16_t>(e % 3 == 0);
        r.WholeTimeHours = 37.5f;
    }
    // Only employees 1, 6, 11 and so on have an amount; the rest carry the same flags and text
    // with nothing to pay.
    r.ExtraPayments[0].Amount = e % 5 == 1 ? 25 : 0;
    r.ExtraPayments[0].BeforeTax = r.ExtraPayments[0].BeforeNIC = 1;
    r.ExtraPayments[0].PayslipText.Set("Uniform");
    if (type == 4) {
        r.RegistrarCarAllowance = 120;
        r.RegistrarMonthlySuperannuation = 180;
    }
    if (type == 6) r.AssistantMonthlyPension = 160;
    if (type == 7) r.PartnerMonthlyDrawings = 6000;
    if (e % 10 == 0) {
        store::SetInUse(r.AttachmentOrders[0].InUse, true);
        r.AttachmentOrders[0].OrderType = 3; // council tax
        r.AttachmentOrders[0].Amount = 0;
    }
    return r;
}

struct Practice {
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / "payroll-bench-payrun";
    // The practice as set up, before any benchmark commits a month in Folder.
    std::filesystem::path Fresh = std::filesystem::temp_directory_path() / "payroll-bench-payrun-fresh";
    store::Session Session;
    payrun::PayrunState State;

    // The order matters. The employees are written before Fresh is copied, so the copy holds them,
    // and the tax parameters and settings are in the session before BuildPayrun is given it. The
    // relief payments come last and are set in the session alone, so Fresh does not have them;
    // their loop starts at 3 and steps by 7 to meet just the employees of type 3.
    Practice() {
        Session = store::Session(bench::InstallDataSet(Folder, "bench"));
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            auto r = GeneratedEmployee(e);
            Session.Data.WriteEmployeeRecord(e, r);
        }
        // A recursive copy with no overwrite option fails on files that already exist, so whatever
        // an earlier run left has to go first.
        std::filesystem::remove_all(Fresh);
        std::filesystem::copy(Folder, Fresh, std::filesystem::copy_options::recursive);
        Session.Tax = store::ReadTaxParameters(Session.Data);
        Session.Practice = store::ReadPracticeSettings(Session.Data).Settings;
        // The choice counts months from 0, so month 1 goes in as 0.
        payrun::BuildPayrun(Session, State, payrun::PayrunChoice{Month - 1, false, 0}, false);
        // Relief staff are paid only in a month that gives them work.
        for (int e = 3; e <= store::MaxEmployees; e += 7)
            Session.PayrunAdjustments[e].PostReliefPayment[0] = 240;
    }
    // Built on the first call and kept until the process ends. Google Benchmark may call a
    // benchmark function several times while it settles the number of iterations, and the setup
    // should be neither repeated nor timed, so callers ask for the practice before their loops.
    static Practice& Get() {
        static Practice p;
        return p;
    }
};

// Records, tax code flags and totals brought forward are read before the loop, so the loop itself
// reads none of them. The vectors have one slot more than there are employees and are indexed by
// employee number, which leaves slot 0 unused.
void BM_CalculateMonth(benchmark::State& bench) {
    Practice& p = Practice::Get();
    std::vector<store::EmployeeRecord> employees(store::MaxEmployees + 1);
    std::vector<store::TaxCodeFlags> flags(store::MaxEmployees + 1);
    std::vector<store::TotalsRecord> totals(store::MaxEmployees + 1);
    auto file = p.Session.Data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        employees[e] = p.Session.Data.ReadEmployeeRecord(file, e, &flags[e]);
        // Month - 1 is 0 here: the totals as they stand before the first month of the year.
        totals[e] = p.Session.Data.ReadEmployeeTotals(e, Month - 1);
    }
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            if (!payrun::TakesPartInPayrun(p.State, p.Session.PayrunAdjustments[e], e)) continue;
            const payrun::EmployeeMonthInput in{e,
                                                p.State.EmployeePayCategory[e],
                                                Month,
                                                p.Session.PayrunAdjustments[e],
                                                p.Session.Tax,
                                                p.Session.Practice,
                                                PayslipDate};
            benchmark::DoNotOptimize(
                payrun::CalculateEmployeeMonth(in, employees[e], flags[e], totals[e], prompter));
        }
    }
}
BENCHMARK(BM_CalculateMonth)->Unit(benchmark::kMicrosecond);

// The checks for impossible values inside the month's calculation, alone: each employee's adjustments,
// record and totals brought forward, and the month's record and totals it made.
void BM_RecordChecksOfMonth(benchmark::State& bench) {
    Practice& p = Practice::Get();
    // Keeps each employee's inputs and results together in memory, so that the timed loop neither
    // reads a record nor calculates.
    struct Checked {
        store::TempAdjustmentRecord Adjustment;
        bool Partner = false;
        store::EmployeeRecord Employee;
        store::TotalsRecord PreviousTotals;
        payrun::EmployeeResult Result;
    };
    std::vector<Checked> month;
    {
        // The prompter and the open employee file belong to this block and are gone before timing
        // starts.
        platform::ScriptedPrompter prompter;
        auto file = p.Session.Data.OpenEmployeeFile();
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            if (!payrun::TakesPartInPayrun(p.State, p.Session.PayrunAdjustments[e], e)) continue;
            Checked c;
            store::TaxCodeFlags flags;
            c.Adjustment = p.Session.PayrunAdjustments[e];
            c.Partner = p.State.EmployeePayCategory[e] == payrun::PartnerCategory;
            c.Employee = p.Session.Data.ReadEmployeeRecord(file, e, &flags);
            c.PreviousTotals = p.Session.Data.ReadEmployeeTotals(e, Month - 1);
            const payrun::EmployeeMonthInput in{e,
                                                p.State.EmployeePayCategory[e],
                                                Month,
                                                c.Adjustment,
                                                p.Session.Tax,
                                                p.Session.Practice,
                                                PayslipDate};
            c.Result = *payrun::CalculateEmployeeMonth(in, c.Employee, flags, c.PreviousTotals, prompter);
            month.push_back(std::move(c));
        }
    }
    for (auto _ : bench) {
        for (const Checked& c : month) {
            bool found = store::FindImpossibleValue(c.Adjustment).has_value();
            // For a partner only the adjustments are checked. For the others || stops at the first
            // find, so the full cost of five checks is timed only while the records are sound.
            if (!c.Partner)
                found |= store::FindImpossibleValue(c.Employee).has_value() ||
                         store::FindImpossibleValue(c.PreviousTotals).has_value() ||
                         store::FindImpossibleValue(c.Result.Monthly).has_value() ||
                         store::FindImpossibleValue(c.Result.Totals).has_value();
            if (found) bench.SkipWithError("a sound record was found damaged");
        }
    }
}
BENCHMARK(BM_RecordChecksOfMonth)->Unit(benchmark::kMicrosecond);

// Commits month 1 again and again into the same Folder. Each pass gets its own copy of the state,
// which keeps p.State as it was built, and the session's last period is set to 0, both with the
// timer paused. The files are not put back, so from the second pass on the commit meets a month
// that is already there.
void BM_CommitMonth(benchmark::State& bench) {
    Practice& p = Practice::Get();
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        bench.PauseTiming();
        payrun::PayrunState state = p.State;
        p.Session.LastPayrunPeriod = 0;
        bench.ResumeTiming();
        auto result = payrun::CommitPayrun(p.Session, state, PayslipDate, prompter);
        // A commit that goes through with warnings counts as failed too, since its time would not
        // stand for an ordinary month.
        if (!result.Committed || !result.Warnings.empty()) bench.SkipWithError("the commit failed");
    }
}
BENCHMARK(BM_CommitMonth)->Unit(benchmark::kMillisecond);

// The same reads and writes as the commit, of the same records, without the calculation.
void BM_BaselineRecordIO(benchmark::State& bench) {
    Practice& p = Practice::Get();
    const store::DataSet& data = p.Session.Data;
    // Worked out once before the loop, so that the passes have real figures to write without
    // paying for the calculation.
    std::vector<payrun::EmployeeResult> results;
    {
        platform::ScriptedPrompter prompter;
        auto file = data.OpenEmployeeFile();
        for (int e = 1; e <= store::MaxEmployees; ++e)
            if (payrun::TakesPartInPayrun(p.State, p.Session.PayrunAdjustments[e], e))
                results.push_back(
                    *payrun::CalculateEmployee(p.Session, p.State, e, file, PayslipDate, prompter));
    }
    for (auto _ : bench) {
        {
            // These two handles end with the block, before the totals file is opened again for the
            // writes.
            auto employees = data.OpenEmployeeFile();
            auto totals = store::OpenTotalsFile(data);
            for (const auto& r : results) {
                if (r.Partner) continue;
                benchmark::DoNotOptimize(data.ReadEmployeeRecord(employees, r.Employee));
                benchmark::DoNotOptimize(store::ReadEmployeeTotals(totals, r.Employee, Month - 1));
            }
        }
        // Each file opened once and flushed to the disk once, as the commit does.
        platform::SyncBatch batch;
        auto adjustments = store::OpenTempAdjustmentFile(data);
        auto totals = store::OpenTotalsFile(data);
        auto monthly = data.OpenMonthlyFile();
        store::SetMonthAdjustmentFlag(adjustments, Month, true);
        // Adjustments are written for every employee, taking part or not. The loop after this one
        // covers just those with a result, and skips the totals of partners but not their monthly
        // records.
        for (int e = 1; e <= store::MaxEmployees; ++e)
            store::WriteTempAdjustment(adjustments, e, Month, p.Session.PayrunAdjustments[e]);
        for (const auto& r : results) {
            if (!r.Partner) store::WriteEmployeeTotals(totals, r.Employee, Month, r.Totals);
            // Written from a copy, because r is const and has to serve the next pass unchanged.
            store::MonthlyRecord m = r.Monthly;
            store::WriteMonthlyRecord(monthly, r.Employee, Month, m);
        }
        // The batch is finished before the settings and the current period are written, so the
        // period moves on only after the records it speaks for.
        batch.Finish();
        store::WritePracticeSettings(data, p.Session.Practice);
        data.WriteCurrentTaxPeriod(Month);
    }
}
BENCHMARK(BM_BaselineRecordIO)->Unit(benchmark::kMillisecond);

// One archive of the month's files at the fast level, flushed: the least the commit's two can cost.
void BM_BaselineArchive(benchmark::State& bench) {
    Practice& p = Practice::Get();
    std::vector<std::string> files;
    // Names are taken from entry 1 up to and including MainDataFileCount; entry 0 is not used. A
    // file the data set does not have is left out of the list.
    for (int i = 1; i <= store::MainDataFileCount; ++i)
        if (p.Session.Data.Has(store::DataFileNames()[static_cast<size_t>(i)]))
            files.push_back(store::DataFileNames()[static_cast<size_t>(i)]);
    platform::ZipArchive::Options fast;
    fast.Fast = true;
    const auto temporary = platform::Folder::OpenChosen(std::filesystem::temp_directory_path());
    const auto data = platform::Folder::OpenOwn(p.Folder);
    // Every pass makes the archive under the same name, so a single unlink after the loop clears
    // it away.
    for (auto _ : bench)
        platform::ZipArchive::Create(temporary, "payroll-bench-archive.zip", data, files,
                                     store::LargestDataSetFile, fast);
    temporary.Unlink("payroll-bench-archive.zip");
}
BENCHMARK(BM_BaselineArchive)->Unit(benchmark::kMillisecond);

// The two archives of the month as the commit makes them.
void BM_PayrunArchives(benchmark::State& bench) {
    Practice& p = Practice::Get();
    const auto data = platform::Folder::OpenOwn(p.Folder);
    for (auto _ : bench) {
        // An empty result is taken as success; anything in it marks the benchmark as failed.
        if (!payrun::MakePayrunArchives(data, Month).empty()) bench.SkipWithError("an archive failed");
    }
}
BENCHMARK(BM_PayrunArchives)->Unit(benchmark::kMillisecond);

// Twelve months set up and committed in turn in `folder`, each starting from what the month before left.
bool RunYearOfPayruns(const std::filesystem::path& folder) {
    // The session, with its tax parameters and settings, serves all twelve months, while the state
    // and the prompter are made anew for each. The folder must already hold the employees and
    // stand at the start of a year.
    store::Session session(bench::OpenDataSet(folder));
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = store::ReadPracticeSettings(session.Data).Settings;
    for (int month = 1; month <= 12; ++month) {
        // Read back from the data set every month, so the setup works from the period that the
        // last commit recorded and not from the loop's own count.
        session.LastPayrunPeriod = session.Data.ReadCurrentTaxPeriod();
        platform::ScriptedPrompter prompter;
        payrun::PayrunState state;
        const payrun::PayrunChoice choice{month - 1, false, 0};
        // The commit is tried only when the setup has opened the payrun, as || stops at the first
        // failure. One failed month ends the year, since the later ones build on it.
        if (!payrun::RunPayrunSetup(session, state, choice, prompter, payrun::SavedAdjustmentsAnswer::Rebuild)
                 .Opened ||
            !payrun::CommitPayrun(session, state, PayslipDate, prompter).Committed)
            return false;
    }
    return true;
}

// A year of payruns as the operator runs them, on a fresh copy of the practice every time.
void BM_YearOfPayruns(benchmark::State& bench) {
    namespace fs = std::filesystem;
    // Asked for because Fresh must exist before it can be copied.
    const Practice& p = Practice::Get();
    const fs::path year = fs::temp_directory_path() / "payroll-bench-year";
    for (auto _ : bench) {
        bench.PauseTiming();
        // A finished pass leaves twelve committed months in the folder, so the next one needs a
        // new copy. Removing and copying are done with the timer paused.
        fs::remove_all(year);
        fs::copy(p.Fresh, year, fs::copy_options::recursive);
        bench.ResumeTiming();
        if (!RunYearOfPayruns(year)) {
            bench.SkipWithError("a month of the year could not be run");
            // Leaves only the loop, so the folder is still removed below.
            break;
        }
    }
    fs::remove_all(year);
}
BENCHMARK(BM_YearOfPayruns)->Unit(benchmark::kMillisecond);

// Says OK or Yes to every question, as the operator who asked for a backup or a restore would.
class Agreeing : public platform::Prompter {
  public:
    void Tell(const std::string&, const std::string&, platform::Icon) override {}
    platform::Answer Ask(const std::string&, const std::string&, platform::Icon, platform::Buttons buttons,
                         platform::Answer) override {
        // The answer has to fit the buttons shown: Yes for YesNo and YesNoCancel, Ok for anything
        // else. The default answer passed in is ignored.
        return buttons == platform::Buttons::YesNo || buttons == platform::Buttons::YesNoCancel
                   ? platform::Answer::Yes
                   : platform::Answer::Ok;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// The data set after a year of payruns, and a backup site beside it.
struct YearDone {
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / "payroll-bench-backup";
    std::filesystem::path Site = std::filesystem::temp_directory_path() / "payroll-bench-site";
    // True only once all twelve months are committed; both benchmarks test it before they use the
    // folder.
    bool Ready = false;
    // Copies Fresh and not Practice's Folder, where other benchmarks may have committed month 1.
    // Both folders are cleared first, so the site starts with no backup in it.
    YearDone() {
        namespace fs = std::filesystem;
        fs::remove_all(Folder);
        fs::remove_all(Site);
        fs::copy(Practice::Get().Fresh, Folder, fs::copy_options::recursive);
        fs::create_directories(Site);
        Ready = RunYearOfPayruns(Folder);
    }
    // Makes one backup or one restore between the same Folder and Site. The folder is opened anew
    // for each run, so no handle is held from one restore to the next.
    backup::Outcome Run(bool restore) const {
        Agreeing prompter;
        const platform::Folder data = platform::Folder::OpenOwn(Folder);
        backup::Operation op{data, store::ProgramVersion, "31/03/2008", prompter};
        // Grants access without asking, as nobody is there to answer.
        op.ConfirmAccess = [] { return true; };
        return restore ? backup::RestoreFromSite(op, Site.string()) : backup::BackupToSite(op, Site.string());
    }
    static YearDone& Get() {
        static YearDone y;
        return y;
    }
};

// The whole backup to a site, as the operator takes it: the archive of the data set made, written at
// the site beside the earlier one and checked, with the month archives and the date stamp.
void BM_BackupToSite(benchmark::State& bench) {
    const YearDone& y = YearDone::Get();
    if (!y.Ready) bench.SkipWithError("the year could not be run");
    for (auto _ : bench)
        if (y.Ready && y.Run(false) != backup::Outcome::Done) {
            bench.SkipWithError("the backup failed");
            break;
        }
}
BENCHMARK(BM_BackupToSite)->Unit(benchmark::kMillisecond);

// The whole restore from that site: the archive unpacked into a staging folder, checked, and swapped in
// under its journal.
void BM_RestoreFromSite(benchmark::State& bench) {
    const YearDone& y = YearDone::Get();
    // Makes its own backup first, so the benchmark also works when it is the only one chosen to
    // run. If the year is not ready, || skips the backup. An error set before the loop keeps the
    // loop from running at all.
    if (!y.Ready || y.Run(false) != backup::Outcome::Done) bench.SkipWithError("no backup to restore");
    for (auto _ : bench)
        if (y.Run(true) != backup::Outcome::Done) {
            bench.SkipWithError("the restore failed");
            break;
        }
}
BENCHMARK(BM_RestoreFromSite)->Unit(benchmark::kMillisecond);

} // namespace
