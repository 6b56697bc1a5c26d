// The compliance file: its 46 fields, last year's employee record at its own offsets, the order of the
// lines and the file written whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "EfilingFixture.h"
#include "LockedFolder.h"
#include "OutsideWritesNamedFirst.h"
#include "efiling/ComplianceFile.h"
#include "platform/FileSystem.h"
#include "store/BackupFileList.h"

using namespace efiling;

namespace {

store::MonthlyRecord PaidMonth() {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.NITableLetter = 4; // D
    m.EarningsAtLEL = 377;
    m.EarningsLELtoET = 76.5f;
    m.EarningsETtoUEL = 2341.5f;
    m.NIablePay = 2795.01f;
    m.TotalNIC = 512.34f;
    m.EmployeeNIC = 250.05f;
    m.SSPPaid = 70.05f;
    m.SMPPaid = 0;
    m.SPPPaid = 1.5f;
    m.SAPPaid = 0.25f;
    m.PreviousEmploymentPay = 1200.5f;
    m.PreviousEmploymentTax = 110.25f;
    m.TaxDeducted = 400.4f;
    m.PensionScheme = 1;
    m.FixedPensionContribution = 10;
    m.EmployeePension = 150.25f;
    m.AddedYearsContribution = 20.1f;
    m.AVCContribution = 5;
    m.StudentLoanDeduction = 45;
    m.TaxCode.Set("522L");
    m.Month1Basis = 1;
    return m;
}

ComplianceIdentity Ann() {
    ComplianceIdentity who;
    who.Surname = "Able";
    who.Forename = "Ann Marie Jo";
    who.Address1 = "1 High Street";
    who.Address2 = "Hilltown";
    who.PostCode = "HT1 2AB";
    who.DateOfBirth = "01/02/1970";
    who.DateStarted = "31/13/2000"; // not a date: left empty
    who.NINumber = "AB123456C";
    who.Sex = 2;
    return who;
}

// Last year's employee record as the year before wrote it.
std::string PreviousRecord(const std::string& surname, const std::string& forename, int type) {
    std::string r(PreviousYearEmployeeRecordLength, ' ');
    r[0] = static_cast<char>(200);
    auto put = [&](std::size_t at, const std::string& s) { r.replace(at, s.size(), s); };
    put(1, surname);
    put(21, forename);
    put(32, "2 Low Road");
    put(92, "LR1 1AA");
    put(102, "03/04/1965");
    r[112] = 1;
    r[113] = 0;
    put(129, "06/04/2001");
    put(149, "          ");
    put(159, "AB654321A");
    r[226] = static_cast<char>(type);
    r[227] = 0;
    return r;
}

} // namespace

TEST(ComplianceLine, FortySixFieldsByteForByte) {
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 15000.4;
    t.TaxToDate = 2100.2f;
    EXPECT_EQ(ComplianceLine(2008, 5, Ann(), PaidMonth(), t, 2600.125, 2795),
              "2008!5!Monthly!AB123456C!19700201!F!!!Able!Ann!Marie Jo!1 High Street!Hilltown!!!HT1 2AB!UK!D!"
              "37700!7650!234150!1!!51234!25005!0!7005!0!150!25!!!120050!11025!279501!1500040!210020!260013!"
              "40040!18535!4500!522L!M!0!!E");
}

