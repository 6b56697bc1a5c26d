#include "personnel/ui/Alerts_EmployeeMainfrm.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"

namespace personnel::ui {

namespace {
const QColor Chosen(255, 191, 11);
} // namespace

Alerts_EmployeeMainfrm::Alerts_EmployeeMainfrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), link_(link),
      opened_(link.Copies->EmployeeEditCopy2) {
    setObjectName("Alerts_EmployeeMainfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& copy = link_.Copies->EmployeeEditCopy2;
    setWindowTitle(
        ScreenText("Employee Alerts for " + copy.Forename.Trimmed() + " " + copy.Surname.Trimmed()));
    auto* frame =
        NotesFrame("Employee Alerts",
                   {"Employee alerts are similar to the Practice Alerts but they apply to individual "
                    "employees.  5 alerts can be created for each employee.  (see HELP screen for more "
                    "details).",
                    "To add an alert click on the Add button.  To Edit or Delete an alert click on the alert "
                    "line to highlight it and then use the Edit or Delete button."},
                   this);
    Grid = new QTableWidget(5, 4, this);
    Grid->setObjectName("Grid");
    SetUpListGrid(Grid);
    Grid->setHorizontalHeaderLabels({"Alert\nNumber", "Previous\nAlert Date",
                                     "Text to appear with Employee Alert", "Date for\nNext Alert"});
    const int widths[4] = {700, 1100, 5130, 1100};
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        Grid->setColumnWidth(c, common::ui::TwipsToPixelsX(widths[c], Grid));
        total += Grid->columnWidth(c);
    }
    for (int r = 0; r < 5; ++r)
        Grid->setRowHeight(r, common::ui::TwipsToPixelsY(500, Grid));
    Grid->setMinimumSize(total + 8, common::ui::TwipsToPixelsY(3000, Grid));
    Add = employees::ui::MakeScreenButton("&Add", "Add", this);
    Edit = employees::ui::MakeScreenButton("&Edit", "Edit", this);
    Delete = employees::ui::MakeScreenButton("&Delete", "Delete", this);
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    auto* row = new QHBoxLayout;
    for (auto* b : {Add, Edit, Delete})
        row->addWidget(b);
    buttons.Row->insertLayout(0, row);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Grid);
    layout->addLayout(buttons.Row);

    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int) { Choose(r + 1); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        Choose(r + 1);
        if (SelectedListRow > 0) OpenEntry(SelectedListRow);
    });
    connect(Add, &QPushButton::clicked, this, [this] {
        if (EmployeeAlertEntryCount >= 5) {
            link_.Employee.Prompter.Tell(
                "Too many entries.",
                "There are already 5 employee alerts for this employee.  This is the maximum "
                "number.",
                platform::Icon::Error);
            return;
        }
        OpenEntry(0);
    });
    connect(Edit, &QPushButton::clicked, this, [this] {
        if (SelectedListRow > 0) OpenEntry(SelectedListRow);
    });
    connect(Delete, &QPushButton::clicked, this, &Alerts_EmployeeMainfrm::DeletePressed);
    connect(OK, &QPushButton::clicked, this, &Alerts_EmployeeMainfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Alerts_EmployeeMainfrm::CancelPressed);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);
    PutDatainEmployeeAlertGrid();
}

