/*
 * Checks the rules behind the three-slot lists of extra payments, extra deductions and attachment
 * orders, and the limits and flag of childcare vouchers. Builders fill a list from a few values,
 * the routine under test changes it, and a second helper flattens the result into one string with
 * a mark for each slot, so order, gaps and leftovers show in a single comparison. Two cases tie
 * the forms to the payrun: the arrestment fee and the amount from which vouchers count.
 */
#include <gtest/gtest.h>

#include "paydetails/AttachmentItems.h"
#include "paydetails/ChildcareVouchers.h"
#include "paydetails/ExtraItems.h"
#include "paydetails/PayForms.h"
#include "payrun/AttachmentOrders.h"

using namespace paydetails;

namespace {

// Fills the slots in the order given and leaves the rest zeroed. It takes at most three entries,
// as the index is not checked.
std::array<store::ExtraPayment, 3> Payments(std::initializer_list<std::pair<const char*, float>> entries) {
    std::array<store::ExtraPayment, 3> list{};
    std::size_t i = 0;
    for (const auto& [text, amount] : entries) {
        list[i].PayslipText.Set(text);
        list[i].Amount = amount;
        ++i;
    }
    return list;
}

// Gives "-" for a slot not in use and "#" for one in use on its amount alone, so {"", 12} reads
// "#," and an emptied slot "-,".
std::string Texts(const std::array<store::ExtraPayment, 3>& list) {
    std::string s;
    for (const auto& e : list)
        s += (ExtraInUse(e) ? e.PayslipText.Trimmed() + (e.PayslipText.IsBlank() ? "#" : "") : "-") + ",";
    return s;
}

TEST(ExtraItems, EntriesInUse) {
    const struct {
        const char* text;
        float amount;
        bool inUse;
    } cases[] = {{"", 0, false}, {"", 0.005f, false}, {"", 0.006f, true}, {"Text", 0, true}, {"", 12, true}};
    // Text or amount is enough by itself: "Text" with 0 counts, and so does a blank text with
    // 0.006, but not with 0.004 or 0.
    for (const auto& c : cases) {
        store::ExtraDeduction d;
        d.PayslipText.Set(c.text);
        d.Amount = c.amount;
        EXPECT_EQ(ExtraInUse(d), c.inUse) << c.text << " " << c.amount;
    }
}

TEST(ExtraItems, AnEntryEmptiedInTheMiddleKeepsTheOnesBehindIt) {
    auto list = Payments({{"Uniform", 10}, {"", 0}, {"Travel", 5}});
    EXPECT_EQ(CountExtras(list), 2);
    // The count already skips the gap; finishing the list closes it, so Travel moves from the
    // third slot to the second.
    FinishExtrasList(list);
    EXPECT_EQ(Texts(list), "Uniform,Travel,-,");
}

TEST(ExtraItems, ListOperations) {
    auto list = Payments({{"A", 1}, {"B", 2}, {"C", 3}});
    // Positions count from 1 and the entries behind move up, so after A has gone position 2 is C.
    DeleteExtra(list, 1);
    EXPECT_EQ(Texts(list), "B,C,-,");
    DeleteExtra(list, 2);
    EXPECT_EQ(Texts(list), "B,-,-,");
    // Finishing also rounds to the penny: 12.004 becomes 12.00, while 0.004 without a text is no
    // entry and its slot ends up free.
    auto shown = Payments({{"", 12.004f}, {"Zero", 0}, {"", 0.004f}});
    FinishExtrasList(shown);
    EXPECT_EQ(Texts(shown), "#,Zero,-,");
    EXPECT_FLOAT_EQ(shown[0].Amount, 12.0f);
}

TEST(ExtraItems, ListCancelSeesAChangeBeyondHalfAPenny) {
    const auto before = Payments({{"A", 10}});
    auto after = before;
    after[0].Amount = 10.004f;
    EXPECT_FALSE(ExtrasListChanged(after, before));
    after[0].Amount = 10.01f;
    EXPECT_TRUE(ExtrasListChanged(after, before));
    // Start again from the old list, so that the flag is the one difference.
    after = before;
    after[0].Pensionable = 1;
    EXPECT_TRUE(ExtrasListChanged(after, before));
}

// The amount is judged before the pension tick, as -1 with a pension in category 4 gives Negative.
// A value of -0.004 passes because it is nothing to the penny.
TEST(ExtraItems, CheckOfOneEntry) {
    const struct {
        double amount;
        bool pension;
        int category;
        ExtraRefusal result;
    } cases[] = {
        {-0.004, false, 1, ExtraRefusal::None},
        {-0.01, false, 1, ExtraRefusal::Negative},
        {5, true, 1, ExtraRefusal::None},
        {5, true, 4, ExtraRefusal::PensionNotAllowed},
        {5, true, 6, ExtraRefusal::PensionNotAllowed},
        {5, false, 6, ExtraRefusal::None},
        {-1, true, 4, ExtraRefusal::Negative},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckExtraEntry(c.amount, c.pension, c.category), c.result)
            << c.amount << " " << c.category;
}

// Slots count from 1. Each order gets ten times its type as the amount, 100 of protected earnings
// and the fee ticked, so type 2 is entered with 20.
AttachmentOrders Orders(std::initializer_list<int> types) {
    AttachmentOrders orders{};
    for (auto& o : orders) {
        store::SetInUse(o.InUse, false);
    }
    int slot = 1;
    for (int t : types)
        StoreOrder(orders, slot++, {t, 10.0 * t, 100, true});
    return orders;
}

std::string Types(const AttachmentOrders& orders) {
    std::string s;
    for (const auto& o : orders)
        s += (store::InUse(o.InUse) ? std::to_string(o.OrderType) : "-") + ",";
    return s;
}

TEST(AttachmentItems, ListOperations) {
    auto orders = Orders({1, 2, 3});
    DeleteOrder(orders, 1);
    EXPECT_EQ(Types(orders), "2,3,-,");
    // All three orders were stored with the fee, so the freed last slot must have been cleared and
    // not just marked unused.
    EXPECT_EQ(orders[2].ClaimAdministrationFee, 0);
    orders = Orders({1, 2, 3});
    DeleteOrder(orders, 3);
    EXPECT_EQ(Types(orders), "1,2,-,");
    orders = Orders({1, 2, 3});
    // The first order has nowhere to go and the list stays as it is; moving the third swaps it
    // with the second.
    MoveOrderUp(orders, 1);
    EXPECT_EQ(Types(orders), "1,2,3,");
    MoveOrderUp(orders, 3);
    EXPECT_EQ(Types(orders), "1,3,2,");
    EXPECT_FLOAT_EQ(orders[1].Amount, 0); // type 3 goes by tables
    EXPECT_TRUE(HasDuplicateOrderTypes(Orders({1, 1})));
    // Type 7 is the second child support order, with a number of its own, so it may stand beside
    // type 1.
    EXPECT_FALSE(HasDuplicateOrderTypes(Orders({1, 7})));
    EXPECT_EQ(CountOrders(Orders({4, 5})), 2);
}

TEST(AttachmentItems, ListCancelSeesAChangeBeyondHalfAPenny) {
    const auto before = Orders({1});
    auto after = before;
    after[0].Amount += 0.004f;
    EXPECT_FALSE(OrdersListChanged(after, before));
    // The two steps add up to 0.007 against the old list, past half a penny, though neither is by
    // itself.
    after[0].Amount += 0.003f;
    EXPECT_TRUE(OrdersListChanged(after, before));
    after = before;
    after[0].ClaimAdministrationFee = 0;
    EXPECT_TRUE(OrdersListChanged(after, before));
}

TEST(AttachmentItems, CheckOfOneOrder) {
    const struct {
        OrderEntry entry;
        // An entry is type, amount, protected earnings and fee. Type 7 refuses protected earnings
        // of 0, and type 5 passes with -5 in both amounts.
        OrderCheck result;
    } cases[] = {
        {{0, 10, 100, true}, OrderCheck::NoType},
        {{1, 0, 100, true}, OrderCheck::NoAmount},
        {{1, -5, 100, true}, OrderCheck::NegativeAmount},
        {{4, 5, -100, true}, OrderCheck::NegativeProtectedEarnings},
        {{7, 5, 0, true}, OrderCheck::ZeroProtectedEarnings},
        {{10, 5, 100, false}, OrderCheck::Accept},
        {{5, -5, -5, true}, OrderCheck::Accept}, // by tables: the amounts are not taken
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckOrderEntry(c.entry), c.result) << c.entry.Type << " " << c.entry.Amount;
}

TEST(AttachmentItems, Wording) {
    EXPECT_EQ(OrderListText(7), "Second order for Child Support Agency (DEO)");
    EXPECT_EQ(OrderGridText(10), "Second Attachment of Earnings (Old Version - pre April 2005)");
    EXPECT_EQ(OrderListText(12), "Second Attachment of Earnings - New version from April 05");
    EXPECT_EQ(OrderGridMethod(8), "Percentage Deduction is calculated from the CCAEO tables every month.");
    EXPECT_EQ(OrderDetailsMethod(11), "EA tables set the amount of the deduction each month.");
    // A type without wording gives an empty text.
    EXPECT_EQ(OrderListText(13), "");
}

// The fee the form offers for a Scottish arrestment is the one the payrun takes.
TEST(AttachmentItems, ArrestmentFeeIsThePayrunsFee) {
    for (int type : {5, 11}) {
        // The literal is split after \xA3 because the 1 behind it would otherwise be read as part
        // of the hex escape.
        EXPECT_NE(OrderFeeCaption(type).find("\xA3"
                                             "1 administration fee"),
                  std::string::npos);
        store::MonthlyRecord m = store::BlankMonthly();
        // The month's attachment arrays are indexed by type less one, not by slot: type 5 is at 4
        // and type 11 at 10.
        const auto k = static_cast<std::size_t>(type - 1);
        store::SetInUse(m.AttachmentApplied[k], true);
        m.AttachmentDeduction[k] = 20;
        m.AttachmentFeeCharged[k] = 1;
        // The fee is held apart from the deduction and added in the sum: 20 + 1 = 21.
        EXPECT_DOUBLE_EQ(payrun::SumAttachmentDeductions(m), 21.0);
    }
}

TEST(ChildcareVouchers, Checks) {
    // The cap itself is allowed: 243 passes and 243.01 does not.
    const struct {
        double amount;
        VoucherCheck result;
    } cases[] = {{243, VoucherCheck::Accept},
                 {243.01, VoucherCheck::AboveCap},
                 {0, VoucherCheck::Accept},
                 {-1, VoucherCheck::Negative}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckVoucherAmount(c.amount, 243), c.result) << c.amount;
    EXPECT_EQ(VoucherCapText(243), "243.00");
    EXPECT_EQ(VoucherCapText(250), "250.00");
    // Amounts below a pound are shown without a leading zero.
    EXPECT_EQ(VoucherCapText(0.5f), ".50");
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    // The tick is passed as false both times. For this employee type the flag is set regardless;
    // for one post the tick decides, and the same record shows that a flag set earlier is cleared.
    StoreVouchers(100, false, AssistantAuthorityPension, r);
    EXPECT_EQ(r.VoucherReducesPensionablePay, 1);
    StoreVouchers(100, false, OnePost, r);
    EXPECT_EQ(r.VoucherReducesPensionablePay, 0);
}

// One rule for "has vouchers" on every form: above half a penny, where the payrun starts taking them off
// the pay (vouchers of 0.004 reduce nothing there).
TEST(ChildcareVouchers, TakenFromAPennyUpAsThePayrunDeductsThem) {
    // The cap plays no part here, as 300 counts as taken, and a negative amount never counts,
    // however large.
    const struct {
        float amount;
        bool taken;
    } cases[] = {{0, false},     {0.001f, false}, {0.004f, false}, {0.005f, false},
                 {0.006f, true}, {0.01f, true},   {0.5f, true},    {243, true},
                 {300, true},    {-0.01f, false}, {-243, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TakesVouchers(c.amount), c.taken) << c.amount;
}

} // namespace
