// The HMRC notice screens against the stand-in DPS service over verified TLS: five notices fetched,
// listed newest first, a P6 read, printed to PDF and applied; the outcome, refresh and loading screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "efiling/ui/DPS_FailureFrm.h"
#include "efiling/ui/DPS_Loadingfrm.h"
#include "efiling/ui/DPS_RefreshListFrm.h"
#include "efiling/ui/DPS_SuccessFrm.h"
#include "efiling/ui/DPS_Summary_Table_Frm.h"
#include "efiling/ui/DPS_Summary_WebLayout_frm.h"
#include "platform/FileSystem.h"
#include "platform/qt/QtPrintCanvas.h"
#include "standin/StandInGateway.h"
#include "store/OutputFile.h"

using namespace efiling::ui;
using platform::Answer;

namespace {

struct DpsScreens : ::testing::Test {
    TempFolder configHome;
    TempFolder folder;
    TempFolder outside; // printouts go outside the data folder
    store::Session session{OpenDataSet(folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    std::unique_ptr<standin::StandInGateway> service;
    int backToMenu = 0;
    std::string pdf;

    DpsScreens() {
        TestApp();
        setenv("XDG_CONFIG_HOME", configHome.Path.c_str(), 1);
        platform::SetFlushToDisk(false);
        geometry.ScreenWidth = 15360;
        geometry.ScreenHeight = 11520;
        geometry.ScreenCentreX = 7680;
        geometry.ScreenCentreY = 5760;
        standin::MakeCertificate(folder / "certs");
        session.Practice = store::DefaultPracticeSettings(folder.Path);
        session.Practice.GatewayUserID = "HILL123";
        session.Practice.GatewayPassword = "Secret99";
        session.Practice.TaxOfficeNumber = "123";
        session.Practice.EmployerPAYEReference = "AB456";
        store::WritePracticeSettings(OpenDataSet(folder.Path), session.Practice);
        store::EmployeeRecord e;
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = 1;
        e.Forename.Set("Ann Marie");
        e.Surname.Set("Able");
        e.NINumber.Set("AB123456C");
        e.TaxCode.Set("522L");
        e.Address1.Set("1 High Street");
        e.PostCode.Set("HT1 2AB");
        session.Data.WriteEmployeeRecord(1, e);
        service = std::make_unique<standin::StandInGateway>(
            standin::ReadScenario(
                platform::ReadWholeFile(std::string(STANDIN_SCENARIOS) + "/dps-notices.txt", TestFileBound)),
            folder / "certs");
        service->Start();
        pdf = (outside / "notice.pdf").string();
    }
    ~DpsScreens() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("DPS_")) w->close();
        platform::SetFlushToDisk(true);
        unsetenv("XDG_CONFIG_HOME");
    }

    DpsScreenContext Context() {
        DpsScreenContext c{session, prompter, geometry};
        c.Service.LiveHost = c.Service.TestHost = "https://127.0.0.1:" + std::to_string(service->Port());
        c.Service.CaFile = (folder / "certs" / "cert.pem").string();
        c.ProgramFolder = DPS_PROGRAM_FOLDER;
        c.Today = [] { return common::Date{20, 6, 2007}; };
        c.BackToMenu = [this] { ++backToMenu; };
        c.CredentialsPresent = [](QWidget*) { return true; };
        c.ChooseCanvas = [this](QWidget*, bool) {
            return std::make_unique<platform::PdfCanvas>(store::OutputWriterFor(
                session.DataFolder(), store::JudgeOutputName(session.DataFolder(), pdf)));
        };
        return c;
    }

