#include "payrun/NetPay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "store/DataSet.h"

namespace {

store::MonthlyRecord Month(int category) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    m.TaxDeducted = 200.40f;
    m.EmployeeNIC = 119.90f;
    m.ExtraPaymentAmount = {25, 0, 0};
    m.DeductionAmount = {10, 0.0009f, 0};
    m.StudentLoanDeduction = 12;
    m.ChildcareVouchers = 55;
    store::SetInUse(m.AttachmentApplied[2], true); // council tax, 9.00 with the 1.00 fee
    m.AttachmentDeduction[2] = 9;
    m.AttachmentFeeCharged[2] = 1;
    m.AttachmentDeduction[3] = 500; // not applied this month
    return m;
}

} // namespace

TEST(NetPay, ByPayCategory) {
    // Staff: posts' pay less pensions, tax, NIC, student loan, vouchers and attachments, plus extras.
    auto staff = Month(1);
    staff.PostSalary[0] = 1500;
    staff.PostOvertimePay[0] = 27.69f;
    staff.EmployeePension = 91.50f;
    staff.AddedYearsContribution = 10.005f;
    EXPECT_DOUBLE_EQ(payrun::NetPay(staff, store::SummariseMonth(staff, {})), 1043.88);

    // Registrar: salary and car allowance less the fixed superannuation; posts' other pay is not counted.
    auto registrar = Month(4);
    registrar.PostSalary[0] = 2500;
    registrar.PostOvertimePay[0] = 99;
    registrar.CarAllowance = 100;
    registrar.FixedPensionContribution = 150;
    EXPECT_DOUBLE_EQ(payrun::NetPay(registrar, store::SummariseMonth(registrar, {})), 2067.70);

    auto partner = Month(7);
    partner.PartnerDrawings = 6000.5f;
    EXPECT_FLOAT_EQ(static_cast<float>(payrun::NetPay(partner, {})), 6000.5f);
}

TEST(NetPay, MayBeNegative) {
    auto m = Month(1);
    m.PostSalary[0] = 100;
    EXPECT_DOUBLE_EQ(payrun::NetPay(m, store::SummariseMonth(m, {})), -282.30);
}

// Drawings of 5p, however the single-precision field holds them, are not over 5p.
TEST(NetPay, DrawingsOverFivePence) {
    const struct {
        float Drawings;
        bool Over;
    } cases[] = {{0, false},
                 {0.05f, false},
                 {std::nextafter(0.05f, 0.0f), false},
                 {std::nextafter(0.05f, 1.0f), false},
                 {0.054f, false},
                 {-0.05f, false},
                 {0.056f, true},
                 {0.06f, true},
                 {-0.06f, true},
                 {5000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(payrun::DrawingsOverFivePence(c.Drawings), c.Over) << c.Drawings;
}
