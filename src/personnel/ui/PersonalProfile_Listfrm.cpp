#include "personnel/ui/PersonalProfile_Listfrm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "common/ui/CloseBoxCancel.h"
#include "common/ui/HeadingRow.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/LinkedDocuments.h"
#include "personnel/ui/PersonalProfile_EntryDetailsfrm.h"
#include "personnel/ui/PersonnelPrinting.h"
#include "store/DataSet.h"

namespace personnel::ui {

namespace {

struct Column {
    const char* Heading;
    int Field; // -1: the slot number
    int Width; // twips
};

std::vector<Column> Columns(Section s) {
    switch (s) {
    case Section::PayHistory:
        return {{"Date\nChanged", 0, 1000},    {"Salary Scale\nUsed", 1, 1800}, {"Scale\nPoint", 2, 850},
                {"Increment\nnumber", 3, 850}, {"Rate\nper Hour", 4, 850},      {"Hours\nper week", 5, 850},
                {"Monthly\nSalary", 6, 900},   {"Annual\nSalary", 7, 900},      {"  Comment", 8, 2800}};
    case Section::Training:
        return {{"Date of\nCourse", 0, 1000}, {"Duration\nin days", 1, 900}, {"Location", 2, 2300},
                {"Title / Subject", 3, 2300}, {"Provider", 4, 2300},         {"Cost of\nCourse", 5, 1000},
                {"Cost\nReimbursed", 6, 1090}};
    case Section::CPR:
        return {{"Date of CPR\nTraining", 0, 2000},
                {"Location", 1, 2600},
                {"Trainer", 2, 2600},
                {"Proposed Date\nof next CPR Training.", 3, 2000}};
    case Section::Appraisals:
        return {{"Date of\nAppraisal", 0, 1100},
                {"Appraised by -", 1, 1600},
                {"Notes on Appraisal", 3, 4200},
                {"Proposed Date\nof next Appraisal", 2, 1600},
                {"Position of Linked Document.\n(double-click to view)", 4, 3000}};
    case Section::Discipline:
        return {{"Date of\nEntry", 0, 1100},
                {"Action Taken.", 1, 1600},
                {"Reason for\nDisciplinary Action.", 3, 4200},
                {"Next Action\nto be Taken.", 2, 1600},
                {"Position of linked document.", 4, 3000}};
    case Section::Memos:
        return {{"Date of\nNotes", 0, 1000}, {"Summary of\nPersonal Notes", 1, 2000}, {"Note", 2, 7630}};
    default:
        return {{"Number", -1, 800},
                {"Date of\nEntry", 0, 1100},
                {"Summary of Document.", 1, 3700},
                {"Position of Document\n(double-click to view)", 2, 5300}};
    }
}

const QColor ChosenRow(255, 191, 11);

} // namespace

PersonalProfile_Listfrm::PersonalProfile_Listfrm(const PersonnelScreenLink& link, Section section,
                                                 QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), section_(section) {
    link_.Employee.Prompter.SetOwner(this);
    const SectionSpec& spec = Spec(section);
    setObjectName(ListScreenName(section));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(
        ScreenText(spec.ListCaption + store::EmployeeFullName(link_.Employee.Session.CurrentEmployee)));

    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* note = new QLabel(ScreenText(spec.Note), frame);
    note->setObjectName("Label1");
    note->setWordWrap(true);
    frameLayout->addWidget(note);
    if (section == Section::CPR) {
        CPRCheck = new QCheckBox("Click here if this employee requires regular CPR training.", frame);
        CPRCheck->setObjectName("CPRCheck");
        frameLayout->addWidget(CPRCheck);
    }

    const auto columns = Columns(section);
    Grid = new QTableWidget(spec.Slots, static_cast<int>(columns.size()), this);
    Grid->setObjectName("Grid");
    SetUpListGrid(Grid);
    Grid->setWordWrap(true);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Grid->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(columns[c].Heading));
        int width = common::ui::TwipsToPixelsX(columns[c].Width, Grid);
        // A date, and an amount up to 999999.99, shows whole whatever the font.
        const FieldKind kind = columns[c].Field >= 0
                                   ? spec.Fields[static_cast<std::size_t>(columns[c].Field)].Kind
                                   : FieldKind::Text;
        if (kind == FieldKind::Date)
            width = std::max(width, Grid->fontMetrics().horizontalAdvance("00/00/0000") + 12);
        if (kind == FieldKind::Amount)
            width = std::max(width, Grid->fontMetrics().horizontalAdvance("000000.00") + 12);
        Grid->setColumnWidth(static_cast<int>(c), width);
    }
    const int rowTwips =
        section == Section::Memos ? 1200
        : section == Section::CPR ? 400
        : (section == Section::Appraisals || section == Section::Discipline || section == Section::Documents)
            ? 638
            : 300;
    for (int r = 0; r < spec.Slots; ++r)
        Grid->setRowHeight(r, common::ui::TwipsToPixelsY(rowTwips, Grid));
    // The columns widen to their headings (the cells are still empty, and wrap when filled).
    const int width = common::ui::FitGridToContents(Grid);
    common::ui::SetHeadingRowDepth(Grid, 450);
    Grid->setMinimumSize(width + 24,
                         common::ui::TwipsToPixelsY(std::min(spec.Slots, 8) * rowTwips + 450, Grid));

    AddButton = common::ui::ScreenButton("AddButton", "&Add", this);
    EditButton = common::ui::ScreenButton("EditButton", "&Edit", this);
    DeleteButton = common::ui::ScreenButton("DeleteButton", "&Delete", this);
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    // Enter on the check box presses OK, as from a box on any screen (the grid keeps its own Enter).
    if (CPRCheck) buttons.Keys->SetDefault(OK);
    auto* row = new QHBoxLayout;
    for (auto* b : {AddButton, EditButton, DeleteButton})
        row->addWidget(b);
    if (HasTablePrintout(section)) {
        PrintBtn = common::ui::ScreenButton("PrintBtn", "&Print", this);
        common::ui::SetButtonPicture(PrintBtn, common::ui::ButtonPicture::Print);
        row->addWidget(PrintBtn);
        ToPdfCheck = new QCheckBox("Print to a PDF file", this);
        ToPdfCheck->setObjectName("ToPdfCheck");
        row->addWidget(ToPdfCheck);
        connect(PrintBtn, &QPushButton::clicked, this, &PersonalProfile_Listfrm::PrintPressed);
    }
    row->addStretch();
    buttons.Row->insertLayout(0, row);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Grid);
    layout->addLayout(buttons.Row);

    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int) { Choose(r + 1); });
    // A click on the heading row clears the choice.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { Choose(0); });
    // By keys: the arrows choose the row they reach, Enter edits it as a double-click does, and the menu
    // key or Shift+F10 opens its menu.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        if (common::ui::MovedByKeys(Grid)) Choose(r + 1);
    });
    Grid->installEventFilter(this);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        // The document column opens the entry's document instead of choosing the row; the date or
        // number column of the lists with documents does nothing.
        if (c == DocumentColumn()) return OpenDocumentOfRow(r + 1);
        if (c == 0 && DocumentColumn() >= 0) return;
        Choose(r + 1);
        EditFromGrid(true);
    });
    connect(AddButton, &QPushButton::clicked, this, &PersonalProfile_Listfrm::AddPressed);
    connect(EditButton, &QPushButton::clicked, this, &PersonalProfile_Listfrm::EditPressed);
    connect(DeleteButton, &QPushButton::clicked, this, &PersonalProfile_Listfrm::DeletePressed);
    connect(OK, &QPushButton::clicked, this, &PersonalProfile_Listfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Listfrm::CancelPressed);
    common::ui::CloseBoxPressesCancel(*this, *Cancel);
    setTabOrder(AddButton, EditButton);
    setTabOrder(EditButton, DeleteButton);

    common::ui::ApplyColourScheme(this, link_.Employee.Screen);
    // Load: the entries of the list's copy; the CPR list shows them only while monitored.
    PutDataInGrid();
    if (CPRCheck) {
        CPRCheck->setChecked(link_.Copies->EmployeeEditCopy2.CPRMonitored == 1);
        CPRTicked(CPRCheck->isChecked());
        connect(CPRCheck, &QCheckBox::toggled, this, &PersonalProfile_Listfrm::CPRTicked);
    }
}

