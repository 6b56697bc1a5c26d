/*
 * Checks which files of a data set folder go into a backup list, how that list is split back into
 * names, and which names are accepted as entries of a data set. The list is one string of quoted
 * paths parted by spaces, and it depends on what is on the disk, so the list tests fill a
 * temporary folder before they build it. The entry name test works on strings alone and needs no
 * folder.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"

namespace {

using namespace store;

// Two empty files are enough to be listed: being there counts, not the size.
TEST(BackupFileList, OnlyTheFilesThatExist) {
    TempFolder dir;
    dir.Write("Employee.p07", "");
    dir.Write("Pract07.dat", "");
    EXPECT_EQ(BuildBackupFileList(OpenDataSet(dir.Path), "Full"), "\".\\Employee.p07\" \".\\Pract07.dat\"");
}

TEST(BackupFileList, MainSetLeavesOutTheEndOfYearFiles) {
    TempFolder dir;
    dir.Write("Employee.p07", "");
    dir.Write("EOYData.p07", "");                // entry 13: in the main set
    dir.Write("EOYNumberofSubmissions.p07", ""); // entry 14
    dir.Write("EOYP38AData.P07", "");            // entry 20
    EXPECT_EQ(BuildBackupFileList(OpenDataSet(dir.Path), "WithoutEOY"),
              "\".\\Employee.p07\" \".\\EOYData.p07\"");
    // The mode is matched by its exact spelling: "full" with a small f gives the shorter main set,
    // not the full one.
    EXPECT_EQ(BuildBackupFileList(OpenDataSet(dir.Path), "full"),
              BuildBackupFileList(OpenDataSet(dir.Path), "WithoutEOY"));
    EXPECT_EQ(
        BuildBackupFileList(OpenDataSet(dir.Path), "Full"),
        "\".\\Employee.p07\" \".\\EOYData.p07\" \".\\EOYNumberofSubmissions.p07\" \".\\EOYP38AData.P07\"");
}

TEST(BackupFileList, LettersAndPhotographs) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    EmployeeRecord r;
    ClearEmployeeRecord(r);
    SetInUse(r.InUse, true);
    // Of these six, slots 0 and 5 reach the list. The others drop out for a path outside the data
    // set, an .rtf ending, a file that is not there and a path that climbs with "..".
    const char* paths[] = {".\\let\\l0012.doc", "C:\\Letters\\x.doc",           ".\\LET\\L0013.rtf",
                           ".\\LET\\L0014.doc", ".\\LET\\L..\\..\\outside.doc", ".\\LET\\L16.doc"};
    for (int i = 0; i < 6; ++i) {
        SetInUse(r.AttachedDocuments[i].InUse, true);
        r.AttachedDocuments[i].Path.Set(paths[i]);
    }
    SetInUse(r.Appraisals[0].InUse, true);
    r.Appraisals[0].DocumentPath.Set("./LET/L0015.DOC");
    data.WriteEmployeeRecord(3, r);
    EmployeeRecord withPhoto;
    ClearEmployeeRecord(withPhoto);
    withPhoto.PhotoNumber = 1; // not in use, but the photograph still counts
    data.WriteEmployeeRecord(7, withPhoto);
    // Record 8 asks for photo008.jpg, which is never written, so it adds nothing to the list.
    EmployeeRecord photoMissing = withPhoto;
    data.WriteEmployeeRecord(8, photoMissing);

    dir.Write("LET/L0012.doc", "a");
    dir.Write("LET/L0013.rtf", "b");
    dir.Write("LET/L0015.DOC", "c"); // L0014 is not there
    // The number in the name is the record's, 7 padded to three digits, not the PhotoNumber of 1.
    dir.Write("photographs/photo007.jpg", "d");
    // The folder "L.." must exist for the climbing path to lead to LET/outside.doc. Without it the
    // path could be left out merely as a missing file, and its refusal would go untested.
    std::filesystem::create_directories(dir / "LET/L..");
    dir.Write("LET/outside.doc", "e"); // reachable through the climbing path
    dir.Write("LET/L16.doc", "f");     // not a name the program gives a letter, still one of the letters
    const std::string list = BuildBackupFileList(OpenDataSet(dir.Path), "WithoutEOY");
    // The order is the data file, the attached documents by slot, the appraisal's document, then
    // the photograph. Paths keep the spelling and slashes of the record: ".\let\l0012.doc" is
    // found although the file is LET/L0012.doc.
    EXPECT_EQ(
        list,
        "\".\\Employee.p07\" \".\\let\\l0012.doc\" \".\\LET\\L16.doc\" \"./LET/L0015.DOC\" "
        "\".\\photographs\\photo007.jpg\"");
    // Splitting drops the quotes and the leading ".\" or "./" and turns backslashes into slashes,
    // but leaves the case alone.
    EXPECT_EQ(SplitBackupFileList(list),
              (std::vector<std::string>{"Employee.p07", "let/l0012.doc", "LET/L16.doc", "LET/L0015.DOC",
                                        "photographs/photo007.jpg"}));
}

// Fixed files of the main folder match in any case and come back in the program's own spelling,
// while letters and photographs keep the spelling given.
TEST(BackupFileList, DataSetEntryNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pass.dat", "Pass.dat"},
        {".\\EMPLOYEE.P07", "Employee.p07"},
        {"./eoyp38adata.p07", "EOYP38AData.P07"},
        {"let/L0012.doc", "let/L0012.doc"},
        {".\\LET\\l0012.DOC", "LET/l0012.DOC"},
        {"photographs/photo007.jpg", "photographs/photo007.jpg"},
        {"yeartransfer2007.DAT", "YearTransfer2007.dat"},
        {"let/YearTransfer2007.dat", ""},
        {"let/L12.doc", "let/L12.doc"},
        {"./LET/Lsmith letter-2.DOC", "LET/Lsmith letter-2.DOC"},
        {"let/L..doc", ""},
        {"let/L0012.doc.tmp", ""},
        {"let/L0012\tx.doc", ""},
        {".\\LET\\donotdelete.DOC", "LET/donotdelete.DOC"},
        {"DoNotdelete.doc", ""},
        {"let/Lsub/L0012.doc", ""},
        {"photographs/photo7.jpg", ""},
        {"PHOTOGRAPHS/Photo120.JPG", "PHOTOGRAPHS/Photo120.JPG"},
        {"photographs/photoabc.jpg", ""},
        {"photographs/photoa07.jpg", ""},
        {"photographs/photo0a7.jpg", ""},
        {"photographs/photo00a.jpg", ""},
        {"photographs/photo0007.jpg", ""},
        {"photographs/photo000.jpg", ""}, // no employee 0 or 121: never a photograph of the program's
        {"photographs/photo121.jpg", ""},
        {"photographs/photo007.jpeg", ""},
        {"photographs/photo007.png", ""},
        {"photographs/photo007.jpg.tmp", ""},
        {"photographs/image007.jpg", ""},
        {"photos/photo007.jpg", ""},
        {"photographs/sub/photo007.jpg", ""},
        {"photo007.jpg", ""},
        {"let/M0012.doc", ""},
        {"let/L0012.txt", ""},
        {"let/L0012.docx", ""},
        {"L0012.doc", ""},
        {"../Pass.dat", ""},
        {"let/../Pass.dat", ""},
        {"/Pass.dat", ""},
        {"C:Pass.dat", ""},
        {"Payroll.zip", ""},
        {"./response.XML", "Response.xml"},
        {"let/Response.xml", ""},
        {".\\dpsmessages.DAT", "DPSMessages.dat"},
        {"", ""},
    };
    // A refused name comes back without a value, which value_or turns into the "" of the table.
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(DataSetEntryName(entry).value_or(""), expected) << entry;
}

} // namespace
