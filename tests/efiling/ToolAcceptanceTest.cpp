// A year of payruns for three employees (one leaving in September, one on maternity leave from May), then
// every message built and checked headless with payroll-tool, as a developer would run it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "../CommandRun.h"
#include "../payrun/PayrunFixture.h"
#include "GatewayPracticeDetails.h"
#include "common/Rounding.h"
#include "efiling/P14Snapshot.h"
#include "efiling/P35Record.h"
#include "store/PracticeSettings.h"

namespace {

// Holds a small practice on disk and runs payroll-tool on it as a separate process. The test and
// the tool share nothing but the files in Folder: a record written through P->Session is there for
// the next command, and what a payrun stored can be read back the same way. Folder is set in
// SetUp, so Tool cannot be used earlier.
struct EfilingAcceptance : ::testing::Test {
    TempFolder ConfigHome;
    TempFolder Out; // the operator's folder for the compliance file
    std::unique_ptr<payrun_test::SmallPractice> P;
    std::filesystem::path Folder;

    // The arguments are pasted in as they stand, so callers quote paths and values that contain
    // blanks or an ampersand.
    CommandRun Tool(const std::string& args) {
        return RunIn(Folder, std::string(PAYROLL_TOOL) + " --data '" + Folder.string() + "' " + args);
    }
    // Checks the exit code and parses the output. Output that is not JSON gives a discarded value
    // instead of an exception, and the exit check prints the raw text when the code is not the
    // expected one.
    nlohmann::json Json(const std::string& args, int exit = 0) {
        const CommandRun r = Tool(args);
        EXPECT_EQ(r.Exit, exit) << args << "\n" << r.Output;
        return nlohmann::json::parse(r.Output, nullptr, false);
    }
    // Months are tax months counted from April, paid on the 25th: month 1 gives 25/04/2007 and
    // month 12 gives 25/3/2008. The function returns void because ASSERT_EQ leaves it with a plain
    // return.
    void Payrun(int month) {
        const CommandRun r = Tool("payrun " + std::to_string(month) + " --reuse --date 25/" +
                                  (month <= 9 ? "0" + std::to_string(month + 3) : std::to_string(month - 9)) +
                                  (month <= 9 ? "/2007" : "/2008"));
        ASSERT_EQ(r.Exit, 0) << r.Output;
    }

    void SetUp() override {
        // Set before the practice is created and inherited by the tool's process, so both look for
        // settings in the temporary folder and not in the developer's own.
        setenv("XDG_CONFIG_HOME", ConfigHome.Path.c_str(), 1);
        P = std::make_unique<payrun_test::SmallPractice>();
        Folder = P->Folder.Path;
        const store::DataSet& data = P->Session.Data;
        // Three on the payroll: the nurse, a clerk who leaves in September, and a mother on leave from May.
        KeepNurseAndClerk(data);
        auto mother = payrun_test::NewEmployee(1, "Fay", "Mother");
        payrun_test::SetPost(mother, 1, 1500, 37.5f, 9.23f);
        mother.NINumber.Set("AB112233A");
        mother.Address1.Set("3 Mill Lane");
        data.WriteEmployeeRecord(3, mother);

        // The name holds an ampersand and a pound sign as the single byte A3. The return must
        // carry them as an XML entity and as the two UTF-8 bytes C2 A3, which the year test
        // checks.
        WriteGatewayPracticeDetails(Folder, "Hill & Dale Surgery \xA3");
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
};

// Checks that the file is well formed, not that it fits a schema. The result is also non-zero when
// xmllint is not installed, so these tests need it on the path.
int XmlLint(const std::filesystem::path& file) {
    return std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str());
}

// Binary mode keeps carriage returns and non-ASCII bytes as written. A file that cannot be opened
// reads as empty text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(EfilingAcceptance, AYearOfPayrunsFilesEveryMessage) {
    Payrun(1);
    // The maternity pay starts in May, tax month 2, so it is saved after the first payrun and
    // before the second.
    Json("statpay 3 2 --kind smp --scheme new --start 14/05/2007 --average 1500 --save");
    for (int month = 2; month <= 12; ++month) {
        // Statutory pay is saved before the month's payrun, so that the payrun finds it in the
        // data. The command above covers month 2 and this one months 3 to 8.
        if (month >= 3 && month <= 8) Json("statpay 3 " + std::to_string(month) + " --kind smp --save");
        Payrun(month);
        if (month == 6) { // the clerk leaves at the end of September
            // The leaving date is written after the September payrun, so the clerk is still paid
            // for that month. The whole record is read and written back with one field changed.
            auto clerk = P->Session.Data.ReadEmployeeRecordRaw(2);
            clerk.LeavingDate.Set("30/09/2007");
            P->Session.Data.WriteEmployeeRecord(2, clerk);
        }
    }

