/*
 * Writes one month's payroll payments to a file for the accounts program. RunAccountsTransfer
 * drives the run: it builds the list of people to transfer, stops if an entry is undefined, and
 * finds the target folder. It then stores the cheque numbers, has the SSP recovery apportioned and
 * works the amounts out from the month's records. List position ties everything together: the
 * names, employee numbers, cheques and amounts are parallel sequences, with the PAYE cheque one
 * place after the last employee. Amounts are summed as rounded pounds and leave the calculation as
 * whole pence, which TransferFileBytes encodes into fixed records.
 */
#include "accounts/AccountsTransfer.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "accounts/AccountsLink.h"
#include "accounts/AccountsLinkFiles.h"
#include "accounts/ChequeNumbers.h"
#include "common/DateText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "payrun/NetPay.h"
#include "payrun/SSPRecovery.h"
#include "platform/FileSystem.h"
#include "store/OutputFile.h"
#include "store/Tables.h"

namespace accounts {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Compared with an employee's EmployeeType and also with the PayCategory of a month's record.
constexpr int PartnerType = 7;
constexpr int RegistrarType = 4;

// Cuts as well as fills: resize drops whatever lies beyond the width.
std::string Fit(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// Tax month 1 is April, so 1 gives 4 and 9 gives 12; months 10 to 12 wrap round to 1 to 3.
int CalendarMonth(int month) {
    return month <= 9 ? month + 3 : month - 9;
}
// Tax months 10 to 12 fall in January to March and so take the tax year's end year. The split at 9
// must stay the same as in CalendarMonth, or file names and dates would pair a month with the
// wrong year.
int CalendarYear(int month) {
    return std::stoi(month <= 9 ? store::TaxYearStartYear : store::TaxYearEndYear);
}

// A figure of a record, rounded to pence as it is added to a group's total.
double R(float amount) {
    return common::DecimalOf(common::RoundToPenceSingle(amount));
}

// llround is needed because pounds times 100 may land just beside a whole number in binary
// floating point; plain truncation could then lose a penny.
std::int64_t InPence(double pounds) {
    return std::llround(common::RoundToPence(pounds) * 100.0);
}

// The record's amount field holds 32 bits, so the range is tested before the cast. Throwing keeps
// a wrapped figure out of the file; RunAccountsTransfer catches it and shows the text.
std::int32_t Long(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("An amount of " + std::to_string(v) +
                                " pence is too large for the transfer file.");
    return static_cast<std::int32_t>(v);
}

// Stores the number itself as one raw byte, not as a digit character: 1 becomes the byte with
// value 1, not "1".
store::FixedText<1> Chr(int c) {
    store::FixedText<1> t;
    t[0] = static_cast<char>(c);
    return t;
}

// Indexed by the tax month directly, with no shift to zero, and without a range check, so the
// month must have been checked first.
std::string MonthName(int month) {
    return store::MonthNames()[static_cast<std::size_t>(month)];
}

} // namespace

std::string StaffListName(const store::EmployeeRecord& employee) {
    std::string surname = employee.Surname.Str();
    // A surname of blanks alone makes find_first_not_of return npos; taking the smaller of that
    // and the size erases the whole string.
    surname.erase(0, std::min(surname.find_first_not_of(' '), surname.size()));
    return Fit(employee.Forename.Trimmed() + " " + surname, 20);
}

std::string TransferListName(const store::EmployeeRecord& employee) {
    if (employee.EmployeeType != PartnerType) return StaffListName(employee);
    const std::string full = store::EmployeeFullName(employee);
    return full.size() >= 20 ? full.substr(full.size() - 20) : std::string(20 - full.size(), ' ') + full;
}

// A record in use for both the employee and the month is required. A partner, judged here by the
// month's PayCategory, also needs drawings over the threshold and a defined ledger entry; a
// partner without one is left out silently, while other staff stay in and are reported by
// EmployeesWithoutAccountsEntry.
std::vector<TransferListEntry> BuildTransferList(const store::DataSet& data, const AccountsLinkFile& link,
                                                 int month) {
    std::vector<TransferListEntry> out;
    auto employees = data.OpenEmployeeFile();
    auto monthly = data.OpenMonthlyFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(r.InUse)) continue;
        const auto m = data.ReadMonthlyRecord(monthly, e, month);
        if (!store::InUse(m.InUse)) continue;
        if (m.PayCategory == PartnerType &&
            !(payrun::DrawingsOverFivePence(m.PartnerDrawings) && EntryIsDefined(link.Employee(e))))
            continue;
        out.push_back({e, TransferListName(r)});
    }
    return out;
}

