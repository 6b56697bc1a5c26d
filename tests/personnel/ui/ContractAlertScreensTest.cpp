#include "common/ui/WindowManagerClose.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "LockedFolder.h"
#include "app/AppTestData.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ZoomWatch.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"
#include "personnel/ui/Alerts_EmployeeMainfrm.h"
#include "personnel/ui/Alerts_FromMainMenufrm.h"
#include "personnel/ui/Alerts_PracticeMainfrm.h"
#include "personnel/ui/Alerts_Warningfrm.h"
#include "platform/RecordingCanvas.h"
#include "store/PracticeSettings.h"

using namespace personnel;
using namespace personnel::ui;
using platform::Answer;

namespace {

// Keeps what was printed on a canvas the printing code owns.
class KeptCanvas : public platform::RecordingCanvas {
  public:
    explicit KeptCanvas(std::vector<std::vector<platform::PrintCall>>& out) : out_(out) {}
    ~KeptCanvas() override { out_.push_back(CallsOf(platform::PrintCall::Kind::Text)); }

  private:
    std::vector<std::vector<platform::PrintCall>>& out_;
};

// Counts the boxes a printout fills, kept past the canvas's end.
class BoxCountingCanvas : public platform::RecordingCanvas {
  public:
    explicit BoxCountingCanvas(std::vector<std::size_t>& out) : out_(out) {}
    ~BoxCountingCanvas() override { out_.push_back(CallsOf(platform::PrintCall::Kind::Box).size()); }

  private:
    std::vector<std::size_t>& out_;
};

// A progress window whose caption and line are kept past its end.
class KeptProgress : public platform::RecordingProgress {
  public:
    explicit KeptProgress(std::vector<std::string>& shown) : shown_(shown) {}
    void Show(const std::string& caption, const std::string& printerName, const std::string& pageText,
              std::function<void()> onCancel) override {
        RecordingProgress::Show(caption, printerName, pageText, std::move(onCancel));
        shown_.push_back(Caption + " | " + PageLabel);
    }

  private:
    std::vector<std::string>& shown_;
};

bool Printed(const std::vector<platform::PrintCall>& texts, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const auto& c) { return c.Text == text; });
}

class ContractAlertScreens : public testing::Test {
  protected:
    QApplication& App = TestApp();
    ShippedFolder Folder;
    store::Session Session{OpenDataSet(Folder.Folder.Path)};
    platform::ScriptedPrompter Prompter;
    int Closed = 0;
    int SetupsShown = 0;
    std::vector<std::vector<platform::PrintCall>> Printouts;

    void SetUp() override {
        Session.PracticeManagerAccess = -1;
        auto practice = store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings;
        const char* reasons[4] = {"Audit", "Fire drill", "Registers", "Policies"};
        for (std::size_t i = 1; i <= 4; ++i)
            practice.PracticeAlerts[i] = {"", "1" + std::to_string(i) + "/06/2007", reasons[i - 1]};
        practice.PracticeAlertCount = 4;
        store::WritePracticeSettings(OpenDataSet(Folder.Folder.Path), practice);
        Session.Practice = practice;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        Settle();
    }
    AlertPrinting Printing() {
        return {[this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                    return std::make_unique<KeptCanvas>(Printouts);
                },
                [this](QWidget*) { ++SetupsShown; },
                [] {
                    return AlertPrintStamp{{10, 6, 2007}, 9, 0, {192, 192, 192}};
                }};
    }
    ContractAlertsLink Link() {
        return {Session, Prompter, {}, Printing(), [this] { ++Closed; }};
    }
    // The contract screen shown and taking the keys, as the main menu leaves it; null if it did not open.
    Alerts_FromMainMenufrm* OpenActiveContractScreen() {
        auto* screen = Alerts_FromMainMenufrm::Open(Link(), nullptr);
        if (!screen) return nullptr;
        screen->show();
        screen->activateWindow();
        return QTest::qWaitForWindowActive(screen) ? screen : nullptr;
    }
    Alerts_PracticeMainfrm* OpenPracticeList() {
        auto* list = new Alerts_PracticeMainfrm(Session, Prompter, {}, [this] { ++Closed; });
        list->show();
        return list;
    }
    // A new practice alert's entry screen over its list, active; null when it did not come up.
    Alerts_AddAlertfrm* OpenNewPracticeAlert(Alerts_PracticeMainfrm*& list) {
        list = OpenPracticeList();
        list->Add->click();
        auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
        if (!dialog) return nullptr;
        dialog->activateWindow();
        return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
    }
    static std::string Reason(const store::PracticeSettings& p, int n) {
        return store::Trim(p.PracticeAlerts[static_cast<std::size_t>(n)].Reason);
    }
    store::PracticeSettings Stored() const {
        return store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings;
    }
};

} // namespace