    // The day given is after the tax year has ended. Only the last message shown has to be "No
    // errors"; earlier ones are allowed.
    const nlohmann::json checked = Json("efile check eoy --today 01/05/2008");
    EXPECT_EQ(checked["shown"].back()["title"], "No errors") << checked.dump(1);

    const auto eoy = Out.Path / "EOY2008.xml";
    const nlohmann::json built = Json("efile build eoy --out '" + eoy.string() + "'");
    EXPECT_EQ(XmlLint(eoy), 0);
    // The clerk left during the year but still has a P14, so the count stays at three.
    EXPECT_EQ(built["p14Count"], 3);
    const std::string message = ReadText(eoy);
    EXPECT_EQ(message.find("Secret99"), std::string::npos);
    EXPECT_NE(message.find("Hill &amp; Dale Surgery \xC2\xA3"), std::string::npos);
    EXPECT_NE(message.find("<SMP>"), std::string::npos);

    // Box 3 is the sum of every P14's NICs and of the totals records; box 6 the same for tax.
    double both = 0, tax = 0, nicTotals = 0, taxTotals = 0;
    const std::regex bothLine("<Both>(-?[0-9.]+)</Both>");
    for (auto it = std::sregex_iterator(message.begin(), message.end(), bothLine);
         it != std::sregex_iterator(); ++it)
        both += std::stod((*it)[1]);
    // Anchoring on ThisEmp and its taxable pay keeps tax figures from other parts of a P14 out of
    // the sum.
    const std::regex taxLine("<ThisEmp>\\s*<TaxablePay>[-0-9.]+</TaxablePay>\\s*<Tax>(-?[0-9.]+)</Tax>");
    for (auto it = std::sregex_iterator(message.begin(), message.end(), taxLine);
         it != std::sregex_iterator(); ++it)
        tax += std::stod((*it)[1]);
    for (int e = 1; e <= 3; ++e) {
        const store::TotalsRecord t = P->Session.Data.ReadEmployeeTotals(e, 12);
        // Each stored float is rounded to pence before it is added, so binary remainders cannot
        // build up into a penny.
        for (float f : t.TotalNICToDate)
            nicTotals += common::RoundToPence(common::DecimalOf(f));
        taxTotals += common::RoundToPence(common::DecimalOf(t.TaxToDate));
    }
    // Half a penny of tolerance absorbs floating-point error, while a difference of one whole
    // penny still fails.
    EXPECT_NEAR(built["p35"]["3"].get<double>(), both, 0.005);
    EXPECT_NEAR(built["p35"]["3"].get<double>(), nicTotals, 0.005);
    EXPECT_NEAR(built["p35"]["6"].get<double>(), tax, 0.005);
    EXPECT_NEAR(built["p35"]["6"].get<double>(), taxTotals, 0.005);
    EXPECT_GT(built["p35"]["13"].get<double>(), 0); // the SMP recovered

