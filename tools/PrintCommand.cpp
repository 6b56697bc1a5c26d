#include "PrintCommand.h"

#include <QGuiApplication>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "employees/EmployeeLists.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrintCanvas.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

int PrintUsage() {
    std::cerr << "usage: payroll-tool [--data DIR] print staff-list [--budget N] --pdf FILE\n"
                 "       payroll-tool [--data DIR] print registrar-list --pdf FILE\n";
    return 2;
}

employees::PrintStamp Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return employees::PrintStampOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour,
                                   local.tm_min);
}

} // namespace

int RunPrintCommand(const std::string& folder, const std::vector<std::string>& args) {
    if (args.size() < 2) return PrintUsage();
    employees::EmployeeListDocument which;
    if (args[1] == "staff-list")
        which = employees::EmployeeListDocument::StaffList;
    else if (args[1] == "registrar-list")
        which = employees::EmployeeListDocument::RegistrarList;
    else
        return PrintUsage();
    int budget = 0;
    std::string pdf;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--budget" && i + 1 < args.size() &&
            which != employees::EmployeeListDocument::RegistrarList) {
            budget = std::stoi(args[++i]);
            if (budget < 0 || budget > 10) throw std::runtime_error("the budget must be 0..10");
            which = employees::EmployeeListDocument::BudgetList;
        } else if (args[i] == "--pdf" && i + 1 < args.size()) {
            pdf = args[++i];
        } else {
            return PrintUsage();
        }
    }
    if (pdf.empty()) return PrintUsage();

    // The PDF writer measures text with the platform's fonts; no window is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "payroll-tool";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const store::DataSet data(folder);
    const auto practice = store::ReadPracticeSettings(folder);
    platform::ScriptedPrompter prompter;
    bool printed = false;
    {
        platform::PdfCanvas canvas(QString::fromStdString(pdf));
        common::PrintJob job(canvas, prompter);
        printed =
            employees::PrintEmployeeListDocument(job, data, practice.Settings, which, budget, false, Now());
    }
    nlohmann::json out = {{"document", args[1]}, {"pdf", pdf}, {"printed", printed}};
    if (which == employees::EmployeeListDocument::BudgetList) out["budget"] = budget;
    std::cout << out.dump(2) << "\n";
    return printed ? 0 : 3;
}

} // namespace tools
