// "Produce a P45" driven by the keyboard: the stored corrections shown, typed ones stored before every
// print, the sheet asked for before the printer, and the leaver's figures moved by the corrections.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../RecordedText.h"
#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "platform/DocumentSeries.h"
#include "printing/ui/PrintOutput_P45Frm.h"
#include "store/ShippedDataSet.h"

using printing::ui::PrintOutput_P45Frm;

namespace {

// Folder comes before Session because the data set is opened on its path. The data files are
// copied in only in the constructor body, so nothing is read through Session before then.
struct P45Screen : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingCanvas Printer;
    int PrintersChosen = 0;
    int GivenBack = 0;

    P45Screen() {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        // These two values go only into the settings in use. The constructor does not write them
        // to the file.
        Session.Practice.TaxOfficeNumber = "123";
        Session.Practice.EmployerPAYEReference = "AB456";
        auto& e = Session.CurrentEmployee;
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = 1;
        e.Forename.Set("Ann");
        e.Surname.Set("Baker");
        e.TaxCode.Set("522L");
        e.LeavingDate.Set("31/10/2007");
        Session.CurrentEmployeeNumber = 5;
        // The same record is held as CurrentEmployee and written as employee 5, so the screen
        // finds the same person whether it looks in the session or in the data.
        Session.Data.WriteEmployeeRecord(5, e);
        store::TotalsRecord t = store::BlankTotals();
        store::SetInUse(t.InUse, true);
        t.TaxablePayToDate = 8123.45;
        t.TaxToDate = 1210.5f;
        Session.Data.WriteEmployeeTotals(5, 7, t);
    }

    // Sets the corrections in the session but not in the file, so a value later read from the file
    // shows that the screen itself wrote it. The QPointer turns null when the screen is deleted.
    QPointer<PrintOutput_P45Frm> Open(float vertical, float horizontal) {
        Session.Practice.FormVerticalOffset = vertical;
        Session.Practice.FormHorizontalOffset = horizontal;
        printing::ui::PrintMenuContext context{
            Session,
            Prompter,
            {},
            [this](QWidget*, bool toPdf) -> std::unique_ptr<platform::PrintCanvas> {
                EXPECT_FALSE(toPdf);
                ++PrintersChosen;
                // The screen owns this canvas, but the calls end up in Printer, which the fixture
                // keeps and can still read after printing.
                return std::make_unique<platform::DocumentSeries>(Printer);
            },
            {},
            {},
            nullptr};
        auto* screen = new PrintOutput_P45Frm(context, [this] { ++GivenBack; });
        // A fixed date keeps the expected text on the sheet independent of the day the test runs.
        screen->Today = [] { return std::string("14/12/2007"); };
        screen->show();
        // Qt gives keyboard focus only within the active window, so the hasFocus checks depend on
        // this.
        QApplication::setActiveWindow(screen);
        return screen;
    }
    // Texts of the first page. With nothing printed the list is empty, which avoids calling
    // front() on an empty vector.
    std::vector<platform::PrintCall> Texts() const {
        const auto pages = PagesOf(Printer);
        return pages.empty() ? std::vector<platform::PrintCall>{} : pages.front().Texts;
    }
};

// The sign of a correction becomes an option and the box shows only its size: vertical -1.5 loads
// as option 0 with "1.5", 4.0 as option 1 with "4.0". Zero counts as positive and takes option 1.
struct Stored {
    float Vertical, Horizontal;
    int UpDown, RightLeft; // the option chosen on loading
    const char *UpDownText, *RightLeftText;
};

class P45ScreenLoading : public P45Screen, public ::testing::WithParamInterface<Stored> {};

TEST_P(P45ScreenLoading, ShowsTheStoredCorrectionsAsDirectionAndSize) {
    const Stored s = GetParam();
    QPointer<PrintOutput_P45Frm> screen = Open(s.Vertical, s.Horizontal);
    EXPECT_EQ(screen->windowTitle(), "Print a P45 for Ann Baker");
    EXPECT_TRUE(screen->updownoption[static_cast<std::size_t>(s.UpDown)]->isChecked());
    EXPECT_TRUE(screen->rightleftoption[static_cast<std::size_t>(s.RightLeft)]->isChecked());
    EXPECT_EQ(screen->UpDownBox->text().trimmed(), s.UpDownText);
    EXPECT_EQ(screen->rightleftbox->text().trimmed(), s.RightLeftText);
    // Option and box together must give the signed value back, so "1.5" with option 0 reads as
    // -1.5 again.
    EXPECT_FLOAT_EQ(screen->VerticalCorrection(), s.Vertical);
    EXPECT_FLOAT_EQ(screen->HorizontalCorrection(), s.Horizontal);
    if (s.Vertical < 0) SaveScreenshot(screen, "PrintOutput_P45Frm");
    screen->close();
}

