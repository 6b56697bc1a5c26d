// How the statutory pay wizards and dialogs give the focus back, take keys and stand on their pages.
#include "StatutoryScreensFixture.h"
#include "common/ui/DateBoxByKeys.h"

namespace {

// The ways a clerk ends a screen without its OK: its Cancel, Escape, and the close box.
struct Ending {
    const char* How;
    std::function<void(QWidget*, QPushButton*)> End;
};
const Ending Endings[] = {
    {"Cancel", [](QWidget*, QPushButton* cancel) { cancel->click(); }},
    {"Escape",
     [](QWidget* screen, QPushButton*) {
         QApplication::setActiveWindow(screen);
         QTest::keyClick(screen->focusWidget() ? screen->focusWidget() : screen, Qt::Key_Escape);
     }},
    {"close box", [](QWidget* screen, QPushButton*) { screen->close(); }},
};
} // namespace

// However the diary and its dialogs end, the window they were opened from is given back with the keys on
// the control that opened them: the days page waits across the diary and its dialogs, the diary across a
// dialog; the diary's OK sends the keys on to Next.
TEST_F(StatutoryScreens, TheDiaryAndItsDialogsGiveTheirOpenerBackHoweverTheyEnd) {
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    for (const Ending& ending : Endings) {
        SCOPED_TRACE(ending.How);
        grid->OpenCell(RowOf(1), payrun::SSPColumn);
        QPointer<Wizard_SSP> page = Shown<Wizard_SSP>();
        ASSERT_NE(page, nullptr);
        page->UseDiaryButton->click();
        QPointer<Wizard_SSPDiaryfrm> diary = Shown<Wizard_SSPDiaryfrm>();
        ASSERT_NE(diary, nullptr);
        EXPECT_FALSE(page->isEnabled());
        using statutory::ui::Wizard_SSPDiaryPreviousfrm;
        using statutory::ui::Wizard_SSPDiarySetDatesfrm;
        struct Dialog {
            const char* Name;
            std::function<void()> Open;
            QWidget* KeysBack;
        };
        const QPoint day = Wizard_SSPDiaryfrm::CellOfDate(D("15/05/2007"), diary->Model.Period());
        const Dialog dialogs[] = {
            {"Add", [&] { diary->AddButton->click(); }, diary->AddButton},
            {"Enter on a day",
             [&] {
                 QApplication::setActiveWindow(diary);
                 diary->CurrentDiary->setFocus();
                 diary->CurrentDiary->setCurrentCell(day.y(), day.x());
                 QTest::keyClick(diary->CurrentDiary, Qt::Key_Return);
             },
             diary->CurrentDiary},
            {"Previous", [&] { diary->PreviousButton->click(); }, diary->PreviousButton},
        };
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(d.Name);
            d.Open();
            QWidget* dialog = Shown<Wizard_SSPDiarySetDatesfrm>();
            QPushButton* cancel = dialog ? static_cast<Wizard_SSPDiarySetDatesfrm*>(dialog)->Cancel : nullptr;
            if (auto* previous = Shown<Wizard_SSPDiaryPreviousfrm>()) {
                dialog = previous;
                cancel = previous->Cancel;
            }
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(diary->isEnabled());
            ending.End(dialog, cancel);
            Settle();
            EXPECT_EQ(Shown<Wizard_SSPDiarySetDatesfrm>(), nullptr);
            EXPECT_EQ(Shown<Wizard_SSPDiaryPreviousfrm>(), nullptr);
            EXPECT_TRUE(diary->isEnabled());
            EXPECT_FALSE(page->isEnabled());
            EXPECT_EQ(diary->focusWidget(), d.KeysBack);
        }
        ending.End(diary, diary->Cancel);
        Settle();
        ASSERT_FALSE(diary);
        EXPECT_TRUE(page->isEnabled());
        EXPECT_EQ(page->focusWidget(), page->UseDiaryButton);
        page->UseDiaryButton->click();
        diary = Shown<Wizard_SSPDiaryfrm>();
        ASSERT_NE(diary, nullptr);
        diary->OK->click();
        Settle();
        EXPECT_TRUE(page->isEnabled());
        EXPECT_EQ(page->focusWidget(), page->NextBtn);
        page->CancelButton->click();
        Settle();
    }
}

