#pragma once
// The fixed tables of the tax year built once at start-up.
#include <array>
#include <string>

namespace store {

inline constexpr const char* TaxYearStartYear = "2007";
inline constexpr const char* TaxYearEndYear = "2008";
inline constexpr const char* ProgramVersion = "2007.3";
// Written by the transfer into the next tax year: the old year's copy and the day of the transfer.
inline constexpr const char* YearTransferMarkerFileName = "YearTransfer2007.dat";

// 13 names of 12 characters, 0 and 12 both March.
const std::array<std::string, 13>& MonthNames();

// The 20 data files in backup order; entries 1..13 are the main set (index 0 unused).
constexpr int DataFileCount = 20;
constexpr int MainDataFileCount = 13;
const std::array<std::string, DataFileCount + 1>& DataFileNames();

constexpr int BankFileFormatCount = 17;
// Index 0 = none.
const std::array<std::string, BankFileFormatCount + 1>& BankFileFormats();
std::string BankFileExtension(int format);

// Where the NI table letter index (1..11) points.
inline constexpr const char* NITableLetters = "ABCDEFGJLSX";
// The letter of a stored index, or '?' when the index is not 1..11.
char NITableLetter(int index);

} // namespace store
