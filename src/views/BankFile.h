#pragma once
// The month's salary payments as a file for the practice's electronic banking program, in one of the
// 17 bank formats. The payments are gathered from the records, laid out as text, written to a
// temporary file, read back and compared, and only then put in place of the named file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TemporaryFiles.h"

namespace views {

// Formats whose file carries the payment date.
bool BankFormatHasPaymentDate(int format);

// Employee groups: 0 one employee, 1 everyone, 2 all but partners, 3 partners only.
bool GroupAdmits(int group, int payCategory);

// One payment as it goes into the file; texts already trimmed, upper-cased where every format wants
// it, and cleaned of anything that could shift a field.
struct BankPayment {
    int Employee = 0;
    std::string SortCode;      // six digits as stored
    std::string AccountNumber; // upper, trimmed
    std::string AccountName;   // trimmed, case kept (formats 3, 5, 7 and 9 keep it)
    std::string Reference;     // roll number (upper) for a building society, else "SALARY"
    std::string BACSReference; // trimmed
    double Amount = 0;         // rounded to pence, 0.01 or more
};

struct BankPractice {
    std::string SortCode;
    std::string AccountNumber; // upper, trimmed
    std::string AccountName;
    std::string AccountNumberAsTyped; // trimmed, case kept (format 13 writes it so)
};
BankPractice BankPracticeOf(const store::PracticeSettings& practice);

// What the file takes from the run: the name typed (formats 2 and 11), the payment date, and the clock.
struct BankFileStamp {
    std::string FileName;
    common::Date PaymentDate;
    common::Date Today;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// The amount one payslip pays into the bank (the net pay rule), rounded to pence.
double BankAmount(const store::MonthlyRecord& m, const store::MonthSummary& summary);

// A text made safe for a bank file field: control characters, double quotes and commas become blanks.
std::string BankFieldText(const std::string& text);
// Windows-1252 upper case.
std::string UpperText(const std::string& text);

// The payments of tax month `period` for the group, in employee-number order (only `singleEmployee`
// when it is 1..120); payments under 0.01 are left out.
std::vector<BankPayment> CollectBankPayments(const store::DataSet& data, int period, int group,
                                             int singleEmployee);

// The whole file, CR LF line ends; empty for a format outside 1..17.
std::string BankFileText(int format, const std::vector<BankPayment>& payments, const BankPractice& practice,
                         const BankFileStamp& stamp);

// The sum the formats' totals carry: each payment rounded to pence, the running sum held to the penny.
double BankTotal(const std::vector<BankPayment>& payments);

struct BankFileWriteResult {
    bool Written = false;
    bool ReadBackFailed = false; // the file read back did not hold the payments meant
    std::string Error;           // why nothing was put in place
};

// Writes `text` as `name` in the open folder `folder` the caller judged (the data folder refused again
// through that descriptor) through a store::OutputFile (the name checked, a fresh private temporary
// beside it), reads it back in `format` through the same folder and compares it with the payments;
// renames it over the name only when they agree. Otherwise the old file is left as it was.
BankFileWriteResult WriteBankFile(const platform::Folder& data, const platform::Folder& folder,
                                  const std::string& name, int format,
                                  const std::vector<BankPayment>& payments, const std::string& text);

} // namespace views
