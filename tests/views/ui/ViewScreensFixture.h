#pragma once
// The view screens over a temporary data folder with a month paid, and the helpers that read their grids.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>

#include "../../app/ui/ScreenChecks.h"
#include "LockedFolder.h"
#include "ReadFailure.h"
#include "common/NumberText.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "payrun/PayrunSetup.h"
#include "platform/qt/QtPrintCanvas.h"
#include "views/ui/ViewContext.h"
#include "views/ui/ViewOutput_Budgetfrm.h"
#include "views/ui/ViewOutput_MainFrm.h"
#include "views/ui/ViewOutput_P11frm.h"
#include "views/ui/ViewOutput_P32frm.h"
#include "views/ui/ViewOutput_Payslipfrm.h"
#include "views/ui/ViewOutput_SummaryFrm.h"

using views::ui::ViewOutput_MainFrm;

namespace {

struct ViewScreens : ::testing::Test {
    payrun_test::SmallPractice Practice;
    platform::ScriptedPrompter Prompter;
    int MenuCalls = 0;
    QString PdfFile;
    QPointer<ViewOutput_MainFrm> Screen;

    void SetUp() override {
        TestApp();
        Practice.Session.Practice.PracticeName = "Riverside Surgery";
        PdfFile = QString::fromStdString((Practice.Folder.Path / "summary.pdf").string());
    }
    void TearDown() override { delete Screen; }
    void PayAprilAndMay() {
        for (int month = 0; month < 2; ++month) {
            payrun::PayrunState state;
            ASSERT_FALSE(
                payrun::BuildPayrun(Practice.Session, state, payrun::PayrunChoice{month, false, 0}, true));
            ASSERT_TRUE(payrun::CommitPayrun(Practice.Session, state, "30/04/2007", Prompter).Committed);
        }
    }
    ViewOutput_MainFrm* Open() {
        views::ui::ViewContext context{Practice.Session,
                                       Prompter,
                                       [this] { ++MenuCalls; },
                                       [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                           return std::make_unique<platform::PdfCanvas>(
                                               platform::ChosenFileWriter(PdfFile.toStdString()));
                                       },
                                       {}};
        Screen = new ViewOutput_MainFrm(context);
        Screen->Opening();
        Screen->show();
        return Screen;
    }
    // The text of the printed PDF; empty when none was written (or pdftotext is missing: then "?" so that
    // only the file's existence is checked).
    std::string PdfText() {
        if (!QFile::exists(PdfFile)) return {};
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return "?";
        const auto text = Practice.Folder.Path / "printed.txt";
        if (std::system(
                ("pdftotext -layout '" + PdfFile.toStdString() + "' '" + text.string() + "'").c_str()) != 0)
            return {};
        return Practice.Folder.Read("printed.txt");
    }
    template <class View> View* Shown() { return qobject_cast<View*>(Screen->OpenView.data()); }
    // The view screen opened on `card`, and the view that card opened; null when none did.
    template <class View> View* OpenOnCard(int card) {
        Open()->ViewTab->setCurrentIndex(card);
        return Shown<View>();
    }
    // The payslip view of May after April's and May's payruns; null when it did not open.
    views::ui::ViewOutput_Payslipfrm* MayPayslips() {
        PayAprilAndMay();
        Open()->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
        Screen->OK1->click();
        return Shown<views::ui::ViewOutput_Payslipfrm>();
    }
    // The monthly summary of May after April's and May's payruns; null when it did not open.
    views::ui::ViewOutput_SummaryFrm* MaySummary() {
        PayAprilAndMay();
        Open()->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Summary);
        Screen->OK2->click();
        return Shown<views::ui::ViewOutput_SummaryFrm>();
    }
    std::string LastMessage() const {
        return Prompter.History().empty() ? std::string() : Prompter.History().back().Title;
    }
};

QString Cell(QTableWidget* grid, int row, int column) {
    auto* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace
