// Maternity, paternity and keeping-in-touch pay on the wizards, old scheme and new, and the leave dates.
#include "StatutoryScreensFixture.h"
#include "common/ui/DateBoxByKeys.h"

TEST_F(StatutoryScreens, MaternityLeaveFromMaySetUpUnderTheNewScheme) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    SaveScreenshot(wizard, "Wizard_SMP0");
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP1);
    wizard->SchemeOption[0]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP2);
    EXPECT_FALSE(wizard->SetupOption[1]->isEnabled()); // nothing set up yet
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP3);
    wizard->AverageBox->setText("1500.00");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
    wizard->FirstDayBox->setText("14/05/2007");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->ReturnBox->text(), "11/05/2008");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    // No contract yet: the page opens on its tick box, so F1, Escape and Enter work at once.
    EXPECT_FALSE(wizard->ContractCheck->isChecked());
    EXPECT_EQ(wizard->focusWidget(), wizard->ContractCheck);
    EXPECT_EQ(wizard->TotalWeeks->text(), ""); // no contract: every box of it empty
    wizard->ContractCheck->setChecked(true);
    EXPECT_TRUE(wizard->WeeksBox[0]->alignment() & Qt::AlignRight); // counts stand right, as figures do
    const int weeks[] = {8, 18, 13, 13};
    for (size_t b = 0; b < 4; ++b) {
        wizard->WeeksBox[b]->setText(QString::number(weeks[b]));
        wizard->PayList[b]->setCurrentIndex(static_cast<int>(b));
    }
    wizard->WeeksBox[3]->setText("14");
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Need to define 52 weeks");
    wizard->WeeksBox[3]->setText("13");
    SaveScreenshot(wizard, "Wizard_SMP5");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP6);
    wizard->CalculateButton->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);
    EXPECT_EQ(wizard->StatutoryBox->text().trimmed(), "801.11");
    EXPECT_EQ(wizard->ContractualBox->text().trimmed(), "858.90");
    EXPECT_EQ(wizard->TotalBox->text().trimmed(), "1500.00");
    EXPECT_EQ(wizard->BandDaysLabel->text(), "(18 full pay days)");
    SaveScreenshot(wizard, "Wizard_SMP7");
    // The counts and explanation lines filled at loading are shown whole.
    EXPECT_EQ(screen_walker::ClippedTexts(wizard), std::vector<std::string>{});
    wizard->NextBtn->click(); // her pay equals her salary: no pension page
    EXPECT_EQ(Titles().back(), "Pension settings");

    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_EQ(a.StatutoryPayScheme, 1);
    EXPECT_FLOAT_EQ(a.SMPNewScheme, 801.11f);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1500.0f);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1500.0f);
    const auto stored = p.Session.Data.ReadEmployeeRecordRaw(1);
    EXPECT_EQ(stored.MaternityStartDate.Trimmed(), "14/05/2007");
    EXPECT_EQ(stored.ContractualMaternityBands[1].PayBasis, 2);
    Settle();
    EXPECT_EQ(grid->AdjustmentGrid->item(RowOf(1) - 1, payrun::StatutoryPayColumn - 1)->text().trimmed(),
              "Set");
}

