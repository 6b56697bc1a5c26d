/*
 * Collects the settings for a text-file dump of summary figures and passes them to
 * RunDataDumpCard, which does the checking and the writing. The constructor sets the starting
 * period and delimiter once, while Entering renews the file path and the lists at each visit. The
 * click handlers keep the settings consistent with one another. OK10_Click packs them into one
 * DataDumpChoice, then acts on the result: it moves the focus to the control named there, or
 * leaves the card once the file is written.
 */
#include "pensions/ui/DataDumpCard.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/ui/FocusHighlight.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/UserSummaryCards.h"
#include "pensions/ui/CardControls.h"
#include "pensions/ui/ReimbursementCard.h"
#include "platform/FileSystem.h"
#include "store/Tables.h"

namespace pensions::ui {

using printing::ui::Option;

void PrepareDumpFileDialog(QFileDialog& dialog, const QString& current) {
    dialog.setWindowTitle("Dump file");
    // Naming a file that does not exist yet is allowed: the dump makes it.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file can be picked without the dialog asking whether to replace it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter("*.txt");
    // A name typed without its extension gets ".txt", which the dump needs.
    dialog.setDefaultSuffix("txt");
    dialog.selectFile(current);
}

DataDumpCard::DataDumpCard(const printing::ui::PrintMenuContext& context, QWidget* parent)
    : PrintCard(parent), ChosenMonths(context.Session.ChosenMonths), context_(context) {
    context_.Prompter.SetOwner(this);
    setObjectName("DataDumpCard");
    auto* l = new QGridLayout(this);

    auto* file = new QGroupBox("Dump file name and layout", this);
    auto* fl = new QGridLayout(file);
    fl->addWidget(new QLabel("Select user-defined layout", file), 0, 0);
    UserCombo1 = new QComboBox(file);
    UserCombo1->setObjectName("UserCombo1");
    fl->addWidget(UserCombo1, 0, 1, 1, 2);
    fl->addWidget(new QLabel("File name", file), 1, 0);
    DumpBox = new QLineEdit(file);
    DumpBox->setObjectName("DumpBox");
    common::ui::HighlightOnFocus(DumpBox); // an entry box: pale cyan while it has the focus
    fl->addWidget(DumpBox, 1, 1);
    BrowseBtn = common::ui::ScreenButton("BrowseBtn", "Browse", file);
    fl->addWidget(BrowseBtn, 1, 2);
    l->addWidget(file, 0, 0, 1, 2);

    auto* budget = new QGroupBox("Select Budget", this);
    auto* bl = new QVBoxLayout(budget);
    bl->addWidget(new QLabel("Choose the budget:-", budget));
    DumpCombo = new QComboBox(budget);
    DumpCombo->setObjectName("DumpCombo");
    bl->addWidget(DumpCombo);
    bl->addStretch();
    l->addWidget(budget, 1, 0);

    auto* period = new QGroupBox("Period", this);
    auto* pl = new QGridLayout(period);
    const char* periods[] = {"Quarterly statement", "Monthly statement", "6 monthly statement",
                             "Annual statement", ""};
    // One group makes the five options exclusive; the card is its parent and deletes it.
    auto* periodGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        ExcelPeriodOption[i] = Option("ExcelPeriodOption" + QString::number(i), periods[i], period);
        periodGroup->addButton(ExcelPeriodOption[i], i);
        pl->addWidget(ExcelPeriodOption[i], i, 0);
    }
    ChooseMonths1 = common::ui::ScreenButton("ChooseMonths1", "Choose months", period);
    pl->addWidget(ChooseMonths1, 4, 1);
    ExcelPeriodCombo = new QComboBox(period);
    ExcelPeriodCombo->setObjectName("ExcelPeriodCombo");
    pl->addWidget(ExcelPeriodCombo, 0, 1, 3, 1, Qt::AlignTop);
    l->addWidget(period, 1, 1, 2, 1);

