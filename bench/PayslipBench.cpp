// The month's payslips of a full practice of 120 employees printed to a PDF file, and the same slips
// drawn on the recording canvas to part the layout from the PDF writer.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/Payslips.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

constexpr int Month = 8;

struct Practice {
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / "payroll-bench-payslips";
    store::DataSet Data{Folder};
    store::PracticeSettings Settings;
    store::TaxParameters Tax;

    Practice() {
        std::filesystem::remove_all(Folder);
        store::CreateShippedDataSet(Folder, "bench");
        Settings = store::ReadPracticeSettings(Folder).Settings;
        Settings.PracticeName = "Bench Surgery";
        Settings.PayslipColour = 1;
        Tax = store::ReadTaxParameters(Folder);
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            store::EmployeeRecord r;
            store::SetInUse(r.InUse, true);
            const int category = (e - 1) % 6 + 1;
            r.EmployeeType = static_cast<std::int16_t>(category);
            r.Forename.Set("Test");
            r.Surname.Set("Employee" + std::to_string(e));
            r.Address1.Set("1 High Street");
            r.Address3.Set("Leeds");
            r.PostCode.Set("LS1 1AA");
            r.NINumber.Set("AB123456C");
            Data.WriteEmployeeRecord(e, r);
            store::MonthlyRecord m;
            store::SetInUse(m.InUse, true);
            m.PayCategory = static_cast<std::int16_t>(category);
            store::SetInUse(m.PostInUse[0], true);
            m.PostSalary[0] = 1000.0f + 10.0f * static_cast<float>(e);
            m.TaxCode.Set("522L");
            m.NITableLetter = 1;
            m.PayslipDate.Set("30/11/2007");
            m.TaxDeducted = 150;
            m.EmployeeNIC = 80;
            m.EmployeePension = 60;
            m.StudentLoanDeduction = e % 4 == 0 ? 23 : 0;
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
        platform::PdfCanvas canvas(pdf);
        common::PrintJob job(canvas, prompter);
        const auto result = printing::PrintPayslipRun(job, p.Data, p.Settings, p.Tax, Month,
                                                      printing::PayslipChoice::AllEmployees);
        if (!result.Printed || result.Slips != store::MaxEmployees) bench.SkipWithError("the run failed");
    }
}
BENCHMARK(BM_PayslipsToPdf)->Unit(benchmark::kMillisecond);

void BM_PayslipsRecorded(benchmark::State& bench) {
    Practice& p = Practice::Get();
    platform::ScriptedPrompter prompter;
    for (auto _ : bench) {
        platform::RecordingCanvas canvas;
        common::PrintJob job(canvas, prompter);
        benchmark::DoNotOptimize(printing::PrintPayslipRun(job, p.Data, p.Settings, p.Tax, Month,
                                                           printing::PayslipChoice::AllEmployees));
    }
}
BENCHMARK(BM_PayslipsRecorded)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