// The weeks display of the weekly scheme and the keeping-in-touch days give their page back however they
// end: the display with Next ready, the days dialog without its OK on the button that opened it.
TEST_F(StatutoryScreens, StatutoryPayDialogsGiveTheirPageBackHoweverTheyEnd) {
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1600;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    auto* grid = OpenGrid(8);
    ASSERT_NE(grid, nullptr);
    struct Dialog {
        const char* Name;
        std::function<Wizard_SMP*()> OpenPage;
        QPushButton* Wizard_SMP::*Button;
        QPushButton* Wizard_SMP::*KeysBack;
    };
    const Dialog dialogs[] = {
        {"Wizard_SMPPreviousfrm", [&] { return OpenOldWeeksPage(grid, 1, 0); }, &Wizard_SMP::ExamineButton,
         &Wizard_SMP::NextBtn},
        {"Wizard_SMP_KITdays",
         [&]() -> Wizard_SMP* {
             grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
             auto* pay = Shown<Wizard_SMP>();
             for (int next = 0; pay && next < 3; ++next)
                 pay->NextBtn->click();
             if (pay) pay->CalculateButton->click();
             return pay && pay->CurrentPage() == Wizard_SMP::Wizard_SMP7 ? pay : nullptr;
         },
         &Wizard_SMP::KITButton, &Wizard_SMP::KITButton},
    };
    auto shown = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    };
    for (const Dialog& d : dialogs)
        for (const Ending& ending : Endings) {
            SCOPED_TRACE(std::string(d.Name) + " " + ending.How);
            QPointer<Wizard_SMP> page = d.OpenPage();
            ASSERT_NE(page, nullptr);
            (page->*d.Button)->click();
            QWidget* dialog = shown(d.Name);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(page->isEnabled());
            QPushButton* cancel = nullptr;
            for (auto* b : dialog->findChildren<QPushButton*>())
                if (b->text() == "Cancel") cancel = b;
            ASSERT_NE(cancel, nullptr);
            ending.End(dialog, cancel);
            Settle();
            EXPECT_EQ(shown(d.Name), nullptr);
            EXPECT_TRUE(page->isEnabled());
            EXPECT_EQ(page->focusWidget(), page->*d.KeysBack);
            page->CancelButton->click();
            Settle();
        }
}

// The dates page's Next checks in a fixed order: the blank start, the blank return, then each date's
// characters and its value, then the order of the two; a return on the first day is accepted.
TEST_F(StatutoryScreens, LeaveDatesAreCheckedInOrderAtNext) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    struct Case {
        const char *first, *back, *title, *firstText;
        QWidget* focus;
    };
    const Case cases[] = {
        {"", "", "No Start Date", "You have failed to add a date for the start", wizard->FirstDayBox},
        // No valid start gives no 52-week date to fill in: the blank return is named first.
        {"31/02/2007", "", "No return to work date", "You have failed to add a date for the end",
         wizard->ReturnBox},
        {"14.05.2007", "11/05/2008", "Error in date.", "You have entered the date in the wrong format.",
         wizard->FirstDayBox},
        {"31/02/2007", "11/05/2008", "Error in Date Format", "You have entered the start date",
         wizard->FirstDayBox},
        {"14/05/2007", "11-05-2008", "Error in date.", "You have entered the date in the wrong format.",
         wizard->ReturnBox},
        {"14/05/2007", "31/13/2008", "Error in Date Format", "You have entered the return to work date",
         wizard->ReturnBox},
        {"14/05/2007", "13/05/2007", "Return date is wrong", "The maternity start date is later", nullptr},
    };
    QApplication::setActiveWindow(wizard);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.back);
        // The clerk has reached Next: the boxes were left before, so only Next's own checks speak.
        wizard->FirstDayBox->clear();
        wizard->ReturnBox->clear();
        wizard->NextBtn->setFocus();
        wizard->FirstDayBox->setText(c.first);
        wizard->ReturnBox->setText(c.back);
        const size_t shown = prompter.History().size();
        wizard->NextBtn->click();
        ASSERT_EQ(prompter.History().size(), shown + 1);
        EXPECT_EQ(prompter.History().back().Title, c.title);
        EXPECT_EQ(prompter.History().back().Text.rfind(c.firstText, 0), 0u) << prompter.History().back().Text;
        EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
        if (c.focus) {
            EXPECT_EQ(wizard->focusWidget(), c.focus);
        }
    }
    EXPECT_TRUE(p.Session.Data.ReadEmployeeRecordRaw(1).MaternityStartDate.IsBlank()); // nothing stored
    wizard->FirstDayBox->setText("14/05/2007");
    wizard->ReturnBox->setText("14/05/2007");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    EXPECT_EQ(p.Session.Data.ReadEmployeeRecordRaw(1).ReturnToWorkDate.Trimmed(), "14/05/2007");
}