TEST_F(ContractAlertScreens, PracticeListEditsItsCopyAndOkWritesOnlyTheAlerts) {
    auto* list = OpenPracticeList();
    EXPECT_EQ(list->Grid->item(3, 2)->text(), "Policies");
    EXPECT_EQ(list->Grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(list->Edit->isEnabled());

    // Delete alert 2 of 4: 3 and 4 move up, place 4 is blank.
    list->Grid->cellClicked(1, 0);
    EXPECT_TRUE(list->Delete->isEnabled());
    Prompter.QueueAnswer(Answer::Yes);
    list->Delete->click();
    EXPECT_EQ(Prompter.History().back().Title, "Warning");
    EXPECT_NE(Prompter.History().back().Text.find("          Fire drill"), std::string::npos);
    EXPECT_EQ(list->EditedPracticeAlertCount, 3);
    EXPECT_EQ(store::Trim(list->EditedPracticeAlerts[2].Reason), "Registers");
    EXPECT_EQ(store::Trim(list->EditedPracticeAlerts[4].Reason), "");
    EXPECT_EQ(list->Grid->item(3, 2)->text(), "");
    EXPECT_EQ(Reason(Stored(), 2), "Fire drill"); // nothing stored before OK

    // Add three: from the sixth alert on the grid scrolls.
    for (const char* reason : {"One", "Two", "Three"}) {
        list->Add->click();
        auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Add a Practice Alert");
        EXPECT_FALSE(list->isEnabled());
        dialog->box[1]->setText("01/12/2007");
        dialog->Text1->setPlainText(reason);
        if (std::string(reason) == "Three") SaveScreenshot(dialog, "Alerts_AddPracticeAlertfrm_list");
        dialog->OK->click();
        Settle();
    }
    EXPECT_EQ(list->EditedPracticeAlertCount, 6);
    EXPECT_EQ(list->Grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    SaveScreenshot(list, "Alerts_PracticeMainfrm");

    // Something else of the stored settings changed meanwhile: the list's OK keeps it.
    auto other = Stored();
    other.ShowEmployeeAlertsAtLogin = 0;
    store::WritePracticeSettings(OpenDataSet(Folder.Folder.Path), other);
    list->OK->click();
    Settle();
    EXPECT_EQ(Closed, 1);
    const auto stored = Stored();
    EXPECT_EQ(stored.PracticeAlertCount, 6);
    EXPECT_EQ(Reason(stored, 6), "Three");
    EXPECT_EQ(Reason(stored, 2), "Registers");
    EXPECT_EQ(stored.ShowEmployeeAlertsAtLogin, 0);
    EXPECT_EQ(Session.Practice.PracticeAlertCount, 6);
}

// The alert dialog's Help button and F1 open its own topic.
TEST_F(ContractAlertScreens, TheAlertDialogHasItsHelp) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic == "Alerts_AddPracticeAlertfrm"; });
    auto* list = OpenPracticeList();
    list->Add->click();
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->Help);
    EXPECT_TRUE(dialog->Help->isEnabled());
    // Each access letter leads to one box.
    dialog->show();
    EXPECT_TRUE(SharedAccessLetters(dialog).empty());
    dialog->Help->click();
    QApplication::setActiveWindow(dialog);
    dialog->box[0]->setFocus();
    QTest::keyClick(dialog->box[0], Qt::Key_F1);
    EXPECT_EQ(opened, (QStringList{"Alerts_AddPracticeAlertfrm", "Alerts_AddPracticeAlertfrm"}));
    common::ui::SetHelpOpener({}, {});

    // Enter in the reason goes on to OK and adds no line break.
    dialog->Text1->setFocus();
    QTest::keyClicks(dialog->Text1, "Fire");
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        dialog->Text1->setFocus();
        QTest::keyClick(dialog->Text1, enter);
        EXPECT_TRUE(dialog->OK->hasFocus()) << enter;
        EXPECT_EQ(dialog->Text1->toPlainText(), "Fire");
    }
    // The dialog has no OK key: F2 neither stores the alert nor closes the dialog.
    const int before = Session.Practice.PracticeAlertCount;
    dialog->Text1->setFocus();
    QTest::keyClick(dialog->Text1, Qt::Key_F2);
    Settle();
    EXPECT_TRUE(list->Dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Session.Practice.PracticeAlertCount, before);
    dialog->Cancel->click();
    Settle();
}

