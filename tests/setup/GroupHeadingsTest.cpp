/*
 * Checks the card that edits the practice's group headings: deleting the last one, pressing OK
 * with changed boxes, and cutting an overlong entry. Posts hold the number of their heading, so
 * the fixture stores three headings and a test puts one employee's post under one of them. The
 * tests then follow that number through the card, reading the outcome back from disk and, where a
 * save fails, from the session too.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "SetupFixture.h"
#include "WriteHook.h"
#include "setup/GroupHeadings.h"
#include "store/RecordFile.h"

namespace {

using setup::CardOutcome;

struct Headings : SetupFixture {
    Headings() {
        // Headings count from 1 here while the card's boxes count from 0, so box 1 on the card is
        // heading 2.
        Session.Practice.GroupHeadingCount = 3;
        Session.Practice.GroupHeadings[1] = "Nurses";
        Session.Practice.GroupHeadings[2] = "Reception";
        Session.Practice.GroupHeadings[3] = "Managers";
        store::WritePracticeSettings(OpenDataSet(Shipped.Folder.Path), Session.Practice);
    }
    // Employee 4 (a leaver) has a post under heading `heading`.
    void GivePost(int heading, int employee = 4) {
        auto r = Shipped.AddEmployee(employee, "Ann", "Smith", "30/06/2007");
        store::SetInUse(r.Posts[1].InUse, true);
        r.Posts[1].GroupHeading = static_cast<std::int16_t>(heading);
        store::RecordFile f = Shipped.Data.OpenEmployeeFile();
        f.Write(store::EmployeeRecordNumber(employee), r);
    }
    int PostHeading(int employee = 4) const {
        return Shipped.Data.ReadEmployeeRecordRaw(employee).Posts[1].GroupHeading;
    }
};

TEST_F(Headings, TheLastHeadingGoesOnlyWhenNoPostUsesIt) {
    GivePost(3);
    auto work = setup::GroupHeadingsFromSettings(Session.Practice);
    EXPECT_FALSE(setup::DeleteLastGroupHeading(work, Shipped.Data, Prompter));
    EXPECT_EQ(work.Count, 3);
    EXPECT_EQ(Titles().back(), "Error");
    // The same employee's post now stands under heading 2, so nothing uses heading 3 any more.
    GivePost(2);
    EXPECT_TRUE(setup::DeleteLastGroupHeading(work, Shipped.Data, Prompter));
    EXPECT_EQ(work.Count, 2);
    EXPECT_EQ(OnDisk().GroupHeadingCount, 3); // the card's copy only, until OK
}

TEST_F(Headings, EmptyingAHeadingThatPostsUseIsRefused) {
    GivePost(2);
    std::array<std::string, 7> boxes{"Nurses", "", "Managers"};
    const auto r = setup::OkGroupHeadings(boxes, Session, Prompter);
    EXPECT_EQ(r.Outcome, CardOutcome::Refused);
    EXPECT_EQ(r.Focus, 1);
    EXPECT_EQ(OnDisk().GroupHeadingCount, 3);
    EXPECT_EQ(PostHeading(), 2);
}

TEST_F(Headings, PostsFollowAHeadingThatMovesUp) {
    GivePost(3);
    // Heading 2 is emptied and no post uses it, so Managers moves from 3 to 2 and Partners from 4
    // to 3.
    std::array<std::string, 7> boxes{"Nurses", "", "Managers", "Partners"};
    ASSERT_EQ(setup::OkGroupHeadings(boxes, Session, Prompter).Outcome, CardOutcome::Saved);
    const auto stored = OnDisk();
    EXPECT_EQ(stored.GroupHeadingCount, 3);
    EXPECT_EQ(stored.GroupHeadings[2], "Managers            ");
    EXPECT_EQ(stored.GroupHeadings[3], "Partners            ");
    EXPECT_EQ(PostHeading(), 2);
}

TEST_F(Headings, AFailedSavePutsThePostsBack) {
    GivePost(3);
    int writes = 0;
    // The employee record is written, then the settings fail.
    platform::SetWriteHook([&writes](const std::filesystem::path& p) {
        // Either name may reach the hook, so the temporary file is matched as well as the final
        // one.
        if (p.filename() == "Pract07.dat.tmp" || p.filename() == "Pract07.dat")
            throw platform::FileError("full");
        ++writes;
    });
    std::array<std::string, 7> boxes{"Nurses", "", "Managers"};
    EXPECT_EQ(setup::OkGroupHeadings(boxes, Session, Prompter).Outcome, CardOutcome::Refused);
    // The hook holds a reference to the local counter, so it must be gone before this test
    // returns.
    platform::SetWriteHook({});
    EXPECT_GE(writes, 1);
    // Managers would have moved up to 2, so a 3 here means the employee record was put back.
    EXPECT_EQ(PostHeading(), 3);
    EXPECT_EQ(OnDisk().GroupHeadingCount, 3);
    EXPECT_EQ(Session.Practice.GroupHeadingCount, 3);
}

TEST_F(Headings, AnOverlongHeadingIsCut) {
    bool cut = false;
    EXPECT_EQ(setup::LeaveGroupHeading(std::string(25, 'h'), Prompter, cut), std::string(20, 'h'));
    EXPECT_TRUE(cut);
    EXPECT_EQ(Titles().back(), "Too many letters");
}

} // namespace
