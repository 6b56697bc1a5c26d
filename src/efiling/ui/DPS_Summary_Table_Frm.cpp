#include "efiling/ui/DPS_Summary_Table_Frm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Validation.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/DpsApply.h"
#include "efiling/ui/DPS_RefreshListFrm.h"
#include "efiling/ui/DPS_Summary_WebLayout_frm.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtText.h"

namespace efiling::ui {

namespace {

const QColor Highlight(255, 191, 11);
const QColor Heading(255, 255, 192);

} // namespace

DPS_Summary_Table_Frm::DPS_Summary_Table_Frm(DpsScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("DPS_Summary_Table_Frm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Revenue Messages");
    auto* layout = new QVBoxLayout(this);
    DPSGrid = new QTableWidget(this);
    DPSGrid->setObjectName("DPSGrid");
    DPSGrid->setColumnCount(7);
    DPSGrid->setHorizontalHeaderLabels({"", "Subject", "Employee", "Issue Date", "", "Read", "Applied"});
    // A border of its own keeps the style from shading the headings.
    DPSGrid->horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background-color: rgb(255, 255, 192); border: none; "
        "border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }");
    DPSGrid->horizontalHeader()->setSectionsClickable(true);
    DPSGrid->verticalHeader()->hide();
    DPSGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DPSGrid->setSelectionMode(QAbstractItemView::NoSelection);
    DPSGrid->setColumnHidden(0, true);
    DPSGrid->setColumnHidden(4, true);
    const int widths[] = {1, 3200, 2900, 2060, 1, 1000, 1315};
    for (int c = 0; c < 7; ++c)
        DPSGrid->setColumnWidth(c, common::ui::TwipsToPixelsX(widths[c], this));
    DPSGrid->horizontalHeader()->setFixedHeight(common::ui::TwipsToPixelsY(400, this));
    DPSGrid->setMinimumWidth(common::ui::TwipsToPixelsX(3200 + 2900 + 2060 + 1000 + 1315 + 400, this));
    DPSGrid->setMinimumHeight(common::ui::TwipsToPixelsY(400 + 9 * 450 + 100, this));
    DPSGrid->installEventFilter(this);
    layout->addWidget(DPSGrid, 1);

    auto* buttons = new QHBoxLayout;
    Examine = new QPushButton("&Read Message", this);
    RefreshList = new QPushButton("Re&fresh List", this);
    Help = new QPushButton("&Help", this);
    Cancel = new QPushButton("&Cancel", this);
    Examine->setObjectName("Examine");
    RefreshList->setObjectName("RefreshList");
    Help->setObjectName("Help");
    Cancel->setObjectName("Cancel");
    buttons->addWidget(Examine);
    buttons->addWidget(RefreshList);
    buttons->addStretch();
    buttons->addWidget(Help);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    Help->setEnabled(static_cast<bool>(context_.Help));

