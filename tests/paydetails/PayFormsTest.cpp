/*
 * Checks the rules behind the pay forms without opening a window. A form's entry is loaded from an
 * employee record, altered, and then weighed against the record or stored back into it. The tests
 * pin how far a figure must move before OK or Cancel counts it, what storing clears or keeps
 * elsewhere in the record, and when a record earns its tick or a missing-data line. Limits differ
 * between forms and between the two buttons, so the tables sit on both sides of them.
 */
#include <gtest/gtest.h>

#include "paydetails/ChangeTests.h"
#include "paydetails/PayDetailsMessages.h"
#include "paydetails/PayForms.h"
#include "platform/Prompter.h"

using namespace paydetails;

namespace {

// Clearing comes first, as it would wipe a flag and type set before it. A blank record is not all
// noughts: the posts' budget percentages start at 100.
store::EmployeeRecord Blank(int type) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    return r;
}

// Each row changes one thing in the working copy against the employee record.
// Hands each row, with its change made to a copy of what the form loaded, to check.
template <class Entry, class Row, std::size_t N, class Check>
void ForEachChange(const Entry& loaded, const Row (&rows)[N], Check check) {
    for (const Row& row : rows) {
        // A fresh copy for each row, so that one row's change cannot carry over into the next.
        Entry e = loaded;
        row.change(e);
        check(row, e);
    }
}

TEST(ChangeTests, SubFormData) {
    // Amounts are not weighed alike: a deduction may move by a penny and counts at two, while
    // protected earnings and vouchers count from 0.001. Setting empty text in a blank field
    // changes nothing. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointer.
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
         false},
        {"deduction amount by two pence",
         [](store::EmployeeRecord& r) { r.ExtraDeductions[2].Amount = 0.02f; }, true},
        {"deduction pension flag", [](store::EmployeeRecord& r) { r.ExtraDeductions[0].BeforePension = 1; },
         true},
        {"order fee", [](store::EmployeeRecord& r) { r.AttachmentOrders[2].ClaimAdministrationFee = 0; },
         true},
        {"order protected earnings",
         [](store::EmployeeRecord& r) { r.AttachmentOrders[0].ProtectedEarnings = 0.001f; }, true},
        {"vouchers", [](store::EmployeeRecord& r) { r.ChildcareVoucherAmount = 243; }, true},
        {"vouchers by a tenth of a penny",
         [](store::EmployeeRecord& r) { r.ChildcareVoucherAmount = 0.001f; }, true},
        {"voucher pension flag", [](store::EmployeeRecord& r) { r.VoucherReducesPensionablePay = 0; }, false},
    };
    for (const auto& c : cases) {
        const auto current = Blank(1);
        // Both records start equal, so a difference reported can come only from the row's change.
        auto edit = current;
        c.change(edit);
        EXPECT_EQ(SubFormDataChanged(edit, current), c.changed) << c.name;
    }
}