// Back from every page of the statutory pay wizard, new scheme and weekly scheme: one page back, the
// calculation page back to the page it was reached from, and the first page's Back closing the wizard.
TEST_F(StatutoryScreens, StatutoryPayWizardBackFromEveryPage) {
    using P = Wizard_SMP::Page;
    struct Case {
        P From;
        bool FromContract; // the calculation page reached from the contract page
        P Back;
    };
    const Case cases[] = {
        {P::Wizard_SMP1, false, P::Wizard_SMP0},         {P::Wizard_SMP2, false, P::Wizard_SMP1},
        {P::Wizard_SMP3, false, P::Wizard_SMP2},         {P::Wizard_SMP4, false, P::Wizard_SMP3},
        {P::Wizard_SMP5, false, P::Wizard_SMP4},         {P::Wizard_SMP6, false, P::Wizard_SMP2},
        {P::Wizard_SMP6, true, P::Wizard_SMP5},          {P::Wizard_SMP7, false, P::Wizard_SMP6},
        {P::Wizard_SMP8, false, P::Wizard_SMP7},         {P::Wizard_SMP_Old1, false, P::Wizard_SMP0},
        {P::Wizard_SMP_Old2, false, P::Wizard_SMP_Old1}, {P::Wizard_SMP_Old3, false, P::Wizard_SMP_Old2},
        {P::Wizard_SMP_old4, false, P::Wizard_SMP_Old3},
    };
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    QPointer<Wizard_SMP> wizard = OpenMaternityWizard(grid);
    ASSERT_TRUE(wizard);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.From << (c.FromContract ? " from the contract" : ""));
        wizard->CalculationFromContractPage = c.FromContract;
        wizard->ShowPage(c.From);
        ASSERT_EQ(wizard->CurrentPage(), c.From);
        wizard->BackButton->click();
        ASSERT_TRUE(wizard);
        EXPECT_EQ(wizard->CurrentPage(), c.Back);
    }
    // The first page's Back acts as Cancel.
    wizard->ShowPage(P::Wizard_SMP0);
    wizard->BackButton->click();
    Settle();
    EXPECT_FALSE(wizard && wizard->isVisible());
}

