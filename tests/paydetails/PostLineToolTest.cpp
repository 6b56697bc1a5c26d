// The several-posts form's line, left box by box through payroll-tool, at the practice's salary formula.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "ShippedCopy.h"
#include "TempFolder.h"

namespace {

struct PracticeAt {
    TempFolder Folder;
    explicit PracticeAt(int formula) {
        CopyShippedDataSet(Folder.Path, "test");
        auto settings = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        settings.MonthlySalaryFormula = static_cast<std::int16_t>(formula);
        store::WritePracticeSettings(OpenDataSet(Folder.Path), settings);
    }
    CommandRun PostLine(const std::string& arguments) const {
        return RunIn(Folder.Path, std::string("'") + PAYROLL_TOOL + "' --data '" + Folder.Path.string() +
                                      "' post-line " + arguments);
    }
};

// A line of 37.5 hours at 10.00 an hour: 1629.46 a month over 365 days, 1625.00 over 52 weeks.
TEST(PostLineTool, LeavingEachBoxAtEitherFormula) {
    const PracticeAt days(1), weeks(2);
    const struct {
        const PracticeAt& Practice;
        const char* Arguments;
        bool Refused, Awaits;
        double HeldRate;
        const char* Salary; // nullptr: the box is left as it stands
        const char* Rate;
    } cases[] = {
        {days, "hours 37.5 10 0", false, false, 10, "1629.46", nullptr},
        {weeks, "hours 37.5 10 0", false, false, 10, "1625.00", nullptr},
        {weeks, "rate 37.5 10.5 1625", false, false, 10.5, "1706.25", nullptr},
        // A typed salary sets the rate, shown to the penny and held in full.
        {days, "salary 37.5 10 1700", false, false, 10.432877, nullptr, "10.43"},
        {weeks, "salary 37.5 10 1700", false, false, 10.461538, nullptr, "10.46"},
        // The rate box passed through showing the held rate to the penny keeps the held rate.
        {days, "rate 37.5 10.43 1700 --held 10.432877", false, false, 10.432877, "1700.00", nullptr},
        // A salary without hours is refused and waits for them; the hours then give its rate.
        {weeks, "salary 0 10 1700", true, true, 10, nullptr, nullptr},
        {weeks, "hours 20 10 1700 --awaiting", false, false, 19.615385, nullptr, "19.62"},
        {weeks, "rate 0 10 1700 --awaiting", false, true, 10, nullptr, nullptr},
        // The overtime rate changes nothing of the line.
        {days, "overtime 37.5 12 1700 --held 10", false, false, 10, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const CommandRun run = c.Practice.PostLine(c.Arguments);
        ASSERT_EQ(run.Exit, 0) << c.Arguments << "\n" << run.Output;
        const auto out = nlohmann::json::parse(run.Output, nullptr, false);
        ASSERT_TRUE(out.is_object()) << c.Arguments << "\n" << run.Output;
        EXPECT_EQ(out["refused"], c.Refused) << c.Arguments;
        EXPECT_EQ(out["salaryAwaitsHours"], c.Awaits) << c.Arguments;
        EXPECT_NEAR(out["heldRate"].get<double>(), c.HeldRate, 1e-5) << c.Arguments;
        EXPECT_EQ(out["salaryShown"], c.Salary ? nlohmann::json(c.Salary) : nlohmann::json()) << c.Arguments;
        EXPECT_EQ(out["rateShown"], c.Rate ? nlohmann::json(c.Rate) : nlohmann::json()) << c.Arguments;
    }
}

TEST(PostLineTool, RefusesWhatIsNoLine) {
    const PracticeAt practice(2);
    for (const char* arguments : {"wages 37.5 10 0", "hours ten 10 0", "hours 37.5 10",
                                  "hours 37.5 10 0 --held", "salary 37.5 10 1700 --held 10 extra"}) {
        const CommandRun run = practice.PostLine(arguments);
        EXPECT_NE(run.Exit, 0) << arguments << "\n" << run.Output;
        EXPECT_EQ(run.Output.find("salaryShown"), std::string::npos) << arguments << "\n" << run.Output;
    }
}

} // namespace
