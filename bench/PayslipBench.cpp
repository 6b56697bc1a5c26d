// The month's payslips of a full practice of 120 employees printed to a PDF file, and the same slips
// drawn on the recording canvas to part the layout from the PDF writer.
#include "BenchPractice.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/Payslips.h"

namespace {

// Gives every employee a record, a paid month 8 and totals in one shared practice, then prints the
// whole run of payslips in each timed pass. One benchmark prints to a PDF file and the other to a
// recording canvas, with the same data, settings and choice of employees, so the difference
// between their times is the cost of the PDF side. The practice is built once, on first use,
// before either loop starts.
constexpr int Month = 8;

struct Practice : bench::BenchPractice {
    Practice() : BenchPractice("payroll-bench-payslips") {
        Settings.PracticeName = "Bench Surgery";
        Settings.PayslipColour = 1;
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            store::EmployeeRecord r = Employee(e);
            r.Address1.Set("1 High Street");
            r.Address3.Set("Leeds");
            r.PostCode.Set("LS1 1AA");
            r.NINumber.Set("AB123456C");
            Data.WriteEmployeeRecord(e, r);
            store::MonthlyRecord m = PaidMonth(e);
            // Month 8 falls in November, as the months are counted from April.
            m.PayslipDate.Set("30/11/2007");
            Data.WriteMonthlyRecord(e, Month, m);
            store::TotalsRecord t;
            store::SetInUse(t.InUse, true);
            t.GrossPayToDate = 8000;
            t.EmployeeNICToDate[0] = 640;
            Data.WriteEmployeeTotals(e, Month, t);
        }
    }
    static Practice& Get() {
        static Practice p;
        return p;
    }
};

void BM_PayslipsToPdf(benchmark::State& bench) {
    Practice& p = Practice::Get();
    const QString pdf = QString::fromStdString((p.Folder / "payslips.pdf").string());
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        // The canvas and the print job are made inside the loop, so each pass writes a whole
        // document, under the same file name.
        platform::PdfCanvas canvas(platform::ChosenFileWriter(pdf.toStdString()));
        platform::NoProgressWindow unwatched;
        common::PrintJob job(canvas, prompter, store::PrintSettingsOf(p.Settings), unwatched);
        const auto result = printing::PrintPayslipRun(job, p.Data, p.Settings, p.Tax, Month,
                                                      printing::PayslipChoice::AllEmployees);
        // The constructor gives every employee a paid month, so a complete run has exactly
        // MaxEmployees slips. An employee left out there would make this test fail.
        if (!result.Printed || result.Slips != store::MaxEmployees) bench.SkipWithError("the run failed");
    }
}
BENCHMARK(BM_PayslipsToPdf)->Unit(benchmark::kMillisecond);

void BM_PayslipsRecorded(benchmark::State& bench) {
    Practice& p = Practice::Get();
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        platform::RecordingCanvas canvas;
        platform::NoProgressWindow unwatched;
        common::PrintJob job(canvas, prompter, store::PrintSettingsOf(p.Settings), unwatched);
        benchmark::DoNotOptimize(printing::PrintPayslipRun(job, p.Data, p.Settings, p.Tax, Month,
                                                           printing::PayslipChoice::AllEmployees));
    }
}
BENCHMARK(BM_PayslipsRecorded)->Unit(benchmark::kMillisecond);

} // namespace

// The shared runner creates the GUI application before any benchmark runs.
int main(int argc, char** argv) {
    return bench::RunQtBenchmarks(argc, argv);
}
