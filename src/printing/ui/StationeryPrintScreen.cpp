/*
 * Holds what screens that print on stationery share: the employee list, instruction paragraphs,
 * button wiring, a choice between all employees and one, and a dialog that joins them. In that
 * choice 0 stands for all employees and no value means nothing was selected. Both print buttons
 * first move the position corrections into the session's practice and then print from a copy of
 * it. The dialog prints the alignment page itself and calls PrintForms for the forms.
 */
#include "printing/ui/StationeryPrintScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/Payslips.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/CardWidgets.h"
#include "printing/ui/PositionCorrections.h"

namespace printing::ui {

using platform::FromCp1252;

// Brings every name to exactly 20 characters, aligned to the right. A name of 6 characters gets 14
// spaces in front, and one of 25 loses its first 5 because the end is kept. The numbers and the
// order of the list stay as they came.
std::vector<std::pair<int, std::string>> StationeryEmployeeList(const store::DataSet& data) {
    auto list = PayslipEmployeeList(data);
    for (auto& [number, name] : list) {
        if (name.size() < 20) name.insert(0, 20 - name.size(), ' ');
        name = name.substr(name.size() - 20);
    }
    return list;
}

void AddParagraphs(QBoxLayout* layout, QWidget* parent, const QStringList& paragraphs) {
    for (const QString& paragraph : paragraphs) {
        auto* label = new QLabel(paragraph, parent);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}

// Wires cancel, help and, if there is one, printer setup; printerSetup may be null. The ok button
// is only handed to the key handling, so the caller has to connect its click.
void ConnectScreenButtons(QDialog* screen, const StationeryScreenContext& context, QPushButton* ok,
                          QPushButton* cancel, QPushButton* help, QPushButton* printerSetup) {
    QObject::connect(cancel, &QPushButton::clicked, screen, &QDialog::reject);
    if (printerSetup) {
        // The callback is copied into the handler, so it does not depend on the context living on.
        // The handler calls it without a test, which is why the button is disabled when it is
        // empty.
        const auto setup = context.Print.PrinterSetup;
        QObject::connect(printerSetup, &QPushButton::clicked, screen, [screen, setup] { setup(screen); });
        printerSetup->setEnabled(static_cast<bool>(setup));
    }
    // One function serves both the Help button and the keys, and stays empty when the context
    // offers no help. The screen's object name is read when help is asked for and goes along as
    // the topic.
    std::function<void()> topic;
    if (context.Help) topic = [open = context.Help, screen] { open(screen->objectName(), screen); };
    QObject::connect(help, &QPushButton::clicked, screen, [topic] {
        if (topic) topic();
    });
    help->setEnabled(static_cast<bool>(topic));
    common::ui::ScreenKeys::Attach(screen, ok, cancel, topic);
}

EmployeeChoice::EmployeeChoice(const StationeryScreenContext& context, const QString& all,
                               const QString& single, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName("EmployeeChoice");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* options = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    SingleOption[0] = Option("SingleOption0", all, this);
    SingleOption[1] = Option("SingleOption1", single, this);
    for (int i = 0; i < 2; ++i) {
        auto* option = SingleOption[static_cast<std::size_t>(i)];
        group->addButton(option);
        options->addWidget(option);
        // The clicked signal is not sent by setChecked, so the setChecked inside
        // SingleOption_Click does not call the handler again.
        connect(option, &QRadioButton::clicked, this, [this, i] { SingleOption_Click(i); });
    }
    l->addLayout(options);
    EmployeeFrame = new QGroupBox("Number of Employees", this);
    auto* frameLayout = new QVBoxLayout(EmployeeFrame);
    Combo2 = new QComboBox(EmployeeFrame);
    Combo2->setObjectName("Combo2");
    frameLayout->addWidget(Combo2);
    l->addWidget(EmployeeFrame);
    // Starts with all employees chosen. It comes last because it uses the list and its frame,
    // which must exist by then.
    SingleOption_Click(0);
}

// Starts from an empty, disabled list each time and fills it only for the single choice, so the
// names are read anew from the data. Combo2 and EmployeeComboNumbers are cleared and filled
// together: row 3 of the list must be entry 3 of the numbers, as Chosen relies on it.
void EmployeeChoice::SingleOption_Click(int index) {
    SingleOption[static_cast<std::size_t>(index)]->setChecked(true);
    Combo2->clear();
    EmployeeComboNumbers.clear();
    EmployeeFrame->setEnabled(false);
    // The list is white while it may be chosen from, the form's colour while it is out of use.
    const common::Rgb back =
        context_.Print.Screen ? context_.Print.Screen->FormBackColour : common::Rgb{192, 192, 192};
    common::ui::SetBackColour(Combo2, index == 1 ? QColor(Qt::white) : QColor(back.R, back.G, back.B));
    if (index != 1) return;
    for (const auto& [number, name] : StationeryEmployeeList(context_.Print.Session.Data)) {
        Combo2->addItem(FromCp1252(name));
        EmployeeComboNumbers.push_back(number);
    }
    // With no employees the frame stays disabled while the single option stays checked. Chosen
    // then finds no row and gives no value.
    if (EmployeeComboNumbers.empty()) {
        context_.Print.Prompter.Tell("Error", "There are no employees on the payroll.",
                                     platform::Icon::Warning);
        return;
    }
    // Qt selects the first item added to an empty list by itself. Going back to -1 makes the user
    // pick an employee, and lets Chosen notice when none was picked.
    Combo2->setCurrentIndex(-1);
    EmployeeFrame->setEnabled(true);
}

// Gives 0 for all employees, the employee's number for a selected row, or no value when a single
// employee was wanted but none selected. The user has been told by then, so callers just stop.
std::optional<int> EmployeeChoice::Chosen() const {
    if (!SingleOption[1]->isChecked()) return 0;
    if (Combo2->currentIndex() < 0) {
        context_.Print.Prompter.Tell("Selection Error", "You have not selected an employee.",
                                     platform::Icon::Warning);
        return std::nullopt;
    }
    return EmployeeComboNumbers[static_cast<std::size_t>(Combo2->currentIndex())];
}

// The context is moved into context_, and everything after that, the employee choice included, is
// given the member.
StationeryPrintScreen::StationeryPrintScreen(StationeryScreenContext context, const Texts& texts,
                                             QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    context_.Print.Prompter.SetOwner(this);
    setObjectName(texts.Name);
    setWindowTitle(texts.Caption);
    auto* l = new QVBoxLayout(this);
    AddParagraphs(l, this, texts.Instructions);
    Employees = new EmployeeChoice(context_, texts.AllOption, texts.SingleOption, this);
    l->addWidget(Employees);
    Corrections = new PositionCorrections(this);
    l->addWidget(Corrections);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    l->addWidget(ToPdfCheck);

    auto* buttons = new QHBoxLayout;
    PrintTest = common::ui::ScreenButton("PrintTest", "Print Test Page", this);
    ok = common::ui::ScreenButton("ok", "Print Summary", this);
    PrinterSetup = common::ui::ScreenButton("PrinterSetup", "Printer Setup", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    for (auto* b : {PrintTest, ok, PrinterSetup, Cancel, Help})
        buttons->addWidget(b);
    l->addLayout(buttons);

    connect(PrintTest, &QPushButton::clicked, this, [this] { PrintTest_Click(); });
    // Connected here because ConnectScreenButtons leaves the ok click to its caller.
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    ConnectScreenButtons(this, context_, ok, Cancel, Help, PrinterSetup);
    if (context_.Print.Screen) common::ui::ApplyColourScheme(this, *context_.Print.Screen);
    Corrections->Clear();
}

// Changes the practice held in the session, so callers must run it before they take their copy to
// print from.
void StationeryPrintScreen::KeepCorrections() { Corrections->StoreInto(context_.Print.Session.Practice); }

// Needs no employee, so the choice is not looked at and an empty selection does not stop a test
// page. The lambda refers to the local copy of the practice and is good only while this call runs.
bool StationeryPrintScreen::PrintTest_Click() {
    KeepCorrections();
    const store::PracticeSettings practice = context_.Print.Session.Practice;
    return PrintCardDocument(context_.Print, this, ToPdfCheck->isChecked(),
                             [&](common::PrintJob& job) { return PrintAlignmentPage(job, practice); });
}

// The employee is settled first, so a missing selection returns before the corrections are kept. A
// 0 is passed on to PrintForms as all employees.
bool StationeryPrintScreen::ok_Click() {
    const std::optional<int> employee = Employees->Chosen();
    if (!employee) return false;
    KeepCorrections();
    const store::PracticeSettings practice = context_.Print.Session.Practice;
    // PrintForms gives a number, and only one above nought counts as success, so a run that yields
    // none reports false to the series.
    return PrintCardSeries(context_.Print, this, ToPdfCheck->isChecked(),
                           [&](common::PrintJob& job) { return PrintForms(job, practice, *employee) > 0; });
}

} // namespace printing::ui

#include "moc_StationeryPrintScreen.cpp"