    connect(DPSGrid, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRow(row); });
    connect(DPSGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DoubleClickRow(row); });
    connect(DPSGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ClickHeading(c); });
    connect(Examine, &QPushButton::clicked, this, [this] { ExamineClicked(); });
    connect(RefreshList, &QPushButton::clicked, this, [this] { RefreshListClicked(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CloseToMenu(); });
    const auto help = [this] {
        if (context_.Help) context_.Help("DPS_Summary_Table_Frm", this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, help);
    RefreshDPSGrid();
    common::ui::ApplyColourScheme(this, context_.Screen);
    common::ui::FitFormToLayout(this);
    DPSGrid->setFocus();
}

void DPS_Summary_Table_Frm::RefreshDPSGrid() {
    DPSMessageList& list = context_.State->List;
    list = LoadDPSMessages(context_.Session.Data);
    const int count = static_cast<int>(list.size());
    DPSGrid->clearContents();
    DPSGrid->setRowCount(std::max(9, count));
    DPSGrid->setColumnWidth(6, common::ui::TwipsToPixelsX(DPSGrid->rowCount() < 10 ? 1315 : 1015, this));
    for (int r = 0; r < DPSGrid->rowCount(); ++r) {
        DPSGrid->setRowHeight(r, common::ui::TwipsToPixelsY(450, this));
        for (int c = 0; c < 7; ++c)
            DPSGrid->setItem(r, c, new QTableWidgetItem);
        if (r < count) FillRow(r, r + 1);
    }
    SelectedDPSMessage = 0;
    SelectedDPSRow = -1;
    DPSRowSelected = false;
    DPSSortAscending = true;
    Examine->setEnabled(false);
    Colour(-1);
    if (DPSGrid->rowCount() > 0) DPSGrid->setCurrentCell(0, 1);
}

void DPS_Summary_Table_Frm::FillRow(int row, int position) {
    const DPSMessageRecord& m = context_.State->List.at(static_cast<size_t>(position - 1));
    const std::string form = m.FormType.Trimmed();
    DPSGrid->item(row, 0)->setText(QString::number(position));
    DPSGrid->item(row, 1)->setText(platform::FromCp1252(DPSSubject(form)));
    DPSGrid->item(row, 2)->setText(platform::FromCp1252(m.DisplayName.Trimmed()));
    DPSGrid->item(row, 3)->setText(platform::FromCp1252(DPSIssueDateText(m.IssueDate.Trimmed())));
    DPSGrid->item(row, 4)->setText(QString::number(m.IssueDateSerial));
    DPSGrid->item(row, 5)->setText(platform::FromCp1252(DPSShortDate(m.ReadDate.Trimmed(), false)));
    DPSGrid->item(row, 6)->setText(
        platform::FromCp1252(DPSAppliedColumn(form, m.AppliedDate.Trimmed(), false)));
}

void DPS_Summary_Table_Frm::Colour(int selectedRow) {
    for (int r = 0; r < DPSGrid->rowCount(); ++r)
        for (int c = 0; c < 7; ++c)
            if (auto* item = DPSGrid->item(r, c))
                common::ui::SetCellColour(item, r == selectedRow ? Highlight : Qt::white);
}

void DPS_Summary_Table_Frm::ClickRow(int row) {
    if (row < 0 || row >= DPSGrid->rowCount()) return;
    // An empty row below the last notice selects nothing.
    const int position = DPSGrid->item(row, 0)->text().toInt();
    if (position <= 0) return;
    if (DPSRowSelected && row == SelectedDPSRow) {
        Colour(-1);
        SelectedDPSMessage = 0;
        DPSRowSelected = false;
        Examine->setEnabled(false);
        return;
    }
    Colour(row);
    SelectedDPSRow = row;
    SelectedDPSMessage = position;
    DPSRowSelected = true;
    Examine->setEnabled(true);
}

void DPS_Summary_Table_Frm::DoubleClickRow(int row) {
    if (row < 0 || row >= DPSGrid->rowCount() || DPSGrid->item(row, 0)->text().toInt() <= 0) return;
    if (!(DPSRowSelected && row == SelectedDPSRow)) ClickRow(row);
    ExamineClicked();
}

void DPS_Summary_Table_Frm::ClickHeading(int column) {
    const int count = std::min(DPSGrid->rowCount(), static_cast<int>(context_.State->List.size()));
    struct Row {
        QStringList Cells;
    };
    std::vector<Row> rows;
    for (int r = 0; r < count; ++r) {
        Row row;
        for (int c = 0; c < 7; ++c)
            row.Cells << DPSGrid->item(r, c)->text();
        rows.push_back(row);
    }
    // The issue date sorts by its hidden day number, the others by their text.
    const int key = column == 3 ? 4 : column;
    const bool ascending = DPSSortAscending;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (key == 4) {
            const long x = a.Cells[4].toLong(), y = b.Cells[4].toLong();
            return ascending ? x < y : x > y;
        }
        const int cmp = QString::compare(a.Cells[key], b.Cells[key]);
        return ascending ? cmp < 0 : cmp > 0;
    });
    const int selectedPosition = DPSRowSelected ? SelectedDPSMessage : 0;
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < 7; ++c)
            DPSGrid->item(r, c)->setText(rows[static_cast<size_t>(r)].Cells[c]);
    DPSSortAscending = !DPSSortAscending;
    // The selection moves with its row.
    SelectedDPSRow = -1;
    for (int r = 0; r < count && selectedPosition > 0; ++r)
        if (DPSGrid->item(r, 0)->text().toInt() == selectedPosition) SelectedDPSRow = r;
    Colour(DPSRowSelected ? SelectedDPSRow : -1);
}

