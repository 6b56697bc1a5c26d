// The print menu's bank card after April's payrun: the month's bank file in two formats, its printed
// read-back, and the card's own refusals.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>

#include "PdfText.h"
#include "common/NumberText.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/ui/BankCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "views/BankAfterPayrun.h"

using printing::ui::BankCard;
using printing::ui::PrintOutput_Mainfrm;

namespace {

struct BankCardFixture : ::testing::Test {
    payrun_test::SmallPractice Practice;
    TempFolder Out;
    platform::ScriptedPrompter Prompter;
    int CanvasRequests = 0;
    std::filesystem::path Pdf = Out / "readback.pdf";
    std::unique_ptr<PrintOutput_Mainfrm> Screen;
    BankCard* Card = nullptr;

    void SetUp() override {
        TestApp();
        ASSERT_NO_FATAL_FAILURE(bank_test::GiveBankDetailsAndPayApril(Practice, Prompter));
        Practice.Session.Practice.BankExportFolder = Out.Path.string();
        Prompter.Clear();
    }
    // Opens the print menu on the bank card with the practice's bank format `format`.
    void Open(int format) {
        Practice.Session.Practice.BankExportFormat = static_cast<std::int16_t>(format);
        CanvasRequests = 0;
        printing::ui::PrintMenuContext context{
            Practice.Session,
            Prompter,
            [] {},
            [this](QWidget*, bool toPdf) -> std::unique_ptr<platform::PrintCanvas> {
                ++CanvasRequests;
                EXPECT_TRUE(toPdf);
                return std::make_unique<platform::PdfCanvas>(platform::ChosenFileWriter(Pdf));
            },
            {}};
        Screen = std::make_unique<PrintOutput_Mainfrm>(context);
        Screen->Opening();
        Screen->show();
        Screen->tab1->setCurrentIndex(PrintOutput_Mainfrm::BankCardIndex);
        Card = Screen->BankCard6;
        Card->ToPdfCheck->setChecked(true);
    }
    std::string LastTitle() const {
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
    std::string LastText() const { return Prompter.History().empty() ? "" : Prompter.History().back().Text; }
};

// However wide the screen, the maximum box stands 930 twips wide and the two date boxes 1200, as designed:
// the layout does not stretch them (a date box is wider only where its date would not show whole).
TEST_F(BankCardFixture, BoxesKeepTheirDesignedWidths) {
    Open(16); // a format whose file carries a payment date
    Screen->resize(1260, Screen->height());
    struct Case {
        int Type;
        QLineEdit* Box;
        int Twips;
        const char* Widest;
    };
    for (const Case& c : {Case{1, Card->Maxbox, 930, "40"}, Case{0, Card->GiroDateBox, 1200, "00/00/0000"},
                          Case{2, Card->PaymentDateBox, 1200, "00/00/0000"}}) {
        SCOPED_TRACE(c.Box->objectName().toStdString());
        Card->TypeofBankOutputOption[static_cast<std::size_t>(c.Type)]->click();
        Settle();
        ASSERT_TRUE(c.Box->isVisible());
        const int designed = common::ui::TwipsToPixelsX(c.Twips, c.Box);
        // The text with the frame and the box's margins either side.
        const int needed = c.Box->fontMetrics().horizontalAdvance(c.Widest) + 16;
        EXPECT_GE(c.Box->width(), designed - 1);
        EXPECT_LE(c.Box->width(), std::max(designed, needed) + 1);
    }
}

// After April's payrun the card writes the month's file in the BACS format and in a comma-separated
// one, and the printed read-back lists each employee with the net pay of their payslip.
TEST_F(BankCardFixture, WritesTheMonthsFileAndPrintsItsReadBack) {
    const auto netPay = bank_test::AprilNetPay(Practice.Session.Data);
    struct Case {
        int Format;
        const char* FileName;
        const char* FormatName;
    };
    for (const Case& c :
         {Case{10, "SalariesAPR", "BACS standard file"}, Case{6, "SalariesAPR.TXT", "Natwest Payaway"}}) {
        SCOPED_TRACE(c.Format);
        Open(c.Format);
        EXPECT_TRUE(Card->TypeofBankOutputOption[1]->isChecked());
        EXPECT_TRUE(Card->TypeofBankOutputOption[2]->isEnabled());
        EXPECT_EQ(Card->BankCombo->currentIndex(), 0);
        EXPECT_TRUE(Card->GroupOption[0]->isChecked());
        Card->TypeofBankOutputOption[2]->click();
        EXPECT_FALSE(Card->BankFileFrame->isHidden());
        EXPECT_TRUE(Card->MaxFrame->isHidden());
        EXPECT_TRUE(Card->PaymentDateBox->isHidden()); // neither format carries a payment date
        EXPECT_EQ(Card->BankExportBankLabel->text().toStdString(), c.FormatName);
        const auto file = Out / c.FileName;
        EXPECT_EQ(std::filesystem::path(Card->TransferBox->text().toStdString()), file);
        if (c.Format == 10) SaveScreenshot(Screen.get(), "PrintOutput_Mainfrm_Bank");

        Card->OK6->click();
        ASSERT_EQ(LastTitle(), "Successful file creation") << LastText();
        EXPECT_NE(LastText().find(std::string("It is formatted for ") + c.FormatName), std::string::npos);
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(CanvasRequests, 0);

        std::filesystem::remove(Pdf);
        Card->PrintBankFileBtn->click();
        ASSERT_TRUE(std::filesystem::exists(Pdf));
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) continue;
        const std::string text = PdfText(Pdf);
        EXPECT_NE(text.find("Summary of Details in Bank File."), std::string::npos);
        for (std::size_t i = 0; i < netPay.size(); ++i) {
            const auto r = Practice.Session.Data.ReadEmployeeRecord(bank_test::PaidByBank[i]);
            EXPECT_NE(text.find(r.AccountNumber.Str()), std::string::npos) << i;
            EXPECT_NE(text.find(common::FormatAmountText(netPay[i])), std::string::npos) << i;
        }
    }
}

// F2 on the file option writes the file; after its message the keys go on from where they were, not
// from the card row.
TEST_F(BankCardFixture, FocusComesBackAfterTheFileIsWritten) {
    Open(6);
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Card->TypeofBankOutputOption[2]->click();
    Card->SingleEmployeeTransferOption[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->SingleEmployeeTransferOption[0], Qt::Key_F2);
    ASSERT_EQ(LastTitle(), "Successful file creation") << LastText();
    EXPECT_EQ(QApplication::focusWidget(), Card->SingleEmployeeTransferOption[0]);
}

TEST_F(BankCardFixture, FileOptionRefusals) {
    Open(10);
    Card->TypeofBankOutputOption[2]->click();
    const QString defaultName = Card->TransferBox->text();
    struct Case {
        QString Box;
        const char* Title;
        const char* TextStart;
    };
    const QString dataFile = QString::fromStdString((Practice.Session.Data.Path() / "Salaries").string());
    for (const Case& c :
         {Case{"", "Error", "You have failed to enter a proper file and path."},
          Case{QString::fromStdString((Out / "missing" / "Salaries").string()), "Directory does not exist.",
               "The directory "},
          Case{dataFile, "Error", "The bank file cannot be written into the payroll data folder."},
          Case{QString::fromStdString(Out.Path.string()) + "/", "Error",
               "You have not entered a proper file name."}}) {
        SCOPED_TRACE(c.Box.toStdString());
        Prompter.Clear();
        Card->TransferBox->setText(c.Box);
        Card->OK6->click();
        EXPECT_EQ(LastTitle(), c.Title);
        EXPECT_EQ(LastText().rfind(c.TextStart, 0), 0u) << LastText();
    }
    EXPECT_FALSE(std::filesystem::exists(Out / "missing"));

    // A name typed in the box gives way to the month's default name when the month changes.
    Card->TransferBox->setText("typed");
    Card->BankCombo->setCurrentIndex(1);
    EXPECT_EQ(std::filesystem::path(Card->TransferBox->text().toStdString()).filename(), "SalariesMAY");
    Card->BankCombo->setCurrentIndex(0);
    EXPECT_EQ(Card->TransferBox->text(), defaultName);

    Prompter.Clear();
    Card->SingleEmployeeTransferOption[1]->click();
    EXPECT_EQ(Card->BankEmployeeCombo->count(), 4); // only those with bank details
    EXPECT_FALSE(Card->GroupOptionFrame->isEnabled());
    Card->OK6->click();
    EXPECT_EQ(LastText(), "You have failed to choose a single employee.");
    Card->SingleEmployeeTransferOption[0]->click();
    EXPECT_TRUE(Card->GroupOptionFrame->isEnabled());
    EXPECT_TRUE(Card->GroupOption[0]->isChecked());
    EXPECT_FALSE(std::filesystem::exists(Out / "SalariesAPR"));
}

TEST_F(BankCardFixture, DateBoxesAndPaymentDate) {
    Open(16);
    Card->TypeofBankOutputOption[2]->click();
    ASSERT_FALSE(Card->PaymentDateBox->isHidden());
    EXPECT_EQ(Card->PaymentDateBox->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    struct Case {
        common::ui::EntryBox* Box;
        QString Text;
        QWidget* Next;
        bool Accepted;
        QString After;
        const char* Title; // "" for no message
    };
    const auto leave = [this](const Case& c) {
        SCOPED_TRACE(c.Text.toStdString());
        Prompter.Clear();
        c.Box->setText(c.Text);
        EXPECT_EQ(c.Box->CurrentCheck()(c.Next), c.Accepted);
        EXPECT_EQ(c.Box->text(), c.After);
        EXPECT_EQ(LastTitle(), c.Title);
    };
    for (const Case& c : {
             Case{Card->PaymentDateBox, "1/5/07", Card->OK6, true, "01/05/2007", ""},
             Case{Card->PaymentDateBox, "31/02/2008", Card->Calendarbutton2, true, "", ""},
             Case{Card->PaymentDateBox, "31/02/2008", Card->OK6, false, "", "Error in Date Format"},
             Case{Card->PaymentDateBox, "3a/04/2008", Card->OK6, false, "", "Error in date."},
             Case{Card->PaymentDateBox, "", Card->OK6, true, "", ""},
         })
        leave(c);
    // The box cleared by a bad date stops the file.
    Prompter.Clear();
    Card->OK6->click();
    EXPECT_EQ(LastText(), "There is not a valid date in the payment date box.");
    Card->PaymentDateBox->setText("30/04/2007");
    Card->OK6->click();
    EXPECT_EQ(LastTitle(), "Successful file creation") << LastText();

    Card->TypeofBankOutputOption[0]->click();
    EXPECT_FALSE(Card->SlipDateFrame->isHidden());
    EXPECT_FALSE(Card->BankColourCheck->isEnabled());
    for (const Case& c : {
             Case{Card->GiroDateBox, "30/4/2007", Card->OK6, true, "30/04/2007", ""},
             // The giro slips' date takes other separators.
             Case{Card->GiroDateBox, "1.5.07", Card->OK6, true, "01/05/2007", ""},
             Case{Card->GiroDateBox, "99/99/99", Card->CalendarButton1, true, "", ""},
             Case{Card->GiroDateBox, "99/99/99", Card->OK6, false, "", "Error in Date Format"},
         })
        leave(c);
    SaveScreenshot(Screen.get(), "PrintOutput_Mainfrm_BankGiro");
}

// F2 on the card leaves the date box typed in first: a bad date is refused there, with its message only,
// and the card's OK waits; a good date is taken, then OK writes the file.
TEST_F(BankCardFixture, F2TakesTheTypedDateBeforeTheCardsOk) {
    Open(16);
    Card->TypeofBankOutputOption[2]->click();
    QApplication::setActiveWindow(Screen.get());
    Card->PaymentDateBox->setFocus(Qt::TabFocusReason);
    Card->PaymentDateBox->setText("31/02/2008");
    Prompter.Clear();
    QTest::keyClick(Card->PaymentDateBox, Qt::Key_F2);
    ASSERT_EQ(Prompter.History().size(), 1u) << LastText();
    EXPECT_EQ(LastTitle(), "Error in Date Format");
    EXPECT_EQ(QApplication::focusWidget(), Card->PaymentDateBox);
    Card->PaymentDateBox->setText("30/4/07");
    Prompter.Clear();
    QTest::keyClick(Card->PaymentDateBox, Qt::Key_F2);
    EXPECT_EQ(Card->PaymentDateBox->text(), "30/04/2007");
    EXPECT_EQ(LastTitle(), "Successful file creation") << LastText();
}

// Enter in the payment date, the giro date or the maximum takes the keys on to OK without pressing it;
// each box shows the entry colour while it has the keys. The summary button follows the payment date,
// or stands 1530 twips into the frame when the format has no date.
TEST_F(BankCardFixture, EnterGoesOnToOkAndTheBoxesLightUp) {
    Open(16);
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    const QColor highlight(160, 255, 255);
    const auto enterIn = [&](QLineEdit* box, const QString& text) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        Settle();
        EXPECT_EQ(box->palette().color(QPalette::Base), highlight);
        box->setText(text);
        Prompter.Clear();
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), Card->OK6);
        EXPECT_TRUE(Prompter.History().empty()) << LastTitle();
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    };
    Card->TypeofBankOutputOption[2]->click();
    const auto file = Out / ("SalariesAPR" + std::string(".TXT"));
    Card->TransferBox->setText(QString::fromStdString(file.string()));
    enterIn(Card->PaymentDateBox, "30/04/2007");
    EXPECT_FALSE(std::filesystem::exists(file));
    const QPoint dated = Card->PrintBankFileBtn->mapTo(Card->BankFileFrame, QPoint(0, 0));
    EXPECT_GT(dated.x(), Card->Calendarbutton2->mapTo(Card->BankFileFrame, QPoint(0, 0)).x());

    Card->TypeofBankOutputOption[0]->click();
    enterIn(Card->GiroDateBox, "30/04/2007");
    Card->TypeofBankOutputOption[1]->click();
    Card->MaxOption[1]->click();
    enterIn(Card->Maxbox, "12");
    EXPECT_EQ(CanvasRequests, 0);

    Screen.reset();
    Open(10);
    Card->TypeofBankOutputOption[2]->click();
    Settle();
    ASSERT_TRUE(Card->PaymentDateBox->isHidden());
    const int left = Card->PrintBankFileBtn->mapTo(Card->BankFileFrame, QPoint(0, 0)).x();
    EXPECT_NEAR(left, common::ui::TwipsToPixelsX(1530, Card), 2);
}

