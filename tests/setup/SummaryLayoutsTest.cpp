/*
 * Checks the rules for user-defined summary layouts: how columns are placed and deleted in a
 * layout held in memory, how OkSummaryLayout stores it in one of eight records, and how the
 * library of entries is read. A layout is built with PlaceSummaryColumn first and saved
 * afterwards; the tests then read all the records again to see what was kept.
 */
#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "setup/SummaryLayouts.h"

namespace {

using setup::CardOutcome;

struct Layouts : SetupFixture {
    // Saves a layout named `name` with columns 1.. holding `entries`, as Add then OK does.
    void AddLayout(const std::string& name, std::vector<int> entries = {5}) {
        const int number = setup::NewSummaryLayoutNumber(Shipped.Data, Prompter);
        // A failed ASSERT returns from this helper only; the test that called it runs on.
        ASSERT_GT(number, 0);
        setup::SummaryLayout l;
        // PlaceSummaryColumn counts the employee's name as column 1, so entries[0] goes to column
        // 2 and is kept in Columns[1].
        for (size_t i = 0; i < entries.size(); ++i)
            ASSERT_TRUE(setup::PlaceSummaryColumn(l, static_cast<int>(i) + 2, entries[i], true, Prompter));
        ASSERT_EQ(setup::OkSummaryLayout(l, number, name, Shipped.Data, Prompter).Outcome,
                  CardOutcome::Saved);
    }
    // A free record shows as "-" instead of being skipped, so the position in the list still tells
    // the record.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& l : setup::ReadSummaryLayouts(Shipped.Data))
            names.push_back(l.InUse ? store::Trim(l.LayoutName) : "-");
        return names;
    }
};

TEST_F(Layouts, EightAtMostAndADeletionMovesTheLaterOnesDown) {
    for (int i = 1; i <= 8; ++i)
        AddLayout("L" + std::to_string(i));
    EXPECT_EQ(setup::NewSummaryLayoutNumber(Shipped.Data, Prompter), 0);
    EXPECT_EQ(LastText(), "You have already declared 8 user-defined layouts, which is the maximum.");
    setup::DeleteSummaryLayout(Shipped.Data, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"L1", "L3", "L4", "L5", "L6", "L7", "L8", "-"}));
    AddLayout("New");
    EXPECT_EQ(Names().back(), "New");
}

TEST_F(Layouts, SavesTheColumnsBeforeTheFirstEmptyOneAndNeverOutsideTheEight) {
    setup::SummaryLayout l;
    ASSERT_TRUE(setup::PlaceSummaryColumn(l, 2, 10, true, Prompter));
    ASSERT_TRUE(setup::PlaceSummaryColumn(l, 3, 11, true, Prompter));
    ASSERT_TRUE(setup::PlaceSummaryColumn(l, 5, 12, false, Prompter));
    // The count reaches to the furthest column placed, gap included: column 5 gives 4. Saving
    // stops at the empty column 4, so only entries 10 and 11 are kept and the saved count is 2.
    EXPECT_EQ(l.ColumnCount, 4);
    const std::string before = Shipped.Folder.Read("Payreim.dat");
    for (int number : {0, 9, -3}) {
        EXPECT_EQ(setup::OkSummaryLayout(l, number, "Mine", Shipped.Data, Prompter).Outcome,
                  CardOutcome::Refused);
        EXPECT_EQ(Shipped.Folder.Read("Payreim.dat"), before);
    }
    EXPECT_EQ(setup::OkSummaryLayout(l, 1, "  ", Shipped.Data, Prompter).Outcome, CardOutcome::Refused);
    EXPECT_EQ(LastText(), "You have not entered a name for this user-defined layout.");
    // A number beyond the layouts in use takes the next free record.
    ASSERT_EQ(setup::OkSummaryLayout(l, 6, "A name longer than twenty", Shipped.Data, Prompter).Outcome,
              CardOutcome::Saved);
    // No layout was in use, so the 6 asked for ends up in the first record, index 0.
    const auto saved = setup::ReadSummaryLayouts(Shipped.Data)[0];
    EXPECT_TRUE(saved.InUse);
    EXPECT_EQ(saved.LayoutName, "A name longer than t");
    EXPECT_EQ(saved.ColumnCount, 2);
    EXPECT_EQ(saved.Columns[1], 10);
    EXPECT_EQ(saved.Columns[2], 11);
}

TEST_F(Layouts, ColumnRulesOfTheGrid) {
    setup::SummaryLayout l;
    EXPECT_FALSE(setup::PlaceSummaryColumn(l, 1, 3, false, Prompter));
    EXPECT_EQ(LastText(), "You cannot change the first column, it will always contain the employee's name.");
    EXPECT_FALSE(setup::PlaceSummaryColumn(l, 17, 3, true, Prompter));
    EXPECT_EQ(LastText(), "The maximum number of columns is 16");
    // The same column 17 that was just refused is accepted when the last argument is false; it is
    // the sixteenth after the name.
    EXPECT_TRUE(setup::PlaceSummaryColumn(l, 17, 3, false, Prompter));
    EXPECT_EQ(l.ColumnCount, 16);
    for (int c = 2; c <= 4; ++c)
        setup::PlaceSummaryColumn(l, c, c * 10, true, Prompter);
    // Takes back the entry placed in column 17, leaving 20, 30 and 40 in columns 2 to 4. Deleting
    // column 4 drops the 40; deleting column 2 then drops the 20 and moves the 30 into Columns[1].
    l.ColumnCount = 3;
    l.Columns[16] = 0;
    EXPECT_EQ(setup::DeleteSummaryColumn(l, 4), 3); // the last: the active cell moves left
    EXPECT_EQ(l.ColumnCount, 2);
    EXPECT_EQ(setup::DeleteSummaryColumn(l, 2), 2); // an earlier one closes the gap
    EXPECT_EQ(l.ColumnCount, 1);
    EXPECT_EQ(l.Columns[1], 30);
    EXPECT_EQ(setup::DeleteSummaryColumn(l, 1), 1);
}

TEST_F(Layouts, ALibraryShortOfEntriesStillServes) {
    Shipped.Folder.Write("userdef.dat", "1\n\"Basic pay\"\nBasic\npay\n\n\n12\nx\n");
    const auto library = setup::ReadSummaryLibrary(platform::Folder::OpenOwn(Shipped.Folder.Path));
    // The size does not depend on how much the file holds: index 1 is the first entry, and an
    // entry the file does not supply gets a definition saying so, which keeps lookups by entry
    // number valid.
    ASSERT_EQ(library.size(), 122u);
    EXPECT_EQ(store::Trim(library[1].Definition), "Basic pay");
    EXPECT_EQ(library[1].Heading[1], "pay");
    EXPECT_EQ(library[1].Width, 12);
    EXPECT_NE(library[2].Definition.find("lacks"), std::string::npos);
}

} // namespace
