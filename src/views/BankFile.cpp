/*
 * Turns a month's pay records into text for a banking program and puts it on disk only after
 * reading it back. CollectBankPayments cleans and rounds what the records hold, BankFileText lays
 * the payments out for the chosen format, and WriteBankFile stores the text and checks it through
 * ReadBankFile. The layouts here and the column and item numbers in the reader describe the same
 * files, so a change to one needs the matching change to the other. The layout code does not clean
 * payment fields; it relies on BankFieldText having run when they were gathered.
 */
#include "views/BankFile.h"

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/NetPay.h"
#include "platform/FileSystem.h"
#include "store/FixedText.h"
#include "store/OutputFile.h"
#include "views/BankFileReader.h"

namespace views {

namespace {

constexpr int PartnerCategory = 7;

// Gives exactly n characters, cutting a long text and filling a short one with blanks, so that the
// columns after it keep their places.
std::string Left(const std::string& s, std::size_t n) {
    std::string out = s.substr(0, n);
    out.resize(n, ' ');
    return out;
}

// Fills with zeros on the left to n characters. A longer text keeps its last n, so "1234567" at
// width 5 becomes "34567".
std::string Zero(const std::string& s, std::size_t n) {
    if (s.size() >= n) return s.substr(s.size() - n);
    return std::string(n - s.size(), '0') + s;
}

// Whole pence without a decimal point: 12.34 at width 11 gives 1234.01, rounded to 1234, then
// "00000001234". The added hundredth of a penny is too small to move a whole-pence amount to
// another penny.
std::string Pence(double amount, std::size_t n) {
    const long long pence = std::llround(100 * amount + 0.01);
    return Zero(std::to_string(pence), n);
}

std::string Decimal(double amount) {
    return common::FormatAmountText(amount);
}

// Cuts without filling, for formats whose fields end at a comma. Trimming after the cut also drops
// a blank left at the cut.
std::string Cut(const std::string& s, std::size_t n) {
    return store::Trim(s.substr(0, n));
}

// Does no escaping, so a double quote inside the text would end the field early; BankFieldText has
// already turned those into blanks.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The remainder lets a full year go in as well as a day or month: 2025 gives "25" and 5 gives
// "05".
std::string TwoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

std::string Ymd(const common::Date& d) {
    return std::to_string(d.Year) + TwoDigits(d.Month) + TwoDigits(d.Day);
}

std::string Hms(const BankFileStamp& s) {
    return TwoDigits(s.Hour) + TwoDigits(s.Minute) + TwoDigits(s.Second);
}

// Counts from 1, so 1 January is 1 and 1 February is 31 + 1 = 32.
int DayOfYear(const common::Date& d) {
    return common::DateSerial(d) - common::DateSerial({1, 1, d.Year}) + 1;
}

// The fixed 100-character payment record of formats 1, 4, 8 and 10.
std::string FixedPaymentRecord(const BankPayment& p, const BankPractice& practice, const char* code) {
    // The widths add up to 100: payee sort code 1-6, account 7-14, code 15-17, practice sort code
    // 18-23 and account 24-31, blanks 32-35, pence 36-46, practice name 47-64, reference 65-82,
    // payee name 83-100. FixedEntry reads by these columns, and `code` must be three characters
    // long to keep them.
    return Left(p.SortCode, 6) + Left(p.AccountNumber, 8) + code + Left(practice.SortCode, 6) +
           Left(practice.AccountNumber, 8) + "    " + Pence(p.Amount, 11) +
           Left(UpperText(practice.AccountName), 18) + Left(p.Reference, 18) +
           Left(UpperText(p.AccountName), 18);
}

void Line(std::string& out, const std::string& line) {
    out += line + "\r\n";
}

} // namespace

// Must list the formats for which BankFileText uses the stamp's PaymentDate; one added there
// belongs here too.
bool BankFormatHasPaymentDate(int format) {
    return format == 1 || format == 2 || format == 5 || format == 11 || format == 13 || format == 16;
}

// Groups other than 2 and 3 admit everyone, which is why CollectBankPayments passes 0 for a single
// employee.
bool GroupAdmits(int group, int payCategory) {
    if (group == 2) return payCategory != PartnerCategory;
    if (group == 3) return payCategory == PartnerCategory;
    return true;
}

// Each unwanted character becomes one blank, so a comma cannot start a new item and a line end
// cannot split a record. The unsigned copy keeps bytes above 0x7F from comparing as negative and
// being taken for control characters.
std::string BankFieldText(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == ',') c = ' ';
    }
    return store::Trim(out);
}

