#include "store/TaxParameters.h"

#include <cstdio>

#include "common/NumberText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/ItemFile.h"
#include "store/Tables.h"

namespace store {

namespace {

struct TaxReader {
    ItemReader& in;
    void Str(std::string& f) { f = in.Text(); }
    void F32(float& f, ItemRange r) { f = in.Float32(r); }
    void F64(double& f, ItemRange r) { f = in.Float64(r); }
};
struct TaxWriter {
    ItemWriter& out;
    void Str(const std::string& f) { out.Text(f); }
    void F32(const float& f, ItemRange r) { out.Float32(f, r); }
    void F64(const double& f, ItemRange r) { out.Float64(f, r); }
};

// Rates are percentages (the regulatory limit a fraction of pay); limits, bands and amounts are
// money, never negative and never beyond any pay; a negative rate would turn tax into a refund.
// No figure of a tax table is finer than pence or hundredths of a percent: a non-zero number that
// shows as zero to six places is damage, never a rate or limit.
constexpr double TaxSmallest = 0.0000005;
constexpr ItemRange TaxPercent{Percent.Low, Percent.High, TaxSmallest};
constexpr ItemRange TaxFraction{Fraction.Low, Fraction.High, TaxSmallest};
constexpr ItemRange TaxMoney{Money.Low, Money.High, TaxSmallest};

template <class V, class P> void Items(V& v, P& p) {
    v.Str(p.Version);
    v.Str(p.EmergencyTaxCode);
    v.F64(p.StartingRate, TaxPercent);
    v.F64(p.BasicRate, TaxPercent);
    v.F64(p.HigherRate, TaxPercent);
    v.F64(p.StartingRateBand, TaxMoney);
    v.F64(p.BasicRateBand, TaxMoney);
    v.F32(p.LowerEarningsLimit, TaxMoney);
    v.F32(p.UpperEarningsLimit, TaxMoney);
    v.F32(p.EarningsThreshold, TaxMoney);
    for (auto* table : {&p.EmployeeNICRates, &p.EmployerNICRates})
        for (int i = 1; i <= 11; ++i) {
            v.F32((*table)[i].BandA, TaxPercent);
            v.F32((*table)[i].BandB, TaxPercent);
            v.F32((*table)[i].BandC, TaxPercent);
            v.F32((*table)[i].BandD, TaxPercent);
        }
    v.F32(p.SSPWeeklyRate, TaxMoney);
    v.F32(p.SSPLowerEarningsLimit, TaxMoney);
    v.F32(p.SSPRecoveryPercent, TaxPercent);
    v.F32(p.SMPCompensationPercent, TaxPercent);
    v.F32(p.SMPStandardRate, TaxMoney);
    v.F32(p.RegulatoryLimit, TaxFraction);
    v.F32(p.StudentLoanThreshold, TaxMoney);
    v.F32(p.StudentLoanRate, TaxPercent);
    v.F32(p.ChildCareVoucherCap, TaxMoney);
    v.F32(p.IncentivePayment, TaxMoney);
}

// The National Insurance limits of a month rise: lower earnings limit, earnings threshold, upper
// earnings limit. Out of that order the bands between them would be negative and every NIC figure wrong.
void CheckNICLimitsInOrder(const TaxParameters& p) {
    if (p.LowerEarningsLimit < p.EarningsThreshold && p.EarningsThreshold < p.UpperEarningsLimit) return;
    auto money = [](float f) { return common::FixedText(static_cast<double>(f), 2); };
    throw ItemError("the monthly National Insurance limits are out of order (lower earnings limit " +
                    money(p.LowerEarningsLimit) + ", earnings threshold " + money(p.EarningsThreshold) +
                    ", upper earnings limit " + money(p.UpperEarningsLimit) +
                    "; each must be below the next)");
}

} // namespace

TaxParameters DefaultTaxParameters(bool fromMay2007) {
    TaxParameters p;
    p.Version = ProgramVersion;
    p.EmergencyTaxCode = "522L";
    p.StartingRate = 10;
    p.StartingRateBand = fromMay2007 ? 2230 : 2150;
    p.BasicRate = 22;
    p.BasicRateBand = fromMay2007 ? 32370 : 31150;
    p.HigherRate = 40;
    p.LowerEarningsLimit = 377;
    p.EarningsThreshold = 435;
    p.UpperEarningsLimit = 2904;
    p.SSPLowerEarningsLimit = 87;
    p.SSPWeeklyRate = 72.55f;
    p.SSPRecoveryPercent = 13;
    p.SMPStandardRate = 112.75f;
    p.SMPCompensationPercent = 4.5f;
    p.RegulatoryLimit = 0.5f;
    p.StudentLoanThreshold = 15000;
    p.StudentLoanRate = 9;
    p.ChildCareVoucherCap = 243;
    p.IncentivePayment = 150;
    // Letters A B C D E F G J L S; X (11) stays zero.
    const NICRates employee[10] = {{0, 0, 11, 1},    {0, 0, 4.85f, 1},   {0, 0, 0, 0},     {0, 1.6f, 9.4f, 1},
                                   {0, 0, 4.85f, 1}, {0, 1.6f, 9.4f, 1}, {0, 0, 4.85f, 1}, {0, 0, 1, 1},
                                   {0, 1.6f, 1, 1},  {0, 1.6f, 1, 1}};
    const NICRates employer[10] = {{0, 0, 12.8f, 12.8f},    {0, 0, 12.8f, 12.8f},   {0, 0, 12.8f, 12.8f},
                                   {0, 3.7f, 9.1f, 12.8f},  {0, 3.7f, 9.1f, 12.8f}, {0, 1.4f, 11.4f, 12.8f},
                                   {0, 1.4f, 11.4f, 12.8f}, {0, 0, 12.8f, 12.8f},   {0, 3.7f, 9.1f, 12.8f},
                                   {0, 1.4f, 11.4f, 12.8f}};
    for (int i = 1; i <= 10; ++i) {
        p.EmployeeNICRates[i] = employee[i - 1];
        p.EmployerNICRates[i] = employer[i - 1];
    }
    return p;
}

std::string EncodeTaxParameters(const TaxParameters& parameters) {
    CheckNICLimitsInOrder(parameters);
    ItemWriter out(ItemWriter::Style::Plain);
    TaxWriter w{out};
    Items(w, parameters);
    return out.Contents();
}

TaxParameters DecodeTaxParameters(const std::string& text) {
    TaxParameters p;
    ItemReader in(text);
    TaxReader r{in};
    Items(r, p);
    CheckNICLimitsInOrder(p);
    p.Version = ProgramVersion; // the program's version holds whatever the file says
    return p;
}

TaxParameters ReadTaxParameters(const DataSet& data) {
    std::string text;
    try {
        text = data.Handle().Read(data.Name("Tax.p07"), LargestTaxFile);
    } catch (const platform::FileTooLargeError&) {
        throw StoreError(
            "The statutory rates file Tax.p07 is far larger than it can be, so it has not been read. "
            "The program cannot calculate pay without it; restore it from a backup.");
    } catch (const platform::FileError&) {
        throw StoreError("The statutory rates file Tax.p07 is missing or cannot be read. The program cannot "
                         "calculate pay without it; restore it from a backup.");
    }
    try {
        return DecodeTaxParameters(text);
    } catch (const ItemError& e) {
        throw StoreError(std::string("The statutory rates file Tax.p07 is damaged: ") + e.what() +
                         ". Restore it from a backup.");
    }
}

void WriteTaxParameters(const DataSet& data, const TaxParameters& parameters) {
    std::string text;
    try {
        text = EncodeTaxParameters(parameters);
    } catch (const ItemError& e) {
        throw StoreError(std::string("The statutory rates cannot be saved: ") + e.what() + ".");
    }
    data.Handle().WriteWhole(data.Name("Tax.p07"), text, platform::Folder::Checks::Once);
}

} // namespace store
