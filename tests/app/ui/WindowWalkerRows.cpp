// The rows of the walk: each window and the way the screens before it open it.
#include <QBuffer>
#include <QListWidget>

#include "WindowWalkerFixture.h"
#include "efiling/ui/DPS_Summary_Table_Frm.h"
#include "efiling/ui/DPS_Summary_WebLayout_frm.h"
#include "payrun/ui/TemporaryAdjustments_OvertimeFrm.h"
#include "payrun/ui/TemporaryAdjustments_PostAmountFrm.h"
#include "pensions/ui/Wizard_SPPA.h"
#include "personnel/Photograph.h"

namespace window_walker {

// Types each value into its box as the clerk does, presses the window's OK and returns the window it opened.
QWidget* ConfirmedWith(WindowWalker& t, QWidget* window, QAbstractButton* ok,
                       std::initializer_list<std::pair<QWidget*, const char*>> typed) {
    QApplication::setActiveWindow(window);
    for (const auto& [box, value] : typed) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, value);
    }
    return t.NewWindow([&] { ok->click(); });
}

// The printed P35's page, on from the end-of-year screen's paper returns by its pages' Next.
QWidget* PrintedP35Page(WindowWalker& t, int page) {
    QWidget* facilities = t.FromMenu("EndofYear", "EndofYear_MainFrm");
    t.Check(facilities, "EndOption1");
    QWidget* printed = t.Press(facilities, "OK", "EndofYear_TypeofPrintedOutputFrm");
    t.Check(printed, "P35Option");
    QWidget* shown = t.Press(printed, "OK", "Wizard_EOY_P35_1");
    for (int k = 2; k <= page && shown; ++k)
        shown = t.Press(shown, "Next", QString("Wizard_EOY_P35_%1").arg(k));
    return shown;
}

// The backup screen from the menu, set to back up or to restore.
QWidget* BackupScreenFor(WindowWalker& t, bool restore) {
    auto* backup = qobject_cast<backup::ui::Backup_MainFrm*>(t.FromMenu("BackupRestore", "Backup_MainFrm"));
    if (backup) backup->BackuporRestoreOption[restore ? 1 : 0]->click();
    return backup;
}

