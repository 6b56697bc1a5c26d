#pragma once
// The printed outputs for paying staff through the bank: giro credit slips, the payment schedule the
// employer signs, the list of every employee's bank details, and the summary of a bank file read back.
// Each prints into a document the caller has opened (portrait, progress window) and returns the number
// of pages; the read-back routine below does the whole document.
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "views/BankFileReader.h"

namespace views {

// When a printout was made: "dd/mm/yyyy" and "h:mm AM".
struct BankPrintStamp {
    std::string Date;
    std::string Time;
};

// One employee paid by bank in the month, with the amount the slips and the schedule print: the net
// pay rounded to pence, and nothing (0) when it is negative, as the bank file leaves such pay out.
struct BankPrintRow {
    int Employee = 0;
    store::EmployeeRecord Record;
    double Amount = 0;
};

// Giro slips: group 1 all, 2 staff only, 3 partners only; `singleEmployee` 1..120 for one slip only.
std::vector<BankPrintRow> GiroSlipRows(const store::DataSet& data, int period, int group, int singleEmployee);
// The schedule's rows (partners only when their drawings are over half a penny).
std::vector<BankPrintRow> ScheduleRows(const store::DataSet& data, int period, int group);
// Rows on each schedule page for `count` rows and a maximum per sheet (0 = none, then 40).
std::vector<int> SchedulePageSizes(int count, int maxPerSheet);

int PrintBankGiroCredits(common::PrintJob& job, const std::vector<BankPrintRow>& rows,
                         const store::PracticeSettings& practice, const std::string& giroDate);
int PrintBankPaymentSchedule(common::PrintJob& job, const std::vector<BankPrintRow>& rows, int maxPerSheet,
                             const store::PracticeSettings& practice, const BankPrintStamp& stamp);
// `which` −1 lists every employee in use; any other value only those paid by bank transfer.
int PrintBankingDetailsList(common::PrintJob& job, const store::DataSet& data, int which,
                            const BankPrintStamp& stamp);
// The read-back, 40 entries to a page, each page with its own total.
int PrintBankFileSummary(common::PrintJob& job, const std::vector<BankFileEntry>& entries,
                         const std::string& bankFilePath, const BankPrintStamp& stamp);

// Reads the bank file back and prints its summary, with the read-back's messages; false when nothing
// was printed.
bool PrintBankFileReadBack(common::PrintJob& job, platform::Prompter& prompter,
                           const std::string& transferBox, int format, bool inColour,
                           const store::PracticeSettings& practice, const BankPrintStamp& stamp);

} // namespace views