TEST_F(StatutoryScreens, KeepingInTouchAndBackdatedDialogsRebuildThePayPage) {
    // Both dialogs open centred on the screen.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    geometry.ScreenCentreX = static_cast<int>(common::ui::PixelsToTwipsX(middle.x()));
    geometry.ScreenCentreY = static_cast<int>(common::ui::PixelsToTwipsY(middle.y()));
    auto centred = [&](QWidget* dialog) {
        const QPoint c = dialog->frameGeometry().center();
        return std::abs(c.x() - middle.x()) <= 2 && std::abs(c.y() - middle.y()) <= 2;
    };
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1600;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    auto* grid = OpenGrid(8);
    grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->NextBtn->click();
    wizard->NextBtn->click();
    EXPECT_TRUE(wizard->SetupOption[1]->isChecked()); // calculate straight away
    wizard->NextBtn->click();
    wizard->CalculateButton->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);

    wizard->KITButton->click();
    auto* kit = Shown<statutory::ui::Wizard_SMP_KITdays>();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(centred(kit));
    QApplication::setActiveWindow(kit);
    // It opens over a disabled pay page with Cancel chosen, its manual page noted on it.
    EXPECT_FALSE(wizard->isEnabled());
    EXPECT_EQ(kit->focusWidget(), kit->Cancel);
    bool noted = false;
    for (const QLabel* label : kit->findChildren<QLabel*>())
        noted = noted || label->text() == "Manual page 61";
    EXPECT_TRUE(noted);
    // Each calendar button stands 1290 twips right of and 45 twips below its date box's top-left corner.
    for (size_t r = 0; r < 10; ++r) {
        const QPoint box = kit->box[r]->mapTo(kit, QPoint(0, 0));
        const QPoint button = kit->CalendarButton1[r]->mapTo(kit, QPoint(0, 0));
        EXPECT_NEAR(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, kit), 1) << "row " << r + 1;
        EXPECT_NEAR(button.y() - box.y(), common::ui::TwipsToPixelsY(45, kit), 1) << "row " << r + 1;
    }
    // By keys: Enter from a date to its payment, Left back, Down along the dates, Enter from a payment to OK.
    kit->box[2]->setFocus();
    QTest::keyClicks(kit->box[2], "05/11/2007");
    QTest::keyClick(kit->box[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), kit->KitPaymentBox[2]);
    QTest::keyClicks(kit->KitPaymentBox[2], "100");
    QTest::keyClick(kit->KitPaymentBox[2], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), kit->box[2]);
    QTest::keyClick(kit->box[2], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), kit->box[3]);
    // A date typed with points is refused by its characters before it is read as a date; the box is
    // emptied and keeps the focus.
    QTest::keyClicks(kit->box[3], "1.5.07");
    QTest::keyClick(kit->box[3], Qt::Key_Down);
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, "Error in date.");
    EXPECT_EQ(kit->box[3]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), kit->box[3]);
    // A date that does not exist, taken past the row's calendar button by Tab, is still refused: the box
    // is emptied and takes the focus back.
    kit->box[4]->setFocus();
    QTest::keyClicks(kit->box[4], "31/02/2007");
    QTest::keyClick(kit->box[4], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), kit->CalendarButton1[4]);
    QTest::keyClick(kit->CalendarButton1[4], Qt::Key_Tab);
    EXPECT_EQ(prompter.History().back().Title, "Error in Date");
    EXPECT_EQ(kit->box[4]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), kit->box[4]);
    // Each date has its calendar, which hands the focus on to the row's payment.
    kit->CalendarButton1[3]->click();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    EXPECT_EQ(calendar.CalendarTargetBox.data(), kit->box[3]);
    EXPECT_EQ(calendar.CalendarNextControl.data(), kit->KitPaymentBox[3]);
    calendar.CancelButton()->click();
    kit->KitPaymentBox[2]->setFocus();
    QTest::keyClick(kit->KitPaymentBox[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), kit->OK);
    SaveScreenshot(kit, "Wizard_SMP_KITdays");
    kit->OK->click();
    Settle();
    EXPECT_EQ(p.Session.Data.ReadEmployeeRecordRaw(1).KITDays[0].Date.Trimmed(), "05/11/2007");
    EXPECT_GT(wizard->KITBox->text().trimmed().toDouble(), 80);
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn); // the days stored, the keys go on

    prompter.QueueAnswer(platform::Answer::Yes);
    prompter.QueueAnswer(platform::Answer::Ok);
    ASSERT_TRUE(wizard->isEnabled());
    wizard->BackdatedButton->click();
    auto* backdated = Shown<statutory::ui::Wizard_SMP_backdated>();
    ASSERT_NE(backdated, nullptr);
    EXPECT_TRUE(centred(backdated));
    backdated->box[0]->setText("1500.00");
    prompter.QueueAnswer(platform::Answer::Ok);
    ASSERT_TRUE(backdated->CalculateBackdatedSMP());
    SaveScreenshot(backdated, "Wizard_SMP_backdated");
    const double amount = backdated->box[2]->text().trimmed().toDouble();
    EXPECT_GT(amount, 0);
    backdated->OK->click();
    Settle();
    EXPECT_NEAR(wizard->BackdatedBox->text().trimmed().toDouble(), amount, 0.001);
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn);
    // Escape leaves the amount as it was and comes back to Next as well.
    prompter.QueueAnswer(platform::Answer::Yes);
    prompter.QueueAnswer(platform::Answer::Ok);
    wizard->BackdatedButton->click();
    backdated = Shown<statutory::ui::Wizard_SMP_backdated>();
    ASSERT_NE(backdated, nullptr);
    QApplication::setActiveWindow(backdated);
    ASSERT_TRUE(QTest::qWaitForWindowActive(backdated));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn);
    EXPECT_NEAR(wizard->BackdatedBox->text().trimmed().toDouble(), amount, 0.001);
}

// The day-based scheme's pension page takes an employer pay up to a pound off the normal salary as
// unchanged: a part-time member keeps the usual hours rather than hours from the rate.
TEST_F(StatutoryScreens, NewSchemeEmployerPayWithinAPoundKeepsTheUsualHours) {
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1500;
    nurse.NHSPartTime = 1;
    nurse.Posts[0].RatePerHour = 10;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    struct Case {
        const char* Employer;
        float Hours; // 1500.00 at 10.00 an hour is 150 usual hours
    } cases[] = {{"1499.50", 150.00f}, {"1498.00", 149.80f}};
    for (const Case& c : cases) {
        TemporaryAdjustments_Mainfrm* grid = nullptr;
        auto* wizard = OpenMaternityWizard(grid);
        ASSERT_NE(wizard, nullptr);
        QApplication::setActiveWindow(wizard);
        wizard->NextBtn->click();
        wizard->NextBtn->click();
        wizard->NextBtn->click();
        wizard->CalculateButton->click();
        ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);
        wizard->NextBtn->click();
        ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP8);
        wizard->EmployerPensionBox->setText(c.Employer);
        wizard->NextBtn->click();
        EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployerPensionablePay, std::stof(c.Employer));
        EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PensionableHours, c.Hours) << c.Employer;
        grid->close();
        Settle();
    }
}

