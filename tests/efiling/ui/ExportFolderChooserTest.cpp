// The compliance file's folder chooser: where it opens, the floppy drive waiting for its disc, an
// unreadable drive sending it back to the drive it opened on, and OK handing the folder back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "efiling/ComplianceFile.h"
#include "efiling/ui/Browse_ComplianceFile.h"

using common::ui::ChooserDrive;
using efiling::ui::Browse_ComplianceFile;
using platform::Answer;

namespace {

// Puts the floppy disc in the drive when the question has been asked `at` times.
struct DiscInserted : platform::ScriptedPrompter {
    int At = 0, Asked = 0;
    std::filesystem::path Floppy;
    Answer Ask(const std::string& title, const std::string& text, platform::Icon icon,
               platform::Buttons buttons, Answer defaultButton) override {
        if (++Asked == At) std::filesystem::create_directories(Floppy);
        return ScriptedPrompter::Ask(title, text, icon, buttons, defaultButton);
    }
};

struct ComplianceChooser : ::testing::Test {
    TempFolder Folder;
    DiscInserted prompter;
    common::ScreenGeometry geometry;
    ComplianceChooser() {
        TestApp();
        prompter.Floppy = Folder / "floppy";
        std::filesystem::create_directories(Folder / "disc1" / "payroll");
        std::filesystem::create_directories(Folder / "disc2");
    }
    QString P(const std::string& name) const { return QString::fromStdString((Folder / name).string()); }
    // A:, two readable discs and one that cannot be read.
    std::vector<ChooserDrive> Drives() const {
        return {{"A:", P("floppy"), true},
                {"C:", P("disc1"), false},
                {"D:", P("disc2"), false},
                {"E:", P("gone"), false}};
    }
};

} // namespace

TEST_F(ComplianceChooser, OpensOnTheFolderOrFallsBackWhenItIsGone) {
    const struct {
        std::string Folder;
        const char* Drive;
        std::string Shown;
        bool FellBack;
    } cases[] = {{"disc1/payroll", "C:", "disc1/payroll", false},
                 {"disc1/nowhere", "D:", "disc2", true},
                 {"floppy", "D:", "disc2", true}}; // no disc in the drive
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        Browse_ComplianceFile chooser(prompter, geometry, Drives(), P(c.Folder), P("disc2"), nullptr);
        EXPECT_EQ(chooser.windowTitle(), "Select a Folder (Directory)");
        EXPECT_EQ(chooser.DriveCombo->currentText(), c.Drive);
        EXPECT_EQ(chooser.Folder(), P(c.Shown));
        EXPECT_EQ(chooser.FellBack, c.FellBack);
        if (!c.FellBack) SaveScreenshot(&chooser, "Browse_ComplianceFile");
    }
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(ComplianceChooser, AnUnreadableDriveSaysSoAndGoesBackToTheDriveItOpenedOn) {
    Browse_ComplianceFile chooser(prompter, geometry, Drives(), P("disc1/payroll"), P("disc2"), nullptr);
    chooser.ChooseDrive(2); // D:, readable
    EXPECT_EQ(chooser.Folder(), P("disc2"));
    chooser.ChooseDrive(3); // E:
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Drive not available.");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Error);
    EXPECT_EQ(chooser.DriveCombo->currentText(), "C:");
    EXPECT_EQ(chooser.Folder(), P("disc1"));
}

TEST_F(ComplianceChooser, TheFloppyDriveAsksForItsDiscUntilOneIsInOrCancel) {
    {
        // Cancel closes the chooser as its Cancel button does.
        Browse_ComplianceFile chooser(prompter, geometry, Drives(), P("disc1"), P("disc2"), nullptr);
        prompter.QueueAnswer(Answer::Cancel);
        chooser.ChooseDrive(0);
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "Floppy is required to continue");
        EXPECT_EQ(prompter.History()[0].ButtonsShown, platform::Buttons::OkCancel);
        EXPECT_EQ(chooser.result(), QDialog::Rejected);
        EXPECT_TRUE(chooser.Chosen().isEmpty());
    }
    prompter.Clear();
    prompter.Asked = 0;
    prompter.At = 2; // the disc goes in while the second question is up
    Browse_ComplianceFile chooser(prompter, geometry, Drives(), P("disc1"), P("disc2"), nullptr);
    prompter.QueueAnswer(Answer::Ok);
    prompter.QueueAnswer(Answer::Ok);
    chooser.ChooseDrive(0);
    EXPECT_EQ(prompter.History().size(), 2u);
    EXPECT_EQ(chooser.DriveCombo->currentText(), "A:");
    QTest::mouseClick(chooser.OK, Qt::LeftButton);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.Chosen(), P("floppy"));
    // The last page then names the place as the floppy drive.
    EXPECT_EQ(efiling::ComplianceFilePlace(chooser.Chosen().toStdString(), (Folder / "floppy").string()),
              "The Floppy Drive.");
    EXPECT_EQ(efiling::ComplianceFilePlace(P("disc1").toStdString(), (Folder / "floppy").string()),
              P("disc1").toStdString());
}
