/*
 * Gives each test a freshly built window, shown and active, so that keys sent to a box meet real
 * focus changes. The members are built first, then SetUp lays them out and waits for activation;
 * tests move about with Focus and read a box's colour with Background. The form is the parent of
 * its boxes and buttons and deletes them.
 */
#pragma once
// A small screen of entry boxes, options and buttons, and the colour a box is painted in.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <functional>
#include <vector>

#include "LockedFolder.h"
#include "QtTestSupport.h"
#include "RenderedText.h"
#include "TempFolder.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_WordLoadingfrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

using common::ui::EntryBox;

namespace {

// A small screen of three boxes (text, amount, date) with OK and Cancel.
struct EntryScreen : ::testing::Test {
    // Stays the first member: members are built in the order declared, and Qt needs its
    // application before any widget.
    QApplication& app = TestApp();
    QWidget form;
    // Order of creation is Qt's default Tab order, so Tab from amount reaches date.
    EntryBox* name = new EntryBox(&form, EntryBox::Kind::Text);
    EntryBox* amount = new EntryBox(&form, EntryBox::Kind::Amount);
    EntryBox* date = new EntryBox(&form, EntryBox::Kind::Date);
    QPushButton* ok = new QPushButton("OK", &form);
    QPushButton* cancel = new QPushButton("Cancel", &form);

    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{name, amount, date, ok, cancel})
            layout->addWidget(w);
        name->setObjectName("NameBox");
        amount->setObjectName("AmountBox");
        date->setObjectName("DateBox");
        form.resize(300, 200);
        form.show();
        form.activateWindow();
        // Until the window is active, setFocus sends a box no focus event; failing here skips the
        // test's body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    static void Focus(QWidget* w) {
        // Nothing arrives if w already has the focus: to enter a box afresh, focus another first.
        w->setFocus(Qt::TabFocusReason);
        Settle();
    }
};

QColor Background(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace
