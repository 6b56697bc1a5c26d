#include "payrun/SSPRecovery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "common/Dates.h"
#include "common/Rounding.h"
#include "payrun/PayElements.h"
#include "store/Tables.h"

namespace payrun {

using common::RoundToPence;

namespace {

bool TakesPart(const store::MonthlyRecord& m) {
    return store::InUse(m.InUse) && m.PayCategory != PartnerCategory;
}
} // namespace

StatutoryRecovery StatutoryPayRecovery(double amount, int smallEmployersRelief, float compensationPercent) {
    if (smallEmployersRelief == 1) return {0.92, 0};
    // Percent times pounds is the compensation in pence; 0.99 lifts any part of a penny to a whole one.
    double pence = std::floor(Percentage(compensationPercent) * amount + 0.99);
    return {1.0, pence / 100.0};
}

void ApportionSSPRecovery(std::span<store::MonthlyRecord> month, float recoveryPercent) {
    std::vector<std::size_t> paidSSP;
    double sspTotal = 0;
    double nicTotal = 0;
    for (std::size_t i = 0; i < month.size(); ++i) {
        store::MonthlyRecord& m = month[i];
        if (!TakesPart(m)) continue;
        if (m.SSPPaid > 0.001f) {
            paidSSP.push_back(i);
            sspTotal += Pence(m.SSPPaid);
        } else {
            m.SSPRecovered = 0;
        }
        nicTotal += Pence(m.TotalNIC);
    }
    // The threshold is the percentage of the month's NIC, cut to the penny.
    double threshold = 0.01 * std::floor(100.0 * (0.01 * Percentage(recoveryPercent) * nicTotal + 0.00001));
    if (sspTotal > 0.005 && sspTotal > threshold) {
        double recoverable = sspTotal - threshold;
        double shared = 0;
        for (std::size_t n = 0; n < paidSSP.size(); ++n) {
            store::MonthlyRecord& m = month[paidSSP[n]];
            // The last employee takes the remainder, so the shares add up to the recoverable amount.
            double share = n + 1 < paidSSP.size() ? RoundToPence(recoverable / sspTotal * Pence(m.SSPPaid))
                                                  : RoundToPence(recoverable - shared);
            shared += share;
            m.SSPRecovered = static_cast<float>(share);
        }
    } else {
        for (store::MonthlyRecord& m : month)
            m.SSPRecovered = 0;
    }
}

void ApportionSSPRecovery(const store::DataSet& data, int period, float recoveryPercent) {
    store::RecordFile file = data.OpenMonthlyFile();
    std::vector<store::MonthlyRecord> month;
    month.reserve(store::MaxEmployees);
    for (int e = 1; e <= store::MaxEmployees; ++e)
        month.push_back(file.Read<store::MonthlyRecord>(store::MonthlyRecordNumber(e, period)));
    std::vector<float> before;
    for (const auto& m : month)
        before.push_back(m.SSPRecovered);
    ApportionSSPRecovery(month, recoveryPercent);
    // Only records the file holds are rewritten, and only when their figure changed, so a view never
    // grows the file with empty records.
    int held = file.RecordCount();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        int number = store::MonthlyRecordNumber(e, period);
        auto i = static_cast<std::size_t>(e - 1);
        if (number <= held && month[i].SSPRecovered != before[i]) file.Write(number, month[i]);
    }
}

} // namespace payrun
