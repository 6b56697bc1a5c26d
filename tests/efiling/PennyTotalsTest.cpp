// Year-to-date totals are built up in single precision, so a penny can be held a hair above itself
// (1500.01 less 1500 is 0.0100098). The e-filing rules that look for more than a penny count such a
// total as the penny it stands for.
#include <functional>

#include "EfilingFixture.h"
#include "efiling/Checks.h"
#include "efiling/P14Snapshot.h"
#include "store/Tables.h"

namespace {

const float HeldPenny = 1500.01f - 1500.00f; // 0.0100098 as the totals hold it
const float HeldTwoPence = 243.02f - 243.00f;

struct EarningsCase {
    const char* Name;
    float LELtoET, ETtoUEL;
    std::int16_t AtLEL;
    bool Earns;
};

const EarningsCase EarningsCases[] = {
    {"Nothing", 0, 0, 0, false},
    {"APennyAsStored", 0.01f, 0, 0, false},
    {"APennyHeldHighToET", HeldPenny, 0, 0, false},
    {"APennyHeldHighToUEL", 0, HeldPenny, 0, false},
    {"TwoPence", 0.02f, 0, 0, true},
    {"TwoPenceHeld", 0, HeldTwoPence, 0, true},
    {"APoundAtLEL", 0, 0, 1, true},
};

TEST(P14LetterEarns, MoreThanAPennyCountsPennyForPenny) {
    for (const EarningsCase& c : EarningsCases) {
        efiling::EOYP14Record s;
        s.EarningsAtLEL[3] = c.AtLEL;
        s.EarningsLELtoET[3] = c.LELtoET;
        s.EarningsETtoUEL[3] = c.ETtoUEL;
        EXPECT_EQ(efiling::LetterEarns(s, 3), c.Earns) << c.Name;
        EXPECT_EQ(efiling::UsesNoLetter(s), !c.Earns) << c.Name;
    }
}

// The employee checks: a man's totals under letter B, and his SMP to date.
struct MaleTotalsCase {
    const char* Name;
    std::function<void(store::TotalsRecord&)> Set;
    int Rule; // 0: no fault
};

struct MaleTotalsChecks : EfilingFixture {};

TEST_F(MaleTotalsChecks, AMansPennyTotalsAreOnlyPence) {
    store::EmployeeRecord& e = Employ(1, "Adam", "Able", 1, "01/02/1970", "AB123456C", "522L");
    e.Address1.Set("1 High Street");
    e.PostCode.Set("HT1 2AB");
    const MaleTotalsCase cases[] = {
        {"Clean", [](auto&) {}, 0},
        {"LetterBPenny", [](auto& t) { t.EarningsLELtoETToDate[1] = 0.01f; }, 0},
        {"LetterBPennyHeldHigh", [](auto& t) { t.EarningsLELtoETToDate[1] = HeldPenny; }, 0},
        {"LetterBAboveETPennyHeldHigh", [](auto& t) { t.EarningsETtoUELToDate[1] = HeldPenny; }, 0},
        {"LetterBTwoPence", [](auto& t) { t.EarningsLELtoETToDate[1] = HeldTwoPence; }, 35},
        {"SMPPenny", [](auto& t) { t.SMPToDate = 0.01f; }, 0},
        {"SMPPennyHeldHigh", [](auto& t) { t.SMPToDate = HeldPenny; }, 0},
        {"SMPTwoPence", [](auto& t) { t.SMPToDate = HeldTwoPence; }, 38},
    };
    for (const MaleTotalsCase& c : cases) {
        store::TotalsRecord t = store::BlankTotals();
        t.TaxablePayToDate = 1000;
        t.TaxToDate = 100;
        c.Set(t);
        const auto fault = efiling::FirstEmployeeFault(
            {e, t, efiling::SubmissionKind::EndOfYear, {13, 12, 2008}, "01234 567890"}, false);
        EXPECT_EQ(fault ? fault->Rule : 0, c.Rule) << c.Name << (fault ? ": " + fault->Title : "");
    }
}

} // namespace