    auto* include = new QGroupBox("Include:-", this);
    auto* il = new QVBoxLayout(include);
    const char* includes[] = {"Text headings of columns", "Employee names in left column", "Column totals",
                              "Totals only"};
    for (int i = 0; i < 4; ++i) {
        IncludeOption[i] = new QCheckBox(includes[i], include);
        IncludeOption[i]->setObjectName("IncludeOption" + QString::number(i));
        il->addWidget(IncludeOption[i]);
    }
    l->addWidget(include, 2, 0);

    auto* delimiter = new QGroupBox("Data delimiter", this);
    auto* dl = new QVBoxLayout(delimiter);
    DelimiterOption[0] = Option("DelimiterOption0", "Data delimiter is a \"tab\"", delimiter);
    // OK10_Click reads only this second button: comma if it is checked, tab in every other case.
    DelimiterOption[1] = Option("DelimiterOption1", "Data delimiter is a \"comma\"", delimiter);
    for (auto* o : DelimiterOption)
        dl->addWidget(o);
    l->addWidget(delimiter, 3, 0);

    auto* buttons = new QHBoxLayout;
    OK10 = common::ui::ScreenButton("OK10", "OK", this);
    common::ui::ShowAsPictureOK(OK10);
    Help10 = common::ui::ScreenButton("Help10", "Help", this);
    Cancel10 = common::ui::ScreenButton("Cancel10", "Cancel", this);
    buttons->addWidget(OK10);
    buttons->addStretch();
    buttons->addWidget(Help10);
    buttons->addWidget(Cancel10);
    l->addLayout(buttons, 4, 0, 1, 2);
    l->setRowStretch(3, 1);

    // The default chooser, held in a replaceable function. Cancelling, or accepting with no file,
    // gives an empty text, which BrowseClick takes as "keep the path in the box".
    ChooseDumpFile = [](QWidget* parent, const QString& current) {
        QFileDialog dialog(parent);
        PrepareDumpFileDialog(dialog, current);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };

    for (int i = 0; i < 5; ++i)
        connect(ExcelPeriodOption[i], &QRadioButton::clicked, this, [this, i] { ExcelPeriodChosen(i); });
    for (int i = 0; i < 4; ++i)
        connect(IncludeOption[i], &QCheckBox::clicked, this, [this, i] { IncludeClicked(i); });
    connect(ExcelPeriodCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(ExcelPeriodCombo, OK10); });
    connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseClick(); });
    connect(ChooseMonths1, &QPushButton::clicked, this, [this] { ChooseMonthsClick(); });
    connect(OK10, &QPushButton::clicked, this, [this] { OK10_Click(); });

    // The choices the print menu starts with; they then stay as the operator leaves them.
    DelimiterOption[0]->setChecked(true);
    ExcelPeriodOption[1]->setChecked(true);
    // Called by hand because setChecked does not raise the clicked signal; without it the monthly
    // option would be checked beside an unfilled list.
    ExcelPeriodChosen(1);
}

// The path, layout, budget and period entry start afresh at each visit. The period option, the
// delimiter and the "Include" boxes are not touched and keep their last state.
void DataDumpCard::Entering(int) {
    // Paths are the file system's UTF-8, as the bank card keeps them.
    DumpBox->setText(
        QString::fromStdString(DumpPathOffered(context_.Session.Practice, context_.Session.Data.Handle())));
    UserCombo1->clear();
    for (const auto& name : UserSummaryLayoutNames(context_.Session.Data))
        UserCombo1->addItem(FromBytes(name));
    // No layout is preselected, since addItem on an empty list makes the first entry current.
    UserCombo1->setCurrentIndex(-1);
    SetListEnabled(DumpCombo, true);
    DumpCombo->clear();
    DumpCombo->addItem("All budgets");
    for (const auto& name : context_.Session.Practice.BudgetNames)
        DumpCombo->addItem(FromBytes(store::Trim(name)));
    // "All budgets" takes entry 0, so each name stands one place later than in the practice's
    // list: entry 2 is BudgetNames[1], the budget that the budget card also starts with.
    DumpCombo->setCurrentIndex(2);
    // Only the choice is dropped. The entries still match the period option, which was left as it
    // was.
    ExcelPeriodCombo->setCurrentIndex(-1);
    UserCombo1->setFocus();
}

