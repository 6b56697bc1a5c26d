#include "scheduler/ui/SchedulerScreenLink.h"

#include <QHeaderView>

#include <QApplication>
#include <algorithm>

#include "common/Dates.h"
#include "common/Validation.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/TextEncoding.h"
#include "store/FixedText.h"

namespace scheduler::ui {

QPushButton* SchedulerButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

OkCancelHelp MakeOkCancelHelp(QWidget* parent, const SchedulerScreenLink& link) {
    OkCancelHelp b{SchedulerButton("OK", "OK", parent), SchedulerButton("Cancel", "Cancel", parent),
                   SchedulerButton("Help", "Help", parent)};
    b.Help->setEnabled(static_cast<bool>(link.OpenHelp));
    return b;
}

void FitSchedulerGrid(QTableWidget* grid) {
    const int columns = common::ui::FitGridToContents(grid);
    // The row-number column stands beside the columns: without it the last column is cut.
    const QHeaderView* rowNumbers = grid->verticalHeader();
    const int numbers = rowNumbers->isHidden() ? 0 : std::max(rowNumbers->width(), rowNumbers->sizeHint().width());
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

bool DateBoxLeft(const SchedulerScreenLink& link, common::ui::EntryBox* box, QPushButton* calendar,
                 bool checkCharacters, QWidget* towards) {
    const std::string text = store::Trim(RecordText(box->text()));
    if (text.empty()) return true;
    if (checkCharacters && common::CheckDateCharacters(text, link.Prompter) != 0) {
        common::ui::ResetEntryOverwriteFlags();
        box->clear();
        return false;
    }
    // A date typed with "/" was rewritten as the box was left; one in another form (2.10.07) is here.
    if (box->RewriteDate()) return true;
    box->clear();
    if (towards == calendar) return true;
    link.Prompter.Tell(
        "Error in Date Format",
        common::Paragraphs({"You have entered the date in the wrong format.",
                            "The date format is  dd/mm/yy or dd/mm/yyyy", "Return and correct this error."}),
        platform::Icon::Warning);
    return false;
}

void CheckDateOnLeaving(const SchedulerScreenLink& link, common::ui::EntryBox* box, QPushButton* calendar,
                        bool checkCharacters) {
    common::ui::SetLeaveCheck(box, [&link, box, calendar, checkCharacters](QWidget* towards) {
        return DateBoxLeft(link, box, calendar, checkCharacters, towards);
    });
}

QString ScreenText(const std::string& bytes) {
    return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}

std::string RecordText(const QString& text) {
    return platform::Utf8ToCp1252(text.toStdString());
}

} // namespace scheduler::ui
