/*
 * Checks the payroll data set's files against real files on disk, each test in its own temporary
 * folder. Most tests follow one path: build a record, write it through DataSet, read it back and
 * compare both the values and the bytes left on disk. RecordFile stores records untouched, while
 * DataSet's typed readers and writers apply rules by employee type, pay category and in-use
 * marker, so tests use the raw route to plant or inspect what those rules would otherwise change.
 * Text files such as the tax period and the end-of-year answers are checked for damaged, missing
 * and oddly named cases too.
 */
#include <gtest/gtest.h>

#include <random>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/RecordFile.h"

namespace {

using namespace store;

// Starts from the cleared record, so a test sets only the fields it is about. The type matters
// most: it decides which fields the writer keeps.
EmployeeRecord EmployeeInUse(int type) {
    EmployeeRecord r;
    ClearEmployeeRecord(r);
    SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Surname.SetRight("Smith");
    r.Forename.SetRight("Anne");
    return r;
}

// Every record file gives back, byte for byte, what any bytes it holds.
template <class R> void ExpectByteExactRoundTrip(int length) {
    TempFolder dir;
    // Seeding with the record length gives the same bytes on every run, so a failure can be
    // repeated.
    std::mt19937 rng(length);
    // Three records, so that a wrong offset or length in one of them would disturb its neighbours.
    std::string original(static_cast<size_t>(length) * 3, '\0');
    for (char& c : original)
        c = static_cast<char>(rng());
    dir.Write("in.dat", original);
    const DataSet data = OpenDataSet(dir.Path);
    RecordFile in = data.Records("in.dat", length);
    RecordFile out = data.Records("out.dat", length);
    // Record numbers start at 1. Going through R and back shows that no field's conversion loses
    // bits, even for bytes that make no sensible value.
    for (int n = 1; n <= 3; ++n)
        out.Write(n, in.Read<R>(n));
    // The whole file is compared, so extra, missing or shifted bytes fail as well as changed ones.
    EXPECT_EQ(dir.Read("out.dat"), original) << LayoutOf<R>().Name();
}

TEST(RecordFiles, ByteExactRoundTripOfEveryRecordType) {
    ExpectByteExactRoundTrip<EmployeeRecord>(EmployeeRecordLength);
    ExpectByteExactRoundTrip<MonthlyRecord>(MonthlyRecordLength);
    ExpectByteExactRoundTrip<TotalsRecord>(TotalsRecordLength);
    ExpectByteExactRoundTrip<TempAdjustmentRecord>(TempAdjustmentRecordLength);
    // The header is one record long because it takes record 1 of the adjustments file, which is
    // why the first adjustment is record 2.
    ExpectByteExactRoundTrip<TempAdjustmentHeader>(TempAdjustmentRecordLength);
    ExpectByteExactRoundTrip<AccountsLinkRecord>(AccountsLinkRecordLength);
    ExpectByteExactRoundTrip<ScheduleBreakRecord>(ScheduleBreakRecordLength);
    ExpectByteExactRoundTrip<P38AEmployeeRecord>(P38AEmployeeRecordLength);
}

TEST(RecordFiles, RecordNumbers) {
    EXPECT_EQ(MonthlyRecordNumber(1, 1), 1);
    // Twelve records an employee: (120 - 1) * 12 + 12 = 1440.
    EXPECT_EQ(MonthlyRecordNumber(120, 12), 1440);
    EXPECT_EQ(TotalsRecordNumber(1, 1), 121);
    // The first 120 records hold period 0, one for each employee, so the periods start at 121: 120
    // + (120 - 1) * 12 + 12 = 1560. Employee 7's period 0 is therefore plain record 7.
    EXPECT_EQ(TotalsRecordNumber(120, 12), 1560);
    EXPECT_EQ(TotalsRecordNumber(7, 0), 7);
    EXPECT_EQ(TempAdjustmentRecordNumber(1, 1), 2);
    // The same order as the monthly file, moved on by one for the header: 1 + 1440.
    EXPECT_EQ(TempAdjustmentRecordNumber(120, 12), 1441);
    // Numbers outside the ranges throw. Without that, employee 1 with month 0 would work out as
    // record 0, and employee 121 as a record past the last employee's.
    EXPECT_THROW(MonthlyRecordNumber(0, 1), StoreError);
    EXPECT_THROW(MonthlyRecordNumber(121, 1), StoreError);
    EXPECT_THROW(MonthlyRecordNumber(1, 0), StoreError);
    EXPECT_THROW(TotalsRecordNumber(1, 13), StoreError);
}

TEST(TaxCodeParse, Table) {
    // One row for each code: the text, then the expected number and flags. A leading S is passed
    // over in any code, and a leading K sets its flag and leaves the digits after it to be read,
    // so "K1A" gives 1 with K set. Any other letter in front stops the number at 0, as in "d12L".
    struct Case {
        const char* code;
        int number, br, nt, k;
    } cases[] = {
        {"S522L", 522, 0, 0, 0},
        {"SBR", 0, 1, 0, 0},
        {"nt", 0, 0, 1, 0},
        {"NI", 0, 0, 1, 0},
        {"K475", 475, 0, 0, 1},
        {"D1", 0, 0, 0, 0},
        {"0T", 0, 0, 0, 0},
        {"1060L", 1060, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"522L", 522, 0, 0, 0},
        {"br", 0, 1, 0, 0},
        // The number is the leading digits of the part before the suffix letter; none gives 0.
        {"12AL", 12, 0, 0, 0},
        {"603L", 603, 0, 0, 0},
        {"K497", 497, 0, 0, 1},
        {"K1A", 1, 0, 0, 1},
        {"K", 0, 0, 0, 1},
        {"XYZL", 0, 0, 0, 0},
        {"L", 0, 0, 0, 0},
        {"BR", 0, 1, 0, 0},
        {"NT", 0, 0, 1, 0},
        {"S12AL", 12, 0, 0, 0},
        {"  747L", 747, 0, 0, 0},
        {"1 2L", 1, 0, 0, 0},
        {"d12L", 0, 0, 0, 0},
        {"K 497", 497, 0, 0, 1},
        {"DK", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The field is six characters wide, which the row with two leading spaces fills exactly.
        TaxCodeFlags f = ParseTaxCode(FixedText<6>(c.code));
        EXPECT_EQ(f.TaxCodeNumber, c.number) << c.code;
        EXPECT_EQ(f.TaxCodeBR, c.br) << c.code;
        EXPECT_EQ(f.TaxCodeNT, c.nt) << c.code;
        EXPECT_EQ(f.TaxCodeK, c.k) << c.code;
    }
}

TEST(EmployeeFile, ReadRules) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    // Opens the same file the typed methods use, so the test can store values that the typed
    // writer might change first.
    RecordFile raw = data.Records("Employee.p07", EmployeeRecordLength);

    EmployeeRecord r = EmployeeInUse(2);
    r.TaxCode.Set("K475");
    // There is no 31 February, so this date must come back blank, not moved to a nearby day.
    r.IncrementDate.Set("31/02/2007");
    // The post is marked not in use but its figures are left filled in. The reader resets the
    // salary and rate to 0 and the budget percentage to 100, yet keeps the title.
    SetInUse(r.Posts[2].InUse, false);
    r.Posts[2].MonthlySalary = 999;
    r.Posts[2].RatePerHour = 9;
    r.Posts[2].Title.Set("Old post");
    r.BankName.Set("Left over");
    r.SortCode.Set("123456");
    r.RollNumber.Set("R1");
    // A half at the third decimal. It reads back as 12.34, the even digit, while 12.346 in the
    // second record gives 12.35, so the reader rounds and does not just cut digits off.
    r.RegistrarMonthlySuperannuation = 12.345f;
    raw.Write(1, r); // as stored, without the writer's rules

    EmployeeRecord r2 = EmployeeInUse(1);
    r2.RegistrarMonthlySuperannuation = 12.346f;
    raw.Write(2, r2);

    TaxCodeFlags flags;
    EmployeeRecord read = data.ReadEmployeeRecord(1, &flags);
    EXPECT_EQ(flags.TaxCodeK, 1);
    EXPECT_EQ(flags.TaxCodeNumber, 475);
    EXPECT_TRUE(read.IncrementDate.IsBlank());
    EXPECT_EQ(read.Posts[2].MonthlySalary, 0);
    EXPECT_EQ(read.Posts[2].RatePerHour, 0);
    EXPECT_EQ(read.Posts[2].BudgetSalaryPercent, 100);
    EXPECT_EQ(read.Posts[2].Title.Trimmed(), "Old post");
    EXPECT_TRUE(read.BankName.IsBlank());
    EXPECT_TRUE(read.SortCode.IsBlank());
    EXPECT_EQ(read.RollNumber.Trimmed(), "R1");
    EXPECT_FLOAT_EQ(read.RegistrarMonthlySuperannuation, 12.34f);
    EXPECT_FLOAT_EQ(data.ReadEmployeeRecord(2).RegistrarMonthlySuperannuation, 12.35f);

    // A free slot reads blank and leaves the previous tax-code results alone.
    EmployeeRecord free = data.ReadEmployeeRecord(50, &flags);
    // Slot 50 lies past the two records written. The flags still hold record 1's results, so a
    // caller that reuses one flags object over several employees must not take them as belonging
    // to a free slot.
    EXPECT_EQ(flags.TaxCodeK, 1);
    EXPECT_EQ(flags.TaxCodeNumber, 475);
    EXPECT_FALSE(InUse(free.InUse));
    // Blank text is spaces to the full width of the field, not zero bytes.
    EXPECT_EQ(free.Surname.Str(), std::string(20, ' '));
    // A blank employee is not all noughts: the first post is in use, and sex and hours have
    // starting values.
    EXPECT_TRUE(InUse(free.Posts[0].InUse));
    EXPECT_EQ(free.Sex, 2);
    EXPECT_EQ(free.WholeTimeHours, 37);
}

TEST(EmployeeFile, WriteBlanksFieldsForeignToTheType) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);

    // Type 7 keeps its drawings and loses its National Insurance number, tax code and posts.
    EmployeeRecord partner = EmployeeInUse(7);
    partner.NINumber.Set("AB123456C");
    partner.TaxCode.Set("522L");
    partner.PartnerMonthlyDrawings = 5000;
    partner.Posts[0].MonthlySalary = 100;
    data.WriteEmployeeRecord(3, partner);
    EXPECT_TRUE(partner.NINumber.IsBlank()); // the caller's copy is blanked too
    // Read raw, so the blanks seen are what the writer stored and not something the reader's rules
    // did afterwards.
    EmployeeRecord back = data.ReadEmployeeRecordRaw(3);
    EXPECT_TRUE(back.NINumber.IsBlank());
    EXPECT_TRUE(back.TaxCode.IsBlank());
    EXPECT_EQ(back.PartnerMonthlyDrawings, 5000);
    EXPECT_FALSE(InUse(back.Posts[0].InUse));
    EXPECT_EQ(back.Posts[0].MonthlySalary, 0);

    // Type 4 keeps the first post's salary, the car allowance and the extra payment's amount, but
    // loses the budget head, hours, pension scheme and pensionable mark.
    EmployeeRecord registrar = EmployeeInUse(4);
    registrar.Posts[0].MonthlySalary = 2500;
    registrar.Posts[0].BudgetHead = 3;
    registrar.Posts[0].HoursPerWeek = 40;
    registrar.RegistrarCarAllowance = 100;
    registrar.PensionScheme = 1;
    registrar.ExtraPayments[0].Pensionable = 1;
    registrar.ExtraPayments[0].Amount = 10;
    data.WriteEmployeeRecord(4, registrar);
    back = data.ReadEmployeeRecordRaw(4);
    EXPECT_EQ(back.Posts[0].MonthlySalary, 2500);
    EXPECT_EQ(back.Posts[0].BudgetHead, 0);
    EXPECT_EQ(back.Posts[0].HoursPerWeek, 0);
    EXPECT_EQ(back.RegistrarCarAllowance, 100);
    EXPECT_EQ(back.PensionScheme, 0);
    EXPECT_EQ(back.ExtraPayments[0].Pensionable, 0);
    EXPECT_EQ(back.ExtraPayments[0].Amount, 10);

    // Type 0 has no rules of its own, so the writer leaves both the drawings and the post's salary
    // as given.
    EmployeeRecord never = EmployeeInUse(0);
    never.PartnerMonthlyDrawings = 7;
    never.Posts[3].MonthlySalary = 8;
    data.WriteEmployeeRecord(5, never);
    back = data.ReadEmployeeRecordRaw(5);
    EXPECT_EQ(back.PartnerMonthlyDrawings, 7);
    EXPECT_EQ(back.Posts[3].MonthlySalary, 8);

    // Employees 3, 4 and 5. Slots 1 and 2 were never written and count as free.
    EXPECT_EQ(data.CountEmployees(true), 3);
    EmployeeRecord leaver = EmployeeInUse(1);
    // A leaver still takes up a slot, so true counts this record and false leaves it out.
    leaver.LeavingDate.Set("30/06/2007");
    data.WriteEmployeeRecord(6, leaver);
    EXPECT_EQ(data.CountEmployees(true), 4);
    EXPECT_EQ(data.CountEmployees(false), 3);
}