// Works on single bytes. Most accented small letters lie 32 above their capitals (0xE9 becomes
// 0xC9), three lie 16 above (0x9A becomes 0x8A), and 0xFF goes to 0x9F. The division sign 0xF7
// sits among the letters and is left alone, as is 0xDF, which has no capital in this code page.
std::string UpperText(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z')
            c = static_cast<char>(u - 32);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
            c = static_cast<char>(u - 32);
        else if (u == 0x9A || u == 0x9C || u == 0x9E)
            c = static_cast<char>(u - 16);
        else if (u == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return out;
}

// The account number is cleaned once and kept both raised and as typed. The values must follow the
// field order of BankPractice: all four are strings, so a swap would still compile.
BankPractice BankPracticeOf(const store::PracticeSettings& practice) {
    const std::string account = BankFieldText(practice.BankAccountNumber);
    return {BankFieldText(practice.BankSortCode), UpperText(account), BankFieldText(practice.BankAccountName),
            account};
}

// A penny in single precision widens to about 0.0099999998, which would fail the 0.01 test in
// CollectBankPayments; the outer rounding brings it back to 0.01. The printouts take their amounts
// from here as well, so they show the same pence as the file.
double BankAmount(const store::MonthlyRecord& m, const store::MonthSummary& summary) {
    // Held as the nearest double to the pence, so a stored penny is not taken for less than 0.01.
    return common::RoundToPence(common::RoundToPenceSingle(static_cast<float>(payrun::NetPay(m, summary))));
}

std::vector<BankPayment> CollectBankPayments(const store::DataSet& data, int period, int group,
                                             int singleEmployee) {
    std::vector<BankPayment> out;
    // A number outside the range means no single employee was chosen, and the whole group is
    // gathered.
    const bool single = singleEmployee >= 1 && singleEmployee <= store::MaxEmployees;
    auto employees = data.OpenEmployeeFile();
    auto monthly = data.OpenMonthlyFile();
    for (int e = single ? singleEmployee : 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(employees, e);
        store::MonthSummary summary;
        const auto m = data.ReadMonthlyRecord(monthly, e, period, &summary);
        // The employee, the month and the bank details must all be marked in use. The category
        // comes from the monthly record, so the group is judged by what applied in that month.
        if (store::InUse(r.InUse) && store::InUse(m.InUse) && store::InUse(r.BankDetailsPresent) &&
            GroupAdmits(single ? 0 : group, m.PayCategory)) {
            const double amount = BankAmount(m, summary);
            // Leaves out zero and negative net pay as well as fractions of a penny.
            if (amount >= 0.01) {
                BankPayment p;
                p.Employee = e;
                p.SortCode = BankFieldText(r.SortCode.Trimmed());
                p.AccountNumber = UpperText(BankFieldText(r.AccountNumber.Trimmed()));
                p.AccountName = BankFieldText(r.AccountName.Trimmed());
                // A building society account is identified by its roll number, which may come out
                // empty. The plain word "SALARY" is also what format 5 tests for when it writes
                // the reference.
                p.Reference =
                    r.IsBuildingSociety == 1 ? UpperText(BankFieldText(r.RollNumber.Trimmed())) : "SALARY";
                p.BACSReference = BankFieldText(r.BACSReference.Trimmed());
                p.Amount = amount;
                out.push_back(p);
            }
        }
        // Stands outside the tests so that a single employee who is not payable also ends the
        // loop, giving an empty list.
        if (single) break;
    }
    return out;
}

// Rounding the running sum before each addition stops binary fractions from building up over a
// long list.
double BankTotal(const std::vector<BankPayment>& payments) {
    double total = 0;
    for (const auto& p : payments)
        total = common::RoundToPence(total) + common::RoundToPenceSingle(static_cast<float>(p.Amount));
    return common::RoundToPence(total);
}

// Each case writes one layout or a family sharing it. The total and count come from the same list
// as the payment lines, so trailers agree with the lines above them.
std::string BankFileText(int format, const std::vector<BankPayment>& payments, const BankPractice& practice,
                         const BankFileStamp& stamp) {
    std::string out;
    const double total = BankTotal(payments);
    const std::string count = std::to_string(payments.size());
    const auto& date = stamp.PaymentDate;
    switch (format) {
    case 1:
        // Two digits of the year and three of the day in the year: 1 February 2025 gives "UHL1
        // 25032".
        Line(out, "UHL1 " + TwoDigits(date.Year) + Zero(std::to_string(DayOfYear(date)), 3));
        for (const auto& p : payments)
            Line(out, FixedPaymentRecord(p, practice, "000"));
        // The balancing record has the payment record's columns, with the practice's account on
        // both sides and the total as its amount. "CONTRA" starts at column 65, where
        // ReadBankFileText looks for the end of the payments.
        Line(out, Left(practice.SortCode, 6) + Left(practice.AccountNumber, 8) + "099" +
                      Left(practice.SortCode, 6) + Left(practice.AccountNumber, 8) + "    " +
                      Pence(total, 11) + Left("SALARIES", 18) + Left("CONTRA", 18) + std::string(18, ' '));
        Line(out, "UTL1" + Pence(total, 13) + Pence(total, 13) + "0000001" + Zero(count, 7));
        break;
    case 4:
    case 8:
    case 10:
        // These formats hold payment records alone, without opening or closing lines, and differ
        // from format 1 in the code at columns 15-17.
        for (const auto& p : payments)
            Line(out, FixedPaymentRecord(p, practice, "099"));
        break;
    case 2:
        Line(out, "1" + Left(stamp.FileName, 12) + Ymd(stamp.Today) + Hms(stamp));
        // Payee sort code falls at 16-21, account at 22-29, pence at 30-44 and name at 53-70, the
        // columns RoylineEntry reads. The leading 1, 3 or 9 tells the opening, payment and closing
        // lines apart.
        for (const auto& p : payments)
            Line(out, "3" + Left(practice.SortCode, 6) + Left(practice.AccountNumber, 8) +
                          Left(p.SortCode, 6) + Left(p.AccountNumber, 8) + Pence(p.Amount, 15) + Ymd(date) +
                          Left(UpperText(p.AccountName), 18) + Left("SALARY", 35) + Left(p.Reference, 18));
        Line(out, "9" + Zero(count, 5) + Pence(total, 15));
        break;
    case 11:
        // The opening and closing lines are filled out to 124 characters, the length the payment
        // fields add up to.
        Line(out, Left("1" + Left(UpperText(stamp.FileName), 12) + Ymd(stamp.Today) + Hms(stamp), 124));
        for (const auto& p : payments)
            Line(out, "3" + Zero(practice.AccountNumber, 8) + Left(practice.SortCode, 6) +
                          Left("Salary", 35) + Zero(p.AccountNumber, 9) + Left(p.SortCode, 6) +
                          Left(UpperText(p.AccountName), 18) + Left(p.Reference, 18) + Pence(p.Amount, 15) +
                          Ymd(date));
        Line(out, Left("9" + Zero(count, 5) + Pence(total, 15), 124));
        break;
    case 3:
    case 7:
    case 9:
        for (const auto& p : payments)
            Line(out, Quoted(Cut(p.AccountName, 18)) + "," + Quoted(p.Reference) + "," + Quoted(p.SortCode) +
                          "," + Quoted(Left(p.AccountNumber, 8)) + "," + Quoted(Decimal(p.Amount)) + "," +
                          Quoted("0") + "," + Quoted("99"));
        break;
    case 5:
        Line(out, "$FN:1");
        Line(out, "$FT:" + Decimal(total));
        Line(out, "$DS");
        Line(out, "F01:" + Left(practice.AccountNumber, 8));
        Line(out, "F02:" + TwoDigits(date.Day) + TwoDigits(date.Month) + TwoDigits(date.Year));
        Line(out, "F03:SALARY");
        Line(out, "F04:" + count);
        Line(out, "F05:" + Decimal(total));
        for (const auto& p : payments) {
            // A payment is always seven lines from "$LS" to "$LE"; the reader checks for "$LE" six
            // items on and steps by seven, so a line added here must be counted there.
            Line(out, "$LS");
            Line(out, "S01:" + Left(p.AccountNumber, 8));
            Line(out, "S02:" + p.SortCode);
            Line(out, "S03:" + Left(p.AccountName, 18));
            Line(out, "S04:" + Decimal(p.Amount));
            Line(out, "S05:" + (p.Reference == "SALARY" ? p.Reference : Left(p.Reference, 18)));
            Line(out, "$LE");
        }
        Line(out, "$DE");
        break;
    case 6:
        for (const auto& p : payments)
            Line(out, DashedSortCode(p.SortCode) + "," + Left(p.AccountNumber, 8) + "," +
                          UpperText(p.AccountName) + "," + Decimal(p.Amount) + "," + p.Reference);
        break;
    case 12:
        // The comma at the end of the line is part of the layout: the reader counts an empty fifth
        // item after it.
        for (const auto& p : payments)
            Line(out, Quoted(Cut(UpperText(p.AccountName), 18)) + "," + Quoted(DashedSortCode(p.SortCode)) +
                          "," + Quoted(Cut(p.AccountNumber, 8)) + "," + Decimal(p.Amount) + ",");
        break;
    case 13: {
        // Twelve headings for twelve items a payment, so the reader can skip the heading as if it
        // were one record.
        Line(
            out,
            "DebitDate,BankRef,DBAcNo,DBAcType,DBSC,BenName,BenAcNo,BenAcType,BenSC,BenRef,Amount,RemAdvReq");
        const std::string debitDate =
            TwoDigits(date.Day) + "/" + TwoDigits(date.Month) + "/" + TwoDigits(date.Year);
        for (const auto& p : payments) {
            const std::string& ref = p.BACSReference;
            // Keeps the last four characters, so "AB12345" gives "2345"; a shorter reference goes
            // in whole.
            const std::string bankRef = store::Trim(ref.size() > 4 ? ref.substr(ref.size() - 4) : ref);
            Line(out, debitDate + "," + bankRef + "," + practice.AccountNumberAsTyped + ",00," +
                          practice.SortCode + "," + Cut(UpperText(p.AccountName), 20) + "," +
                          p.AccountNumber + ",00," + p.SortCode + "," + p.Reference + "," +
                          Decimal(p.Amount) + ",N");
        }
        break;
    }
    case 14:
    case 17:
        for (const auto& p : payments)
            Line(out, Quoted(DashedSortCode(p.SortCode)) + "," + Quoted(UpperText(p.AccountName)) + "," +
                          Quoted(Left(p.AccountNumber, 8)) + "," + Quoted(Decimal(p.Amount)) + "," +
                          Quoted(p.Reference) + "," + Quoted("99"));
        break;
    case 15:
        for (const auto& p : payments)
            Line(out, Quoted(UpperText(p.AccountName)) + "," + Quoted(p.SortCode) + "," +
                          Quoted(Left(p.AccountNumber, 8)) + "," + Decimal(p.Amount) + "," +
                          Quoted(p.Reference));
        break;
    case 16: {
        const std::string paymentDate =
            TwoDigits(date.Day) + TwoDigits(date.Month) + std::to_string(date.Year);
        for (const auto& p : payments) {
            // Eighty items, empty unless set below. The indexes count from 0 while the reader
            // counts from 1, so the amount in f[16] is its item 17.
            std::vector<std::string> f(80);
            f[3] = "01";
            f[8] = "SALARY";
            f[12] = practice.SortCode + Zero(practice.AccountNumber, 8);
            f[16] = Decimal(p.Amount);
            f[18] = paymentDate;
            f[24] = p.SortCode;
            f[30] = p.AccountNumber;
            f[32] = UpperText(p.AccountName);
            f[36] = p.Reference;
            std::string line;
            // A comma goes before each item but the first, and the empty items at the end still
            // get theirs; without them the reader would not find 80 items for the payment.
            for (std::size_t i = 0; i < f.size(); ++i)
                line += (i ? "," : "") + f[i];
            Line(out, line);
        }
        break;
    }
    default:
        break;
    }
    return out;
}

namespace {

// The read-back agrees with a payment when it names the same account, sort code and amount, and its
// name is the start of the payment's name (formats cut names to their width).
bool Agrees(const BankFileEntry& e, const BankPayment& p) {
    // Most formats come back with hyphens in the sort code while the payment holds bare digits:
    // "12-34-56" has to match "123456".
    auto digits = [](const std::string& s) {
        std::string d;
        for (char c : s)
            if (c != '-') d += c;
        return d;
    };
    const std::string account =
        e.AccountNumber.size() > 8 ? e.AccountNumber.substr(e.AccountNumber.size() - 8) : e.AccountNumber;
    // Some formats write the name in capitals and others as stored, so both sides are raised
    // before they are compared.
    const std::string name = UpperText(e.AccountName);
    return account == store::Trim(p.AccountNumber.substr(0, 8)) && digits(e.SortCode) == p.SortCode &&
           std::llround(e.Amount * 100) == std::llround(p.Amount * 100) &&
           UpperText(p.AccountName).compare(0, name.size(), name) == 0;
}

} // namespace

BankFileWriteResult WriteBankFile(const platform::Folder& data, const platform::Folder& folder,
                                  const std::string& name, int format,
                                  const std::vector<BankPayment>& payments, const std::string& text) {
    BankFileWriteResult result;
    try {
        store::JudgeOutputIn(data, folder, name);
        store::OutputFile out(data, folder, name);
        out.Write(text);
        // Reads the temporary file, since the named file still holds its old contents at this
        // point.
        const auto back = ReadBankFile(folder, out.TemporaryName(), format);
        // The counts are compared first, so the loop below can index both lists by the same i; the
        // first mismatch ends it.
        bool agree = back.Status == BankReadStatus::Read && back.Entries.size() == payments.size();
        for (std::size_t i = 0; agree && i < payments.size(); ++i)
            agree = Agrees(back.Entries[i], payments[i]);
        // Returning before PutInPlace is what leaves the named file untouched.
        if (!agree) {
            result.ReadBackFailed = true;
            result.Error = "The file read back does not hold the payments meant.";
            return result;
        }
        out.PutInPlace();
    } catch (const std::exception& e) {
        result.Error = e.what();
        return result;
    }
    result.Written = true;
    return result;
}

} // namespace views