// Escape past the first page asks before dropping what was set up, No (the default) keeps the wizard on
// its page; on the first page it just leaves.
// Cancel and Escape close the wizard on any page without a question: what earlier pages wrote stays
// written, so there is nothing to lose.
TEST_F(StatutoryScreens, MaternityWizardEscapeClosesWithoutAQuestion) {
    for (int nexts : {0, 2}) {
        SCOPED_TRACE(nexts);
        TemporaryAdjustments_Mainfrm* grid = nullptr;
        QPointer<Wizard_SMP> wizard = OpenMaternityWizard(grid);
        ASSERT_NE(wizard, nullptr);
        QApplication::setActiveWindow(wizard);
        wizard->KindOption[0]->setChecked(true);
        wizard->SchemeOption[0]->setChecked(true);
        for (int n = 0; n < nexts; ++n)
            wizard->NextBtn->click();
        prompter.Clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : wizard.data(),
                        Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(prompter.History().empty());
        EXPECT_FALSE(wizard && wizard->isVisible());
        TearDown(); // the grid closed before the next opens
    }
}

namespace {

// The page shows this text in one of its labels.
bool Says(QWidget* page, const QString& text) {
    for (auto* label : page->findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}
} // namespace

TEST_F(StatutoryScreens, AdoptionPagesSayAdoptionAndTheDatesHaveCalendars) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->KindOption[2]->setChecked(true);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP1);
    auto* page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "Step 1 - New or Old Adoption Scheme"));
    EXPECT_TRUE(Says(page,
                     "Several important changes were made to the way that the Statutory Adoption scheme "
                     "should operate. "));
    EXPECT_TRUE(Says(page,
                     "On this screen you nust choose if you want to use the OLD method of SAP calculation "
                     "because the SAP period started before 5th April."));
    EXPECT_EQ(wizard->SchemeOption[1]->text(), "Adoption leave which started prior to April 2007.");
    SaveScreenshot(wizard, "Wizard_SAP1");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP2);
    EXPECT_TRUE(Says(wizard->Pages->currentWidget(), "Step 2  -  Design of SAP period"));
    EXPECT_FALSE(wizard->SetupOption[1]->isEnabled()); // no leave set up yet
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP3);
    EXPECT_TRUE(Says(wizard->Pages->currentWidget(), "Step 2(a) - The Average Salary for SAP"));
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
    page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "First day of Adoption Leave"));
    EXPECT_TRUE(Says(page, "Last day of 6 week adoption leave "));
    EXPECT_EQ(QApplication::focusWidget(), wizard->FirstDayBox);
    // The calendar opens for its own box; Enter in the first-day box goes to Next, Down to the return date.
    wizard->FirstDayCalendar->click();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.CalendarTargetBox.data(), wizard->FirstDayBox);
    calendar.CancelButton()->click();
    wizard->FirstDayBox->setFocus();
    QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
    QTest::keyClick(wizard->FirstDayBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    // Leaving a date box checks it: no date empties it and keeps the focus; a year before 1920 moves on.
    wizard->ReturnBox->setFocus();
    QTest::keyClicks(wizard->ReturnBox, "31/02/2008");
    QTest::keyClick(wizard->ReturnBox, Qt::Key_Up);
    EXPECT_EQ(Titles().back(), "Error in Date Format");
    EXPECT_TRUE(wizard->ReturnBox->text().trimmed().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), wizard->ReturnBox);
    QTest::keyClicks(wizard->ReturnBox, "11/05/1908");
    QTest::keyClick(wizard->ReturnBox, Qt::Key_Up);
    EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    SaveScreenshot(wizard, "Wizard_SAP4");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    EXPECT_TRUE(wizard->windowTitle().startsWith("Wizard for Adoption Maternity Pay - "));
    EXPECT_EQ(wizard->PayList[1]->itemText(1), "Half salary plus SAP");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP6);
    EXPECT_EQ(wizard->ReachedLine[0]->text(), "You have entered enough information to allow the Wizard to "
                                              "calculate the adoption payments this month.");
    EXPECT_NE(wizard->CalcReturnCalendar, nullptr);
    SaveScreenshot(wizard, "Wizard_SAP6");
    EXPECT_TRUE(WhollyOnScreen(*wizard));
}