INSTANTIATE_TEST_SUITE_P(Corrections, P45ScreenLoading,
                         ::testing::Values(Stored{-1.5f, 2.0f, 0, 1, "1.5", "2.0"},
                                           Stored{0.0f, -3.2f, 1, 0, "0.0", "3.2"},
                                           Stored{4.0f, 0.0f, 1, 1, "4.0", "0.0"}));

TEST_F(P45Screen, TypedCorrectionsAreStoredAndMoveSheetOne) {
    QPointer<PrintOutput_P45Frm> screen = Open(0, 0);
    // Up by 2, then right by 3, by keys alone: Enter runs from box to box and on to Check Alignment.
    screen->updownoption[0]->setChecked(true);
    screen->UpDownBox->setFocus();
    QTest::keyClicks(screen->UpDownBox, "2");
    QTest::keyClick(screen->UpDownBox, Qt::Key_Return);
    EXPECT_TRUE(screen->rightleftbox->hasFocus());
    // The typed 2 has replaced the loaded text, and Enter has put it into the one-decimal form.
    EXPECT_EQ(screen->UpDownBox->text().trimmed(), "2.0");
    QTest::keyClicks(screen->rightleftbox, "3");
    QTest::keyClick(screen->rightleftbox, Qt::Key_Return);
    EXPECT_TRUE(screen->Align->hasFocus());
    // Tab leaves this button because Enter on a button presses it, as it does on Print1 below.
    QTest::keyClick(screen->Align, Qt::Key_Tab);
    ASSERT_TRUE(screen->Print1->hasFocus());

    // The answer must be queued first, since the question is asked while the key click is being
    // handled.
    Prompter.QueueAnswer(platform::Answer::Ok);
    QTest::keyClick(screen->Print1, Qt::Key_Return);
    // Asked once, before the printer was chosen; the printout's own question is not asked again.
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Place sheet 1 in printer");
    EXPECT_EQ(PrintersChosen, 1);
    // Read afresh from the file. The screen was opened with 0 and 0, so -2 for up and 3 for right
    // can only come from typing.
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    EXPECT_FLOAT_EQ(stored.FormVerticalOffset, -2.0f);
    EXPECT_FLOAT_EQ(stored.FormHorizontalOffset, 3.0f);

    const auto t = Texts();
    // The sheet carries two copies, 134 apart across the page. Right by 3 adds to the first
    // coordinate and up by 2 takes from the second, so the second copy's surname is at 61 + 134 +
    // 3 = 198 and 31.8 - 2 = 29.8.
    for (double copy : {0.0, 134.0}) {
        EXPECT_EQ(TextAtOr(t, 61.0 + copy + 3, 31.8 - 2), "BAKER");
        EXPECT_EQ(TextAtOr(t, 131.0 + copy + 3, 65.4 - 2), "7"); // the last totals are month 7's
    }
    EXPECT_EQ(TextAtOr(t, 61.0 + 3, 151.9 - 2), "14/12/2007"); // the date on part 1 only
    EXPECT_EQ(TextAt(t, 61.0 + 134 + 3, 151.9 - 2), nullptr);
    screen->close();
}

TEST_F(P45Screen, CancelOnTheSheetQuestionPrintsNothingButKeepsTheCorrections) {
    QPointer<PrintOutput_P45Frm> screen = Open(1.0f, 1.0f);
    screen->rightleftoption[0]->setChecked(true);
    // Set without Enter or a change of focus, so PrintPage has to take the text from the box
    // itself.
    screen->rightleftbox->setText("7.5");
    Prompter.QueueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(screen->PrintPage(printing::P45Page::Alignment));
    EXPECT_EQ(Prompter.History().back().Title, "Check printer alignment");
    EXPECT_EQ(PrintersChosen, 0);
    EXPECT_TRUE(Printer.Calls().empty());
    // Storing comes before the question, so Cancel does not undo it. Option 0 makes the 7.5
    // negative, in the file and in the session alike.
    EXPECT_FLOAT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings.FormHorizontalOffset,
                    -7.5f);
    EXPECT_FLOAT_EQ(Session.Practice.FormHorizontalOffset, -7.5f);
    screen->close();
}

TEST_F(P45Screen, EscapeClosesAndGivesTheOpenerBackOnce) {
    QPointer<PrintOutput_P45Frm> screen = Open(0, 0);
    QTest::keyClick(screen, Qt::Key_Escape);
    // Lets the pending deletion run, after which the QPointer is null. The count of 1 would also
    // catch a second call made while the screen is being destroyed.
    Settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(GivenBack, 1);
}

} // namespace
