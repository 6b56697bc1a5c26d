// The accounts link screens driven as a practice manager would: the link made on its card, two
// employees given ledger entries, cheque numbers entered, and September's transfer written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "accounts/AccountsFixture.h"
#include "accounts/AccountsTransfer.h"
#include "accounts/ui/AccountsLinkCard.h"
#include "accounts/ui/Accounts_EmployeeDataFrm.h"
#include "accounts/ui/Accounts_TransferWindowsFrm.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"

using namespace accounts;
using namespace accounts::ui;
using namespace accounts_test;

namespace {

// The open window of a kind, none when it is not shown.
template <typename Window> Window* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<Window*>(w); shown && shown->isVisible()) return shown;
    return nullptr;
}

void Choose(QComboBox* list, int position) {
    list->setCurrentIndex(position);
    emit list->activated(position);
}

// One PAYE entry, and employee 1's entry on codes the accounts program no longer has.
void StaleEmployeeEntry(AccountsLinkFile& link) {
    link.Headers[2].Value1 = 1;
    link.Record(4).InUse[0] = EntryDefined;
    link.Record(4).Code = 40;
    link.Record(4).Subcode = 40;
    link.Employee(1).InUse[0] = EntryDefined;
    link.Employee(1).Text.Set("Ann Smith (Pay)");
    link.Employee(1).Code = 10;
    link.Employee(1).Subcode = 19; // not a subcode of Salaries
}

struct ScreensFixture : ::testing::Test, AccountsSetup {
    int closed = 0;
    AccountsScreenContext Context() {
        AccountsScreenContext c{Session, Prompter};
        c.Closed = [this] { ++closed; };
        c.ChooseFolder = [this](QWidget*, const QString&) {
            return QString::fromStdString(Program.string());
        };
        return c;
    }
    void SetUp() override {
        TestApp();
        std::filesystem::remove(DataFolder /
                                AccountsLinkSettingFileName); // a practice that has not chosen yet
        Put(1, Person("Ann", "Smith", 1), Payslip(1, 1500, 200, 120.5f, 250.75f));
        Put(2, Person("Beth", "Jones", 1), Payslip(1, 2000, 300.25f, 150, 310.4f));
    }
    void Put(int e, store::EmployeeRecord r, store::MonthlyRecord m) {
        Session.Data.WriteEmployeeRecord(e, r);
        Session.Data.WriteMonthlyRecord(e, September, m);
    }
    // The link switched on to the chosen program, with any entries given.
    AccountsLinkFile SwitchLinkOn(const std::function<void(AccountsLinkFile&)>& entries = {}) {
        WriteAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder), Program.string());
        auto link = ReadAccountsLinkFile(Session.Data);
        link.Headers[0].Value1 = LinkOn;
        StoreLinkIdentifiers(link.Headers[1], IdentifierA, IdentifierB);
        if (entries) entries(link);
        WriteAccountsLinkFile(Session.Data, link);
        return link;
    }
    // The link switched on to the chosen program (with any entries given), then September's transfer
    // screen opened.
    Accounts_TransferWindowsFrm*
    SeptemberTransfer(const std::function<void(AccountsLinkFile&)>& entries = {}) {
        SwitchLinkOn(entries);
        auto* transfer = new Accounts_TransferWindowsFrm(Context());
        transfer->show();
        transfer->Opening(September, {15, 10, 2007});
        return transfer;
    }
    // The employee screen's Accounts button, and its OK writing the entry.
    void DefineEntry(int employee, int codePosition, int subcodePosition) {
        Session.CurrentEmployeeNumber = employee;
        employees::EmployeeScreenFlags flags;
        store::AccountsLinkRecord current = store::BlankAccountsLink();
        employees::ui::EmployeeScreenLink link{Session, Prompter, nullptr, nullptr};
        link.Flags = &flags;
        auto* screen = new Accounts_EmployeeDataFrm(link, &current, {});
        screen->show();
        EXPECT_EQ(screen->Combo[0]->count(), 4); // the main codes
        // Down or Enter in a list goes on to the text without changing the code chosen.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
            screen->Combo[0]->setFocus();
            QTest::keyClick(screen->Combo[0], key);
            EXPECT_EQ(screen->focusWidget(), screen->box0);
            EXPECT_EQ(screen->Combo[0]->currentIndex(), -1);
        }
        Choose(screen->Combo[0], codePosition);
        // No other arrow or paging key changes the code chosen, nor its subcodes, nor the focus.
        const int subcodes = screen->Combo[1]->count();
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                  Qt::Key_Home, Qt::Key_End}) {
            screen->Combo[0]->setFocus();
            QTest::keyClick(screen->Combo[0], key);
            EXPECT_EQ(screen->Combo[0]->currentIndex(), codePosition) << key;
            EXPECT_EQ(screen->Combo[1]->count(), subcodes) << key;
            EXPECT_EQ(screen->focusWidget(), screen->Combo[0]) << key;
        }
        if (subcodePosition >= 0) Choose(screen->Combo[1], subcodePosition);
        screen->box0->setText(employee == 1 ? "Ann Smith (Pay)" : "Beth Jones (Pay)");
        if (employee == 1) SaveScreenshot(screen, "Accounts_EmployeeDataFrm");
        screen->OK->click();
        EXPECT_EQ(flags.AccountsLinkEdited, -1);
        Session.Data.WriteAccountsLinkRecord(employee + 7, current);
    }
};

} // namespace