void DPS_Summary_Table_Frm::ExamineClicked() {
    if (!DPSRowSelected || SelectedDPSMessage <= 0) return;
    DPSMessageList& list = context_.State->List;
    const size_t position = static_cast<size_t>(SelectedDPSMessage - 1);
    if (position >= list.size()) return;
    const std::string form = list[position].FormType.Trimmed();
    const DPSNoticeKind kind = DPSKindOfForm(form);
    if (kind == DPSNoticeKind::Unknown) {
        context_.Prompter.Tell(
            "Non-standard email",
            common::Paragraphs(
                {"This email is in a non-standard format.  It is not one of the normal messages from HMRC to "
                 "payroll software programs.",
                 "The program cannot present this email here.",
                 std::string("If you want to view this email you will have to logon to the HMRC website (") +
                     HMRCWebSite + "), enter your UserID and password and view the email there.",
                 "If you wish you can delete this email from your Secure Mailbox using the delete button on "
                 "this "
                 "screen, but the payroll program cannot archive non-standard emails - therefore make sure "
                 "you "
                 "produce a printed copy from the HMRC website."}),
            platform::Icon::Error);
        return;
    }
    DPS_Summary_WebLayout_frm* notice = nullptr;
    {
        common::ui::Hourglass wait;
        // The keys come back to the grid: Examine is disabled as the notice closes.
        notice = DPS_Summary_WebLayout_frm::Open(context_, this, position, DPSGrid);
    }
    if (!notice) return;
    connect(notice, &DPS_Summary_WebLayout_frm::Closed, this, [this] { NoticeClosed(); });
}

void DPS_Summary_Table_Frm::NoticeClosed() {
    const DPSMessageList& list = context_.State->List;
    for (int r = 0; r < DPSGrid->rowCount(); ++r) {
        const int position = DPSGrid->item(r, 0)->text().toInt();
        if (position <= 0 || position > static_cast<int>(list.size())) continue;
        const DPSMessageRecord& m = list[static_cast<size_t>(position - 1)];
        DPSGrid->item(r, 5)->setText(platform::FromCp1252(DPSShortDate(m.ReadDate.Trimmed(), true)));
        DPSGrid->item(r, 6)->setText(
            platform::FromCp1252(DPSAppliedColumn(m.FormType.Trimmed(), m.AppliedDate.Trimmed(), true)));
    }
    Colour(-1);
    Examine->setEnabled(false);
    SelectedDPSMessage = 0;
    DPSRowSelected = false;
}

void DPS_Summary_Table_Frm::RefreshListClicked() {
    if (context_.Prompter.Ask(
            "Not for routine use.",
            common::Paragraphs(
                {"This facility is only for emergency use.",
                 "It will allow the operator to refresh the list of HMRC messages if for some reason "
                 "the list has become inaccurate (eg when change computers or files are corrupted).",
                 "The operator can choose a date - the program will pick up all messages from that "
                 "date and add any that are missing to the message list.",
                 "Click on OK to continue, or Cancel."}),
            platform::Icon::Information, platform::Buttons::OkCancel,
            platform::Answer::Ok) != platform::Answer::Ok)
        return;
    auto* refresh = common::ui::NewScreen<DPS_RefreshListFrm>(this, context_, this);
    common::ui::GoesWith(*refresh, *this); // it reads this list's context
    // The list waits behind it.
    common::ui::OpenScreen(*refresh, this, {.Screen = &context_.Screen});
    refresh->RefreshDate->setFocus();
}

void DPS_Summary_Table_Frm::CloseToMenu() {
    close();
}

void DPS_Summary_Table_Frm::closeEvent(QCloseEvent* event) {
    // However the list closes, the main menu is given back.
    if (context_.BackToMenu) context_.BackToMenu();
    QWidget::closeEvent(event);
}

bool DPS_Summary_Table_Frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DPSGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keyboard's click and double-click on the current row.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            ClickRow(DPSGrid->currentRow());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            DoubleClickRow(DPSGrid->currentRow());
            return true;
        }
        // The keyboard's click on a heading: the current cell's column.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
            if (DPSGrid->currentColumn() >= 0) ClickHeading(DPSGrid->currentColumn());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace efiling::ui

#include "moc_DPS_Summary_Table_Frm.cpp"