// OK flags drawings moved by more than a pound; Cancel asks about more than a penny.
TEST(PayForms, PartnerDrawingsChange) {
    auto current = Blank(Partner);
    current.PartnerMonthlyDrawings = 2000;
    // The limits work in both directions and are themselves allowed: 2001.00 is exactly a pound
    // off and passes at OK, while 2001.50 and 1998.50 do not. 2000.50 is under the pound but over
    // the penny, so Cancel alone reports it.
    const struct {
        double drawings;
        bool atOk, atCancel;
    } cases[] = {{2000.00, false, false}, {2000.01, false, false}, {2000.50, false, true},
                 {2001.00, false, true},  {2001.50, true, true},   {1998.50, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(PartnerChanged(c.drawings, current, ChangeTestFor::Ok), c.atOk) << c.drawings;
        EXPECT_EQ(PartnerChanged(c.drawings, current, ChangeTestFor::Cancel), c.atCancel) << c.drawings;
    }
    // Drawings of 2000 on the record are enough for the partner's tick.
    EXPECT_TRUE(PartnerTick(current));
}

// The monthly figures stored are weighed: the salary to a penny a month, the superannuation to two
// pence and the car allowance to a pound a month.
TEST(PayForms, RegistrarChange) {
    auto current = Blank(Registrar);
    // Salary and car allowance are entered by the year and stored by the month: 600 / 12 = 50 and
    // 120 / 12 = 10. The superannuation is monthly already and is stored as entered.
    StoreRegistrar({600, 3.00, 120}, current);
    EXPECT_FLOAT_EQ(current.Posts[0].MonthlySalary, 50);
    EXPECT_FLOAT_EQ(current.RegistrarMonthlySuperannuation, 3);
    EXPECT_FLOAT_EQ(current.RegistrarCarAllowance, 10);
    const auto edit = current;
    // Yearly entries are brought to the month before weighing. A car allowance of 132 is 11 a
    // month, just a pound from 10, and passes; 144 is 12 and counts. A salary of 600.12 is 50.01 a
    // month and passes; 600.24 is 50.02 and counts.
    const struct {
        RegistrarEntry entry;
        bool changed;
    } cases[] = {
        {{600, 3.00, 120}, false},    {{600, 3.00, 132}, false},   {{600, 3.00, 120.01}, false},
        {{600, 3.00, 144}, true},     {{600, 3.00, 96}, true},     {{600.01, 3.00, 120}, false},
        {{600.12, 3.00, 120}, false}, {{600.24, 3.00, 120}, true}, {{612, 3.00, 120}, true},
        {{600, 3.01, 120}, false},    {{600, 3.03, 120}, true},    {{600, 2.97, 120}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistrarChanged(c.entry, edit, current), c.changed)
            << c.entry.GrossAnnual << " " << c.entry.MonthlySuperannuation << " "
            << c.entry.CarAllowanceAnnual;
    StoreRegistrar({100, 0, 0}, current);
    EXPECT_FLOAT_EQ(current.Posts[0].MonthlySalary, static_cast<float>(100.0 / 12.0));
    // Loading multiplies the stored float by 12, so 100 a year comes back very slightly under 100;
    // comparing with a plain 100 would fail.
    EXPECT_DOUBLE_EQ(LoadRegistrar(current).GrossAnnual, 12.0 * static_cast<float>(100.0 / 12.0));
}

// The salary to a penny, except at Cancel on the type-6 form, where it may move by a pound.
TEST(PayForms, AssistantChange) {
    // One record serves the rows of both types, since the type passed in picks the rules.
    auto current = Blank(AssistantAuthorityPension);
    current.Posts[0].MonthlySalary = 4000;
    current.AssistantMonthlyPension = 240;
    // An extra 50p of salary counts at OK for both types, but at Cancel for type 5 alone; type 6
    // passes 4001.00 there and reports 4001.50. The pension is weighed for type 6 only: 240.02
    // against 240 counts, while on type 5 even 241 does not. A new budget head counts for both
    // types at both buttons.
    const struct {
        int type;
        AssistantEntry entry;
        bool atOk, atCancel;
    } cases[] = {
        {5, {4000.00, 240, 0}, false, false}, {6, {4000.00, 240, 0}, false, false},
        {5, {4000.50, 240, 0}, true, true},   {6, {4000.50, 240, 0}, true, false},
        {6, {4001.00, 240, 0}, true, false},  {6, {4001.50, 240, 0}, true, true},
        {6, {3998.50, 240, 0}, true, true},   {5, {4000.00, 240, 3}, true, true},
        {6, {4000.00, 240, 3}, true, true},   {6, {4000, 240.02, 0}, true, true},
        {6, {4000, 240.01, 0}, false, false}, {5, {4000, 241, 0}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssistantChanged(c.type, c.entry, current, current, ChangeTestFor::Ok), c.atOk)
            << c.type << " " << c.entry.Salary << " " << c.entry.Pension << " " << c.entry.BudgetHead;
        EXPECT_EQ(AssistantChanged(c.type, c.entry, current, current, ChangeTestFor::Cancel), c.atCancel)
            << c.type << " " << c.entry.Salary << " " << c.entry.Pension << " " << c.entry.BudgetHead;
    }
}

// The type-6 form asks before it goes on with no pension; OK goes on only on Yes.
TEST(PayForms, AssistantWithoutPension) {
    // Anything under a penny counts as no pension, so 0.009 and -5 bring the question and 0.01
    // does not. Type 5 is not asked even at nought.
    const struct {
        int type;
        double pension;
        platform::Answer answer;
        bool asked, goesOn;
    } cases[] = {
        {6, 0.00, platform::Answer::Yes, true, true},  {6, 0.00, platform::Answer::No, true, false},
        {6, 0.009, platform::Answer::No, true, false}, {6, -5, platform::Answer::No, true, false},
        {6, 0.01, platform::Answer::No, false, true},  {6, 240, platform::Answer::No, false, true},
        {5, 0.00, platform::Answer::No, false, true},
    };
    for (const auto& c : cases) {
        platform::ScriptedPrompter prompter;
        // An answer is queued even where no question is due. Those rows queue No and still expect
        // to go on, so a stray question would show in the result as well as in the history.
        prompter.QueueAnswer(c.answer);
        EXPECT_EQ(ConfirmPensionEntry(c.type, c.pension, prompter), c.goesOn) << c.type << " " << c.pension;
        // Asserted, since the checks below read the first entry of the history.
        ASSERT_EQ(prompter.History().size(), c.asked ? 1u : 0u) << c.type << " " << c.pension;
        if (!c.asked) continue;
        EXPECT_EQ(prompter.History()[0].Title, "No pension entry");
        EXPECT_NE(prompter.History()[0].Text.find("Do you want to continue with a zero entry for pension?"),
                  std::string::npos);
    }
}

TEST(PayForms, AssistantOkFreesOtherPostsButKeepsTheirSettings) {
    auto r = Blank(AssistantPracticePension);
    store::SetInUse(r.Posts[1].InUse, true);
    r.Posts[1].MonthlySalary = 300;
    r.Posts[1].Title.Set("Clinic");
    r.Posts[1].BudgetHead = 4;
    // The entry is a salary of 3500 with no pension and no budget head. Storing it takes the
    // second post out of use and zeroes its salary, but its title and budget head stay in the
    // record.
    StoreAssistant(AssistantPracticePension, {3500, 0, 0}, r);
    EXPECT_FALSE(store::InUse(r.Posts[1].InUse));
    EXPECT_FLOAT_EQ(r.Posts[1].MonthlySalary, 0);
    EXPECT_EQ(r.Posts[1].Title.Trimmed(), "Clinic");
    EXPECT_EQ(r.Posts[1].BudgetHead, 4);
    EXPECT_EQ(r.Posts[0].BudgetHead, 0);
    EXPECT_FLOAT_EQ(r.Posts[0].BudgetSalaryPercent, 100);
}

TEST(PayForms, AssistantTickRules) {
    // On type 5 a first extra payment of 0.001 is enough at either button. On type 6 the two
    // buttons can disagree both ways: a pension of 0.3 ticks at OK and not at Cancel, a first
    // extra of 0.005 at Cancel and not at OK.
    const struct {
        int type;
        float salary, pension, firstPayment;
        bool okTick, cancelTick;
    } cases[] = {
        {5, 0, 0, 0, false, false},
        {5, 1, 0, 0, true, true},
        {5, 0, 0, 0.001f, true, true},
        {6, 0, 0, 0, false, false},
        {6, 1, 0, 0, true, true},
        // OK ticks for a pension more than a penny from nought, either way; Cancel for more than 50p.
        {6, 0, 0.01f, 0, false, false},
        {6, 0, 0.02f, 0, true, false},
        {6, 0, -0.01f, 0, false, false},
        {6, 0, -0.02f, 0, true, false},
        {6, 0, 0.3f, 0, true, false},
        {6, 0, 0.5f, 0, true, false},
        {6, 0, 0.51f, 0, true, true},
        {6, 0, -5, 0, true, true},
        // OK ticks for a first extra of more than a penny; Cancel for any at all.
        {6, 0, 0, 0.005f, false, true},
        {6, 0, 0, 0.01f, false, true},
        {6, 0, 0, 0.02f, true, true},
    };
    for (const auto& c : cases) {
        auto r = Blank(c.type);
        r.Posts[0].MonthlySalary = c.salary;
        r.AssistantMonthlyPension = c.pension;
        r.ExtraPayments[0].Amount = c.firstPayment;
        // Adds the row's figures to the failure messages of both checks below, as the rows have no
        // names.
        SCOPED_TRACE(testing::Message()
                     << c.type << " " << c.salary << " " << c.pension << " " << c.firstPayment);
        EXPECT_EQ(AssistantTick(c.type, r, ChangeTestFor::Ok), c.okTick);
        EXPECT_EQ(AssistantTick(c.type, r, ChangeTestFor::Cancel), c.cancelTick);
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
    // Hours, overtime and percentages may drift by 0.05 unnoticed, while 0.15 or 0.2 counts; the
    // salary counts from two pence. Rate, title, reference and group heading are not weighed, so
    // changing one of them alone raises nothing. The show-rate choice counts at OK and not at
    // Cancel.
    const struct {
        const char* name;
        void (*change)(OnePostEntry&);
        bool atOk, atCancel;
    } cases[] = {
        {"nothing", [](OnePostEntry&) {}, false, false},
        {"hours by a twentieth", [](OnePostEntry& e) { e.Hours = 37.55; }, false, false},
        {"hours by a fifth", [](OnePostEntry& e) { e.Hours = 37.7; }, true, true},
        {"salary by a penny", [](OnePostEntry& e) { e.Salary = 1625.01; }, false, false},
        {"salary by two pence", [](OnePostEntry& e) { e.Salary = 1625.02; }, true, true},
        {"overtime by five pence", [](OnePostEntry& e) { e.Overtime = 10.05; }, false, false},
        {"overtime by fifteen pence", [](OnePostEntry& e) { e.Overtime = 10.15; }, true, true},
        {"salary percentage by a twentieth", [](OnePostEntry& e) { e.SalaryPercent = 99.95; }, false, false},
        {"salary percentage by a fifth", [](OnePostEntry& e) { e.SalaryPercent = 99.8; }, true, true},
        {"pension percentage", [](OnePostEntry& e) { e.PensionPercent = 50; }, true, true},
        {"budget", [](OnePostEntry& e) { e.BudgetHead = 2; }, true, true},
        {"rate alone", [](OnePostEntry& e) { e.Rate = 11; }, false, false},
        {"title alone", [](OnePostEntry& e) { e.Title = "Nurse"; }, false, false},
        {"reference alone", [](OnePostEntry& e) { e.Reference = "R7"; }, false, false},
        {"group heading instead of the title", [](OnePostEntry& e) { e.GroupHeading = 1; }, false, false},
        {"show rate", [](OnePostEntry& e) { e.ShowRate = true; }, true, false},
    };
    ForEachChange(loaded, cases, [&](const auto& c, const OnePostEntry& e) {
        EXPECT_EQ(OnePostChanged(OnePost, e, current, current, ChangeTestFor::Ok), c.atOk) << c.name;
        EXPECT_EQ(OnePostChanged(OnePost, e, current, current, ChangeTestFor::Cancel), c.atCancel) << c.name;
    });
    auto edit = current;
    // A second post in use in the working copy but not in the employee record counts as a change,
    // although the entry itself is as loaded.
    store::SetInUse(edit.Posts[1].InUse, true);
    EXPECT_TRUE(OnePostChanged(OnePost, loaded, edit, current, ChangeTestFor::Cancel));
    // Relief staff have no pay boxes: their stored pay is not weighed.
    auto relief = current;
    relief.EmployeeType = Relief;
    OnePostEntry reliefEntry = LoadOnePost(relief);
    // The record still holds a salary of 1625, so nought here would count as a change if relief
    // pay were weighed.
    reliefEntry.Salary = 0;
    reliefEntry.PensionPercent = 0;
    EXPECT_FALSE(OnePostChanged(Relief, reliefEntry, relief, relief, ChangeTestFor::Ok));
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
    // Storing for relief staff zeroes the pay, hours and employer's pension percentage and takes
    // the other posts out of use, but leaves the extra payments. With an empty list of headings
    // the free title is the one stored.
    StoreOnePost(Relief, e, {}, r);
    EXPECT_FLOAT_EQ(r.Posts[0].MonthlySalary, 0);
    EXPECT_FLOAT_EQ(r.Posts[0].HoursPerWeek, 0);
    EXPECT_FLOAT_EQ(r.Posts[0].BudgetEmployerPensionPercent, 0);
    // Text is set against the right of its field: 2 blanks and 18 characters fill the title's 20
    // places, and 8 blanks and R1 the reference's 10.
    EXPECT_EQ(r.Posts[0].Title.Str(), "  Locum receptionist");
    EXPECT_EQ(r.Posts[0].Reference.Str(), "        R1");
    EXPECT_FALSE(store::InUse(r.Posts[2].InUse));
    EXPECT_FLOAT_EQ(r.ExtraPayments[0].Amount, 20);
    EXPECT_TRUE(OnePostTick(r)); // the extra payment kept counts
}

TEST(PayForms, OnePostStoresAGroupHeadingAsTheTitle) {
    auto r = Blank(OnePost);
    OnePostEntry e = LoadOnePost(r);
    // Headings count from 1, with 0 for none, so 2 picks Nurses, the second in the list, and the
    // free title is passed over.
    e.GroupHeading = 2;
    e.Title = "ignored";
    StoreOnePost(OnePost, e, {"Receptionists", "Nurses"}, r);
    EXPECT_EQ(r.Posts[0].GroupHeading, 2);
    EXPECT_EQ(r.Posts[0].Title.Trimmed(), "Nurses");
    e.GroupHeading = 5; // beyond the practice's headings: the free title
    StoreOnePost(OnePost, e, {"Receptionists", "Nurses"}, r);
    // The heading number goes back to 0 as well, so the record does not point past the end of the
    // list.
    EXPECT_EQ(r.Posts[0].GroupHeading, 0);
    EXPECT_EQ(r.Posts[0].Title.Trimmed(), "ignored");
}

// Titles and group headings are not pay; the payslip ticks and the budget form's flag count at OK only.
TEST(PayForms, SeveralPostsChange) {
    auto current = Blank(SeveralPosts);
    // Two posts in use and the rest blank leave the rows room both to drop a line and to add one.
    for (std::size_t k = 0; k < 2; ++k) {
        auto& p = current.Posts[k];
        store::SetInUse(p.InUse, true);
        p.Title.SetRight("Clerk");
        p.HoursPerWeek = 20;
        p.MonthlySalary = 800;
        p.OvertimeRate = 9;
    }
    const SeveralPostsEntry loaded = LoadSeveralPosts(current);
    // Overtime is weighed more closely than on the one-post form: two pence counts here, where
    // five pence passes there. The group heading row replaces a whole line but repeats its hours,
    // salary and overtime, so nothing that is weighed has moved. Including or dropping a line
    // counts at both buttons.
    const struct {
        const char* name;
        void (*change)(SeveralPostsEntry&);
        int budgetFlag;
        bool atOk, atCancel;
    } cases[] = {
        {"nothing", [](SeveralPostsEntry&) {}, 0, false, false},
        {"title", [](SeveralPostsEntry& e) { e.Lines[1].Title = "Senior clerk"; }, 0, false, false},
        {"group heading", [](SeveralPostsEntry& e) { e.Lines[0] = {true, true, 2, "", 20, 0, 800, 9}; }, 0,
         false, false},
        {"hours by a twentieth", [](SeveralPostsEntry& e) { e.Lines[1].Hours = 20.05; }, 0, false, false},
        {"hours by a fifth", [](SeveralPostsEntry& e) { e.Lines[1].Hours = 20.2; }, 0, true, true},
        {"salary by two pence", [](SeveralPostsEntry& e) { e.Lines[0].Salary = 800.02; }, 0, true, true},
        {"overtime by two pence", [](SeveralPostsEntry& e) { e.Lines[0].Overtime = 9.02; }, 0, true, true},
        {"rate alone", [](SeveralPostsEntry& e) { e.Lines[0].Rate = 12; }, 0, false, false},
        {"a line no longer included", [](SeveralPostsEntry& e) { e.Lines[1].Included = false; }, 0, true,
         true},
        {"a line included", [](SeveralPostsEntry& e) { e.Lines[3].Included = true; }, 0, true, true},
        {"rate tick", [](SeveralPostsEntry& e) { e.ShowRate = true; }, 0, true, false},
        {"separate tick", [](SeveralPostsEntry& e) { e.ShowSeparately = true; }, 0, true, false},
        {"budget form flag", [](SeveralPostsEntry&) {}, -1, true, false},
    };
    ForEachChange(loaded, cases, [&](const auto& c, const SeveralPostsEntry& e) {
        EXPECT_EQ(SeveralPostsChanged(e, current, current, ChangeTestFor::Ok, c.budgetFlag), c.atOk)
            << c.name;
        EXPECT_EQ(SeveralPostsChanged(e, current, current, ChangeTestFor::Cancel, c.budgetFlag), c.atCancel)
            << c.name;
    });
}

// The budget form's flag weighs the list and the percentages against the employee record's post, not
// the working copy, and never the reference.
TEST(PayForms, PostBudgetFlag) {
    store::EmployeePost stored{};
    stored.BudgetHead = 1;
    stored.Reference.Set("R1");
    stored.BudgetSalaryPercent = 100;
    stored.BudgetEmployerNICPercent = 100;
    stored.BudgetEmployerPensionPercent = 100;
    const PostBudgetEntry loaded = LoadPostBudget(stored);
    // The flag is -1 for a change and 0 for none, the values handed to SeveralPostsChanged in the
    // test above. 99.995 is 0.005 from the stored 100 and passes; 99.98 is 0.02 away and counts. A
    // percentage above 100 is weighed like any other.
    const struct {
        const char* name;
        void (*change)(PostBudgetEntry&);
        int flag;
    } cases[] = {
        {"nothing", [](PostBudgetEntry&) {}, 0},
        {"reference", [](PostBudgetEntry& e) { e.Reference = "NEW REF"; }, 0},
        {"budget", [](PostBudgetEntry& e) { e.BudgetHead = 3; }, -1},
        {"no budget", [](PostBudgetEntry& e) { e.BudgetHead = 0; }, -1},
        {"salary percentage by half a penny", [](PostBudgetEntry& e) { e.SalaryPercent = 99.995; }, 0},
        {"salary percentage by two pence", [](PostBudgetEntry& e) { e.SalaryPercent = 99.98; }, -1},
        {"NIC percentage", [](PostBudgetEntry& e) { e.NICPercent = 80; }, -1},
        {"pension percentage above 100", [](PostBudgetEntry& e) { e.PensionPercent = 150; }, -1},
    };
    ForEachChange(loaded, cases, [&](const auto& c, const PostBudgetEntry& e) {
        EXPECT_EQ(BudgetDetailsChangedBy(e, stored), c.flag) << c.name;
    });
}

TEST(PayForms, SeveralPostsStore) {
    auto r = Blank(SeveralPosts);
    store::SetInUse(r.Posts[1].InUse, true);
    r.Posts[1].BudgetHead = 5;
    r.Posts[1].Reference.Set("REF");
    auto e = LoadSeveralPosts(r);
    // The values run: included, whether a heading is used, heading number, free title, hours,
    // rate, salary, overtime.
    e.Lines[0] = {true, false, 0, "Receptionist", 20, 9.25f, 801.67, 9.25};
    e.Lines[1].Included = false;
    e.Lines[2] = {true, true, 1, "", 10, 12.0f, 520, 12};
    e.ShowSeparately = true;
    StoreSeveralPosts(e, {"Nurses"}, r);
    EXPECT_TRUE(store::InUse(r.Posts[0].InUse));
    EXPECT_EQ(r.Posts[0].Title.Str(), "        Receptionist");
    EXPECT_FLOAT_EQ(r.Posts[0].RatePerHour, 9.25f);
    EXPECT_FALSE(store::InUse(r.Posts[1].InUse));
    // A line left out loses its budget head and reference and goes back to 100 percent, unlike the
    // assistant form, where a freed post keeps its budget head.
    EXPECT_EQ(r.Posts[1].BudgetHead, 0);
    EXPECT_TRUE(r.Posts[1].Reference.IsBlank());
    EXPECT_FLOAT_EQ(r.Posts[1].BudgetSalaryPercent, 100);
    EXPECT_EQ(r.Posts[2].GroupHeading, 1);
    EXPECT_EQ(r.Posts[2].Title.Trimmed(), "Nurses");
    EXPECT_EQ(r.ShowPostsSeparately, 1);
    // The array marks lines. The first and third carry pay and earn the tick; the second, just
    // taken out of use and without pay, does not earn it alone.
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
    // Storing drawings clears more than the relief form does: the extra payments go too, with
    // their payslip text, and so do the deduction's flag and the registrar's superannuation. The
    // freed post still keeps its title.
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

// The forms' missing-data lines: every required figure left at nought, in the form's order, and nothing
// for a figure given (a negative one included) or a line left out.
TEST(PayForms, MissingDataNamesEachFigureLeftAtNought) {
    namespace m = messages;
    // The test is for nought itself, with no penny's grace: an overtime rate of 0.01 is enough.
    const struct {
        double salary, overtime;
        std::vector<std::string> missing;
    } onePost[] = {{1500, 12.5, {}},
                   {0, 12.5, {m::NoSalary}},
                   {1500, 0, {m::NoOvertimeRate}},
                   {0, 0, {m::NoSalary, m::NoOvertimeRate}},
                   {-10, 0.01, {}}};
    for (const auto& c : onePost) {
        OnePostEntry e;
        e.Salary = c.salary;
        e.Overtime = c.overtime;
        EXPECT_EQ(MissingOnePostData(e), c.missing) << c.salary << " " << c.overtime;
    }

    // The lists are compared in order, so the right lines in the wrong order would fail: salary,
    // then pensionable salary, then car allowance.
    const struct {
        double gross, pensionable, car;
        std::vector<std::string> missing;
    } registrar[] = {{30000, 24000, 1200, {}},
                     {0, 24000, 1200, {m::NoRegistrarSalary}},
                     {30000, 0, 0, {m::NoRegistrarPensionable, m::NoRegistrarCar}},
                     {0, 0, 0, {m::NoRegistrarSalary, m::NoRegistrarPensionable, m::NoRegistrarCar}},
                     {-1, 1, -1, {}}};
    for (const auto& c : registrar)
        EXPECT_EQ(MissingRegistrarData(c.gross, c.pensionable, c.car), c.missing) << c.gross;

    // Lines 1, 2 and 4 included; line 3 left out with nothing in it. The salaries come first.
    SeveralPostsEntry e;
    const struct {
        bool included;
        double salary, overtime;
    } lines[] = {{true, 1000, 0}, {true, 0, 0}, {false, 0, 0}, {true, 500, 9}, {false, 0, 0}};
    for (std::size_t k = 0; k < 5; ++k) {
        e.Lines[k].Included = lines[k].included;
        e.Lines[k].Salary = lines[k].salary;
        e.Lines[k].Overtime = lines[k].overtime;
    }
    // The second line lacks both figures, yet its overtime message follows the first line's: the
    // lines are gone through once for salaries and then again for overtime rates.
    EXPECT_EQ(MissingSeveralPostsData(e),
              (std::vector<std::string>{"You have failed to enter a salary in the second payment line.",
                                        "You have failed to enter an overtime rate (first payment line).",
                                        "You have failed to enter an overtime rate (second payment line)."}));
    e.Lines[1].Salary = 200;
    e.Lines[0].Overtime = e.Lines[1].Overtime = 10;
    EXPECT_TRUE(MissingSeveralPostsData(e).empty());
}
