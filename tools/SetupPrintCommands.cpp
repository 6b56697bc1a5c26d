// payroll-tool print rates: the setup's "Print a Summary" of the rates in force into a PDF file, through
// the routine the rates card prints with.
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "common/Dates.h"
#include "platform/Prompter.h"
#include "setup/RatesSummary.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

constexpr const char* RatesUsage = "print rates --pdf FILE [--today DD/MM/YYYY]\n";

int RunRatesPrint(store::Session& session, const std::vector<std::string>& args) {
    std::string pdf, today = Today();
    // The words print and rates fill the first two places, so the options start at index 2. An
    // option that comes last without its value matches no branch and ends in the usage error.
    for (std::size_t i = 2; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        if (args[i] == "--pdf" && value)
            pdf = args[++i];
        else if (args[i] == "--today" && value)
            today = args[++i];
        else
            throw std::runtime_error(std::string("usage: ") + RatesUsage);
    }
    // ParseDate yields nothing for a date it can't read; the test below refuses that together with
    // a missing --pdf, before the tax parameters are read. Only after that test may day be
    // dereferenced, as the print callback does.
    const auto day = common::ParseDate(today);
    if (pdf.empty() || !day) throw std::runtime_error(std::string("usage: ") + RatesUsage);
    const store::TaxParameters tax = store::ReadTaxParameters(session.Data);
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, pdf, prompter,
                                    [&](common::PrintJob& job) { setup::PrintRatesSummary(job, tax, *day); });
    return ReportPrint({{"document", "rates"}, {"pdf", pdf}}, printed, prompter);
}

const RegisteredCommand rates("print", "rates", &RunRatesPrint, RatesUsage);

} // namespace

} // namespace tools
