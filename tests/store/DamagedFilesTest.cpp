// Damaged and absurd settings files: each gives a clear error (or the reader's own repair) with a
// short message, and nothing is written in a form the readers refuse.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/ItemFile.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

// Lines count from 1, as in the tables of cases below. The at() call throws for a line the text
// does not have, 0 included, so a wrong number in a table fails the test instead of leaving the
// file undamaged. The lines are joined again with CRLF.
std::string ReplaceLine(const std::string& text, int line, const std::string& with) {
    auto lines = SplitLines(text);
    lines.at(static_cast<size_t>(line - 1)) = with;
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// An item many times the longest there can be, in a file still within the largest its lines can make (a
// larger file is refused whole, unread).
const std::string Huge(64 * 1024, '7');

// Each test builds its own, so the damage one test does cannot reach another.
struct Shipped {
    TempFolder Dir;
    Shipped() { InstallDataSet(Dir.Path, "moke"); }
};

TEST(DamagedPasswordFile, EveryDamagedLineIsTheFilesClearError) {
    Shipped s;
    const std::string good = ReadPasswordFile(OpenDataSet(s.Dir.Path)).PayrollLine;
    const std::string salt = SaltOf(good);
    // The stored line is scheme$count$salt$hash, so whatever follows the last dollar sign is the
    // hash.
    const std::string hash = good.substr(good.rfind('$') + 1);
    // Each case spoils one field and keeps the rest well formed, so a refusal can only come from
    // that field. The zz takes the place of two salt digits, keeping the length; 64 letters g have
    // the length of a SHA-256 in hex but are not hex digits; 100000 letters a are valid hex of
    // even length, wrong only in size.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"count not a number", "pbkdf2-sha256$abc$" + salt + "$" + hash},
        {"count of 11 digits", "pbkdf2-sha256$12345678901$" + salt + "$" + hash},
        {"count that would hang the login", "pbkdf2-sha256$2000000000$" + salt + "$" + hash},
        {"count too small to protect", "pbkdf2-sha256$5$" + salt + "$" + hash},
        {"count with a sign", "pbkdf2-sha256$+100000$" + salt + "$" + hash},
        {"salt not hex", "pbkdf2-sha256$100000$zz" + salt.substr(2) + "$" + hash},
        {"salt of odd length", "pbkdf2-sha256$100000$" + salt + "a$" + hash},
        {"hash not hex", "pbkdf2-sha256$100000$" + salt + "$" + std::string(64, 'g')},
        {"line far too long", "pbkdf2-sha256$100000$" + std::string(100000, 'a') + "$" + hash},
    };
    for (const auto& [what, line] : cases) {
        SCOPED_TRACE(what);
        // The second line stays valid, so one bad line is enough to have the whole file refused.
        s.Dir.Write("pass.dat", line + "\r\n" + good + "\r\n");
        try {
            ReadPasswordFile(OpenDataSet(s.Dir.Path));
            ADD_FAILURE() << "read";
        } catch (const StoreError& e) {
            // The comparison is of the whole text: every kind of damage gives the same message,
            // and no part of the stored salt or hash can slip into it.
            EXPECT_EQ(std::string(e.what()), "The password file pass.dat is damaged: it does not hold two "
                                             "passwords. Restore it from a backup.");
        }
        // The check must also answer false by itself, without throwing. With the count of
        // 2000000000 it has to do so before starting on the rounds, or this test would hang.
        EXPECT_FALSE(VerifyPassword("moke", line));
        EXPECT_EQ(s.Dir.Read("pass.dat"), line + "\r\n" + good + "\r\n"); // nothing rewritten
    }
}

TEST(DamagedTaxParameters, AbsurdOrDamagedItemsAreRefusedWithAShortMessage) {
    Shipped s;
    const std::string good = s.Dir.Read("Tax.p07");
    struct Case {
        int Line;
        std::string Item;
        const char* Says;
    };
    // The expected text shows which check refuses the item. 1e39 fits a double, so it parses and
    // then fails the range; 1e400 does not fit one, so it is no number at all. A 4 with 60 zeros
    // would still fit a double, yet is refused as a number too.
    const std::vector<Case> cases = {
        {4, " 1e39 ", "is outside 0 to 100"}, // basic rate beyond a float
        {4, " -22 ", "is outside 0 to 100"},  // a negative rate pays tax back
        {6, " 123456789012345678901234567890 ", "is outside 0 to 100000000"},
        {8, " 0x10 ", "is not a number"},
        {9, " inf ", "is not a number"},
        {10, " nan ", "is not a number"},
        {11, " 1e400 ", "is not a number"},
        {104, " 1.5 ", "is outside 0 to 1"}, // the regulatory limit is a fraction of pay
        {2, Huge, "far longer than any item can be"},
        {5, " 4" + std::string(60, '0') + " ", "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::string damaged = ReplaceLine(good, c.Line, c.Item);
        s.Dir.Write("Tax.p07", damaged);
        try {
            ReadTaxParameters(OpenDataSet(s.Dir.Path));
            ADD_FAILURE() << "read";
        } catch (const StoreError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("Tax.p07 is damaged"), std::string::npos) << text;
            EXPECT_NE(text.find(c.Says), std::string::npos) << text;
            // The bound holds for the item of 65536 characters as well, so a message can never
            // quote an item whole.
            EXPECT_LT(text.size(), 300u);
        }
        // This reader refuses and does not repair, so the damaged file must still be there at its
        // full length.
        EXPECT_EQ(s.Dir.Read("Tax.p07").size(), damaged.size());
    }
}

