/*
 * Checks how the statutory rates file Tax.p07 is written, read back and refused. Tests work in a
 * TempFolder of their own and mostly write a default set with WriteTaxParameters, alter the
 * parameters or the text lines, then look at what ReadTaxParameters returns or which StoreError it
 * throws. The reader and the writer are held to the same rules, and a refused write must leave the
 * file as it was. Vector indexes count from 0, while the item numbers in error messages count from
 * 1, so lines[8] is item 9.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "LockedFolder.h"
#include "SparseFile.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

TEST(TaxParametersFile, LayoutOfTheShippedSet) {
    TempFolder dir;
    WriteTaxParameters(OpenDataSet(dir.Path), DefaultTaxParameters(true));
    auto lines = SplitLines(dir.Read("Tax.p07"));
    // An ASSERT, because the indexes below run up to 107 and would read past the end of a shorter
    // vector.
    ASSERT_EQ(lines.size(), 108u);
    EXPECT_EQ(lines[0], "2007.3");
    EXPECT_EQ(lines[1], "522L");
    // Numbers carry a space on each side, unlike the two text lines before them.
    EXPECT_EQ(lines[5], " 2230 ");
    EXPECT_EQ(lines[6], " 32370 ");
    EXPECT_EQ(lines[7], " 377 ");
    EXPECT_EQ(lines[12], " 11 ");  // A, employee band C
    EXPECT_EQ(lines[43], " 1.6 "); // L (letter 9), employee band B: lines 43..46
    EXPECT_EQ(lines[87], " 3.7 "); // L, employer band B: lines 87..90
    EXPECT_EQ(lines[98], " 72.55 ");
    EXPECT_EQ(lines[103], " 0.5 ");
    EXPECT_EQ(lines[107], " 150 ");
}

TEST(TaxParametersFile, RoundTripAndVersion) {
    TempFolder dir;
    TaxParameters p = DefaultTaxParameters(false);
    // This version does not survive: 2007.3 comes back. The test fixes that outcome, not whether
    // the write or the read replaces it.
    p.Version = "2006.9";
    // Compared exactly below, so enough digits must be written to give the same float again; six
    // significant digits would give 1.23457.
    p.EmployeeNICRates[11].BandC = 1.2345678f;
    // More digits than a float can hold, so this figure has to stay a double all the way through
    // the file.
    p.BasicRateBand = 31150.123456789;
    WriteTaxParameters(OpenDataSet(dir.Path), p);
    TaxParameters back = ReadTaxParameters(OpenDataSet(dir.Path));
    EXPECT_EQ(back.Version, "2007.3");
    EXPECT_EQ(back.StartingRateBand, 2150);
    EXPECT_EQ(back.BasicRateBand, 31150.123456789);
    EXPECT_EQ(back.EmployeeNICRates[11].BandC, 1.2345678f);
    EXPECT_EQ(back.SSPWeeklyRate, 72.55f);
    WriteTaxParameters(OpenDataSet(dir.Path), back);
    EXPECT_EQ(SplitLines(dir.Read("Tax.p07"))[0], "2007.3");
    // Compares whole texts, so spacing and line ends must also come out the same after a read.
    EXPECT_EQ(EncodeTaxParameters(ReadTaxParameters(OpenDataSet(dir.Path))), dir.Read("Tax.p07"));
}

TEST(TaxParametersFile, LargeAndSmallNumbersAreWrittenInPlainDecimals) {
    TempFolder dir;
    TaxParameters p = DefaultTaxParameters(true);
    // Values whose shortest form is an exponent: std::to_chars without a format gives 1e+05, 1e+06
    // and 1e-04 for these three.
    p.BasicRateBand = 100000;
    p.StudentLoanThreshold = 1000000;
    p.RegulatoryLimit = 0.0001f;
    WriteTaxParameters(OpenDataSet(dir.Path), p);
    const auto lines = SplitLines(dir.Read("Tax.p07"));
    EXPECT_EQ(lines[6], " 100000 ");
    EXPECT_EQ(lines[104], " 1000000 ");
    EXPECT_EQ(lines[103], " 0.0001 ");
    EXPECT_EQ(ReadTaxParameters(OpenDataSet(dir.Path)).StudentLoanThreshold, 1000000);
}

TEST(TaxParametersFile, MissingShortOrGarbledFileGivesAClearError) {
    TempFolder dir;
    // Reads the file afresh at each call. A read that succeeds gives "no error", which holds none
    // of the texts looked for, so a file wrongly accepted fails the check.
    auto message = [&] {
        try {
            ReadTaxParameters(OpenDataSet(dir.Path));
        } catch (const StoreError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Nothing has been written to the folder yet, so this is the missing file.
    EXPECT_NE(message().find("Tax.p07"), std::string::npos);
    WriteTaxParameters(OpenDataSet(dir.Path), DefaultTaxParameters(true));
    std::string good = dir.Read("Tax.p07");
    dir.Write("Tax.p07", good.substr(0, good.size() / 2));
    EXPECT_NE(message().find("Tax.p07 is damaged"), std::string::npos);
    auto lines = SplitLines(good);
    // The number of lines stays right, so only the item itself can cause the refusal.
    lines[8] = "lots";
    std::string garbled;
    for (auto& l : lines)
        garbled += l + "\r\n";
    dir.Write("Tax.p07", garbled);
    EXPECT_NE(message().find("Tax.p07 is damaged"), std::string::npos);
    // Past the largest its lines can make (sparse: claimed, not written), refused unread.
    for (const std::uintmax_t size : {LargestTaxFile + 1, std::uintmax_t{3} << 30}) {
        MakeSparseFile(dir / "Tax.p07", size);
        EXPECT_NE(message().find("Tax.p07 is far larger than it can be"), std::string::npos) << message();
    }
}

// Lower earnings limit, earnings threshold, upper earnings limit (lines 8, 10, 9) must rise: a file
// that has them out of order is refused at start naming the file, and is never written.
TEST(TaxParametersFile, NationalInsuranceLimitsMustRise) {
    TempFolder dir;
    const struct {
        // Listed in rising order, though the file puts the upper limit before the threshold. The
        // rise must be strict: 435, 435, 2904 is refused, while a lower limit of 0 is allowed.
        float Lower, Threshold, Upper;
        bool Refused;
    } cases[] = {
        {377, 435, 2904, false}, {0, 0.01f, 0.02f, false}, {435, 435, 2904, true},  {377, 2904, 2904, true},
        {435, 377, 2904, true},  {377, 3000, 2904, true},  {3000, 435, 2904, true}, {0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Lower) + " " + std::to_string(c.Threshold) + " " +
                     std::to_string(c.Upper));
        TaxParameters p = DefaultTaxParameters(true);
        p.LowerEarningsLimit = c.Lower;
        p.EarningsThreshold = c.Threshold;
        p.UpperEarningsLimit = c.Upper;
        // Puts a good file back, since the previous case left its own text there.
        WriteTaxParameters(OpenDataSet(dir.Path), DefaultTaxParameters(true));
        const std::string before = dir.Read("Tax.p07");
        EXPECT_EQ(c.Refused, [&] {
            try {
                WriteTaxParameters(OpenDataSet(dir.Path), p);
                return false;
            } catch (const StoreError&) {
                return true;
            }
        }());
        if (c.Refused) {
            EXPECT_EQ(dir.Read("Tax.p07"), before);
        }

        // The same figures in a file written by something else.
        auto lines = SplitLines(before);
        auto item = [](float f) {
            std::ostringstream out;
            out << " " << f << " ";
            return out.str();
        };
        // Goes round the writer's own check, so that the reader is tested by itself.
        lines[7] = item(c.Lower);
        lines[8] = item(c.Upper);
        lines[9] = item(c.Threshold);
        std::string text;
        for (auto& l : lines)
            text += l + "\r\n";
        dir.Write("Tax.p07", text);
        try {
            const TaxParameters read = ReadTaxParameters(OpenDataSet(dir.Path));
            // Together with the check in the catch, this covers both outcomes: a bad file accepted
            // fails here, a good one refused fails there.
            EXPECT_FALSE(c.Refused);
            EXPECT_EQ(read.EarningsThreshold, c.Threshold);
        } catch (const StoreError& e) {
            EXPECT_TRUE(c.Refused);
            // rfind with position 0 matches only at the start of the message.
            EXPECT_EQ(std::string(e.what()).rfind("The statutory rates file Tax.p07 is damaged: the monthly "
                                                  "National Insurance limits are out of order",
                                                  0),
                      0u)
                << e.what();
        }
    }
}

// Each item against what a tax table can hold, on both sides of each bound; a file of numbers that
// damage shrank to nothing (1e-320 everywhere) is refused naming the file, never used as zeros.
TEST(TaxParametersFile, EveryNumberIsCheckedAgainstWhatATaxTableHolds) {
    TempFolder dir;
    WriteTaxParameters(OpenDataSet(dir.Path), DefaultTaxParameters(true));
    const auto good = SplitLines(dir.Read("Tax.p07"));
    // Takes the item number counted from 1 and starts from the good lines each time, so changes do
    // not add up from case to case.
    auto withLine = [&](size_t line, const std::string& item) {
        auto lines = good;
        lines[line - 1] = item;
        std::string text;
        for (auto& l : lines)
            text += l + "\r\n";
        dir.Write("Tax.p07", text);
    };
    auto refusal = [&]() -> std::string {
        try {
            ReadTaxParameters(OpenDataSet(dir.Path));
        } catch (const StoreError& e) {
            return e.what();
        }
        return "";
    };
    const struct {
        // Bounds are inclusive (100 percent passes, 100.01 does not), and 0 is allowed where a
        // tiny number above it is not. Item 9 at 0.0000004 would also break the order of the
        // limits, yet the message must name the item, so single items are checked first.
        size_t Line; // 3 basic rate (percent), 9 upper earnings limit (money), 104 regulatory limit
        const char* Item;
        bool Refused;
    } cases[] = {
        {3, " 100 ", false},        {3, " 100.01 ", true},     {3, " 0 ", false},
        {3, " -0.01 ", true},       {9, " 100000000 ", false}, {9, " 100000001 ", true},
        {104, " 0.000001 ", false}, {9, " 0.0000004 ", true},  {104, " 1 ", false},
        {104, " 1.001 ", true},     {104, " 1E-320 ", true},   {30, " 1e-45 ", true},
        {30, " -0.000001 ", true},  {6, " 1e-320 ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Line) + ":" + c.Item);
        withLine(c.Line, c.Item);
        const std::string why = refusal();
        EXPECT_EQ(!why.empty(), c.Refused) << why;
        if (c.Refused) {
            EXPECT_EQ(
                why.rfind("The statutory rates file Tax.p07 is damaged: item " + std::to_string(c.Line), 0),
                0u)
                << why;
        }
    }

    // Keeps the two text lines, so the first number, item 3, is the one refused.
    std::string tiny = good[0] + "\r\n" + good[1] + "\r\n";
    for (size_t line = 3; line <= good.size(); ++line)
        tiny += " 1e-320 \r\n";
    dir.Write("Tax.p07", tiny);
    // The space after the 3 keeps items 30 to 39 from matching.
    EXPECT_EQ(refusal().rfind("The statutory rates file Tax.p07 is damaged: item 3 ", 0), 0u) << refusal();

    // The writer keeps the same bounds, so no file is written that the reader would refuse.
    auto p = DefaultTaxParameters(true);
    p.UpperEarningsLimit = 1e-30f;
    EXPECT_THROW(WriteTaxParameters(OpenDataSet(dir.Path), p), StoreError);
    // The refused write has left even this damaged file untouched.
    EXPECT_EQ(dir.Read("Tax.p07"), tiny);
}

} // namespace