TEST_F(StatutoryScreens, OldSchemeStepsFourAndFiveByKeys) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    wizard->SchemeOption[1]->setChecked(true);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    EXPECT_EQ(QApplication::focusWidget(), wizard->HighWeeksBox);
    QTest::keyClicks(wizard->HighWeeksBox, "4"); // the first key replaces the 0 shown
    EXPECT_EQ(wizard->HighWeeksBox->text(), "4");
    EXPECT_NE(wizard->WeeksAmountBox->text().trimmed(), "0.00");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old3);
    auto* page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "Step 4  -  SMP Calculations"));
    EXPECT_TRUE(Says(page, "SMP payment this month (set in previous screen)"));
    EXPECT_TRUE(Says(page, "Payment this month (including SMP)"));
    // Each option, chosen by Enter too, puts the focus where it is needed (never straight on to Next).
    wizard->OldOption[3]->setFocus();
    QTest::keyClick(wizard->OldOption[3], Qt::Key_Return);
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old3);
    EXPECT_TRUE(wizard->OldOption[3]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), wizard->OldPaymentBox);
    EXPECT_TRUE(wizard->OtherPayLabel->isVisibleTo(page));
    QTest::keyClick(wizard->OldPaymentBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->OldOption[4]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->OldExtraBox);
    EXPECT_TRUE(wizard->AddPaymentLabel->isVisibleTo(page));
    QTest::keyClicks(wizard->OldExtraBox, "100");
    QTest::keyClick(wizard->OldExtraBox, Qt::Key_Right); // past the made-up total to Next
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    SaveScreenshot(wizard, "Wizard_SMP_Old3_option4");
    wizard->OldOption[0]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    QTest::mouseClick(wizard->OldPaymentBox, Qt::LeftButton);
    EXPECT_EQ(Titles().back(), "Cannot change.");
    EXPECT_NE(prompter.History().back().Text.find("the fourth option will allow you to enter any payment"),
              std::string::npos);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->NextBtn->click(); // an NHS member paid less than her salary: step 5
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_old4);
    page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "Step 5  -  SMP Calculations"));
    EXPECT_TRUE(Says(page, "NHS PensionRules about SMP"));
    EXPECT_TRUE(Says(page, "This is the correct setting for SMP."));
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    SaveScreenshot(wizard, "Wizard_SMP_old4");
}

namespace {

// Where the text of a box stands, measured on the box as drawn: the columns from the box's left and
// right edges to the nearest dark pixel (text) on the middle rows.
std::pair<int, int> TextGaps(QWidget* box) {
    const QImage image = box->grab().toImage();
    int left = image.width(), right = image.width();
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::min(right, image.width() - 1 - x);
            }
    return {left, right};
}
} // namespace

// The right click's dates and the previous PIW's waiting days stand at the right of their boxes as shown.
TEST_F(StatutoryScreens, PeriodDialogsShowTheirFiguresRightAligned) {
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    Shown<Wizard_SSP>()->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    diary->SetPeriod(D("14/05/2007"), D("18/05/2007"));
    const QPoint day = Wizard_SSPDiaryfrm::CellOfDate(D("16/05/2007"), 2);
    diary->OpenSetDates(day.y(), day.x(), false);
    auto* dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    Settle();
    for (auto* box : dates->DateBox) {
        ASSERT_FALSE(box->text().trimmed().isEmpty());
        const auto [left, right] = TextGaps(box);
        // A date nearly fills its box: whole, and ending at the box's right.
        EXPECT_LT(right, 12) << box->text().toStdString();
        EXPECT_GE(left, 2) << box->text().toStdString();
    }
    dates->Cancel->click();
    Settle();
    diary->OpenPrevious();
    auto* previous = Shown<statutory::ui::Wizard_SSPDiaryPreviousfrm>();
    ASSERT_NE(previous, nullptr);
    Settle();
    EXPECT_EQ(previous->DateBox[1]->text().trimmed(), "0");
    const auto [left, right] = TextGaps(previous->DateBox[1]);
    EXPECT_LT(right, 12);
    EXPECT_GT(left, 2 * right);
    previous->Cancel->click();
    Settle();
}