    template <class W> W* Find(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return qobject_cast<W*>(w);
        return nullptr;
    }
    // Keys go to the active window's focus.
    void Activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The notices fetched, the list shown and the notice of that subject read from it.
    DPS_Summary_WebLayout_frm* ReadNotice(DpsScreenContext& context, DPS_Summary_Table_Frm*& list,
                                          const QString& subject) {
        if (!FetchNoticesForMenu(context)) return nullptr;
        list = new DPS_Summary_Table_Frm(context);
        list->show();
        list->DoubleClickRow(RowOf(*list, subject));
        return Find<DPS_Summary_WebLayout_frm>("DPS_Summary_WebLayout_frm");
    }
    // The notices fetched, the list shown and its refresh window opened from it (null when it did not open).
    DPS_RefreshListFrm* OpenRefreshList(DpsScreenContext& context, DPS_Summary_Table_Frm*& list) {
        if (!FetchNoticesForMenu(context)) return nullptr;
        list = new DPS_Summary_Table_Frm(context);
        list->show();
        prompter.QueueAnswer(Answer::Ok);
        list->RefreshListClicked();
        return Find<DPS_RefreshListFrm>("DPS_RefreshListFrm");
    }
    int RowOf(DPS_Summary_Table_Frm& list, const QString& subject) {
        for (int r = 0; r < list.DPSGrid->rowCount(); ++r)
            if (list.DPSGrid->item(r, 1)->text() == subject) return r;
        return -1;
    }
};

TEST_F(DpsScreens, FiveNoticesFetchedListedReadPrintedAndAppliedThenOnlyNewOnesFetched) {
    auto context = Context();
    ASSERT_TRUE(FetchNoticesForMenu(context))
        << (prompter.History().empty() ? "" : prompter.History().back().Text);
    EXPECT_TRUE(prompter.History().empty());
    auto* list = new DPS_Summary_Table_Frm(context);
    list->show();
    QTableWidget* grid = list->DPSGrid;
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(list->windowTitle(), "Revenue Messages");
    const QStringList subjects = {"Reminder notice", "Notice to change tax code (P6).",
                                  "Student loan start notice.", "Notification about annual P35.",
                                  "Annual tax code notice (P9)."};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(grid->item(r, 1)->text(), subjects[r]);
    EXPECT_EQ(grid->item(1, 2)->text(), "Ann Marie Able");
    EXPECT_EQ(grid->item(1, 3)->text(), "Fri, 1  Jun  2007");
    EXPECT_EQ(grid->item(0, 6)->text(), "-------");
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(6), common::ui::TwipsToPixelsX(1315, list));
    SaveScreenshot(list, "DPS_Summary_Table_Frm");

    // Sorting by the issue date goes by the date, the next heading click the other way.
    list->ClickHeading(3);
    EXPECT_EQ(grid->item(0, 1)->text(), "Annual tax code notice (P9).");
    list->ClickHeading(1);
    EXPECT_EQ(grid->item(0, 1)->text(), "Student loan start notice.");