TEST(MonthlyFile, ReadRulesAndSummary) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    MonthSummary summary;
    // A leftover figure, to show that reading an absent record clears the summary and does not add
    // to it.
    summary.MonthSalaryTotal = 99;
    EXPECT_FALSE(InUse(data.ReadMonthlyRecord(1, 1, &summary).InUse)); // past the end of the file
    EXPECT_EQ(summary.MonthSalaryTotal, 0);

    MonthlyRecord m = BlankMonthly();
    SetInUse(m.InUse, true);
    m.PayCategory = 2;
    SetInUse(m.PostInUse[0], true);
    // One above the in-use marker of 200. The reader treats the two differently: such a post keeps
    // its salary, but its figures stay out of the summary.
    m.PostInUse[1][0] = static_cast<char>(201);
    SetInUse(m.PostInUse[2], false);
    // The first salary has a fraction of a penny, so the total of exactly 1000 also shows the
    // rounding to two decimals: 1000.004 becomes 1000, and the 500 of the second post is not
    // added.
    m.PostSalary = {1000.004f, 500, 300, 0, 0};
    m.PostApprovedOvertimeHours = {2.5f, 1, 0, 0, 0};
    data.WriteMonthlyRecord(7, 3, m);
    EXPECT_FALSE(InUse(m.InUse)); // the writer marks the caller's copy not in use

    MonthlyRecord read = data.ReadMonthlyRecord(7, 3, &summary);
    EXPECT_EQ(read.PostSalary[1], 500);              // kept: marker 201
    EXPECT_EQ(read.PostSalary[2], 0);                // reset: not in use
    EXPECT_FLOAT_EQ(summary.MonthSalaryTotal, 1000); // only markers of exactly 200 are summed
    EXPECT_FLOAT_EQ(summary.MonthOvertimeRate1Hours, 2.5f);

    // Built afresh, because the write above changed m.
    m = BlankMonthly();
    SetInUse(m.InUse, true);
    // Under category 1 only the first salary counts: the 700 is reset to 0, and 1500.555 rounds to
    // 1500.56.
    m.PayCategory = 1;
    m.PostSalary = {1500.555f, 700, 0, 0, 0};
    data.WriteMonthlyRecord(8, 3, m);
    read = data.ReadMonthlyRecord(8, 3, &summary);
    EXPECT_EQ(read.PostSalary[1], 0);
    EXPECT_FLOAT_EQ(summary.MonthSalaryTotal, 1500.56f);
}

