#pragma once
// "--period month M|quarter Q|half H|year|months M,M,..." of the statement and budget printouts and the
// dump, as the cards' period options give it: 0 quarter, 1 month, 2 half year, 3 year, 4 chosen months.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "PrintSupport.h"

namespace tools {

struct StatementPeriodArg {
    int Option = -1;
    int Number = 1; // the quarter, month or half, from 1
    std::array<bool, 13> Months{};
};

// Reads the values after "--period" at args[i], leaving i on the last one.
inline StatementPeriodArg ReadStatementPeriodArg(const std::vector<std::string>& args, std::size_t& i) {
    constexpr const char* usage = "the period is month M|quarter Q|half H|year|months M,M,...";
    StatementPeriodArg p;
    if (i + 1 >= args.size()) throw std::runtime_error(usage);
    const std::string kind = args[++i];
    if (kind == "year") {
        p.Option = 3;
        return p;
    }
    p.Option = kind == "quarter" ? 0 : kind == "month" ? 1 : kind == "half" ? 2 : kind == "months" ? 4 : -1;
    if (p.Option < 0 || i + 1 >= args.size()) throw std::runtime_error(usage);
    const std::string number = args[++i];
    if (p.Option == 4) {
        for (std::size_t start = 0;;) {
            const auto comma = number.find(',', start);
            p.Months[static_cast<std::size_t>(ToInt(number.substr(start, comma - start), 1, 12, "a month"))] =
                true;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return p;
    }
    const int high[] = {4, 12, 2};
    p.Number = ToInt(number, 1, high[p.Option], "the period number");
    return p;
}

} // namespace tools
