/*
 * Turns an order's type number into its wording and works on an employee's three order slots. The
 * text functions look up one table row through KindOf, which folds the second orders 7 to 12 onto
 * the kinds 1 to 6. StoreOrder repeats none of the tests on type and amounts, so an entry has to
 * pass CheckOrderEntry first. Used slots must stand in front of free ones, because DeleteOrder
 * takes the number of used slots as the position of the last one.
 */
#include "paydetails/AttachmentItems.h"

#include <cmath>

namespace paydetails {

namespace {

// The wording of one kind. ListText and GridText differ in the two Attachment of Earnings rows, so
// neither can stand in for the other.
struct Kind {
    const char* ListText;
    const char* GridText;
    const char* GridMethod;
    const char* DetailsMethod;
};

// The row order is the numbering: row 0 serves types 1 and 7, row 5 serves types 6 and 12. Moving
// a row would change the meaning of orders already stored.
const Kind Kinds[6] = {
    {"Child Support Agency (DEO)", "Child Support Agency (DEO)",
     "Deduction each month is as instructed by the Agency.", "Set the amount to be deducted each month."},
    {"Community Charge (CCAEO)", "Community Charge (CCAEO)",
     "Percentage Deduction is calculated from the CCAEO tables every month.",
     "CCAEO tables set the percentage deduction each month."},
    {"Council Tax (CTAEO)", "Council Tax (CTAEO)",
     "Percentage Deduction is calculated from the CTAEO tables every month.",
     "CTAEO tables set the percentage deduction each month."},
    {"Attachment of Earnings - AEO (Old Version)", "Attachment of Earnings (Old Version - pre April 2005)",
     "Deduction is as instructed in the Attachment Order.", "Set the amount to be deducted each month."},
    {"Earnings Arrestment (EA - Scotland)", "Earnings Arrestment (EA - Scotland)",
     "Deduction is calculated from the EA tables every month.",
     "EA tables set the amount of the deduction each month."},
    {"Attachment of Earnings - New version from April 05",
     "Attachment of Earnings (New Version - from April 2005)",
     "Percentage Deduction is calculated from the AEO tables every month.",
     "New AEO tables set the amount of the deduction each month."},
};

const Kind* KindOf(int type) {
    if (type < 1 || type > 12) return nullptr;
    // Type 8 gives (8 - 1) % 6 = 1, the Community Charge row, the same as type 2.
    return &Kinds[(type - 1) % 6];
}

// The second order of a kind: "Second order for X" for the first three kinds, "Second X" for the others.
std::string SecondName(int type, const std::string& name) {
    if (type <= 6) return name;
    return (type <= 9 ? "Second order for " : "Second ") + name;
}

// Clears the fields that OrdersListChanged compares, so no old type or amount stays behind to show
// up as a difference.
void FreeOrder(store::AttachmentOrder& o) {
    store::SetInUse(o.InUse, false);
    o.OrderType = 0;
    o.Amount = 0;
    o.ProtectedEarnings = 0;
    o.ClaimAdministrationFee = 0;
}

} // namespace

bool IsEnteredOrderType(int type) {
    return type == 1 || type == 4 || type == 7 || type == 10;
}

std::string OrderListText(int type) {
    const Kind* k = KindOf(type);
    return k ? SecondName(type, k->ListText) : std::string();
}

std::string OrderGridText(int type) {
    const Kind* k = KindOf(type);
    return k ? SecondName(type, k->GridText) : std::string();
}

std::string OrderGridMethod(int type) {
    const Kind* k = KindOf(type);
    return k ? k->GridMethod : "";
}

std::string OrderDetailsMethod(int type) {
    const Kind* k = KindOf(type);
    return k ? k->DetailsMethod : "";
}

std::string OrderFeeCaption(int type) {
    if (type < 1 || type > 12)
        return "Tick if the practice wishes to claim the \xA3"
               "1 admistration fee from the employee";
    // The literal is split after the pound sign because a hex escape takes in every hex digit that
    // follows: joined up, the 1 would become part of the character code.
    return "Tick if the practice wishes to claim the \xA3"
           "1 administration fee from the employee.";
}

int CountOrders(const AttachmentOrders& orders) {
    int n = 0;
    for (const auto& o : orders)
        if (store::InUse(o.InUse)) ++n;
    return n;
}

void DeleteOrder(AttachmentOrders& orders, int slot) {
    const int count = CountOrders(orders);
    // With no orders the count is 0 and any slot returns here, so the index count - 1 below is
    // never negative.
    if (slot < 1 || slot > count) return;
    // Deleting slot 1 of three copies slot 2 into 1 and slot 3 into 2; slot 3 then still holds its
    // old order until FreeOrder clears it.
    for (int i = slot; i < count; ++i)
        orders[static_cast<std::size_t>(i - 1)] = orders[static_cast<std::size_t>(i)];
    FreeOrder(orders[static_cast<std::size_t>(count - 1)]);
}

void MoveOrderUp(AttachmentOrders& orders, int slot) {
    // Slot 1 has nothing above it. The in-use markers are not looked at: whole records change
    // places.
    if (slot < 2 || slot > 3) return;
    std::swap(orders[static_cast<std::size_t>(slot - 1)], orders[static_cast<std::size_t>(slot - 2)]);
}

bool HasDuplicateOrderTypes(const AttachmentOrders& orders) {
    std::array<int, 13> seen{};
    for (const auto& o : orders) {
        if (!store::InUse(o.InUse)) continue;
        // The range test comes first because it guards the index into seen. A first and a second
        // order of one kind, such as 1 and 7, have different numbers and are no duplicate.
        if (o.OrderType >= 0 && o.OrderType <= 12 && ++seen[static_cast<std::size_t>(o.OrderType)] > 1)
            return true;
    }
    return false;
}

bool OrdersListChanged(const AttachmentOrders& a, const AttachmentOrders& b) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(a[i].InUse == b[i].InUse) || a[i].OrderType != b[i].OrderType ||
            a[i].ClaimAdministrationFee != b[i].ClaimAdministrationFee ||
            std::fabs(a[i].Amount - b[i].Amount) > 0.005 ||
            std::fabs(a[i].ProtectedEarnings - b[i].ProtectedEarnings) > 0.005)
            return true;
    }
    return false;
}