    // The keyboard: Space selects the current row, again deselects it, Enter opens it.
    Activate(list);
    grid->setFocus();
    grid->setCurrentCell(RowOf(*list, "Notice to change tax code (P6)."), 1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(list->Examine->isEnabled());
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(list->Examine->isEnabled());
    // Ctrl+Space sorts by the current cell's column as a heading click does: the next click descends.
    grid->setCurrentCell(0, 3);
    QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(grid->item(0, 1)->text(), "Annual tax code notice (P9).");
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(grid->item(0, 2)->text(), "Cara Cole");
    EXPECT_FALSE(list->Examine->isEnabled());
    grid->setCurrentCell(8, 1);
    QTest::keyClick(grid, Qt::Key_Return); // an empty row opens nothing
    EXPECT_EQ(Find<QWidget>("DPS_Summary_WebLayout_frm"), nullptr);
    grid->setCurrentCell(RowOf(*list, "Notice to change tax code (P6)."), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    auto* notice = Find<DPS_Summary_WebLayout_frm>("DPS_Summary_WebLayout_frm");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(notice->ApplyBtn->isEnabled());
    EXPECT_TRUE(notice->WebBrowser->toPlainText().contains("603L"));
    EXPECT_TRUE(notice->WebBrowser->toPlainText().contains("AB123456C"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "LatestDPS.hlm"));
    EXPECT_EQ(std::filesystem::status(folder / "LatestDPS.hlm").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    SaveScreenshot(notice, "DPS_Summary_WebLayout_frm");

    QTest::mouseClick(notice->PrintBtn, Qt::LeftButton);
    ASSERT_GT(std::filesystem::file_size(pdf), 0u);
    const auto text = RunIn(folder.Path, "pdftotext '" + pdf + "' -");
    EXPECT_NE(text.Output.find("603L"), std::string::npos) << text.Output;
    EXPECT_NE(text.Output.find("AB123456C"), std::string::npos) << text.Output;

    QTest::mouseClick(notice->ApplyBtn, Qt::LeftButton);
    auto* success = Find<DPS_SuccessFrm>("DPS_SuccessFrm");
    ASSERT_NE(success, nullptr) << (prompter.History().empty() ? "" : prompter.History().back().Title);
    EXPECT_EQ(success->windowTitle(), "An Employee has been identified");
    EXPECT_TRUE(success->Label2->text().startsWith("Ann Marie Able\n1 High Street"));
    EXPECT_EQ(success->Label3->text(),
              "The new tax code and the previous employment pay and tax figures have been reset correctly.");
    EXPECT_FALSE(notice->isEnabled());
    SaveScreenshot(success, "DPS_SuccessFrm");
    const auto employee = session.Data.ReadEmployeeRecord(1);
    EXPECT_EQ(employee.TaxCode.Trimmed(), "603L");
    EXPECT_FLOAT_EQ(employee.PreviousEmploymentPay, 1200.5f);
    Activate(success);
    QTest::keyClick(success, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Find<QWidget>("DPS_Summary_WebLayout_frm"), nullptr);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->focusWidget(), grid); // Examine is disabled: the keys come back to the list
    const int row = RowOf(*list, "Notice to change tax code (P6).");
    EXPECT_EQ(grid->item(row, 5)->text(), "20/06/07");
    EXPECT_EQ(grid->item(row, 6)->text(), "20/06/07");
    EXPECT_FALSE(list->Examine->isEnabled());

    // A second fetch adds only the notice that is new.
    service->AddDpsNotice({"SL2", "SL2", 9, "2007-06-15", {{"forename", "Ann Marie"}, {"surname", "Able"}}});
    prompter.Clear();
    ASSERT_TRUE(FetchNoticesForMenu(context));
    EXPECT_EQ(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).size(), 6u);
    prompter.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(FetchNoticesForMenu(context));
    EXPECT_EQ(prompter.History().back().Title, "No new messages");

    QTest::mouseClick(list->Cancel, Qt::LeftButton);
    EXPECT_EQ(backToMenu, 1);
}

TEST_F(DpsScreens, AStudentLoanNoticeForNoOneShowsTheFailureScreen) {
    auto context = Context();
    ASSERT_TRUE(FetchNoticesForMenu(context));
    auto* list = new DPS_Summary_Table_Frm(context);
    list->show();
    list->DoubleClickRow(RowOf(*list, "Student loan start notice."));
    auto* notice = Find<DPS_Summary_WebLayout_frm>("DPS_Summary_WebLayout_frm");
    ASSERT_NE(notice, nullptr);
    prompter.QueueAnswer(Answer::Yes);
    QTest::mouseClick(notice->ApplyBtn, Qt::LeftButton);
    EXPECT_EQ(prompter.History().back().Title, "Check start date");
    auto* failure = Find<DPS_FailureFrm>("DPS_FailureFrm");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->windowTitle(), "Employee cannot be identified.");
    EXPECT_TRUE(failure->Label1->text().startsWith(
        "The program has been unable to find an employee with the National Insurance number CD111111A."));
    SaveScreenshot(failure, "DPS_FailureFrm");
    QTest::mouseClick(failure->Cancel, Qt::LeftButton);
    EXPECT_TRUE(notice->isEnabled());
    EXPECT_TRUE(efiling::LoadDPSMessages(OpenDataSet(folder.Path))[2].AppliedDate.IsBlank());