TEST(TotalsFile, ReaderWalksBackToTheLatestRecordInUse) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    EXPECT_FALSE(InUse(data.ReadEmployeeTotals(9, 5).InUse));
    TotalsRecord t = BlankTotals();
    SetInUse(t.InUse, true);
    t.GrossPayToDate = 100;
    // Period 0 is the employee's opening record, the last place the reader looks.
    data.WriteEmployeeTotals(9, 0, t);
    t.GrossPayToDate = 300;
    data.WriteEmployeeTotals(9, 3, t);
    // Periods 5 and 4 have no record in use, so the search ends at period 3. From period 2 it goes
    // back past period 1 to the opening record with 100.
    EXPECT_EQ(data.ReadEmployeeTotals(9, 5).GrossPayToDate, 300);
    EXPECT_EQ(data.ReadEmployeeTotals(9, 2).GrossPayToDate, 100);
    // The search stays within one employee. Employee 10 has records 229 to 240 and opening record
    // 10, all free, and employee 9's totals must not be given in their place.
    EXPECT_FALSE(InUse(data.ReadEmployeeTotals(10, 12).InUse));
}

TEST(TempAdjustmentFile, MonthFlagsAndRecords) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    data.ClearTempAdjustmentFile();
    // Clearing writes the file at its full size: 825693 is 1441 records of 573 bytes, the header
    // and 120 * 12 adjustments.
    EXPECT_EQ(std::filesystem::file_size(dir / "Tempadj.p07"), 825693u);
    EXPECT_FALSE(data.MonthAdjustmentsSaved(4));
    data.SetMonthAdjustmentFlag(4, true);
    // Set and cleared beside period 4, to show that changing one period's flag leaves its
    // neighbour's alone.
    data.SetMonthAdjustmentFlag(5, true);
    data.SetMonthAdjustmentFlag(5, false);
    EXPECT_TRUE(data.MonthAdjustmentsSaved(4));
    EXPECT_FALSE(data.MonthAdjustmentsSaved(5));

    TempAdjustmentRecord a = BlankAdjustment();
    SetInUse(a.HasAdjustments, true);
    a.PostSalary[0] = 1234.56f;
    // The last record of the file, number 1441.
    data.WriteTempAdjustment(120, 12, a);
    EXPECT_EQ(data.ReadTempAdjustment(120, 12).PostSalary[0], 1234.56f);
    EXPECT_TRUE(data.MonthAdjustmentsSaved(4)); // records never touch the header
}

