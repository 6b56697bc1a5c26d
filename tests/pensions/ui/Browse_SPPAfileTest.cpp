// The SPPA file's folder chooser: an unreadable drive is only reported, and OK refuses the floppy drive.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "pensions/ui/Browse_SPPAfile.h"

using pensions::ui::Browse_SPPAfile;

// Drives the folder chooser through one run over two listed drives: A:, whose folder does not
// exist, and C:, whose folder does. ChooseDrive and clicks on OK go in, and the prompter's history
// and the dialog result show what came of them.
TEST(SPPAFolderChooser, TheFloppyIsReportedOnceAndRefusedOnOk) {
    TestApp();
    TempFolder folder;
    std::filesystem::create_directories(folder / "disc1" / "out");
    const auto p = [&](const std::string& name) { return QString::fromStdString((folder / name).string()); };
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    Browse_SPPAfile chooser(prompter, geometry, {{"A:", p("floppy"), true}, {"C:", p("disc1"), false}},
                            p("disc1/out"), p("disc1"), nullptr);
    EXPECT_EQ(chooser.windowTitle(), "Select a Folder (Directory)");
    SaveScreenshot(&chooser, "Browse_SPPAfile");
    chooser.ChooseDrive(0); // no disc
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Drive not available");
    EXPECT_EQ(chooser.DriveCombo->currentText(), "A:"); // the list stays where it is
    // The failed drive leaves the folder alone, though the drive list now shows A:.
    EXPECT_EQ(chooser.Folder(), p("disc1/out"));
    QTest::mouseClick(chooser.OK, Qt::LeftButton);
    ASSERT_EQ(prompter.History().size(), 2u);
    EXPECT_EQ(prompter.History()[1].Title, "Floppy is not supported this year.");
    // OK goes by the drive shown, so it refuses even though the folder is still the readable
    // disc1/out.
    EXPECT_NE(chooser.result(), QDialog::Accepted);
    chooser.ChooseDrive(1);
    QTest::mouseClick(chooser.OK, Qt::LeftButton);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // Picking C: moves from disc1/out to the drive's own folder, and that is what OK returns.
    EXPECT_EQ(chooser.Chosen(), p("disc1"));
}