    // A reminder is shown through the program's style sheet and cannot be applied.
    QTest::mouseClick(notice->Cancel, Qt::LeftButton);
    list->DoubleClickRow(RowOf(*list, "Reminder notice"));
    auto* reminder = Find<DPS_Summary_WebLayout_frm>("DPS_Summary_WebLayout_frm");
    ASSERT_NE(reminder, nullptr);
    EXPECT_FALSE(reminder->ApplyBtn->isEnabled());
    EXPECT_TRUE(reminder->WebBrowser->toPlainText().contains("Your P35 for 2006-07 has been received."));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "LatestDPS.xml"));
    SaveScreenshot(reminder, "DPS_Summary_WebLayout_frm_Reminder");
    Activate(reminder);
    QTest::keyClick(reminder, Qt::Key_Escape);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->focusWidget(), list->DPSGrid);
    list->close();
}

// The notice screen: 13500 twips wide on a wide display, as high (its window frame included) as the
// display less 1200 and the title bar allowance; the frame 360 narrower and 1300 lower than the screen, the
// browser 665 narrower and 350 lower than the frame; the buttons on one line 1185 above the screen's top plus
// height, Help's right edge on the frame's and Cancel 1560 twips left of Help.
TEST_F(DpsScreens, TheNoticesLinksAreReachedByTabAndFollowedByEnterThenTabGoesOn) {
    auto context = Context();
    DPS_Summary_Table_Frm* list = nullptr;
    auto* notice = ReadNotice(context, list, "Notice to change tax code (P6).");
    ASSERT_NE(notice, nullptr);
    Activate(notice);
    auto* page = notice->WebBrowser;
    const auto tabThrough = [&](const QString& stopAt) {
        page->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int press = 0; press < 20 && page->hasFocus(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (!page->hasFocus()) break;
            reached << page->textCursor().charFormat().anchorHref();
            if (!stopAt.isEmpty() && reached.constLast().contains(stopAt)) break;
        }
        return reached;
    };
    // Every press inside the page lands on a link, and after the last Tab goes on to the controls.
    const QStringList links = tabThrough({});
    EXPECT_FALSE(page->hasFocus());
    EXPECT_FALSE(links.contains(QString())) << links.join(' ').toStdString();
    EXPECT_TRUE(links.join(' ').contains("outgoingHelp.htm")) << links.join(' ').toStdString();
    // Enter on the helpline numbers' link follows it.
    QSignalSpy followed(page, &QTextBrowser::anchorClicked);
    const QStringList toHelp = tabThrough("outgoingHelp.htm");
    ASSERT_TRUE(!toHelp.isEmpty() && toHelp.constLast().contains("outgoingHelp.htm"));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_EQ(followed.count(), 1);
    EXPECT_TRUE(followed.constFirst().constFirst().toUrl().toString().contains("outgoingHelp.htm"));
}

