#include "store/DataSet.h"
#include "store/KeptOpenRecords.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

#include "common/Dates.h"
#include "common/Rounding.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "store/ItemFile.h"
#include "store/Tables.h"

namespace store {

namespace {

void CheckEmployee(int employee) {
    if (employee < 1 || employee > MaxEmployees)
        throw StoreError("Employee number " + std::to_string(employee) + " is outside 1 to 120.");
}
void CheckMonth(int period) {
    if (period < 1 || period > 12)
        throw StoreError("Tax month " + std::to_string(period) + " is outside 1 to 12.");
}

bool StartsWith(const std::string& s, char c) {
    return !s.empty() && s[0] == c;
}

// The small files of one number a line are never larger than this; a larger one is damage.
constexpr std::uintmax_t MaxSmallFileBytes = 64 * 1024;

// The first number of a text file's contents, surrounding blanks ignored: plain digits only (no sign,
// point, exponent or hexadecimal) within the range given.
bool FirstNumber(const std::string& text, double& value, double low, double high) {
    std::istringstream in(text);
    std::string word;
    if (!(in >> word) || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return ParsePlainNumber(word, value) && value >= low && value <= high;
}

void ResetMonthlyPost(MonthlyRecord& m, int i) {
    SetInUse(m.PostInUse[i], false);
    m.PostBudgetHead[i] = 0;
    m.PostSalary[i] = 0;
    m.PostCashAdjustment[i] = 0;
    m.PostReliefPayment[i] = 0;
    m.PostHoursPerWeek[i] = 0;
    m.PostRatePerHour[i] = 0;
    m.PostOvertimePay[i] = 0;
    m.PostApprovedOvertimePay[i] = 0;
    m.PostUnapprovedOvertimePay[i] = 0;
    m.PostApprovedOvertimeHours[i] = 0;
    m.PostUnapprovedOvertimeHours[i] = 0;
    m.PostApprovedOvertimeRate[i] = 0;
    m.PostUnapprovedOvertimeRate[i] = 0;
}

void ApplyEmployeeReadRules(EmployeeRecord& r, TaxCodeFlags* flags) {
    if (!common::IsValidDate(r.IncrementDate.Trimmed())) r.IncrementDate.Blank();
    if (r.EmployeeType == 2) {
        for (int i = 0; i < 5; ++i) {
            EmployeePost& p = r.Posts[i];
            if (InUse(p.InUse)) continue;
            const Marker marker = p.InUse; // the reader keeps the marker as stored
            ResetPayElement(r, i + 1);
            p.InUse = marker;
            p.BudgetHead = i == 0 ? 1 : 0;
        }
    }
    if (!InUse(r.BankDetailsPresent)) {
        r.BankName.Blank();
        r.BranchName.Blank();
        r.SortCode.Blank();
        r.AccountNumber.Blank();
        r.AccountName.Blank();
        r.BACSReference.Blank();
    }
    if (flags) *flags = ParseTaxCode(r.TaxCode);
    r.RegistrarMonthlySuperannuation = common::RoundHalfDownToPenceSingle(r.RegistrarMonthlySuperannuation);
}

} // namespace

TaxCodeFlags ParseTaxCode(const FixedText<6>& stored) {
    std::string t = stored.Trimmed();
    std::string code = StartsWith(t, 'S') ? t.substr(1) : stored.Str();
    std::string c = Trim(code);
    const std::string upper = platform::AsciiUpper(c);
    TaxCodeFlags f;
    // The number is its leading digits, whatever follows them ("12A" of "12AL" is 12); none gives 0.
    auto number = [](const std::string& s) {
        long v = 0;
        for (char ch : Trim(s)) {
            if (ch < '0' || ch > '9') break;
            if (v < 100000000) v = v * 10 + (ch - '0');
        }
        return static_cast<int>(v);
    };
    if (upper == "NT" || upper == "NI") {
        f.TaxCodeNT = 1;
    } else if (upper == "BR") {
        f.TaxCodeBR = 1;
    } else if (StartsWith(c, 'D')) {
        f.TaxCodeNumber = 0;
    } else if (StartsWith(c, 'K')) {
        f.TaxCodeK = 1;
        f.TaxCodeNumber = number(c.substr(1));
    } else if (!c.empty()) {
        f.TaxCodeNumber = number(c.substr(0, c.size() - 1));
    }
    return f;
}

int EmployeeRecordNumber(int employee) {
    CheckEmployee(employee);
    return employee;
}
int MonthlyRecordNumber(int employee, int period) {
    CheckEmployee(employee);
    CheckMonth(period);
    return (period - 1) * MaxEmployees + employee;
}
int TotalsRecordNumber(int employee, int period) {
    CheckEmployee(employee);
    if (period < 0 || period > 12)
        throw StoreError("Tax period " + std::to_string(period) + " is outside 0 to 12.");
    return period * MaxEmployees + employee;
}
int TempAdjustmentRecordNumber(int employee, int period) {
    CheckEmployee(employee);
    CheckMonth(period);
    return period * MaxEmployees + employee - 119;
}

MonthSummary SummariseMonth(const MonthlyRecord& m, const MonthSummary& previous) {
    using common::RoundToPenceSingle;
    MonthSummary s;
    auto addPost = [&](int i) {
        s.MonthSalaryTotal += RoundToPenceSingle(m.PostSalary[i]);
        s.MonthCashAdjustmentTotal += RoundToPenceSingle(m.PostCashAdjustment[i]);
        s.MonthReliefPaymentTotal += RoundToPenceSingle(m.PostReliefPayment[i]);
        s.MonthOvertimeTotal += RoundToPenceSingle(m.PostOvertimePay[i]);
        s.MonthOvertimeRate1Total += RoundToPenceSingle(m.PostApprovedOvertimePay[i]);
        s.MonthOvertimeRate2Total += RoundToPenceSingle(m.PostUnapprovedOvertimePay[i]);
        s.MonthOvertimeRate1Hours += RoundToPenceSingle(m.PostApprovedOvertimeHours[i]);
        s.MonthOvertimeRate2Hours += RoundToPenceSingle(m.PostUnapprovedOvertimeHours[i]);
    };
    switch (m.PayCategory) {
    case 1:
    case 3:
        s.MonthSalaryTotal = RoundToPenceSingle(m.PostSalary[0]);
        s.MonthCashAdjustmentTotal = RoundToPenceSingle(m.PostCashAdjustment[0]);
        s.MonthReliefPaymentTotal = RoundToPenceSingle(m.PostReliefPayment[0]);
        s.MonthOvertimeTotal = RoundToPenceSingle(m.PostOvertimePay[0]);
        s.MonthOvertimeRate1Total = RoundToPenceSingle(m.PostApprovedOvertimePay[0]);
        s.MonthOvertimeRate2Total = RoundToPenceSingle(m.PostUnapprovedOvertimePay[0]);
        s.MonthOvertimeRate1Hours = m.PostApprovedOvertimeHours[0];
        s.MonthOvertimeRate2Hours = m.PostUnapprovedOvertimeHours[0];
        break;
    case 2:
        for (int i = 0; i < 5; ++i)
            if (m.PostInUse[i][0] == InUseMarker) addPost(i);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        s.MonthSalaryTotal = RoundToPenceSingle(m.PostSalary[0]);
        break;
    default:
        s = previous;
    }
    return s;
}

void BlankFieldsForEmployeeType(EmployeeRecord& r) {
    auto postsTwoToFiveReset = [&] {
        for (int post = 2; post <= 5; ++post)
            ResetPayElement(r, post);
    };
    auto postOneHoursCleared = [&] {
        r.Posts[0].HoursPerWeek = 0;
        r.Posts[0].RatePerHour = 0;
        r.Posts[0].OvertimeRate = 0;
    };
    auto showFlags = [&] {
        r.ShowPostsSeparately = 0;
        r.ShowRatePerHour = 0;
    };
    auto extrasCleared = [&] {
        for (ExtraPayment& e : r.ExtraPayments)
            e = ExtraPayment{};
        for (ExtraDeduction& d : r.ExtraDeductions)
            d = ExtraDeduction{};
    };
    auto pensionableFlagsCleared = [&] {
        for (ExtraPayment& e : r.ExtraPayments)
            e.Pensionable = 0;
        for (ExtraDeduction& d : r.ExtraDeductions)
            d.BeforePension = 0;
    };
    auto fourAmounts = [&] {
        r.PartnerMonthlyDrawings = 0;
        r.RegistrarMonthlySuperannuation = 0;
        r.AssistantMonthlyPension = 0;
        r.RegistrarCarAllowance = 0;
    };

    switch (r.EmployeeType) {
    case 1:
        fourAmounts();
        postsTwoToFiveReset();
        r.ShowPostsSeparately = 0;
        break;
    case 2:
        fourAmounts();
        for (int post = 1; post <= 5; ++post)
            if (!InUse(r.Posts[post - 1].InUse)) ResetPayElement(r, post);
        break;
    case 3:
        r.Posts[0].MonthlySalary = 0;
        postOneHoursCleared();
        postsTwoToFiveReset();
        fourAmounts();
        showFlags();
        extrasCleared();
        ClearPension(r);
        break;
    case 4:
        postOneHoursCleared();
        postsTwoToFiveReset();
        for (EmployeePost& p : r.Posts)
            p.BudgetHead = 0;
        r.PartnerMonthlyDrawings = 0;
        r.AssistantMonthlyPension = 0;
        showFlags();
        ClearPension(r);
        pensionableFlagsCleared();
        break;
    case 5:
        postOneHoursCleared();
        postsTwoToFiveReset();
        showFlags();
        fourAmounts();
        break;
    case 6:
        postOneHoursCleared();
        postsTwoToFiveReset();
        showFlags();
        r.PartnerMonthlyDrawings = 0;
        r.RegistrarMonthlySuperannuation = 0;
        r.RegistrarCarAllowance = 0;
        ClearPension(r);
        pensionableFlagsCleared();
        break;
    case 7:
        showFlags();
        r.DateStarted.Blank();
        r.IncrementDate.Blank();
        r.NINumber.Blank();
        r.TaxCode.Blank();
        r.PreviousPIWEndDate.Blank();
        r.HANumber.Blank();
        r.NICategory = 0;
        r.Week1Month1 = 0;
        r.SSPQualifyingDays = 0;
        r.WorkPattern.fill(0);
        r.PreviousPIWWaitingDaysLeft = 0;
        r.StudentLoan = 0;
        for (int post = 1; post <= 5; ++post)
            ResetPayElement(r, post);
        r.RegistrarCarAllowance = 0;
        r.PreviousEmploymentPay = 0;
        r.PreviousEmploymentTax = 0;
        extrasCleared();
        ClearPension(r);
        r.RegistrarMonthlySuperannuation = 0;
        r.AssistantMonthlyPension = 0;
        break;
    default:
        break;
    }
}

int IncentiveOptionToOffer(int stored, int incentiveQualified) {
    if (stored >= 1 && stored <= 4) return stored;
    return incentiveQualified == 1 ? 2 : 1;
}

std::string EmployeeFullName(const EmployeeRecord& r) {
    return r.Forename.Trimmed() + " " + r.Surname.Trimmed();
}

DataSet::DataSet(const platform::Folder& folder)
    : handle_(std::shared_ptr<const platform::Folder>(std::shared_ptr<void>(), &folder)) {}

const std::filesystem::path& DataSet::Path() const {
    static const std::filesystem::path none;
    return handle_ ? handle_->Path() : none;
}

const platform::Folder& DataSet::Handle() const {
    if (!handle_) throw platform::FileError("The data folder is not open");
    return *handle_;
}

std::string DataSet::Name(const std::string& name) const {
    return Handle().Find(name);
}

RecordFile DataSet::Records(const std::string& name, int recordLength) const {
    return RecordFile(handle_, Name(name), recordLength);
}

bool DataSet::Has(const std::string& name) const {
    return Handle().HasFile(Name(name));
}

void DataSet::Remove(const std::string& name) const {
    const platform::Folder& folder = Handle();
    const std::string found = folder.Find(name);
    struct stat st {};
    if (folder.Stat(found, st) != 0 && errno == ENOENT) return;
    if ((S_ISDIR(st.st_mode) ? folder.RemoveEmptyFolder(found) : folder.Unlink(found)) != 0 &&
        errno != ENOENT)
        throw platform::FileError("The file " + found + " could not be removed: " + std::strerror(errno));
    folder.Sync();
}

RecordFile DataSet::OpenEmployeeFile() const {
    return Records("Employee.p07", EmployeeRecordLength);
}
RecordFile DataSet::OpenMonthlyFile() const {
    return Records("Monthly.p07", MonthlyRecordLength);
}

EmployeeRecord DataSet::ReadEmployeeRecordRaw(int employee) const {
    RecordFile f = OpenEmployeeFile();
    return f.Read<EmployeeRecord>(EmployeeRecordNumber(employee));
}

EmployeeRecord DataSet::ReadEmployeeRecord(int employee, TaxCodeFlags* flags) const {
    RecordFile f = OpenEmployeeFile();
    return ReadEmployeeRecord(f, employee, flags);
}

EmployeeRecord DataSet::ReadEmployeeRecord(RecordFile& open, int employee, TaxCodeFlags* flags) const {
    EmployeeRecord r = open.Read<EmployeeRecord>(EmployeeRecordNumber(employee));
    if (!InUse(r.InUse)) {
        ClearEmployeeRecord(r); // the tax-code flags keep the previous employee's values
        return r;
    }
    ApplyEmployeeReadRules(r, flags);
    return r;
}

void DataSet::WriteEmployeeRecord(int employee, EmployeeRecord& record) const {
    RecordFile f = OpenEmployeeFile();
    store::WriteEmployeeRecord(f, employee, record);
}

void WriteEmployeeRecord(RecordFile& open, int employee, EmployeeRecord& record) {
    BlankFieldsForEmployeeType(record);
    open.Write(EmployeeRecordNumber(employee), record);
}

int DataSet::CountEmployees(bool includeLeavers) const {
    RecordFile f = OpenEmployeeFile();
    int count = 0;
    for (int e = 1; e <= MaxEmployees; ++e) {
        EmployeeRecord r = f.Read<EmployeeRecord>(e);
        if (!InUse(r.InUse)) continue;
        if (!includeLeavers && !r.LeavingDate.IsBlank()) continue;
        ++count;
    }
    return count;
}

MonthlyRecord DataSet::ReadMonthlyRecord(int employee, int period, MonthSummary* summary) const {
    RecordFile f = OpenMonthlyFile();
    return ReadMonthlyRecord(f, employee, period, summary);
}

MonthlyRecord DataSet::ReadMonthlyRecord(RecordFile& open, int employee, int period,
                                         MonthSummary* summary) const {
    MonthlyRecord m = open.Read<MonthlyRecord>(MonthlyRecordNumber(employee, period));
    if (!InUse(m.InUse)) {
        if (summary) *summary = MonthSummary{};
        return BlankMonthly();
    }
    auto kept = [](const Marker& mk) {
        unsigned char c = static_cast<unsigned char>(mk[0]);
        return c >= 200 && c <= 202;
    };
    if (m.PayCategory == 2) {
        for (int i = 0; i < 5; ++i)
            if (!kept(m.PostInUse[i])) ResetMonthlyPost(m, i);
    } else {
        for (int i = 1; i < 5; ++i)
            ResetMonthlyPost(m, i);
    }
    if (summary) *summary = SummariseMonth(m, *summary);
    return m;
}

void DataSet::WriteMonthlyRecord(int employee, int period, MonthlyRecord& record) const {
    RecordFile f = OpenMonthlyFile();
    store::WriteMonthlyRecord(f, employee, period, record);
}

void WriteMonthlyRecord(RecordFile& open, int employee, int period, MonthlyRecord& record) {
    open.Write(MonthlyRecordNumber(employee, period), record);
    SetInUse(record.InUse, false);
}

RecordFile OpenTotalsFile(const DataSet& data) {
    return data.Records("Totals.p07", TotalsRecordLength);
}

TotalsRecord DataSet::ReadEmployeeTotals(int employee, int period) const {
    RecordFile f = OpenTotalsFile(*this);
    return store::ReadEmployeeTotals(f, employee, period);
}

TotalsRecord ReadEmployeeTotals(RecordFile& open, int employee, int period) {
    for (int n = TotalsRecordNumber(employee, period); n > 0; n -= MaxEmployees) {
        TotalsRecord t = open.Read<TotalsRecord>(n);
        if (InUse(t.InUse)) return t;
    }
    return BlankTotals();
}

void DataSet::WriteEmployeeTotals(int employee, int period, const TotalsRecord& record) const {
    RecordFile f = OpenTotalsFile(*this);
    store::WriteEmployeeTotals(f, employee, period, record);
}

void WriteEmployeeTotals(RecordFile& open, int employee, int period, const TotalsRecord& record) {
    open.Write(TotalsRecordNumber(employee, period), record);
}

int DataSet::ReadCurrentTaxPeriod() const {
    std::string text;
    try {
        text = Handle().Read(Name("TaxPer.p07"), MaxSmallFileBytes);
    } catch (const platform::FileError&) {
        throw StoreError("The file TaxPer.p07 (the last calculated tax month) is missing or cannot be read.");
    }
    double v = 0;
    if (!FirstNumber(text, v, 0, 12) || v != std::floor(v))
        throw StoreError("The file TaxPer.p07 does not hold a tax month from 0 to 12.");
    return static_cast<int>(v);
}

void DataSet::WriteCurrentTaxPeriod(int period) const {
    if (period < 0 || period > 12)
        throw StoreError("Tax month " + std::to_string(period) + " is outside 0 to 12.");
    Handle().WriteWhole(Name("TaxPer.p07"), TaxPeriodFileContents(period), platform::Folder::Checks::Once);
}

std::optional<std::string> TemporaryMadeFor(const std::string& name) {
    return platform::TemporaryBase(name, platform::TemporarySuffix);
}

std::string TaxPeriodFileContents(int period) {
    return " " + std::to_string(period) + " \r\n";
}

std::string UnreadDataFileText(const std::string& name, const std::string& what, const std::string& why) {
    return "The file " + name + (what.empty() ? std::string() : " (" + what + ")") + " could not be read (" +
           why + "). Nothing has been written to it, nor anything made from it. Put right what stops it " +
           "being read (a failing disc, or no access to the file), or restore it from a backup, and try " +
           "again.";
}

std::string KeepDamagedFileAside(const platform::Folder& folder, const std::string& name) {
    std::string what = "every name for it is taken";
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = name + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        if (folder.MoveNew(name, folder, aside) == 0) {
            folder.Sync();
            return aside;
        }
        if (errno != EEXIST) {
            what = std::strerror(errno);
            break;
        }
    }
    throw platform::FileError("The damaged file " + name + " could not be renamed: " + what);
}

namespace {

// A small file of the data set as it stands: nothing when none stands under the name (defaults may be
// made), its text, or `damaged` set when it is far too large to be the file. One that stands but cannot
// be read throws UnreadDataFile.
std::optional<std::string> ReadSmallFile(const DataSet& data, const std::string& name, const char* what,
                                         bool& damaged) {
    damaged = false;
    const platform::Folder& folder = data.Handle();
    struct stat st {};
    if (folder.Stat(name, st) != 0 && errno == ENOENT) return std::nullopt;
    try {
        return folder.Read(name, MaxSmallFileBytes);
    } catch (const platform::FileTooLargeError&) {
        damaged = true;
        return std::string();
    } catch (const platform::FileError& e) {
        const auto* unread = dynamic_cast<const platform::FileUnreadError*>(&e);
        const bool stands = folder.Stat(name, st) == 0;
        // Gone between the look and the read: as missing.
        if (!unread && !stands && errno == ENOENT) return std::nullopt;
        throw UnreadDataFile(UnreadDataFileText(name, what,
                                                unread                           ? std::strerror(unread->Err)
                                                : stands && !S_ISREG(st.st_mode) ? "it is not a plain file"
                                                                                 : e.what()));
    }
}

} // namespace

EOYDataRead DataSet::ReadEOYData() const {
    EOYDataRead read;
    EOYDataRecord& d = read.Data;
    const std::string name = Name("EOYData.p07");
    bool damaged = false;
    const std::optional<std::string> text = ReadSmallFile(*this, name, "the end-of-year answers", damaged);
    if (text && !damaged) {
        std::istringstream in(*text);
        // Answers and options are small whole numbers; the three amounts are bounded like any pay.
        double v[13];
        for (int i = 0; i < 13 && !damaged; ++i) {
            const bool amount = i == 6 || i == 7 || i == 8;
            const double limit = amount ? 1e9 : 32767;
            std::string word;
            if (!(in >> word) || !ParsePlainNumber(word, v[i]) || std::fabs(v[i]) > limit ||
                (!amount && v[i] != std::floor(v[i])))
                damaged = true;
        }
        if (!damaged) {
            d.FreeOfTaxPayments = static_cast<int>(v[0]);
            d.ExpensesOrBenefits = static_cast<int>(v[1]);
            d.EmployeesOutOfUK = static_cast<int>(v[2]);
            d.EmployeesOutOfUKIncluded = static_cast<int>(v[3]);
            d.PayToThirdParty = static_cast<int>(v[4]);
            d.PayToThirdPartyIncluded = static_cast<int>(v[5]);
            d.StatutoryPayFunding = static_cast<float>(v[6]);
            d.TaxRefundAdvance = static_cast<float>(v[7]);
            d.TotalPaidToHMRC = v[8];
            d.P38ADue = static_cast<int>(v[9]);
            d.P11DDue = static_cast<int>(v[10]);
            d.IncentiveOption = static_cast<int>(v[11]);
            d.AcceptedSubmissionExists = static_cast<int>(v[12]);
            return read;
        }
    }
    std::string kept;
    if (damaged) {
        try {
            kept = KeepDamagedFileAside(Handle(), name);
        } catch (const platform::FileError& e) {
            throw StoreError("The end-of-year answers file " + name +
                             " is damaged, and it could not be kept " + "aside (" + e.what() +
                             "), so it has not been made again. Restore it from a " + "backup.");
        }
    }
    WriteEOYData(d);
    if (damaged)
        read.Notice = "The end-of-year answers file " + name + " was damaged. It has been kept as " + kept +
                      " and made again with every answer no or nought: enter them again.";
    return read;
}

void DataSet::WriteEOYData(const EOYDataRecord& d) const {
    // Plain decimals that read back exactly: 1234.56, not 1234.5599999999999; 0.00001, not 1e-05.
    std::string out;
    auto line = [&](const std::string& v) { out += v + "\r\n"; };
    line(std::to_string(d.FreeOfTaxPayments));
    line(std::to_string(d.ExpensesOrBenefits));
    line(std::to_string(d.EmployeesOutOfUK));
    line(std::to_string(d.EmployeesOutOfUKIncluded));
    line(std::to_string(d.PayToThirdParty));
    line(std::to_string(d.PayToThirdPartyIncluded));
    line(ShortestFloat32(d.StatutoryPayFunding));
    line(ShortestFloat32(d.TaxRefundAdvance));
    line(ShortestFloat64(d.TotalPaidToHMRC));
    line(std::to_string(d.P38ADue));
    line(std::to_string(d.P11DDue));
    line(std::to_string(d.IncentiveOption));
    line(std::to_string(d.AcceptedSubmissionExists));
    Handle().WriteWhole(Name("EOYData.p07"), out, platform::Folder::Checks::Once);
}

int DataSet::ReadEOYSubmissionCount() const {
    const std::string name = Name("EOYNumberofSubmissions.p07");
    bool damaged = false;
    const std::optional<std::string> text =
        ReadSmallFile(*this, name, "the count of end-of-year submissions", damaged);
    double v = 0;
    if (text && !damaged && FirstNumber(*text, v, 0, 9999) && v == std::floor(v)) return static_cast<int>(v);
    if (text) {
        try {
            KeepDamagedFileAside(Handle(), name);
        } catch (const platform::FileError& e) {
            throw StoreError("The count of end-of-year submissions " + name +
                             " is damaged, and it could not " + "be kept aside (" + e.what() +
                             "), so it has not been made again. Restore it " + "from a backup.");
        }
    }
    Handle().WriteWhole(name, "0\r\n", platform::Folder::Checks::Once);
    return 0;
}

ReimbursementRecord DataSet::ReadReimbursementRecord(int n) const {
    if (n < 1 || n > 8) throw StoreError("Summary layout " + std::to_string(n) + " is outside 1 to 8.");
    RecordFile f = Records("Payreim.dat", ReimbursementRecordLength);
    return f.Read<ReimbursementRecord>(n);
}

std::vector<P38AEmployeeRecord> DataSet::ReadP38AEntries() const {
    RecordFile f = Records("EOYP38AData.p07", P38AEmployeeRecordLength);
    std::vector<P38AEmployeeRecord> entries;
    for (int n = 1; n <= MaxP38AEntries; ++n) {
        P38AEmployeeRecord r = f.Read<P38AEmployeeRecord>(n);
        if (!InUse(r.InUse)) break;
        entries.push_back(r);
    }
    return entries;
}

void DataSet::WriteReimbursementRecords(const std::array<ReimbursementRecord, 8>& records) const {
    const std::string name = Name("Payreim.dat");
    std::string bytes;
    // Whatever stands under the name is read (a link is refused there), so nothing after record 8 is lost.
    struct stat st {};
    if (Handle().Stat(name, st) == 0)
        bytes = Handle().Read(name, 1024 * 1024);
    else if (errno != ENOENT)
        platform::FailFile(Handle().Path() / name, "read", errno);
    const size_t length = static_cast<size_t>(ReimbursementRecordLength);
    if (bytes.size() < 8 * length) bytes.resize(8 * length, '\0');
    for (size_t i = 0; i < 8; ++i)
        LayoutOf<ReimbursementRecord>().Encode(&records[i],
                                               reinterpret_cast<unsigned char*>(bytes.data() + i * length));
    Handle().WriteWhole(name, bytes, platform::Folder::Checks::Once);
}

namespace {
void CheckRange(int n, int low, int high, const char* file) {
    if (n < low || n > high)
        throw StoreError(std::string("Record ") + std::to_string(n) + " of " + file + " is outside " +
                         std::to_string(low) + " to " + std::to_string(high) + ".");
}
int ChequeRecordNumber(int employee, int month) {
    CheckMonth(month);
    CheckRange(employee, 1, 121, "payref.dat");
    return employee == 121 ? month * 121 : (month - 1) * 121 + employee;
}
} // namespace

AccountsLinkHeader DataSet::ReadAccountsLinkHeader(int n) const {
    CheckRange(n, 1, 3, "payacc.dat");
    return Records("payacc.dat", AccountsLinkRecordLength).Read<AccountsLinkHeader>(n);
}
AccountsLinkRecord DataSet::ReadAccountsLinkRecord(int n) const {
    CheckRange(n, 4, 127, "payacc.dat");
    return Records("payacc.dat", AccountsLinkRecordLength).Read<AccountsLinkRecord>(n);
}
void DataSet::WriteAccountsLinkHeader(int n, const AccountsLinkHeader& header) const {
    CheckRange(n, 1, 3, "payacc.dat");
    Records("payacc.dat", AccountsLinkRecordLength).Write(n, header);
}
void DataSet::WriteAccountsLinkRecord(int n, const AccountsLinkRecord& record) const {
    CheckRange(n, 4, 127, "payacc.dat");
    Records("payacc.dat", AccountsLinkRecordLength).Write(n, record);
}
ChequeNumberRecord DataSet::ReadChequeNumber(int employee, int month) const {
    return Records("payref.dat", ChequeNumberRecordLength)
        .Read<ChequeNumberRecord>(ChequeRecordNumber(employee, month));
}
void DataSet::WriteChequeNumber(int employee, int month, const ChequeNumberRecord& record) const {
    Records("payref.dat", ChequeNumberRecordLength).Write(ChequeRecordNumber(employee, month), record);
}
ScheduleBreakRecord DataSet::ReadScheduleBreak(int n) const {
    CheckRange(n, 1, 8400, "Sched07.dat");
    return Records("Sched07.dat", ScheduleBreakRecordLength).Read<ScheduleBreakRecord>(n);
}
void DataSet::WriteScheduleBreak(int n, const ScheduleBreakRecord& record) const {
    CheckRange(n, 1, 8400, "Sched07.dat");
    Records("Sched07.dat", ScheduleBreakRecordLength).Write(n, record);
}

RecordFile OpenTempAdjustmentFile(const DataSet& data) {
    return data.Records("Tempadj.p07", TempAdjustmentRecordLength);
}

TempAdjustmentHeader DataSet::ReadTempAdjustmentHeader() const {
    RecordFile f = OpenTempAdjustmentFile(*this);
    return f.Read<TempAdjustmentHeader>(1);
}

bool DataSet::MonthAdjustmentsSaved(int period) const {
    CheckMonth(period);
    return ReadTempAdjustmentHeader().MonthFlags[static_cast<size_t>(period - 1)] == InUseMarker;
}

void DataSet::SetMonthAdjustmentFlag(int period, bool saved) const {
    RecordFile f = OpenTempAdjustmentFile(*this);
    store::SetMonthAdjustmentFlag(f, period, saved);
}

void SetMonthAdjustmentFlag(RecordFile& open, int period, bool saved) {
    CheckMonth(period);
    std::vector<unsigned char> bytes(TempAdjustmentRecordLength);
    open.ReadBytes(1, bytes.data()); // the other flags and the filler keep what they hold
    bytes[static_cast<size_t>(period - 1)] = static_cast<unsigned char>(saved ? InUseMarker : FreeMarker);
    open.WriteBytes(1, bytes.data());
}

TempAdjustmentRecord DataSet::ReadTempAdjustment(int employee, int period) const {
    RecordFile f = OpenTempAdjustmentFile(*this);
    return store::ReadTempAdjustment(f, employee, period);
}

TempAdjustmentRecord ReadTempAdjustment(RecordFile& open, int employee, int period) {
    return open.Read<TempAdjustmentRecord>(TempAdjustmentRecordNumber(employee, period));
}

void DataSet::WriteTempAdjustment(int employee, int period, const TempAdjustmentRecord& record) const {
    RecordFile f = OpenTempAdjustmentFile(*this);
    store::WriteTempAdjustment(f, employee, period, record);
}

void WriteTempAdjustment(RecordFile& open, int employee, int period, const TempAdjustmentRecord& record) {
    open.Write(TempAdjustmentRecordNumber(employee, period), record);
}

void DataSet::ClearTempAdjustmentFile() const {
    // Written whole to a temporary file and renamed, so a failure leaves the old file.
    const TempAdjustmentRecord blank = BlankAdjustment();
    std::string bytes(static_cast<size_t>(TempAdjustmentRecordLength) * 1441, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (int n = 1; n <= 1441; ++n)
        TempAdjustmentLayout().Encode(&blank, out + (n - 1) * TempAdjustmentRecordLength);
    Handle().WriteWhole(Name("Tempadj.p07"), bytes, platform::Folder::Checks::Once);
}

} // namespace store