// The option is used as an array index, so it must be 0 to 4. Options 3 and 4 empty and disable
// the period list; only 4 enables the month button.
void DataDumpCard::ExcelPeriodChosen(int option) {
    ExcelPeriodOption[option]->setChecked(true);
    FillPeriodList(ExcelPeriodCombo, option);
    ChooseMonths1->setEnabled(option == 4);
}

// Unticking a box changes no other. With headings and column totals ticked, ticking "Totals only"
// clears both; ticking names after that clears "Totals only" again and leaves names alone.
void DataDumpCard::IncludeClicked(int option) {
    if (!IncludeOption[option]->isChecked()) return;
    // "Totals only" stands alone.
    if (option == 3)
        for (int i = 0; i < 3; ++i)
            IncludeOption[i]->setChecked(false);
    else
        IncludeOption[3]->setChecked(false);
}

void DataDumpCard::BrowseClick() {
    // The function is tested first because calling an empty std::function throws.
    const QString chosen = ChooseDumpFile ? ChooseDumpFile(this, DumpBox->text()) : QString();
    // The path is made absolute, then cleanPath resolves "." and ".." and writes the separators as
    // "/", so the box shows a full path whatever form the chooser returned.
    if (!chosen.isEmpty())
        DumpBox->setText(
            QDir::cleanPath(QString::fromStdString(platform::AbsolutePath(chosen.toStdString()).string())));
}

void DataDumpCard::ChooseMonthsClick() {
    // The chooser works on the session's months, so the choice outlasts this card and is shared
    // with the budget card.
    PrintOutput_FundMonthsfrm::Choose(ChosenMonths, context_.Screen, ChooseMonths1,
                                      context_.Session.Practice.WindowOpeningSpeed);
}

bool DataDumpCard::OK10_Click() {
    // Entry numbers are passed on raw, with -1 for "nothing chosen"; no check is made here.
    DataDumpChoice c;
    c.BudgetEntry = DumpCombo->currentIndex();
    for (int i = 0; i < 5; ++i)
        if (ExcelPeriodOption[i]->isChecked()) c.PeriodOption = i;
    c.PeriodEntry = ExcelPeriodCombo->currentIndex();
    c.ChosenMonths = ChosenMonths;
    c.LayoutEntry = UserCombo1->currentIndex();
    c.FileText = DumpBox->text().toStdString();
    c.Headings = IncludeOption[0]->isChecked();
    c.Names = IncludeOption[1]->isChecked();
    c.TotalsRow = IncludeOption[2]->isChecked();
    c.TotalsOnly = IncludeOption[3]->isChecked();
    c.Tab = !DelimiterOption[1]->isChecked();

    common::ui::Hourglass hourglass;
    DataDumpResult result;
    // A failure thrown during the dump ends as a message and a false result, so it never escapes
    // into Qt's event handling.
    try {
        result = RunDataDumpCard(context_.Session, c, context_.Prompter);
    } catch (const std::exception& e) {
        // Released before the message so that the operator does not answer it under a waiting
        // cursor. The normal path does the same before a list is dropped down.
        hourglass.Release();
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    hourglass.Release();
    // The names are those given to the widgets as object names, so renaming one side alone would
    // lose the focus move. A text that matches none leaves the focus where it is.
    if (result.Focus == "ExcelPeriodCombo") {
        ExcelPeriodCombo->setFocus();
        ExcelPeriodCombo->showPopup();
    } else if (result.Focus == "ChooseMonths1") {
        ChooseMonths1->setFocus();
    } else if (result.Focus == "DumpBox") {
        DumpBox->setFocus();
    }
    // After a successful write the card is left through its own Cancel button, by the same route
    // as when the operator clicks it; a refused dump keeps the card open.
    if (result.Written) Cancel10->click();
    return result.Written;
}

} // namespace pensions::ui

#include "moc_DataDumpCard.cpp"