TEST_F(StatutoryScreens, AContractMonthAtFullSalaryPaysTheKeepingInTouchDayToo) {
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1500;
    nurse.HasContractualMaternityPay = 1;
    nurse.ContractualMaternityBands = {{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}};
    nurse.KITDays[0] = {};
    nurse.KITDays[0].Date.Set("21/05/2007");
    nurse.KITDays[0].Payment = 100;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->NextBtn->click();
    wizard->NextBtn->click();
    ASSERT_TRUE(wizard->SetupOption[1]->isChecked());
    wizard->NextBtn->click();
    wizard->CalculateButton->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);
    // May at full salary (858.90 contractual + 641.10 normal work) and the day's 100.00 less its share
    // of 858.90 over the 18 days of leave (47.72): 52.28.
    EXPECT_EQ(wizard->ContractualBox->text().trimmed(), "858.90");
    EXPECT_EQ(wizard->KITBox->text().trimmed(), "52.28");
    EXPECT_EQ(wizard->TotalBox->text().trimmed(), "1552.28");
    SaveScreenshot(wizard, "Wizard_SMP7_ContractMonthWithKITDay");
    wizard->NextBtn->click();
    if (wizard->CurrentPage() == Wizard_SMP::Wizard_SMP8) {
        SaveScreenshot(wizard, "Wizard_SMP8");
        // The pension page names its page of the manual, as every other page does.
        bool manual = false;
        for (auto* label : wizard->Pages->currentWidget()->findChildren<QLabel*>())
            manual = manual || (label->isVisible() && label->text() == "Manual page 61");
        EXPECT_TRUE(manual);
        wizard->NextBtn->click();
    }
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1552.28f);
}

TEST_F(StatutoryScreens, OldSchemePaternityPayAndThePreviousWeeksDisplay) {
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(2), payrun::StatutoryPayColumn); // Bob, paid from two posts
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Employee is a male.");
    wizard->KindOption[1]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    wizard->HighWeeksBox->setText("2");
    wizard->HighWeeksBox->textEdited("2");
    EXPECT_EQ(wizard->WeeksAmountBox->text().trimmed(), "225.50");
    EXPECT_TRUE(wizard->WeeksAmountBox->isReadOnly()); // SPP pays what its weeks give
    SaveScreenshot(wizard, "Wizard_SPP_Old2");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old3);
    wizard->OldOption[0]->click();
    SaveScreenshot(wizard, "Wizard_SMP_Old3");
    wizard->NextBtn->click();
    EXPECT_EQ(Titles()[Titles().size() - 1], "Note");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_old4);
    wizard->NextBtn->click();
    const auto& a = p.Session.PayrunAdjustments[2];
    EXPECT_EQ(a.SPPWeeks, 2);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 225.5f);
    EXPECT_FLOAT_EQ(a.PostSalary[1], 0.0f);
}

