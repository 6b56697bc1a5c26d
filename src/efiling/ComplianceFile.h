#pragma once
// The file of P11 figures that HMRC's compliance officers ask for before a visit: one line per employee
// and chosen month, from this year's records and the copy of last year's data set in 2006payroll.
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "efiling/Checks.h"
#include "store/DataSet.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace efiling {

inline constexpr const char* ComplianceFileName = "ComplianceFile.CSV";
inline constexpr const char* PreviousYearFolderName = "2006payroll";
inline constexpr int PreviousYearEmployeeRecordLength = 14399;
// Last year's monthly upper earnings limit.
inline constexpr double PreviousYearUpperEarningsLimit = 2795;

class ComplianceError : public std::runtime_error {
  public:
    ComplianceError(std::string title, const std::string& text)
        : std::runtime_error(text), Title(std::move(title)) {}
    std::string Title;
};

// The fields of last year's employee record that the file needs, read at their own offsets.
struct PreviousYearEmployee {
    bool InUse = false;
    std::string Surname, Forename, Address1, Address2, Address3, PostCode, DateOfBirth;
    int Sex = 0;
    std::string DateStarted, LeavingDate, NINumber;
    int EmployeeType = 0;
};
PreviousYearEmployee DecodePreviousYearEmployee(std::string_view record);

// The identity fields of a line, from either year's employee record.
struct ComplianceIdentity {
    std::string Surname, Forename, Address1, Address2, Address3, PostCode, DateOfBirth, DateStarted,
        LeavingDate, NINumber;
    int Sex = 0;
};
ComplianceIdentity IdentityOf(const store::EmployeeRecord& e);
ComplianceIdentity IdentityOf(const PreviousYearEmployee& e);

// Pounds as whole pence, a half away from nought.
std::string Pence(double pounds);
// The employee's pension contributions of the month by scheme.
double MonthPensionContributions(const store::MonthlyRecord& m);

// One line of the file without its CR LF: 46 fields separated by "!". A separator or control character
// in a text is written as a blank and the field named in `blanked` ("the address line 1 of Ann Able").
// Throws ComplianceError when the NI letter is outside the table.
std::string ComplianceLine(int yearEndYear, int taxMonth, const ComplianceIdentity& who,
                           const store::MonthlyRecord& m, const store::TotalsRecord& totals,
                           double taxablePay, double upperEarningsLimit,
                           std::vector<std::string>* blanked = nullptr);

// Months chosen: cells 0..11 April 2006 .. March 2007, 12..23 April 2007 .. March 2008.
using ComplianceMonths = std::array<bool, 24>;

// Last year's copy, the folder PreviousYearFolderName below the data folder (any case), opened through
// the data folder's handle without following a link; null where no such folder stands.
std::shared_ptr<const platform::Folder> OpenPreviousYear(const platform::Folder& dataFolder);
// A folder the operator names as last year's copy, opened once and used through that handle; null where
// it cannot be opened.
std::shared_ptr<const platform::Folder> OpenPreviousYearAt(const std::filesystem::path& folder);

// The boxes of last year's files missing or holding no month in use; none when this year alone is chosen.
std::optional<Finding> PreviousYearFault(const std::shared_ptr<const platform::Folder>& previousYear,
                                         const ComplianceMonths& months);

// The whole file: last year's chosen months, then this year's, each employee in number order.
std::string ComplianceFileText(const store::DataSet& data, const store::TaxParameters& tax,
                               const std::shared_ptr<const platform::Folder>& previousYear,
                               const ComplianceMonths& months, std::vector<std::string>* blanked = nullptr);
// The fields named by ComplianceLine, as the operator is told once the file is written.
std::string BlankedCharactersText(const std::vector<std::string>& blanked);
// The folder as typed, trimmed, with one trailing separator dropped: where the file goes and what is kept.
std::string ComplianceFolder(const std::string& typedFolder);

// The file in the folder (one trailing separator dropped), written whole through a temporary file that
// is named first in the journal of the data folder's temporary files; a failure leaves no file behind
// and throws ComplianceError with the "File creation error." box and the reason. The payroll folder
// itself takes it; a folder inside it does not.
std::filesystem::path WriteComplianceFile(const platform::Folder& data, const std::string& folder,
                                          const std::string& text);

// "The Floppy Drive." for a folder on a: or b: or in the floppy drive's folder, else the folder itself.
std::string ComplianceFilePlace(const std::string& folder, const std::string& floppyFolder = "");
// A drive text ("a:", "B:") that names a floppy drive.
bool IsFloppyDrive(std::string_view drive);

} // namespace efiling
