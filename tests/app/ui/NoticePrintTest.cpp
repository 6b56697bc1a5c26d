// An HMRC notice printed as the clerk meets it in the program: Read Message from the list the main menu's
// button fetched, then Print, the real print dialog and the program's own PDF chooser answered as a clerk
// answers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/stat.h>

#include "../AppTestData.h"
#include "LoggedInShell.h"
#include "PrintDialogAnswer.h"
#include "TempFolder.h"
#include "app/ui/MainMenuFrm.h"
#include "common/ui/QtTestSupport.h"
#include "efiling/ui/DPS_Summary_Table_Frm.h"
#include "efiling/ui/DPS_Summary_WebLayout_frm.h"
#include "platform/FileSystem.h"
#include "standin/StandInGateway.h"
#include "store/PracticeSettings.h"

namespace {

namespace fs = std::filesystem;

// Every entry of a folder: its kind, a link's target and a file's size and bytes (as a hash, so that a
// difference reads short).
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string what;
        if (e.is_symlink())
            what = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            what = "file of " + std::to_string(bytes.size()) + " bytes, hash " +
                   std::to_string(std::hash<std::string>{}(bytes));
        } else
            what = "other";
        seen[e.path().filename().string()] = what;
    }
    return seen;
}

// The program's "Print to a PDF file" chooser answered as a clerk answers it: the name typed, Save pressed,
// and the chooser's own "replace it?" answered Yes where it asks. `title` gets the chooser's title.
void AnswerFileChooser(const QString& file, QString* title) {
    QTimer::singleShot(0, [file, title] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *title = dialog->windowTitle();
        QTimer::singleShot(0, [] {
            auto* replace = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (replace && replace->button(QMessageBox::Yes)) replace->button(QMessageBox::Yes)->click();
        });
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(name && buttons);
        name->setText(file);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        if (dialog->isVisible()) dialog->reject();
    });
}

class NoticePrint : public testing::Test {
  protected:
    ShippedFolder shipped;
    TempFolder outside;
    TempFolder certificates;
    TempFolder configHome; // the file dialog keeps its history there
    std::unique_ptr<standin::StandInGateway> gateway;
    store::Session session;
    app::ShellState state;
    platform::ScriptedPrompter prompter;
    std::unique_ptr<app::ui::Shell> shell;
    std::unique_ptr<app::ui::Payroll_MDIfrm> mainWindow;

    void SetUp() override {
        TestApp();
        setenv("XDG_CONFIG_HOME", configHome.Path.c_str(), 1);
        platform::SetFlushToDisk(false);
        shipped.AddEmployee(1, "Ann Marie", "Able");
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        practice.GatewayUserID = "HILL123";
        practice.GatewayPassword = "Secret99";
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        standin::MakeCertificate(certificates.Path);
        gateway = std::make_unique<standin::StandInGateway>(
            standin::ReadScenario(
                platform::ReadWholeFile(std::string(STANDIN_SCENARIOS) + "/dps-notices.txt", 1 << 20)),
            certificates.Path);
        gateway->Start();
        qputenv("PAYROLL_DPS_ENDPOINT",
                QByteArray::fromStdString("https://127.0.0.1:" + std::to_string(gateway->Port())));
        qputenv("PAYROLL_GATEWAY_CA", QByteArray::fromStdString((certificates.Path / "cert.pem").string()));
        shell = std::make_unique<app::ui::Shell>(session, state, prompter);
        mainWindow = StartLoggedIn(*shell, shipped.Folder.Path);
        ASSERT_NE(mainWindow, nullptr);
        prompter.Clear();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("DPS_")) w->close();
        mainWindow.reset();
        if (gateway) gateway->Stop();
        qunsetenv("PAYROLL_DPS_ENDPOINT");
        qunsetenv("PAYROLL_GATEWAY_CA");
        platform::SetFlushToDisk(true);
        unsetenv("XDG_CONFIG_HOME");
    }

    // HMRC Messages on the main menu, then Read Message on the P6.
    efiling::ui::DPS_Summary_WebLayout_frm* ReadP6() {
        QTest::mouseClick(mainWindow->Menu->Button("DPSMessages"), Qt::LeftButton);
        efiling::ui::DPS_Summary_Table_Frm* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<efiling::ui::DPS_Summary_Table_Frm*>(w); l && l->isVisible()) list = l;
        if (!list) return nullptr;
        for (int r = 0; r < list->DPSGrid->rowCount(); ++r)
            if (list->DPSGrid->item(r, 1)->text() == "Notice to change tax code (P6).")
                list->DoubleClickRow(r);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<efiling::ui::DPS_Summary_WebLayout_frm*>(w); n && n->isVisible())
                return n;
        return nullptr;
    }
};

// The PDF is named in the program's chooser and judged before anything is written: the data folder's
// records, a link to a journal's name not made yet and a pipe are each refused with the reason, the data
// folder left byte for byte as it was; a name outside takes the notice. The print dialog offers printers
// only, so a name typed where "Print to File" would stand is never opened.
TEST_F(NoticePrint, GoesToAPrinterOrAJudgedPdfAndNeverIntoTheDataFolder) {
    const fs::path data = shipped.Folder.Path;
    fs::create_symlink(data / "RestoreUnderWay.dat", outside / "journal.pdf");
    ASSERT_EQ(::mkfifo((outside / "pipe.pdf").c_str(), 0600), 0);
    auto* notice = ReadP6();
    ASSERT_NE(notice, nullptr) << (prompter.History().empty() ? "" : prompter.History().back().Text);
    prompter.Clear();
    const auto before = Contents(data);
    ASSERT_TRUE(before.count("Employee.p07"));

    notice->ToPdfCheck->setChecked(true);
    struct Case {
        fs::path Name;
        bool Refused;
    };
    const Case cases[] = {
        {data / "Employee.p07", true},
        {outside / "journal.pdf", true},
        {outside / "pipe.pdf", true},
        {outside / "notice.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name.string());
        prompter.Clear();
        QString title;
        AnswerFileChooser(QString::fromStdString(c.Name.string()), &title);
        QTest::mouseClick(notice->PrintBtn, Qt::LeftButton);
        EXPECT_EQ(title, "Print to a PDF file");
        EXPECT_EQ(Contents(data), before);
        if (c.Refused) {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Print to a PDF file");
            EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Error);
            EXPECT_NE(prompter.History()[0].Text.find("nothing has been written"), std::string::npos)
                << prompter.History()[0].Text;
            continue;
        }
        EXPECT_TRUE(prompter.History().empty()) << prompter.History().front().Text;
        EXPECT_EQ(outside.Read("notice.pdf").substr(0, 5), "%PDF-");
    }
    EXPECT_TRUE(fs::is_fifo(outside / "pipe.pdf"));
    EXPECT_FALSE(fs::exists(data / "RestoreUnderWay.dat"));

    notice->ToPdfCheck->setChecked(false);
    PrintDialogSeen seen;
    AnswerPrintDialog(QString::fromStdString((outside / "journal.pdf").string()), &seen);
    QTest::mouseClick(notice->PrintBtn, Qt::LeftButton);
    EXPECT_TRUE(seen.Shown);
    EXPECT_FALSE(seen.OfferedFile);
    EXPECT_EQ(Contents(data), before);
    EXPECT_FALSE(fs::exists(data / "RestoreUnderWay.dat"));
}

} // namespace