// For each format whose file carries a payment date, the summary button stands 2760 twips into its
// frame, clear of the date's box and its calendar button.
TEST_F(BankCardFixture, SummaryButtonStandsAtItsTwipsBesideThePaymentDate) {
    for (int format : {1, 2, 5, 11, 13, 16}) {
        SCOPED_TRACE(format);
        Screen.reset();
        Open(format);
        Card->TypeofBankOutputOption[2]->click();
        Settle();
        ASSERT_TRUE(Card->PaymentDateBox->isVisible());
        const auto inFrame = [&](const QWidget* w) {
            return QRect(w->mapTo(Card->BankFileFrame, QPoint(0, 0)), w->size());
        };
        const QRect button = inFrame(Card->PrintBankFileBtn);
        EXPECT_NEAR(button.left(), common::ui::TwipsToPixelsX(2760, Card), 1);
        EXPECT_GT(button.left(), inFrame(Card->PaymentDateBox).right());
        EXPECT_GT(button.left(), inFrame(Card->Calendarbutton2).right());
    }
}

// The summary sheet's maximum is checked before any printer or file is asked for.
TEST_F(BankCardFixture, SummarySheetMaximum) {
    Open(10);
    Card->MaxOption[1]->click();
    EXPECT_TRUE(Card->Maxbox->isEnabled());
    Card->Maxbox->setText("0");
    Card->OK6->click();
    EXPECT_EQ(LastTitle(), "Error");
    Prompter.QueueAnswer(platform::Answer::Cancel);
    Card->Maxbox->setText("41");
    Card->OK6->click();
    EXPECT_EQ(LastTitle(), "Too many.");
    EXPECT_EQ(CanvasRequests, 0);
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card->OK6->click();
    EXPECT_EQ(CanvasRequests, 1);
    EXPECT_TRUE(std::filesystem::exists(Pdf));
}