TEST_F(ScreensFixture, LinkMadeEntriesDefinedAndSeptemberTransferred) {
    // The card: the program is not found until its folder is chosen.
    AccountsLinkCard card(Context());
    card.show();
    EXPECT_TRUE(card.Entering());
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "No Accounts Software Available");
    EXPECT_FALSE(card.WindowsCheck->isEnabled());
    card.AccountsFolderBtn->click();
    ASSERT_TRUE(card.WindowsCheck->isEnabled());
    EXPECT_EQ(ReadAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder)), Program.string());
    card.WindowsCheck->click();
    EXPECT_EQ(card.AccountsName->text().trimmed(), "Riverside Surgery");
    card.AccountsOption[1]->click(); // tax and NIC apart
    EXPECT_EQ(card.CodeText[1]->text(), "Payment PAYE (NIC)");
    EXPECT_FALSE(card.CodeCombo[2]->isVisibleTo(&card));
    for (int row : {0, 1})
        Choose(card.CodeCombo[static_cast<std::size_t>(row)], 3); // PAYE: no subcodes
    EXPECT_EQ(card.SubCodeCombo[0]->currentText(), "No subcodes available");
    EXPECT_FALSE(card.SubCodeCombo[0]->isEnabled());
    SaveScreenshot(&card, "AccountsLinkCard");
    card.OK6->click();
    EXPECT_EQ(closed, 1);
    const auto link = ReadAccountsLinkFile(Session.Data);
    EXPECT_EQ(link.LinkState(), LinkOn);
    EXPECT_EQ(link.PayeEntryCount(), 2);
    EXPECT_TRUE(LinkIdentifiersMatch(link.Headers[1], IdentifierA, IdentifierB));

    // Entering again shows what is stored.
    AccountsLinkCard again(Context());
    again.show();
    ASSERT_TRUE(again.Entering());
    EXPECT_TRUE(again.WindowsCheck->isChecked());
    EXPECT_TRUE(again.AccountsOption[1]->isChecked());
    EXPECT_EQ(again.CodeCombo[1]->currentText(), "PAYE");

    DefineEntry(1, 0, 0); // Salaries, Nursing staff
    DefineEntry(2, 0, 1); // Salaries, Admin staff
    EXPECT_EQ(Session.Data.ReadAccountsLinkRecord(8).Subcode, 11);

    Prompter.Clear();
    auto* transfer = new Accounts_TransferWindowsFrm(Context());
    transfer->show();
    transfer->Opening(September, {31, 10, 2007});
    EXPECT_EQ(transfer->DateBox->text().trimmed(), "30/09/2007"); // no 31 September
    // The month list is highlighted as the boxes are while it has the focus.
    QApplication::setActiveWindow(transfer);
    transfer->Combo->setFocus();
    Settle();
    // The face as drawn, plain: above the text, and beside it towards the arrow.
    const auto face = [&] {
        const QImage image = transfer->Combo->grab().toImage();
        const int w = image.width(), h = image.height();
        return std::vector<QColor>{image.pixelColor(w / 2, 4), image.pixelColor(w - 40, h / 2),
                                   image.pixelColor(w / 2, h - 5)};
    };
    for (const QColor& shown : face())
        EXPECT_EQ(shown, QColor(160, 255, 255)) << shown.name().toStdString();
    transfer->DateBox->setFocus();
    Settle();
    for (const QColor& shown : face())
        EXPECT_EQ(shown, QColor(Qt::white)) << shown.name().toStdString();
    // The cheque numbers screen a transfer screen's button opens.
    auto openCheques = [](Accounts_TransferWindowsFrm* from) -> Accounts_ChequeFrm* {
        from->AddChequeNumber->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<Accounts_ChequeFrm*>(w); c && c->isVisible()) return c;
        return nullptr;
    };
    Accounts_ChequeFrm* cheques = openCheques(transfer);
    ASSERT_NE(cheques, nullptr);
    ASSERT_EQ(cheques->Grid->rowCount(), 3);
    EXPECT_EQ(cheques->Grid->item(2, 0)->text(), "PAYE entry");
    // The names stand right-aligned in 2,000 twips; the screen opens 5,500 twips wide, whole.
    EXPECT_EQ(cheques->Grid->item(0, 0)->text().trimmed(), "Ann Smith");
    EXPECT_TRUE(cheques->Grid->item(0, 0)->text().startsWith(' '));
    EXPECT_NEAR(common::ui::FormRectTwips(cheques).Width, 5500, 20);
    EXPECT_NEAR(common::ui::FormRectTwips(cheques).Height, 6000, 20);
    EXPECT_TRUE(WhollyOnScreen(*cheques));
    for (auto* button : cheques->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->objectName().toStdString();
    cheques->Grid->item(0, 1)->setText("100231");
    cheques->Grid->setCurrentCell(1, 1);
    cheques->AllBtn->click();
    // A number in sequence shows as worked out, right-aligned in ten characters.
    EXPECT_EQ(cheques->Grid->item(2, 1)->text(), "    100233");
    SaveScreenshot(cheques, "Accounts_ChequeFrm");
    cheques->OK->click();
    EXPECT_TRUE(transfer->ChequeNumbersConfirmed);
    EXPECT_TRUE(transfer->isEnabled());
    transfer->PAYEDate->setText("19/10/2007");
    SaveScreenshot(transfer, "Accounts_TransferWindowsFrm");
    transfer->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Transfer complete");
    EXPECT_EQ(closed, 2); // the card, then the transfer

    // Staff tax 200 + 300.25, NIC 250.75 + 310.40; net pay 1179.50 and 1549.75.
    const std::string header = Text("19/10/2007", 25) + Text("30/09/2007", 10) + Le32(IdentifierB) + Chr(2) +
                               Chr(2) + Le32(IdentifierA) + Chr(1) + Chr(0);
    const std::string expected =
        header + Text("Payment to PAYE (TAX)", 25) + Text("100233", 10) + Le32(50025) + Chr(0) + Chr(0) +
        Le32(40) + Chr(1) + Chr(0) + Text("Payment to PAYE (NIC)", 25) + Text("100233", 10) + Le32(56115) +
        Chr(0) + Chr(0) + Le32(40) + Chr(1) + Chr(0) + Text("Ann Smith (Pay)", 25) + Text("100231", 10) +
        Le32(117950) + Chr(1) + Chr(0) + Le32(11) + Chr(0) + Chr(0) + Text("Beth Jones (Pay)", 25) +
        Text("100232", 10) + Le32(154975) + Chr(1) + Chr(0) + Le32(12) + Chr(0) + Chr(0);
    EXPECT_EQ(Folder.Read("AccountsData/Payroll/AC092007.pyw"), expected);

    // Opened again, the month's stored numbers show as they are kept, right-aligned in eight characters.
    auto* reopened = new Accounts_TransferWindowsFrm(Context());
    reopened->show();
    reopened->Opening(September, {31, 10, 2007});
    Accounts_ChequeFrm* stored = openCheques(reopened);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Grid->item(0, 1)->text(), "  100231");
    EXPECT_EQ(stored->Grid->item(2, 1)->text(), "  100233");
    stored->Cancel->click();
    reopened->close();
}