TEST_F(ContractAlertScreens, ThePracticeListHasItsHelpButtonAndF1) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic == "Alerts_PracticeMainfrm"; });
    auto* list = OpenPracticeList();
    ASSERT_TRUE(list->Help);
    EXPECT_TRUE(list->Help->isEnabled());
    list->Help->click();
    QApplication::setActiveWindow(list);
    list->Grid->setFocus();
    QTest::keyClick(list->Grid, Qt::Key_F1);
    EXPECT_EQ(opened, (QStringList{"Alerts_PracticeMainfrm", "Alerts_PracticeMainfrm"}));
    common::ui::SetHelpOpener({}, {});
}

TEST_F(ContractAlertScreens, PracticeListRefusesAFiftyFirstAndCancelAsksOnlyAfterAChange) {
    auto* list = OpenPracticeList();
    // An edit that puts back what was there asks nothing.
    list->Grid->cellDoubleClicked(0, 1);
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Edit the Practice Alert");
    dialog->OK->click();
    Settle();
    const auto asked = Prompter.History().size();
    list->Cancel->click();
    Settle();
    EXPECT_EQ(Prompter.History().size(), asked);
    EXPECT_EQ(Closed, 1);

    list = OpenPracticeList();
    for (std::size_t i = 1; i <= 50; ++i)
        list->EditedPracticeAlerts[i] = {"", "", "Task"};
    list->EditedPracticeAlertCount = 50;
    list->PutDatainPracticeAlertGrid();
    list->Add->click();
    EXPECT_EQ(Prompter.History().back().Title, "Too many entries.");
    EXPECT_FALSE(list->Dialog);
    Prompter.QueueAnswer(Answer::No);
    list->Cancel->click();
    EXPECT_EQ(Prompter.History().back().Title, "Practice alerts have been changed.");
    EXPECT_TRUE(list->isVisible());
    // Closed by the window manager it asks the same, and No keeps it open.
    const auto before = Prompter.History().size();
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(CloseAsTheWindowManagerDoes(list));
    ASSERT_EQ(Prompter.History().size(), before + 1);
    EXPECT_EQ(Prompter.History().back().Title, "Practice alerts have been changed.");
    EXPECT_TRUE(list->isVisible());
    Prompter.QueueAnswer(Answer::Yes);
    list->Cancel->click();
    Settle();
    EXPECT_EQ(Closed, 2);
    EXPECT_EQ(Stored().PracticeAlertCount, 4);
}

TEST_F(ContractAlertScreens, ContractScreenSavesTicksAtOnceAndOpensTheLists) {
    Session.PracticeManagerAccess = 0;
    EXPECT_EQ(Alerts_FromMainMenufrm::Open(Link(), nullptr), nullptr);
    EXPECT_EQ(Prompter.History().back().Title, "Not available");
    Session.PracticeManagerAccess = -1;

    auto* screen = Alerts_FromMainMenufrm::Open(Link(), nullptr);
    ASSERT_TRUE(screen);
    screen->show();
    EXPECT_TRUE(screen->Check[0]->isChecked());
    EXPECT_FALSE(screen->Apply->isEnabled());
    SaveScreenshot(screen, "Alerts_FromMainMenufrm");
    screen->Check[0]->setChecked(false);
    EXPECT_EQ(Stored().ShowPracticeAlertsAtLogin, 0);
    EXPECT_TRUE(screen->Apply->isEnabled());

    // No employees yet: said so, nothing opens; OK without a pick asks for one.
    screen->TypeOption[1]->setChecked(true);
    EXPECT_EQ(Prompter.History().back().Text, "There are no employees on the payroll.");
    screen->OK->click();
    EXPECT_EQ(Prompter.History().back().Title, "No employee");
    EXPECT_FALSE(screen->Opened);

    // The practice list grows from OK, centred on the screen.
    Session.Practice.WindowOpeningSpeed = 150; // the animation has steps to watch
    screen->TypeOption[0]->setChecked(true);
    ZoomWatch watch;
    screen->OK->click();
    auto* list = qobject_cast<Alerts_PracticeMainfrm*>(screen->Opened.data());
    ASSERT_TRUE(list);
    EXPECT_EQ(watch.Animations, 1);
    EXPECT_TRUE(StartsAt(watch, screen->OK->mapToGlobal(screen->OK->rect().center())));
    EXPECT_FALSE(screen->isEnabled());
    list->OK->click();
    Settle();
    EXPECT_EQ(Closed, 1); // both screens closed, the menu takes input again

    // Cancelled, the tick stays saved.
    screen = Alerts_FromMainMenufrm::Open(Link(), nullptr);
    screen->show();
    screen->Check[1]->setChecked(false);
    screen->Cancel->click();
    EXPECT_EQ(Stored().ShowEmployeeAlertsAtLogin, 0);
    EXPECT_EQ(Closed, 2);
}