TEST_F(BankCardFixture, GiroSlips) {
    Open(10);
    Card->TypeofBankOutputOption[0]->click();
    Card->GiroSlipSingleEmployeeOption[1]->click();
    EXPECT_EQ(Card->GiroEmployeeCombo->count(), 5); // everyone in use
    EXPECT_FALSE(Card->GroupOptionFrame->isEnabled());
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Card->OK6->setFocus();
    QTest::keyClick(Card->OK6, Qt::Key_Space);
    EXPECT_EQ(LastText(), "You have failed to choose an employee for a single giro slip");
    EXPECT_EQ(CanvasRequests, 0);
    // The keys go to the list, dropped open, to choose the employee.
    EXPECT_TRUE(Card->GiroEmployeeCombo->view()->isVisible());
    Card->GiroEmployeeCombo->hidePopup();
    EXPECT_TRUE(Card->GiroEmployeeCombo->hasFocus()); // closing the list leaves the keys on it

    const int month = Card->BankCombo->currentIndex();
    Card->BankCombo->setCurrentIndex(-1);
    Card->OK6->click();
    EXPECT_EQ(LastText(), "You have failed to select a tax period");
    EXPECT_TRUE(Card->BankCombo->view()->isVisible());
    Card->BankCombo->hidePopup();
    EXPECT_TRUE(Card->BankCombo->hasFocus());
    Card->BankCombo->setCurrentIndex(month);
    Card->GiroSlipSingleEmployeeOption[0]->click();
    EXPECT_TRUE(Card->GroupOption[0]->isChecked());
    Prompter.Clear();
    Card->OK6->click();
    EXPECT_TRUE(Prompter.History().empty()) << LastText();
    EXPECT_EQ(CanvasRequests, 1);
    EXPECT_TRUE(std::filesystem::exists(Pdf));
}

} // namespace

// By keys alone under a window manager: the payment date refuses a day that is no date however the clerk
// goes on from it, and takes a date and a blank; Escape presses the card's Cancel without a word.
TEST_F(BankCardFixture, ThePaymentDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    Open(16); // a format whose file carries a payment date
    Card->TypeofBankOutputOption[2]->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    date_box_keys::CheckLeavingByKeys(
        {.Box = Card->PaymentDateBox, .Cancel = Card->Cancel6, .Good = "30/04/2007"}, Prompter);
}