TEST(ComplianceLine, EdgesOfTheFields) {
    store::TotalsRecord t = store::BlankTotals();
    store::MonthlyRecord m = PaidMonth();
    m.NIablePay = 2795; // exactly the limit
    m.Month1Basis = 0;
    m.PensionScheme = 2;
    m.StakeholderBeforeTax = 0;
    ComplianceIdentity who = Ann();
    who.Forename = "Ann";
    who.DateOfBirth = "";
    who.Sex = 1;
    const std::string line = ComplianceLine(2008, 12, who, m, t, -10.5, 2795);
    EXPECT_NE(line.find("!19700201!"), 0u);
    EXPECT_TRUE(line.starts_with("2008!12!Monthly!AB123456C!!M!!!Able!Ann!!1 High Street!"));
    EXPECT_NE(line.find("!UK!D!37700!7650!234150!0!!"), std::string::npos);
    EXPECT_TRUE(line.ends_with("!-1050!40040!0!4500!522L!!0!!E"));

    // A separator in a text and a line break are written as blanks and their fields named; the line keeps
    // its 46 fields. An NI letter outside the table is refused.
    who.Address1 = "Flat 1! High St";
    who.Address3 = "Town\r\nX";
    std::vector<std::string> blanked;
    const std::string mended = ComplianceLine(2008, 1, who, m, t, 0, 2795, &blanked);
    EXPECT_EQ(std::count(mended.begin(), mended.end(), '!'), 45);
    EXPECT_NE(mended.find("!Flat 1  High St!"), std::string::npos) << mended;
    EXPECT_NE(mended.find("!Town  X!"), std::string::npos) << mended;
    EXPECT_EQ(blanked,
              (std::vector<std::string>{"the address line 1 of Ann Able", "the address line 3 of Ann Able"}));
    EXPECT_NE(BlankedCharactersText(blanked).find("\nthe address line 1 of Ann Able\nthe address line 3"),
              std::string::npos);
    // Texts stay trimmed: a separator at the end of one leaves no blank behind.
    who.Address2 = "Lane!";
    EXPECT_NE(ComplianceLine(2008, 1, who, m, t, 0, 2795).find("!Lane!Town  X!"), std::string::npos);
    who = Ann();
    for (int letter : {0, 12, -1}) {
        m.NITableLetter = static_cast<std::int16_t>(letter);
        EXPECT_THROW(ComplianceLine(2008, 1, Ann(), m, t, 0, 2795), ComplianceError) << letter;
    }
}

TEST(ComplianceLine, PensionOfTheMonthByScheme) {
    store::MonthlyRecord m = PaidMonth();
    EXPECT_DOUBLE_EQ(MonthPensionContributions(m), 185.35);
    m.PensionScheme = 2;
    EXPECT_DOUBLE_EQ(MonthPensionContributions(m), 0);
    m.StakeholderBeforeTax = 1;
    EXPECT_DOUBLE_EQ(MonthPensionContributions(m), 150.25);
    m.PensionScheme = 0;
    EXPECT_DOUBLE_EQ(MonthPensionContributions(m), 160.25);
}

TEST(PreviousYearEmployee, ReadAtItsOwnOffsets) {
    const PreviousYearEmployee e = DecodePreviousYearEmployee(PreviousRecord("Baker", "Bob James", 1));
    EXPECT_TRUE(e.InUse);
    EXPECT_EQ(e.Surname, "Baker");
    EXPECT_EQ(e.Forename, "Bob James");
    EXPECT_EQ(e.Address1, "2 Low Road");
    EXPECT_EQ(e.PostCode, "LR1 1AA");
    EXPECT_EQ(e.DateOfBirth, "03/04/1965");
    EXPECT_EQ(e.Sex, 1);
    EXPECT_EQ(e.DateStarted, "06/04/2001");
    EXPECT_EQ(e.LeavingDate, "");
    EXPECT_EQ(e.NINumber, "AB654321A");
    EXPECT_EQ(e.EmployeeType, 1);
    EXPECT_FALSE(DecodePreviousYearEmployee(std::string(10, '\0')).InUse);
}

struct ComplianceFileTest : EfilingFixture {
    std::filesystem::path Previous() { return Folder / PreviousYearFolderName; }

    // Last year: Baker (1) paid in June, a partner (2) paid in June too.
    void LastYear() {
        std::filesystem::create_directories(Previous());
        std::ofstream e(Previous() / "EMPLOYEE.P06", std::ios::binary);
        e << PreviousRecord("Baker", "Bob", 1) << PreviousRecord("Partner", "Pat", 7);
        e.close();
        const store::DataSet previous = OpenDataSet(Previous());
        store::RecordFile monthly = previous.Records("monthly.p06", store::MonthlyRecordLength);
        store::RecordFile totals = previous.Records("Totals.p06", store::TotalsRecordLength);
        for (int emp : {1, 2}) {
            store::MonthlyRecord m = PaidMonth();
            monthly.Write(store::MonthlyRecordNumber(emp, 3), m);
            store::TotalsRecord t = store::BlankTotals();
            store::SetInUse(t.InUse, true);
            t.TaxablePayToDate = 7000;
            totals.Write(store::TotalsRecordNumber(emp, 3), t);
        }
    }
};

