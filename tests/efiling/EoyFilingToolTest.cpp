// The end-of-year returns sent with payroll-tool to the stand-in Gateway over TLS, as a new user would
// through the wizard: the year's return, two amendments after two changes, and a P38A of two people.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>
#include <sstream>

#include "../CommandRun.h"
#include "../payrun/PayrunFixture.h"
#include "GatewayPracticeDetails.h"
#include "efiling/P38AEntries.h"
#include "standin/StandInGateway.h"
#include "store/PracticeSettings.h"

namespace {

struct EoyFilingTool : ::testing::Test {
    TempFolder ConfigHome;
    // Built in SetUp and not with the fixture, so that XDG_CONFIG_HOME already points at
    // ConfigHome by then.
    std::unique_ptr<payrun_test::SmallPractice> P;
    std::filesystem::path Folder;
    std::filesystem::path Certs;

    CommandRun Tool(const std::string& args) {
        return RunIn(Folder, std::string(PAYROLL_TOOL) + " --data '" + Folder.string() + "' " + args);
    }
    // Each line of the tool's output is one step.
    std::vector<nlohmann::json> Steps(const CommandRun& r) {
        std::vector<nlohmann::json> out;
        std::stringstream s(r.Output);
        // Lines that do not open with a brace are passed over. The parser is told not to throw, so
        // a malformed line becomes a discarded value in the list.
        for (std::string line; std::getline(s, line);)
            if (!line.empty() && line[0] == '{') out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
    // Sends through a fresh stand-in that acknowledges, is polled once and accepts.
    std::vector<nlohmann::json> Send(const std::string& command, int exit = 0) {
        standin::Scenario s;
        s.PollInterval = "1";
        s.Polls = 1;
        s.MaxSeconds = 60;
        standin::StandInGateway gateway(s, Certs);
        gateway.Start();
        // The fixed date falls after the tax year's end on 5 April 2008, whatever day the tests
        // are run.
        const CommandRun r = Tool(command + " --endpoint " + gateway.Url() + " --ca '" +
                                  (Certs / "cert.pem").string() + "' --today 01/05/2008");
        EXPECT_EQ(r.Exit, exit) << command << "\n" << r.Output;
        return Steps(r);
    }
    // No steps, or a last step without an outcome, gives an empty string, so a comparison with
    // "accepted" fails cleanly.
    static std::string Outcome(const std::vector<nlohmann::json>& steps) {
        return steps.empty() ? "" : steps.back().value("outcome", "");
    }
    // Binary mode keeps the \r\n that some checks compare. A file that is not there reads as an
    // empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(Folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Tax months start in April, so month 1 is dated 25/04/2007 and month 2 is 25/05/2007. The
    // written-in zero holds up to month 6, which gives 09.
    void Payrun(int month) {
        const CommandRun r = Tool("payrun " + std::to_string(month) + " --reuse --date 25/0" +
                                  std::to_string(month + 3) + "/2007");
        ASSERT_EQ(r.Exit, 0) << r.Output;
    }
    // Reads the whole record and writes it back under the same keys, so the other totals stay as
    // the payruns left them.
    void RaiseTaxablePay(int employee, double by) {
        const store::DataSet& data = P->Session.Data;
        store::TotalsRecord t = data.ReadEmployeeTotals(employee, 2);
        t.TaxablePayToDate += by;
        data.WriteEmployeeTotals(employee, 2, t);
    }

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", ConfigHome.Path.c_str(), 1);
        P = std::make_unique<payrun_test::SmallPractice>();
        Folder = P->Folder.Path;
        Certs = Folder / "certs";
        standin::MakeCertificate(Certs);
        const store::DataSet& data = P->Session.Data;
        KeepNurseAndClerk(data);
        WriteGatewayPracticeDetails(Folder, "Hill Surgery");
        Payrun(1);
        Payrun(2);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
};

TEST_F(EoyFilingTool, TheReturnAndTwoAmendmentsEachWorkedOutFromTheAcceptedReturn) {
    // Nobody is there to answer the wizard, so its questions are answered here. The 1000 paid and
    // incentive 1 are looked for in the stored year-end record below.
    const std::string answers = " --checklist NNNN --p38a-due no --p11d-due no --advances 0,0 --incentive 1 "
                                "--paid 1000 --accept-imbalance";
    auto steps = Send("eoy submit" + answers);
    EXPECT_EQ(Outcome(steps), "accepted");
    // The imbalance question is printed in UTF-8: the pound sign, never "\xC3\x82\xC2\xA3".
    const auto asked = std::find_if(steps.begin(), steps.end(), [](const nlohmann::json& j) {
        return j.value("title", "") == "Imbalance in figures";
    });
    ASSERT_NE(asked, steps.end());
    const std::string question = (*asked)["text"];
    // C2 A3 is the pound sign in UTF-8. Encoding those bytes a second time would turn C2 into C3
    // 82, which the next check looks for.
    EXPECT_NE(question.find("you have paid \xC2\xA3"), std::string::npos) << question;
    EXPECT_EQ(question.find("\xC3\x82"), std::string::npos) << question;
    const std::string main = Read("EOY2008.xml");
    // The closing bracket matters: without it P14Count would be counted too.
    EXPECT_EQ(Count(main, "<P14>"), 2);
    EXPECT_NE(main.find("<P14Count>2</P14Count>"), std::string::npos);
    EXPECT_EQ(main.find("Secret99"), std::string::npos);
    const store::EOYDataRecord eoy = P->Session.Data.ReadEOYData().Data;
    EXPECT_EQ(eoy.AcceptedSubmissionExists, 1);
    EXPECT_DOUBLE_EQ(eoy.TotalPaidToHMRC, 1000);
    EXPECT_EQ(eoy.IncentiveOption, 1);

    // The nurse's pay changes: her P14Amended alone goes.
    RaiseTaxablePay(1, 100);
    steps = Send("eoy amend");
    EXPECT_EQ(Outcome(steps), "accepted");
    std::string amendment = Read("EOY2008Amendment.xml");
    EXPECT_EQ(Count(amendment, "<P14Amended>"), 1);
    EXPECT_NE(amendment.find("Nurse"), std::string::npos);
    EXPECT_NE(amendment.find("<TaxablePay>100.00</TaxablePay>"), std::string::npos) << amendment;

    // Then the clerk's: an amendment keeps no submission records, so the next one is still worked out
    // from the accepted main return and sends the nurse's change again with the clerk's.
    RaiseTaxablePay(2, 50);
    steps = Send("eoy amend");
    EXPECT_EQ(Outcome(steps), "accepted");
    amendment = Read("EOY2008Amendment.xml");
    EXPECT_EQ(Count(amendment, "<P14Amended>"), 2);
    EXPECT_NE(amendment.find("Nurse"), std::string::npos);
    EXPECT_NE(amendment.find("Clerk"), std::string::npos);
    EXPECT_NE(amendment.find("<TaxablePay>50.00</TaxablePay>"), std::string::npos);
    // Still one after three sends: the amendments did not add to the count. The spaces and line
    // end are part of the file.
    EXPECT_EQ(Read("EOYNumberofSubmissions.p07"), " 1 \r\n");
}

TEST_F(EoyFilingTool, AP38AOfTwoPeopleIsSentAndTestInLiveIsRefused) {
    efiling::P38AEntryList list;
    const char* people[][3] = {{"Mary", "Mop", "Cleaner"}, {"Gill", "Green", "Gardener"}};
    for (const auto& p : people) {
        // Count goes up before it is used, so Mary is entry 1 and Gill entry 2; entry 0 stays
        // unused.
        auto& e = list.Entries[static_cast<std::size_t>(++list.Count)];
        e.Title.Set("Mrs");
        e.Forenames.Set(p[0]);
        e.Surname.Set(p[1]);
        e.Address1.Set("1 Lane");
        e.WorkType.Set(p[2]);
        e.Pay = 400;
        e.Section.Set("B");
    }
    efiling::WriteP38AEntryList(P->Session.Data, list);
    auto steps = Send("eoy p38a");
    EXPECT_EQ(Outcome(steps), "accepted");
    const std::string sent = Read("P38A2007.xml");
    EXPECT_NE(sent.find("Mop"), std::string::npos);
    EXPECT_NE(sent.find("Green"), std::string::npos);

    // The accepted send left this file, so it must go before its absence can show that the refused
    // command wrote none.
    std::filesystem::remove(Folder / "P38A2007.xml");
    steps = Send("eoy p38a --mode test-in-live", 1);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()["title"], "Canot use Test in Live");
    EXPECT_FALSE(std::filesystem::exists(Folder / "P38A2007.xml"));
}

} // namespace