// SMP's amount is worked out for the clerk: it stands in the form's colour except while it is typed in.
// SPP's and SAP's stay white: SPP's takes the focus but keeps the amount its weeks give whatever is typed;
// SAP's hands the focus on to Next.
TEST_F(StatutoryScreens, OldSchemeAmountBoxColourAndFocusByKind) {
    geometry.FormBackColour = {200, 220, 240};
    const QColor form(200, 220, 240);
    const QColor white(Qt::white);
    const QColor highlight(160, 255, 255);
    auto face = [](QWidget* box) { return box->grab().toImage().pixelColor(6, box->height() / 2); };
    struct Case {
        const char* name;
        int employee, kind;
        QColor resting;
        bool tabStops; // else Tab lands on Next
        bool typingKept;
    };
    const Case cases[] = {
        {"SMP", 1, 0, form, true, true},
        {"SPP", 2, 1, white, true, false},
        {"SAP", 1, 2, white, false, false},
    };
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wizard = OpenOldWeeksPage(grid, c.employee, c.kind);
        ASSERT_NE(wizard, nullptr);
        auto* weeks = c.kind == 0 ? wizard->LowWeeksBox : wizard->HighWeeksBox;
        auto* amount = wizard->WeeksAmountBox;
        QTest::keyClicks(wizard->HighWeeksBox, "2");
        EXPECT_EQ(face(amount), c.resting);
        weeks->setFocus(Qt::TabFocusReason);
        QTest::keyClick(weeks, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.tabStops ? static_cast<QWidget*>(amount) : wizard->NextBtn);
        if (c.tabStops) {
            EXPECT_EQ(face(amount), highlight);
            const QString shown = amount->text();
            QTest::keyClicks(amount, "9");
            EXPECT_EQ(amount->text() != shown, c.typingKept);
            QTest::keyClick(amount, Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), weeks);
            EXPECT_EQ(face(amount), c.resting);
        }
        wizard->CancelButton->click();
        Settle();
    }
}

// April has no earlier month to bring up to the new average: the button only explains what to do by hand.
TEST_F(StatutoryScreens, BackdatedSMPInAprilOnlyExplains) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    auto* wizard = OpenOldWeeksPage(grid, 1, 0);
    ASSERT_NE(wizard, nullptr);
    wizard->HighWeeksBox->setText("2");
    wizard->HighWeeksBox->textEdited("2");
    const QString before = wizard->WeeksAmountBox->text();
    const size_t asked = prompter.History().size();
    wizard->SSCommand1->click();
    ASSERT_EQ(prompter.History().size(), asked + 1); // no confirmations, no result
    const auto& said = prompter.History().back();
    EXPECT_EQ(said.Title, "Not applicable this month.");
    EXPECT_EQ(said.Text,
              "This facility is not designed to work in the first month of a tax year.\n\n"
              "If the salary increase means that an adjustment must be made to SMP payments in the "
              "previous year you will have to calculate the adjustment manually and insert the SMP "
              "payment due this month in the \"Calculated amount of SMP\" field.");
    EXPECT_EQ(wizard->WeeksAmountBox->text(), before);
    EXPECT_FALSE(wizard->SalaryChangeLabel->isVisible());
}

TEST_F(StatutoryScreens, PreviousWeeksDisplayAlwaysClosesOnCancel) {
    statutory::PreviousWeeks weeks;
    weeks.High[1] = 4;
    weeks.TotalHigh = 4;
    for (int kind : {0, 2, 7}) {
        auto* display = new statutory::ui::Wizard_SMPPreviousfrm(Context(), kind, weeks, nullptr);
        display->show();
        if (kind == 0) {
            EXPECT_EQ(display->Grid->item(0, 1)->text(), "4");
            SaveScreenshot(display, "Wizard_SMPPreviousfrm");
            // Read-only cells in the form colour: month column 1600 twips, week columns 1100, rows 320.
            const auto& back = geometry.FormBackColour;
            for (auto* grid : {display->Grid, display->TotalsGrid})
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c) {
                        SCOPED_TRACE(testing::Message() << grid->objectName().toStdString() << r << c);
                        EXPECT_FALSE(grid->item(r, c)->flags() & Qt::ItemIsEditable);
                        EXPECT_EQ(grid->item(r, c)->background().color(), QColor(back.R, back.G, back.B));
                    }
            EXPECT_EQ(display->Grid->columnWidth(0), common::ui::TwipsToPixelsX(1600, display));
            EXPECT_EQ(display->Grid->columnWidth(2), common::ui::TwipsToPixelsX(1100, display));
            EXPECT_EQ(display->Grid->rowHeight(11), common::ui::TwipsToPixelsY(320, display));
            // The week headings are wider than their columns: they show whole, on two lines.
            const QHeaderView* heading = display->Grid->horizontalHeader();
            for (int c = 1; c <= 2; ++c) {
                const QRect needs = heading->fontMetrics().boundingRect(
                    QRect(0, 0, display->Grid->columnWidth(c) - 4, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                    display->Grid->horizontalHeaderItem(c)->text());
                EXPECT_GT(needs.height(), heading->fontMetrics().height()) << c;
                EXPECT_LE(needs.height(), heading->height()) << c;
            }
            EXPECT_EQ(display->TotalsGrid->item(0, 0)->text(), "4");
            EXPECT_EQ(display->TotalsGrid->item(0, 1)->text(), "0");
            EXPECT_EQ(display->focusWidget(), display->Cancel);
        }
        display->Cancel->click();
        Settle();
        EXPECT_EQ(Shown<statutory::ui::Wizard_SMPPreviousfrm>(), nullptr) << kind;
    }
}

