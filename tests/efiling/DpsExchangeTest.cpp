// A whole fetch over TLS from the stand-in service, certificates verified, through the library and
// through payroll-tool as a developer runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "TempFolder.h"
#include "printing/ui/PdfText.h"
#include "efiling/DpsService.h"
#include "platform/FileSystem.h"
#include "standin/StandInGateway.h"
#include "store/TaxParameters.h"

namespace {

struct DpsExchangeTest : ::testing::Test {
    TempFolder configHome; // the sealed Gateway password's key
    TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    std::filesystem::path certs = folder / "certs";
    store::PracticeSettings practice;

    DpsExchangeTest() {
        // Comes before the settings are written, because storing them seals the password with a
        // key kept under this folder. The tool inherits the variable and so finds the same key.
        setenv("XDG_CONFIG_HOME", configHome.Path.c_str(), 1);
        standin::MakeCertificate(certs);
        practice = store::DefaultPracticeSettings(folder.Path);
        practice.GatewayUserID = "HILL123";
        practice.GatewayPassword = "Secret99";
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        store::WritePracticeSettings(OpenDataSet(folder.Path), practice);
        // The key files that make the folder a data set for the tool.
        store::WriteTaxParameters(OpenDataSet(folder.Path), store::DefaultTaxParameters(true));
        // An empty file will do: it only has to exist.
        folder.Write("Employee.p07", "");
    }
    // Runs before the temporary folders are removed, so later tests in this process are not left
    // with a variable naming a deleted folder.
    ~DpsExchangeTest() override { unsetenv("XDG_CONFIG_HOME"); }

    standin::Scenario Notices() const {
        return standin::ReadScenario(
            platform::ReadWholeFile(std::string(STANDIN_SCENARIOS) + "/dps-notices.txt", TestFileBound));
    }
};

TEST_F(DpsExchangeTest, FiveNoticesFetchedOverVerifiedTlsAndOnlyNewOnesTheSecondTime) {
    standin::StandInGateway service(Notices(), certs);
    service.Start();
    efiling::DPSServiceSettings settings;
    settings.LiveHost = settings.TestHost = "https://127.0.0.1:" + std::to_string(service.Port());
    settings.CaFile = (certs / "cert.pem").string();
    auto transfer = platform::MakeCurlTransfer({5, 20, settings.CaFile});
    platform::ScriptedPrompter prompter;
    efiling::DPSExchange exchange(
        settings, efiling::DPSIdentityFor(0, practice, {"7463", "ANYAGENT", "k7tlvemn", "123/A6"}),
        [&](const platform::HttpRequest& r) { return platform::PostAndWait(*transfer, r); }, prompter);
    // The token has to be obtained before the download, and the same exchange then serves both
    // fetches.
    ASSERT_TRUE(exchange.RequestToken());
    efiling::DPSMessageList list;
    // Empty marks ask for everything the service holds.
    auto r =
        efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice, {}, {14, 12, 2007});
    ASSERT_FALSE(r.Failed) << (prompter.History().empty() ? "" : prompter.History().back().Text);
    EXPECT_EQ(r.Added, 5);
    EXPECT_EQ(list.front().FormType.Trimmed(), "AR6");
    const auto requests = service.Requests();
    // The token request comes first and six others follow it.
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests[0].Path, "/dpsauthentication/service");
    EXPECT_EQ(requests[1].Path, "/dps/service");
    EXPECT_NE(requests[1].Headers.find("SOAPAction: \"\""), std::string::npos);

    // Sequence number 16 is one past 15, the P6 mark that the scenario's notices leave behind, so
    // this notice counts as new.
    service.AddDpsNotice({"P6", "P6B", 16, "2007-09-03", {{"forename", "Ann"}, {"surname", "Able"}}});
    // Starts from the marks in the practice settings instead of empty ones, so the five notices
    // already held are not added again.
    r = efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice,
                                     practice.DPSHighWaterMark, {14, 12, 2007});
    EXPECT_EQ(r.Added, 1);
    EXPECT_EQ(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).size(), 6u);
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(DpsExchangeTest, TheToolFetchesAndListsTheNotices) {
    standin::StandInGateway service(Notices(), certs);
    service.Start();
    const std::string tool = std::string(PAYROLL_TOOL) + " --data '" + folder.Path.string() + "' ";
    const std::string endpoint = "https://127.0.0.1:" + std::to_string(service.Port());
    auto run = RunIn(folder.Path, tool + "dps fetch --endpoint " + endpoint + " --ca '" +
                                      (certs / "cert.pem").string() + "'");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const auto fetched = nlohmann::json::parse(run.Output);
    EXPECT_EQ(fetched["added"], 5);
    // One mark for each kind of notice; 0 means none of that kind has been seen.
    EXPECT_EQ(fetched["marks"], nlohmann::json({15, 7, 3, 0, 21, 4}));
    // The same command in a new process: it can add nothing only because the first run stored its
    // marks in the data folder.
    run = RunIn(folder.Path,
                tool + "dps fetch --endpoint " + endpoint + " --ca '" + (certs / "cert.pem").string() + "'");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(nlohmann::json::parse(run.Output)["added"], 0);

    run = RunIn(folder.Path, tool + "dps list");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const auto rows = nlohmann::json::parse(run.Output);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["subject"], "Reminder notice");
    EXPECT_EQ(rows[0]["applied"], "-------");
    EXPECT_EQ(rows[1]["employee"], "Ann Marie Able");
    EXPECT_EQ(rows[1]["issueDate"], "01/06/2007");

    // A notice of the list prints as its page shows it; a number past the list prints nothing.