TEST(SmallFiles, AccountsLinkChequesAndBookings) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    ChequeNumberRecord cheque;
    cheque.ChequeNumber.SetRight("100234");
    // Each month has 121 cheques, one more than there are employees: (3 - 1) * 121 + 121 = 363,
    // and employee 5 in month 4 is 3 * 121 + 5 = 368.
    data.WriteChequeNumber(121, 3, cheque); // the PAYE cheque of June: record 363
    data.WriteChequeNumber(5, 4, cheque);   // record 368
    // The file reaches only as far as the highest record written, at 8 bytes a record.
    EXPECT_EQ(std::filesystem::file_size(dir / "payref.dat"), 368u * 8);
    EXPECT_EQ(data.ReadChequeNumber(121, 3).ChequeNumber.Str(), "  100234");
    EXPECT_THROW(data.ReadChequeNumber(122, 3), StoreError);
    AccountsLinkRecord link = BlankAccountsLink();
    link.Text.Set("Anne Smith (Pay)");
    link.Code = 40;
    // The first seven records are headers, so employee 7's link is record 14, and asking for
    // record 3 as a link is refused.
    data.WriteAccountsLinkRecord(7 + 7, link);
    EXPECT_EQ(data.ReadAccountsLinkRecord(14).Code, 40);
    EXPECT_THROW(data.ReadAccountsLinkRecord(3), StoreError);
    ScheduleBreakRecord b = BlankScheduleBreak();
    b.Start = 7178.5f;
    data.WriteScheduleBreak(8400, b);
    EXPECT_EQ(data.ReadScheduleBreak(8400).Start, 7178.5f);
}