OrderCheck CheckOrderEntry(const OrderEntry& e) {
    if (e.Type < 1 || e.Type > 12) return OrderCheck::NoType;
    // Amounts of a type that goes by tables are not looked at, as StoreOrder writes 0 for them.
    if (!IsEnteredOrderType(e.Type)) return OrderCheck::Accept;
    // Refused as a negative extra payment is: below half a penny under zero.
    if (e.Amount < -0.005) return OrderCheck::NegativeAmount;
    if (e.ProtectedEarnings < -0.005) return OrderCheck::NegativeProtectedEarnings;
    if (std::fabs(e.Amount) < 0.005) return OrderCheck::NoAmount;
    // Tested last, so that the question is put only when nothing else refuses the entry.
    if (std::fabs(e.ProtectedEarnings) < 0.005) return OrderCheck::ZeroProtectedEarnings;
    return OrderCheck::Accept;
}

void StoreOrder(AttachmentOrders& orders, int slot, const OrderEntry& e) {
    if (slot < 1 || slot > 3) return;
    auto& o = orders[static_cast<std::size_t>(slot - 1)];
    store::SetInUse(o.InUse, true);
    o.OrderType = static_cast<std::int16_t>(e.Type);
    const bool entered = IsEnteredOrderType(e.Type);
    o.Amount = entered ? static_cast<float>(e.Amount) : 0.0f;
    o.ProtectedEarnings = entered ? static_cast<float>(e.ProtectedEarnings) : 0.0f;
    o.ClaimAdministrationFee = e.ClaimFee ? 1 : 0;
}

} // namespace paydetails
