/*
 * Opens the payslip design form over an opener window, works it by clicks and keys, and compares
 * the settings file, the settings in use and the opener's label with what was chosen. Open first
 * writes known values to both the file and the session; Stored then reads the file afresh, so the
 * two can be checked apart. One layout number carries paper, address and envelope option together,
 * and most tests turn on how it is taken apart and put back. After a close, ExpectClosed has to
 * run before the next Open in the same test, because it waits for the old form to go and checks
 * that the opener is enabled again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "printing/ui/PrintOutput_PayslipDesign.h"
#include "store/ShippedDataSet.h"

using printing::ui::PrintOutput_PayslipDesign;

namespace {

struct PayslipDesignFixture : ::testing::Test {
    // The application comes before the opener widget.
    QApplication& App = TestApp();
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    QWidget Opener{nullptr, common::ui::ScreenWindowFlags}; // the print screen, a dialog of its own
    // A child of Opener, which deletes it. It reaches the form only when a test passes it to Open.
    QLabel* DesignLabel = new QLabel("unchanged", &Opener);
    QPointer<PrintOutput_PayslipDesign> Form;

    PayslipDesignFixture() {
        CopyShippedDataSet(Folder.Path, "test");
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        Opener.show();
    }
    // A failed assertion can leave the form open. Deleting it here, before the members go, keeps
    // it from outliving the session, prompter and opener it was given. After a normal close the
    // pointer is null and the delete does nothing.
    ~PayslipDesignFixture() override { delete Form.data(); }

    // Stores the layout and its settings in the file and in use, then opens the form over the opener.
    void Open(int layout, int shading = 1, int colour = 0, float vertical = 0, float horizontal = 0,
              QLabel* label = nullptr) {
        auto& p = Session.Practice;
        p.PayslipLayout = static_cast<std::int16_t>(layout);
        p.PrintShading = static_cast<std::int16_t>(shading);
        p.PayslipColour = static_cast<std::int16_t>(colour);
        p.PayslipLabelVerticalOffset = vertical;
        p.PayslipLabelHorizontalOffset = horizontal;
        // File and session are given the same values, so any later difference comes from the form.
        store::WritePracticeSettings(OpenDataSet(Folder.Path), p);
        Form = PrintOutput_PayslipDesign::Open(Session, Prompter, &Opener, label, nullptr);
        QApplication::setActiveWindow(Form);
        // Focus and key checks need the window to be active, and activation can arrive later than
        // the call that asks for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form));
    }
    store::PracticeSettings Stored() const {
        return store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    }
    // Settle comes first because the form is deleted through the event loop, not at the moment it
    // closes.
    void ExpectClosed() {
        Settle();
        EXPECT_TRUE(Form.isNull());
        EXPECT_TRUE(Opener.isEnabled());
    }
    // Index of the chosen envelope option, or -1 when none is chosen, as with the address
    // unticked.
    int CheckedEnvelopeOption() const {
        for (int i = 0; i < 4; ++i)
            if (Form->EnvelopeOption[static_cast<std::size_t>(i)]->isChecked()) return i;
        return -1;
    }
};

TEST_F(PayslipDesignFixture, OpensOnTheStoredLayout) {
    struct Case {
        int Layout;
        int Paper;
        bool Address;
        int Option;
    };
    // The layouts fit 1 + 5 for the second paper + (option + 1) when there is an address. So 5 is
    // the first paper with option 3 (1 + 0 + 4), 8 the second paper with option 1 (1 + 5 + 2), and
    // 6 the second paper without an address. Values outside 1 to 10, here 0 and 11, open as the
    // first paper without an address.
    for (const Case c : {Case{0, 0, false, -1}, Case{11, 0, false, -1}, Case{6, 1, false, -1},
                         Case{5, 0, true, 3}, Case{8, 1, true, 1}}) {
        Open(c.Layout);
        EXPECT_EQ(Form->windowTitle(), "Design of Printed Payslips");
        EXPECT_FALSE(Opener.isEnabled());
        EXPECT_TRUE(Form->OK->hasFocus()) << c.Layout;
        EXPECT_TRUE(Form->PaperOption[static_cast<std::size_t>(c.Paper)]->isChecked()) << c.Layout;
        EXPECT_EQ(Form->PayslipChecks[2]->isChecked(), c.Address) << c.Layout;
        EXPECT_EQ(CheckedEnvelopeOption(), c.Option) << c.Layout;
        EXPECT_EQ(Form->WithEnvelopeFrame->isEnabled(), c.Address) << c.Layout;
        EXPECT_EQ(Form->UpDownFrame->isEnabled(), c.Address) << c.Layout;
        // Without an address the correction boxes are blank, not "0.0".
        EXPECT_EQ(Form->UpDownBox->text().isEmpty(), !c.Address) << c.Layout;
        if (c.Layout == 5) {
            SaveScreenshot(Form, "PrintOutput_PayslipDesign");
            // Unticking and ticking again chooses the stored layout's option again.
            Form->PayslipChecks[2]->click();
            EXPECT_EQ(CheckedEnvelopeOption(), -1);
            EXPECT_FALSE(Form->EnvelopeOption[3]->isEnabled());
            EXPECT_FALSE(Form->updownoption[1]->isChecked());
            EXPECT_FALSE(Form->rightleftbox->isEnabled());
            Form->PayslipChecks[2]->click();
            EXPECT_EQ(CheckedEnvelopeOption(), 3);
            EXPECT_TRUE(Form->updownoption[1]->isChecked()); // 0 reads as "down"
            EXPECT_EQ(Form->UpDownBox->text().trimmed(), "0.0");
        }
        if (c.Layout == 8) {
            EXPECT_EQ(Form->EnvelopeOption[1]->text(),
                      "Label for a C6 envelope (one fold) - envelope label on a separate A5 sheet.");
            SaveScreenshot(Form, "PrintOutput_PayslipDesign_A5");
        }
        Form->Cancel->click();
        ExpectClosed();
    }
    // Cancel stored nothing.
    EXPECT_EQ(Stored().PayslipLayout, 8);
    EXPECT_EQ(DesignLabel->text(), "unchanged");
}

TEST_F(PayslipDesignFixture, SwitchingPaperKeepsTheOptionAndOkStoresIt) {
    // Layout 3 is the first paper with option 1. The same option on the second paper is 1 + 5 + 2
    // = 8, the number expected below.
    Open(3, 1, 0, 0, 0, DesignLabel);
    Form->PaperOption[1]->click();
    EXPECT_EQ(CheckedEnvelopeOption(), 1);
    EXPECT_EQ(Form->EnvelopeOption[0]->text(),
              "Label for a C5 envelope (no folds) - envelope label on a separate A5 sheet.");
    QTest::keyClick(Form, Qt::Key_F2); // F2 is OK, as on every screen
    ExpectClosed();
    EXPECT_EQ(Stored().PayslipLayout, 8);
    // OK has to renew the settings in use as well as the file, or the next printout would still
    // follow the old layout.
    EXPECT_EQ(Session.Practice.PayslipLayout, 8);
    EXPECT_EQ(DesignLabel->text(), "(1 payslip per A5, employee label for C6 envelope on second A5)");
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(PayslipDesignFixture, CorrectionsShowTheirDirectionAndStoreTyped) {
    Open(2, 1, 0, -2.5f, 3);
    EXPECT_TRUE(Form->updownoption[0]->isChecked()); // up
    EXPECT_EQ(Form->UpDownBox->text().trimmed(), "2.5");
    EXPECT_TRUE(Form->rightleftoption[1]->isChecked()); // right
    EXPECT_EQ(Form->rightleftbox->text().trimmed(), "3.0");
    // OK with nothing touched must bring back the same signs and sizes: up with "2.5" is -2.5
    // again.
    Form->OK->click();
    ExpectClosed();
    EXPECT_FLOAT_EQ(Stored().PayslipLabelVerticalOffset, -2.5f);
    EXPECT_FLOAT_EQ(Stored().PayslipLabelHorizontalOffset, 3);

    // Typing: the first key replaces the text, Enter moves on and the value is reformatted; a text that is
    // no number counts as 0.
    Open(2, 1, 0, -2.5f, 3);
    Form->UpDownBox->setFocus();
    // Pending events run before typing, so the box has finished taking the focus and the first key
    // replaces its text.
    Settle();
    QTest::keyClicks(Form->UpDownBox, "7.25");
    QTest::keyClick(Form->UpDownBox, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(Form->rightleftbox->hasFocus());
    // One decimal is kept and a half rounds up: 7.25 becomes 7.3, and that rounded value is what
    // gets stored.
    EXPECT_EQ(Form->UpDownBox->text().trimmed(), "7.3");
    // The form opened on "up" from -2.5. Choosing "down" makes the typed 7.3 positive when it is
    // stored.
    Form->updownoption[1]->click();
    QTest::keyClicks(Form->rightleftbox, "abc");
    QTest::keyClick(Form->rightleftbox, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(Form->OK->hasFocus());
    EXPECT_EQ(Form->rightleftbox->text().trimmed(), "0.0");
    // With a size of 0 the direction makes no difference, so choosing left still stores 0.
    Form->rightleftoption[0]->click();
    Form->OK->click();
    ExpectClosed();
    EXPECT_FLOAT_EQ(Stored().PayslipLabelVerticalOffset, 7.3f);
    EXPECT_FLOAT_EQ(Stored().PayslipLabelHorizontalOffset, 0);
}

// Choosing a paper with the address already ticked chooses the stored layout's option again but keeps the
// corrections as typed; with the address unticked it opens them afresh from the stored values.
TEST_F(PayslipDesignFixture, PaperKeepsTypedCorrections) {
    Open(3, 1, 0, -2.5f, 3);
    Form->UpDownBox->setFocus();
    Settle();
    QTest::keyClicks(Form->UpDownBox, "7");
    QTest::keyClick(Form->UpDownBox, Qt::Key_Return);
    Form->updownoption[1]->click();
    // Moves away from the stored layout's option. The paper click that follows must bring back
    // option 1 of layout 3, so OK stores 8; keeping option 0 would have given 7.
    Form->EnvelopeOption[0]->click();
    Form->PaperOption[1]->click();
    EXPECT_EQ(CheckedEnvelopeOption(), 1);
    EXPECT_TRUE(Form->updownoption[1]->isChecked());
    EXPECT_EQ(Form->UpDownBox->text().trimmed(), "7.0");
    EXPECT_EQ(Form->rightleftbox->text().trimmed(), "3.0");

    Form->OK->click();
    ExpectClosed();
    EXPECT_EQ(Stored().PayslipLayout, 8);
    EXPECT_FLOAT_EQ(Stored().PayslipLabelVerticalOffset, 7);
    EXPECT_FLOAT_EQ(Stored().PayslipLabelHorizontalOffset, 3);

    // Open writes -2.5 and 3 again, replacing the 7 that the first half stored.
    Open(3, 1, 0, -2.5f, 3);
    Form->PayslipChecks[2]->click(); // unticked: the corrections close
    Form->PaperOption[1]->click();   // ticked again by the paper: the stored corrections
    EXPECT_EQ(CheckedEnvelopeOption(), 1);
    EXPECT_TRUE(Form->updownoption[0]->isChecked());
    EXPECT_EQ(Form->UpDownBox->text().trimmed(), "2.5");
    Form->Cancel->click();
    ExpectClosed();
}

// The Help button opens the form's own topic, as F1 does.
TEST_F(PayslipDesignFixture, HelpButtonOpensTheFormsTopic) {
    std::vector<QString> opened;
    // The opener is shared by all screens, not owned by this form. The second function answers
    // whether a topic exists, and both are set before the form opens.
    common::ui::SetHelpOpener([&](const QString& topic) { opened.push_back(topic); },
                              [](const QString& topic) { return topic == "PrintOutput_PayslipDesign"; });
    Open(1);
    EXPECT_TRUE(Form->Help->isEnabled());
    Form->Help->click();
    QTest::keyClick(Form, Qt::Key_F1);
    // Cleared before the test ends, because the first function holds a reference to the local
    // list.
    common::ui::SetHelpOpener({}, {});
    EXPECT_EQ(opened, (std::vector<QString>{"PrintOutput_PayslipDesign", "PrintOutput_PayslipDesign"}));
    Form->Cancel->click();
    ExpectClosed();
}

TEST_F(PayslipDesignFixture, IncompleteChoicesKeepTheFormOpen) {
    Open(1);
    // This ticks the address. Layout 1 has none, so there is no option to choose again, and OK has
    // to refuse.
    Form->PayslipChecks[2]->click(); // layout 1 chooses no option
    Form->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "No address label option chosen");
    EXPECT_EQ(
        Prompter.History()[0].Text,
        "You have opted to include an address on payslips but you have failed to select how the address is "
        "to be printed.\n\nReturn and choose an option for the address label.");
    EXPECT_EQ(Prompter.History()[0].IconShown, platform::Icon::Error);
    for (auto* paper : Form->PaperOption) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is switched off first to reach a state without any paper.
        paper->setAutoExclusive(false);
        paper->setChecked(false);
    }
    Form->OK->click();
    // The envelope option is still missing too, yet the paper message is the last one shown.
    EXPECT_EQ(Prompter.History().back().Title, "No paper size chosen.");
    EXPECT_FALSE(Form.isNull());
    EXPECT_FALSE(Opener.isEnabled());
    EXPECT_TRUE(Form->PayslipChecks[2]->isChecked());
    // Closing the window works like Cancel: the opener is enabled again even though the choices
    // are incomplete.
    Form->close();
    ExpectClosed();
}

TEST_F(PayslipDesignFixture, ColourNeedsShading) {
    // No: the form stays open and nothing is stored.
    Open(1, 0, 0);
    // Ticks colour while shading is stored as 0, the combination that OK asks about.
    Form->PayslipChecks[1]->click();
    Form->PaperOption[1]->click();
    Prompter.QueueAnswer(platform::Answer::No);
    Form->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Colour needs shading option");
    EXPECT_EQ(
        Prompter.History()[0].Text,
        "You have selected to print colour but not selected backgound shading.\n\nShading must be selected "
        "if "
        "colour is to be used.  The shading option is usually set in Setup/Options screen number 1\n\nDo "
        "you want to switch the shading option on now?  Yes or no?");
    EXPECT_EQ(Prompter.History()[0].ButtonsShown, platform::Buttons::YesNo);
    EXPECT_FALSE(Form.isNull());
    // These are the values Open wrote. Neither the colour tick nor the new paper may reach the
    // file after No.
    EXPECT_EQ(Stored().PrintShading, 0);
    EXPECT_EQ(Stored().PayslipColour, 0);
    EXPECT_EQ(Stored().PayslipLayout, 1);

    // Yes: shading on, then the rest stored.
    Prompter.QueueAnswer(platform::Answer::Yes);
    // The form kept its ticks after No, so pressing OK again is enough. Colour on the second paper
    // without an address is stored as layout 6.
    Form->OK->click();
    ExpectClosed();
    EXPECT_EQ(Stored().PrintShading, 1);
    EXPECT_EQ(Stored().PayslipColour, 1);
    EXPECT_EQ(Stored().PayslipLayout, 6);
}

TEST_F(PayslipDesignFixture, DefaultSettingsStoreLayoutOneAndKeepCorrections) {
    // Paper, address, shading and colour all start away from the defaults, so each change can be
    // seen: 9 is the second paper with option 2 (1 + 5 + 3).
    Open(9, 0, 1, 4, -6);
    Form->Default->click();
    EXPECT_TRUE(Form->PaperOption[0]->isChecked());
    EXPECT_FALSE(Form->PayslipChecks[2]->isChecked());
    EXPECT_EQ(Stored().PayslipLayout, 9); // nothing stored until OK
    Form->OK->click();
    ExpectClosed();
    const auto s = Stored();
    EXPECT_EQ(s.PayslipLayout, 1);
    EXPECT_EQ(s.PrintShading, 1);
    EXPECT_EQ(s.PayslipColour, 0);
    // Default unticks the address, and the form shows blank boxes without one. OK must not read a
    // blank as 0 here, or the stored 4 and -6 would be lost.
    EXPECT_FLOAT_EQ(s.PayslipLabelVerticalOffset, 4);
    EXPECT_FLOAT_EQ(s.PayslipLabelHorizontalOffset, -6);
    EXPECT_EQ(DesignLabel->text(), "unchanged"); // opened without the print menu's label
}

// A settings file that cannot be written is reported; the settings in use stay as they were and the form
// stays open.
TEST_F(PayslipDesignFixture, AFailedWriteChangesNothing) {
    Open(2);
    Form->PaperOption[1]->click();
    const auto file = Folder.Path / "Pract07.dat";
    std::filesystem::remove(file);
    // A directory under the file's name makes opening it for writing fail whatever rights the user
    // has, which a read-only file would not ensure.
    std::filesystem::create_directory(file); // cannot be written as a file
    Form->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error");
    // The form had the second paper with option 0, which is layout 7. The session still holds 2,
    // so the settings in use may change only once the write has succeeded.
    EXPECT_EQ(Session.Practice.PayslipLayout, 2);
    EXPECT_FALSE(Form.isNull());
    EXPECT_FALSE(Opener.isEnabled());
    Form->Cancel->click();
    ExpectClosed();
}

// The print menu's "Design of Payslip" opens the form over the menu; OK renews the card's description.
TEST_F(PayslipDesignFixture, OpensFromThePrintMenu) {
    // Open is not used in this test, so the starting layout is the one in the shipped settings.
    // The clicks below rely on it having the first paper and no address.
    printing::ui::PrintMenuContext context{Session, Prompter, {}, {}, {}, {}, nullptr};
    printing::ui::PrintOutput_Mainfrm menu(context);
    menu.Opening();
    menu.show();
    menu.tab1->setCurrentIndex(1);
    ASSERT_TRUE(menu.DesignPayslips->isEnabled());
    // The click returns while the form is still open, so the test can go on to work the form
    // itself.
    menu.DesignPayslips->click();
    QPointer<PrintOutput_PayslipDesign> form;
    // The menu makes the form and gives no pointer to it, so it is looked up among the top-level
    // windows. The visible check passes over any that is hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<PrintOutput_PayslipDesign*>(w); f && f->isVisible()) form = f;
    ASSERT_FALSE(form.isNull());
    // Kept in the fixture so that its destructor removes the form if an assertion ends the test
    // early.
    Form = form;
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(form->isEnabled());
    form->PayslipChecks[2]->click();
    form->EnvelopeOption[2]->click();
    form->OK->click();
    // Checked without Settle: the menu has to be enabled by the time OK returns, not only once the
    // form has been deleted.
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(menu.PayslipDesignLabel->text(),
              "(2 payslips per A4, employee label on the back for C5 envelope)");
    // First paper with option 2: 1 + 0 + 3 = 4.
    EXPECT_EQ(Stored().PayslipLayout, 4);
}

} // namespace