// A screen closed by the window manager (Alt+F4, which runs none of its buttons) gives its opener back,
// with the keys on the control that opened it.
TEST_F(ContractAlertScreens, AScreenClosedByTheWindowManagerGivesItsOpenerBack) {
    auto* screen = OpenActiveContractScreen();
    ASSERT_TRUE(screen);
    auto* list = OpenPracticeList();
    struct Case {
        QWidget* Opener;
        QPushButton* Button;
        std::function<QWidget*()> Opened;
        QWidget* Keys;
    };
    const Case cases[] = {{screen, screen->PrintBtn, [screen] { return screen->Opened.data(); }, screen->PrintBtn},
                          {list, list->Add, [list] { return list->Dialog.data(); }, list->OK}};
    for (const auto& [opener, button, opened, keys] : cases) {
        SCOPED_TRACE(opener->objectName().toStdString());
        button->setFocus();
        button->click();
        QPointer<QWidget> shown = opened();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(opener->isEnabled());
        shown->close();
        Settle();
        EXPECT_TRUE(opener->isEnabled());
        EXPECT_EQ(opener->focusWidget(), keys);
    }
    EXPECT_EQ(list->EditedPracticeAlertCount, 4); // nothing added
}

TEST_F(ContractAlertScreens, EmployeeListFromTheContractScreenWritesOnlyTheAlertsAtOnce) {
    auto r = Folder.AddEmployee(3, "Ann", "Archer", "31/03/2007"); // leavers are listed too
    r.KnownAs.Set("Annie");
    Folder.Data.WriteEmployeeRecord(3, r);
    auto* screen = Alerts_FromMainMenufrm::Open(Link(), nullptr);
    screen->show();
    screen->TypeOption[1]->setChecked(true);
    ASSERT_EQ(screen->EmployeeComboNumbers, std::vector<int>{3});
    EXPECT_EQ(screen->EmployeeCombo->itemText(0), "Ann Archer");
    screen->EmployeeCombo->hidePopup();
    screen->EmployeeCombo->setCurrentIndex(0);
    Session.Practice.WindowOpeningSpeed = 150; // the animation has steps to watch
    std::optional<ZoomWatch> watch(std::in_place);
    screen->OK->click();
    auto* list = qobject_cast<Alerts_EmployeeMainfrm*>(screen->Opened.data());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Employee Alerts for Ann Archer");
    EXPECT_EQ(watch->Animations, 1); // grown from OK
    EXPECT_TRUE(StartsAt(*watch, screen->OK->mapToGlobal(screen->OK->rect().center())));
    watch.reset();

    // Cancel returns to the contract screen, nothing written.
    list->Add->click();
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Add an Employee Alert for Ann Archer");
    dialog->box[1]->setText("30/06/2007");
    dialog->Text1->setPlainText("Renew");
    dialog->OK->click();
    Settle();
    Prompter.QueueAnswer(Answer::Yes);
    list->Cancel->click();
    Settle();
    EXPECT_EQ(Prompter.History().back().Title, "You may lose some changes");
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(Closed, 0);
    EXPECT_FALSE(store::InUse(Folder.Data.ReadEmployeeRecord(3).EmployeeAlerts[0].InUse));

    // The stored record changes meanwhile; OK writes the alerts over it and keeps the rest.
    screen->OK->click();
    list = qobject_cast<Alerts_EmployeeMainfrm*>(screen->Opened.data());
    ASSERT_TRUE(list);
    auto meanwhile = Folder.Data.ReadEmployeeRecord(3);
    meanwhile.KnownAs.Set("Nan");
    Folder.Data.WriteEmployeeRecord(3, meanwhile);
    list->Add->click();
    dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    dialog->box[1]->setText("30/06/2007");
    dialog->Text1->setPlainText("Renew");
    dialog->OK->click();
    Settle();
    list->OK->click();
    Settle();
    EXPECT_EQ(Closed, 1);
    const auto stored = Folder.Data.ReadEmployeeRecord(3);
    EXPECT_EQ(stored.EmployeeAlerts[0].Text.Trimmed(), "Renew");
    EXPECT_EQ(stored.KnownAs.Trimmed(), "Nan");
}

// The employee list is white while it can be used and takes the form's colour while Practice Alerts
// greys it out.
TEST_F(ContractAlertScreens, TheEmployeeChoiceIsWhiteOnlyWhileIndividualAlertsIsChosen) {
    Folder.AddEmployee(3, "Ann", "Archer");
    auto* screen = Alerts_FromMainMenufrm::Open(Link(), nullptr);
    ASSERT_TRUE(screen);
    screen->show();
    auto face = [screen] {
        QComboBox* list = screen->EmployeeCombo;
        return list->grab().toImage().pixelColor(list->width() - 40, list->height() / 2);
    };
    const QColor form = common::ui::FormBackColour(nullptr);
    EXPECT_EQ(face(), form) << face().name().toStdString();
    screen->TypeOption[1]->setChecked(true);
    screen->EmployeeCombo->hidePopup();
    EXPECT_EQ(face(), QColor(Qt::white)) << face().name().toStdString();
    screen->TypeOption[0]->setChecked(true);
    EXPECT_EQ(face(), form) << face().name().toStdString();
}

