// The end-of-year return of a full practice: 120 employees with a year of monthly records.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchDataSet.h"
#include "WriteHook.h"
#include "efiling/MessageBuilder.h"
#include "platform/FileSystem.h"
#include "store/ShippedDataSet.h"

namespace {

// Builds once a temporary data set of 120 employees, each with a record, totals for month 12 and
// twelve monthly records, then times the making of the end-of-year message from it. The folder is
// made on the first call and its path reused after that, so the writes stay outside the timed
// loop. The benchmark opens the folder again and reads the settings and tax parameters before its
// loop.
std::filesystem::path BenchFolder() {
    static const auto folder = [] {
        // Comes before the installation so that it also covers the 1,680 record writes of the
        // loop: 120 * (1 + 1 + 12). Nothing here turns it back on.
        platform::SetFlushToDisk(false);
        auto f = std::filesystem::temp_directory_path() / "payroll-bench-efiling";
        const store::DataSet data = bench::InstallDataSet(f, "bench");
        for (int e = 1; e <= 120; ++e) {
            store::EmployeeRecord r;
            store::ClearEmployeeRecord(r);
            store::SetInUse(r.InUse, true);
            r.EmployeeType = 1;
            r.Forename.Set("Ann");
            r.Surname.Set("Employee");
            r.Address1.Set(std::to_string(e) + " High Street");
            r.NINumber.Set("AB123456C");
            r.TaxCode.Set("522L");
            data.WriteEmployeeRecord(e, r);
            store::TotalsRecord t = store::BlankTotals();
            store::SetInUse(t.InUse, true);
            t.TaxablePayToDate = 18000;
            t.TaxToDate = 2500;
            t.TotalNICToDate[0] = 2000;
            t.EarningsETtoUELToDate[0] = 12000;
            // The totals are set by hand, not added up from the months: 12 * 166 of NIC is 1992,
            // beside 2000 here.
            data.WriteEmployeeTotals(e, 12, t);
            for (int m = 1; m <= 12; ++m) {
                store::MonthlyRecord month = store::BlankMonthly();
                store::SetInUse(month.InUse, true);
                month.PayCategory = 1;
                month.NITableLetter = 1;
                month.TotalNIC = 166;
                data.WriteMonthlyRecord(e, m, month);
            }
        }
        return f;
    }();
    return folder;
}

void BM_EndOfYearReturnOf120Employees(benchmark::State& state) {
    const store::DataSet data = bench::OpenDataSet(BenchFolder());
    const auto practice = store::ReadPracticeSettings(data).Settings;
    const auto tax = store::ReadTaxParameters(data);
    const efiling::EfilingConfig config{"7463", "S", "P", "002", "R", ""};
    efiling::MessageRequest request;
    for (auto _ : state)
        benchmark::DoNotOptimize(efiling::PrepareMessage(data, practice, tax, config, request));
}
BENCHMARK(BM_EndOfYearReturnOf120Employees)->Unit(benchmark::kMillisecond);

} // namespace