// Every page of the statutory pay and SSP wizards, for each kind of pay, member of the pension scheme or
// not, and in every state its ticks and options lead to: no access letter leads to two controls.
TEST_F(StatutoryScreens, EveryWizardPageGivesEachAccessLetterToOneControl) {
    for (const std::int16_t member : {1, 2}) {
        auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
        nurse.PensionScheme = member;
        p.Session.Data.WriteEmployeeRecord(1, nurse);
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(testing::Message() << "member " << member << ", kind " << kind);
            TemporaryAdjustments_Mainfrm* grid = nullptr;
            auto* wizard = OpenMaternityWizard(grid);
            ASSERT_NE(wizard, nullptr);
            p.Session.CurrentEmployee.PensionScheme = member;
            QApplication::setActiveWindow(wizard);
            wizard->KindOption[static_cast<size_t>(kind)]->setChecked(true);
            for (int page = Wizard_SMP::Wizard_SMP1; page <= Wizard_SMP::Wizard_SMP_old4; ++page) {
                wizard->ShowPage(static_cast<Wizard_SMP::Page>(page));
                for (const auto& shared : SharedAccessLettersInEveryState(wizard))
                    ADD_FAILURE() << "page " << page << ": " << shared;
            }
            wizard->close();
            grid->close();
            Settle();
        }
    }
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* ssp = Shown<Wizard_SSP>();
    ASSERT_NE(ssp, nullptr);
    for (int page = Wizard_SSP::Wizard_SSP0; page <= Wizard_SSP::Wizard_SSP3; ++page) {
        ssp->ShowPage(static_cast<Wizard_SSP::Page>(page));
        for (const auto& shared : SharedAccessLettersInEveryState(ssp))
            ADD_FAILURE() << "SSP page " << page << ": " << shared;
    }
}

// By keys alone under a window manager: the sickness period's two dates, the last PIW's date and a
// keeping-in-touch day each refuse a day that is no date however the clerk goes on from it, take a date and
// a blank, and Escape leaves the refused day for Cancel. On the way to the box's own calendar button the
// day stays as typed, for OK to judge (the period's last day is refused on the way to the first day's
// button); the keeping-in-touch day has its own message, and is judged as the keys go on from the button.
TEST_F(StatutoryScreens, PeriodAndKeepingInTouchDatesRefuseNoDateByEveryKey) {
    using date_box_keys::AtCalendar;
    using date_box_keys::DateBoxOnScreen;
    using statutory::ui::Wizard_SMP_KITdays;
    using statutory::ui::Wizard_SSPDiaryPreviousfrm;
    using statutory::ui::Wizard_SSPDiarySetDatesfrm;
    const auto shown = [](QWidget* screen) {
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
    };
    // Shift+Tab from the last day reaches the first day's calendar button.
    const auto periodDay = [&](std::size_t i) {
        auto* d = new Wizard_SSPDiarySetDatesfrm(Context(), {}, true, nullptr);
        shown(d);
        return DateBoxOnScreen{.Box = d->DateBox[i],
                               .Lettered = {d->DeleteBtn},
                               .Cancel = d->Cancel,
                               .OwnCalendar = AtCalendar::Kept,
                               .OtherCalendar = i == 1 ? d->Calendarbutton[0] : nullptr};
    };
    const std::pair<const char*, std::function<DateBoxOnScreen()>> boxes[] = {
        {"first day of the period", [&] { return periodDay(0); }},
        {"last day of the period", [&] { return periodDay(1); }},
        {"last day of the last PIW",
         [&] {
             auto* d = new Wizard_SSPDiaryPreviousfrm(Context(), 1, nullptr);
             shown(d);
             return DateBoxOnScreen{.Box = d->DateBox[0], .Cancel = d->Cancel, .OwnCalendar = AtCalendar::Kept};
         }},
        {"third keeping-in-touch day",
         [&] {
             auto* d = new Wizard_SMP_KITdays(Context(), 1, nullptr);
             shown(d);
             return DateBoxOnScreen{.Box = d->box[2],
                                    .Cancel = d->Cancel,
                                    .Refusal = "Error in Date",
                                    .OwnCalendar = AtCalendar::Waits};
         }},
    };
    for (const auto& [name, open] : boxes) {
        SCOPED_TRACE(name);
        date_box_keys::CheckLeavingByKeys(open(), prompter);
        TearDown();
        Settle();
    }
}
