/*
 * Drives the leaving date screen through its widgets and keys, and checks what it shows, what it
 * asks and what ends up in the employee records. LeavingScreen writes two employees before each of
 * its cases; Open then builds the screen, a row of the list chooses the employee, and OK or Cancel
 * ends the visit. Prompter stands in for message boxes: a case queues its answer before the click
 * that asks, and the history grows until Clear. One case opens no screen and prints the staff list
 * to a PDF instead.
 */
#include <QPointer>
#include <QTest>

#include "PrintJobDefaults.h"
#include "SubScreenFixture.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "employees/EmployeeLists.h"
#include "employees/ui/Employee_LeavingDateFrm.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "platform/qt/QtPrintCanvas.h"

using employees::ui::Employee_LeavingDateFrm;
using platform::Answer;

namespace {

struct LeavingScreen : SubScreenFixture {
    // QPointer turns null when the widget is destroyed, so EXPECT_FALSE(Screen) checks that the
    // screen has really gone, and the delete in the destructor does nothing after a screen that
    // has closed itself.
    QPointer<Employee_LeavingDateFrm> Screen;
    // A screen a case leaves open holds that case's session: it goes with the case.
    ~LeavingScreen() override { delete Screen.data(); }

    // Leaves a gap in the numbers: Ann is employee 2 and Bob, who has already left, is employee 5,
    // so a list row can't be mistaken for an employee number. r is a copy, which is why clearing
    // the session's current employee afterwards leaves both written records whole.
    LeavingScreen() {
        auto r = Session.CurrentEmployee;
        Session.Data.WriteEmployeeRecord(2, r);
        r.Forename.Set("Bob");
        r.LeavingDate.SetRight("30/04/2007");
        Session.Data.WriteEmployeeRecord(5, r);
        store::ClearEmployeeRecord(Session.CurrentEmployee);
    }
    void Open() {
        auto link = Link();
        link.Mode = employees::ui::EmployeeScreenMode::Leaver;
        Screen = new Employee_LeavingDateFrm(link);
        Show(Screen);
    }
    // Stores a month that is blank but for its in-use mark, which is enough for the screen to
    // count it as a payslip.
    void Payslip(int employee, int period) {
        store::MonthlyRecord m;
        store::SetInUse(m.InUse, true);
        Session.Data.WriteMonthlyRecord(employee, period, m);
    }
};

} // namespace

TEST_F(LeavingScreen, ListsEveryoneWithLeaversInParentheses) {
    Open();
    ASSERT_EQ(Screen->LeaveCombo->count(), 2);
    EXPECT_EQ(Screen->LeaveCombo->itemText(0), "Ann Smith");
    EXPECT_EQ(Screen->LeaveCombo->itemText(1), "(Bob Smith)");
    // Row 0 stands for employee 2 and row 1 for employee 5; the choice below relies on this order.
    EXPECT_EQ(Screen->EmployeeListNumbers(), (std::vector<int>{2, 5}));
    SaveScreenshot(Screen, "Employee_LeavingDateFrm_list");
    Screen->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{"No employee selected"});

    // Setting the index from code would not raise activated, which Qt keeps for a user's choice,
    // so the signal is emitted by hand. Row 1 leads to employee 5.
    emit Screen->LeaveCombo->activated(1);
    EXPECT_EQ(Session.CurrentEmployeeNumber, 5);
    EXPECT_FALSE(Screen->LeaveCombo->isVisible());
    EXPECT_EQ(Screen->LeaveText->text().trimmed(), "Bob Smith");
    EXPECT_EQ(Screen->LeavingDate->text().trimmed(), "30/04/2007");
    EXPECT_TRUE(Screen->Remove->isEnabled());
    Screen->Remove->click();
    EXPECT_TRUE(Screen->LeavingDate->text().trimmed().isEmpty());
    EXPECT_FALSE(Screen->Remove->isEnabled()); // nothing left to remove
    Screen->OK->click();
    // Lets pending events run, so that the closed screen is destroyed before the pointer is
    // tested.
    Settle();
    EXPECT_FALSE(Screen);
    EXPECT_TRUE(Session.Data.ReadEmployeeRecord(5).LeavingDate.IsBlank());
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}

