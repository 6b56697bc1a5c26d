// Developer tool: prints records of a data folder as JSON, for inspection, tests and acceptance checks.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "RecordJson.h"
#include "store/DataSet.h"
#include "store/Layout.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"
#include "store/TaxParameters.h"

namespace {

int Usage() {
    std::cerr << "usage: payroll-tool [--data DIR] COMMAND\n"
                 "  employee N            employee record N as stored\n"
                 "  monthly N M           monthly record of employee N, tax month M (1..12)\n"
                 "  totals N P            totals record of employee N, period P (0..12) as stored\n"
                 "  tempadj N M           temporary adjustment record of employee N, tax month M\n"
                 "  tempadj-header        the month flags of the adjustment file\n"
                 "  practice              practice settings\n"
                 "  tax                   tax parameters\n";
    return 2;
}

int Number(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end) throw std::runtime_error("not a number: " + s);
    return static_cast<int>(v);
}

template <class R> nlohmann::json Raw(const store::DataSet& data, const char* file, int length, int number) {
    store::RecordFile f(data.File(file), length);
    R r = f.Read<R>(number);
    return tools::RecordToJson(store::LayoutOf<R>(), &r);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string folder = ".";
    if (args.size() >= 2 && args[0] == "--data") {
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    try {
        store::DataSet data(folder);
        const std::string& cmd = args[0];
        nlohmann::json out;
        if (cmd == "employee" && args.size() == 2) {
            out = Raw<store::EmployeeRecord>(data, "Employee.p07", store::EmployeeRecordLength,
                                             store::EmployeeRecordNumber(Number(args[1])));
        } else if (cmd == "monthly" && args.size() == 3) {
            out = Raw<store::MonthlyRecord>(data, "Monthly.p07", store::MonthlyRecordLength,
                                            store::MonthlyRecordNumber(Number(args[1]), Number(args[2])));
        } else if (cmd == "totals" && args.size() == 3) {
            out = Raw<store::TotalsRecord>(data, "Totals.p07", store::TotalsRecordLength,
                                           store::TotalsRecordNumber(Number(args[1]), Number(args[2])));
        } else if (cmd == "tempadj" && args.size() == 3) {
            out = Raw<store::TempAdjustmentRecord>(data, "Tempadj.p07", store::TempAdjustmentRecordLength,
                                                   store::TempAdjustmentRecordNumber(Number(args[1]), Number(args[2])));
        } else if (cmd == "tempadj-header" && args.size() == 1) {
            auto h = data.ReadTempAdjustmentHeader();
            nlohmann::json flags = nlohmann::json::array();
            for (int p = 0; p < 12; ++p) flags.push_back(h.MonthFlags[static_cast<size_t>(p)] == store::InUseMarker);
            out = {{"MonthSaved", flags}};
        } else if (cmd == "practice" && args.size() == 1) {
            auto read = store::ReadPracticeSettings(folder);
            out = tools::PracticeSettingsToJson(read.Settings);
            if (read.Notice) std::cerr << *read.Notice << "\n";
        } else if (cmd == "tax" && args.size() == 1) {
            out = tools::TaxParametersToJson(store::ReadTaxParameters(folder));
        } else {
            return Usage();
        }
        std::cout << out.dump(2) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "payroll-tool: " << e.what() << "\n";
        return 1;
    }
}
