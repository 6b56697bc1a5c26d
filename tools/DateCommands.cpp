// "date TEXT [--picked]": a date as a date box takes it, typed or picked on the calendar.
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ToolCommands.h"
#include "common/DateText.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "platform/TextEncoding.h"

namespace tools {

namespace {

const char* VerdictName(common::DateVerdict verdict) {
    switch (verdict) {
    case common::DateVerdict::Blank:
        return "blank";
    case common::DateVerdict::Date:
        return "date";
    case common::DateVerdict::BadCharacters:
        return "bad characters";
    case common::DateVerdict::NotADate:
        return "not a date";
    }
    return "not a date";
}

int RunDateCommand(store::Session&, const std::vector<std::string>& args) {
    const bool picked = args.size() == 3 && args[2] == "--picked";
    if (args.size() != 2 && !picked) throw std::runtime_error("usage: date TEXT [--picked]");
    nlohmann::json out;
    if (picked) {
        // The calendar offers only real days, written in full, and none before 1920: a year it would read
        // a century on is not there to pick.
        common::Date day;
        const std::string_view text = args[1];
        bool read = text.size() == 10 && text[2] == '/' && text[5] == '/';
        if (read) {
            const auto d = common::WholeOf(text.substr(0, 2)), m = common::WholeOf(text.substr(3, 2)),
                       y = common::WholeOf(text.substr(6));
            read = d && m && y;
            if (read) day = {static_cast<int>(*d), static_cast<int>(*m), static_cast<int>(*y)};
        }
        if (!read || day.Year < common::FirstYearTakenAsGiven ||
            common::DateFromSerial(common::DateSerial(day)) != day)
            throw std::runtime_error("a picked day is a real day DD/MM/YYYY from 1920 on: " + args[1]);
        out = {{"verdict", "date"}, {"shown", common::FormatDate(day)}};
    } else {
        const common::DateReading read = common::ReadDate(platform::Utf8ToCp1252(args[1]));
        out = {{"verdict", VerdictName(read.Verdict)}, {"shown", read.Shown}};
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

const RegisteredCommand
    date("", "date", &RunDateCommand,
         "  date TEXT [--picked]  TEXT as a date box takes it: typed (a year before 1920 taken a "
         "century\n"
         "                        on), or with --picked the day DD/MM/YYYY chosen on the calendar "
         "(1920 on)\n");

} // namespace

} // namespace tools
