#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "common/ui/EntryBox.h"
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