// Goes through the same two files as BuildTransferList but collects names for the missing-details
// result. Partners are passed over by EmployeeType, so an undefined entry of theirs does not hold
// up the transfer.
std::vector<std::string> EmployeesWithoutAccountsEntry(const store::DataSet& data,
                                                       const AccountsLinkFile& link, int month) {
    std::vector<std::string> out;
    auto employees = data.OpenEmployeeFile();
    auto monthly = data.OpenMonthlyFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(r.InUse) || r.EmployeeType == PartnerType) continue;
        if (!store::InUse(data.ReadMonthlyRecord(monthly, e, month).InUse)) continue;
        if (EntryIsDefined(link.Employee(e))) continue;
        out.push_back(StaffListName(r));
    }
    return out;
}

// The month is padded to two digits and the year comes from the same tax month. Tax month 10 of
// the year 2024 to 2025 gives AC012025.pyw.
std::string TransferFileName(int month) {
    const int cm = CalendarMonth(month);
    return std::string("AC") + (cm < 10 ? "0" : "") + std::to_string(cm) +
           std::to_string(CalendarYear(month)) + ".pyw";
}

// The length of the month is the difference between the serials of its first day and the next
// month's first day, which takes care of leap years. For tax month 8, November, the difference is
// 30, so a today of the 31st becomes the 30th.
common::Date ProposedTransferDate(int month, const common::Date& today) {
    common::Date d{1, CalendarMonth(month), CalendarYear(month)};
    const common::Date next =
        d.Month == 12 ? common::Date{1, 1, d.Year + 1} : common::Date{1, d.Month + 1, d.Year};
    const int lastDay = common::DateSerial(next) - common::DateSerial(d);
    d.Day = std::clamp(today.Day, 1, lastDay);
    return d;
}