// Opened from the contract screen, an employee's alert list starts with no alert chosen (Edit and Delete
// grey), as it does from the personal profile: the focus is on Add, not in the grid.
TEST_F(ContractAlertScreens, TheEmployeeListOpensWithNoAlertChosen) {
    auto r = Folder.AddEmployee(3, "Ann", "Archer");
    store::SetInUse(r.EmployeeAlerts[0].InUse, true);
    r.EmployeeAlerts[0].Text.Set("Renew");
    r.EmployeeAlerts[0].NextAlertDate.Set("30/06/2007");
    Folder.Data.WriteEmployeeRecord(3, r);
    auto* screen = OpenActiveContractScreen();
    ASSERT_TRUE(screen);
    screen->TypeOption[1]->setChecked(true);
    screen->EmployeeCombo->hidePopup();
    screen->EmployeeCombo->setCurrentIndex(0);
    screen->OK->click();
    auto* list = qobject_cast<Alerts_EmployeeMainfrm*>(screen->Opened.data());
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    Settle();
    EXPECT_EQ(list->Grid->item(0, 2)->text(), "Renew");
    EXPECT_FALSE(list->Edit->isEnabled());
    EXPECT_FALSE(list->Delete->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), list->Add);
}

// The practice list's text column gives way to the scroll bar from the sixth alert on; with or without the
// bar the grid ends at its last column, without an empty band or a sideways scroll bar.
TEST_F(ContractAlertScreens, ThePracticeGridEndsAtItsLastColumn) {
    auto band = [](QTableWidget* grid) {
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            columns += grid->columnWidth(c);
        return grid->viewport()->width() - columns;
    };
    for (int count : {5, 6}) {
        for (int i = 5; i <= count; ++i)
            Session.Practice.PracticeAlerts[static_cast<std::size_t>(i)] = {"", "01/07/2007", "Extra"};
        Session.Practice.PracticeAlertCount = count;
        auto* list = OpenPracticeList();
        Settle();
        EXPECT_EQ(list->Grid->verticalScrollBar()->isVisible(), count == 6);
        EXPECT_FALSE(list->Grid->horizontalScrollBar()->isVisible()) << count;
        EXPECT_GE(band(list->Grid), 0) << count;
        EXPECT_LE(band(list->Grid), 7) << count; // the 110 twips the columns leave of the grid's 8140
        list->close();
        Settle();
    }
}

TEST_F(ContractAlertScreens, PrintOptionsCheckTheDateAndStayOpen) {
    int returned = 0;
    auto* print = new Alerts_Printfrm(Session, Prompter, {}, Printing(), [&returned] { ++returned; });
    print->show();
    EXPECT_TRUE(print->PrintOption[0]->isChecked());
    EXPECT_TRUE(print->TypeOption[0]->isChecked());
    EXPECT_FALSE(print->TypeOption[2]->isEnabled());
    EXPECT_FALSE(print->box->isEnabled());
    EXPECT_FALSE(print->CalendarButton1->isVisible());
    SaveScreenshot(print, "Alerts_Printfrm");
    // Every access letter leads to one control, and the screen has its Help.
    QStringList letters;
    auto letterOf = [](const QString& text) {
        const int at = text.indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toUpper() : QString();
    };
    for (const QAbstractButton* b : print->findChildren<QAbstractButton*>())
        if (!letterOf(b->text()).isEmpty()) letters << letterOf(b->text());
    for (const QLabel* l : print->findChildren<QLabel*>())
        if (l->buddy() && !letterOf(l->text()).isEmpty()) letters << letterOf(l->text());
    EXPECT_EQ(letters.removeDuplicates(), 0) << letters.join(" ").toStdString();
    ASSERT_TRUE(print->Help);

    // Escape is the only key of the screen: F2 prints nothing.
    QApplication::setActiveWindow(print);
    print->OK->setFocus();
    QTest::keyClick(print->OK, Qt::Key_F2);
    Settle();
    EXPECT_TRUE(Printouts.empty());

    print->TypeOption[1]->setChecked(true);
    EXPECT_TRUE(print->box->isEnabled());
    print->box->setText("12/06/2007");
    print->TypeOption[0]->setChecked(true);
    print->TypeOption[1]->setChecked(true);
    EXPECT_EQ(print->box->text().trimmed(), ""); // emptied at each switch
    print->box->setText("12/6/07");
    print->OK->click();
    ASSERT_EQ(Printouts.size(), 1u);
    EXPECT_TRUE(Printed(Printouts[0], "Practice Alerts which are active on or before Tuesday 12 Jun 2007"));
    EXPECT_TRUE(Printed(Printouts[0], "Fire drill"));
    EXPECT_FALSE(Printed(Printouts[0], "Registers"));
    EXPECT_EQ(print->box->text().trimmed(), "12/06/2007");

    print->PrintOption[1]->setChecked(true);
    print->TypeOption[3]->setChecked(true);
    print->OK->click();
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to enter a date.");
    print->box->setText("31/02/2007");
    print->OK->click();
    EXPECT_EQ(Prompter.History().back().Text, "This is not a valid date.  Return and correct the date.");
    EXPECT_EQ(Printouts.size(), 1u);

    print->PrintOption[0]->setChecked(true);
    print->OK->click();
    print->OK->click();
    EXPECT_EQ(Printouts.size(), 3u);
    EXPECT_TRUE(Printed(Printouts[2], "Policies"));
    EXPECT_TRUE(print->isVisible());
    print->Setup->click();
    EXPECT_EQ(SetupsShown, 1);
    print->Cancel->click();
    EXPECT_EQ(returned, 1);
}