void Alerts_EmployeeMainfrm::PutDatainEmployeeAlertGrid() {
    const auto& copy = link_.Copies->EmployeeEditCopy2;
    EmployeeAlertEntryCount = CountEmployeeAlerts(copy);
    for (int r = 0; r < 5; ++r) {
        const auto& a = copy.EmployeeAlerts[static_cast<std::size_t>(r)];
        const bool used = r < EmployeeAlertEntryCount;
        const QString cells[4] = {QString::number(r + 1),
                                  used ? ScreenText(a.LastPerformed.Trimmed()) : QString(),
                                  used ? ScreenText(a.Text.Trimmed()) : QString(),
                                  used ? ScreenText(a.NextAlertDate.Trimmed()) : QString()};
        for (int c = 0; c < 4; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    Choose(0);
}

void Alerts_EmployeeMainfrm::Choose(int row) {
    if (row < 1 || row > EmployeeAlertEntryCount) row = 0;
    SelectedListRow = row;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            Grid->item(r, c)->setBackground(r + 1 == row ? Chosen : QColor(Qt::white));
    Edit->setEnabled(row > 0);
    Delete->setEnabled(row > 0);
}

void Alerts_EmployeeMainfrm::contextMenuEvent(QContextMenuEvent* event) {
    const int row = Grid->rowAt(Grid->viewport()->mapFrom(this, event->pos()).y()) + 1;
    if (row < 1 || row > EmployeeAlertEntryCount) return;
    Choose(row);
    QMenu menu(this);
    QAction* edit = menu.addAction("Edit");
    QAction* remove = menu.addAction("Delete");
    menu.addAction("Cancel this menu");
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == edit) OpenEntry(row);
    if (chosen == remove) DeletePressed();
}

void Alerts_EmployeeMainfrm::OpenEntry(int editingRow) {
    auto& copies = *link_.Copies;
    copies.EmployeeEditCopy3 = copies.EmployeeEditCopy2;
    Alerts_AddAlertfrm::Setup setup;
    setup.Employee = true;
    if (editingRow > 0) {
        const auto& a = copies.EmployeeEditCopy3.EmployeeAlerts[static_cast<std::size_t>(editingRow - 1)];
        setup.Shown = {a.LastPerformed.Str(), a.NextAlertDate.Str(), a.Text.Str()};
    }
    QPointer<Alerts_EmployeeMainfrm> self(this);
    const int entry = editingRow > 0 ? editingRow : EmployeeAlertEntryCount + 1;
    auto* dialog = new Alerts_AddAlertfrm(
        setup, link_.Employee.Prompter, link_.Employee.Screen,
        [self, entry](const AlertBoxes& cleaned) {
            if (!self) return;
            auto& c = *self->link_.Copies;
            StoreAlert(c.EmployeeEditCopy3.EmployeeAlerts[static_cast<std::size_t>(entry - 1)], cleaned);
            c.EmployeeEditCopy2 = c.EmployeeEditCopy3;
        },
        [self] {
            if (!self) return;
            store::ClearEmployeeRecord(self->link_.Copies->EmployeeEditCopy3);
            self->setEnabled(true);
            self->PutDatainEmployeeAlertGrid();
            self->activateWindow();
            self->OK->setFocus();
        },
        parentWidget());
    Dialog = dialog;
    common::ui::FitFormToLayout(dialog);
    int left = 0, top = 0;
    common::ui::CentreFormPosition(dialog, link_.Employee.Screen, left, top);
    common::ui::MoveFormTwips(
        dialog, left, common::ui::FormRectTwips(this).Top + 900 + link_.Employee.Screen.TitleBarAllowance);
    setEnabled(false);
    dialog->show();
    dialog->activateWindow();
    dialog->box[0]->setFocus();
}

void Alerts_EmployeeMainfrm::DeletePressed() {
    if (SelectedListRow == 0) return;
    auto& copy = link_.Copies->EmployeeEditCopy2;
    const std::string text =
        copy.EmployeeAlerts[static_cast<std::size_t>(SelectedListRow - 1)].Text.Trimmed();
    if (link_.Employee.Prompter.Ask(
            "Warning", "You have opted to delete the alert \"" + text + ".\"\n\nDo you want to continue?",
            platform::Icon::Warning, platform::Buttons::YesNo,
            platform::Answer::Yes) == platform::Answer::Yes)
        DeleteEmployeeAlert(copy, SelectedListRow);
    PutDatainEmployeeAlertGrid();
}

void Alerts_EmployeeMainfrm::OkPressed() {
    PassCopyUp(link_, Category::EmployeeAlerts);
    ReturnToProfile(link_);
    close();
}

void Alerts_EmployeeMainfrm::CancelPressed() {
    // Asked only when the list differs from what it held when it opened.
    if (CategoryFlag(Category::EmployeeAlerts, link_.Copies->EmployeeEditCopy2, opened_) != 0 &&
        link_.Employee.Prompter.Ask(
            "You may lose some changes",
            "The program has spotted that you may have made some changes to this employee's list of "
            "alerts.\n\nIf you "
            "CANCEL at this point these changes will be lost.\n\nAre you happy to CANCEL and lose these "
            "changes?\n\nClick on YES to lose the changes, or click on NO and use the OK button to save the "
            "changes.",
            platform::Icon::Information, platform::Buttons::YesNo,
            platform::Answer::Yes) != platform::Answer::Yes)
        return;
    DropCopy(link_);
    ReturnToProfile(link_);
    close();
}

} // namespace personnel::ui