TEST(SmallFiles, P38AEntriesStopAtTheFirstFreeRecord) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    EXPECT_TRUE(data.ReadP38AEntries().empty()); // no file: no entries, and none made
    EXPECT_FALSE(std::filesystem::exists(dir / "EOYP38AData.p07"));
    RecordFile f = data.Records("EOYP38AData.p07", P38AEmployeeRecordLength);
    // One record more than the limit of 20, with a gap at 3, so that both ways of stopping can be
    // seen.
    for (int n = 1; n <= 21; ++n) {
        P38AEmployeeRecord r;
        SetInUse(r.InUse, n != 3);
        r.Surname.Set("Person " + std::to_string(n));
        r.Pay = n * 10.5;
        f.Write(n, r);
    }
    auto entries = data.ReadP38AEntries();
    ASSERT_EQ(entries.size(), 2u); // record 3 is free: 4 onwards are never read
    EXPECT_EQ(entries[1].Surname.Trimmed(), "Person 2");
    EXPECT_EQ(entries[1].Pay, 21.0);
    P38AEmployeeRecord third;
    SetInUse(third.InUse, true);
    // With the gap filled all 21 records are in use, and only the limit stops the reading.
    f.Write(3, third);
    EXPECT_EQ(data.ReadP38AEntries().size(), 20u); // never more than 20
}

