/*
 * Checks how much of a month's SSP is recovered and how it is split over the employees' records.
 * What is recovered is the SSP above a percentage of the month's total NIC, and each record's
 * share follows its own SSP. One overload works on records in memory, the other on a month's
 * records in the data folder. StatutoryPayRecovery is a separate calculation from a single amount
 * and needs no records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../TempFolder.h"
#include "LockedFolder.h"
#include "payrun/SSPRecovery.h"
#include "store/RecordFile.h"

namespace {

// SSPRecovered starts at 99, which no share here comes to, so a 0 seen afterwards was written by
// the call and a 99 means the record was left alone.
store::MonthlyRecord Paid(double ssp, double nic, int category = 1) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    m.SSPPaid = static_cast<float>(ssp);
    m.TotalNIC = static_cast<float>(nic);
    m.SSPRecovered = 99;
    return m;
}

TEST(ApportionSSPRecovery, SSPAboveThirteenPercentOfNIC) {
    // NIC 1000: the threshold is 130.00.
    std::vector<store::MonthlyRecord> below{Paid(100, 1000), Paid(0, 0)};
    payrun::ApportionSSPRecovery(below, 13);
    for (const auto& m : below)
        EXPECT_EQ(m.SSPRecovered, 0);

    std::vector<store::MonthlyRecord> above{Paid(200, 1000)};
    payrun::ApportionSSPRecovery(above, 13);
    EXPECT_NEAR(above[0].SSPRecovered, 70, 0.001);
}

TEST(ApportionSSPRecovery, SharesAddUpWithTheRemainderToTheLast) {
    // NIC adds up to 1000 and SSP to 200, so 70 is shared: 100/200 of it is 35 and 50/200 is
    // 17.50. The last record gets its share although its own NIC is 0.
    std::vector<store::MonthlyRecord> month{Paid(100, 400), Paid(0, 300), Paid(50, 300), Paid(50, 0)};
    payrun::ApportionSSPRecovery(month, 13);
    EXPECT_NEAR(month[0].SSPRecovered, 35, 0.001);
    EXPECT_EQ(month[1].SSPRecovered, 0);
    EXPECT_NEAR(month[2].SSPRecovered, 17.50, 0.001);
    EXPECT_NEAR(month[3].SSPRecovered, 17.50, 0.001);

    // Three equal shares of 17.00: 5.67, 5.67 and the remainder 5.66.
    std::vector<store::MonthlyRecord> thirds{Paid(10, 100), Paid(10, 0), Paid(10, 0)};
    payrun::ApportionSSPRecovery(thirds, 13);
    EXPECT_NEAR(thirds[0].SSPRecovered, 5.67, 0.001);
    EXPECT_NEAR(thirds[1].SSPRecovered, 5.67, 0.001);
    // Rounding this share like the others would hand out 17.01, a penny more than is recovered.
    EXPECT_NEAR(thirds[2].SSPRecovered, 5.66, 0.001);
}

TEST(ApportionSSPRecovery, PartnersAndUnusedRecordsDoNotCount) {
    store::MonthlyRecord partner = Paid(0, 5000, 7);
    store::MonthlyRecord unused = Paid(0, 5000);
    store::SetInUse(unused.InUse, false);
    // Counting either 5000 would lift the threshold to 780, above the SSP of 200, and nothing
    // would be recovered.
    std::vector<store::MonthlyRecord> month{Paid(200, 1000), partner, unused};
    payrun::ApportionSSPRecovery(month, 13);
    EXPECT_NEAR(month[0].SSPRecovered, 70, 0.001);
    // The partner's record is passed over, not set to 0.
    EXPECT_EQ(month[1].SSPRecovered, 99);
}

TEST(ApportionSSPRecovery, RewritesTheMonthsRecordsInTheFile) {
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    {
        store::RecordFile file = data.OpenMonthlyFile();
        file.Write(store::MonthlyRecordNumber(1, 2), Paid(200, 1000));
        file.Write(store::MonthlyRecordNumber(2, 2), Paid(0, 0));
    }
    auto size = std::filesystem::file_size((data.Path() / data.Name("Monthly.p07")));
    payrun::ApportionSSPRecovery(data, 2, 13);
    EXPECT_NEAR(data.ReadMonthlyRecord(1, 2).SSPRecovered, 70, 0.001);
    EXPECT_EQ(data.ReadMonthlyRecord(2, 2).SSPRecovered, 0);
    // Records past the end of the file are not written.
    EXPECT_EQ(std::filesystem::file_size((data.Path() / data.Name("Monthly.p07"))), size);
}

} // namespace

TEST(StatutoryPayRecovery, RateAndCompensationWithAndWithoutRelief) {
    struct Case {
        double paid;
        // 0 means that the relief applies, 1 that it does not.
        int relief;
        double rate, compensation;
    } cases[] = {
        {1000.00, 1, 0.92, 0},     // no relief: 92% and nothing on top
        {1000.00, 0, 1.00, 45.00}, // relief: all of it plus 4.5%
        {100.01, 0, 1.00, 4.51},   // 450.045 pence is raised to 451
        {0, 0, 1.00, 0},
    };
    for (const Case& c : cases) {
        payrun::StatutoryRecovery r = payrun::StatutoryPayRecovery(c.paid, c.relief, 4.5f);
        EXPECT_DOUBLE_EQ(r.rate, c.rate) << c.paid;
        EXPECT_NEAR(r.compensation, c.compensation, 1e-9) << c.paid;
    }
    EXPECT_NEAR(payrun::StatutoryPayRecovery(1000, 0, 4.5f).Recovered(1000), 1045.00, 1e-9);
}
