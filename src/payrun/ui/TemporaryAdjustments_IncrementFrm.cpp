/*
 * Stands between the payrun's set-up and its adjustments grid, and lists the employees whose
 * increment date falls in the month. OpenAfterSetup picks the first screen: the grid at once when
 * nobody is due, otherwise this notice. From the notice OK goes on to the grid and Cancel goes
 * back to the menu, and either way the notice closes and is deleted.
 */
#include "payrun/ui/TemporaryAdjustments_IncrementFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"

namespace payrun::ui {

TemporaryAdjustments_IncrementFrm::TemporaryAdjustments_IncrementFrm(PayrunScreenContext context,
                                                                     QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_IncrementFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Increment Dates");

    auto* namesFrame = new QGroupBox("Employee names", this);
    auto* namesLayout = new QVBoxLayout(namesFrame);
    namesLayout->addWidget(new QLabel("Employees with increment dates this month:-", namesFrame));
    IncrementList = new QListWidget(namesFrame);
    IncrementList->setObjectName("IncrementList");
    namesLayout->addWidget(IncrementList);

    auto* notesFrame = new QGroupBox("Employees have Increment dates", this);
    auto* notesLayout = new QVBoxLayout(notesFrame);
    for (const char* note : {"The program has identified employees who have increment dates in this month.  "
                             "You may wish to return "
                             "(<cancel>) and adjust the employee's main file if the salary is to be changed.",
                             "If you ignore this warning about increment dates, a warning about these "
                             "employees will not appear in "
                             "subsequent months. "}) {
        auto* label = new QLabel(note, notesFrame);
        label->setWordWrap(true);
        // Needed for the "<cancel>" in the first note: as rich text it would be taken for a tag
        // and vanish.
        label->setTextFormat(Qt::PlainText);
        notesLayout->addWidget(label);
    }

    auto* layout = new QHBoxLayout;
    layout->addWidget(namesFrame);
    layout->addWidget(notesFrame);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(layout);
    // Sets OK, Cancel and Help, so it must come before the connections below.
    outer->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));

    // Names line up on the right, as the set-up holds them.
    for (const std::string& name : context_.State.IncrementDueNames)
        IncrementList->addItem(
            common::ui::PadTextToWidth(QString::fromLatin1(name).trimmed(), 2325, IncrementList));

    connect(OK, &QPushButton::clicked, this, [this] {
        auto* grid = common::ui::NewScreen<TemporaryAdjustments_Mainfrm>(this, context_);
        // ShowScreen and BackToMenu are optional callbacks; calling an empty one would throw,
        // hence the tests.
        if (context_.ShowScreen) context_.ShowScreen(grid);
        // Last, because the grid is made with this screen as its opener.
        close();
    });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        if (context_.BackToMenu) context_.BackToMenu();
        close();
    });
    ConnectScreenButtons(context_, this, OK, Cancel, Help);
}

// The count alone decides, not the list of names: a count of 0 opens the grid, 1 or more the
// notice.
void OpenAfterSetup(const PayrunScreenContext& context, QWidget* opener) {
    QWidget* next =
        context.State.IncrementDueCount == 0
            ? static_cast<QWidget*>(common::ui::NewScreen<TemporaryAdjustments_Mainfrm>(opener, context))
            : common::ui::NewScreen<TemporaryAdjustments_IncrementFrm>(opener, context);
    if (context.ShowScreen) context.ShowScreen(next);
    // The cast gives null for the grid, so only the notice puts the focus on its OK, and it does
    // so after being shown.
    if (auto* notice = qobject_cast<TemporaryAdjustments_IncrementFrm*>(next)) notice->OK->setFocus();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_IncrementFrm.cpp"