TEST_F(DpsScreens, NoticeScreenPlacesItsFrameAndButtonsByTheTwipsAndShowsThePageWhole) {
    geometry.TitleBarAllowance = 300;
    auto context = Context();
    DPS_Summary_Table_Frm* list = nullptr;
    auto* notice = ReadNotice(context, list, "Notice to change tax code (P6).");
    ASSERT_NE(notice, nullptr);
    const auto x = [notice](double t) { return common::ui::TwipsToPixelsX(t, notice); };
    const auto y = [notice](double t) { return common::ui::TwipsToPixelsY(t, notice); };
    const int height = 11520 - 1200 - 300;
    EXPECT_EQ(notice->width(), x(13500));
    EXPECT_EQ(notice->frameGeometry().height(), y(height)); // the whole window, its frame included
    EXPECT_NEAR(notice->EmailFrame->width(), x(13500 - 360), 1);
    EXPECT_NEAR(notice->EmailFrame->height(), y(height - 1300), 1);
    EXPECT_NEAR(notice->WebBrowser->width(), x(13500 - 665), 1);
    EXPECT_NEAR(notice->WebBrowser->height(), notice->EmailFrame->height() - y(350), 1);
    const int line = y(200 + height - 1185 - 0.8 * 300);
    for (QPushButton* b : {notice->PrintBtn, notice->ApplyBtn, notice->Cancel, notice->Help})
        EXPECT_NEAR(b->y(), line, 1) << b->objectName().toStdString();
    EXPECT_EQ(notice->Help->geometry().right(), notice->EmailFrame->geometry().right());
    EXPECT_NEAR(notice->Help->x() - notice->Cancel->x(), x(1560), 1);
    // Nothing overlaps: the frame ends above the buttons, Print before Apply, Apply before Cancel.
    EXPECT_LT(notice->EmailFrame->geometry().bottom(), line);
    EXPECT_LT(notice->PrintBtn->geometry().right(), notice->ApplyBtn->x());
    EXPECT_LT(notice->ApplyBtn->geometry().right(), notice->ToPdfCheck->x());
    EXPECT_NEAR(notice->ToPdfCheck->y(), line, 1);
    EXPECT_LT(notice->ToPdfCheck->geometry().right(), notice->Cancel->x());
    EXPECT_LT(notice->Cancel->geometry().right(), notice->Help->x());
    EXPECT_LE(notice->Help->geometry().bottom(), notice->height());

    // The page file gives its tables their heights; on screen no table is held to one, so nothing of a
    // long notice is cut off.
    const std::string file = platform::ReadWholeFile((folder / "LatestDPS.hlm").string(), TestFileBound);
    EXPECT_NE(file.find("height=\"300\""), std::string::npos);
    int tables = 0;
    for (QTextBlock b = notice->WebBrowser->document()->begin(); b.isValid(); b = b.next())
        if (auto* table = qobject_cast<QTextTable*>(QTextCursor(b).currentTable())) {
            ++tables;
            EXPECT_EQ(table->format().height().type(), QTextLength::VariableLength);
        }
    EXPECT_GT(tables, 0);
    EXPECT_TRUE(notice->WebBrowser->toPlainText().contains("Cumulative Figures"));
    notice->close();
    list->close();
}

// On a display no wider than 14000 twips the notice is as wide as the display less 500, for the whole
// window, frame included, so that all of it stands on the display.
TEST_F(DpsScreens, NoticeWidthFollowsANarrowDisplaysWidth) {
    struct Case {
        int Display; // twips
        int Width;   // twips
    } cases[] = {{14000, 13500}, {12000, 11500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Display);
        geometry.ScreenWidth = c.Display;
        auto context = Context();
        DPS_Summary_Table_Frm* list = nullptr;
        auto* notice = ReadNotice(context, list, "Notice to change tax code (P6).");
        ASSERT_NE(notice, nullptr);
        const auto x = [notice](double t) { return common::ui::TwipsToPixelsX(t, notice); };
        EXPECT_EQ(notice->frameGeometry().width(), x(c.Width));
        EXPECT_EQ(notice->Help->geometry().right(), notice->EmailFrame->geometry().right());
        EXPECT_LT(notice->EmailFrame->geometry().right(), notice->width());
        notice->close();
        list->close();
    }
}

// Under a window manager the notice's frame stands at its twips on the display (15 to the pixel at
// 96 dots to the inch): its left at the screen's centre less half its 13500 twips, its top 200 twips
// down, and the whole window, title bar and borders, as high as the display less 1200 and the title bar
// allowance; the buttons' line stays inside the window, below the frame.
TEST_F(DpsScreens, NoticeStandsAtItsTwipsOnTheDisplay) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    const QRect display = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    geometry.ScreenWidth = display.width() * 15;
    geometry.ScreenHeight = display.height() * 15;
    geometry.ScreenCentreX = geometry.ScreenWidth / 2 - 100;
    geometry.ScreenCentreY = geometry.ScreenHeight / 2 - 450;
    geometry.TitleBarAllowance = 300;
    ASSERT_GT(geometry.ScreenWidth, 14000);
    auto context = Context();
    DPS_Summary_Table_Frm* list = nullptr;
    auto* notice = ReadNotice(context, list, "Notice to change tax code (P6).");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->frameGeometry() != notice->geometry(); }, 10000));
    ASSERT_TRUE(WaitPlacedOnceFramed(*notice));
    const auto px = [](double twips) { return twips / 15.0; };
    const int height = geometry.ScreenHeight - 1200 - 300;
    const QRect frame = notice->frameGeometry();
    EXPECT_NEAR(frame.left(), px(geometry.ScreenCentreX - 13500 / 2), 2);
    EXPECT_NEAR(frame.top(), px(200), 2);
    EXPECT_NEAR(notice->width(), px(13500), 1);
    EXPECT_NEAR(frame.height(), px(height), 1);
    const double line = px(200 + height - 1185 - 0.8 * 300);
    for (QPushButton* b : {notice->PrintBtn, notice->ApplyBtn, notice->Cancel, notice->Help}) {
        EXPECT_NEAR(b->y(), line, 1) << b->objectName().toStdString();
        EXPECT_LE(b->geometry().bottom(), notice->height()) << b->objectName().toStdString();
    }
    EXPECT_LT(notice->EmailFrame->geometry().bottom(), notice->PrintBtn->y());
    notice->close();
    list->close();
}

