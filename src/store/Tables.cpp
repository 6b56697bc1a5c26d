/*
 * Serves lookup tables of month names, data file names and bank payment formats, plus two small
 * lookups by number. Each table is a function-local static, built on its first call and then
 * returned by const reference, so callers share one unchanging copy. Positions carry the meaning,
 * so reordering entries changes what a number selects.
 */
#include "store/Tables.h"

namespace store {

const std::array<std::string, 13>& MonthNames() {
    static const std::array<std::string, 13> names = [] {
        const char* raw[13] = {"March", "April", "May", "June", "July", "August", "September",
                               "October", "November", "December", "January", "February", "March"};
        std::array<std::string, 13> out;
        for (int i = 0; i < 13; ++i) {
            out[i] = raw[i];
            // Pads with spaces to the fixed width: "May" gains nine, "September" three. Text
            // compared with an entry needs the same padding.
            out[i].resize(12, ' ');
        }
        return out;
    }();
    return names;
}

const std::array<std::string, DataFileCount + 1>& DataFileNames() {
    // Position 13, EOYData.p07, closes the main set. An entry too many fails to compile, but one
    // too few leaves an empty name at the end.
    static const std::array<std::string, DataFileCount + 1> names = {
        "",
        "Pass.dat",
        "Employee.p07",
        "Monthly.p07",
        "Totals.p07",
        "TaxPer.p07",
        "Tax.p07",
        "PayAcc.dat",
        "Payref.dat",
        "Payreim.dat",
        "Pract07.dat",
        "Tempadj.p07",
        "Sched07.dat",
        "EOYData.p07",
        "EOYNumberofSubmissions.p07",
        "EOYP14sSuccessfullSubmission.p07",
        "EOYP14sArrayofAllSubmissions.p07",
        "EOYP35SuccessfullSubmission.p07",
        "EOYP35ArrayofAllSubmissions.p07",
        "EOYSubmissionCorrelationIDs.p07",
        "EOYP38AData.P07",
    };
    return names;
}

const std::array<std::string, BankFileFormatCount + 1>& BankFileFormats() {
    static const std::array<std::string, BankFileFormatCount + 1> names = {
        "",
        "Bank of Scotland HOBS",
        "Royal Bank of Scotland - Royline Cash Management",
        "Clydesdale Telebank",
        "Barclays BusinessMaster (in BACS format)",
        "HSBC Hexagon and HSBCNet (Internet version)",
        "Natwest Payaway",
        "Yorkshire Bank Telebank",
        "Lloyds TSB Lloydslink",
        "Co-op Bank Financial Director",
        "BACS standard file",
        "Royal Bank of Scotland - Royline for Windows",
        "Allied Irish (PC version)",
        "Natwest Bankline Autopay",
        "Barclays Internet Banking (Sage format)",
        "Allied Irish (Internet iBB - CSV Standard format)",
        "NatWest / RBS Internet Banking (CSV format)",
        "Sage standard CSV format",
    };
    return names;
}

std::string BankFileExtension(int format) {
    switch (format) {
    case 6:
    case 13:
    case 16:
        return ".TXT";
    case 12:
        return ".CSV";
    // Any other number, 0 and out-of-range ones included, gives an empty extension rather than an
    // error.
    default:
        return "";
    }
}

// The range test comes first, so a bad index never reaches the string. The shift by one makes 1
// give 'A', 8 give 'J' and 11 give 'X'.
char NITableLetter(int index) { return index >= 1 && index <= 11 ? NITableLetters[index - 1] : '?'; }

} // namespace store
