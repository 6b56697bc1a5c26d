// Random values in the records one employee's month is calculated from: the calculation either
// refuses the employee (an impossible value) or gives figures that are all numbers within range,
// never a crash or a hang. Rounds are fixed; PAYROLL_FUZZ_ROUNDS raises them for a longer local run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "PayrunFixture.h"
#include "payrun/PayrunCommit.h"
#include "store/Layout.h"
#include "store/RecordChecks.h"

namespace {

// The environment variable replaces the normal count. Text that is not a number reads as 0 and is
// raised to 1, so at least one round runs.
int Rounds(int normal) {
    const char* env = std::getenv("PAYROLL_FUZZ_ROUNDS");
    return env ? std::max(1, std::atoi(env)) : normal;
}

// The seed is fixed, so a reported round number can be reproduced with the same standard library.
// All choices draw on the one generator: adding or moving a Pick changes everything drawn after
// it.
struct RecordMutator {
    std::mt19937 Random{2007};

    // Gives 0 to n − 1; n must be at least 1, because n − 1 would wrap round for 0.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(Random); }
    double Value() {
        static const double special[] = {0,
                                         -1,
                                         1,
                                         0.005,
                                         -0.005,
                                         99.99,
                                         1e7,
                                         -1e7,
                                         9.99e6,
                                         32767,
                                         -32768,
                                         2e7,
                                         std::numeric_limits<double>::quiet_NaN()};
        // Half the values come from the list, such as half pennies, the 16-bit limits and NaN,
        // which fails every ordered comparison; the rest are spread over ±20000.
        if (Pick(2) == 0) return special[Pick(std::size(special))];
        return std::uniform_real_distribution<double>(-20000, 20000)(Random);
    }

    // Sets a few numeric fields of the record to values that stress the arithmetic.
    template <class R> void Mutate(R& record) {
        // The layout describes the fields of any record type, so one routine serves them all. Text
        // and nested records are passed over.
        const store::Layout& layout = store::LayoutOf<R>();
        std::vector<const store::FieldSpec*> numbers;
        for (const auto& f : layout.Fields())
            if (f.Kind != store::FieldKind::Text && f.Kind != store::FieldKind::Record) numbers.push_back(&f);
        char* base = reinterpret_cast<char*>(&record);
        const int count = 1 + static_cast<int>(Pick(6));
        for (int i = 0; i < count; ++i) {
            const store::FieldSpec& f = *numbers[Pick(numbers.size())];
            // A field may be an array: element k lies k strides after the base, so with base 40
            // and stride 4 element 3 is at byte 52.
            char* p = base + f.MemoryBase +
                      static_cast<std::ptrdiff_t>(Pick(static_cast<size_t>(f.Count))) * f.MemoryStride;
            const double v = Value();
            if (f.Kind == store::FieldKind::Float32) {
                const float x = static_cast<float>(v);
                std::memcpy(p, &x, sizeof x);
            } else if (f.Kind == store::FieldKind::Float64) {
                std::memcpy(p, &v, sizeof v);
            } else {
                // NaN becomes 0, and other values are clamped before rounding so that they fit 16
                // bits: 2e7 becomes 32767.
                const long whole = std::isfinite(v) ? std::lround(std::clamp(v, -32768.0, 32767.0)) : 0;
                // One time in three the clamped value is used; otherwise a number from −2 to 11,
                // around the small codes that fields such as EmployeeType hold.
                const auto small =
                    static_cast<std::int16_t>(Pick(3) == 0 ? whole : static_cast<long>(Pick(14)) - 2);
                if (f.Kind == store::FieldKind::Int16) {
                    std::memcpy(p, &small, sizeof small);
                } else {
                    // Any remaining kind is written as four bytes, though its value stays within
                    // 16 bits. A numeric kind of another width would need its own branch.
                    const std::int32_t wide = small;
                    std::memcpy(p, &wide, sizeof wide);
                }
            }
        }
    }
};

} // namespace

TEST(CalculationFuzz, AnyRecordValuesAreCalculatedOrRefusedNeverCrash) {
    payrun_test::SmallPractice p;
    const store::DataSet& data = p.Session.Data;
    const char* codes[] = {"522L",  "K9999", "BR", "NT",     "D0", "D1", "0T",
                           "S522L", "K",     "",   "99999L", "nt", "SBR"};
    RecordMutator m;
    platform::ScriptedPrompter prompter;
    int calculated = 0;
    for (int round = 0; round < Rounds(600); ++round) {
        const int e = 1 + static_cast<int>(m.Pick(5));
        // The records are local copies made anew each round, so damage from one round does not
        // carry into the next.
        store::EmployeeRecord employee = data.ReadEmployeeRecordRaw(e);
        // Derived before anything is changed, so a mutated employee meets an adjustment made from
        // the original values.
        store::TempAdjustmentRecord adjustment = payrun::FreshAdjustment(employee);
        payrun::DefaultAveragePays(employee, adjustment);
        store::TotalsRecord totals = store::BlankTotals();
        store::SetInUse(totals.InUse, true);
        // Only one of the four inputs is disturbed per round; the others stay plausible, which
        // lets many rounds get through the calculation.
        switch (m.Pick(4)) {
        case 0:
            m.Mutate(employee);
            break;
        case 1:
            m.Mutate(adjustment);
            break;
        case 2:
            m.Mutate(totals);
            break;
        default:
            employee.TaxCode.Set(codes[m.Pick(std::size(codes))]);
        }
        // One round in five draws a category from 0 to 8, which may disagree with the employee's
        // type. The others take the type as it stands after the mutation.
        const int category = m.Pick(5) == 0 ? static_cast<int>(m.Pick(9)) : employee.EmployeeType;
        const std::string date = "30/04/2007";
        const payrun::EmployeeMonthInput in{e,          category,      1 + static_cast<int>(m.Pick(12)),
                                            adjustment, p.Session.Tax, p.Session.Practice,
                                            date};
        prompter.Clear();
        const auto result = payrun::CalculateEmployeeMonth(
            in, employee, store::ParseTaxCode(employee.TaxCode), totals, prompter);
        // No result means the employee was refused, which is an accepted outcome with no figures
        // to check.
        if (!result) continue;
        ++calculated;
        EXPECT_FALSE(store::FindImpossibleValue(result->Monthly)) << "round " << round;
        EXPECT_FALSE(store::FindImpossibleValue(result->Totals)) << "round " << round;
    }
    // Guards against a run that passes because nearly everything was refused: of 600 rounds, more
    // than 150 must give figures.
    EXPECT_GT(calculated, Rounds(600) / 4); // most rounds reach the whole calculation
}
