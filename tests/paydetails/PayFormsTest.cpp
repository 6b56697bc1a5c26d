#include <gtest/gtest.h>

#include "paydetails/ChangeTests.h"
#include "paydetails/PayForms.h"

using namespace paydetails;

namespace {

store::EmployeeRecord Blank(int type) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    return r;
}

TEST(ChangeTests, AnyChangeShownToThePennyCounts) {
    const struct {
        double shown, stored;
        bool differs;
    } cases[] = {
        {1700.00, 1700.0f, false},
        {1629.46, 1629.46f, false},
        {1700.01, 1700.0f, true},
        {2000.50, 2000.0f, true},
        {4000.50, 4000.0f, true},
        {0.0, 0.004, false},
        // A stored half penny stands on screen as the penny above; left untouched it is no change.
        {13.88, 13.875f, false},
        {13.87, 13.875f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownAmountDiffers(c.shown, c.stored), c.differs) << c.shown << " " << c.stored;
}

TEST(ChangeTests, AVisitWithoutChangesKeepsAnEarlierVisitsFlag) {
    EXPECT_EQ(PayDetailsChangedAfterOk(-1, false), -1);
    EXPECT_EQ(PayDetailsChangedAfterOk(0, false), 0);
    EXPECT_EQ(PayDetailsChangedAfterOk(0, true), -1);
}

// Each row changes one thing in the working copy against the employee record.
TEST(ChangeTests, SubFormData) {
    const struct {
        const char* name;
        void (*change)(store::EmployeeRecord&);
        bool changed;
    } cases[] = {
        {"nothing", [](store::EmployeeRecord&) {}, false},
        {"payment text", [](store::EmployeeRecord& r) { r.ExtraPayments[1].PayslipText.Set("Uniform"); },
         true},
        {"payment text padding only",
         [](store::EmployeeRecord& r) { r.ExtraPayments[1].PayslipText.Set(""); }, false},
        {"deduction amount by a penny", [](store::EmployeeRecord& r) { r.ExtraDeductions[2].Amount = 0.01f; },
         true},
        {"deduction pension flag", [](store::EmployeeRecord& r) { r.ExtraDeductions[0].BeforePension = 1; },
         true},
        {"order fee", [](store::EmployeeRecord& r) { r.AttachmentOrders[2].ClaimAdministrationFee = 0; },
         true},
        {"order protected earnings",
         [](store::EmployeeRecord& r) { r.AttachmentOrders[0].ProtectedEarnings = 0.001f; }, true},
        {"vouchers", [](store::EmployeeRecord& r) { r.ChildcareVoucherAmount = 243; }, true},
        {"voucher pension flag", [](store::EmployeeRecord& r) { r.VoucherReducesPensionablePay = 0; }, true},
    };
    for (const auto& c : cases) {
        const auto current = Blank(1);
        auto edit = current;
        c.change(edit);
        EXPECT_EQ(SubFormDataChanged(edit, current), c.changed) << c.name;
    }
}

TEST(PayForms, PartnerDrawingsChangedByFiftyPenceCount) {
    auto current = Blank(Partner);
    current.PartnerMonthlyDrawings = 2000;
    EXPECT_TRUE(PartnerChanged(2000.50, current));
    EXPECT_FALSE(PartnerChanged(2000.00, current));
    EXPECT_TRUE(PartnerTick(current));
}

TEST(PayForms, RegistrarFiguresAreComparedAsTheBoxesShowThem) {
    auto current = Blank(Registrar);
    StoreRegistrar({600, 3.00, 120}, current);
    EXPECT_FLOAT_EQ(current.Posts[0].MonthlySalary, 50);
    EXPECT_FLOAT_EQ(current.RegistrarMonthlySuperannuation, 3);
    EXPECT_FLOAT_EQ(current.RegistrarCarAllowance, 10);
    const auto edit = current;
    const struct {
        RegistrarEntry entry;
        bool changed;
    } cases[] = {
        {{600, 3.00, 120}, false},   {{600, 3.00, 132}, true}, {{600, 3.00, 120.01}, true},
        {{600.01, 3.00, 120}, true}, {{600, 3.01, 120}, true}, {{600, 3.004, 120}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistrarChanged(c.entry, edit, current), c.changed)
            << c.entry.GrossAnnual << " " << c.entry.MonthlySuperannuation << " "
            << c.entry.CarAllowanceAnnual;
    StoreRegistrar({100, 0, 0}, current);
    EXPECT_FLOAT_EQ(current.Posts[0].MonthlySalary, static_cast<float>(100.0 / 12.0));
    EXPECT_DOUBLE_EQ(LoadRegistrar(current).GrossAnnual, 12.0 * static_cast<float>(100.0 / 12.0));
}

TEST(PayForms, AssistantSalaryChangeOfFiftyPenceCounts) {
    auto current = Blank(AssistantAuthorityPension);
    current.Posts[0].MonthlySalary = 4000;
    current.AssistantMonthlyPension = 240;
    for (int type : {AssistantPracticePension, AssistantAuthorityPension}) {
        EXPECT_TRUE(AssistantChanged(type, {4000.50, 240, 0}, current, current)) << type;
        EXPECT_FALSE(AssistantChanged(type, {4000.00, 240, 0}, current, current)) << type;
        EXPECT_TRUE(AssistantChanged(type, {4000.00, 240, 3}, current, current)) << type;
    }
    EXPECT_TRUE(AssistantChanged(AssistantAuthorityPension, {4000, 241, 0}, current, current));
    EXPECT_FALSE(AssistantChanged(AssistantPracticePension, {4000, 241, 0}, current, current));
}

TEST(PayForms, AssistantOkFreesOtherPostsButKeepsTheirSettings) {
    auto r = Blank(AssistantPracticePension);
    store::SetInUse(r.Posts[1].InUse, true);
    r.Posts[1].MonthlySalary = 300;
    r.Posts[1].Title.Set("Clinic");
    r.Posts[1].BudgetHead = 4;
    StoreAssistant(AssistantPracticePension, {3500, 0, 0}, r);
    EXPECT_FALSE(store::InUse(r.Posts[1].InUse));
    EXPECT_FLOAT_EQ(r.Posts[1].MonthlySalary, 0);
    EXPECT_EQ(r.Posts[1].Title.Trimmed(), "Clinic");
    EXPECT_EQ(r.Posts[1].BudgetHead, 4);
    EXPECT_EQ(r.Posts[0].BudgetHead, 0);
    EXPECT_FLOAT_EQ(r.Posts[0].BudgetSalaryPercent, 100);
}

TEST(PayForms, AssistantTickRules) {
    const struct {
        int type;
        float salary, pension, firstPayment;
        bool tick;
    } cases[] = {
        {5, 0, 0, 0, false},     {5, 1, 0, 0, true},  {5, 0, 0, 0.001f, true},  {6, 0, 0.3f, 0, true},
        {6, 0, 0.01f, 0, false}, {6, 0, -5, 0, true}, {6, 0, 0, 0.005f, false},
    };
    for (const auto& c : cases) {
        auto r = Blank(c.type);
        r.Posts[0].MonthlySalary = c.salary;
        r.AssistantMonthlyPension = c.pension;
        r.ExtraPayments[0].Amount = c.firstPayment;
        EXPECT_EQ(AssistantTick(c.type, r), c.tick) << c.type << " " << c.salary << " " << c.pension;
    }
}

TEST(PayForms, OnePostChangeTest) {
    auto current = Blank(OnePost);
    auto& p = current.Posts[0];
    p.HoursPerWeek = 37.5f;
    p.RatePerHour = 10;
    p.MonthlySalary = 1625;
    p.OvertimeRate = 10;
    p.BudgetHead = 1;
    const OnePostEntry loaded = LoadOnePost(current);
    const struct {
        const char* name;
        void (*change)(OnePostEntry&);
        bool changed;
    } cases[] = {
        {"nothing", [](OnePostEntry&) {}, false},
        {"hours by a twentieth", [](OnePostEntry& e) { e.Hours = 37.55; }, true},
        {"salary by a penny", [](OnePostEntry& e) { e.Salary = 1625.01; }, true},
        {"overtime", [](OnePostEntry& e) { e.Overtime = 10.05; }, true},
        {"salary percentage", [](OnePostEntry& e) { e.SalaryPercent = 99.95; }, true},
        {"budget", [](OnePostEntry& e) { e.BudgetHead = 2; }, true},
        {"rate alone", [](OnePostEntry& e) { e.Rate = 11; }, false},
        {"title alone", [](OnePostEntry& e) { e.Title = "Nurse"; }, true},
        {"reference alone", [](OnePostEntry& e) { e.Reference = "R7"; }, true},
        {"group heading instead of the title", [](OnePostEntry& e) { e.GroupHeading = 1; }, true},
        {"show rate", [](OnePostEntry& e) { e.ShowRate = true; }, true},
    };
    for (const auto& c : cases) {
        OnePostEntry e = loaded;
        c.change(e);
        EXPECT_EQ(OnePostChanged(OnePost, e, current, current), c.changed) << c.name;
    }
    auto edit = current;
    store::SetInUse(edit.Posts[1].InUse, true);
    EXPECT_TRUE(OnePostChanged(OnePost, loaded, edit, current));
}

TEST(PayForms, ReliefStoresBudgetOnly) {
    auto r = Blank(Relief);
    r.Posts[0].MonthlySalary = 900;
    r.ExtraPayments[0].Amount = 20;
    store::SetInUse(r.Posts[2].InUse, true);
    OnePostEntry e = LoadOnePost(r);
    e.Title = "Locum receptionist";
    e.Reference = "R1";
    e.BudgetHead = 3;
    StoreOnePost(Relief, e, {}, r);
    EXPECT_FLOAT_EQ(r.Posts[0].MonthlySalary, 0);
    EXPECT_FLOAT_EQ(r.Posts[0].HoursPerWeek, 0);
    EXPECT_FLOAT_EQ(r.Posts[0].BudgetEmployerPensionPercent, 0);
    EXPECT_EQ(r.Posts[0].Title.Str(), "  Locum receptionist");
    EXPECT_EQ(r.Posts[0].Reference.Str(), "        R1");
    EXPECT_FALSE(store::InUse(r.Posts[2].InUse));
    EXPECT_FLOAT_EQ(r.ExtraPayments[0].Amount, 20);
    EXPECT_TRUE(OnePostTick(r)); // the extra payment kept counts
}

TEST(PayForms, OnePostStoresAGroupHeadingAsTheTitle) {
    auto r = Blank(OnePost);
    OnePostEntry e = LoadOnePost(r);
    e.GroupHeading = 2;
    e.Title = "ignored";
    StoreOnePost(OnePost, e, {"Receptionists", "Nurses"}, r);
    EXPECT_EQ(r.Posts[0].GroupHeading, 2);
    EXPECT_EQ(r.Posts[0].Title.Trimmed(), "Nurses");
    e.GroupHeading = 5; // beyond the practice's headings: the free title
    StoreOnePost(OnePost, e, {"Receptionists", "Nurses"}, r);
    EXPECT_EQ(r.Posts[0].GroupHeading, 0);
    EXPECT_EQ(r.Posts[0].Title.Trimmed(), "ignored");
}

TEST(PayForms, SeveralPostsKeepsEveryPostsBudgetChange) {
    auto current = Blank(SeveralPosts);
    for (int k = 0; k < 2; ++k) {
        store::SetInUse(current.Posts[static_cast<size_t>(k)].InUse, true);
        current.Posts[static_cast<size_t>(k)].BudgetHead = 1;
    }
    auto edit = current;
    auto entry = LoadSeveralPosts(edit);
    EXPECT_FALSE(SeveralPostsChanged(entry, edit, current));
    // Post 1's budget changed on its budget form, then post 2's form visited without a change.
    PostBudgetEntry b1 = LoadPostBudget(edit.Posts[0]);
    b1.BudgetHead = 2;
    StorePostBudget(b1, edit.Posts[0]);
    StorePostBudget(LoadPostBudget(edit.Posts[1]), edit.Posts[1]);
    EXPECT_TRUE(SeveralPostsChanged(entry, edit, current));
    // A line that is no longer included loses its budget, so its budget change is not counted twice.
    entry.Lines[0].Included = false;
    EXPECT_TRUE(SeveralPostsChanged(entry, edit, current)); // the inclusion itself changed
    EXPECT_FALSE(IncludedBudgetsChanged(entry, edit, current));
}

TEST(PayForms, SeveralPostsStore) {
    auto r = Blank(SeveralPosts);
    store::SetInUse(r.Posts[1].InUse, true);
    r.Posts[1].BudgetHead = 5;
    r.Posts[1].Reference.Set("REF");
    auto e = LoadSeveralPosts(r);
    e.Lines[0] = {true, false, 0, "Receptionist", 20, 9.25f, 801.67, 9.25};
    e.Lines[1].Included = false;
    e.Lines[2] = {true, true, 1, "", 10, 12.0f, 520, 12};
    e.ShowSeparately = true;
    StoreSeveralPosts(e, {"Nurses"}, r);
    EXPECT_TRUE(store::InUse(r.Posts[0].InUse));
    EXPECT_EQ(r.Posts[0].Title.Str(), "        Receptionist");
    EXPECT_FLOAT_EQ(r.Posts[0].RatePerHour, 9.25f);
    EXPECT_FALSE(store::InUse(r.Posts[1].InUse));
    EXPECT_EQ(r.Posts[1].BudgetHead, 0);
    EXPECT_TRUE(r.Posts[1].Reference.IsBlank());
    EXPECT_FLOAT_EQ(r.Posts[1].BudgetSalaryPercent, 100);
    EXPECT_EQ(r.Posts[2].GroupHeading, 1);
    EXPECT_EQ(r.Posts[2].Title.Trimmed(), "Nurses");
    EXPECT_EQ(r.ShowPostsSeparately, 1);
    EXPECT_TRUE(SeveralPostsTick({true, false, true, false, false}, r));
    EXPECT_FALSE(SeveralPostsTick({false, true, false, false, false}, r));
}

TEST(PayForms, PartnerOkClearsOtherPay) {
    auto r = Blank(Partner);
    r.Posts[0].MonthlySalary = 1000;
    store::SetInUse(r.Posts[3].InUse, true);
    r.Posts[3].MonthlySalary = 50;
    r.Posts[3].Title.Set("Old post");
    r.RegistrarMonthlySuperannuation = 12;
    r.ExtraPayments[0].Amount = 10;
    r.ExtraPayments[0].PayslipText.Set("Bonus");
    r.ExtraDeductions[2].BeforeNIC = 1;
    StorePartner(6000, r);
    EXPECT_FLOAT_EQ(r.PartnerMonthlyDrawings, 6000);
    EXPECT_FLOAT_EQ(r.Posts[0].MonthlySalary, 0);
    EXPECT_FALSE(store::InUse(r.Posts[3].InUse));
    EXPECT_EQ(r.Posts[3].Title.Trimmed(), "Old post");
    EXPECT_FLOAT_EQ(r.RegistrarMonthlySuperannuation, 0);
    EXPECT_TRUE(r.ExtraPayments[0].PayslipText.IsBlank());
    EXPECT_EQ(r.ExtraDeductions[2].BeforeNIC, 0);
    EXPECT_TRUE(PayDetailsTick(Partner, r));
}

} // namespace