// Returns one net pay figure per entry of employees, in the same order, and adds each person's
// deductions to one of two groups. It reads SSPRecovered as stored, so ApportionSSPRecovery has to
// run for the month before this is called.
TransferAmounts WorkOutTransferAmounts(const store::DataSet& data, int month,
                                       const std::vector<int>& employees, int smallEmployersRelief,
                                       float compensationPercent) {
    struct Group {
        double ssp = 0, statutory = 0, compensation = 0, nic = 0, tax = 0, loan = 0;
    } staff, registrars;
    TransferAmounts out;
    auto employeeFile = data.OpenEmployeeFile();
    auto monthly = data.OpenMonthlyFile();
    for (int e : employees) {
        const auto r = data.ReadEmployeeRecord(employeeFile, e);
        store::MonthSummary summary;
        // The same read also fills the summary, which NetPay needs beside the record.
        const auto m = data.ReadMonthlyRecord(monthly, e, month, &summary);
        out.Employees.push_back(InPence(
            common::DecimalOf(common::RoundToPenceSingle(static_cast<float>(payrun::NetPay(m, summary))))));
        // Everyone who is not a registrar, partners included, counts towards the staff group.
        Group& g = r.EmployeeType == RegistrarType ? registrars : staff;
        // The three statutory payments are added first, because the recovery is worked out on
        // their sum.
        const double x =
            common::DecimalOf(m.SMPPaid) + common::DecimalOf(m.SAPPaid) + common::DecimalOf(m.SPPPaid);
        const auto recovery = payrun::StatutoryPayRecovery(x, smallEmployersRelief, compensationPercent);
        // Each figure is rounded before it is added, so a group's total is a sum of whole-pence
        // amounts. Rounding only the total could differ by some pence.
        g.ssp += R(m.SSPRecovered);
        g.statutory += common::RoundToPence(recovery.rate * x);
        g.compensation += common::RoundToPence(recovery.compensation);
        g.nic += R(m.TotalNIC);
        g.tax += R(m.TaxDeducted);
        g.loan += R(m.StudentLoanDeduction);
    }
    // NIC due is the group's NIC less the recovered SSP, the recovered statutory pay and the
    // compensation. NIC of 500.00 with 20.00, 92.00 and 3.00 to take off gives 385.00, or 38500
    // pence. The result is negative when the recoveries exceed the NIC.
    auto nicDue = [](const Group& g) {
        using common::RoundToPence;
        return InPence(RoundToPence(g.nic) - RoundToPence(RoundToPence(g.ssp) + RoundToPence(g.statutory) +
                                                          RoundToPence(g.compensation)));
    };
    // Student loan deductions are paid over with the tax, so they have no amount of their own.
    auto taxDue = [](const Group& g) {
        return InPence(common::RoundToPence(g.tax) + common::RoundToPence(g.loan));
    };
    out.Paye = {taxDue(staff), nicDue(staff), taxDue(registrars), nicDue(registrars)};
    return out;
}

// The order must match the PAYE entries of the link file, because amounts and entries are later
// paired by index. Two entries merge the groups into tax and NIC; four keep tax then NIC for
// staff, followed by the same for registrars; any other count gives one grand total.
std::vector<std::int64_t> PayeRecordAmounts(const PayeAmounts& p, int entries) {
    switch (entries) {
    case 2:
        return {p.StaffTax + p.RegistrarTax, p.StaffNIC + p.RegistrarNIC};
    case 4:
        return {p.StaffTax, p.StaffNIC, p.RegistrarTax, p.RegistrarNIC};
    default:
        return {p.StaffTax + p.StaffNIC + p.RegistrarTax + p.RegistrarNIC};
    }
}

// Builds the whole file in memory, so an amount that does not fit throws before a byte is written.
// One record layout serves all three kinds of record.
std::string TransferFileBytes(const TransferFileContent& c) {
    const auto& layout = AccountsTransferRecordLayout();
    const int lodgement = c.OneLodgement ? 1 : 0;
    // The header reuses the payment fields: the PAYE date goes in Text, the expenditure date in
    // DateOrCheque and IdentifierB in Amount. Flag1 and Flag2 carry the numbers of employee and
    // PAYE records that follow, so they must agree with the two loops below.
    AccountsTransferRecord header;
    header.Text.Set(c.PayeDate);
    header.DateOrCheque.Set(c.ExpenditureDate);
    header.Amount = c.IdentifierB;
    header.Flag1 = Chr(static_cast<int>(c.Employees.size()));
    header.Flag2 = Chr(static_cast<int>(c.PayeEntries.size()));
    header.Code = c.IdentifierA;
    header.Flag3 = Chr(1);
    header.OneLodgement = Chr(lodgement);
    std::string bytes = EncodeRecord(header, layout);
    for (std::size_t i = 0; i < c.PayeEntries.size(); ++i) {
        AccountsTransferRecord r;
        r.Text = c.PayeEntries[i].Text;
        r.DateOrCheque.Set(store::Trim(c.PayeCheque));
        // An entry without a matching amount is written as 0 instead of reading past the end of
        // the vector.
        r.Amount = Long(i < c.PayeAmounts.size() ? c.PayeAmounts[i] : 0);
        r.Flag1 = Chr(0);
        r.Flag2 = Chr(0);
        r.Code = c.PayeEntries[i].Subcode;
        r.Flag3 = Chr(1);
        r.OneLodgement = Chr(0);
        bytes += EncodeRecord(r, layout);
    }
    // Employee records differ from PAYE records in Flag1 and Flag3, which swap their 0 and 1, and
    // they repeat the header's lodgement flag where PAYE records hold 0.
    for (const auto& e : c.Employees) {
        AccountsTransferRecord r;
        r.Text = e.Entry.Text;
        r.DateOrCheque.Set(store::Trim(e.Cheque));
        r.Amount = Long(e.Amount);
        r.Flag1 = Chr(1);
        r.Flag2 = Chr(0);
        r.Code = e.Entry.Subcode;
        r.Flag3 = Chr(0);
        r.OneLodgement = Chr(lodgement);
        bytes += EncodeRecord(r, layout);
    }
    return bytes;
}