TEST_F(ComplianceFileTest, LastYearsLinesComeFirstThenThisYearsByMonthAndEmployee) {
    Payroll();
    Year(1, 7, 0, 9000, 1234.5f, 0, 0, 0);
    LastYear();
    ComplianceMonths months{};
    months[2] = true;  // June 2006
    months[18] = true; // October 2007
    months[19] = true; // November 2007
    months[20] = true; // December 2007: nobody paid
    EXPECT_FALSE(PreviousYearFault(OpenPreviousYear(Data.Handle()), months));
    const std::string text = ComplianceFileText(Data, Tax, OpenPreviousYear(Data.Handle()), months);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("2007!3!Monthly!AB654321A!19650403!M!!!Baker!Bob!!2 Low Road!"))
        << lines[0];
    EXPECT_NE(lines[0].find("!700000!"), std::string::npos);                   // the month's own totals
    EXPECT_NE(lines[0].find("!UK!D!37700!7650!234150!1!"), std::string::npos); // over last year's limit
    EXPECT_TRUE(lines[1].starts_with("2008!7!Monthly!!19800605!F!!!Cole!Cara!")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("2008!8!Monthly!AB123456C!19700201!F!!!Able!Ann!Marie!")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("2008!8!Monthly!!19800605!F!!!Cole!Cara!")) << lines[3];
    // This year's totals are the latest at or before the month.
    EXPECT_NE(lines[2].find("!900000!123450!"), std::string::npos) << lines[2];
    for (const auto& l : lines)
        EXPECT_EQ(std::count(l.begin(), l.end(), '!'), 45) << l;
}

TEST_F(ComplianceFileTest, LastYearsFilesMissingOrEmpty) {
    ComplianceMonths months{};
    months[0] = true;
    auto fault = PreviousYearFault(OpenPreviousYear(Data.Handle()), months);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Title, "Last year's files are missing.");
    std::filesystem::create_directories(Previous());
    for (const char* name : {"employee.p06", "monthly.p06", "totals.p06"})
        std::ofstream(Previous() / name) << "";
    fault = PreviousYearFault(OpenPreviousYear(Data.Handle()), months);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Title, "Empty data files for last year.");
    months[0] = false;
    months[12] = true;
    // This year alone needs no files of last year.
    EXPECT_FALSE(PreviousYearFault(OpenPreviousYear(Data.Handle()), months));
}

// Last year's copy is the folder below the data folder: a link standing under its name is not followed,
// however whole the files it leads to.
TEST_F(ComplianceFileTest, ALinkAtLastYearsNameIsNoCopyOfLastYear) {
    LastYear();
    const auto elsewhere = Folder.Path.parent_path() / (Folder.Path.filename().string() + "-elsewhere");
    std::filesystem::rename(Previous(), elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, Previous());
    ComplianceMonths months{};
    months[2] = true;
    const auto fault = PreviousYearFault(OpenPreviousYear(Data.Handle()), months);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Title, "Last year's files are missing.");
    EXPECT_THROW(ComplianceFileText(Data, Tax, OpenPreviousYear(Data.Handle()), months), ComplianceError);
    std::filesystem::remove(Previous());
    std::filesystem::remove_all(elsewhere);
}

