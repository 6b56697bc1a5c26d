#include "payrun/PAYE.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::RoundToPence;

namespace {

// Tax tables work to four decimals, cut rather than rounded, and whole pounds cut.
double Trunc4(double x) {
    return std::floor(x * 10000.0) / 10000.0;
}
double WholePart(double x) {
    return std::floor(x);
}
double CutToPence(double x) {
    return std::floor(x) / 100.0;
}

struct Bands {
    double StartingBand = 0;      // SB
    double StartingBandWhole = 0; // SBw
    double BasicBandTop = 0;      // TB
    double BasicBandTopWhole = 0; // TBw
    double StartingBandTax = 0;   // ST
    double BasicBandTopTax = 0;   // TT
};

Bands BandsToDate(const store::TaxParameters& t, int months) {
    Bands b;
    b.StartingBand = Trunc4(t.StartingRateBand * months / 12.0);
    b.StartingBandWhole = WholePart(b.StartingBand + 0.99);
    b.BasicBandTop = Trunc4((t.StartingRateBand + t.BasicRateBand) * months / 12.0);
    b.BasicBandTopWhole = WholePart(b.BasicBandTop + 0.99);
    b.StartingBandTax = Trunc4(t.StartingRateBand * t.StartingRate / 100.0 * months / 12.0);
    b.BasicBandTopTax =
        WholePart((t.StartingRateBand * t.StartingRate / 100.0 + t.BasicRateBand * t.BasicRate / 100.0) *
                      months / 12.0 * 10000.0 +
                  0.001) /
        10000.0;
    return b;
}

bool IsDCode(const store::FixedText<6>& code) {
    std::string c = code.Trimmed();
    return c.rfind("D", 0) == 0 || c.rfind("SD", 0) == 0;
}

// Tax due on `pay` after free pay `freePay` for the bands to date.
double TaxDue(const CalculationState& s, const Bands& b, double pay, double freePay) {
    const store::TaxParameters& t = s.Tax;
    // Both are pence amounts; held to the penny so binary noise (315.92 - 129.92 = 186.00000000000003)
    // cannot move the pay into the next band.
    double x = RoundToPence(pay - freePay);
    // No pay to date, no tax due: a K code's additional pay cannot turn a loss into negative tax, so a
    // refund is at most the tax already paid this year.
    if (x <= 0) return 0;
    double w = WholePart(CutToPence(x * 100.0 + 0.01));
    if (s.TaxCode.TaxCodeBR == 1) return CutToPence(w * t.BasicRate / 100.0 * 100.0 + 0.001);
    double m;
    if (b.StartingBandWhole >= x)
        m = w * t.StartingRate / 100.0;
    else if (x <= b.BasicBandTopWhole)
        m = b.StartingBandTax + (w - b.StartingBand) * t.BasicRate / 100.0;
    else
        m = b.BasicBandTopTax + (w - b.BasicBandTop) * t.HigherRate / 100.0;
    return CutToPence(m * 100.0 + 0.001);
}

} // namespace

double FreePayToDate(int n, int months) {
    if (n <= 0) return 0;
    int q = (n - 1) / 500;
    int rest = ((n - 1) % 500) * 10 + 19;
    double monthlyPart = CutToPence((Trunc4(rest / 12.0) + 0.0099) * 100.0);
    double f = q * months * 416.67 + months * monthlyPart;
    return CutToPence(f * 100.0 + 0.4);
}

void CalculatePAYE(CalculationState& s) {
    store::MonthlyRecord& m = s.CurrentMonthly;
    store::TotalsRecord& totals = s.CurrentTotals;
    const store::EmployeeRecord& e = s.CurrentEmployee;
    const store::TaxParameters& t = s.Tax;

    s.TaxCodeMonth1 = m.Month1Basis == 1 ? 1 : 0;
    const bool month1 = s.TaxCodeMonth1 == 1;
    const int months = month1 ? 1 : s.CurrentTaxPeriod;
    const Bands bands = BandsToDate(t, months);
    const double payThisMonth = RoundToPence(s.TaxablePayThisMonth);
    const double previousTax = Pence(e.PreviousEmploymentTax);

    m.TaxNotDeducted = 0;
    totals.TaxablePayToDate = RoundToPence(totals.TaxablePayToDate + s.TaxablePayThisMonth);
    // Held to the penny, so that pay to date equal to the free pay compares as equal.
    double payToDate = RoundToPence(RoundToPence(totals.TaxablePayToDate) + Pence(e.PreviousEmploymentPay));
    const double taxToDate = Pence(totals.TaxToDate) + previousTax;

    double deducted = 0;
    bool applyLimit = true;
    if (IsDCode(m.TaxCode)) {
        m.FreePayToDate = 0;
        // Non-cumulative: with no pay there is no tax, and no tax to refund.
        double pounds = std::max(0.0, WholePart(s.TaxablePayThisMonth));
        deducted = common::FormatRound2((pounds * t.HigherRate / 100.0 * 100.0 + 0.001) / 100.0);
        applyLimit = false;
    } else if (s.TaxCode.TaxCodeNT == 1) {
        m.FreePayToDate = 0;
    } else {
        double freePay = s.TaxCode.TaxCodeBR == 1 ? 0 : FreePayToDate(s.TaxCode.TaxCodeNumber, months);
        if (month1) payToDate = s.TaxablePayThisMonth;
        bool taxDue = true;
        if (s.TaxCode.TaxCodeK == 1) {
            freePay = -freePay;
        } else if (freePay >= payToDate) {
            taxDue = false;
            if (!month1 && taxToDate > 0) {
                // Everything paid to date comes back.
                m.FreePayToDate = static_cast<float>(freePay);
                m.TaxDeducted = static_cast<float>(-taxToDate);
                totals.TaxToDate = static_cast<float>(-previousTax);
                return;
            }
        }
        m.FreePayToDate = static_cast<float>(freePay);
        if (taxDue) {
            double due = TaxDue(s, bands, payToDate, freePay);
            deducted = month1 ? due : CutToPence((due - taxToDate) * 100.0 + 0.5);
        }
    }
    if (applyLimit && s.TaxCode.TaxCodeK == 1) {
        // On the decimal amounts, so that half of 38.16 is 19.08 and not a penny less.
        const double limit =
            std::max(0.0, common::TruncateToPence(common::DecimalOf(t.RegulatoryLimit) * payThisMonth));
        if (deducted > limit) {
            m.TaxNotDeducted = static_cast<float>(RoundToPence(deducted - limit));
            deducted = limit;
        }
    }
    m.TaxDeducted = static_cast<float>(deducted);
    totals.TaxToDate = static_cast<float>(RoundToPence(taxToDate + deducted - previousTax));
}

} // namespace payrun
