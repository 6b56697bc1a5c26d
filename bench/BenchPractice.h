// A full practice of 120 employees in a fresh shipped data set, shared by the printing benchmarks; each
// benchmark fills in the month it measures.
#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "BenchDataSet.h"
#include "platform/Allocator.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace bench {

struct BenchPractice {
    std::filesystem::path Folder;
    store::DataSet Data;
    store::PracticeSettings Settings;
    store::TaxParameters Tax;

    explicit BenchPractice(const std::string& folderName)
        : Folder(std::filesystem::temp_directory_path() / folderName) {
        Data = InstallDataSet(Folder, "bench");
        Settings = store::ReadPracticeSettings(Data).Settings;
        Tax = store::ReadTaxParameters(Data);
    }

    // Employees cycle through the six pay categories.
    static int CategoryOf(int employee) { return (employee - 1) % 6 + 1; }

    static store::EmployeeRecord Employee(int employee) {
        store::EmployeeRecord r;
        store::ClearEmployeeRecord(r);
        store::SetInUse(r.InUse, true);
        r.EmployeeType = static_cast<std::int16_t>(CategoryOf(employee));
        r.Forename.Set("Test");
        r.Surname.Set("Employee" + std::to_string(employee));
        return r;
    }

    static store::MonthlyRecord PaidMonth(int employee) {
        store::MonthlyRecord m = store::BlankMonthly();
        store::SetInUse(m.InUse, true);
        m.PayCategory = static_cast<std::int16_t>(CategoryOf(employee));
        store::SetInUse(m.PostInUse[0], true);
        m.PostSalary[0] = 1000.0f + 10.0f * static_cast<float>(employee);
        m.TaxCode.Set("522L");
        m.NITableLetter = 1;
        m.TaxDeducted = 150;
        m.EmployeeNIC = 80;
        m.EmployeePension = 60;
        m.StudentLoanDeduction = employee % 4 == 0 ? 23 : 0;
        return m;
    }
};

// Printing needs a GUI application even off screen.
inline int RunQtBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::KeepLargeFreedBlocks(); // as the program and the tool do
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