    // Each kind is also the name of its output file. The job title contains an ampersand, which
    // would make the P45 part 3 malformed if it were not escaped.
    const std::pair<std::string, std::string> others[] = {
        {"p38a", ""},
        {"p45part1", "--employee 2"},
        {"p45part3",
         "--employee 3 --previous-office 321 --previous-reference XY987 --previous-leaving 31/03/2007 "
         "--previous-code 471L --period week:9 --previous-pay 345.67 --previous-tax 50.5 "
         "--job-title 'Nurse & Clerk'"},
        {"p46", "--employee 3 --class 2 --student-loan --mode test"},
    };
    for (const auto& [kind, options] : others) {
        const auto file = Out.Path / (kind + ".xml");
        Json("efile build " + kind + " " + options + " --out '" + file.string() + "'");
        EXPECT_EQ(XmlLint(file), 0) << kind;
    }
    EXPECT_NE(ReadText(Out.Path / "p46.xml").find("<GatewayTest>1</GatewayTest>"), std::string::npos);

    // The accepted return stored as the Gateway step stores it, then an amendment after a change.
    const auto snapshots = efiling::BuildP14SnapshotArray(P->Session.Data, P->Session.Tax);
    {
        // The inner block closes this stream, so the records are on disk before the tool reads
        // them.
        std::ofstream p14(Folder / "EOYP14sSuccessfullSubmission.p07", std::ios::binary);
        // All slots up to MaxEmployees are written, unused ones included, which keeps each
        // employee's record at a fixed place in the file.
        for (int e = 1; e <= store::MaxEmployees; ++e)
            p14 << efiling::EncodeP14Snapshot(snapshots[static_cast<std::size_t>(e)]);
        // There are 28 elements so that box n sits at index n; element 0 is not used and stays
        // zero.
        std::array<double, 28> boxes{};
        for (int n = 1; n <= 27; ++n)
            boxes[static_cast<std::size_t>(n)] = built["p35"][std::to_string(n)].get<double>();
        std::ofstream(Folder / "EOYP35SuccessfullSubmission.p07", std::ios::binary)
            << efiling::EncodeP35Record(efiling::P35RecordOf(boxes));
        store::EOYDataRecord eoy = P->Session.Data.ReadEOYData().Data;
        // Tells the tool that there is an accepted return to amend. The rest of the record is
        // written back as it was read.
        eoy.AcceptedSubmissionExists = 1;
        P->Session.Data.WriteEOYData(eoy);
    }
    // The change comes after the snapshots were taken, so the nurse is the one employee who
    // differs from the accepted return. That is why the amendment holds a single P14, and a new
    // address moves no money, so its NIC total is 0.00.
    auto nurse = P->Session.Data.ReadEmployeeRecordRaw(1);
    nurse.Address1.Set("10 New Road");
    P->Session.Data.WriteEmployeeRecord(1, nurse);
    const auto amendment = Out.Path / "amendment.xml";
    const nlohmann::json amended = Json("efile build eoy-amendment --out '" + amendment.string() + "'");
    EXPECT_EQ(amended["p14Count"], 1);
    EXPECT_EQ(XmlLint(amendment), 0);
    EXPECT_NE(ReadText(amendment).find("<TotalNIC>0.00</TotalNIC>"), std::string::npos);

    // Test in live serves the main return only: a P46 is refused before anything is written.
    const nlohmann::json refused = Json("efile build p46 --employee 3 --class 1 --mode test-in-live --out '" +
                                            (Out.Path / "x.xml").string() + "'",
                                        1);
    EXPECT_EQ(refused["refused"]["title"], "Cannot use Test in Live");
    EXPECT_FALSE(std::filesystem::exists(Out.Path / "x.xml"));
    // Employee 1 is the nurse, who has not left, so the check ends with exit code 1 and asks for
    // the date.
    const nlohmann::json leaverCheck = Json("efile check p45part1 --employee 1", 1);
    EXPECT_EQ(leaverCheck["shown"].back()["title"], "Missing leaving date.");
}

} // namespace

