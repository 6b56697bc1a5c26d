#include <gtest/gtest.h>

#include <sstream>

#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

TEST(TaxParametersFile, LayoutOfTheShippedSet) {
    TempFolder dir;
    WriteTaxParameters(dir.Path, DefaultTaxParameters(true));
    auto lines = SplitLines(dir.Read("Tax.p07"));
    ASSERT_EQ(lines.size(), 108u);
    EXPECT_EQ(lines[0], "2007.3");
    EXPECT_EQ(lines[1], "522L");
    EXPECT_EQ(lines[5], " 2230 ");
    EXPECT_EQ(lines[6], " 32370 ");
    EXPECT_EQ(lines[7], " 377 ");
    EXPECT_EQ(lines[12], " 11 ");   // A, employee band C
    EXPECT_EQ(lines[43], " 1.6 ");  // L (letter 9), employee band B: lines 43..46
    EXPECT_EQ(lines[87], " 3.7 ");  // L, employer band B: lines 87..90
    EXPECT_EQ(lines[98], " 72.55 ");
    EXPECT_EQ(lines[103], " 0.5 ");
    EXPECT_EQ(lines[107], " 150 ");
}

TEST(TaxParametersFile, RoundTripAndVersion) {
    TempFolder dir;
    TaxParameters p = DefaultTaxParameters(false);
    p.Version = "2006.9";
    p.EmployeeNICRates[11].BandC = 1.2345678f;
    p.BasicRateBand = 31150.123456789;
    WriteTaxParameters(dir.Path, p);
    TaxParameters back = ReadTaxParameters(dir.Path);
    EXPECT_EQ(back.Version, "2007.3");
    EXPECT_EQ(back.StartingRateBand, 2150);
    EXPECT_EQ(back.BasicRateBand, 31150.123456789);
    EXPECT_EQ(back.EmployeeNICRates[11].BandC, 1.2345678f);
    EXPECT_EQ(back.SSPWeeklyRate, 72.55f);
    WriteTaxParameters(dir.Path, back);
    EXPECT_EQ(SplitLines(dir.Read("Tax.p07"))[0], "2007.3");
    EXPECT_EQ(EncodeTaxParameters(ReadTaxParameters(dir.Path)), dir.Read("Tax.p07"));
}

TEST(TaxParametersFile, LargeAndSmallNumbersAreWrittenInPlainDecimals) {
    TempFolder dir;
    TaxParameters p = DefaultTaxParameters(true);
    p.BasicRateBand = 100000;
    p.StudentLoanThreshold = 1000000;
    p.RegulatoryLimit = 0.0001f;
    WriteTaxParameters(dir.Path, p);
    const auto lines = SplitLines(dir.Read("Tax.p07"));
    EXPECT_EQ(lines[6], " 100000 ");
    EXPECT_EQ(lines[104], " 1000000 ");
    EXPECT_EQ(lines[103], " 0.0001 ");
    EXPECT_EQ(ReadTaxParameters(dir.Path).StudentLoanThreshold, 1000000);
}

TEST(TaxParametersFile, MissingShortOrGarbledFileGivesAClearError) {
    TempFolder dir;
    auto message = [&] {
        try {
            ReadTaxParameters(dir.Path);
        } catch (const StoreError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message().find("Tax.p07"), std::string::npos);
    WriteTaxParameters(dir.Path, DefaultTaxParameters(true));
    std::string good = dir.Read("Tax.p07");
    dir.Write("Tax.p07", good.substr(0, good.size() / 2));
    EXPECT_NE(message().find("Tax.p07 is damaged"), std::string::npos);
    auto lines = SplitLines(good);
    lines[8] = "lots";
    std::string garbled;
    for (auto& l : lines) garbled += l + "\r\n";
    dir.Write("Tax.p07", garbled);
    EXPECT_NE(message().find("Tax.p07 is damaged"), std::string::npos);
}

} // namespace