TEST_F(ScreensFixture, MissingEntryStopsTheTransfer) {
    auto* transfer = SeptemberTransfer();
    transfer->OK->click();
    auto* missing = Shown<Accounts_NoAccountsDetailsfrm>();
    ASSERT_NE(missing, nullptr);
    ASSERT_EQ(missing->EmployeeList->count(), 2);
    EXPECT_EQ(missing->EmployeeList->item(0)->text().trimmed(), "Ann Smith");
    EXPECT_FALSE(transfer->isEnabled());
    SaveScreenshot(missing, "Accounts_NoAccountsDetailsfrm");
    missing->Cancel->click();
    Settle();
    EXPECT_EQ(closed, 1); // the transfer is abandoned and the menu comes back
    EXPECT_FALSE(std::filesystem::is_regular_file(Exchange / "AC092007.pyw"));
}

// A clerk on the keyboard numbers cheques in sequence: Tab reaches both numbering buttons after the
// grid's other buttons, and each works on the row the grid had current.
TEST_F(ScreensFixture, NumberingButtonsAreReachedByTab) {
    auto* transfer = SeptemberTransfer([](AccountsLinkFile& link) {
        for (int e : {1, 2}) {
            auto& entry = link.Employee(e);
            entry.InUse[0] = EntryDefined;
            entry.Text.Set("Pay");
            entry.Code = 10;
            entry.Subcode = 11;
        }
    });
    transfer->AddChequeNumber->click();
    auto* cheques = Shown<Accounts_ChequeFrm>();
    ASSERT_NE(cheques, nullptr);
    ASSERT_EQ(cheques->Grid->rowCount(), 3);
    QApplication::setActiveWindow(cheques);
    ASSERT_TRUE(QTest::qWaitForWindowActive(cheques));
    cheques->Grid->item(0, 1)->setText("231");
    cheques->Grid->setCurrentCell(1, 1);
    cheques->Grid->setFocus();
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tab();
    EXPECT_EQ(QApplication::focusWidget(), cheques->PreviousBtn);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), cheques->BlankBtn);
    tab();
    ASSERT_EQ(QApplication::focusWidget(), cheques->NextBtn);
    QTest::keyClick(cheques->NextBtn, Qt::Key_Space);
    EXPECT_EQ(cheques->Grid->item(1, 1)->text().trimmed(), "232");
    EXPECT_EQ(cheques->Grid->currentRow(), 2);
    tab();
    ASSERT_EQ(QApplication::focusWidget(), cheques->AllBtn);
    cheques->Grid->setCurrentCell(1, 1);
    cheques->Grid->item(0, 1)->setText("CHQ17");
    QTest::keyClick(cheques->AllBtn, Qt::Key_Space);
    EXPECT_EQ(cheques->Grid->item(1, 1)->text().trimmed(), "CHQ18");
    EXPECT_EQ(cheques->Grid->item(2, 1)->text().trimmed(), "CHQ19");
    tab();
    EXPECT_EQ(QApplication::focusWidget(), cheques->OK);
    // A cell still being typed in as OK acts is taken as it stands.
    cheques->Grid->setCurrentCell(0, 1);
    cheques->Grid->editItem(cheques->Grid->item(0, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "CHQ40");
    cheques->OK->click();
    EXPECT_EQ(transfer->ChequeNumbers[0].Trimmed(), "CHQ40");
    EXPECT_EQ(transfer->ChequeNumbers[1].Trimmed(), "CHQ18");
    transfer->close();
}