void PersonalProfile_Listfrm::PutDataInGrid() {
    const auto& copy = link_.Copies->EmployeeEditCopy2;
    EntryCount = CountEntries(copy, section_);
    const auto columns = Columns(section_);
    const bool hidden = CPRCheck && !CPRCheck->isChecked();
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const EntryTexts texts = r < EntryCount ? ReadEntry(copy, section_, r + 1) : EntryTexts();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            QString text;
            if (columns[c].Field < 0)
                text = QString::number(r + 1);
            else if (r < EntryCount && !hidden)
                text = ScreenText(texts[static_cast<std::size_t>(columns[c].Field)]);
            auto* item = new QTableWidgetItem(text);
            common::ui::SetCellColour(item, CellColour());
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            Grid->setItem(r, static_cast<int>(c), item);
        }
    }
    Choose(0);
}

int PersonalProfile_Listfrm::DocumentColumn() const {
    if (section_ == Section::Appraisals || section_ == Section::Discipline) return 4;
    return section_ == Section::Documents ? 3 : -1;
}

void PersonalProfile_Listfrm::OpenDocumentOfRow(int row) {
    if (row < 1 || row > EntryCount) return;
    const QTableWidgetItem* item = Grid->item(row - 1, DocumentColumn());
    if (!item) return;
    OpenListDocument(link_.Employee.Session.DataFolder(), RecordText(item->text()), *link_.WordProcessor,
                     link_.Employee.Prompter);
}