TEST_F(LeavingScreen, KeysOpenTheListInsteadOfTakingTheFirstName) {
    Open();
    Screen->OK->setFocus();
    QTest::keyClick(Screen, Qt::Key_E, Qt::AltModifier);
    // The list drops once the focus has settled on the box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Screen->LeaveCombo->view()->isVisible(); }, 5000));
    EXPECT_EQ(Screen->LeaveCombo->view()->currentIndex().row(), 0) << "no name is marked in the list";
    Screen->LeaveCombo->hidePopup();
    // With the list closed, an ordinary combo box would move to another name on Down. Here the key
    // has to bring the list up again and leave the choice open.
    QTest::keyClick(Screen->LeaveCombo, Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Screen->LeaveCombo->isVisible()) << "Down took a name without the list being shown";
    EXPECT_TRUE(Screen->LeaveCombo->view()->isVisible());
    // The mark starts on row 0, so one Down moves it to row 1 and Return takes Bob, employee 5.
    QTest::keyClick(Screen->LeaveCombo->view(), Qt::Key_Down);
    QTest::keyClick(Screen->LeaveCombo->view(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Session.CurrentEmployeeNumber, 5);
    EXPECT_FALSE(Screen->LeaveCombo->isVisible());
}

TEST_F(LeavingScreen, DateIsStoredAndWrittenAtOnce) {
    Open();
    emit Screen->LeaveCombo->activated(0);
    EXPECT_FALSE(Screen->Remove->isEnabled());
    // The short form is completed when the box is left for OK: 15/6/07 becomes 15/06/2007, with
    // the month padded and the century added.
    Type(Screen->LeavingDate, "15/6/07", Screen->OK);
    EXPECT_EQ(Screen->LeavingDate->text().trimmed(), "15/06/2007");
    EXPECT_TRUE(Screen->Remove->isEnabled());
    SaveScreenshot(Screen, "Employee_LeavingDateFrm");
    Screen->OK->click();
    Settle();
    EXPECT_FALSE(Screen);
    EXPECT_EQ(Session.Data.ReadEmployeeRecord(2).LeavingDate.Str(), "15/06/2007");
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(LeavingScreen, PayslipsAfterTheDateKeepTheScreenOpen) {
    // Tax periods start on the 6th and are counted from April, so 15 June falls in period 3.
    // Periods 4 and 5 are the July and August ones named in the message, both after the leaving
    // date.
    Payslip(2, 4);
    Payslip(2, 5);
    Open();
    emit Screen->LeaveCombo->activated(0);
    Screen->LeavingDate->setText("15/06/2007");
    Screen->OK->click();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Payslips in tax periods after the leaving date."});
    EXPECT_NE(Prompter.History()[0].Text.find("July and August tax periods."), std::string::npos);
    ASSERT_TRUE(Screen);
    // The refusal comes before anything is written, so the stored record still has no leaving
    // date.
    EXPECT_TRUE(Session.Data.ReadEmployeeRecord(2).LeavingDate.IsBlank());
    Screen->Cancel->click(); // box and record agree: no question
    Settle();
    EXPECT_FALSE(Screen);
    EXPECT_EQ(Titles().size(), 1u);
}

TEST_F(LeavingScreen, CancelAsksAboutAnAddedDateAndBadDatesAreRefused) {
    Open();
    emit Screen->LeaveCombo->activated(0);
    // February has no 31st day, so the text has the right shape but is no date: it brings the
    // format message and the box is emptied.
    Type(Screen->LeavingDate, "31/02/2007", Screen->OK);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Error in Date Format"});
    EXPECT_TRUE(Screen->LeavingDate->text().isEmpty());
    EXPECT_FALSE(Screen->Remove->isEnabled()); // the refused date was taken away
    Type(Screen->LeavingDate, "1a/2", Screen->OK);
    EXPECT_EQ(Titles().size(), 2u); // the characters' own message
    Prompter.Clear();
    Screen->LeavingDate->setText("01/07/2007");
    // The answer must be waiting before the click, because the question is asked while the click
    // is being handled. No keeps the screen open with its date; Yes, further down, closes it and
    // leaves the record blank.
    Prompter.QueueAnswer(Answer::No);
    Screen->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{"CANCEl will lose the leaving date."});
    ASSERT_TRUE(Screen);
    Prompter.QueueAnswer(Answer::Yes);
    Screen->Cancel->click();
    Settle();
    EXPECT_FALSE(Screen);
    EXPECT_TRUE(Session.Data.ReadEmployeeRecord(2).LeavingDate.IsBlank());
}

TEST_F(SubScreenFixture, StaffListWrittenToAPdf) {
    auto r = Session.CurrentEmployee;
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].Title.Set("Receptionist");
    r.Posts[0].MonthlySalary = 1000;
    r.Posts[0].HoursPerWeek = 37.5f;
    r.TaxCode.Set("522L");
    r.NINumber.Set("AB123456C");
    Session.Practice.BudgetNames[0] = "No budget";
    // One record is reused with a new surname each time. 53 employees are two more than the 51
    // rows of the first page, so the list has to run on to a second.
    for (int e = 1; e <= 53; ++e) {
        r.Surname.SetRight("Staff" + std::to_string(e));
        Session.Data.WriteEmployeeRecord(e, r);
    }
    const auto file = Folder / "staff.pdf";
    {
        // The inner block ends the print job and the canvas before the file is read back. Job is
        // declared last and so is destroyed first, while the canvas it draws on still exists.
        platform::PdfCanvas canvas(platform::ChosenFileWriter(file));
        common::PrintJob job(canvas, Prompter, NewPracticePrint, Unwatched());
        ASSERT_TRUE(employees::PrintEmployeeListDocument(job, Session.Data, Session.Practice,
                                                         employees::EmployeeListDocument::StaffList, 0, true,
                                                         employees::PrintStampOf(1, 5, 2007, 9, 30)));
    }
    const std::string pdf = Folder.Read("staff.pdf");
    // A PDF starts with this mark, and the page tree's Count entry, looked for next, gives the
    // number of pages.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos); // 51 rows, then a second page
    // Kept beside the screenshots, to be looked at.
    QDir().mkpath(qEnvironmentVariable("SCREENSHOT_DIR", PAYROLL_SCREENSHOT_DIR));
    // Without overwrite_existing the copy would throw on the second run, when the earlier list is
    // already there.
    std::filesystem::copy_file(file,
                               qEnvironmentVariable("SCREENSHOT_DIR", PAYROLL_SCREENSHOT_DIR).toStdString() +
                                   "/staff-list.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}

// Opened from the main menu the screen has no opener's help: its Help button uses the program's help,
// as F1 does.
TEST_F(LeavingScreen, HelpButtonOpensTheProgramsHelp) {
    QStringList opened;
    // The opener is shared by the whole program, not held by the screen. The first function
    // records the topic asked for; the second tells which topics have help, here just this
    // screen's.
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic == "Employee_LeavingDateFrm"; });
    Open();
    EXPECT_TRUE(Screen->Help->isEnabled());
    Screen->Help->click();
    EXPECT_EQ(opened, QStringList{"Employee_LeavingDateFrm"});
    // The recording function refers to the local list opened, so it must be taken out before the
    // case ends. A failed EXPECT above does not return, so this line is still reached.
    common::ui::SetHelpOpener({}, {});
}

