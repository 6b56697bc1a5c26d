#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QtTestSupport.h"
#include "common/ui/EntryBox.h"
#include "common/ui/HeadingRow.h"
#include "common/ui/ScreenHelpers.h"

namespace {

// The colour a control shows on the screen, a little in from its left edge, clear of caption and frame.
QColor Shown(QWidget* control) {
    const QImage image = control->grab().toImage();
    return image.pixelColor(5, image.height() / 2);
}

// A back colour given to a control shows on the screen whatever the control's kind, enabled or not; an
// entry box given one still turns pale cyan with the focus.
TEST(BackColour, ShowsOnEveryKindOfControl) {
    TestApp();
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* line = new QLineEdit(&form);
    auto* entry = new common::ui::EntryBox(&form, common::ui::EntryBox::Kind::Amount);
    auto* list = new QComboBox(&form);
    list->addItem("Not allocated to a budget");
    auto* label = new QLabel("1234.56", &form);
    auto* other = new QLineEdit(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{line, entry, list, label, other})
        layout->addWidget(w);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const QColor grey(192, 192, 192), lightGrey(224, 224, 224), white(Qt::white);
    const struct {
        QWidget* control;
        QColor colour;
        bool enabled;
    } cases[] = {
        {line, grey, false}, {line, white, true}, {entry, grey, false}, {entry, white, true},
        {list, grey, false}, {list, white, true}, {label, grey, true},  {label, lightGrey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control->metaObject()->className()) + " " + c.colour.name().toStdString());
        c.control->setEnabled(c.enabled);
        common::ui::SetBackColour(c.control, c.colour);
        const QColor shown = Shown(c.control);
        EXPECT_LE(std::abs(shown.red() - c.colour.red()), 16) << shown.name().toStdString();
        EXPECT_LE(std::abs(shown.green() - c.colour.green()), 16) << shown.name().toStdString();
        EXPECT_LE(std::abs(shown.blue() - c.colour.blue()), 16) << shown.name().toStdString();
    }
    entry->setFocus();
    EXPECT_EQ(Shown(entry), QColor(160, 255, 255));
    other->setFocus();
    EXPECT_EQ(Shown(entry), white);
}

} // namespace

namespace {

// The colour a heading shows, at the middle of its left edge, clear of its text and the lines.
QColor HeadingShown(QHeaderView* heading, int section) {
    const QImage image = heading->grab().toImage();
    return image.pixelColor(heading->sectionViewportPosition(section) + 3, image.height() / 2);
}

} // namespace

// A grid's heading row shows the row's colour behind every heading and a heading's own colour where it
// has one, whatever style sheet the colour scheme has put on the grid; a new row colour shows at once.
TEST(BackColour, HeadingRowShowsItsColoursUnderAStyleSheet) {
    TestApp();
    QTableWidget grid(2, 3);
    auto* heading = common::ui::SetHeadingRow(&grid, QColor(255, 224, 192));
    grid.setHorizontalHeaderLabels({"Skip", "Name", "Amount Paid"});
    grid.horizontalHeaderItem(0)->setBackground(QColor(192, 192, 192));
    grid.horizontalHeaderItem(2)->setBackground(QColor(255, 191, 11));
    grid.setStyleSheet("QTableView { gridline-color: #d4d0c8; background-color: white; }");
    grid.resize(400, 120);
    grid.show();
    Settle();
    ASSERT_EQ(grid.horizontalHeader(), heading);

    const struct {
        const char* when;
        QColor row;
        int section;
        QColor shown;
    } cases[] = {
        {"own grey", QColor(255, 224, 192), 0, QColor(192, 192, 192)},
        {"the row's", QColor(255, 224, 192), 1, QColor(255, 224, 192)},
        {"own orange", QColor(255, 224, 192), 2, QColor(255, 191, 11)},
        {"the row's, changed", QColor(212, 208, 200), 1, QColor(212, 208, 200)},
        {"own, row changed", QColor(212, 208, 200), 2, QColor(255, 191, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        heading->SetColour(c.row);
        EXPECT_EQ(HeadingShown(heading, c.section), c.shown);
    }
}

// On a form the colour scheme recolours, a dimmed caption stays readable: drawn in a darker grey than the
// form, whatever the kind of control.
TEST(BackColour, DimmedCaptionsStayReadableOnTheForm) {
    TestApp();
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel("Month", &form);
    auto* tick = new QCheckBox("Colour printer", &form);
    auto* option = new QRadioButton("Employee summary", &form);
    for (QWidget* w : std::initializer_list<QWidget*>{label, tick, option}) {
        layout->addWidget(w);
        w->setEnabled(false);
    }
    common::ScreenGeometry screen;
    screen.ActiveColourScheme = 0;
    screen.FormBackColour = {192, 192, 192};
    common::ui::ApplyColourScheme(&form, screen);
    for (QWidget* w : std::initializer_list<QWidget*>{label, tick, option}) {
        SCOPED_TRACE(w->metaObject()->className());
        for (auto role : {QPalette::WindowText, QPalette::ButtonText}) {
            const QColor text = w->palette().color(QPalette::Disabled, role);
            EXPECT_LE(text.lightness(), 140) << text.name().toStdString();
        }
    }
}

namespace {

// How far a button's caption stands out from its face as drawn: the strongest contrast between a pixel of
// the caption's middle band and the face beside it on the same line.
double CaptionContrast(QPushButton* button) {
    const QImage image = button->grab().toImage();
    double strongest = 1;
    for (int y = image.height() / 2 - 3; y <= image.height() / 2 + 3; ++y) {
        const QColor face = image.pixelColor(6, y);
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), face));
    }
    return strongest;
}

} // namespace

// A dimmed button's caption reads on every button design and colour scheme, and reads as dimmed: it
// stands out from the face, less than an enabled caption does.
TEST(BackColour, DimmedButtonCaptionsReadOnEveryDesignAndScheme) {
    TestApp();
    for (int scheme : {0, 1}) {
        for (int design = 0; design <= 9; ++design) {
            SCOPED_TRACE(testing::Message() << "scheme " << scheme << ", design " << design);
            QWidget form;
            auto* layout = new QHBoxLayout(&form);
            auto* enabled = new QPushButton("Cancel", &form);
            auto* dimmed = new QPushButton("Cancel", &form);
            dimmed->setEnabled(false);
            for (auto* b : {enabled, dimmed}) {
                b->setFixedSize(120, 32);
                layout->addWidget(b);
            }
            common::ScreenGeometry screen;
            screen.ActiveColourScheme = scheme;
            screen.ActiveButtonDesign = design;
            screen.FormBackColour = {192, 192, 192};
            common::ui::ApplyColourScheme(&form, screen);
            form.show();
            Settle();
            const double shown = CaptionContrast(dimmed), full = CaptionContrast(enabled);
            EXPECT_GE(shown, 3.0) << "the dimmed caption hardly shows: contrast " << shown;
            EXPECT_LT(shown, full * 0.75)
                << "the dimmed caption reads as enabled: " << shown << " against " << full;
        }
    }
}