TEST_F(ComplianceFileTest, FileIsWrittenWholeOrNotAtAll) {
    TempFolder out; // where the operator chose, outside the data folder
    OutsideWritesNamedFirst watch(Folder.Path);
    // One trailing separator is dropped; an earlier file is replaced whole.
    std::ofstream(out / ComplianceFileName) << "an earlier, longer file";
    EXPECT_EQ(ComplianceFolder(" " + out.Path.string() + "/ "), out.Path.string());
    EXPECT_EQ(ComplianceFolder("C:\\"), "C:");
    const auto path = WriteComplianceFile(Data.Handle(), " " + out.Path.string() + "/ ", "a!b\r\n");
    EXPECT_EQ(path, out / ComplianceFileName);
    EXPECT_EQ(out.Read(ComplianceFileName), "a!b\r\n");
    // Its temporary was named in the data folder's journal before it was made, and is gone with its name.
    EXPECT_GT(watch.Seen, 0);
    EXPECT_TRUE(watch.Unnamed.empty()) << watch.Unnamed.front();
    EXPECT_TRUE(watch.JournalClear());
    EXPECT_EQ(NamesIn(out.Path), std::set<std::string>{ComplianceFileName});
    try {
        WriteComplianceFile(Data.Handle(), (out / "missing").string(), "x");
        FAIL() << "a missing folder was accepted";
    } catch (const ComplianceError& e) {
        EXPECT_EQ(e.Title, "File creation error.");
    }
    EXPECT_FALSE(std::filesystem::exists(out / "missing"));
    EXPECT_TRUE(watch.JournalClear());
    EXPECT_EQ(NamesIn(out.Path), std::set<std::string>{ComplianceFileName});
    EXPECT_EQ(out.Read(ComplianceFileName), "a!b\r\n");
}

TEST_F(ComplianceFileTest, ThePayrollFolderItselfTakesTheFileButNoDataFileIsTouched) {
    Payroll();
    // The fixed name is none of the data set's, whatever its case.
    for (const char* name : {"ComplianceFile.CSV", "compliancefile.csv"})
        EXPECT_FALSE(store::DataSetEntryName(name)) << name;
    const std::string employees = Folder.Read("Employee.p07");
    std::set<std::string> names = NamesIn(Folder.Path);
    for (const std::string& typed : {Folder.Path.string(), Folder.Path.string() + "/"}) {
        std::ofstream(Folder / ComplianceFileName) << "an earlier, longer file";
        EXPECT_EQ(WriteComplianceFile(Data.Handle(), typed, "a!b\r\n"), Folder / ComplianceFileName);
        EXPECT_EQ(Folder.Read(ComplianceFileName), "a!b\r\n");
    }
    // No temporary nor its journal is left beside the data files.
    names.insert(ComplianceFileName);
    EXPECT_EQ(NamesIn(Folder.Path), names);
    EXPECT_EQ(Folder.Read("Employee.p07"), employees);

    // Refused with the reason: a folder inside the payroll folder, a missing folder, and the name made a
    // link to a data file (which is never written through).
    std::filesystem::create_directories(Folder / "2006payroll");
    std::filesystem::remove(Folder / ComplianceFileName);
    std::filesystem::create_symlink(Folder / "Employee.p07", Folder / ComplianceFileName);
    const std::pair<std::string, const char*> refused[] = {
        {(Folder / "2006payroll").string(), "payroll data folder"},
        {(Folder / "nowhere").string(), "does not exist"},
        {Folder.Path.string(), "payroll data folder"}};
    for (const auto& [typed, reason] : refused) {
        try {
            WriteComplianceFile(Data.Handle(), typed, "x");
            ADD_FAILURE() << typed << " was accepted";
        } catch (const ComplianceError& e) {
            EXPECT_EQ(e.Title, "File creation error.");
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).ends_with("Try selecting a different folder/directory."));
        }
    }
    EXPECT_EQ(Folder.Read("Employee.p07"), employees);
    EXPECT_TRUE(NamesIn(Folder / "2006payroll").empty());
}

TEST(ComplianceFolder, FloppyDrivesByTheirLetterAlone) {
    const std::pair<const char*, bool> drives[] = {{"a:", true}, {"B:", true},   {"c:", false},
                                                   {"a", false}, {"ab:", false}, {"", false}};
    for (const auto& [drive, floppy] : drives)
        EXPECT_EQ(IsFloppyDrive(drive), floppy) << drive;
    EXPECT_EQ(ComplianceFilePlace("A:\\reports"), "The Floppy Drive.");
    EXPECT_EQ(ComplianceFilePlace("/home/practice"), "/home/practice");
}