void TellNoPayments(platform::Prompter& prompter, int month) {
    prompter.Tell("No payments to transfer", "No employees had payments in " + MonthName(month) + ".",
                  Icon::Warning);
}

// Works in two stages. Up to the folder checks a return leaves the stored data as it was; inside
// the try block the cheque file is written first and the transfer file last. Every path that does
// not reach the end returns an outcome other than Written.
TransferResult RunAccountsTransfer(store::Session& session, platform::Prompter& prompter,
                                   const TransferRequest& request) {
    const auto& data = session.Data;
    const int m = request.Month;
    if (m < 1 || m > 12) {
        prompter.Tell("ERROR", "You have not chosen a tax period.", Icon::None);
        return {};
    }
    const AccountsLinkFile link = ReadAccountsLinkFile(data);
    const auto list = BuildTransferList(data, link, m);
    if (list.empty()) {
        TellNoPayments(prompter, m);
        return {};
    }
    if (auto missing = EmployeesWithoutAccountsEntry(data, link, m); !missing.empty())
        return {TransferOutcome::MissingDetails, std::move(missing), {}};

    // From here on, position j in numbers, cheques and the worked-out amounts means the same
    // person.
    std::vector<int> numbers;
    for (const auto& entry : list)
        numbers.push_back(entry.Employee);
    const std::size_t n = list.size();
    auto cheques = request.ChequeNumbers;
    // Guarantees n + 1 elements whatever the screen sent, so cheques[n], the PAYE cheque, can be
    // read below.
    cheques.resize(n + 1);
    // Asked only when no employee's number was entered but the cheque file holds at least one for
    // this month. The count n leaves the PAYE number at [n] out of both tests.
    if (!AnyChequeNumber(cheques, n) &&
        AnyChequeNumber(StoredChequeNumbers(ReadChequeFile(data), m, numbers), n) &&
        prompter.Ask(
            "WARNING",
            common::Paragraphs({"You have not selected the cheque numbers which were used in a previous "
                                "transfer of this month's data.",
                                "Are you happy to continue without these cheque number?"}),
            Icon::Question, Buttons::YesNo, Answer::Yes) == Answer::No)
        return {TransferOutcome::Abandoned, {}, {}};

    // The folder is checked before anything is written, so a refused transfer changes nothing.
    const auto found = FindAccountsPayrollFolder(session);
    if (!found) {
        AccountsNotFoundAtTransferMessage().Tell(prompter);
        return {TransferOutcome::NotWritten, {}, {}};
    }
    // The exchange folder was opened once, as it was found: the file's spelling, the codes and the write
    // all go through it.
    const std::string fileName = TransferFileName(m);
    // Three cases follow: a held folder is used; no folder but a reason in Unopened goes on until
    // the write, where that reason is thrown; neither means the folder is absent and the transfer
    // stops here.
    const platform::Folder* exchange = found->Held ? &*found->Held : nullptr;
    const std::string& unopened = found->Unopened; // told where the write would have been
    if (!exchange && unopened.empty()) {
        prompter.Tell(
            "ERROR",
            common::Paragraphs({"The accounts program's payroll folder " + found->Path.string() +
                                    " does not exist or is not a folder.",
                                "Transfer of payroll data to the accounts package is not possible at the "
                                "moment."}),
            Icon::Warning);
        return {TransferOutcome::NotWritten, {}, {}};
    }

    const std::string name = exchange ? exchange->Find(fileName) : fileName;
    // Starts as NotWritten with the path filled in, so the result returned after an exception
    // still names the file that was meant.
    TransferResult result{TransferOutcome::NotWritten, {}, found->Path / name};
    try {
        // The whole cheque file is read, only this month's listed positions are replaced, and it
        // is written back, so other months keep their numbers. This comes before the amounts are
        // worked out, so the numbers stay stored if a later step throws.
        ChequeFile chequeFile = ReadChequeFile(data);
        for (std::size_t j = 0; j < n; ++j)
            chequeFile.At(numbers[j], m) = KeptChequeNumber(cheques[j].Str());
        chequeFile.At(ChequeRecordsPerMonth, m) = KeptChequeNumber(cheques[n].Str());
        WriteChequeFile(data, chequeFile);

        session.CurrentTaxPeriod = m;
        // Must come before WorkOutTransferAmounts, which reads the apportioned SSP from the
        // month's records.
        payrun::ApportionSSPRecovery(data, m, session.Tax.SSPRecoveryPercent);
        const auto amounts = WorkOutTransferAmounts(data, m, numbers, session.Practice.SmallEmployersRelief,
                                                    session.Tax.SMPCompensationPercent);

        const auto codes = exchange ? ReadAccountsCodeFile(*exchange, exchange->Find(AccountsCodeFileName))
                                    : ReadAccountsCodeBytes({});
        TransferFileContent content;
        content.PayeDate = request.PayeDate;
        content.ExpenditureDate = request.ExpenditureDate;
        content.IdentifierA = codes.Header.IdentifierA;
        content.IdentifierB = codes.Header.IdentifierB;
        content.OneLodgement = request.OneLodgement;
        const int stored = link.PayeEntryCount();
        // Any stored count other than 2 or 4 is treated as one PAYE entry. The same number picks
        // the entries and the amounts, which keeps the two lists equally long; the entries start
        // at link record 4.
        const int entries = stored == 2 || stored == 4 ? stored : 1;
        for (int i = 1; i <= entries; ++i)
            content.PayeEntries.push_back(link.Record(3 + i));
        content.PayeAmounts = PayeRecordAmounts(amounts.Paye, entries);
        content.PayeCheque = cheques[n].Str();
        for (std::size_t j = 0; j < n; ++j)
            content.Employees.push_back({link.Employee(numbers[j]), cheques[j].Str(), amounts.Employees[j]});
        // Outside the data folder: its temporary is named in the data folder's journal first.
        if (!exchange) throw platform::FileError(unopened);
        store::WriteOutputFile(data.Handle(), *exchange, name, TransferFileBytes(content));
    } catch (const std::exception& e) {
        prompter.Tell("Transfer not written",
                      common::Paragraphs(
                          {"The payroll data could not be transferred to the accounts package.", e.what()}),
                      Icon::Error);
        return result;
    }
    prompter.Tell("Transfer complete",
                  common::Paragraphs({"The payroll data of " + store::Trim(MonthName(m)) +
                                          " has been written for the accounts package:",
                                      result.File.string()}),
                  Icon::Information);
    // Set only once the write has returned without throwing.
    result.Outcome = TransferOutcome::Written;
    return result;
}

DateBoxCheck CheckTransferDateBox(const std::string& text, bool towardsCalendar,
                                  platform::Prompter& prompter) {
    // LeaveDateText does the checking and any telling; only its corrected text and its refusal are
    // passed on.
    const common::TypedDateCheck r = common::LeaveDateText(text, towardsCalendar, prompter);
    return {r.Text, r.Refused};
}

} // namespace accounts