// A click on the photograph shows it enlarged; the screen is disabled until that closes.
TEST_F(LeavingScreen, PhotographClickShowsItEnlarged) {
    auto r = Session.Data.ReadEmployeeRecord(2);
    r.PhotoNumber = 1;
    Session.Data.WriteEmployeeRecord(2, r);
    const auto folder = Session.Data.Path() / "Photographs";
    std::filesystem::create_directories(folder);
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(QColor(90, 120, 200));
    // Without a picture on disk there would be nothing to click, so the case stops here if saving
    // fails.
    ASSERT_TRUE(photo.save(QString::fromStdString((folder / "photo002.jpg").string())));
    Open();
    emit Screen->LeaveCombo->activated(0);
    ASSERT_TRUE(Screen->EmployeePicture->isVisible());
    QTest::mouseClick(Screen->EmployeePicture, Qt::LeftButton);
    employees::ui::Employee_BigPictureFrm* big = nullptr;
    // The enlarged picture is a window of its own, so it is looked for among the application's
    // top-level windows; hidden ones are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<employees::ui::Employee_BigPictureFrm*>(w); b && b->isVisible()) big = b;
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(Screen->isEnabled());
    QTest::mouseClick(big->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Screen->isEnabled());
}

// The chosen name stands where the list stood, level with the leaving date, 2400 x 300 twips (15 twips
// to the pixel at 96 dots to the inch).
TEST_F(LeavingScreen, ChosenNameStandsInTheListsPlaceLevelWithTheDate) {
    Open();
    // The sizes below divide twips by 15, which holds at 96 dots to the inch only: 1440 twips to
    // the inch / 96 = 15. So 2400 x 300 twips make 160 x 20 pixels.
    ASSERT_EQ(Screen->logicalDpiX(), 96);
    // Measured before the choice, since choosing a name hides the list. Both positions are mapped
    // to the screen, so it doesn't matter which parent each widget has.
    const QPoint list = Screen->LeaveCombo->mapTo(Screen, QPoint(0, 0));
    emit Screen->LeaveCombo->activated(0);
    Settle();
    ASSERT_TRUE(Screen->LeaveText->isVisible());
    const QPoint name = Screen->LeaveText->mapTo(Screen, QPoint(0, 0));
    EXPECT_NEAR(name.x(), list.x(), 1);
    EXPECT_NEAR(name.y(), Screen->LeavingDate->mapTo(Screen, QPoint(0, 0)).y(), 1);
    EXPECT_NEAR(Screen->LeaveText->width(), 2400 / 15.0, 1.0);
    EXPECT_NEAR(Screen->LeaveText->height(), 300 / 15.0, 1.0);
}