TEST_F(StatutoryScreens, EarningsBelowTheLimitAndCountsOutOfRangeAreQuestioned) {
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(2), payrun::StatutoryPayColumn);
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->KindOption[1]->setChecked(true);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    wizard->OldAverageBox->setText("350.00");
    prompter.QueueAnswer(platform::Answer::No);
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Employee does not qualify");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    prompter.QueueAnswer(platform::Answer::Yes);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    wizard->HighWeeksBox->setText("2");
    wizard->HighWeeksBox->textEdited("2");
    EXPECT_EQ(wizard->WeeksAmountBox->text().trimmed(), "0.00");
    wizard->HighWeeksBox->setText("40000");
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Number out of range");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    wizard->CancelButton->click();
    Settle();

    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* ssp = Shown<Wizard_SSP>();
    ASSERT_NE(ssp, nullptr);
    ssp->DaysBox->setText("40000");
    ssp->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Number out of range");
    EXPECT_EQ(ssp->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 0);
}

// The setup pages by keys: Enter in the average salary and Down from the return date go to Next, never
// Back, and the dates worked out from the first day show as soon as it is typed.
TEST_F(StatutoryScreens, MaternitySetupPagesByKeys) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    wizard->SchemeOption[0]->setChecked(true);
    wizard->NextBtn->click();
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP3);
    wizard->AverageBox->setFocus();
    QTest::keyClicks(wizard->AverageBox, "1500");
    QTest::keyClick(wizard->AverageBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    QTest::keyClick(wizard->NextBtn, Qt::Key_Return);
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
    wizard->FirstDayBox->setFocus();
    QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
    QTest::keyClick(wizard->FirstDayBox, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), wizard->ReturnBox);
    EXPECT_EQ(wizard->CalculatedDates[3]->text(), "11 May 2008");
    EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    SaveScreenshot(wizard, "Wizard_SMP4_keys");
    QTest::keyClick(wizard->ReturnBox, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
}

// The four dates follow the first day whenever Next takes the focus: a day chosen on the calendar, or the
// box emptied there, shows at once, not only when Next is pressed. A return date already there stays.
TEST_F(StatutoryScreens, LeaveDatesFollowACalendarChoiceAsNextTakesTheFocus) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    auto* days = calendar.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    struct Case {
        QDate chosen; // none: Clear on the calendar
        std::array<const char*, 4> dates;
    };
    const Case cases[] = {
        {QDate(2007, 6, 4), {"15 Jul 2007", "02 Dec 2007", "02 Mar 2008", "01 Jun 2008"}},
        {QDate(), {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toString().toStdString());
        wizard->FirstDayBox->setFocus();
        QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
        QTest::keyClick(wizard->FirstDayBox, Qt::Key_Down);
        ASSERT_EQ(wizard->CalculatedDates[3]->text(), "11 May 2008");
        EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
        QTest::keyClick(wizard->ReturnBox, Qt::Key_Up);
        QTest::keyClick(wizard->FirstDayBox, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), wizard->FirstDayCalendar);
        QTest::keyClick(wizard->FirstDayCalendar, Qt::Key_Space);
        ASSERT_TRUE(calendar.isVisible());
        if (c.chosen.isValid()) {
            calendar.Calendar()->setSelectedDate(c.chosen);
            QTest::keyClick(days, Qt::Key_Return);
        } else {
            calendar.ClearButton()->click();
        }
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(wizard->CalculatedDates[i]->text().toStdString(), c.dates[i]) << i;
        EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    }
}

