#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "app/AppTestData.h"

namespace {

// The cumulative figures wizard run headless on a nurse ready to be paid, 522L on a cumulative basis.
class CumulativeTool : public testing::Test {
  protected:
    ShippedFolder folder;
    TempFolder out;

    void SetUp() override { folder.AddPaidEmployee(3, "Ann", "Archer"); }
    nlohmann::json Json(const std::string& arguments, int exit = 0) {
        const auto run = RunIn(out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" +
                                             folder.Folder.Path.string() + "' " + arguments);
        EXPECT_EQ(run.Exit, exit) << arguments << "\n" << run.Output;
        return nlohmann::json::parse(run.Output, nullptr, false);
    }
};

std::vector<std::string> TitlesSaid(const nlohmann::json& out) {
    std::vector<std::string> titles;
    for (const auto& m : out["messages"])
        titles.push_back(m["title"]);
    return titles;
}

} // namespace

// Each run stops at the step its page refuses, with the page and the messages as the clerk would see them.
TEST_F(CumulativeTool, StopsWhereThePageRefuses) {
    const struct {
        const char* Steps;
        const char* Page;
        const char* StoppedAt;
        std::vector<std::string> Said;
    } cases[] = {
        // The take-on's period places every figure: empty, it is refused on leaving and by Next.
        {"--new choose 1 next type 0 ''", "Wizard_Cumulative_New_Totals1", "type", {"Error"}},
        {"--new choose 1 next next", "Wizard_Cumulative_New_Totals1", "next", {"Missing data"}},
        // The P46's code box emptied and left by Enter: Next says the code is missing.
        {"--new next choose 3 next type 0 '' next",
         "Wizard_Cumulative_New_Joiner_P46",
         "next",
         {"No tax code"}},
        {"choose 1 next type 0 13 next",
         "Wizard_Cumulative_Change_Totals1",
         "next",
         {"No entry for tax period."}},
        {"--answer no choose 0 next type 0 1200 finish",
         "Wizard_Cumulative_Change_PreviousPayTax",
         "finish",
         {"Adjustment of previous pay and tax"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Steps);
        const auto run = Json(std::string("cumulative 3 ") + c.Steps, 1);
        EXPECT_EQ(run["page"], c.Page);
        EXPECT_EQ(run["stoppedAt"], c.StoppedAt);
        EXPECT_EQ(TitlesSaid(run), c.Said);
    }
}

TEST_F(CumulativeTool, AP46StatementReachesTheEmployeeOnSave) {
    const auto run = Json("cumulative 3 --new next choose 3 next choose 1 next finish --save");
    EXPECT_TRUE(run["page"].is_null());
    EXPECT_EQ(run["employeeScreen"]["taxCode"], "522L");
    EXPECT_EQ(run["employeeScreen"]["month1"], true);
    EXPECT_EQ(run["employeeScreen"]["ticked"], true);
    EXPECT_EQ(run["saved"], true);
    const auto employee = Json("employee 3");
    EXPECT_EQ(employee["Week1Month1"], 1);
    EXPECT_EQ(employee["TaxCode"], "522L  ");
}

// A payroll moved in at month 6: the take-on's record waits for the save, and holds this employment's
// pay and tax (P11 columns 3 and 6 less the previous employment).
TEST_F(CumulativeTool, TheTakeOnIsWrittenAtItsPeriodWithTheSave) {
    const std::string steps =
        "cumulative 3 --new choose 1 next type 0 6 type 1 15000 type 2 2590.90 type 3 3000 "
        "type 4 400 next type 0 A type 1 2262 type 4 2656.80 next type 0 70.05 next next "
        "finish";
    const auto unsaved = Json(steps);
    EXPECT_TRUE(unsaved["page"].is_null());
    EXPECT_EQ(Json("totals 3 6")["InUse"], Json("totals 3 5")["InUse"]); // nothing written yet
    const auto saved = Json(steps + " --save");
    EXPECT_EQ(saved["saved"], true);
    const auto totals = Json("totals 3 6");
    EXPECT_DOUBLE_EQ(totals["TaxablePayToDate"].get<double>(), 12000);
    EXPECT_NEAR(totals["TaxToDate"].get<double>(), 2190.90, 0.001);
    EXPECT_EQ(totals["EarningsAtLELToDate"][0], 2262);
    EXPECT_NEAR(totals["SSPToDate"].get<double>(), 70.05, 0.001);
    const auto employee = Json("employee 3");
    EXPECT_DOUBLE_EQ(employee["PreviousEmploymentPay"].get<double>(), 3000);
}
