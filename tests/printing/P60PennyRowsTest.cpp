// The P60's NIC rows come from year-to-date totals built up in single precision: a letter whose
// earnings come to a penny held a hair high (1500.01 less 1500 is 0.0100098) has no row, as a penny
// held exactly has none.
#include <gtest/gtest.h>

#include "printing/YearEndFigures.h"
#include "store/Tables.h"

namespace {

struct P60RowCase {
    const char* Name;
    std::int16_t AtLEL;
    float LELtoET, ETtoUEL;
    bool Row;
};

TEST(P60NICRows, ALetterNeedsMoreThanAPenny) {
    const float heldPenny = 1500.01f - 1500.00f;
    const P60RowCase cases[] = {
        {"APennyAsStored", 0, 0.01f, 0, false},
        {"APennyHeldHighToET", 0, heldPenny, 0, false},
        {"APennyHeldHighToUEL", 0, 0, heldPenny, false},
        {"TwoPence", 0, 243.02f - 243.00f, 0, true},
        {"APoundAtLEL", 1, 0, 0, true},
    };
    for (const P60RowCase& c : cases) {
        store::TotalsRecord t = store::BlankTotals();
        t.EarningsAtLELToDate[3] = c.AtLEL;
        t.EarningsLELtoETToDate[3] = c.LELtoET;
        t.EarningsETtoUELToDate[3] = c.ETtoUEL;
        const auto rows = printing::P60NICRows(t);
        EXPECT_EQ(rows.size(), c.Row ? 1u : 0u) << c.Name;
        if (c.Row && !rows.empty()) {
            EXPECT_EQ(rows[0].Letter, 'D') << c.Name;
        }
    }
}

} // namespace