TEST(SmallFiles, TaxPeriodAndEndOfYearFiles) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    // A missing period file is an error and is not taken as period 0.
    EXPECT_THROW(data.ReadCurrentTaxPeriod(), StoreError);
    data.WriteCurrentTaxPeriod(7);
    EXPECT_EQ(data.ReadCurrentTaxPeriod(), 7);
    // Spaces and the line ending around the number are passed over.
    dir.Write("TaxPer.p07", "  3  \r\n");
    EXPECT_EQ(data.ReadCurrentTaxPeriod(), 3);
    // Empty, not a number, above 12 and not whole: each is refused, never rounded or replaced by a
    // default.
    for (const char* bad : {"", "abc", "13", "2.5"}) {
        dir.Write("TaxPer.p07", bad);
        EXPECT_THROW(data.ReadCurrentTaxPeriod(), StoreError) << bad;
    }

    // One line short of the thirteen the file needs. Each line's meaning depends on its position,
    // so a missing line would shift the answers after it.
    const std::string twelve = "-1\n0\n-1\n0\n0\n0\n1.5\n2\n3\n0\n0\n4\n";
    dir.Write("EOYData.p07", twelve);
    EOYDataRead read = data.ReadEOYData(); // twelve lines: kept aside, all reset and rewritten
    // The first line held -1, so even answers before the gap are not kept.
    EXPECT_EQ(read.Data.FreeOfTaxPayments, 0);
    ASSERT_TRUE(read.Notice);
    EXPECT_NE(read.Notice->find("It has been kept as EOYData.p07.damaged"), std::string::npos)
        << *read.Notice;
    EXPECT_EQ(dir.Read("EOYData.p07.damaged"), twelve);
    // The second read finds the rewritten file of thirteen noughts, so the damage is dealt with
    // once.
    EXPECT_EQ(data.ReadEOYData().Data.IncentiveOption, 0);
    EXPECT_EQ(SplitLines(dir.Read("EOYData.p07")), std::vector<std::string>(13, "0"));
    EOYDataRecord eoy = read.Data;
    eoy.FreeOfTaxPayments = -1;
    eoy.TotalPaidToHMRC = 12345.67;
    eoy.StatutoryPayFunding = 1.5f;
    data.WriteEOYData(eoy);
    EXPECT_EQ(data.ReadEOYData().Data.FreeOfTaxPayments, -1);
    EXPECT_EQ(data.ReadEOYData().Data.TotalPaidToHMRC, 12345.67);
    EXPECT_EQ(data.ReadEOYData().Data.StatutoryPayFunding, 1.5f);

    // With no file yet the count is 0, and the file is there afterwards, unlike the P38A entries,
    // where a read creates nothing.
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "EOYNumberofSubmissions.p07"));
}

