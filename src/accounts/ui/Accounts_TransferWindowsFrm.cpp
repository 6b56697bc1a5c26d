#include "accounts/ui/Accounts_TransferWindowsFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/AccountsLinkFiles.h"
#include "accounts/ChequeNumbers.h"
#include "common/Dates.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "store/Tables.h"

namespace accounts::ui {

using employees::ui::RecordText;
using employees::ui::ScreenText;

namespace {

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The grid's cells as usual, saying which cell's editor is open while one is.
class CellEditing : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        editor_ = QStyledItemDelegate::createEditor(parent, option, index);
        return editor_;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // The editor of the cell being typed in; null when none.
    QWidget* Editor() const { return editor_; }

  private:
    mutable QPointer<QWidget> editor_;
};

} // namespace

Accounts_TransferWindowsFrm::Accounts_TransferWindowsFrm(AccountsScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::TitleAndCloseWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("Accounts_TransferWindowsFrm");
    setWindowTitle("Transfer of payroll data to Windows accounts");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* instructions = new QGroupBox(this);
    auto* instructionLayout = new QVBoxLayout(instructions);
    for (const QString& text :
         {QString(
              "First choose the month for which payroll data is to be transferred to the accounts package."),
          QString("Change the dates that will appear in the expenditure ledger entry if not acceptable."),
          QString(
              "Press \"Add cheque number\" button if you want to add or change the cheque numbers for each "
              "entry."),
          QString("Choose how the staff entries will appear in the expenditure ledger - either an individual "
                  "entry "
                  "for each member, or one entry to include all staff payments. (The PAYE entry is always a "
                  "separate lodgement).")})
        instructionLayout->addWidget(WrappedLabel(text, instructions));

    Combo = new QComboBox(this);
    Combo->setObjectName("Combo");
    common::ui::HighlightOnFocus(Combo);
    DateBox = new common::ui::EntryBox(this);
    DateBox->setObjectName("DateBox");
    PAYEDate = new common::ui::EntryBox(this);
    PAYEDate->setObjectName("PAYEDate");
    for (auto* box : {DateBox, PAYEDate})
        box->setFixedWidth(common::ui::TwipsToPixelsX(1300, box));
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", this);
    Calendarbutton2 = common::ui::MakeCalendarButton("Calendarbutton2", this);
    for (auto* b : {CalendarButton1, Calendarbutton2}) {
        b->setFocusPolicy(Qt::ClickFocus);
        b->setFixedWidth(common::ui::TwipsToPixelsX(400, b));
    }

    auto* ledger = new QGroupBox("Type of Ledger Entry", this);
    auto* ledgerLayout = new QVBoxLayout(ledger);
    // Option buttons do not wrap their texts: they are broken to the width the frame has beside the
    // cheque numbers, so they show whole.
    const int optionWidth = common::ui::TwipsToPixelsX(9030 * 3 / 4 - 900, this);
    LedgerOption[0] =
        new QRadioButton(common::ui::WrapForWidth(
                             "Create one individual entry in expenditure ledger for every member of staff",
                             font(), optionWidth),
                         ledger);
    LedgerOption[1] = new QRadioButton(
        common::ui::WrapForWidth(
            "Create ONE entry (a lodgement) in expenditure ledger for payments to all members of staff",
            font(), optionWidth),
        ledger);
    for (int i = 0; i < 2; ++i) {
        LedgerOption[static_cast<std::size_t>(i)]->setObjectName(QString("LedgerOption%1").arg(i));
        ledgerLayout->addWidget(LedgerOption[static_cast<std::size_t>(i)]);
    }
    auto* chequeFrame = new QGroupBox("Cheque numbers", this);
    auto* chequeLayout = new QVBoxLayout(chequeFrame);
    AddChequeNumber = common::ui::ScreenButton("AddChequeNumber", "&Add cheque\nnumbers", chequeFrame);
    chequeLayout->addWidget(AddChequeNumber);

    const auto buttons = employees::ui::MakeScreenButtons(this, context_.Link(), objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    DateBox->SetCancelButton(Cancel);
    PAYEDate->SetCancelButton(Cancel);
    DateBox->SetNext(PAYEDate);
    PAYEDate->SetNext(OK);
    PAYEDate->SetPrevious(DateBox);

    auto* monthLabel = common::ui::Caption("&Month of Transfer", Combo, this);
    auto* dateLabel = common::ui::Caption("Date for &Expenditure entries.", DateBox, this);
    auto* payeLabel = common::ui::Caption("Date for &PAYE entry", PAYEDate, this);
    auto* grid = new QGridLayout;
    grid->addWidget(monthLabel, 0, 0);
    grid->addWidget(Combo, 0, 1, 1, 2);
    grid->addWidget(dateLabel, 1, 0);
    grid->addLayout(common::ui::DateBoxWithCalendarButton(DateBox, CalendarButton1), 1, 1);
    grid->addWidget(payeLabel, 2, 0);
    grid->addLayout(common::ui::DateBoxWithCalendarButton(PAYEDate, Calendarbutton2), 2, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(ledger, 3);
    lower->addWidget(chequeFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addLayout(grid);
    layout->addLayout(lower);
    layout->addLayout(buttons.Row);

    connect(Combo, &QComboBox::activated, this, [this] { MonthChosen(); });
    // Shown padded as the opener shows its proposed date, an emptied box too.
    auto date = [this](common::ui::EntryBox* box, QPushButton* calendar, QWidget* next) {
        common::ui::MakeDateBox(box, calendar, {this, next, &context_.Screen}, context_.Prompter,
                                {.Then = [box](bool taken, const QString&) {
                                    box->setText(common::ui::PadTextToWidth(box->text(), 1200, box));
                                    return taken;
                                }});
    };
    date(DateBox, CalendarButton1, PAYEDate);
    date(PAYEDate, Calendarbutton2, OK);
    connect(AddChequeNumber, &QPushButton::clicked, this, &Accounts_TransferWindowsFrm::OpenChequeNumbers);
    connect(OK, &QPushButton::clicked, this, &Accounts_TransferWindowsFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Accounts_TransferWindowsFrm::CloseAll);
    for (int m = 1; m <= 12; ++m)
        Combo->addItem(ScreenText(store::MonthNames()[static_cast<std::size_t>(m)]));
    Combo->setCurrentIndex(-1);
    // Laid out at the width the menu opens it with, so the wrapped instructions keep their height; never
    // smaller than that height at its width.
    setMinimumWidth(common::ui::TwipsToPixelsX(9030, this));
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    common::ui::FitFormToLayout(this);
}

void Accounts_TransferWindowsFrm::Opening(int lastPayrunPeriod, const common::Date& today) {
    Combo->setCurrentIndex(std::clamp(lastPayrunPeriod, 1, 12) - 1);
    LedgerOption[0]->setChecked(true);
    ProposeDate(today);
    for (auto& n : ChequeNumbers)
        n.Blank();
    ChequeNumbersConfirmed = false;
    common::ui::SetButtonTick(AddChequeNumber, 0);
    OK->setFocus();
}

int Accounts_TransferWindowsFrm::ChosenMonth() const {
    return Combo->currentIndex() >= 0 ? Combo->currentIndex() + 1 : 0;
}

void Accounts_TransferWindowsFrm::ProposeDate(const common::Date& today) {
    const int month = ChosenMonth();
    if (month == 0) return;
    const QString date = ScreenText(common::FormatDate(ProposedTransferDate(month, today)));
    common::ui::ResetEntryOverwriteFlags();
    for (auto* box : {DateBox, PAYEDate})
        box->setText(common::ui::PadTextToWidth(date, 1200, box));
    common::ui::ResetEntryOverwriteFlags();
}

bool Accounts_TransferWindowsFrm::ListEmployeesWithoutAccountsEntry() {
    const int month = ChosenMonth();
    if (month == 0) return false;
    const auto names = EmployeesWithoutAccountsEntry(context_.Session.Data,
                                                     ReadAccountsLinkFile(context_.Session.Data), month);
    if (names.empty()) return false;
    ShowMissingDetails(names);
    return true;
}

void Accounts_TransferWindowsFrm::ShowMissingDetails(const std::vector<std::string>& names) {
    auto* screen = common::ui::NewScreen<Accounts_NoAccountsDetailsfrm>(this, names, context_);
    missing_ = screen;
    connect(screen, &Accounts_NoAccountsDetailsfrm::Abandoned, this, &Accounts_TransferWindowsFrm::CloseAll);
    // Its fixed width set, its height is the one its wrapped texts need.
    common::ui::FitFormToLayout(screen);
    common::ui::OpenScreen(*screen, this, {.Screen = &context_.Screen});
    screen->Cancel->setFocus();
}

void Accounts_TransferWindowsFrm::MonthChosen() {
    try {
        if (ListEmployeesWithoutAccountsEntry()) return;
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    ProposeDate(common::Today());
    common::ui::MoveOnFromChoice(Combo, OK);
}

void Accounts_TransferWindowsFrm::OpenChequeNumbers() {
    const int month = ChosenMonth();
    if (month == 0) {
        context_.Prompter.Tell("Error", "You have not chosen a tax period", platform::Icon::Warning);
        return;
    }
    try {
        if (ListEmployeesWithoutAccountsEntry()) return;
        TransferList =
            BuildTransferList(context_.Session.Data, ReadAccountsLinkFile(context_.Session.Data), month);
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    if (TransferList.empty()) {
        TellNoPayments(context_.Prompter, month);
        return;
    }
    context_.Session.CurrentTaxPeriod = month;
    auto* screen = common::ui::NewScreen<Accounts_ChequeFrm>(this, *this, context_, month);
    common::ui::GoesWith(*screen, *this); // it hands its numbers to this screen
    cheques_ = screen;
    const auto rect = common::ui::FormRectTwips(this);
    common::ui::SetFormRectTwips(screen, {rect.Left + 3000, rect.Top - 500, 5500, 6000});
    common::ui::OpenScreen(*screen, this,
                           {.Screen = &context_.Screen, .Place = common::ui::Placement::WhereItStands()});
    screen->Grid->setFocus();
    screen->Grid->setCurrentCell(0, 1);
}

void Accounts_TransferWindowsFrm::OkPressed() {
    TransferRequest request;
    request.Month = ChosenMonth();
    request.ExpenditureDate = store::Trim(RecordText(DateBox->text()));
    request.PayeDate = store::Trim(RecordText(PAYEDate->text()));
    request.OneLodgement = LedgerOption[1]->isChecked();
    request.ChequeNumbers = ChequeNumbers;
    TransferResult result;
    {
        common::ui::Hourglass hourglass;
        try {
            result = RunAccountsTransfer(context_.Session, context_.Prompter, request);
        } catch (const std::exception& e) {
            hourglass.Release();
            context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
    }
    if (result.Outcome == TransferOutcome::MissingDetails) ShowMissingDetails(result.MissingNames);
    if (result.Outcome == TransferOutcome::Written) CloseAll();
}

void Accounts_TransferWindowsFrm::CloseAll() {
    if (closing_) return;
    closing_ = true;
    if (cheques_) cheques_->close();
    if (missing_) missing_->close();
    if (context_.Closed) context_.Closed();
    close();
}

void Accounts_TransferWindowsFrm::closeEvent(QCloseEvent* event) {
    if (!closing_) CloseAll(); // the close box acts as Cancel
    event->accept();
}

Accounts_NoAccountsDetailsfrm::Accounts_NoAccountsDetailsfrm(const std::vector<std::string>& names,
                                                             const AccountsScreenContext& context,
                                                             QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags) {
    setObjectName("Accounts_NoAccountsDetailsfrm");
    setWindowTitle("Accounts details missing.");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* why = new QGroupBox("Accounts transfer impossible", this);
    auto* whyLayout = new QVBoxLayout(why);
    whyLayout->addWidget(
        WrappedLabel("The direct transfer is impossible because some of the employees paid this "
                     "month have not had their entry to the accounts expenditure ledger fully "
                     "defined.",
                     why));
    whyLayout->addWidget(WrappedLabel("The list of employees without accounts details is shown below.", why));
    auto* listFrame = new QGroupBox("Employees without accounts details", this);
    auto* listLayout = new QVBoxLayout(listFrame);
    EmployeeList = new QListWidget(listFrame);
    EmployeeList->setObjectName("EmployeeList");
    for (const auto& name : names)
        EmployeeList->addItem(common::ui::PadTextToWidth(ScreenText(store::Trim(name)), 1965, EmployeeList));
    listLayout->addWidget(EmployeeList);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(why);
    layout->addWidget(listFrame);
    layout->addLayout(row);
    setFixedWidth(common::ui::TwipsToPixelsX(5000, this));
    connect(Cancel, &QPushButton::clicked, this, [this] {
        emit Abandoned();
        close();
    });
    common::ui::ApplyColourScheme(this, context.Screen);
}

Accounts_ChequeFrm::Accounts_ChequeFrm(Accounts_TransferWindowsFrm& transfer,
                                       const AccountsScreenContext& context, int month, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), transfer_(transfer), context_(context),
      month_(month) {
    context_.Prompter.SetOwner(this);
    setObjectName("Accounts_ChequeFrm");
    setWindowTitle("Cheque numbers");
    setAttribute(Qt::WA_DeleteOnClose);
    const int n = static_cast<int>(transfer_.TransferList.size());
    Grid = new QTableWidget(n + 1, 2, this);
    Grid->setObjectName("Grid");
    Grid->setItemDelegate(new CellEditing(Grid));
    Grid->setHorizontalHeaderLabels({"Name", "Cheque\nNumber"});
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid->setColumnWidth(1, common::ui::TwipsToPixelsX(1100, Grid));
    Grid->setMinimumWidth(common::ui::TwipsToPixelsX(3300, Grid));
    for (int r = 0; r <= n; ++r) {
        // Names right-aligned in the name column.
        const QString name =
            r < n ? common::ui::PadTextToWidth(
                        ScreenText(store::Trim(transfer_.TransferList[static_cast<std::size_t>(r)].Name)),
                        2000, Grid)
                  : QString("PAYE entry");
        auto* item = new QTableWidgetItem(name);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(r, 0, item);
        Grid->setItem(r, 1, new QTableWidgetItem);
    }
    Grid->installEventFilter(this);
    PreviousBtn = common::ui::ScreenButton("PreviousBtn", "Previous numbers this month", this);
    BlankBtn = common::ui::ScreenButton("BlankBtn", "Blank all\nprevious numbers", this);
    NextBtn = common::ui::ScreenButton("NextBtn", "Next in\nsequence.", this);
    AllBtn = common::ui::ScreenButton("AllBtn", "All in\nsequence.", this);
    const auto buttons = employees::ui::MakeScreenButtons(this, context_.Link(), objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    // The numbering buttons in pairs under the grid, so that the screen shows whole at its width.
    auto* numbering = new QGridLayout;
    numbering->addWidget(PreviousBtn, 0, 0);
    numbering->addWidget(BlankBtn, 0, 1);
    numbering->addWidget(NextBtn, 1, 0);
    numbering->addWidget(AllBtn, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(numbering);
    layout->addLayout(buttons.Row);

    connect(PreviousBtn, &QPushButton::clicked, this, [this] {
        ReadStoredNumbers();
        ShowNumbers();
    });
    connect(BlankBtn, &QPushButton::clicked, this, [this] {
        for (auto& number : transfer_.ChequeNumbers)
            number.Blank();
        ShowNumbers();
    });
    connect(NextBtn, &QPushButton::clicked, this, [this] { Sequence(false); });
    connect(AllBtn, &QPushButton::clicked, this, [this] { Sequence(true); });
    connect(OK, &QPushButton::clicked, this, &Accounts_ChequeFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Accounts_ChequeFrm::CancelPressed);

    common::ui::ApplyColourScheme(this, context_.Screen);
    if (!transfer_.ChequeNumbersConfirmed) ReadStoredNumbers();
    ShowNumbers();
}

void Accounts_ChequeFrm::ReadStoredNumbers() {
    std::vector<int> employees;
    for (const auto& entry : transfer_.TransferList)
        employees.push_back(entry.Employee);
    try {
        const auto stored = StoredChequeNumbers(ReadChequeFile(context_.Session.Data), month_, employees);
        for (std::size_t i = 0; i < stored.size() && i < transfer_.ChequeNumbers.size(); ++i)
            transfer_.ChequeNumbers[i] = stored[i];
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

namespace {

// A number as it is kept, right-aligned in its 8 characters; none shows an empty cell.
QString ChequeCellText(const store::FixedText<8>& number) {
    if (number.IsBlank()) return {};
    std::string text = number.Str();
    std::replace(text.begin(), text.end(), '\0', ' ');
    return ScreenText(text);
}

} // namespace

void Accounts_ChequeFrm::ShowNumbers() {
    for (int r = 0; r < Grid->rowCount(); ++r)
        Grid->item(r, 1)->setText(ChequeCellText(transfer_.ChequeNumbers[static_cast<std::size_t>(r)]));
}

QString Accounts_ChequeFrm::Cell(int row) const {
    return Grid->item(row, 1)->text();
}

void Accounts_ChequeFrm::Sequence(bool all) {
    const int r = Grid->currentRow();
    if (r <= 0) return;
    const std::string previous = RecordText(Cell(r - 1));
    const int last = all ? Grid->rowCount() - 1 : r;
    for (int i = r; i <= last; ++i)
        Grid->item(i, 1)->setText(ScreenText(ChequeNumberInSequence(previous, i - r + 1)));
    const int next = all ? Grid->rowCount() - 1 : std::min(r + 1, Grid->rowCount() - 1);
    Grid->setCurrentCell(next, 1);
}

bool Accounts_ChequeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int r = Grid->currentRow();
            if (r + 1 < Grid->rowCount())
                Grid->setCurrentCell(r + 1, 1);
            else
                OK->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Accounts_ChequeFrm::OkPressed() {
    // A cell still being typed in is taken as it stands.
    if (auto* cells = static_cast<CellEditing*>(Grid->itemDelegate()); QWidget* editor = cells->Editor())
        emit cells->commitData(editor);
    bool any = false;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        auto& number = transfer_.ChequeNumbers[static_cast<std::size_t>(r)];
        number = KeptChequeNumber(RecordText(Cell(r)));
        any = any || !number.IsBlank();
    }
    transfer_.ChequeNumbersConfirmed = true;
    common::ui::SetButtonTick(transfer_.AddChequeNumber, any ? -1 : 0);
    CancelPressed();
}

void Accounts_ChequeFrm::CancelPressed() {
    close();
}

} // namespace accounts::ui

#include "moc_Accounts_TransferWindowsFrm.cpp"
