#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "WriteHook.h"
#include "setup/TaxCodeUplift.h"
#include "store/RecordFile.h"

namespace {

using platform::Answer;

setup::UpliftChanges Changes(double l, double t = 0, double p = 0, double v = 0, double j = 0, double y = 0) {
    return {{l, t, p, v, j, y}};
}

TEST(TaxCodeUplift, MovesTheNumberOfTheSixSuffixesOnly) {
    struct Case {
        const char* Code;
        setup::UpliftChanges Change;
        const char* Expected; // nullptr: unchanged
        bool Refused;
    } cases[] = {
        {"522L", Changes(10), "532L", false},
        {"S522L", Changes(10), "S532L", false},
        {"120T", Changes(0, -5), "115T", false},
        {"603P", Changes(0, 0, 12.5), "616P", false},    // 615.5 to the even 616
        {"603V", Changes(0, 0, 0, 11.5), "614V", false}, // 614.5 to the even 614
        {"0522L", Changes(0), "522L", false},            // rewritten plainly
        {"BR", Changes(10), nullptr, false},
        {"D0", Changes(10), nullptr, false},
        {"K123", Changes(10), nullptr, false},
        {"NT", Changes(10), nullptr, false},
        {"L", Changes(10), nullptr, false},
        {"10L", Changes(-20), nullptr, true},  // would be negative
        {"S9999L", Changes(5), nullptr, true}, // S10004L would not fit six characters
        {"99999Y", Changes(0, 0, 0, 0, 0, 1), "100000Y", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        bool refused = false;
        const auto code = setup::UpliftedCode(c.Code, c.Change, refused);
        EXPECT_EQ(refused, c.Refused);
        if (c.Expected && !c.Refused)
            EXPECT_EQ(code.value_or("unchanged"), c.Expected);
        else
            EXPECT_FALSE(code);
    }
}

TEST(TaxCodeUplift, ABoxLeftShowsAPlusBeforeAnIncrease) {
    EXPECT_EQ(setup::LeaveUpliftBox(" 5 "), "+5");
    EXPECT_EQ(setup::LeaveUpliftBox("-5"), "-5");
    EXPECT_EQ(setup::LeaveUpliftBox("+5"), "+5");
    EXPECT_EQ(setup::LeaveUpliftBox(""), "");
}

struct Uplift : SetupFixture {
    void Employee(int slot, const char* code, int type = 1, const char* leaving = "") {
        auto r = Shipped.AddEmployee(slot, "Emp", std::to_string(slot), leaving);
        r.TaxCode = store::FixedText<6>(code);
        r.EmployeeType = static_cast<std::int16_t>(type);
        store::RecordFile f = Shipped.Data.OpenEmployeeFile();
        f.Write(store::EmployeeRecordNumber(slot), r);
    }
    std::string Code(int slot) const { return Shipped.Data.ReadEmployeeRecordRaw(slot).TaxCode.Trimmed(); }
};

TEST_F(Uplift, RunsOnCurrentEmployeesAndListsTheCodesItCannotChange) {
    Employee(1, "522L");
    Employee(2, "120T");
    Employee(3, "BR");
    Employee(4, "522L", 7);               // a partner
    Employee(5, "522L", 1, "30/06/2007"); // a leaver
    Employee(6, "5L");
    Employee(7, "K123");
    std::array<std::string, 6> boxes{"+10", "-5", "", "", "", ""};
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(setup::OkTaxCodeUplift(boxes, Session, Prompter));
    EXPECT_EQ(Code(1), "532L");
    EXPECT_EQ(Code(2), "115T");
    EXPECT_EQ(Code(3), "BR");
    EXPECT_EQ(Code(4), "522L");
    EXPECT_EQ(Code(5), "522L");
    EXPECT_EQ(Code(6), "15L");
    EXPECT_EQ(Code(7), "K123");

    boxes = {"-20", "", "", "", "", ""};
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(setup::OkTaxCodeUplift(boxes, Session, Prompter));
    EXPECT_EQ(Code(1), "512L");
    EXPECT_EQ(Code(6), "15L"); // would be -5L
    EXPECT_EQ(Titles().back(), "Tax codes not changed");
    EXPECT_NE(LastText().find("Emp 6 (15L)"), std::string::npos);
}

// A run that moves no code says so rather than reporting success, and the card may run again.
TEST_F(Uplift, ARunThatMovesNoCodeSaysSo) {
    Employee(1, "522L");
    Employee(2, "BR");
    Employee(3, "522L", 7); // a partner
    Employee(4, "0522L");   // only rewritten plainly
    const struct {
        std::array<std::string, 6> Boxes;
        const char* Why;
    } cases[] = {
        {{"", "", "", "", "", ""}, "no change entered"},
        {{"+0", "", "", "", "", ""}, "a change of nothing"},
        {{"", "+10", "+3", "", "", ""}, "no current employee has a T or P code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        Prompter.Clear();
        Prompter.QueueAnswer(Answer::Yes);
        EXPECT_FALSE(setup::OkTaxCodeUplift(c.Boxes, Session, Prompter));
        EXPECT_EQ(Titles().back(), "No tax codes changed");
        for (const auto& title : Titles())
            EXPECT_NE(title, "Now produce a new summary");
        EXPECT_EQ(Code(1), "522L");
        EXPECT_EQ(Code(3), "522L");
        EXPECT_EQ(Code(4), "522L");
    }
}

// A run whose every change is refused (the code would go below nothing) lists those codes alone: it does
// not also say that no employee has a code the change applies to.
TEST_F(Uplift, ARunWhoseEveryChangeIsRefusedListsThemAlone) {
    Employee(1, "5L");
    Prompter.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(setup::OkTaxCodeUplift({"-20", "", "", "", "", ""}, Session, Prompter));
    EXPECT_EQ(Titles().back(), "Tax codes not changed");
    EXPECT_NE(LastText().find("Emp 1 (5L)"), std::string::npos);
    for (const auto& title : Titles())
        EXPECT_NE(title, "No tax codes changed");
    EXPECT_EQ(Code(1), "5L");
}

// Every code of the six suffixes is written back plainly, left-aligned, even where its box is empty.
TEST_F(Uplift, CodesTheChangeLeavesAloneAreStillWrittenLeftAligned) {
    Employee(1, " 522L");
    Employee(2, "  120T");
    Employee(3, " BR");
    const std::array<std::string, 6> boxes{"", "", "", "", "", ""};
    Prompter.QueueAnswer(Answer::Yes);
    // No code's number moves, so the run reports no change.
    EXPECT_FALSE(setup::OkTaxCodeUplift(boxes, Session, Prompter));
    EXPECT_EQ(Titles().back(), "No tax codes changed");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).TaxCode.Str(), "522L  ");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(2).TaxCode.Str(), "120T  ");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(3).TaxCode.Str(), " BR   "); // not one of the six
}

// The box that is no number is named, so the card can put the focus back into it.
TEST_F(Uplift, TheBoxThatIsNoNumberIsNamed) {
    Employee(1, "522L");
    int refused = -1;
    std::array<std::string, 6> boxes{"+10", "", "1O", "", "", ""};
    EXPECT_FALSE(setup::OkTaxCodeUplift(boxes, Session, Prompter, &refused));
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(Titles().back(), "Error");
    EXPECT_EQ(Code(1), "522L");
}

TEST_F(Uplift, NoAndAFailedWriteChangeNothing) {
    Employee(1, "522L");
    Employee(2, "523L");
    std::array<std::string, 6> boxes{"+10", "", "", "", "", ""};
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(setup::OkTaxCodeUplift(boxes, Session, Prompter));
    EXPECT_EQ(Code(1), "522L");

    int writes = 0;
    platform::SetWriteHook([&writes](const std::filesystem::path&) {
        if (++writes == 2) throw platform::FileError("disc full");
    });
    Prompter.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(setup::OkTaxCodeUplift(boxes, Session, Prompter));
    platform::SetWriteHook({});
    EXPECT_EQ(Titles().back(), "Error");
    EXPECT_EQ(Code(1), "522L");
    EXPECT_EQ(Code(2), "523L");

    boxes[0] = "ten";
    EXPECT_FALSE(setup::OkTaxCodeUplift(boxes, Session, Prompter));
    EXPECT_EQ(Code(1), "522L");
}

} // namespace
