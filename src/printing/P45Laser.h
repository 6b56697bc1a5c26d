#pragma once
// A leaver's P45 on HMRC's landscape laser stationery: sheet 1 carries parts 1 and 1A side by side,
// sheet 2 parts 2 and 3; the alignment page marks every field of both copies with X patterns. Every
// position is moved by the practice's up/down and left/right corrections.
#include <string>

#include "common/PrintPrimitives.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace printing {

enum class P45Page { Alignment = 0, Sheet1 = 1, Sheet2 = 2 };

// The leaver's last entries: the latest tax month 12..1 with totals in use (0 when none, with blank
// totals); the brought-forward month is not looked at.
struct P45LastEntries {
    int Month = 0;
    store::TotalsRecord Totals = store::BlankTotals();
};
P45LastEntries ReadP45LastEntries(const store::DataSet& data, int employee);

// The information box that asks for the sheet before it prints.
struct P45Prompt {
    std::string Title;
    std::string Text;
};
P45Prompt P45PagePrompt(P45Page page);

// Whether the sheet is still to be asked for, or was asked for (and OK given) before the printer was chosen.
enum class P45Sheet { Ask, AskedAlready };

// Asks for the sheet (Cancel prints nothing), then prints the one-page landscape document; `today`
// is the date printed on part 1, as dd/mm/yyyy. False when cancelled or the printer refused.
bool PrintP45Page(common::PrintJob& job, P45Page page, const store::PracticeSettings& practice,
                  const store::EmployeeRecord& employee, const P45LastEntries& last, const std::string& today,
                  P45Sheet sheet = P45Sheet::Ask);

} // namespace printing