// The leaver's P45 part 1 as the tool builds it: this employment's figures are sent apart only for a
// previous employment's pay above a penny.
TEST_F(EfilingAcceptance, LeaversMessageSendsThisEmploymentForPreviousPayAboveAPenny) {
    Payrun(1);
    // The limit is strict: exactly a penny is not enough, and two pence is the first amount that
    // sends the figures.
    const struct {
        float PreviousPay;
        bool Sent;
    } cases[] = {{0.00f, false}, {0.01f, false}, {0.02f, true}};
    for (const auto& c : cases) {
        auto clerk = P->Session.Data.ReadEmployeeRecordRaw(2);
        clerk.LeavingDate.Set("30/04/2007");
        // Cleared in every round, so that the previous pay is the one thing that differs between
        // the cases.
        clerk.Week1Month1 = 0;
        clerk.PreviousEmploymentPay = c.PreviousPay;
        P->Session.Data.WriteEmployeeRecord(2, clerk);
        const auto file = Out.Path / "p45part1.xml";
        Json("efile build p45part1 --employee 2 --out '" + file.string() + "'");
        const std::string xml = ReadText(file);
        // Expected in all three cases, which shows that the message was built even where
        // ThisEmployment is absent.
        EXPECT_NE(xml.find("<LastEntries>"), std::string::npos) << c.PreviousPay;
        EXPECT_EQ(xml.find("<ThisEmployment>") != std::string::npos, c.Sent) << c.PreviousPay;
    }
}

TEST_F(EfilingAcceptance, ComplianceFileOfTwoMonthsHoldsTheMonthlyFiguresInPence) {
    Payrun(1);
    Payrun(2);
    const auto out = Json("efile compliance --folder '" + Out.Path.string() + "' --this-year 1,2");
    ASSERT_TRUE(out.contains("file")) << out.dump();
    const std::string text = ReadText(Out.Path / "ComplianceFile.CSV");
    std::vector<std::vector<std::string>> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) {
        // Reading up to the line feed leaves the carriage return on the line, so it is checked
        // here and then removed.
        ASSERT_TRUE(line.ends_with("\r"));
        line.pop_back();
        std::vector<std::string> fields;
        std::stringstream f(line);
        for (std::string field; std::getline(f, field, '!');)
            fields.push_back(field);
        // Reading up to a separator gives no field after a final one: "a!b!" yields two fields, so
        // the empty third is added to keep the count right.
        if (line.ends_with("!")) fields.emplace_back();
        // Fatal, because the checks below use fixed positions up to 45.
        ASSERT_EQ(fields.size(), 46u) << line;
        lines.push_back(fields);
    }
    ASSERT_EQ(lines.size(), 6u); // three employees paid in each of the two months
    EXPECT_EQ(out["lines"], 6);
    const store::DataSet& data = P->Session.Data;
    // Rounds instead of truncating: 0.29 * 100 comes out just under 29 in binary, and cutting it
    // off would give 28.
    auto pence = [](double pounds) { return std::to_string(std::llround(pounds * 100)); };
    std::size_t at = 0;
    for (int month = 1; month <= 2; ++month)
        for (int e = 1; e <= 3; ++e, ++at) {
            SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(e));
            const auto m = data.ReadMonthlyRecord(e, month);
            const auto& l = lines[at];
            // The year is the one in which the tax year ends, although both payments were made in
            // 2007.
            EXPECT_EQ(l[0], "2008");
            EXPECT_EQ(l[1], std::to_string(month));
            EXPECT_EQ(l[8], data.ReadEmployeeRecordRaw(e).Surname.Trimmed());
            EXPECT_EQ(l[23], pence(m.TotalNIC));
            EXPECT_EQ(l[24], pence(m.EmployeeNIC));
            EXPECT_EQ(l[34], pence(m.NIablePay));
            EXPECT_EQ(l[38], pence(m.TaxDeducted));
            EXPECT_EQ(l[41], m.TaxCode.Trimmed());
            EXPECT_EQ(l[45], "E");
        }
    // A folder that cannot be written is refused and leaves nothing behind.
    const auto refused =
        Json("efile compliance --folder '" + (Out.Path / "nowhere").string() + "' --this-year 1", 1);
    EXPECT_EQ(refused["refused"]["title"], "File creation error.");
}