void PersonalProfile_Listfrm::Choose(int row) {
    if (row < 1 || row > EntryCount || (CPRCheck && !CPRCheck->isChecked())) row = 0;
    SelectedListRow = row;
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 0; c < Grid->columnCount(); ++c)
            if (auto* item = Grid->item(r, c))
                common::ui::SetCellColour(item, r + 1 == row ? ChosenRow : CellColour());
    EditButton->setEnabled(row > 0);
    DeleteButton->setEnabled(row > 0);
}

bool PersonalProfile_Listfrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid)
        if (const auto row = common::ui::RowChosenByTab(Grid, event)) Choose(*row);
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        EditFromGrid(true);
        return true;
    }
    // The menu key or Shift+F10 in the grid: the menu of the row the keys stand on, at that row.
    if (common::ui::RowMenuByKeys(Grid, 0, watched, event, [this](int row, const QPoint& at) {
            if (row <= EntryCount && Grid->isEnabled()) RowMenu(row, at);
        }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void PersonalProfile_Listfrm::contextMenuEvent(QContextMenuEvent* event) {
    // By keys only the grid opens a menu (eventFilter); the menu key elsewhere on the screen opens none.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    const QPoint at = Grid->viewport()->mapFrom(this, event->pos());
    const int row = Grid->rowAt(at.y()) + 1;
    if (row < 1 || row > EntryCount || !Grid->isEnabled()) return;
    RowMenu(row, event->globalPos());
}

void PersonalProfile_Listfrm::RowMenu(int row, const QPoint& globalPos) {
    Choose(row);
    QMenu menu(this);
    QAction* edit = menu.addAction("Edit");
    QAction* remove = menu.addAction("Delete");
    menu.addSeparator();
    menu.addAction(section_ == Section::Memos ? "Cancel this memo" : "Cancel this menu");
    QAction* chosen = menu.exec(globalPos);
    if (chosen == edit)
        EditFromGrid(false);
    else if (chosen == remove)
        DeletePressed();
    // Whatever was chosen, the mark goes and Edit and Delete wait for a new choice; the chosen entry
    // stays for the details screen that Edit may have opened.
    const int kept = SelectedListRow;
    Choose(0);
    SelectedListRow = kept;
}

void PersonalProfile_Listfrm::AddPressed() {
    if (!CanAddEntry(link_.Copies->EmployeeEditCopy2, section_, link_.Employee.Prompter)) return;
    OpenEntry(0, OpenedBy::AddButton);
}

void PersonalProfile_Listfrm::EditPressed() {
    if (SelectedListRow == 0) return;
    OpenEntry(SelectedListRow, OpenedBy::EditButton);
}

void PersonalProfile_Listfrm::EditFromGrid(bool doubleClick) {
    if (SelectedListRow == 0) return;
    // The memo opened by a double-click stands out in pale yellow while its dialog is open.
    if (doubleClick && section_ == Section::Memos)
        for (int c = 0; c < Grid->columnCount(); ++c)
            if (auto* item = Grid->item(SelectedListRow - 1, c))
                common::ui::SetCellColour(item, QColor(255, 255, 187));
    OpenEntry(SelectedListRow, OpenedBy::Grid);
}

namespace {

// A form's rectangle on the screen in twips, whether it is a window or stands inside the main window.
common::TwipRect OnScreenTwips(const QWidget* form) {
    common::TwipRect r = common::ui::FormRectTwips(form);
    if (!form->isWindow()) {
        const QPoint at = form->mapToGlobal(QPoint(0, 0));
        r.Left = common::ui::PixelsToTwipsX(at.x(), form);
        r.Top = common::ui::PixelsToTwipsY(at.y(), form);
    }
    return r;
}

} // namespace

void PersonalProfile_Listfrm::OpenEntry(int editingRow, OpenedBy by) {
    auto& copies = *link_.Copies;
    copies.EmployeeEditCopy3 = copies.EmployeeEditCopy2;
    QPointer<PersonalProfile_Listfrm> self(this);
    auto* dialog = common::ui::NewScreen<PersonalProfile_EntryDetailsfrm>(
        this, link_, section_, editingRow, [self](PersonalProfile_EntryDetailsfrm::Closing how) {
            if (self) self->DialogClosed(how);
        });
    Dialog = dialog;
    common::ui::FitFormToLayout(dialog);
    const auto& screen = link_.Employee.Screen;
    auto [left, top] = common::ui::CentreFormPosition(dialog, screen);
    const int listTop = static_cast<int>(common::ui::FormRectTwips(this).Top);
    top = listTop + 300;
    if (section_ == Section::Documents) top = listTop + 390 + screen.TitleBarAllowance;
    if (section_ == Section::Memos) {
        // Wider for an entry to read, and centred over the employee screen below the list's heading.
        if (editingRow > 0) {
            dialog->layout()->setSizeConstraint(QLayout::SetMinimumSize);
            dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            dialog->resize(common::ui::TwipsToPixelsX(9315, dialog), dialog->height());
        }
        top = listTop + 1100 + screen.TitleBarAllowance;
        if (const QWidget* employeeScreen = link_.Employee.EmployeeScreen) {
            const common::TwipRect under = OnScreenTwips(employeeScreen);
            left = static_cast<int>(under.Left + (under.Width - common::ui::FormRectTwips(dialog).Width) / 2);
        }
    }
    // From the grid the dialog stands there at once, except on the CPR list, which always grows it from
    // Edit; the pay history's Edit grows it from Add. The list waits behind it.
    common::ui::Opening how{.Screen = &screen, .KeysBackTo = AddButton};
    if (by == OpenedBy::Grid && section_ != Section::CPR) {
        how.Place = common::ui::Placement::At(
            QPoint(common::ui::TwipsToPixelsX(left, dialog), common::ui::TwipsToPixelsY(top, dialog)));
    } else {
        const QWidget* from =
            by == OpenedBy::AddButton || section_ == Section::PayHistory ? AddButton : EditButton;
        how.Place = common::ui::Placement::GrownFrom(from, link_.Employee.Session.Practice.WindowOpeningSpeed,
                                                     top, left);
    }
    common::ui::OpenScreen(*dialog, this, how);
    dialog->Boxes.front()->setFocus();
}

void PersonalProfile_Listfrm::DialogClosed(PersonalProfile_EntryDetailsfrm::Closing how) {
    using Closing = PersonalProfile_EntryDetailsfrm::Closing;
    // OK refills the grid; Cancel clears the choice, except on the documents list; the Escape of the
    // course dialogs leaves the choice and its buttons as they were.
    if (how == Closing::Stored)
        PutDataInGrid();
    else if (how == Closing::Cancelled && section_ != Section::Documents)
        Choose(0);
    AddButton->setFocus();
}

void PersonalProfile_Listfrm::DeletePressed() {
    if (SelectedListRow == 0) return;
    DeleteEntry(link_.Copies->EmployeeEditCopy2, section_, SelectedListRow, link_.Employee.Prompter);
    PutDataInGrid();
}

QColor PersonalProfile_Listfrm::CellColour() const {
    // The CPR list not monitored: cells and headings take the form's colour.
    if (!CPRCheck || CPRCheck->isChecked()) return Qt::white;
    const auto back = link_.Employee.Screen.FormBackColour;
    return QColor(back.R, back.G, back.B);
}

void PersonalProfile_Listfrm::CPRTicked(bool ticked) {
    Grid->setEnabled(ticked);
    AddButton->setEnabled(ticked);
    if (PrintBtn) PrintBtn->setEnabled(ticked);
    QPalette pal = Grid->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, CellColour());
    Grid->setPalette(pal);
    if (auto* headings = dynamic_cast<common::ui::HeadingRow*>(Grid->horizontalHeader()))
        headings->SetColour(ticked ? QColor(255, 255, 192) : CellColour());
    PutDataInGrid();
}

void PersonalProfile_Listfrm::OkPressed() {
    auto& session = link_.Employee.Session;
    const bool monitored = CPRCheck ? CPRCheck->isChecked() : false;
    const int flag = ListOk(section_, link_.Copies->EmployeeEditCopy2, session.EmployeeEditCopy,
                            session.CurrentEmployee, monitored);
    if (link_.Employee.Flags) CategoryFlagOf(*link_.Employee.Flags, CategoryOf(section_)) = flag;
    close();
}

void PersonalProfile_Listfrm::CancelPressed() {
    const bool monitored = CPRCheck ? CPRCheck->isChecked() : false;
    if (!ConfirmListCancel(section_, link_.Copies->EmployeeEditCopy2, link_.Employee.Session.EmployeeEditCopy,
                           monitored, link_.Employee.Prompter))
        return;
    store::ClearEmployeeRecord(link_.Copies->EmployeeEditCopy2);
    close();
}

bool PersonalProfile_Listfrm::PrintPressed() {
    auto& session = link_.Employee.Session;
    const AlertPrintStamp stamp = PrintStampNow(link_.Employee.Screen);
    // The courses print as the tick shows them, before OK stores it.
    store::EmployeeRecord shown = link_.Copies->EmployeeEditCopy2;
    if (CPRCheck) shown.CPRMonitored = CPRCheck->isChecked() ? 1 : 0;
    return PrintFromProfile(this, link_.Employee.Session, link_.Employee.Prompter, ToPdfCheck->isChecked(),
                            [&](common::PrintJob& job) {
                                job.PrintShading = session.Practice.PrintShading;
                                return PrintEmployeeTableDocument(
                                    job, section_, shown, session.Practice.ColourPrinting == 1, stamp,
                                    PhotoOf(ProfilePrinting().Photo, session.CurrentEmployeeNumber));
                            });
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Listfrm.cpp"