#ifdef PAYROLL_TOOL_PRINTS
    {
        TempFolder printouts; // outside the data folder
        // Notices are numbered from 1 in the order listed, so 2 is the row at index 1, Ann Marie
        // Able's.
        run = RunIn(folder.Path, tool + "print dps-notice 2 --pdf '" + (printouts.Path / "notice.pdf").string() + "'");
        ASSERT_EQ(run.Exit, 0) << run.Output;
        const std::string text = PdfText(printouts.Path / "notice.pdf");
        // The text is checked only if some could be read from the PDF.
        if (!text.empty()) {
            EXPECT_NE(text.find("Able"), std::string::npos) << text;
        }
        EXPECT_NE(RunIn(folder.Path, tool + "print dps-notice 6 --pdf '" + (printouts.Path / "none.pdf").string() + "'").Exit, 0);
        EXPECT_FALSE(std::filesystem::exists(printouts.Path / "none.pdf"));
    }
#endif

    // Without the stand-in's certificate nothing is fetched.
    run = RunIn(folder.Path, tool + "dps fetch --endpoint " + endpoint);
    EXPECT_EQ(run.Exit, 3);
    EXPECT_NE(run.Output.find("Communication Error"), std::string::npos);
}

// The notices go only to the data set the tool opened: with the data folder moved aside while the fetch
// runs and a link to another folder left at its name, nothing is written there or by the name.
TEST_F(DpsExchangeTest, TheToolsFetchWritesOnlyToTheDataSetItOpened) {
    namespace fs = std::filesystem;
    // The certificate is copied out, and the tool run from there, because the data folder's name
    // leads elsewhere once the swap is made.
    TempFolder elsewhere, ca;
    fs::copy_file(certs / "cert.pem", ca / "cert.pem");
    // A name beside the data folder, so that a plain rename can move it.
    const fs::path moved = folder.Path.string() + "-moved";
    standin::StandInGateway service(Notices(), certs);
    std::atomic<bool> swapped{false};
    service.OnRequest = [&](const standin::SeenRequest&) {
        // The exchange returns the old value, so the first request makes the swap and later ones
        // pass straight through. The flag is atomic because the service may call this from another
        // thread.
        if (swapped.exchange(true)) return;
        fs::rename(folder.Path, moved);
        fs::create_directory_symlink(elsewhere.Path, folder.Path);
    };
    service.Start();
    const auto run =
        RunIn(ca.Path, std::string(PAYROLL_TOOL) + " --data '" + folder.Path.string() +
                           "' dps fetch --endpoint https://127.0.0.1:" + std::to_string(service.Port()) +
                           " --ca '" + (ca / "cert.pem").string() + "'");
    // Ends the callbacks before the folders are put back and before the flag they use goes out of
    // scope.
    service.Stop();
    EXPECT_TRUE(swapped);
    EXPECT_EQ(run.Exit, 0) << run.Output;
    // Anything written by the folder's name would have followed the link and landed here.
    EXPECT_TRUE(fs::is_empty(elsewhere.Path));
    EXPECT_EQ(efiling::LoadDPSMessages(OpenDataSet(moved)).size(), 5u);
    // Removes the link itself, not the folder it leads to; the name must be free before the real
    // folder can return to it for the fixture to clean up.
    fs::remove(folder.Path);
    fs::rename(moved, folder.Path);
}

} // namespace