// The calendar button stands 1290 twips right of and 45 twips below the date box's top-left corner.
TEST_F(LeavingScreen, CalendarButtonStandsAtItsPlaceBesideTheDate) {
    Open();
    const QPoint box = Screen->LeavingDate->mapTo(Screen, QPoint(0, 0));
    const QPoint button = Screen->CalendarButton1->mapTo(Screen, QPoint(0, 0));
    // At 96 dots to the inch 1290 twips are 86 pixels and 45 twips are 3; one pixel is allowed for
    // rounding.
    EXPECT_NEAR(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, Screen), 1);
    EXPECT_NEAR(button.y() - box.y(), common::ui::TwipsToPixelsY(45, Screen), 1);
    // The row stays the height of its box: the caption stands level with it.
    for (auto* label : Screen->findChildren<QLabel*>()) {
        // The ampersand marks the access key and is part of the label's text, though it isn't
        // drawn.
        if (label->text() != "&Leaving Date") continue;
        EXPECT_NEAR(label->mapTo(Screen, label->rect().center()).y(),
                    Screen->LeavingDate->mapTo(Screen, Screen->LeavingDate->rect().center()).y(), 3);
    }
}

// By keys alone under a window manager: the leaving date refuses a day that is no date however the clerk
// goes on from it, takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(LeavingScreen, TheDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    Open();
    emit Screen->LeaveCombo->activated(0);
    // Row 0 is Ann, who has no leaving date, so the box is blank when the keys start.
    date_box_keys::CheckLeavingByKeys(
        {.Box = Screen->LeavingDate, .Cancel = Screen->Cancel, .Good = "15/06/2007"}, Prompter);
}
