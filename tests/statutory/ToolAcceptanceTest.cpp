// The month's statutory figures reach the monthly records through payroll-tool's headless wizards and the
// payrun commit, as the practice would enter them from the grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../payrun/PayrunFixture.h"
#include "store/DataSet.h"

namespace {

struct ToolRun {
    int Exit = 0;
    std::string Out;
};

ToolRun Tool(const std::filesystem::path& folder, const std::string& args) {
    const std::string command =
        std::string(PAYROLL_TOOL) + " --data '" + folder.string() + "' " + args + " 2>&1";
    ToolRun r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        r.Out += buffer.data();
    r.Exit = WEXITSTATUS(pclose(pipe.release()));
    return r;
}

nlohmann::json Json(const ToolRun& r) {
    EXPECT_EQ(r.Exit, 0) << r.Out;
    return nlohmann::json::parse(r.Out, nullptr, false);
}

class ToolAcceptance : public testing::Test {
  protected:
    payrun_test::SmallPractice p;
    const store::DataSet& Data() { return p.Session.Data; }
    void SetUp() override {
        auto nurse = Data().ReadEmployeeRecordRaw(1);
        nurse.SSPQualifyingDays = 5;
        nurse.WorkPattern[0] = 1;
        Data().WriteEmployeeRecord(1, nurse);
        auto mother = payrun_test::NewEmployee(1, "Fay", "Mother");
        payrun_test::SetPost(mother, 1, 1500, 37.5f, 9.23f);
        Data().WriteEmployeeRecord(6, mother);
    }
    void Payrun(int month) {
        const ToolRun r = Tool(p.Folder.Path, "payrun " + std::to_string(month) + " --reuse --date 28/0" +
                                                  std::to_string(month + 3) + "/2007");
        ASSERT_EQ(r.Exit, 0) << r.Out;
    }
};

} // namespace

TEST_F(ToolAcceptance, TwoWeeksOfSicknessInAprilArePaid) {
    const nlohmann::json ssp =
        Json(Tool(p.Folder.Path, "ssp 1 1 --mark 09/04/2007-22/04/2007 --option 0 --save"));
    EXPECT_EQ(ssp["sspDays"], 7);
    EXPECT_DOUBLE_EQ(ssp["ssp"].get<double>(), 101.57); // 7 days at 72.55 over 5 qualifying days
    EXPECT_EQ(ssp["slots"].size(), 1u);
    EXPECT_EQ(ssp["days"][0]["text"], "W");
    Payrun(1);
    const store::MonthlyRecord april = Data().ReadMonthlyRecord(1, 1);
    EXPECT_FLOAT_EQ(april.SSPPaid, 101.57f);
    EXPECT_EQ(april.SSPDays, 7);
    EXPECT_TRUE(store::InUse(april.SSPAbsences[0].InUse));
    EXPECT_EQ(april.SSPAbsences[0].EndDate.Trimmed(), "22/04/2007");
    EXPECT_EQ(Data().ReadEmployeeRecordRaw(1).LastPIWEndDate.Trimmed(), "22/04/2007");
    const ToolRun print =
        Tool(p.Folder.Path, "print absence 1 --pdf '" + (p.Folder.Path / "absence.pdf").string() + "'");
    EXPECT_EQ(print.Exit, 0) << print.Out;
    EXPECT_GT(std::filesystem::file_size(p.Folder.Path / "absence.pdf"), 1000u);

    // May's diary shows April's recorded days and refuses to mark them again.
    const ToolRun again = Tool(p.Folder.Path, "ssp 1 2 --mark 20/04/2007-25/04/2007");
    EXPECT_NE(again.Exit, 0);
    EXPECT_NE(again.Out.find("outside the days SSP may be paid for (23/04/2007"), std::string::npos)
        << again.Out;
}

TEST_F(ToolAcceptance, MaternityLeaveFromMayWithAContractIsPaidMayToJuly) {
    Payrun(1);
    const nlohmann::json may =
        Json(Tool(p.Folder.Path, "statpay 6 2 --kind smp --scheme new --start 14/05/2007 --average 1500 "
                                 "--band 8:1 --band 18:2 --band 13:3 --band 13:4 --save"));
    EXPECT_DOUBLE_EQ(may["statutory"].get<double>(), 801.11);
    EXPECT_EQ(may["contract"]["fullSalary"], true);
    EXPECT_DOUBLE_EQ(may["total"].get<double>(), 1500.00);
    Payrun(2);
    Json(Tool(p.Folder.Path, "statpay 6 3 --kind smp --save"));
    Payrun(3);
    const nlohmann::json july = Json(Tool(p.Folder.Path, "statpay 6 4 --kind smp --save"));
    EXPECT_EQ(july["contract"]["bandDays"][0], 8);
    EXPECT_EQ(july["contract"]["bandDays"][1], 23);
    Payrun(4);

    const double smp[] = {801.11, 1164.78, 499.33};
    const double salary[] = {1500.00, 1500.00, 1332.11};
    for (int m = 2; m <= 4; ++m) {
        const store::MonthlyRecord r = Data().ReadMonthlyRecord(6, m);
        EXPECT_NEAR(r.SMPPaid, smp[m - 2], 0.001) << m;
        EXPECT_NEAR(r.PostSalary[0], salary[m - 2], 0.001) << m;
    }
    EXPECT_NEAR(Data().ReadEmployeeRecordRaw(6).StatutoryPayAverageSalary, 1500, 0.001);
}