// On the leave dates page and the calculation page each date's calendar button stands 1290 twips right of and
// 45 twips below its box's top-left corner, as on the keeping-in-touch dialog.
TEST_F(StatutoryScreens, LeaveDateCalendarButtonsStandAtTheirTwips) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    const auto check = [wizard](const QWidget* box, const QWidget* button, const char* name) {
        const QPoint b = box->mapTo(wizard, QPoint(0, 0));
        const QPoint c = button->mapTo(wizard, QPoint(0, 0));
        std::cout << name << ": " << c.x() - b.x() << " px right, " << c.y() - b.y() << " px down\n";
        EXPECT_NEAR(c.x() - b.x(), common::ui::TwipsToPixelsX(1290, wizard), 1) << name;
        EXPECT_NEAR(c.y() - b.y(), common::ui::TwipsToPixelsY(45, wizard), 1) << name;
    };
    check(wizard->FirstDayBox, wizard->FirstDayCalendar, "first day");
    check(wizard->ReturnBox, wizard->ReturnCalendar, "return");
    wizard->FirstDayBox->setFocus();
    QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
    QTest::keyClick(wizard->FirstDayBox, Qt::Key_Down);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP6);
    check(wizard->CalcReturnBox, wizard->CalcReturnCalendar, "calculation page's return");
}

// By keys under a window manager on the leave dates page: each caption's letter takes the keys to its own
// date box, wherever the box stands beside its calendar button, and no caption of any page shows its "&" or
// has a letter that reaches nothing.
TEST_F(StatutoryScreens, LeaveDateCaptionsTakeTheKeysToTheirBoxesByTheirLetters) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
    const std::pair<Qt::Key, common::ui::EntryBox*> letters[] = {{Qt::Key_F, wizard->FirstDayBox},
                                                                 {Qt::Key_D, wizard->ReturnBox}};
    for (const auto& [letter, box] : letters) {
        wizard->NextBtn->setFocus();
        // As the clerk sees the keys on Next before pressing the letter: the window manager hands them late.
        ASSERT_TRUE(QTest::qWaitFor([wizard] { return QApplication::focusWidget() == wizard->NextBtn; }));
        QTest::keyClick(wizard->NextBtn, letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }))
            << QKeySequence(letter).toString().toStdString();
    }
    for (const auto& fault : screen_walker::LiteralAmpersands(wizard))
        ADD_FAILURE() << fault;
    for (const auto& fault : DeadAccessLetters(wizard))
        ADD_FAILURE() << fault;
}

// By keys alone under a window manager: each date of the leave dates page refuses a day that is no date
// however the clerk goes on from it, takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(StatutoryScreens, LeaveDatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    for (const bool returnDate : {true, false}) { // the first day last: its Escape closes the wizard
        SCOPED_TRACE(returnDate ? "return date" : "first day");
        auto* wizard = OpenLeaveDatesPage();
        ASSERT_NE(wizard, nullptr);
        date_box_keys::CheckLeavingByKeys({.Box = returnDate ? wizard->ReturnBox : wizard->FirstDayBox,
                                           .Lettered = {wizard->NextBtn, wizard->BackButton},
                                           .Cancel = wizard->CancelButton,
                                           .Good = returnDate ? "11/05/2008" : "14/05/2007"},
                                          prompter);
        TearDown();
    }
}