// HMRC's notice for the employee named, read from the messages list: the stand-in holding the notices.
efiling::ui::DPS_Summary_WebLayout_frm* HmrcNotice(WindowWalker& t, const QString& employee) {
    t.HmrcHoldsNotices();
    auto* list =
        qobject_cast<efiling::ui::DPS_Summary_Table_Frm*>(t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"));
    if (!list) return nullptr;
    for (int r = 0; r < list->DPSGrid->rowCount(); ++r)
        if (list->DPSGrid->item(r, 2)->text().contains(employee))
            return qobject_cast<efiling::ui::DPS_Summary_WebLayout_frm*>(
                t.NewWindow([&] { list->DoubleClickRow(r); }));
    ADD_FAILURE() << "no notice for " << employee.toStdString() << " in the list";
    return nullptr;
}

// What Apply on the employee's notice opens.
QWidget* NoticeApplied(WindowWalker& t, const QString& employee) {
    auto* notice = HmrcNotice(t, employee);
    return notice ? t.NewWindow([&] { notice->ApplyBtn->click(); }) : nullptr;
}

// The compliance wizard from the print screen's P11 card.
QWidget* ComplianceWizard(WindowWalker& t) {
    auto* menu =
        qobject_cast<printing::ui::PrintOutput_Mainfrm*>(t.FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
    if (!menu || !menu->OtherCards.count(3)) return nullptr;
    auto* card = dynamic_cast<printing::ui::P11Card*>(menu->OtherCards.at(3));
    if (!card) return nullptr;
    menu->findChild<QTabWidget*>()->setCurrentWidget(card);
    card->OptionDeduct[3]->click();
    return t.NewWindow([&] { card->OK->click(); });
}

// The compliance wizard's page of the file's folder, April of this year chosen on the way.
QWidget* ComplianceFolderPage(WindowWalker& t) {
    QWidget* months = t.Press(ComplianceWizard(t), "Next", "Wizard_Compliance2");
    auto* april = months ? months->findChild<QListWidget*>("CurrentYearMonthList") : nullptr;
    if (!april) return nullptr;
    april->item(0)->setSelected(true);
    return t.Press(months, "Next", "Wizard_Compliance3");
}

// The first employee's photograph stored as the personal profile stores it, and the employee screen's
// picture double-clicked.
QWidget* EnlargedPhotograph(WindowWalker& t) {
    QImage photo(150, 180, QImage::Format_RGB32);
    photo.fill(QColor(90, 120, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !photo.save(&buffer, "JPG")) return nullptr;
    personnel::CommitPhotograph(t.session->DataFolder(), {1, jpeg.toStdString()});
    return t.Altered(
        1, [](store::EmployeeRecord& r) { r.PhotoNumber = 1; },
        [&]() -> QWidget* {
            QWidget* employee = t.EmployeeScreen();
            auto* picture = employee ? employee->findChild<QLabel*>("EmployeePicture") : nullptr;
            if (!picture || !picture->isVisible()) return nullptr;
            return t.NewWindow([&] { QTest::mouseDClick(picture, Qt::LeftButton); });
        });
}

// The windows walked, one test each (filter by name: WindowWalk/Walks.Wizard_EOY1).
const std::vector<WindowRow>& Rows() {
    static const std::vector<WindowRow> rows = {
        // The end-of-year e-filing wizard, page by page.
        {"Wizard_EOY1", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY1"); }},
        {"Wizard_EOY2", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY2"); }},
        {"Wizard_EOY3", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY3"); }},
        {"Wizard_EOY4", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY4"); }},
        {"Wizard_EOY5", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY5"); }},
        {"Wizard_EOY6", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY6"); }},
        {"Wizard_EOY7", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY7"); }},
        {"Wizard_EOY7a", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY7a"); }},
        {"Wizard_EOY7b", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY7b"); }, "box"},
        {"Wizard_EOY_CessationDate",
         [](WindowWalker& t) -> QWidget* {
             if (QWidget* page = t.EndOfYearPage("Wizard_EOY7b")) {
                 // F6 belongs to the page's window: on a real display the key waits for the window
                 // manager to make the page the active window, as a clerk's key press does (a window
                 // counts as active for Qt's own wait while the one it stands in front of has the keys).
                 if (!QTest::qWaitFor([page] { return QApplication::activeWindow() == page; }, 10000))
                     ADD_FAILURE() << "the end-of-year page never became the active window";
                 QTest::keyClick(page->focusWidget() ? page->focusWidget() : page, Qt::Key_F6);
             }
             return nullptr;
         },
         "box"},
        {"Wizard_EOY8", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY8"); }, "StartTransmission"},
        {"Wizard_EOY10", // the receipt page, after the stand-in accepted the return
         [](WindowWalker& t) {
             return t.AfterSending(t.EndOfYearPage("Wizard_EOY8"), "StartTransmission", "Wizard_EOY10",
                                   {platform::Answer::Yes});
         }},
        {"Wizard_EOY12", // HMRC gave no answer within the hour
         [](WindowWalker& t) { return t.HandedOn(t.EndOfYearPage("Wizard_EOY8"), "Wizard_EOY12"); }},
        // The amendment's pages, from the first page.
        {"Wizard_EOYAmend1",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY1"), "Wizard_EOYAmend1", true);
         }},
        {"Wizard_EOYAmend2",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY1"), "Wizard_EOYAmend2", true);
         }},
        {"Wizard_EOYAmend3",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY1"), "Wizard_EOYAmend3", true);
         }},
        {"Wizard_EOYAmend4",
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY8"), "Wizard_EOYAmend4", true);
         }},
        // The P38A wizard, its list and the entry of one person.
        {"Wizard_EOY_P381", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY_P381", 1); }},
        {"Wizard_EOY_P382", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY_P382", 1); }},
        {"Wizard_EOY_P38EmployeeDetailsfrm",
         [](WindowWalker& t) {
             return t.Press(t.EndOfYearPage("Wizard_EOY_P382", 1), "AddButton",
                            "Wizard_EOY_P38EmployeeDetailsfrm");
         }},
        {"Wizard_EOY_P383", [](WindowWalker& t) { return t.EndOfYearPage("Wizard_EOY_P383", 1); }, "OK"},
        {"Wizard_EOY_P385", // the P38A accepted
         [](WindowWalker& t) {
             return t.HandedOn(t.EndOfYearPage("Wizard_EOY_P383", 1), "Wizard_EOY_P385");
         }},
        // The Scottish agency's return file, from the end-of-year screen through its options.
        {"Wizard_SPPA",
         [](WindowWalker& t) -> QWidget* {
             t.session->Practice.PensionAgency = 2;
             t.session->Practice.PensionPracticeReference = "SP1234";
             QPointer<QTimer> guard;
             t.WhenModal("EndofYear_SPPASummaryfrm", [&t, &guard](QWidget* options) {
                 options->findChild<QRadioButton*>("SPPAOption2")->setChecked(true);
                 // Escape on the wizard leaves the end-of-year work: the options close with it.
                 guard = t.WhenModal(
                     "EndofYear_SPPASummaryfrm",
                     [](QWidget* back) {
                         ADD_FAILURE() << "the options stay open after the wizard's Escape";
                         back->close();
                     },
                     "Wizard_SPPA");
                 options->findChild<QAbstractButton*>("OK")->click();
             });
             QWidget* facilities = t.FromMenu("EndofYear", "EndofYear_MainFrm");
             t.Check(facilities, "EndOption3");
             t.Press(facilities, "OK", "Wizard_SPPA");
             delete guard;
             t.session->Practice.PensionAgency = 1;
             return nullptr;
         },
         "", "EndofYear_SPPASummaryfrm"},
        // The SPPA file's folder chooser, from the wizard's page of the file's folder.
        {"Browse_SPPAfile",
         [](WindowWalker& t) -> QWidget* {
             t.session->Practice.PensionAgency = 2;
             t.session->Practice.PensionPracticeReference = "SP1234";
             t.WhenModal("EndofYear_SPPASummaryfrm", [&t](QWidget* options) {
                 options->findChild<QRadioButton*>("SPPAOption2")->setChecked(true);
                 t.WhenModal("Wizard_SPPA", [](QWidget* shown) {
                     auto* wizard = qobject_cast<pensions::ui::Wizard_SPPA*>(shown);
                     if (!wizard) return;
                     for (int page = 1; page < 4 && wizard->Page() == page; ++page)
                         wizard->NextButton->click();
                     if (wizard->Page() == 4)
                         wizard->SSCommand1->click(); // walked while it waits for its answer
                     else
                         ADD_FAILURE() << "the SPPA wizard stopped on page " << wizard->Page();
                     wizard->reject();
                 });
                 options->findChild<QAbstractButton*>("OK")->click();
             });
             QWidget* facilities = t.FromMenu("EndofYear", "EndofYear_MainFrm");
             t.Check(facilities, "EndOption3");
             t.Press(facilities, "OK", "Wizard_SPPA");
             t.session->Practice.PensionAgency = 1;
             return nullptr;
         },
         "", "EndofYear_SPPASummaryfrm|Wizard_SPPA"},
        // The printed P35, page by page.
        {"Wizard_EOY_P35_1", [](WindowWalker& t) { return PrintedP35Page(t, 1); }},
        {"Wizard_EOY_P35_2", [](WindowWalker& t) { return PrintedP35Page(t, 2); }},
        {"Wizard_EOY_P35_3", [](WindowWalker& t) { return PrintedP35Page(t, 3); }},
        {"Wizard_EOY_P35_4", [](WindowWalker& t) { return PrintedP35Page(t, 4); }},
        // Leavers and starters online.
        {"Wizard_P45Part1_1",
         [](WindowWalker& t) { return t.FromPrintCard("P45Option1", "Nurse", "Wizard_P45Part1_1"); }},
        {"Wizard_P45Part1_2", // the success page, after the stand-in accepted part 1
         [](WindowWalker& t) {
             return t.AfterSending(t.FromPrintCard("P45Option1", "Nurse", "Wizard_P45Part1_1"), "Next",
                                   "Wizard_P45Part1_2");
         }},
        {"Wizard_P46_1",
         [](WindowWalker& t) { return t.FromPrintCard("P46Option0", "Nightingale", "Wizard_P46_1"); }},
        {"Wizard_P45Part3_1",
         [](WindowWalker& t) { return t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"); }},
        {"Wizard_P45Part3_2",
         [](WindowWalker& t) {
             return t.Press(t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"), "Next",
                            "Wizard_P45Part3_2");
         }},
        {"Wizard_P45Part3_3", // the success page, after the stand-in accepted part 3
         [](WindowWalker& t) -> QWidget* {
             auto* entry = qobject_cast<efiling::ui::Wizard_P45Part3_2*>(
                 t.Press(t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"), "Next",
                         "Wizard_P45Part3_2"));
             if (!entry) return nullptr;
             entry->Text1[0]->setText("123");
             entry->Text1[1]->setText("AB456");
             entry->Text1[2]->setText("31/03/2007");
             entry->Week1Month1List->setCurrentIndex(0);
             entry->Text1[5]->setText("12");
             return t.AfterSending(entry, "Next", "Wizard_P45Part3_3");
         }},
        {"Wizard_P46_2", // after the stand-in accepted the P46
         [](WindowWalker& t) -> QWidget* {
             QWidget* first = t.FromPrintCard("P46Option0", "Nightingale", "Wizard_P46_1");
             t.Check(first, "Statement0");
             return t.AfterSending(first, "Next", "Wizard_P46_2");
         }},
        {"Wizard_EOY_PreviousSubmissionsFrm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* first = t.EndOfYearPage("Wizard_EOY1", 2);
             t.prompter.QueueAnswer(platform::Answer::Ok);
             return t.Press(first, "Next", "Wizard_EOY_PreviousSubmissionsFrm");
         }},
        // The monthly payrun's wizards.
        {"Wizard_XmasBonus",
         [](WindowWalker& t) -> QWidget* {
             QWidget* extras = t.FromGrid(payrun::ExtraPaymentsColumn);
             return extras ? t.NewWindow([&] { extras->findChild<QAbstractButton*>("XmasBonus")->click(); })
                           : nullptr;
         }},
        {"Wizard_SSP", [](WindowWalker& t) { return t.FromGrid(payrun::SSPColumn); }},
        {"Wizard_SSP page 2",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(t.FromGrid(payrun::SSPColumn));
             if (!wizard) return nullptr;
             wizard->NextBtn->click();
             Settle();
             return wizard->isVisible() ? wizard : nullptr;
         }},
        {"Wizard_SMP kind", [](WindowWalker& t) { return t.FromGrid(payrun::StatutoryPayColumn); }},
        {"Wizard_SMP scheme",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}});
         }},
        {"Wizard_SMP new scheme",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 0, -1}});
         }},
        {"Wizard_SMP new scheme average",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 0, -1}, {-1, -1, 0}});
         }},
        {"Wizard_SMP dates", [](WindowWalker& t) { return t.SmpSetUp(1); }},
        {"Wizard_SMP contract", [](WindowWalker& t) { return t.SmpSetUp(2); }},
        {"Wizard_SMP calculate", [](WindowWalker& t) { return t.SmpSetUp(3); }},
        {"Wizard_SMP pay",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(t.SmpSetUp(3));
             if (!wizard) return nullptr;
             wizard->CalculateButton->click();
             Settle();
             return wizard;
         }},
        {"Wizard_SMP old scheme",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 1, -1}});
         }},
        {"Wizard_SMP old scheme weeks",
         [](WindowWalker& t) {
             return t.Smp({{0, -1, -1}, {-1, 1, -1}, {-1, -1, -1}});
         }},
        {"Wizard_SMPPreviousfrm", // the weeks of earlier months, from the weeks page
         [](WindowWalker& t) -> QWidget* {
             auto* wizard =
                 qobject_cast<statutory::ui::Wizard_SMP*>(t.Smp({{0, -1, -1}, {-1, 1, -1}, {-1, -1, -1}}));
             return wizard ? t.NewWindow([&] { wizard->ExamineButton->click(); }) : nullptr;
         },
         "Cancel"}, // a display only: its one button
        {"Wizard_SPP father",
         [](WindowWalker& t) { return t.AsSex(1, 1, [&] {
                                   return t.Smp({{1, -1, -1}});
                               }); }},
        {"Wizard_SAP",
         [](WindowWalker& t) {
             return t.Smp({{2, -1, -1}});
         }},
        {"Wizard_SMP_KITdays",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(t.Smp({{0, -1, -1}, {-1, 0, -1}}));
             return wizard ? t.NewWindow([&] { wizard->KITButton->click(); }) : nullptr;
         },
         "Cancel"}, // nothing is changed by a stray key
        {"Wizard_SMP_backdated",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(t.Smp({{0, -1, -1}, {-1, 0, -1}}));
             return wizard ? t.NewWindow([&] { wizard->BackdatedButton->click(); }) : nullptr;
         }},
        // The payrun grid's amount dialogs, their figures as they are shown.
        {"TemporaryAdjustments_GrossNetfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* salary = qobject_cast<payrun::ui::TemporaryAdjustments_SpecialCategoryFrm*>(
                 t.FromGrid(payrun::SalaryColumn));
             auto* calculator = salary ? qobject_cast<payrun::ui::TemporaryAdjustments_GrossNetfrm*>(
                                             t.NewWindow([&] { salary->Calculate->click(); }))
                                       : nullptr;
             if (!calculator) return nullptr;
             QTest::keyClicks(calculator->box[0], "1500");
             WindowWalker::PressByKey(calculator, Qt::Key_N); // Calculate Net
             if (!QTest::qWaitFor([&] { return !calculator->box[1]->text().isEmpty(); }, 10000))
                 ADD_FAILURE() << "Calculate Net showed no net amount";
             return calculator;
         }},
        {"TemporaryAdjustments_ReliefCategory1Frm",
         [](WindowWalker& t) { return t.FromGrid(payrun::ReliefColumn); }},
        {"TemporaryAdjustments_ReliefCategory2Frm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromGrid(payrun::ReliefColumn); }); }},
        {"TemporaryAdjustments_CashMultiplefrm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromGrid(payrun::CashColumn); }); }},
        {"TemporaryAdjustments_SpecialCategory2Frm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromGrid(payrun::SalaryColumn); }); }},
        {"TemporaryAdjustments_Registrarfrm",
         [](WindowWalker& t) { return t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }); }},
        {"TemporaryAdjustments_BackDatedFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* registrar = qobject_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(
                 t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }));
             return registrar ? t.NewWindow([&] { registrar->Backdated->click(); }) : nullptr;
         }},
        {"TemporaryAdjustments_BackDatedCarFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* registrar = qobject_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(
                 t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }));
             return registrar ? t.NewWindow([&] { registrar->BackDatedCar->click(); }) : nullptr;
         }},
        // The grid's dialogs for an assistant with several posts and for a partner.
        {"TemporaryAdjustments_Assistant2SalaryFrm",
         [](WindowWalker& t) { return t.AsKind(6, [&] { return t.FromGrid(payrun::SalaryColumn); }); }},
        {"TemporaryAdjustments_PartnerFrm",
         [](WindowWalker& t) { return t.AsKind(7, [&] { return t.FromGrid(payrun::SalaryColumn); }); }},
        // The payrun's notice of an increment falling due in the month.
        {"TemporaryAdjustments_IncrementFrm",
         [](WindowWalker& t) {
             return t.Altered(
                 1, [](store::EmployeeRecord& r) { r.IncrementDate.Set("20/04/2007"); },
                 [&] { return t.ToPayrun("TemporaryAdjustments_IncrementFrm"); });
         }},
        // April run again: the warning the month's OK raises, walked while it waits for its answer.
        {"Miscellaneous_AprilRerunFrm",
         [](WindowWalker& t) -> QWidget* {
             t.Press(t.FromMenu("Calculate", "MainMenu_SelectMonthFrm"), "OK", "Miscellaneous_AprilRerunFrm");
             return nullptr;
         }},
        // Cancel on the grid with an employee skipped: the adjustments offered to keep.
        {"TemporaryAdjustments_CancelAdjfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* grid = t.PayrunGrid();
             if (!grid || grid->SkipButtons.empty()) return nullptr;
             grid->SkipButtons.front()->click();
             return t.NewWindow([&] { grid->Cancel->click(); });
         }},
        // The pension's questions, for an employee in the NHS scheme part time: the pensionable pay's cell,
        // and a changed salary, cash and overtime each confirmed by OK.
        {"TemporaryAdjustments_Pension_GeneralAdjustfrm",
         [](WindowWalker& t) { return t.WithPension([&] { return t.FromGrid(payrun::PensionablePayColumn); }); }},
        {"TemporaryAdjustments_Pension_AdjustSpecialfrm",
         [](WindowWalker& t) {
             return t.WithPension([&]() -> QWidget* {
                 auto* salary = qobject_cast<payrun::ui::TemporaryAdjustments_SpecialCategoryFrm*>(
                     t.FromGrid(payrun::SalaryColumn));
                 return salary ? ConfirmedWith(t, salary, salary->OK, {{salary->SpecialBox[0], "1750"}}) : nullptr;
             });
         }},
        {"TemporaryAdjustments_Pension_AmountAdjustfrm",
         [](WindowWalker& t) {
             return t.WithPension([&]() -> QWidget* {
                 auto* cash = qobject_cast<payrun::ui::TemporaryAdjustments_PostAmountFrm*>(
                     t.FromGrid(payrun::CashColumn));
                 return cash ? ConfirmedWith(t, cash, cash->OK, {{cash->AmountBox, "50"}}) : nullptr;
             });
         }},
        {"TemporaryAdjustments_Pension_OTAdjustfrm",
         [](WindowWalker& t) {
             return t.WithPension([&]() -> QWidget* {
                 auto* overtime = qobject_cast<payrun::ui::TemporaryAdjustments_OvertimeFrm*>(
                     t.FromGrid(payrun::OvertimeColumn));
                 return overtime ? ConfirmedWith(t, overtime, overtime->OK,
                                                 {{overtime->OT[0], "3"}, {overtime->OT[2], "13.80"}})
                                 : nullptr;
             });
         }},
        // Pay details for an assistant, an assistant with several posts, a registrar and a partner.
        {"PayDetails_Assistantfrm",
         [](WindowWalker& t) { return t.AsKind(5, [&] { return t.FromEmployee("PayDetailsBtn"); }); }},
        {"PayDetails_Assistant2frm",
         [](WindowWalker& t) { return t.AsKind(6, [&] { return t.FromEmployee("PayDetailsBtn"); }); }},
        {"PayDetails_Registrarfrm",
         [](WindowWalker& t) { return t.AsKind(4, [&] { return t.FromEmployee("PayDetailsBtn"); }); }},
        {"PayDetails_DoctorPartnerfrm",
         [](WindowWalker& t) { return t.AsKind(7, [&] { return t.FromEmployee("PayDetailsBtn"); }); }},
        // Pay details: the one-post and several-posts forms and an attachment order being added.
        {"PayDetails_Category1frm",
         [](WindowWalker& t) { return t.AsKind(1, [&] { return t.FromEmployee("PayDetailsBtn"); }); }},
        {"PayDetails_Category2frm",
         [](WindowWalker& t) { return t.AsKind(2, [&] { return t.FromEmployee("PayDetailsBtn"); }); },
         "Cancel"},
        {"PayDetails_Attachment2frm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* pay = t.FromEmployee("PayDetailsBtn");
             auto* attach = pay ? pay->findChild<QAbstractButton*>("AttachmentBtn") : nullptr;
             QWidget* list = attach ? t.NewWindow([&] { attach->click(); }) : nullptr;
             auto* add = list ? list->findChild<QPushButton*>("Add") : nullptr;
             if (add) {
                 QApplication::setActiveWindow(list);
                 add->setFocus();
                 QTest::keyClick(add, Qt::Key_Return);
                 Settle();
             }
             return t.Shown("PayDetails_Attachment2frm");
         }},
        // Bank details, a new account and a building society's.
        {"Employee_BankingFrm", [](WindowWalker& t) { return t.BankingDetails(false); }},
        {"Employee_BankingFrm society", [](WindowWalker& t) { return t.BankingDetails(true); },
         "box0"},
        // Starters.
        {"CumulativeWizard",
         [](WindowWalker& t) -> QWidget* {
             QWidget* employee = t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
             return employee ? t.NewWindow([&] { employee->findChild<QAbstractButton*>("CummBtn")->click(); })
                             : nullptr;
         }},
        // The starter's P45 page: a new employee, with a P45.
        {"Wizard_Cumulative_New_Joiner_P45",
         [](WindowWalker& t) -> QWidget* {
             QWidget* employee = t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
             QWidget* page =
                 employee ? t.NewWindow([&] { employee->findChild<QAbstractButton*>("CummBtn")->click(); })
                          : nullptr;
             for (int step = 0; page && step < 2; ++step) {
                 const auto options = page->findChildren<QRadioButton*>();
                 if (!options.empty()) options.front()->setChecked(true);
                 t.Press(page, "NextBtn", "");
                 page = t.Shown("Wizard_Cumulative_New_Joiner_P45");
                 if (!page)
                     for (QWidget* w : QApplication::topLevelWidgets())
                         if (w->isVisible() && w->objectName().startsWith("Wizard_Cumulative")) page = w;
             }
             return page && page->objectName() == "Wizard_Cumulative_New_Joiner_P45" ? page : nullptr;
         }},
        // HMRC messages.
        {"DPS_Summary_Table_Frm",
         [](WindowWalker& t) { return t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"); }},
        {"DPS_RefreshListFrm",
         [](WindowWalker& t) {
             return t.Press(t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"), "RefreshList",
                            "DPS_RefreshListFrm");
         }},
        // A notice HMRC sent, and what applying it to the employee records shows: the employee found by the
        // notice's NI number, or none found.
        {"DPS_Summary_WebLayout_frm", [](WindowWalker& t) { return HmrcNotice(t, "Nightingale"); }},
        {"DPS_SuccessFrm", [](WindowWalker& t) { return NoticeApplied(t, "Nightingale"); }, "Cancel"},
        {"DPS_FailureFrm", [](WindowWalker& t) { return NoticeApplied(t, "Seacole"); }, "Cancel"},
        // Backup to and restore from another site.
        {"Backup_OtherBackupSiteFrm",
         [](WindowWalker& t) {
             QWidget* backup = BackupScreenFor(t, false);
             t.Check(backup, "SiteOption2");
             return t.Press(backup, "OK", "Backup_OtherBackupSiteFrm");
         }},
        {"Backup_OtherRestoreSiteFrm",
         [](WindowWalker& t) {
             QWidget* backup = BackupScreenFor(t, true);
             t.Check(backup, "SiteOption2");
             return t.Press(backup, "OK", "Backup_OtherRestoreSiteFrm");
         }},
        // The backup screen set to restore: the crawl goes on to each place to restore from.
        {"Backup_MainFrm restore", [](WindowWalker& t) { return BackupScreenFor(t, true); }},
        // The emergency backup, by its key on the backup screen.
        {"Backup_EmergencyZipFrm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* backup = t.FromMenu("BackupRestore", "Backup_MainFrm");
             if (!backup) return nullptr;
             QApplication::setActiveWindow(backup);
             QWidget* keys = backup->focusWidget() ? backup->focusWidget() : backup;
             return t.NewWindow([&] { QTest::keyClick(keys, Qt::Key_F5, Qt::AltModifier); });
         }},
        // A restore from the floppy drive asks for the practice manager's password over the backup
        // screen once the backup's date is confirmed.
        {"PracticeManagerPassword",
         [](WindowWalker& t) -> QWidget* {
             TempFolder floppy;
             QFile stamp(QString::fromStdString((floppy.Path / "90dates.p07").string()));
             if (!stamp.open(QIODevice::WriteOnly)) return nullptr;
             stamp.write("2007.3\r\n14/12/2007\r\n");
             stamp.close();
             qputenv("PAYROLL_FLOPPY_DRIVE", QByteArray::fromStdString(floppy.Path.string()));
             auto* backup =
                 qobject_cast<backup::ui::Backup_MainFrm*>(t.FromMenu("BackupRestore", "Backup_MainFrm"));
             if (backup) {
                 backup->BackuporRestoreOption[1]->click();
                 t.Check(backup, "SiteOption0");
                 t.prompter.QueueAnswer(platform::Answer::Ok);  // the disc is in the drive
                 t.prompter.QueueAnswer(platform::Answer::Yes); // the backup of that date
                 t.Press(backup, "OK", "PracticeManagerPassword");
             }
             qunsetenv("PAYROLL_FLOPPY_DRIVE");
             return nullptr;
         }},
        // The password asked before the scheduler's bookings are cleared from the corrections screen.
        {"Miscellaneous_CheckPasswordFrm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* corrections = t.FromMenu("CorrectErrors", "CorrectErrors_MainFrm");
             t.Check(corrections, "DeleteOption4");
             t.prompter.QueueAnswer(platform::Answer::Yes);
             return t.Press(corrections, "OK", "Miscellaneous_CheckPasswordFrm");
         }},
        // The accounts link set up: the transfer, what it lists of employees without an entry in the
        // accounts, the cheque numbers, and an employee's entry.
        {"Accounts_TransferWindowsFrm",
         [](WindowWalker& t) {
             t.LinkAccounts(true);
             return t.FromMenu("AccountsTransfer", "Accounts_TransferWindowsFrm");
         }},
        {"Accounts_NoAccountsDetailsfrm", [](WindowWalker& t) { return t.FromAccountsTransfer(false); },
         "Cancel"}, // its only button: the transfer cannot go on
        {"Accounts_ChequeFrm", [](WindowWalker& t) { return t.FromAccountsTransfer(true); }},
        {"Accounts_EmployeeDataFrm",
         [](WindowWalker& t) {
             t.LinkAccounts(true);
             return t.FromEmployee("AccountsBtn");
         }},
        // An employee's alert due, shown as the practice manager's login shows it once he says Yes.
        {"Alerts_Warningfrm",
         [](WindowWalker& t) {
             const QDate today = QDate::currentDate();
             t.session->Practice.ShowEmployeeAlertsAtLogin = 1;
             return t.Altered(
                 1,
                 [&](store::EmployeeRecord& r) {
                     auto& alert = r.EmployeeAlerts[0];
                     store::SetInUse(alert.InUse, true);
                     alert.Text.Set("Contract review");
                     alert.NextAlertDate.Set(today.addDays(-today.day() + 1).toString("dd/MM/yyyy").toStdString());
                 },
                 [&] { return t.NewWindow([&] { t.shell->ShowEmployeeAlerts(); }); });
         }},
        // A P46 HMRC refuses with a list of business errors.
        {"Wizard_Efiling_Transmission_Failure",
         [](WindowWalker& t) -> QWidget* {
             t.GatewayRefuses();
             QWidget* first = t.FromPrintCard("P46Option0", "Nightingale", "Wizard_P46_1");
             t.Check(first, "Statement0");
             return t.AfterSending(first, "Next", "Wizard_Efiling_Transmission_Failure");
         }},
        // The scheduler's dialogs, for the first employee of its chart.
        {"Scheduler_AllocatePatternFrm", [](WindowWalker& t) { return t.FromScheduler(0); }},
        {"Scheduler_AddHolidayFrm", [](WindowWalker& t) { return t.FromScheduler(1); }},
        {"Scheduler_CountFrm", [](WindowWalker& t) { return t.FromScheduler(2); }},
        {"Scheduler_SetupFrm", [](WindowWalker& t) { return t.FromScheduler(8); }, "Cancel"},
        // Leaving the scheduler with a booking changed and not stored.
        {"Scheduler_WarningFrm",
         [](WindowWalker& t) -> QWidget* {
             auto* scheduler = qobject_cast<scheduler::ui::Scheduler_MainFrm*>(
                 t.FromMenu("Scheduler", "Scheduler_MainFrm"));
             if (!scheduler) return nullptr;
             t.session->SchedulerHasUnsavedData = -1;
             return t.NewWindow([&] { scheduler->Cancel->click(); });
         }},
        {"Scheduler month calendar",
         [](WindowWalker& t) -> QWidget* {
             auto* scheduler = qobject_cast<scheduler::ui::Scheduler_MainFrm*>(
                 t.FromMenu("Scheduler", "Scheduler_MainFrm"));
             if (!scheduler) return nullptr;
             scheduler->Schedbutton[5]->click();
             return scheduler;
         }},
        // The views the budget, P11 and P32 cards open.
        {"ViewOutput_Budgetfrm", FromViewCard(views::ui::ViewOutput_MainFrm::Budgets, "ViewOutput_Budgetfrm"),
         "Cancel"},
        {"ViewOutput_P11frm", FromViewCard(views::ui::ViewOutput_MainFrm::P11, "ViewOutput_P11frm")},
        {"ViewOutput_P32frm", FromViewCard(views::ui::ViewOutput_MainFrm::P32, "ViewOutput_P32frm"),
         "Cancel"},
        // The employee's photograph enlarged.
        {"Employee_BigPictureFrm", EnlargedPhotograph, "Cancel"}, // its one button
        // The employee's pension.
        {"Employee_PensionFrm", [](WindowWalker& t) { return t.FromEmployee("PensionBtn"); }},
        // The practice's contract alerts, and a public holiday added in the scheduler's set-up.
        {"Alerts_PracticeMainfrm",
         [](WindowWalker& t) -> QWidget* {
             QWidget* alerts = t.FromMenu("Contract", "Alerts_FromMainMenufrm");
             t.Check(alerts, "TypeOption0");
             return t.Press(alerts, "OK", "Alerts_PracticeMainfrm");
         }},
        {"Scheduler public holiday",
         [](WindowWalker& t) -> QWidget* {
             QWidget* setup = t.FromScheduler(8);
             return setup ? t.NewWindow([&] { setup->findChild<QAbstractButton*>("Add")->click(); })
                          : nullptr;
         }},
        // The personal profile and its screens.
        {"PersonalProfile_Mainfrm", [](WindowWalker& t) { return t.Profile(); }},
        {"PersonalProfile_Photographfrm", [](WindowWalker& t) { return t.FromProfile(0); }},
        {"PersonalProfile_Emergencyfrm", [](WindowWalker& t) { return t.FromProfile(2); }},
        {"Appraisal list", [](WindowWalker& t) { return t.FromProfile(5); }},
        {"CPR list", [](WindowWalker& t) { return t.FromProfile(8); }},
        {"Attached documents", [](WindowWalker& t) { return t.FromProfile(12); }},
        {"Appraisal entry", [](WindowWalker& t) { return t.FromProfileList(5); }},
        // Contract alerts, the compliance unit file and the SSP diary.
        {"Alerts_FromMainMenufrm",
         [](WindowWalker& t) { return t.FromMenu("Contract", "Alerts_FromMainMenufrm"); }},
        {"Wizard_Compliance", ComplianceWizard},
        // The compliance file's folder chooser, walked while it waits for its answer.
        {"Browse_ComplianceFile",
         [](WindowWalker& t) -> QWidget* {
             t.Press(ComplianceFolderPage(t), "Browse", "Browse_ComplianceFile");
             return nullptr;
         }},
        {"Wizard_SSPDiaryfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(t.FromGrid(payrun::SSPColumn));
             return wizard ? t.NewWindow([&] { wizard->UseDiaryButton->click(); }) : nullptr;
         }},
        {"SSP diary dates",
         [](WindowWalker& t) -> QWidget* {
             auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(t.FromGrid(payrun::SSPColumn));
             QWidget* diary = wizard ? t.NewWindow([&] { wizard->UseDiaryButton->click(); }) : nullptr;
             auto* add = diary ? diary->findChild<QAbstractButton*>() : nullptr;
             for (auto* b : diary ? diary->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
                 if (ShownText(b->text()) == "Add") add = b;
             return add ? t.NewWindow([&] { add->click(); }) : nullptr;
         }},
        // A marked period's dates, opened by Enter on one of its days.
        {"SSP diary period",
         [](WindowWalker& t) -> QWidget* {
             auto* diary = t.SspDiary();
             const auto first = common::SerialOf("10/04/2007"), last = common::SerialOf("13/04/2007");
             if (!diary || !first || !last) return nullptr;
             diary->SetPeriod(*first, *last);
             const QPoint cell =
                 statutory::ui::Wizard_SSPDiaryfrm::CellOfDate(*first + 1, diary->Model.Period());
             QApplication::setActiveWindow(diary);
             diary->CurrentDiary->setFocus();
             diary->CurrentDiary->setCurrentCell(cell.y(), cell.x());
             return t.NewWindow([&] { QTest::keyClick(diary->CurrentDiary, Qt::Key_Return); });
         }},
        // The previous absence's dates, from the diary's Previous button.
        {"SSP diary previous",
         [](WindowWalker& t) -> QWidget* {
             auto* diary = t.SspDiary();
             return diary ? t.NewWindow([&] { diary->PreviousButton->click(); }) : nullptr;
         }},
        // The month's summary, for August: both employees paid. July and September are paid too, so the
        // arrow stepping the month list lands on a month with payslips (a month without closes the view).
        {"ViewOutput_SummaryFrm",
         [](WindowWalker& t) -> QWidget* {
             for (int period : {4, 5, 6})
                 for (int slot : {1, 2}) {
                     store::MonthlyRecord month = store::BlankMonthly();
                     store::SetInUse(month.InUse, true);
                     t.session->Data.WriteMonthlyRecord(slot, period, month);
                 }
             auto* view =
                 qobject_cast<views::ui::ViewOutput_MainFrm*>(t.FromMenu("ViewBtn", "ViewOutput_MainFrm"));
             if (!view) return nullptr;
             view->ViewTab->setCurrentIndex(2);
             view->Combo3->setCurrentIndex(4);
             return t.NewWindow([&] { view->OK2->click(); });
         }},
        // A payslip of August, both employees paid.
        {"ViewOutput_Payslipfrm",
         [](WindowWalker& t) -> QWidget* {
             auto* view = t.ViewScreenOnAugust(views::ui::ViewOutput_MainFrm::Payslips);
             return view ? t.NewWindow([&] { view->OK1->click(); }) : nullptr;
         },
         "Cancel"},
    };
    return rows;
}

