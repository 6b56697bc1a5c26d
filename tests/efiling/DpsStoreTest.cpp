// The notice store: its record, the merge of a download, the cap of 1000 and the high-water marks.
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "efiling/DpsMessageStore.h"
#include "platform/FileSystem.h"
#include "store/PracticeSettings.h"

namespace {

using efiling::DPSMessageRecord;

// Fills in what the merge and the date sort work on: type, sequence number and issue date serial.
// The type goes into both type fields and the XML carries just the sequence number, so two calls
// with the same arguments give equal records. No ID and no issue date text is set; a test that
// needs them adds them itself.
DPSMessageRecord Notice(const std::string& type, int sequence, int serial) {
    DPSMessageRecord r;
    store::SetInUse(r.InUse, true);
    r.DataType.Set(type);
    r.FormType.Set(type);
    r.SequenceNumber = sequence;
    r.IssueDateSerial = serial;
    r.NoticeXML.Set("<N s=\"" + std::to_string(sequence) + "\"/>");
    return r;
}

TEST(DpsStore, RecordIs5141BytesWithTheFieldsAtTheirOffsets) {
    // The bytes of the sequence number and the ID all differ, so a swapped byte order or a shifted
    // field shows up: 0x01020304 is stored low byte first, as 04 03 02 01 at offset 27.
    DPSMessageRecord r = Notice("SL1", 0x01020304, 39000);
    r.ID = 0x0506;
    r.IssueDate.Set("01/06/2007");
    r.DisplayName.Set("Ann Able");
    r.Forename.Set("Ann");
    r.Surname.Set("Able");
    r.ReadDate.Set("02/06/2007");
    r.AppliedDate.Set("03/06/2007");
    const std::string b = efiling::EncodeDPSMessage(r);
    ASSERT_EQ(b.size(), 5141u);
    EXPECT_EQ(b[0], store::InUseMarker);
    EXPECT_EQ(b.substr(1, 2), "\x06\x05");
    // Texts are padded with blanks to the width of their field: the same SL1 takes four bytes at 3
    // and six at 7.
    EXPECT_EQ(b.substr(3, 4), "SL1 ");
    EXPECT_EQ(b.substr(7, 6), "SL1   ");
    EXPECT_EQ(b.substr(13, 10), "01/06/2007");
    EXPECT_EQ(b.substr(27, 4), "\x04\x03\x02\x01");
    EXPECT_EQ(b.substr(31, 8), "Ann Able");
    EXPECT_EQ(b.substr(61, 3), "Ann");
    EXPECT_EQ(b.substr(91, 4), "Able");
    EXPECT_EQ(b.substr(121, 10), "02/06/2007");
    EXPECT_EQ(b.substr(131, 10), "03/06/2007");
    // 0x01020304 is 16909060 in decimal, hence the 16 here. The XML has the 5000 bytes from 141 to
    // the end of the record, and the unused ones are blanks.
    EXPECT_EQ(b.substr(141, 8), "<N s=\"16");
    EXPECT_EQ(b.back(), ' ');
    EXPECT_EQ(efiling::EncodeDPSMessage(efiling::DecodeDPSMessage(b)), b);

    const std::string free = efiling::EncodeDPSMessage(efiling::FreeDPSMessageRecord());
    EXPECT_EQ(free[0], '\x01');
    // In a free record the two name fields, 61 to 120, hold zero bytes, while the text fields
    // before them hold blanks. Encoding both alike would change the bytes of the file.
    EXPECT_EQ(free.substr(61, 60), std::string(60, '\0'));
    EXPECT_EQ(free.substr(3, 58), std::string(4 + 6 + 10, ' ') + std::string(8, '\0') + std::string(30, ' '));
    EXPECT_THROW(efiling::DecodeDPSMessage("short"), std::exception);
}

TEST(DpsStore, SavedNewestFirstWithIdsAndFreeRecordsAndReadBackToTheFirstFree) {
    TempFolder folder;
    EXPECT_TRUE(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).empty()); // no file yet
    efiling::DPSMessageList list;
    EXPECT_EQ(
        efiling::MergeDPSMessages(list, {Notice("P6", 1, 100), Notice("P9", 1, 300), Notice("AR", 5, 200)}),
        3);
    efiling::SaveDPSMessages(OpenDataSet(folder.Path), list);
    // The file has its full size from the first save: three notices and 997 free records,
    // 5,141,000 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder / "DPSMessages.dat"), 5141u * 1000);
    const auto read = efiling::LoadDPSMessages(OpenDataSet(folder.Path));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].DataType.Trimmed(), "P9");
    EXPECT_EQ(read[1].DataType.Trimmed(), "AR");
    EXPECT_EQ(read[2].DataType.Trimmed(), "P6");
    // The helper gives no IDs, so these come from the merge or the save: they are places in the
    // list, counted from 1, with the newest first.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read[static_cast<size_t>(i)].ID, i + 1);
}

TEST(DpsStore, MergeDropsWhatIsHeldByTypeAndSequenceNumber) {
    efiling::DPSMessageList list;
    efiling::MergeDPSMessages(list, {Notice("P6", 7, 100)});
    // Same type and number as the notice held, but a later date and other content. The held one
    // stays as it is; a merge adds notices and does not update them.
    DPSMessageRecord changed = Notice("P6", 7, 500);
    changed.NoticeXML.Set("<Other/>");
    struct Case {
        const char* What;
        std::vector<DPSMessageRecord> Fetched;
        int Added;
    } cases[] = {
        {"same type and number, other content", {changed}, 0},
        {"same number under another type", {Notice("SL1", 7, 100)}, 1},
        {"two identical in one download", {Notice("P9", 9, 50), Notice("P9", 9, 50)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The merge changes the list it is given, so each case works on its own copy and starts
        // with the one P6 notice.
        efiling::DPSMessageList l = list;
        EXPECT_EQ(efiling::MergeDPSMessages(l, c.Fetched), c.Added);
        EXPECT_EQ(l.size(), 1u + static_cast<size_t>(c.Added));
        EXPECT_EQ(l[0].NoticeXML.Trimmed().substr(0, 2), "<N");
    }
}

// Notices of one issue date stand in the order the middle-entry quicksort leaves them, turned round;
// not in the order they were fetched.
TEST(DpsStore, NoticesOfOneDateStandInTheOrderTheDateSortLeavesThem) {
    // The listed orders can be traced by hand. With four of one date the partition swaps equal
    // entries from both ends, ABCD to DCBA; sorting each half swaps again, to CDAB; turned round
    // for newest first, that is BADC. A stable sort would give another order and fail here.
    struct Case {
        const char* What;
        std::vector<std::pair<char, int>> Fetched; // sequence letter, issue date serial
        const char* Listed;
    } cases[] = {
        {"two of one date", {{'A', 100}, {'B', 100}}, "AB"},
        {"three of one date", {{'A', 100}, {'B', 100}, {'C', 100}}, "ABC"},
        {"four of one date", {{'A', 100}, {'B', 100}, {'C', 100}, {'D', 100}}, "BADC"},
        {"six of one date", {{'A', 1}, {'B', 1}, {'C', 1}, {'D', 1}, {'E', 1}, {'F', 1}}, "CBAFED"},
        {"two dates mixed", {{'A', 100}, {'B', 200}, {'C', 100}, {'D', 200}, {'E', 100}}, "BDAEC"},
        {"three dates mixed",
         {{'A', 300}, {'B', 100}, {'C', 200}, {'D', 100}, {'E', 300}, {'F', 100}, {'G', 200}},
         "EACGBFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<DPSMessageRecord> fetched;
        // The letter travels as the sequence number, A as 65, and is turned back into a character
        // below. The letters within a case differ, so none is dropped as a duplicate.
        for (const auto& [letter, serial] : c.Fetched)
            fetched.push_back(Notice("P6", letter, serial));
        efiling::DPSMessageList list;
        efiling::MergeDPSMessages(list, fetched);
        std::string listed;
        for (const DPSMessageRecord& r : list)
            listed += static_cast<char>(r.SequenceNumber);
        EXPECT_EQ(listed, c.Listed);
    }
}

TEST(DpsStore, TheNewest1000AreKeptHoweverManyComeAtOnce) {
    efiling::DPSMessageList list;
    std::vector<DPSMessageRecord> stored;
    for (int i = 1; i <= 995; ++i)
        stored.push_back(Notice("P6", i, 10000 + i));
    efiling::MergeDPSMessages(list, stored);
    std::vector<DPSMessageRecord> fresh;
    // 995 held and 10 new make 1005, five over the cap, so serials 10001 to 10005 go and 10006
    // becomes the oldest.
    for (int i = 1; i <= 10; ++i)
        fresh.push_back(Notice("P9", i, 20000 + i));
    EXPECT_EQ(efiling::MergeDPSMessages(list, fresh), 10);
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list.front().IssueDateSerial, 20010);
    EXPECT_EQ(list.back().IssueDateSerial, 10006); // the five oldest fell off

    // 1500 new notices in one download: the store still ends with the newest 1000.
    std::vector<DPSMessageRecord> flood;
    for (int i = 1; i <= 1500; ++i)
        flood.push_back(Notice("SL2", i, 30000 + i));
    // The result counts the notices that were new, not those that stayed: 1500 here, although 500
    // of them are cut off again. Serials 31500 down to 30501 are the 1000 kept, so nothing from
    // the earlier merges is left.
    EXPECT_EQ(efiling::MergeDPSMessages(list, flood), 1500);
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list.front().IssueDateSerial, 31500);
    EXPECT_EQ(list.back().IssueDateSerial, 30501);
}

TEST(DpsStore, MarksAreWrittenAloneIntoTheSettings) {
    TempFolder folder;
    store::PracticeSettings stored = store::DefaultPracticeSettings(folder.Path);
    stored.PracticeName = "Hill Surgery";
    store::WritePracticeSettings(OpenDataSet(folder.Path), stored);
    store::PracticeSettings inMemory = stored;
    // The copy in memory now differs from the file by an unsaved edit. Saving the marks must
    // change the marks in both and leave each name alone; writing the whole copy in memory would
    // put the unsaved name on disk.
    inMemory.PracticeName = "Unsaved name";
    efiling::SaveDPSHighWaterMarks(OpenDataSet(folder.Path), {1, 2, 3, 4, 5, 6}, inMemory);
    const auto read = store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings;
    EXPECT_EQ(read.DPSHighWaterMark, (efiling::DPSHighWaterMarks{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(read.PracticeName, "Hill Surgery");
    EXPECT_EQ(inMemory.DPSHighWaterMark, read.DPSHighWaterMark);
    EXPECT_EQ(inMemory.PracticeName, "Unsaved name");
}

} // namespace
