#pragma once
// Tax.p07: the statutory rates of the tax year, 108 items in the plain style.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "store/ItemFile.h"

namespace store {

struct NICRates {
    float BandA = 0; // below the LEL (shown, not used)
    float BandB = 0; // LEL to ET: the contracted-out rebate
    float BandC = 0; // ET to UEL
    float BandD = 0; // above the UEL
};

struct TaxParameters {
    std::string Version = "2007.3";
    std::string EmergencyTaxCode;
    double StartingRate = 0;
    double BasicRate = 0;
    double HigherRate = 0;
    double StartingRateBand = 0;
    double BasicRateBand = 0;
    float LowerEarningsLimit = 0;
    float UpperEarningsLimit = 0;
    float EarningsThreshold = 0;
    std::array<NICRates, 12> EmployeeNICRates{}; // by NI table letter index 1..11
    std::array<NICRates, 12> EmployerNICRates{};
    float SSPWeeklyRate = 0;
    float SSPLowerEarningsLimit = 0;
    float SSPRecoveryPercent = 0;
    float SMPCompensationPercent = 0;
    float SMPStandardRate = 0;
    float RegulatoryLimit = 0;
    float StudentLoanThreshold = 0;
    float StudentLoanRate = 0;
    float ChildCareVoucherCap = 0;
    float IncentivePayment = 0;

    // The single-precision copy of the basic rate that the pension screen uses.
    float BasicRateSingle() const { return static_cast<float>(BasicRate); }
};

constexpr int TaxParametersLineCount = 108;
// Tax.p07 at its largest: every line an item of the longest length with its line end. A larger file is
// damage, refused unread.
constexpr std::uintmax_t LargestTaxFile =
    static_cast<std::uintmax_t>(TaxParametersLineCount) * (MaxItemLength + 4);

// The two sets of 2007/08 built into the program: before and from the May 2007 budget changes.
TaxParameters DefaultTaxParameters(bool fromMay2007);

class DataSet;

// Throws StoreError naming Tax.p07 when the file is missing, short or holds an unreadable value.
TaxParameters ReadTaxParameters(const DataSet& data);
void WriteTaxParameters(const DataSet& data, const TaxParameters& parameters);
std::string EncodeTaxParameters(const TaxParameters& parameters);
TaxParameters DecodeTaxParameters(const std::string& text); // throws ItemError

} // namespace store