// Opened from the contract screen by its print button's letter, Enter on an option prints the list chosen,
// as OK does; on the dated choice left without a date it asks for one and prints nothing.
TEST_F(ContractAlertScreens, EnterOnThePrintOptionsPrintsTheListChosen) {
    struct Case {
        const char* Name;
        std::vector<Qt::Key> Keys; // from the first option, where the screen opens
        const char* Option;        // where Enter is pressed
        const char* Printed;       // the list's heading, or none
        const char* Told;          // the message, or none
    };
    const Case cases[] = {
        {"all practice alerts", {}, "PrintOption0", "List of all Practice Alerts", ""},
        {"all employee alerts", {Qt::Key_Down}, "PrintOption1", "", "There were no employee alerts found."},
        {"practice alerts by a date left empty",
         {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Backtab},
         "TypeOption1",
         "",
         "You have failed to enter a date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Printouts.clear();
        Prompter.Clear();
        auto* screen = OpenActiveContractScreen();
        ASSERT_TRUE(screen);
        // The letter clicks the button as a click animates, a moment later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->Opened; }));
        const QPointer<Alerts_Printfrm> print = qobject_cast<Alerts_Printfrm*>(screen->Opened.data());
        ASSERT_TRUE(print);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == print->PrintOption[0]; }));
        for (const Qt::Key key : c.Keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.Option);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (*c.Printed) {
            ASSERT_EQ(Printouts.size(), 1u);
            EXPECT_TRUE(Printed(Printouts[0], c.Printed));
        } else {
            EXPECT_TRUE(std::none_of(Printouts.begin(), Printouts.end(),
                                     [](const auto& texts) { return !texts.empty(); }));
        }
        if (*c.Told) {
            ASSERT_FALSE(Prompter.History().empty());
            EXPECT_EQ(Prompter.History().back().Text, c.Told);
        } else {
            EXPECT_TRUE(Prompter.History().empty());
        }
        EXPECT_TRUE(print && print->isVisible()); // open for the next list
        print->Cancel->click();
        screen->close();
        Settle();
    }
}

TEST_F(ContractAlertScreens, WarningPrintListsThisMonth) {
    AlertWarningLink link{Session, Prompter, {}, [] { return common::Date{10, 6, 2007}; }, {}, Printing()};
    auto* screen = new Alerts_Warningfrm(link, false);
    screen->show();
    EXPECT_TRUE(screen->PrintBtn->isEnabled());
    screen->PrintBtn->click();
    ASSERT_EQ(Printouts.size(), 1u);
    EXPECT_TRUE(Printed(Printouts[0], "Practice Alerts which are active on or before Saturday 30 Jun 2007"));
    EXPECT_TRUE(Printed(Printouts[0], "Policies"));
}

// The reminder goes on by Enter on its tick as by Escape, keeping the tick; Enter on an alert opens it.
TEST_F(ContractAlertScreens, TheReminderGoesOnByEnterOnItsTickAsByEscape) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        Session.Practice.ShowPracticeAlertsAtLogin = 1;
        int continued = 0;
        AlertWarningLink link{
            Session,   Prompter, {}, [] { return common::Date{10, 6, 2007}; }, [&continued] { ++continued; },
            Printing()};
        const QPointer<Alerts_Warningfrm> screen = new Alerts_Warningfrm(link, false);
        screen->show();
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        screen->Check1->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == screen->Check1; }));
        QTest::keyClick(screen->Check1, Qt::Key_Space);
        ASSERT_TRUE(screen->Check1->isChecked());
        QTest::keyClick(screen->Check1, key);
        EXPECT_EQ(continued, 1);
        EXPECT_TRUE(!screen || !screen->isVisible());
        EXPECT_EQ(Stored().ShowPracticeAlertsAtLogin, 0);
        if (screen) delete screen.data();
    }
}