TEST_F(ScreensFixture, CodesChangedInTheAccountsProgram) {
    // A link and an employee's entry on codes the accounts program no longer has.
    const auto link = SwitchLinkOn(StaleEmployeeEntry);

    // The employee's entry: OK erases it on disk.
    Session.CurrentEmployeeNumber = 1;
    employees::EmployeeScreenFlags flags;
    flags.AccountsLinkEdited = -1;
    store::AccountsLinkRecord current = link.Employee(1);
    employees::ui::EmployeeScreenLink employeeLink{Session, Prompter, nullptr, nullptr};
    employeeLink.Flags = &flags;
    Prompter.QueueAnswer(platform::Answer::Ok);
    auto* entry = new Accounts_EmployeeDataFrm(employeeLink, &current, {});
    entry->show();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "ERROR IN ACCOUNTS LINK");
    EXPECT_FALSE(EntryIsDefined(ReadAccountsLinkFile(Session.Data).Employee(1)));
    Settle();

    // The PAYE entry's code has gone: the card offers to clear the link, and says it did.
    Folder.Write(
        "AccountsData/Payroll/paycodes.gpa",
        CodeFileBytes(Text("Riverside Surgery", 48), IdentifierB, IdentifierA, {{"Salaries", 10, 10}}));
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::Ok);
    AccountsLinkCard card(Context());
    EXPECT_FALSE(card.Entering());
    std::vector<std::string> titles;
    for (const auto& m : Prompter.History())
        titles.push_back(m.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Accounts link is faulty", "Link has been disconnected"}));
    EXPECT_EQ(ReadAccountsLinkFile(Session.Data).LinkState(), 0);
    EXPECT_EQ(closed, 1); // the setup screen closes as by its Cancel
}

