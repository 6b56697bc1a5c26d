/*
 * Supplies what the scheduler's screens have in common: the OK, Cancel and Help buttons, the width
 * of a grid, the settings for opening a dialog, and the conversion of texts between the data set
 * and the screen. Both dialog functions go through SizedDialog and differ only in where the dialog
 * grows from. No state is kept here; what the functions need comes in through the link and the
 * other arguments.
 */
#include "scheduler/ui/SchedulerScreenLink.h"

#include <QHeaderView>

#include <QApplication>
#include <algorithm>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/TextEncoding.h"
#include "store/FixedText.h"

namespace scheduler::ui {

OkCancelHelp MakeOkCancelHelp(QWidget* parent, const SchedulerScreenLink& link) {
    OkCancelHelp b{common::ui::ScreenButton("OK", "OK", parent),
                   common::ui::ScreenButton("Cancel", "Cancel", parent),
                   common::ui::ScreenButton("Help", "Help", parent)};
    b.Help->setEnabled(static_cast<bool>(link.OpenHelp));
    return b;
}

void FitSchedulerGrid(QTableWidget* grid) {
    const int columns = common::ui::FitGridToContents(grid);
    // The row-number column stands beside the columns: without it the last column is cut.
    const QHeaderView* rowNumbers = grid->verticalHeader();
    // A hidden row-number column counts as 0. Otherwise the larger of its present width and its
    // size hint is taken, so a column still narrower than its numbers need gets its full room.
    const int numbers = rowNumbers->isHidden() ? 0 : std::max(rowNumbers->width(), rowNumbers->sizeHint().width());
    // The minimum can only grow. With columns of 400 pixels, numbers of 30 and a frame of 1 on
    // either side, it becomes at least 434.
    grid->setMinimumWidth(std::max(grid->minimumWidth(), columns + numbers + 2 * grid->frameWidth() + 2));
}

namespace {
common::ui::Opening SizedDialog(const SchedulerScreenLink& link, common::ui::Placement place,
                                QWidget* keysBack) {
    // Sized once coloured: the button design may change the buttons' sizes.
    return {.Screen = &link.Screen,
            .Place = std::move(place),
            .KeysBackTo = keysBack,
            .BeforeShowing = [](QWidget& dialog) {
                dialog.adjustSize();
                return true;
            }};
}
} // namespace

common::ui::Opening DialogFrom(const SchedulerScreenLink& link, const QWidget* from, QWidget* keysBack) {
    return SizedDialog(link, common::ui::Placement::GrownFrom(from, link.Session.Practice.WindowOpeningSpeed),
                       keysBack);
}

common::ui::Opening DialogFromPoint(const SchedulerScreenLink& link, QPoint onScreen, QWidget* keysBack) {
    return SizedDialog(
        link, common::ui::Placement::GrownFromPoint(onScreen, link.Session.Practice.WindowOpeningSpeed),
        keysBack);
}

QString ScreenText(const std::string& bytes) {
    return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}

std::string RecordText(const QString& text) {
    return platform::Utf8ToCp1252(text.toStdString());
}

} // namespace scheduler::ui