// Both screens that print the alerts print them as the practice set its shading, with the progress window.
TEST_F(ContractAlertScreens, AlertPrintoutsFollowThePracticesShadingAndShowTheirProgress) {
    for (const int shading : {0, 1}) {
        SCOPED_TRACE(shading);
        Session.Practice.PrintShading = static_cast<std::int16_t>(shading);
        std::vector<std::size_t> boxes;
        std::vector<std::string> shown;
        AlertPrinting printing = Printing();
        printing.Canvas = [&boxes](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
            return std::make_unique<BoxCountingCanvas>(boxes);
        };
        printing.Progress = [&shown](QWidget*) -> std::unique_ptr<platform::PrintProgress> {
            return std::make_unique<KeptProgress>(shown);
        };

        auto* options = new Alerts_Printfrm(Session, Prompter, {}, printing, [] {});
        options->show();
        options->OK->click(); // all practice alerts
        options->close();
        AlertWarningLink link{Session, Prompter, {}, [] { return common::Date{10, 6, 2007}; }, {}, printing};
        auto* warning = new Alerts_Warningfrm(link, false);
        warning->show();
        warning->PrintBtn->click();
        warning->close();

        ASSERT_EQ(boxes.size(), 2u);
        for (const std::size_t filled : boxes) {
            if (shading == 1)
                EXPECT_GT(filled, 0u); // the title box and the heading band
            else
                EXPECT_EQ(filled, 0u);
        }
        EXPECT_EQ(shown, std::vector<std::string>(2, "Printing Alert summary | Now printing alert summary"));
    }
}

TEST_F(ContractAlertScreens, F2OpensNothingOnTheContractScreenNorOnItsList) {
    auto* screen = OpenActiveContractScreen();
    ASSERT_TRUE(screen);
    screen->TypeOption[0]->setChecked(true);
    // Escape is the screen's one key: F2 opens no list, OK does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    EXPECT_FALSE(screen->Opened);
    screen->OK->click();
    auto* list = qobject_cast<Alerts_PracticeMainfrm*>(screen->Opened.data());
    ASSERT_TRUE(list);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    // The list, as the record lists, knows Escape only.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    EXPECT_EQ(Closed, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Closed, 1);
}

// Shift+F10 on a chosen alert opens its menu, as the menu key does.
TEST_F(ContractAlertScreens, ShiftF10OpensAnAlertsMenu) {
    auto* list = OpenPracticeList();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->Grid->setFocus();
    list->Grid->setCurrentCell(1, 1);
    EXPECT_EQ(MenuOpenedByShiftF10(list->Grid), QStringList({"Edit", "Delete", "Cancel this menu"}));
    list->close();
    Settle();
}

TEST_F(ContractAlertScreens, AnAlertListIsWorkedByKeysAndItsHeadingClearsTheChoice) {
    auto* list = OpenPracticeList();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    KeysToRow(list->Grid, 1);
    EXPECT_TRUE(list->Edit->isEnabled());
    QHeaderView* heading = list->Grid->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(2) + 5, heading->height() / 2));
    EXPECT_FALSE(list->Edit->isEnabled());
    KeysToRow(list->Grid, 2);
    QTest::keyClick(list->Grid, Qt::Key_Return);
    auto* entry = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Text1->toPlainText(), "Registers");
    entry->Cancel->click();
    Settle();
}