// An employee's entry on codes the accounts program no longer has, erased with OK: the screen is still
// being opened (its opener animates it into place, letting events run) and must outlive that; once shown
// it closes, and the employee screen with it.
TEST_F(ScreensFixture, ErasedEntryClosesOnlyOnceShown) {
    const auto link = SwitchLinkOn(StaleEmployeeEntry);

    // The employee screen is left by its Cancel; a close from outside leaves it open.
    struct EmployeeScreen : QWidget {
        QPushButton* Cancel = new QPushButton("Cancel", this);
        bool leaving = false;
        EmployeeScreen() {
            Cancel->setObjectName("Cancel");
            connect(Cancel, &QPushButton::clicked, this, [this] {
                leaving = true;
                close();
            });
        }
        void closeEvent(QCloseEvent* event) override {
            if (!leaving) event->ignore();
        }
    } employeeScreen;
    employeeScreen.show();
    Session.CurrentEmployeeNumber = 1;
    employees::EmployeeScreenFlags flags;
    flags.AccountsLinkEdited = -1;
    store::AccountsLinkRecord current = link.Employee(1);
    employees::ui::EmployeeScreenLink employeeLink{Session, Prompter, &employeeScreen, nullptr};
    employeeLink.Flags = &flags;
    Prompter.QueueAnswer(platform::Answer::Ok);
    QPointer<Accounts_EmployeeDataFrm> entry = new Accounts_EmployeeDataFrm(employeeLink, &current, {});
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "ERROR IN ACCOUNTS LINK");
    EXPECT_FALSE(EntryIsDefined(ReadAccountsLinkFile(Session.Data).Employee(1)));

    // Events run while the opener animates it: all that is queued by then leaves it open.
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(entry);
    EXPECT_TRUE(employeeScreen.isVisible());

    entry->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return entry.isNull(); }, 5000));
    EXPECT_FALSE(employeeScreen.isVisible());
}

