/*
 * Builds the text of the compliance file and writes it to a folder. ComplianceFileText walks the
 * chosen months, last year's first, pairs each employee's monthly and totals records, and hands
 * them to ComplianceLine, which makes one line of them. Employee records of both years are first
 * reduced to a ComplianceIdentity, so the line builder treats them alike. Last year's folder is
 * passed about as an open handle, and a null handle counts as missing files: PreviousYearFault
 * words that for the operator, while ComplianceFileText throws. WriteComplianceFile takes the
 * finished text, so a bad record stops the work before any file is made.
 */
#include "efiling/ComplianceFile.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/Dates.h"
#include "common/Rounding.h"
#include "payrun/TaxablePay.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/OutputFile.h"
#include "store/RecordFile.h"
#include "store/Tables.h"

namespace efiling {

namespace {

using store::Trim;

// Values are not quoted in the line, so this character must not occur inside one. Text takes it
// out of the free texts; the other fields are built from numbers, dates and fixed letters.
constexpr char Separator = '!';

// Cuts a fixed-width text out of a record. An offset at or past the end gives an empty text, where
// substr would throw for one beyond it; a field cut short by the end of the record gives what is
// left of it.
std::string Field(std::string_view record, std::size_t offset, std::size_t width) {
    if (offset >= record.size()) return {};
    return Trim(record.substr(offset, width));
}

// Reads a signed number stored low byte first: bytes 07 00 give 7, and FF FF give -1. The bytes
// are made unsigned before they are joined, since a negative low byte would fill the high one with
// ones. A record too short for both bytes gives 0.
int Integer16(std::string_view record, std::size_t offset) {
    if (offset + 2 > record.size()) return 0;
    const auto lo = static_cast<unsigned char>(record[offset]);
    const auto hi = static_cast<unsigned char>(record[offset + 1]);
    return static_cast<std::int16_t>(lo | (hi << 8));
}

// yyyymmdd, empty for a blank or invalid date.
std::string FileDate(const std::string& text) {
    if (!common::IsValidDate(text)) return {};
    const auto d = common::ParseDate(text);
    if (!d) return {};
    char buf[16];
    // Zero padding keeps the eight digits in their places: 5 April 2007 becomes 20070405.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d->Year, d->Month, d->Day);
    return buf;
}

// A character that would shift the fields or break the line is written as a blank, and the field named
// (last year's records cannot be mended on any screen, so refusing the file would leave no way on).
std::string Text(const std::string& value, const char* field, const ComplianceIdentity& who,
                 std::vector<std::string>* blanked) {
    std::string out = value;
    bool changed = false;
    // The cast matters for letters of 0x80 and above: where char is signed they are negative,
    // would count as below 0x20 and would be lost from the name or address.
    for (char& c : out)
        if (c == Separator || static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
            changed = true;
        }
    // Without a list the value is cleaned all the same; only the report is left out.
    if (changed && blanked) {
        std::string named =
            std::string("the ") + field + " of " + Trim(who.Forename) + " " + Trim(who.Surname);
        // An employee has a line for each chosen month, so the same field would be reported again
        // and again. The two halves of a forename carry the same field name and also share one
        // entry.
        if (std::find(blanked->begin(), blanked->end(), named) == blanked->end())
            blanked->push_back(std::move(named));
    }
    // Texts are written trimmed: a blank in place of a last or first character goes too.
    return changed ? Trim(out) : out;
}

// The plain file of that name in any case (a link is not one), as the folder spells it.
std::optional<std::string> FindNoCase(const platform::Folder& folder, const std::string& name) {
    const std::string found = folder.Find(name);
    if (folder.HasFile(found)) return found;
    return std::nullopt;
}

// The names as the folder spells them, which is what opening needs where file names are
// case-sensitive.
struct PreviousYearFiles {
    std::string Employee, Monthly, Totals;
};
// All or nothing: one file missing out of the three gives no result, since a line draws on all of
// them. A null folder is accepted, so what OpenPreviousYear returns can be passed on untested.
std::optional<PreviousYearFiles>
FindPreviousYearFiles(const std::shared_ptr<const platform::Folder>& folder) {
    if (!folder) return std::nullopt;
    const auto e = FindNoCase(*folder, "employee.p06");
    const auto m = FindNoCase(*folder, "monthly.p06");
    const auto t = FindNoCase(*folder, "totals.p06");
    if (!e || !m || !t) return std::nullopt;
    return PreviousYearFiles{*e, *m, *t};
}

// A file of last year's copy, reached through the copy's folder handle.
store::RecordFile PreviousYearRecords(const std::shared_ptr<const platform::Folder>& folder,
                                      const std::string& name, int recordLength) {
    return store::RecordFile(folder, name, recordLength);
}

// Fetches a record as raw bytes for DecodePreviousYearEmployee. ReadBytes is told no buffer size,
// so the file must have been opened with PreviousYearEmployeeRecordLength, the length of the
// buffer here.
std::string ReadPreviousEmployeeBytes(store::RecordFile& file, int employee) {
    std::string bytes(PreviousYearEmployeeRecordLength, '\0');
    file.ReadBytes(employee, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// Tests twelve cells from first onwards. The index is unchecked and the array has 24 cells, so
// first may be 12 at most.
bool AnyMonth(const ComplianceMonths& months, int first) {
    for (int i = first; i < first + 12; ++i)
        if (months[static_cast<std::size_t>(i)]) return true;
    return false;
}

} // namespace

// Offsets count from 0, with the in-use mark in byte 0: the surname takes bytes 1 to 20 and the
// forename starts at 21. The jumps, such as from 114 to 129, pass over bytes that are not needed
// here. A short record does not fail; the fields beyond its end come out empty or 0.
PreviousYearEmployee DecodePreviousYearEmployee(std::string_view r) {
    PreviousYearEmployee e;
    // The cast is needed because 200 does not fit a signed char: the byte would read as -56 and
    // the comparison would fail for every record.
    e.InUse = !r.empty() && static_cast<unsigned char>(r[0]) == 200;
    e.Surname = Field(r, 1, 20);
    e.Forename = Field(r, 21, 11);
    e.Address1 = Field(r, 32, 20);
    e.Address2 = Field(r, 52, 20);
    e.Address3 = Field(r, 72, 20);
    e.PostCode = Field(r, 92, 10);
    e.DateOfBirth = Field(r, 102, 10);
    e.Sex = Integer16(r, 112);
    e.DateStarted = Field(r, 129, 10);
    e.LeavingDate = Field(r, 149, 10);
    e.NINumber = Field(r, 159, 9);
    e.EmployeeType = Integer16(r, 226);
    return e;
}

// Values are matched to members by position, so the order must follow ComplianceIdentity. Ten of
// them are texts, and two swapped by mistake would still compile.
ComplianceIdentity IdentityOf(const store::EmployeeRecord& e) {
    return {e.Surname.Trimmed(),
            e.Forename.Trimmed(),
            e.Address1.Trimmed(),
            e.Address2.Trimmed(),
            e.Address3.Trimmed(),
            e.PostCode.Trimmed(),
            e.DateOfBirth.Trimmed(),
            e.DateStarted.Trimmed(),
            e.LeavingDate.Trimmed(),
            e.NINumber.Trimmed(),
            e.Sex};
}

// The same positional order as above. Nothing is trimmed here, because Field did that when the
// record was decoded.
ComplianceIdentity IdentityOf(const PreviousYearEmployee& e) {
    return {e.Surname,     e.Forename,    e.Address1,    e.Address2, e.Address3, e.PostCode,
            e.DateOfBirth, e.DateStarted, e.LeavingDate, e.NINumber, e.Sex};
}

// Rounds after multiplying, because the product may fall just short of a whole number: 0.29 * 100
// is slightly below 29, and cutting it off would give 28. A negative amount keeps its sign, so
// -1.5 gives -150, while -0.001 gives 0 without one.
std::string Pence(double pounds) {
    const double p = std::round(pounds * 100.0);
    return std::to_string(static_cast<long long>(p == 0 ? 0 : p));
}

// Each part is rounded before the addition, so the total agrees with the parts as shown in pence:
// 10.004 and 10.004 give 20.00, not 20.01. The cast to double makes the sum run in double. Scheme
// 2 counts only when StakeholderBeforeTax is 1 and is otherwise nought; a scheme number other than
// 1 or 2 takes the default sum of two parts.
double MonthPensionContributions(const store::MonthlyRecord& m) {
    using common::RoundToPenceSingle;
    switch (m.PensionScheme) {
    case 1:
        return common::RoundToPence(
            double(RoundToPenceSingle(m.FixedPensionContribution)) + RoundToPenceSingle(m.EmployeePension) +
            RoundToPenceSingle(m.AddedYearsContribution) + RoundToPenceSingle(m.AVCContribution));
    case 2:
        return m.StakeholderBeforeTax == 1 ? RoundToPenceSingle(m.EmployeePension) : 0.0;
    default:
        return common::RoundToPence(double(RoundToPenceSingle(m.FixedPensionContribution)) +
                                    RoundToPenceSingle(m.EmployeePension));
    }
}

// The records m and t must belong to the same employee and month. Taxable pay and the upper limit
// come from the caller, because those two are obtained differently for each year.
std::string ComplianceLine(int yearEndYear, int taxMonth, const ComplianceIdentity& who,
                           const store::MonthlyRecord& m, const store::TotalsRecord& t, double taxablePay,
                           double uel, std::vector<std::string>* blanked) {
    // The number counts from 1 and picks a letter from NITableLetters further down, so it is
    // checked before it is used as an index. The exception passes through ComplianceFileText, so
    // one such record stops the whole file.
    if (m.NITableLetter < 1 || m.NITableLetter > 11)
        throw ComplianceError(
            "NI table letter",
            "The monthly record of " + Trim(who.Forename) + " " + Trim(who.Surname) + " for tax month " +
                std::to_string(taxMonth) +
                " holds an NI table letter the program does not know.\n\nThe compliance file "
                "has not been created.  Contact the helpline.");
    // Splits at the first blank: "Mary Ann Jane" gives "Mary" and "Ann Jane", and "Mary" alone
    // leaves the second part empty. The forename must arrive trimmed, as a leading blank would
    // make the first part empty.
    const std::size_t blank = who.Forename.find(' ');
    const std::string first = blank == std::string::npos ? who.Forename : who.Forename.substr(0, blank);
    const std::string others =
        blank == std::string::npos ? std::string() : Trim(who.Forename.substr(blank + 1));
    // Pay of 3000 against a limit of 2795 leaves 205, written as 20500. Pay below the limit gives
    // a negative figure here, which the 0.005 test below turns into "0".
    const double aboveUEL = double(m.NIablePay) - uel;
    // The position in this array is the position in the file, so entries that are always empty or
    // "0" must stay to keep the later ones in place. Leaving an entry out would still compile: the
    // rest would move up and the last would be empty.
    const std::string fields[46] = {std::to_string(yearEndYear),
                                    std::to_string(taxMonth),
                                    "Monthly",
                                    Text(who.NINumber, "National Insurance number", who, blanked),
                                    FileDate(who.DateOfBirth),
                                    who.Sex == 1 ? "M" : "F",
                                    "",
                                    "",
                                    Text(who.Surname, "surname", who, blanked),
                                    Text(first, "forename", who, blanked),
                                    Text(others, "forename", who, blanked),
                                    Text(who.Address1, "address line 1", who, blanked),
                                    Text(who.Address2, "address line 2", who, blanked),
                                    Text(who.Address3, "address line 3", who, blanked),
                                    "",
                                    Text(who.PostCode, "postcode", who, blanked),
                                    "UK",
                                    std::string(1, store::NITableLetters[m.NITableLetter - 1]),
                                    Pence(m.EarningsAtLEL),
                                    Pence(m.EarningsLELtoET),
                                    Pence(m.EarningsETtoUEL),
                                    aboveUEL > 0.005 ? Pence(aboveUEL) : "0",
                                    "",
                                    Pence(m.TotalNIC),
                                    Pence(m.EmployeeNIC),
                                    "0",
                                    Pence(m.SSPPaid),
                                    Pence(m.SMPPaid),
                                    Pence(m.SPPPaid),
                                    Pence(m.SAPPaid),
                                    FileDate(who.DateStarted),
                                    FileDate(who.LeavingDate),
                                    Pence(m.PreviousEmploymentPay),
                                    Pence(m.PreviousEmploymentTax),
                                    Pence(m.NIablePay),
                                    Pence(t.TaxablePayToDate),
                                    Pence(t.TaxToDate),
                                    Pence(taxablePay),
                                    Pence(m.TaxDeducted),
                                    Pence(MonthPensionContributions(m)),
                                    Pence(m.StudentLoanDeduction),
                                    Text(m.TaxCode.Trimmed(), "tax code", who, blanked),
                                    m.Month1Basis == 1 ? "M" : "",
                                    "0",
                                    "",
                                    "E"};
    std::string line;
    for (int i = 0; i < 46; ++i) {
        // Separators stand between fields only, 45 of them for 46 fields, so the line ends with
        // its "E".
        if (i) line += Separator;
        line += fields[i];
    }
    return line;
}

// Find supplies the spelling the folder uses, and Sub opens that name below the data folder. Only
// a FileError becomes null; other exceptions reach the caller.
std::shared_ptr<const platform::Folder> OpenPreviousYear(const platform::Folder& dataFolder) {
    try {
        return std::make_shared<const platform::Folder>(
            dataFolder.Sub(dataFolder.Find(PreviousYearFolderName)));
    } catch (const platform::FileError&) {
        return nullptr; // none there, or a link or a file under the name: no copy of last year
    }
}

// Fails in the same way as OpenPreviousYear, so either handle can go to PreviousYearFault and
// ComplianceFileText.
std::shared_ptr<const platform::Folder> OpenPreviousYearAt(const std::filesystem::path& folder) {
    try {
        return std::make_shared<const platform::Folder>(platform::Folder::OpenChosen(folder));
    } catch (const platform::FileError&) {
        return nullptr;
    }
}

// Gives the operator the full explanation, where ComplianceFileText would throw only a short
// sentence for the same missing files, so it is of use before that call.
std::optional<Finding> PreviousYearFault(const std::shared_ptr<const platform::Folder>& folder,
                                         const ComplianceMonths& months) {
    if (!AnyMonth(months, 0)) return std::nullopt;
    const auto files = FindPreviousYearFiles(folder);
    Finding f;
    if (!files) {
        f.Title = "Last year's files are missing.";
        f.Text =
            "You have selected months in the previous tax year.\n\nUnfortunately the program cannot find the "
            "data files for last year.\n\nNormally a copy of the 2006/07 payroll would have been retained "
            "when "
            "you transferred into the 2007/08 payroll in April 2007.\n\nFor some reason this copy has "
            "disappeared - possibly because you have changed machines since April 2007.\n\nYou can use "
            "screen 15 of Setup/Options - it will lead you through a process which will reload the 2006/07 "
            "payroll.\n\nYou cannot produce a file for the Compliance Unit until the old payroll has been "
            "reloaded.\n\nIf you have difficulties then contact the helpline.";
        return f;
    }
    // Looks for one month in use among all periods, not just the chosen ones, and stops at the
    // first. A copy that holds data only for other months therefore passes, and the chosen months
    // then give no lines.
    store::RecordFile monthly = PreviousYearRecords(folder, files->Monthly, store::MonthlyRecordLength);
    for (int e = 1; e <= store::MaxEmployees; ++e)
        for (int period = 1; period <= 12; ++period)
            if (store::InUse(monthly.Read<store::MonthlyRecord>(store::MonthlyRecordNumber(e, period)).InUse))
                return std::nullopt;
    f.Title = "Empty data files for last year.";
    f.Text =
        "You have selected months in the previous tax year.\n\nThere is a copy of last year's payroll "
        "present "
        "BUT the data files seem to be empty - there is no data to present for the employees.\n\nYou can "
        "correct this by going to Setup/Options screen number 15, select the 2006-2007 system and enter thia "
        "old payroll.  Then use the Backup/Restore button in the old payroll to restore your backup taken at "
        "the end of 2006/7.  This will return the data and allow you to produce the Compliance Unit "
        "file.\n\nIf you continue to have problems then contact the helpline.";
    return f;
}

// The order is by month, then by employee number, so an employee's lines are not together when
// several months are chosen. If no month is chosen, or no record is in use, the text is empty.
std::string ComplianceFileText(const store::DataSet& data, const store::TaxParameters& tax,
                               const std::shared_ptr<const platform::Folder>& previousYear,
                               const ComplianceMonths& months, std::vector<std::string>* blanked) {
    std::string text;
    // Last year's files are opened only when one of its months is chosen, so a missing copy does
    // not hinder a file of this year alone.
    if (AnyMonth(months, 0)) {
        const auto files = FindPreviousYearFiles(previousYear);
        if (!files) throw ComplianceError("Last year's files are missing.", "Last year's files are missing.");
        store::RecordFile employees =
            PreviousYearRecords(previousYear, files->Employee, PreviousYearEmployeeRecordLength);
        store::RecordFile monthly =
            PreviousYearRecords(previousYear, files->Monthly, store::MonthlyRecordLength);
        store::RecordFile totals =
            PreviousYearRecords(previousYear, files->Totals, store::TotalsRecordLength);
        // Lines carry the year in which their tax year ends. Last year's ended in the year this
        // one starts: 2006/07 gives 2007.
        const int year = std::stoi(store::TaxYearStartYear);
        for (int period = 1; period <= 12; ++period) {
            if (!months[static_cast<std::size_t>(period - 1)]) continue;
            for (int e = 1; e <= store::MaxEmployees; ++e) {
                const PreviousYearEmployee who =
                    DecodePreviousYearEmployee(ReadPreviousEmployeeBytes(employees, e));
                // Type 7 is left out in both years, before the monthly record is read.
                if (!who.InUse || who.EmployeeType == 7) continue;
                const auto m = monthly.Read<store::MonthlyRecord>(store::MonthlyRecordNumber(e, period));
                if (!store::InUse(m.InUse)) continue;
                // Read for the same period as the monthly record, so the to-date figures are those
                // of that month and not of the year's end.
                const auto t = totals.Read<store::TotalsRecord>(store::TotalsRecordNumber(e, period));
                // Last year's records have a taxable pay calculation and an upper limit of their
                // own; the limit in tax serves this year's lines below.
                text += ComplianceLine(year, period, IdentityOf(who), m, t,
                                       payrun::CalculateTaxablePayForCompliance(m, tax),
                                       PreviousYearUpperEarningsLimit, blanked) +
                        "\r\n";
            }
        }
    }
    const int year = std::stoi(store::TaxYearEndYear);
    for (int period = 1; period <= 12; ++period) {
        // This year's cells follow last year's twelve: period 1 is cell 12 and period 12 is cell
        // 23.
        if (!months[static_cast<std::size_t>(period + 11)]) continue;
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            const store::EmployeeRecord who = data.ReadEmployeeRecord(e);
            if (!store::InUse(who.InUse) || who.EmployeeType == 7) continue;
            const store::MonthlyRecord m = data.ReadMonthlyRecord(e, period);
            if (!store::InUse(m.InUse)) continue;
            const store::TotalsRecord t = data.ReadEmployeeTotals(e, period);
            text += ComplianceLine(year, period, IdentityOf(who), m, t, payrun::TaxablePayOf(m, tax),
                                   tax.UpperEarningsLimit, blanked) +
                    "\r\n";
        }
    }
    return text;
}

// A lone "/" becomes an empty text, just as a blank entry does; WriteComplianceFile reads both as
// the root folder.
std::string ComplianceFolder(const std::string& typedFolder) {
    std::string folder = Trim(typedFolder);
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

// Meant for a list with entries: an empty one would still give the opening and closing sentences.
std::string BlankedCharactersText(const std::vector<std::string>& blanked) {
    std::string text =
        "The character \"!\" (which separates the fields of the file) or a line break stood in "
        "these fields; each was written as a blank:\n";
    for (const auto& field : blanked)
        text += "\n" + field;
    return text + "\n\nCorrect them on the employee's screen where the record is this year's.";
}

// A standard exception at any step, from opening the folder to placing the file, leaves as one
// ComplianceError with the original reason in its text. The path returned is built from the typed
// folder, not from the opened handle.
std::filesystem::path WriteComplianceFile(const platform::Folder& data, const std::string& typedFolder,
                                          const std::string& text) {
    const std::string folder = ComplianceFolder(typedFolder);
    const std::filesystem::path path =
        std::filesystem::path(folder.empty() ? "/" : folder) / ComplianceFileName;
    try {
        // The lambda gives the opening a try of its own while chosen stays const. Two faults get a
        // plain sentence and the rest keep their own words; both then go to the outer catch.
        const platform::Folder chosen = [&] {
            try {
                return platform::Folder::OpenChosen(path.parent_path());
            } catch (const platform::ChosenFolderError& e) {
                if (e.Why == platform::ChosenFolderFault::Missing ||
                    e.Why == platform::ChosenFolderFault::NotAFolder)
                    throw std::runtime_error("The folder " + path.parent_path().string() +
                                             " does not exist.");
                throw;
            }
        }();
        // Compares the folders themselves and not their paths, since one folder can be typed in
        // several ways.
        if (chosen.Identity() == data.Identity()) {
            // The payroll folder itself, the place offered first: the file's fixed name is none of the
            // data files', so it may stand beside them (still made as a temporary and renamed).
            store::OutputFile out(data, data, ComplianceFileName);
            out.Write(text);
            out.PutInPlace();
        } else {
            store::WriteOutputFile(data, chosen, ComplianceFileName, text);
        }
    } catch (const std::exception& e) {
        throw ComplianceError(
            "File creation error.",
            "There has been an error when trying to create the Compliance Unit file.\n\nEither "
            "there is no disc available or you do not have permission to create a file in the "
            "folder/directory that you have selected.\n\n" +
                std::string(e.what()) + "\n\nTry selecting a different folder/directory.");
    }
    return path;
}

// Takes exactly two characters, so a longer path must be cut first, as ComplianceFilePlace does.
bool IsFloppyDrive(std::string_view drive) {
    return drive.size() == 2 && drive[1] == ':' &&
           (drive[0] == 'a' || drive[0] == 'A' || drive[0] == 'b' || drive[0] == 'B');
}

std::string ComplianceFilePlace(const std::string& folder, const std::string& floppyFolder) {
    // The added slash keeps neighbours apart: with /media/floppy given, /media/floppy/tax belongs
    // to it and /media/floppy2 does not. An empty floppyFolder is ruled out first, because the
    // prefix would then be "/" and fit every absolute path.
    const bool onFloppyFolder =
        !floppyFolder.empty() && (folder == floppyFolder || folder.rfind(floppyFolder + "/", 0) == 0);
    return onFloppyFolder || (folder.size() >= 2 && IsFloppyDrive(std::string_view(folder).substr(0, 2)))
               ? "The Floppy Drive."
               : folder;
}

} // namespace efiling
