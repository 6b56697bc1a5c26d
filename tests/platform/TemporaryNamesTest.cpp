// The one rule for the names of temporaries: what the maker gives is what the matcher takes, and no
// name a person might give a file of theirs is taken for one.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/TemporaryNames.h"

namespace temporary_names_test {

using platform::TemporaryBase;

// The round trip is made with four suffixes, so maker and matcher must agree on the layout
// whichever of them is passed. Only the file name goes to the matcher, which is why
// data/Pract07.dat reads back as Pract07.dat.
TEST(TemporaryNames, AMadeNameIsReadBackAsTheNameItWasMadeBeside) {
    for (const char* suffix : {".tmp", ".writing", ".copying", ".partial"}) {
        const std::string made =
            platform::UnforeseeableNameBeside("data/Pract07.dat", suffix).filename().string();
        EXPECT_EQ(TemporaryBase(made, suffix), std::optional<std::string>("Pract07.dat")) << made;
        EXPECT_TRUE(platform::IsTemporaryBeside(made, "PRACT07.DAT", suffix)) << made;
    }
    // Two calls with the same arguments must differ, so the digits cannot be worked out from the
    // name and suffix alone.
    EXPECT_NE(platform::UnforeseeableNameBeside("a", ".tmp"), platform::UnforeseeableNameBeside("a", ".tmp"));
}

TEST(TemporaryNames, NearMissesAreNoTemporaries) {
    struct Case {
        const char* Entry;
        std::optional<std::string> Base;
    };
    // The layout is a non-empty base, a dot, sixteen lower-case hex digits and the exact suffix at
    // the very end; the refused entries each miss some part of it.
    const Case cases[] = {
        {"Pract07.dat.0123456789abcdef.tmp", "Pract07.dat"},
        {"x.00000000deadbeef.tmp", "x"},
        {".0123456789abcdef.tmp", std::nullopt},             // no name before it
        {"Pract07.dat.0123456789abcde.tmp", std::nullopt},   // 15 digits
        {"Pract07.dat.0123456789abcdef0.tmp", std::nullopt}, // 17
        {"Pract07.dat.0123456789abcdeg.tmp", std::nullopt},  // not hex
        {"Pract07.dat.0123456789ABCDEF.tmp", std::nullopt},  // the maker writes lower case only
        {"Pract07.dat-0123456789abcdef.tmp", std::nullopt},
        {"Pract07.dat.0123456789abcdef.tmp.mine", std::nullopt},
        {"Pract07.dat.0123456789abcdef.tmp2", std::nullopt},
        {"Pract07.dat.0123456789abcdef.TMP", std::nullopt},
        {"Pract07.dat.tmp", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemporaryBase(c.Entry, ".tmp"), c.Base) << c.Entry;
}

TEST(TemporaryNames, BesideANameRegardlessOfCaseButNeverBesideAnother) {
    // TemporaryBase refuses upper-case digits and an upper-case suffix, but this check takes both,
    // since it disregards case in the whole entry and not just in the base.
    EXPECT_TRUE(platform::IsTemporaryBeside("PAYROLL.ZIP.0123456789ABCDEF.TMP", "Payroll.zip", ".tmp"));
    EXPECT_FALSE(platform::IsTemporaryBeside("notes.0123456789abcdef.tmp", "Payroll.zip", ".tmp"));
    // Bases must be equal, not merely begin alike: Month713.zip starts with Month71 but is another
    // archive, and its temporary must not be taken for one of Month71.zip's.
    EXPECT_FALSE(platform::IsTemporaryBeside("Month713.zip.0123456789abcdef.tmp", "Month71.zip", ".tmp"));
    EXPECT_FALSE(platform::IsTemporaryBeside("Payroll.zip.0123456789abcdef.tmp", "Payroll.zip", ".writing"));
}

// Earlier versions wrote a whole file as "<name><suffix>": read as a temporary only where that is asked.
TEST(TemporaryNames, AnEarlierFixedSpellingIsReadOnlyWhereAsked) {
    using platform::TemporarySpelling;
    struct Case {
        const char* Entry;
        std::optional<std::string> Unforeseeable, OrEarlier;
    };
    // The second entry also ends in .tmp, so the fixed spelling alone would give
    // Pract07.dat.0123456789abcdef as its base. Expecting Pract07.dat in both columns means the
    // sixteen digits are recognised first even when the fixed spelling is allowed.
    const Case cases[] = {
        {"Pract07.dat.tmp", std::nullopt, "Pract07.dat"},
        {"Pract07.dat.0123456789abcdef.tmp", "Pract07.dat", "Pract07.dat"},
        {".tmp", std::nullopt, std::nullopt},
        {"Pract07.dat", std::nullopt, std::nullopt},
        {"Pract07.dat.tmp.mine", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemporaryBase(c.Entry, ".tmp"), c.Unforeseeable) << c.Entry;
        EXPECT_EQ(TemporaryBase(c.Entry, ".tmp", TemporarySpelling::OrEarlierFixed), c.OrEarlier) << c.Entry;
    }
    EXPECT_TRUE(platform::IsTemporaryBeside("PAYROLL.ZIP.TMP", "Payroll.zip", ".tmp",
                                            TemporarySpelling::OrEarlierFixed));
    // The same entry as just above is refused once the spelling argument is left out, so the
    // default is the strict form.
    EXPECT_FALSE(platform::IsTemporaryBeside("PAYROLL.ZIP.TMP", "Payroll.zip", ".tmp"));
    EXPECT_FALSE(platform::IsTemporaryBeside("Month713.zip.tmp", "Month71.zip", ".tmp",
                                             TemporarySpelling::OrEarlierFixed));
}

} // namespace temporary_names_test