// Leaving an alert's date box: a date is written dd/mm/yyyy right-aligned; characters other than digits and
// "/" get the date-character message, a text that is no date the screen's own, on the way to the box's
// calendar button too; both empty the box and keep the focus in it.
TEST_F(ContractAlertScreens, AlertDateBoxesCheckWhatIsTyped) {
    Alerts_PracticeMainfrm* list = nullptr;
    auto* dialog = OpenNewPracticeAlert(list);
    ASSERT_TRUE(dialog);
    const struct {
        const char* typed;
        QWidget* next;
        const char* shown;
        const char* title; // nullptr: no message
        platform::Icon icon;
        const char* text;
    } cases[] = {
        {"1/2/08", dialog->box[1], "01/02/2008", nullptr, {}, ""},
        {"1/2/08", dialog->CalendarButton1[0], "01/02/2008", nullptr, {}, ""},
        {"1.2.08", dialog->box[1], "", "Error in date.", platform::Icon::Warning, ""},
        {"31/02/2008", dialog->box[1], "", "Error", platform::Icon::Information,
         "This is not a valid date.  Return and correct the date."},
        {"31/02/2008", dialog->CalendarButton1[0], "", "Error", platform::Icon::Information,
         "This is not a valid date.  Return and correct the date."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " to " << c.next->objectName().toStdString());
        Prompter.Clear();
        dialog->box[0]->setFocus();
        dialog->box[0]->clear();
        QTest::keyClicks(dialog->box[0], c.typed);
        c.next->setFocus();
        EXPECT_EQ(dialog->box[0]->text().trimmed(), c.shown);
        if (!c.title) {
            EXPECT_TRUE(Prompter.History().empty());
            EXPECT_TRUE(dialog->box[0]->text().startsWith(' ')); // right-aligned
            continue;
        }
        ASSERT_EQ(Prompter.History().size(), 1u);
        EXPECT_EQ(Prompter.History()[0].Title, c.title);
        EXPECT_EQ(Prompter.History()[0].IconShown, c.icon);
        if (*c.text) {
            EXPECT_EQ(Prompter.History()[0].Text, c.text);
        }
        EXPECT_TRUE(dialog->box[0]->hasFocus());
    }
    // The reason box takes the highlight with the focus, as the date boxes do.
    auto reasonColour = [&] {
        Settle();
        const QImage shown = dialog->Text1->viewport()->grab().toImage();
        return shown.pixelColor(shown.width() - 3, shown.height() - 3);
    };
    dialog->Text1->setFocus();
    EXPECT_EQ(reasonColour(), QColor(160, 255, 255));
    dialog->box[1]->setFocus();
    EXPECT_EQ(reasonColour(), QColor(Qt::white));
}

// By keys alone under a window manager: Tab runs from the first date to the second and on to the reason,
// the calendar buttons standing out of its way; each date of a new alert refuses a day that is no date with
// the screen's own message however the clerk goes on from it, takes a date and a blank, and Escape leaves
// the refused day for Cancel.
TEST_F(ContractAlertScreens, AlertDatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    for (const std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i == 0 ? "date last performed" : "date for the next alert");
        Alerts_PracticeMainfrm* list = nullptr;
        auto* dialog = OpenNewPracticeAlert(list);
        ASSERT_TRUE(dialog);
        dialog->box[i]->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->box[i]; }));
        QTest::keyClick(dialog->box[i], Qt::Key_Tab);
        QWidget* const next = i == 0 ? static_cast<QWidget*>(dialog->box[1]) : dialog->Text1;
        EXPECT_TRUE(QTest::qWaitFor([next] { return QApplication::focusWidget() == next; }))
            << "Tab from the box reaches " << date_box_keys::detail::Named(QApplication::focusWidget());
        date_box_keys::CheckLeavingByKeys(
            {.Box = dialog->box[i], .Cancel = dialog->Cancel, .Refusal = "Error", .OwnCalendar = std::nullopt},
            Prompter);
        list->close();
        Settle();
    }
}

// The print options' date box: a good date is shown dd/mm/yyyy right-aligned when the box is left, and a
// text that is no date is refused on leaving, also when the focus goes on to the calendar button.
TEST_F(ContractAlertScreens, PrintOptionsDateBoxChecksWhatIsTypedOnLeaving) {
    auto* print = new Alerts_Printfrm(Session, Prompter, {}, Printing(), [] {});
    print->show();
    print->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(print));
    print->TypeOption[1]->setChecked(true);
    ASSERT_TRUE(print->box->hasFocus());
    const struct {
        const char* typed;
        QWidget* next;
        const char* shown;
        bool refused;
    } cases[] = {
        {"5/4/08", print->OK, "05/04/2008", false},
        {"5/4/08", print->CalendarButton1, "05/04/2008", false},
        {"31/02/2008", print->OK, "", true},
        {"31/02/2008", print->CalendarButton1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " to " << c.next->objectName().toStdString());
        Prompter.Clear();
        print->box->setFocus();
        print->box->clear();
        QTest::keyClicks(print->box, c.typed);
        c.next->setFocus();
        Settle();
        EXPECT_EQ(print->box->text().trimmed(), c.shown);
        if (!c.refused) {
            EXPECT_TRUE(Prompter.History().empty());
            EXPECT_TRUE(print->box->text().startsWith(' ')); // right-aligned
            continue;
        }
        ASSERT_EQ(Prompter.History().size(), 1u);
        EXPECT_EQ(Prompter.History()[0].Title, "Error");
        EXPECT_EQ(Prompter.History()[0].Text, "This is not a valid date.  Return and correct the date.");
        EXPECT_TRUE(print->box->hasFocus());
    }
    print->Cancel->click();
}