// The code lists are pale cyan while they have the focus and white once left; the subcode list takes
// the form's colour while it shows "No subcodes available".
TEST_F(ScreensFixture, EntryListFaces) {
    SwitchLinkOn();
    Session.CurrentEmployeeNumber = 1;
    employees::EmployeeScreenFlags flags;
    store::AccountsLinkRecord current = store::BlankAccountsLink();
    employees::ui::EmployeeScreenLink employeeLink{Session, Prompter, nullptr, nullptr};
    employeeLink.Flags = &flags;
    employeeLink.Screen.FormBackColour = {239, 239, 239};
    auto* screen = new Accounts_EmployeeDataFrm(employeeLink, &current, {});
    screen->show();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    const auto face = [](QWidget* list) { return FaceColours(list); };
    const std::vector<QColor> form(3, QColor(239, 239, 239)), cyan(3, QColor(160, 255, 255)),
        white(3, QColor(Qt::white));
    screen->Combo[0]->setFocus();
    EXPECT_EQ(face(screen->Combo[0]), cyan);
    screen->box0->setFocus();
    EXPECT_EQ(face(screen->Combo[0]), white);

    Choose(screen->Combo[0], 0); // Salaries, with subcodes
    EXPECT_EQ(QApplication::focusWidget(), screen->Combo[1]);
    EXPECT_EQ(face(screen->Combo[1]), cyan);
    screen->box0->setFocus();
    EXPECT_EQ(face(screen->Combo[1]), white);

    screen->Combo[0]->setFocus();
    Choose(screen->Combo[0], 3); // PAYE, none
    EXPECT_EQ(screen->Combo[1]->currentText(), "No subcodes available");
    EXPECT_EQ(face(screen->Combo[1]), form);
    screen->close();
}

// Each access letter of the card leads to one control, whether the link is ticked or not and whichever
// PAYE entry is chosen.
TEST_F(ScreensFixture, CardGivesEachAccessLetterToOneControlInEveryState) {
    AccountsLinkCard card(Context());
    card.show();
    ASSERT_TRUE(card.Entering());
    QApplication::setActiveWindow(&card);
    for (const auto& shared : SharedAccessLettersInEveryState(&card)) // the program not found yet
        ADD_FAILURE() << shared;
    card.AccountsFolderBtn->click();
    ASSERT_TRUE(card.WindowsCheck->isEnabled());
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        if (card.WindowsCheck->isChecked() != ticked) card.WindowsCheck->click();
        for (const auto& shared : SharedAccessLettersInEveryState(&card))
            ADD_FAILURE() << shared;
    }
}

// By keys alone under a window manager: each transfer date refuses a day that is no date however the clerk
// goes on from it (Alt+A opens no cheque numbers), is emptied without a word on the way to its calendar
// button, takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(ScreensFixture, TransferDatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    auto* transfer = SeptemberTransfer();
    QApplication::setActiveWindow(transfer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(transfer));
    // A date is shown whole, as the opener shows it; other characters than digits and "/" are refused.
    for (common::ui::EntryBox* box : {transfer->DateBox, transfer->PAYEDate})
        date_box_keys::CheckShownAfterEnter(box,
                                            {{" 3/9/07", "03/09/2007", ""},
                                             {"30/09/1907", "30/09/2007", ""},
                                             {"30.09.2007", "", "Error in date."}},
                                            Prompter);
    date_box_keys::CheckLeavingByKeys(
        {.Box = transfer->PAYEDate, .Lettered = {transfer->AddChequeNumber}, .Good = "19/10/2007"}, Prompter);
    date_box_keys::CheckLeavingByKeys({.Box = transfer->DateBox,
                                       .Lettered = {transfer->AddChequeNumber},
                                       .Cancel = transfer->Cancel,
                                       .Good = "30/09/2007"},
                                      Prompter);
    EXPECT_TRUE(QTest::qWaitFor([transfer] { return !transfer->isVisible(); })) << "Cancel closes it";
    EXPECT_EQ(Shown<Accounts_ChequeFrm>(), nullptr);
}