TEST(DamagedTaxParameters, AbsurdValuesAreNeverWritten) {
    Shipped s;
    const std::string before = s.Dir.Read("Tax.p07");
    // 3e38 is still a finite float, so testing for infinity and NaN alone would let it through;
    // the range has to be checked as well.
    const std::vector<std::function<void(TaxParameters&)>> absurd = {
        [](TaxParameters& p) { p.BasicRate = -1; },
        [](TaxParameters& p) { p.HigherRate = std::numeric_limits<double>::infinity(); },
        [](TaxParameters& p) { p.UpperEarningsLimit = std::numeric_limits<float>::quiet_NaN(); },
        [](TaxParameters& p) { p.StudentLoanThreshold = 3e38f; },
        [](TaxParameters& p) { p.EmployerNICRates[3].BandC = 101; },
    };
    for (size_t i = 0; i < absurd.size(); ++i) {
        SCOPED_TRACE(i);
        // Starting from fresh defaults each time leaves exactly one wrong value per attempt.
        TaxParameters p = DefaultTaxParameters(true);
        absurd[i](p);
        EXPECT_THROW(WriteTaxParameters(OpenDataSet(s.Dir.Path), p), StoreError);
        // The old bytes must survive whole, so a refusal has to come before the file is touched.
        EXPECT_EQ(s.Dir.Read("Tax.p07"), before);
    }
    // Texts that would break the file are stored so that it still reads.
    TaxParameters texts = DefaultTaxParameters(true);
    texts.EmergencyTaxCode = "\"522L";
    WriteTaxParameters(OpenDataSet(s.Dir.Path), texts);
    // The double quote comes back as an apostrophe, so the code keeps its length of five
    // characters.
    EXPECT_EQ(ReadTaxParameters(OpenDataSet(s.Dir.Path)).EmergencyTaxCode, "'522L");
    PracticeSettings practice = ReadPracticeSettings(OpenDataSet(s.Dir.Path)).Settings;
    // Too long a text is cut, not refused: 100 characters over the limit go in, and exactly
    // MaxItemLength come back without a notice.
    practice.BackgroundValue = std::string(MaxItemLength + 100, 'p');
    WritePracticeSettings(OpenDataSet(s.Dir.Path), practice);
    const auto back = ReadPracticeSettings(OpenDataSet(s.Dir.Path));
    EXPECT_FALSE(back.Notice);
    EXPECT_EQ(back.Settings.BackgroundValue.size(), MaxItemLength);

    // Every value the card can hold within range reads back.
    TaxParameters edge = DefaultTaxParameters(true);
    // These are the upper ends of the ranges named in the refusals above, and they count as
    // inside.
    edge.BasicRate = 100;
    edge.BasicRateBand = 100'000'000;
    edge.RegulatoryLimit = 1;
    WriteTaxParameters(OpenDataSet(s.Dir.Path), edge);
    // Comparing for equality is sound here, as even a float holds 100000000 exactly.
    EXPECT_EQ(ReadTaxParameters(OpenDataSet(s.Dir.Path)).BasicRateBand, 100'000'000);
}

