#pragma once
// The three attachment-of-earnings orders of an employee: their kinds and wording, the list
// operations, and the checks of one order.
#include <array>
#include <string>

#include "store/Records.h"

namespace paydetails {

using AttachmentOrders = std::array<store::AttachmentOrder, 3>;

// Kinds whose amount and protected earnings the user enters (1, 4, 7, 10); the others go by tables.
bool IsEnteredOrderType(int type);

std::string OrderListText(int type);      // the details screen's type list
std::string OrderGridText(int type);      // the list's first column
std::string OrderGridMethod(int type);    // the list's "Calculation Method" column
std::string OrderDetailsMethod(int type); // the details screen's "Method of Calculation" box
// The fee box's caption for a type (0 = none chosen yet). The payrun takes one fee figure for every
// kind, the Scottish arrestments included, so every kind names that figure.
std::string OrderFeeCaption(int type);

int CountOrders(const AttachmentOrders& orders);
// Removes the order in slot 1..3; the ones behind it move up and the last used slot is freed.
void DeleteOrder(AttachmentOrders& orders, int slot);
// Exchanges the order in slot 2 or 3 with the one above it.
void MoveOrderUp(AttachmentOrders& orders, int slot);
bool HasDuplicateOrderTypes(const AttachmentOrders& orders);
// The list's Cancel asks when a marker, type or fee differs or an amount by more than half a penny.
bool OrdersListChanged(const AttachmentOrders& a, const AttachmentOrders& b);

struct OrderEntry {
    int Type = 0; // 0 = none chosen
    double Amount = 0;
    double ProtectedEarnings = 0;
    bool ClaimFee = true;
};
enum class OrderCheck {
    Accept,
    NoType,
    NoAmount,
    NegativeAmount,
    NegativeProtectedEarnings,
    ZeroProtectedEarnings, // a question: Yes accepts
};
OrderCheck CheckOrderEntry(const OrderEntry& e);
// Stores the order into slot 1..3 (amounts 0 for a type that goes by tables).
void StoreOrder(AttachmentOrders& orders, int slot, const OrderEntry& e);

} // namespace paydetails
