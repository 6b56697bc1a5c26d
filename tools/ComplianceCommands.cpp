// efile compliance: the compliance officers' file of chosen months, made as the compliance wizard makes it.
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShownText.h"
#include "ToolCommands.h"
#include "efiling/ComplianceFile.h"
#include "platform/TextEncoding.h"

namespace tools {

namespace {

// Serves twice: as the help registered with the command and as the text of the exception thrown
// for wrong arguments.
constexpr const char* ComplianceUsage =
    "  efile compliance --folder DIR [--this-year M,M...] [--last-year M,M...] [--last-year-folder DIR]\n"
    "                        writes ComplianceFile.CSV into DIR for the tax months chosen (1 April ..\n"
    "                        12 March) of this year and last year (from DATA/2006payroll unless given)\n";

// Sets one flag for each month in a comma-separated list. Last year takes places 0 to 11 and this
// year 12 to 23, chosen by `offset`: "1,3" with offset 12 sets places 12 and 14. Flags are only
// ever set, so repeated months do no harm and a repeated option adds to the earlier one.
void Months(const std::string& list, efiling::ComplianceMonths& months, int offset) {
    std::stringstream s(list);
    for (std::string item; std::getline(s, item, ',');) {
        int m = 0;
        try {
            // Text that is not a number leaves m at 0, which the range check below refuses. An
            // empty item, as in "1,,3", ends the same way.
            m = std::stoi(item);
        } catch (const std::exception&) {
        }
        if (m < 1 || m > 12) throw std::runtime_error("not a tax month (1..12): " + item);
        months[static_cast<std::size_t>(offset + m - 1)] = true;
    }
}

// The JSON library throws when it dumps text that is not valid UTF-8, so the Windows-1252 title
// and text are converted first. The exit code is 1.
int ComplianceRefused(const std::string& title, const std::string& text) {
    std::cout << nlohmann::json{{"refused",
                                 {{"title", platform::Cp1252ToUtf8(title)},
                                  {"text", platform::Cp1252ToUtf8(text)}}}}
                     .dump(2)
              << "\n";
    return 1;
}

int RunCompliance(store::Session& session, const std::vector<std::string>& args) {
    std::string out, lastYearFolder;
    efiling::ComplianceMonths months{};
    // args[0] and args[1] are "efile compliance".
    for (std::size_t i = 2; i < args.size(); ++i) {
        // Moves `i` on to the value, so the loop's own step then goes to the next option. An
        // option with nothing after it throws the usage.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::runtime_error(ComplianceUsage);
            return args[++i];
        };
        if (args[i] == "--folder")
            out = value();
        else if (args[i] == "--this-year")
            Months(value(), months, 12);
        else if (args[i] == "--last-year")
            Months(value(), months, 0);
        else if (args[i] == "--last-year-folder")
            lastYearFolder = value();
        else
            throw std::runtime_error(ComplianceUsage);
    }
    // --folder is the one option that must be given; the months are checked separately and get a
    // refusal in JSON, not the usage.
    if (out.empty()) throw std::runtime_error(ComplianceUsage);
    bool any = false;
    for (bool m : months)
        any = any || m;
    if (!any) return ComplianceRefused("Error", "You have failed to select any months");
    // Last year's copy below the data folder, through its handle, unless another folder is named.
    const auto lastYear = lastYearFolder.empty() ? efiling::OpenPreviousYear(session.Data.Handle())
                                                 : efiling::OpenPreviousYearAt(lastYearFolder);
    // Last year's data is checked against the chosen months before the text is built, so a fault
    // here leaves no file written.
    if (const auto fault = efiling::PreviousYearFault(lastYear, months))
        return ComplianceRefused(fault->Title, fault->Text);
    const store::DataSet data = session.Data;
    // A ComplianceError from building the text or from writing the file becomes a refusal. Other
    // exceptions pass on to the caller.
    try {
        std::vector<std::string> blanked;
        const std::string text = efiling::ComplianceFileText(data, store::ReadTaxParameters(session.Data),
                                                             lastYear, months, &blanked);
        const auto path = efiling::WriteComplianceFile(data.Handle(), out, text);
        std::size_t lines = 0;
        // Counts line ends, stepping over both characters of each one: "a\r\nb\r\n" is matched at
        // 1 and 4 and gives 2. Text after the last line end would not be counted.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
            ++lines;
        std::cout << nlohmann::json{{"file", path.string()},
                                    {"lines", lines},
                                    {"place", PrintedText(efiling::ComplianceFilePlace(out))},
                                    {"blanked", PrintedTexts(blanked)}}
                         .dump(2)
                  << "\n";
        return 0;
    } catch (const efiling::ComplianceError& e) {
        return ComplianceRefused(e.Title, e.what());
    }
}

const RegisteredCommand compliance("efile", "compliance", &RunCompliance, ComplianceUsage);

} // namespace

} // namespace tools
