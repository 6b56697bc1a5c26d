// The monthly payrun on a practice of 120 employees of every type: the calculation alone, the whole
// commit with its archives, and the record I/O and archiving the commit cannot avoid, as baselines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

constexpr int Month = 1;
const std::string PayslipDate = "30/04/2007";

store::EmployeeRecord GeneratedEmployee(int e) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    const int type = (e - 1) % 7 + 1;
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Surname.Set("Employee" + std::to_string(e));
    r.Forename.Set("Test");
    r.Sex = static_cast<std::int16_t>(e % 2 + 1);
    r.DateOfBirth.Set("01/01/1970");
    r.NICategory = static_cast<std::int16_t>(e % 5 == 0 ? 4 : 1); // some on D (contracted out)
    r.TaxCode.Set(e % 9 == 0 ? "BR" : e % 11 == 0 ? "K120" : "522L");
    r.Week1Month1 = static_cast<std::int16_t>(e % 13 == 0);
    r.StudentLoan = static_cast<std::int16_t>(e % 4 == 0);
    r.ChildcareVoucherAmount = e % 6 == 0 ? 55 : 0;
    r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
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
    store::Session Session{Folder};
    payrun::PayrunState State;

    Practice() {
        std::filesystem::remove_all(Folder);
        store::CreateShippedDataSet(Folder, "bench");
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            auto r = GeneratedEmployee(e);
            Session.Data.WriteEmployeeRecord(e, r);
        }
        Session.Tax = store::ReadTaxParameters(Folder);
        Session.Practice = store::ReadPracticeSettings(Folder).Settings;
        payrun::BuildPayrun(Session, State, payrun::PayrunChoice{Month - 1, false, 0}, false);
        // Relief staff are paid only in a month that gives them work.
        for (int e = 3; e <= store::MaxEmployees; e += 7)
            Session.PayrunAdjustments[e].PostReliefPayment[0] = 240;
    }
    static Practice& Get() {
        static Practice p;
        return p;
    }
};

void BM_CalculateMonth(benchmark::State& bench) {
    Practice& p = Practice::Get();
    std::vector<store::EmployeeRecord> employees(store::MaxEmployees + 1);
    std::vector<store::TaxCodeFlags> flags(store::MaxEmployees + 1);
    std::vector<store::TotalsRecord> totals(store::MaxEmployees + 1);
    auto file = p.Session.Data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        employees[e] = p.Session.Data.ReadEmployeeRecord(file, e, &flags[e]);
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

void BM_CommitMonth(benchmark::State& bench) {
    Practice& p = Practice::Get();
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        bench.PauseTiming();
        payrun::PayrunState state = p.State;
        p.Session.LastPayrunPeriod = 0;
        bench.ResumeTiming();
        auto result = payrun::CommitPayrun(p.Session, state, PayslipDate, prompter);
        if (!result.Committed || !result.Warnings.empty()) bench.SkipWithError("the commit failed");
    }
}
BENCHMARK(BM_CommitMonth)->Unit(benchmark::kMillisecond);

// The same reads and writes as the commit, of the same records, without the calculation.
void BM_BaselineRecordIO(benchmark::State& bench) {
    Practice& p = Practice::Get();
    const store::DataSet& data = p.Session.Data;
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
        auto file = data.OpenEmployeeFile();
        for (const auto& r : results) {
            if (r.Partner) continue;
            benchmark::DoNotOptimize(data.ReadEmployeeRecord(file, r.Employee));
            benchmark::DoNotOptimize(data.ReadEmployeeTotals(r.Employee, Month - 1));
        }
        // Flushed to the disk once per file, as the commit does.
        platform::SyncBatch batch;
        data.SetMonthAdjustmentFlag(Month, true);
        for (int e = 1; e <= store::MaxEmployees; ++e)
            data.WriteTempAdjustment(e, Month, p.Session.PayrunAdjustments[e]);
        for (const auto& r : results) {
            if (!r.Partner) data.WriteEmployeeTotals(r.Employee, Month, r.Totals);
            store::MonthlyRecord m = r.Monthly;
            data.WriteMonthlyRecord(r.Employee, Month, m);
        }
        batch.Finish();
        store::WritePracticeSettings(data.Folder(), p.Session.Practice);
        data.WriteCurrentTaxPeriod(Month);
    }
}
BENCHMARK(BM_BaselineRecordIO)->Unit(benchmark::kMillisecond);

void BM_BaselineArchives(benchmark::State& bench) {
    Practice& p = Practice::Get();
    for (auto _ : bench) {
        if (!payrun::MakePayrunArchives(p.Folder, Month).empty()) bench.SkipWithError("an archive failed");
    }
}
BENCHMARK(BM_BaselineArchives)->Unit(benchmark::kMillisecond);

} // namespace