// The outcome screens' close box is their Cancel: closing one never leaves the notice or the list
// disabled behind it.
TEST_F(DpsScreens, ClosingAnOutcomeScreenFromItsCloseBoxActsAsItsCancel) {
    auto context = Context();
    DPS_Summary_Table_Frm* list = nullptr;
    auto* notice = ReadNotice(context, list, "Notice to change tax code (P6).");
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice->ApplyBtn, Qt::LeftButton);
    auto* success = Find<DPS_SuccessFrm>("DPS_SuccessFrm");
    ASSERT_NE(success, nullptr);
    success->close();
    Settle();
    EXPECT_EQ(Find<QWidget>("DPS_SuccessFrm"), nullptr);
    EXPECT_EQ(Find<QWidget>("DPS_Summary_WebLayout_frm"), nullptr);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->DPSGrid->item(RowOf(*list, "Notice to change tax code (P6)."), 6)->text(), "20/06/07");

    list->DoubleClickRow(RowOf(*list, "Student loan start notice."));
    notice = Find<DPS_Summary_WebLayout_frm>("DPS_Summary_WebLayout_frm");
    ASSERT_NE(notice, nullptr);
    prompter.QueueAnswer(Answer::Yes);
    QTest::mouseClick(notice->ApplyBtn, Qt::LeftButton);
    auto* failure = Find<DPS_FailureFrm>("DPS_FailureFrm");
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(notice->isEnabled());
    failure->close();
    Settle();
    EXPECT_EQ(Find<QWidget>("DPS_FailureFrm"), nullptr);
    EXPECT_TRUE(notice->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    QTest::mouseClick(notice->Cancel, Qt::LeftButton);
    EXPECT_TRUE(list->isEnabled());
    list->close();
}

