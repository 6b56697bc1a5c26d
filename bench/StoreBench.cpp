// Record I/O of the data set: the baseline the payrun commit is measured against.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchDataSet.h"
#include "store/DataSet.h"
#include "store/ShippedDataSet.h"

namespace {

// Times plain record access on a data set of 120 employees: reading every employee record, and
// writing a month's records and totals. Both benchmarks share one folder, filled on the first
// call, and open the data set before their loops.
std::filesystem::path BenchFolder() {
    static const auto folder = [] {
        auto f = std::filesystem::temp_directory_path() / "payroll-bench-store";
        const store::DataSet data = bench::InstallDataSet(f, "bench");
        for (int e = 1; e <= 120; ++e) {
            store::EmployeeRecord r;
            store::ClearEmployeeRecord(r);
            store::SetInUse(r.InUse, true);
            r.Surname.SetRight("Employee" + std::to_string(e));
            data.WriteEmployeeRecord(e, r);
        }
        return f;
    }();
    return folder;
}

void BM_ReadAllEmployees(benchmark::State& state) {
    const store::DataSet data = bench::OpenDataSet(BenchFolder());
    for (auto _ : state) {
        // Opened inside the loop, so each pass pays for one opening and 120 reads.
        auto f = data.OpenEmployeeFile();
        for (int e = 1; e <= 120; ++e)
            benchmark::DoNotOptimize(data.ReadEmployeeRecord(f, e));
    }
}
BENCHMARK(BM_ReadAllEmployees);

void BM_WriteMonthOfRecords(benchmark::State& state) {
    const store::DataSet data = bench::OpenDataSet(BenchFolder());
    store::MonthlyRecord m = store::BlankMonthly();
    store::TotalsRecord t = store::BlankTotals();
    for (auto _ : state) {
        // One pass makes 240 writes, a monthly record and a totals record for each employee,
        // always to month 1, so later passes write over the same records.
        for (int e = 1; e <= 120; ++e) {
            store::SetInUse(m.InUse, true);
            data.WriteMonthlyRecord(e, 1, m);
            data.WriteEmployeeTotals(e, 1, t);
        }
    }
}
BENCHMARK(BM_WriteMonthOfRecords);

} // namespace