// The windows the refusal walk tries beside the walk's own: the main menu's screens (each card of one
// with cards), the grid's dialogs, the personal profile's screens and the bank card's dates, which show
// only for giro slips and for a bank file.
const std::vector<WindowRow>& RefusalRows() {
    static std::deque<std::string> names; // the rows' names stay as long as the rows
    const auto Named = [](const char* kind, int number) {
        return names.emplace_back(kind + std::to_string(number)).c_str();
    };
    static const std::vector<WindowRow> rows = [&] {
        std::vector<WindowRow> more = {
            {"Employee_MainDetailsFrm new",
             [](WindowWalker& t) { return t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm"); }},
            {"Employee_MainDetailsFrm",
             [](WindowWalker& t) -> QWidget* {
                 auto* chooser = qobject_cast<app::ui::MainMenu_ChooseEmployeefrm*>(
                     t.FromMenu("ChangeEmployeeButton", "MainMenu_ChooseEmployeefrm"));
                 if (!chooser) return nullptr;
                 emit chooser->EmployeeCombo->activated(0);
                 return t.Shown("Employee_MainDetailsFrm");
             }},
            {"Employee_WorkPatternFrm", [](WindowWalker& t) { return t.FromEmployee("WorkPatternBtn"); }},
            {"Employee_LeavingDateFrm",
             [](WindowWalker& t) { return t.FromMenu("Leave_Btn", "Employee_LeavingDateFrm"); }},
            {"MainMenu_SelectMonthFrm",
             [](WindowWalker& t) { return t.FromMenu("Calculate", "MainMenu_SelectMonthFrm"); }},
            {"PrintOutput_Mainfrm",
             [](WindowWalker& t) { return t.FromMenu("PrintBtn", "PrintOutput_Mainfrm"); }},
            {"ViewOutput_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("ViewBtn", "ViewOutput_MainFrm"); }},
            {"SetupOptions_Mainfrm",
             [](WindowWalker& t) { return t.FromMenu("Setup", "SetupOptions_Mainfrm"); }},
            {"EndofYear_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("EndofYear", "EndofYear_MainFrm"); }},
            {"CorrectErrors_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("CorrectErrors", "CorrectErrors_MainFrm"); }},
            {"Backup_MainFrm", [](WindowWalker& t) { return t.FromMenu("BackupRestore", "Backup_MainFrm"); }},
            {"Scheduler_MainFrm",
             [](WindowWalker& t) { return t.FromMenu("Scheduler", "Scheduler_MainFrm"); }},
            {"Bank card giro slips", [](WindowWalker& t) { return t.BankCardFor(0); }},
            {"Bank card bank file", [](WindowWalker& t) { return t.BankCardFor(2); }},
        };
        for (int column : {payrun::OvertimeColumn, payrun::CashColumn, payrun::ExtraPaymentsColumn,
                           payrun::ExtraDeductionsColumn})
            more.push_back(
                {Named("grid cell ", column), [column](WindowWalker& t) { return t.FromGrid(column); }});
        for (int button : {1, 3, 4, 9})
            more.push_back(
                {Named("profile ", button), [button](WindowWalker& t) { return t.FromProfile(button); }});
        for (int button : {6, 7, 10, 11})
            more.push_back({Named("profile list entry ", button),
                            [button](WindowWalker& t) { return t.FromProfileList(button); }});
        return more;
    }();
    return rows;
}

// Opens the view screen from the menu and the view of its card.
std::function<QWidget*(WindowWalker&)> FromViewCard(int card, const char* name) {
    return [=](WindowWalker& t) -> QWidget* {
        auto* view =
            qobject_cast<views::ui::ViewOutput_MainFrm*>(t.FromMenu("ViewBtn", "ViewOutput_MainFrm"));
        if (!view) return nullptr;
        view->ViewTab->setCurrentIndex(card);
        Settle();
        return t.Shown(name);
    };
}

} // namespace window_walker
