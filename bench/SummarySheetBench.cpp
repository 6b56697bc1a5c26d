// The summary sheets of a month for a full practice of 120 employees: reading the year, working the rows
// out, and printing both pages in each size to the recording canvas and to a PDF file.
#include "BenchPractice.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/MonthlyPrintRuns.h"

namespace {

// Sets up one practice with month 8 filled in, then times the summary sheets stage by stage:
// reading the year, working out the rows, and printing. The later stages read the year before
// their loops, so the reading is counted only in its own benchmark. The large size is printed both
// to a recording canvas and to a PDF file, which parts the layout from the PDF writing.
constexpr int Month = 8;

struct Practice : bench::BenchPractice {
    Practice() : BenchPractice("payroll-bench-summary") {
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            store::EmployeeRecord r = Employee(e);
            Data.WriteEmployeeRecord(e, r);
            // Employees 10, 20, 30 and so on keep their employee record but get neither a month
            // nor totals.
            if (e % 10 == 0) continue; // some without a payslip this month
            store::MonthlyRecord m = PaidMonth(e);
            // The remainders let the extras overlap: employee 21 divides by 3 and by 7, and so has
            // 45.50 of overtime as well as 3 days and 72.55 of SSP, on a salary of 1210.
            m.PostApprovedOvertimePay[0] = e % 3 == 0 ? 45.5f : 0;
            m.NIablePay = m.PostSalary[0];
            m.TotalNIC = 180;
            m.EmployerNIC = 100;
            m.SSPDays = e % 7 == 0 ? 3 : 0;
            m.SSPPaid = e % 7 == 0 ? 72.55f : 0;
            Data.WriteMonthlyRecord(e, Month, m);
            store::TotalsRecord t = store::BlankTotals();
            store::SetInUse(t.InUse, true);
            t.GrossPayToDate = 8000;
            t.TaxablePayToDate = 7500;
            t.TaxToDate = 1200;
            Data.WriteEmployeeTotals(e, Month, t);
        }
    }
    static Practice& Get() {
        static Practice p;
        return p;
    }
};

void BM_ReadPayrollYear(benchmark::State& bench) {
    Practice& p = Practice::Get();
    for (auto _ : bench)
        benchmark::DoNotOptimize(printing::ReadPayrollYear(p.Data, p.Settings, p.Tax));
}
BENCHMARK(BM_ReadPayrollYear)->Unit(benchmark::kMillisecond);

void BM_SummaryRows(benchmark::State& bench) {
    Practice& p = Practice::Get();
    const auto year = printing::ReadPayrollYear(p.Data, p.Settings, p.Tax);
    for (auto _ : bench)
        benchmark::DoNotOptimize(printing::SummarySheetRows(year, Month));
}
BENCHMARK(BM_SummaryRows)->Unit(benchmark::kMicrosecond);

// The shared body of the two large benchmarks. The year is read once, while the canvas and the job
// are made anew in every pass, so that each one prints a complete document.
void Sheets(benchmark::State& bench, printing::SummarySize size, bool pdf) {
    Practice& p = Practice::Get();
    const auto year = printing::ReadPayrollYear(p.Data, p.Settings, p.Tax);
    const QString file = QString::fromStdString((p.Folder / "summary.pdf").string());
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        // The job works through the PrintCanvas base, so the same printing code runs whichever
        // canvas is chosen.
        std::unique_ptr<platform::PrintCanvas> canvas;
        if (pdf)
            canvas = std::make_unique<platform::PdfCanvas>(platform::ChosenFileWriter(file.toStdString()));
        else
            canvas = std::make_unique<platform::RecordingCanvas>();
        platform::NoProgressWindow unwatched;
        common::PrintJob job(*canvas, prompter, store::PrintSettingsOf(p.Settings), unwatched);
        job.PrintInColour = 1;
        if (!printing::RunSummaryCard(job, year, Month, printing::SummaryType::Summary, size,
                                      printing::Now()))
            bench.SkipWithError("the summary was refused");
    }
}

void BM_SummaryLargeRecorded(benchmark::State& bench) {
    Sheets(bench, printing::SummarySize::Large, false);
}
BENCHMARK(BM_SummaryLargeRecorded)->Unit(benchmark::kMillisecond);

void BM_SummaryLargeToPdf(benchmark::State& bench) {
    Sheets(bench, printing::SummarySize::Large, true);
}
BENCHMARK(BM_SummaryLargeToPdf)->Unit(benchmark::kMillisecond);

void BM_SummarySmallToPdf(benchmark::State& bench) {
    Practice& p = Practice::Get();
    // The small size holds 102 employees at most.
    auto year = printing::ReadPayrollYear(p.Data, p.Settings, p.Tax);
    // Takes the employees above the limit out of use, 103 to 120 when the limit is 102. Employees
    // counts from 0, so employee 103 is entry 102. Only the year held in memory changes; the data
    // set keeps everyone for the other benchmarks.
    for (int e = printing::SmallSummaryLimit + 1; e <= printing::MaxEmployees; ++e)
        store::SetInUse(year.Employees[static_cast<std::size_t>(e - 1)].InUse, false);
    // A name of its own, so the large summary's PDF is not written over.
    const QString file = QString::fromStdString((p.Folder / "summary-small.pdf").string());
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        platform::PdfCanvas canvas(platform::ChosenFileWriter(file.toStdString()));
        platform::NoProgressWindow unwatched;
        common::PrintJob job(canvas, prompter, store::PrintSettingsOf(p.Settings), unwatched);
        if (!printing::RunSummaryCard(job, year, Month, printing::SummaryType::Summary,
                                      printing::SummarySize::Small, printing::Now()))
            bench.SkipWithError("the summary was refused");
    }
}
BENCHMARK(BM_SummarySmallToPdf)->Unit(benchmark::kMillisecond);

} // namespace

// The printing benchmarks need the GUI application that the shared runner creates first.
int main(int argc, char** argv) {
    return bench::RunQtBenchmarks(argc, argv);
}