TEST_F(DpsScreens, RefreshFromADateAndDeleteTheList) {
    auto context = Context();
    std::vector<QWidget*> askedOver; // the windows the Gateway details are looked for from
    context.CredentialsPresent = [&askedOver](QWidget* asking) {
        askedOver.push_back(asking);
        return true;
    };
    DPS_Summary_Table_Frm* list = nullptr;
    auto* refresh = OpenRefreshList(context, list);
    ASSERT_NE(refresh, nullptr);
    EXPECT_FALSE(list->isEnabled());
    SaveScreenshot(refresh, "DPS_RefreshListFrm");
    // The calendar button stands 1290 twips right of the date box's left edge and 45 twips below its top.
    const QPoint box = refresh->RefreshDate->mapTo(refresh, QPoint(0, 0));
    const QPoint button = refresh->CalendarButton1->mapTo(refresh, QPoint(0, 0));
    EXPECT_NEAR(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, refresh), 1);
    EXPECT_NEAR(button.y() - box.y(), common::ui::TwipsToPixelsY(45, refresh), 1);

    struct Case {
        const char* Date;
        const char* Title;
    } refused[] = {{"", "Error"},
                   {"31/02/2007", "Error"},
                   {"01/09/2005", "Error in date"},
                   {"21/06/2007", "Error in date"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Date);
        refresh->RefreshDate->setText(c.Date);
        refresh->OkClicked();
        EXPECT_EQ(prompter.History().back().Title, c.Title);
    }

    // Everything since 1 May 2007 is fetched again after the list was deleted.
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    refresh->DeleteClicked();
    EXPECT_TRUE(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).empty());
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DPSHighWaterMark,
              efiling::DPSHighWaterMarks{});
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->DPSGrid->item(0, 1)->text(), "");
    prompter.QueueAnswer(Answer::Ok);
    list->RefreshListClicked();
    refresh = Find<DPS_RefreshListFrm>("DPS_RefreshListFrm");
    ASSERT_NE(refresh, nullptr);
    refresh->RefreshDate->setText("01/05/2007");
    refresh->OkClicked();
    EXPECT_EQ(askedOver, std::vector<QWidget*>{refresh});
    const auto stored = efiling::LoadDPSMessages(OpenDataSet(folder.Path));
    ASSERT_EQ(stored.size(), 3u); // the P6, the SL1 and the reminder
    for (const auto& m : stored)
        EXPECT_TRUE(m.ReadDate.IsBlank() && m.AppliedDate.IsBlank());
    EXPECT_EQ(list->DPSGrid->item(0, 1)->text(), "Reminder notice");
    EXPECT_EQ(Find<QWidget>("DPS_RefreshListFrm"), nullptr);
    list->close();
}

TEST_F(DpsScreens, TheHeadingsArePlainPaleYellowFromTopToBottom) {
    auto context = Context();
    auto* list = new DPS_Summary_Table_Frm(context);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QHeaderView* header = list->DPSGrid->horizontalHeader();
    const QImage image = header->grab().toImage();
    const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 4; // clear of the text
    for (int y : {3, header->height() / 2, header->height() - 4}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(image.pixelColor(x, y), QColor(255, 255, 192));
    }
    list->close();
}

TEST_F(DpsScreens, TheLoadingNotice) {
    DPS_Loadingfrm loading(geometry);
    common::ui::OpenScreen(loading, nullptr, {.Screen = &geometry, .OpenerWaits = false});
    EXPECT_TRUE(loading.Panel->text().startsWith("Linking to the Inland Revenue message service"));
    SaveScreenshot(&loading, "DPS_Loadingfrm");
}

// While the notices load, the notice stands over the window the fetch was asked from (kept in front of it
// by the window manager), not over nothing.
TEST_F(DpsScreens, TheLoadingNoticeStandsOverTheWindowThatAskedForTheNotices) {
    QWidget menu;
    menu.setObjectName("MainMenuStandIn");
    menu.show();
    auto context = Context();
    const QWidget* over = nullptr;
    bool shown = false;
    context.Today = [&] { // asked while the notices are fetched
        if (auto* notice = Find<DPS_Loadingfrm>("DPS_Loadingfrm")) {
            shown = true;
            over = notice->parentWidget();
        }
        return common::Date{20, 6, 2007};
    };
    ASSERT_TRUE(FetchNoticesForMenu(context, &menu));
    ASSERT_TRUE(shown) << "the notice stands while the notices are fetched";
    EXPECT_EQ(over, &menu);
    EXPECT_EQ(Find<DPS_Loadingfrm>("DPS_Loadingfrm"), nullptr) << "gone once they are fetched";
}

} // namespace

// By keys alone under a window manager: the refresh date refuses a day that is no date however the clerk
// goes on from it, takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(DpsScreens, TheRefreshDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    auto context = Context();
    context.CredentialsPresent = [](QWidget*) { return true; };
    DPS_Summary_Table_Frm* list = nullptr;
    auto* refresh = OpenRefreshList(context, list);
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(refresh));
    date_box_keys::CheckLeavingByKeys({.Box = refresh->RefreshDate,
                                       .Lettered = {refresh->OK, refresh->Delete},
                                       .Cancel = refresh->Cancel,
                                       .Good = "01/05/2007"},
                                      prompter);
    list->close();
}