TEST(SmallFiles, EndOfYearAmountsAreWrittenAsPlainDecimalsThatReadBackExactly) {
    struct Case {
        double Amount;
        const char* Text;
    };
    // Amounts that common number formatting gets wrong: 0.00001 and 100000 may turn into exponent
    // form, and 0.1 + 0.2 needs 17 digits to read back as the same double.
    const Case cases[] = {
        {1234.56, "1234.56"},
        {0.00001, "0.00001"},
        {100000, "100000"},
        {-0.01, "-0.01"},
        {0, "0"},
        {9876543.21, "9876543.21"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    for (const Case& c : cases) {
        EOYDataRecord eoy;
        eoy.TotalPaidToHMRC = c.Amount;
        eoy.StatutoryPayFunding = static_cast<float>(c.Amount);
        eoy.TaxRefundAdvance = static_cast<float>(-c.Amount);
        data.WriteEOYData(eoy);
        const auto lines = SplitLines(dir.Read("EOYData.p07"));
        ASSERT_EQ(lines.size(), 13u);
        // Only the double's text is compared in full. As a float the same amount can have other
        // digits, 9876543.21 becoming 9876543, so the two lines before it are checked just for the
        // absence of an exponent.
        EXPECT_EQ(lines[8], c.Text);
        EXPECT_EQ(lines[6].find_first_of("eE"), std::string::npos) << lines[6];
        EXPECT_EQ(lines[7].find_first_of("eE"), std::string::npos) << lines[7];
        const EOYDataRecord back = data.ReadEOYData().Data;
        // Exact equality is meant: the text must bring back the very same value, not a near one.
        EXPECT_EQ(back.TotalPaidToHMRC, c.Amount) << c.Text;
        EXPECT_EQ(back.StatutoryPayFunding, static_cast<float>(c.Amount)) << c.Text;
        EXPECT_EQ(back.TaxRefundAdvance, static_cast<float>(-c.Amount)) << c.Text;
    }
}

// Something other than a file under the answers' name is neither read as noughts nor moved: refused,
// naming it, and left as it is.
TEST(SmallFiles, EndOfYearFileThatIsNoFileIsRefusedNamingIt) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    // A folder with something inside, so that a move or removal of it would show at the end of the
    // test.
    std::filesystem::create_directories(dir / "EOYData.p07" / "inside");
    try {
        data.ReadEOYData();
        // Reached only when the read returns normally, which would pass the folder off as a file
        // of answers.
        ADD_FAILURE() << "read as noughts";
    } catch (const UnreadDataFile& e) {
        EXPECT_NE(
            std::string(e.what()).find("The file EOYData.p07 (the end-of-year answers) could not be read "
                                       "(it is not a plain file)"),
            std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "EOYData.p07" / "inside"));
}

TEST(DataFolder, FileNamesMatchWithoutRegardToCase) {
    TempFolder dir;
    dir.Write("EMPLOYEE.P07", "");
    dir.Write("LET/l0001.DOC", "x");
    DataSet data = OpenDataSet(dir.Path);
    EXPECT_EQ(data.Name("Employee.p07"), "EMPLOYEE.P07");
    // The leading ".\" is dropped, the backslash becomes a forward slash, and each part takes the
    // spelling found on disk.
    EXPECT_EQ(data.Name(".\\let\\L0001.doc"), "LET/l0001.DOC");
    EXPECT_EQ(data.Name("Monthly.p07"), "Monthly.p07"); // missing: as named, for creating it
}

TEST(DataFolder, TruncatedOrGarbageRecordFilesNeverCrash) {
    TempFolder dir;
    DataSet data = OpenDataSet(dir.Path);
    EmployeeRecord r = EmployeeInUse(1);
    data.WriteEmployeeRecord(1, r);
    std::string bytes = dir.Read("Employee.p07");
    // The in-use marker and surname lie within the 100 bytes kept and survive; fields past the cut
    // read as blank.
    dir.Write("Employee.p07", bytes.substr(0, 100)); // cut inside the first record
    EmployeeRecord read = data.ReadEmployeeRecord(1);
    EXPECT_TRUE(InUse(read.InUse));
    EXPECT_EQ(read.Surname.Trimmed(), "Smith");
    EXPECT_TRUE(read.TaxCode.Trimmed().empty());

    std::mt19937 rng(7);
    // Three whole records and 17 bytes of a fourth, so the end of the file falls inside a record.
    std::string garbage(EmployeeRecordLength * 3 + 17, '\0');
    for (char& c : garbage)
        c = static_cast<char>(rng());
    // The in-use marker for employee 1, without which the random bytes might leave no employee for
    // the count at the end.
    garbage[0] = static_cast<char>(200);
    dir.Write("Employee.p07", garbage);
    dir.Write("Monthly.p07", garbage);
    // Runs over all 120 slots, so it covers the garbage, the part record and the slots past the
    // end, which the writes then add to the file.
    for (int e = 1; e <= 120; ++e) {
        TaxCodeFlags flags;
        EmployeeRecord g = data.ReadEmployeeRecord(e, &flags);
        data.WriteEmployeeRecord(e, g); // any employee type, even one never chosen
        MonthSummary s;
        data.ReadMonthlyRecord(e, 1, &s);
    }
    EXPECT_GE(data.CountEmployees(true), 1);
}

} // namespace