TEST(DamagedPracticeSettings, AbsurdItemsResetTheirSectionsAndTheRewrittenFileReadsClean) {
    Shipped s;
    const std::string good = s.Dir.Read("Pract07.dat");
    struct Case {
        int Line;
        std::string Item;
        int Section;
    };
    const std::vector<Case> cases = {
        {21, "1e39", 2}, // employer pension rate beyond a float
        {21, "-14", 2},  // a negative pension rate
        {1, "0x10", 1},  // hexadecimal is not a number here
        {64, "nan", 5},  // a budget
        {194, "99", 6},  // group headings beyond the seven there are
        {208, "51", 8},  // practice alerts beyond the fifty there are
        {50, "18", 4},   // a bank file format that does not exist
        {22, "\"" + Huge + "\"", 2},
        {22, Huge, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        s.Dir.Write("Pract07.dat", ReplaceLine(good, c.Line, c.Item));
        // This first read does the repair and rewrites the file; the second one below proves that
        // the result is readable.
        const auto read = ReadPracticeSettings(OpenDataSet(s.Dir.Path));
        // The notice is dereferenced below, so the test must stop here if there is none.
        ASSERT_TRUE(read.Notice);
        // The closing word "on" keeps section 1 from matching a longer number such as 10.
        EXPECT_NE(read.Notice->find("from section " + std::to_string(c.Section) + " on"), std::string::npos)
            << *read.Notice;
        EXPECT_LT(read.Notice->size(), 600u);
        EXPECT_FALSE(
            ReadPracticeSettings(OpenDataSet(s.Dir.Path)).Notice); // the repaired file reads without one
        // Files set aside under a .damaged name are cleared, so they do not pile up from one case
        // to the next.
        for (const auto& entry : std::filesystem::directory_iterator(s.Dir.Path))
            if (entry.path().filename().string().find(".damaged") != std::string::npos)
                std::filesystem::remove(entry.path());
    }
}

TEST(DamagedPracticeSettings, AbsurdValuesAreNeverWritten) {
    Shipped s;
    const std::string before = s.Dir.Read("Pract07.dat");
    PracticeSettings p = ReadPracticeSettings(OpenDataSet(s.Dir.Path)).Settings;
    p.EmployerPensionRate = std::numeric_limits<float>::infinity();
    EXPECT_THROW(WritePracticeSettings(OpenDataSet(s.Dir.Path), p), StoreError);
    // Read afresh because p still holds the infinite rate, which would make the next write throw
    // whatever the alert count.
    p = ReadPracticeSettings(OpenDataSet(s.Dir.Path)).Settings;
    p.PracticeAlertCount = 60;
    EXPECT_THROW(WritePracticeSettings(OpenDataSet(s.Dir.Path), p), StoreError);
    EXPECT_EQ(s.Dir.Read("Pract07.dat"), before);
}

TEST(DamagedSmallFiles, TaxPeriodIsAPlainMonthOrAClearError) {
    Shipped s;
    DataSet data = OpenDataSet(s.Dir.Path);
    // 1e1 is ten, a possible month, so it is refused for its form alone; 13 and -1 are plain
    // numbers refused for their value. The empty text leaves a line of spaces.
    for (const char* text : {"0x10", "nan", "inf", "1e1", "13", "-1", "2.5", "", "\x01\x02"}) {
        SCOPED_TRACE(text);
        s.Dir.Write("TaxPer.p07", std::string(" ") + text + " \r\n");
        EXPECT_THROW(data.ReadCurrentTaxPeriod(), StoreError);
    }
    // Only the first line counts, and spaces around the month are allowed.
    s.Dir.Write("TaxPer.p07", " 7 \r\nanything after the month\r\n");
    EXPECT_EQ(data.ReadCurrentTaxPeriod(), 7);
}

TEST(DamagedSmallFiles, EndOfYearFilesRepairThemselvesFromAbsurdNumbers) {
    Shipped s;
    DataSet data = OpenDataSet(s.Dir.Path);
    const std::string good = s.Dir.Read("EOYData.p07");
    for (auto [line, item] : std::vector<std::pair<int, std::string>>{
             {1, "1e300"}, {7, "nan"}, {9, "inf"}, {12, "0x4"}, {13, "2.5"}, {3, std::string(5000, '9')}}) {
        SCOPED_TRACE(line);
        s.Dir.Write("EOYData.p07", ReplaceLine(good, line, item));
        // Unlike the tax period, a damaged file here is no error: one bad item on any of these
        // lines gives a record with these fields at zero.
        const EOYDataRecord d = data.ReadEOYData().Data;
        EXPECT_EQ(d.FreeOfTaxPayments, 0);
        EXPECT_EQ(d.TotalPaidToHMRC, 0);
        EXPECT_EQ(d.IncentiveOption, 0);
        EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 0); // rewritten readable
    }
    // -3 is a well-formed number but no possible count, so it ends at 0 like the unreadable ones,
    // and the file is rewritten to match.
    for (const char* text : {"1e300", "nan", "-3", "0x10"}) {
        s.Dir.Write("EOYNumberofSubmissions.p07", std::string(text) + "\r\n");
        EXPECT_EQ(data.ReadEOYSubmissionCount(), 0) << text;
        EXPECT_EQ(s.Dir.Read("EOYNumberofSubmissions.p07"), "0\r\n");
    }
}

TEST(ItemFile, ABadItemIsQuotedOnlyInPart) {
    EXPECT_EQ(QuoteItem("abc"), "\"abc\"");
    // The quoted part is cut short, but the full length is still told.
    const std::string q = QuoteItem(std::string(5000, 'x'));
    EXPECT_LT(q.size(), 80u);
    EXPECT_NE(q.find("(5000 characters)"), std::string::npos);
    double v = 0;
    // A sign, a missing digit on one side of the point and an exponent in either case are all
    // accepted.
    for (const char* ok : {"12", "-12.5", "+3", ".5", "5.", "1E-05", "1e+03"})
        EXPECT_TRUE(ParsePlainNumber(ok, v)) << ok;
    // The whole text must be a number: 12a is not read as 12, and a leading space is refused, so a
    // caller has to trim first.
    for (const char* bad : {"0x10", "inf", "nan", "1e400", "", "-", ".", "1e", "1e1234", "1,5", "12a", " 1"})
        EXPECT_FALSE(ParsePlainNumber(bad, v)) << bad;
}

} // namespace
