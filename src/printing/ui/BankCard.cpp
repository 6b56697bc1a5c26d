/*
 * Runs the card from which bank giro slips, a bank summary sheet or a bank transfer file are made.
 * The constructor builds the frames and connects them; Entering then sets the month and starts on
 * the summary sheet. TypeChosen keeps the current kind in type_, which other handlers read to
 * decide which frame and employee list they serve. EmployeeListNumbers ties the rows of the filled
 * employee list to employee numbers. OK6_Click gathers the controls into a choice and passes it to
 * the views code, with paper printing going through PrintChecked.
 */
#include "printing/ui/BankCard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Dates.h"
#include "common/ui/CardFooter.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "employees/EmployeeLists.h"
#include "platform/qt/QtText.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/CardWidgets.h"
#include "store/Tables.h"
#include "views/BankCard.h"
#include "views/BankFile.h"

namespace printing::ui {

using platform::FromCp1252;

namespace {

// Builds a set of radio buttons whose group id is their index and whose object name ends in it, so
// index 1 of MaxOption is named MaxOption1. N comes from both the array and the captions, so a
// caption too many or too few does not compile.
template <std::size_t N>
void MakeOptions(std::array<QRadioButton*, N>& options, const QString& name, const char* const (&captions)[N],
                 QWidget* frame, QLayout* layout) {
    auto* group = new QButtonGroup(frame);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = new QRadioButton(captions[i], frame);
        options[i]->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(options[i], static_cast<int>(i));
        layout->addWidget(options[i]);
    }
}

// Leaves none of the options chosen.
template <std::size_t N> void ClearOptions(std::array<QRadioButton*, N>& options) {
    // An exclusive group will not let its checked button be unchecked, so the rule is lifted for
    // the loop and put back afterwards. Without that the last choice would stay marked.
    auto* group = options[0]->group();
    group->setExclusive(false);
    for (auto* o : options)
        o->setChecked(false);
    group->setExclusive(true);
}

// A box of its designed width in twips, widened only where its widest value would not show whole.
template <class Kind = QLineEdit>
Kind* Box(const QString& name, QWidget* parent, int twips, const QString& widest) {
    auto* box = new Kind(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(
        std::max(common::ui::TwipsToPixelsX(twips, box), common::ui::BoxWidthFor(box, widest)));
    return box;
}

QString Today() {
    return QString::fromStdString(common::FormatDate(common::Today()));
}

views::BankPrintStamp StampNow() {
    const auto now = QDateTime::currentDateTime();
    const auto s = employees::PrintStampOf(now.date().day(), now.date().month(), now.date().year(),
                                           now.time().hour(), now.time().minute());
    return {s.Date, s.Time};
}

std::string Text(const QLineEdit* box) {
    return box->text().trimmed().toStdString();
}

} // namespace

// The order matters: the signals are connected after the controls are filled, so adding the months
// does not call MonthChanged. Choosing a kind is left to Entering, which has to run before the
// card is used, as the constructor hides no frames and marks no option buttons.
BankCard::BankCard(PrintMenuContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("BankCard");
    auto* l = new QGridLayout(this);

    auto* typeFrame = new QGroupBox("Type of Bank Print-out", this);
    auto* tl = new QVBoxLayout(typeFrame);
    MakeOptions(TypeofBankOutputOption, "TypeofBankOutputOption",
                {"Bank Giro slips", "Bank summary sheet", "File for direct bank payments"}, typeFrame, tl);
    l->addWidget(typeFrame, 0, 0);

    auto* period = new QGroupBox("Tax Period", this);
    auto* pl = new QVBoxLayout(period);
    BankCombo = new QComboBox(period);
    BankCombo->setObjectName("BankCombo");
    // Row 0 is month 1, so the month number is the combo's index plus one.
    for (int m = 1; m <= 12; ++m)
        BankCombo->addItem(FromCp1252(store::Trim(store::MonthNames()[static_cast<std::size_t>(m)])));
    pl->addWidget(BankCombo);
    l->addWidget(period, 0, 1);

    GroupOptionFrame = new QGroupBox("Type of Employee", this);
    GroupOptionFrame->setObjectName("GroupOptionFrame");
    auto* gl = new QVBoxLayout(GroupOptionFrame);
    MakeOptions(GroupOption, "GroupOption", {"Everyone", "Excluding partners", "Partners only"},
                GroupOptionFrame, gl);
    l->addWidget(GroupOptionFrame, 0, 2);

    SlipFrame = new QGroupBox("Bank Giro slips", this);
    SlipFrame->setObjectName("SlipFrame");
    auto* sl = new QVBoxLayout(SlipFrame);
    MakeOptions(GiroSlipSingleEmployeeOption, "GiroSlipSingleEmployeeOption",
                {"Giro slips for all employees", "A Giro slip for a single employee"}, SlipFrame, sl);
    GiroEmployeeCombo = new QComboBox(SlipFrame);
    GiroEmployeeCombo->setObjectName("GiroEmployeeCombo");
    sl->addWidget(GiroEmployeeCombo);
    l->addWidget(SlipFrame, 1, 0);

    SlipDateFrame = new QGroupBox("Date on Giro slips", this);
    SlipDateFrame->setObjectName("SlipDateFrame");
    auto* dl = new QHBoxLayout(SlipDateFrame);
    dl->addWidget(new QLabel("Date to appear on giro slips", SlipDateFrame));
    GiroDateBox = Box<common::ui::EntryBox>("GiroDateBox", SlipDateFrame, 1200, "00/00/0000");
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", SlipDateFrame);
    dl->addLayout(common::ui::DateBoxWithCalendarButton(GiroDateBox, CalendarButton1));
    l->addWidget(SlipDateFrame, 1, 1, 1, 2);

    MaxFrame = new QGroupBox("Maximum number of employees per sheet", this);
    MaxFrame->setObjectName("MaxFrame");
    auto* ml = new QHBoxLayout(MaxFrame);
    MakeOptions(MaxOption, "MaxOption", {"No maximum", "Set a maximum per sheet"}, MaxFrame, ml);
    Maxbox = Box("Maxbox", MaxFrame, 930, "00");
    ml->addWidget(Maxbox);
    ml->addStretch();
    l->addWidget(MaxFrame, 2, 0, 1, 3);

    BankFileFrame = new QGroupBox("Details of Bank Transfer File", this);
    BankFileFrame->setObjectName("BankFileFrame");
    auto* fl = new QGridLayout(BankFileFrame);
    auto* transfer = new QVBoxLayout;
    MakeOptions(SingleEmployeeTransferOption, "SingleEmployeeTransferOption",
                {"Transfer ALL employees with bank details", "Transfer single employee"}, BankFileFrame,
                transfer);
    fl->addLayout(transfer, 0, 0);
    BankEmployeeCombo = new QComboBox(BankFileFrame);
    BankEmployeeCombo->setObjectName("BankEmployeeCombo");
    fl->addWidget(BankEmployeeCombo, 0, 1, 1, 2);
    BankExportLabel = new QLabel(BankFileFrame);
    BankExportBankLabel = new QLabel(BankFileFrame);
    BankExportBankLabel->setObjectName("BankExportBankLabel");
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(BankExportLabel);
    formatRow->addWidget(BankExportBankLabel, 1);
    fl->addLayout(formatRow, 1, 0, 1, 3);
    fl->addWidget(new QLabel("File name for transfer", BankFileFrame), 2, 0);
    TransferBox = new QLineEdit(BankFileFrame);
    TransferBox->setObjectName("TransferBox");
    SSCommand1 = common::ui::ScreenButton("SSCommand1", "Browse", BankFileFrame);
    fl->addWidget(TransferBox, 2, 1);
    fl->addWidget(SSCommand1, 2, 2);
    PaymentDateLabel = new QLabel("Payment Date", BankFileFrame);
    PaymentDateBox = Box<common::ui::EntryBox>("PaymentDateBox", BankFileFrame, 1200, "00/00/0000");
    Calendarbutton2 = common::ui::MakeCalendarButton("Calendarbutton2", BankFileFrame);
    PrintBankFileBtn =
        common::ui::ScreenButton("PrintBankFileBtn", "Print a summary of the bank file", BankFileFrame);
    // The summary button stands 2760 twips into the frame beside the payment date (its label above it,
    // so the box and its calendar button end short of the summary), or 1530 when the format has none.
    fl->addWidget(PaymentDateLabel, 3, 0);
    auto* dates = new QHBoxLayout;
    dates->setSpacing(0);
    dates->addWidget(PaymentDateBox);
    common::ui::PlaceCalendarButton(Calendarbutton2, PaymentDateBox);
    dates->addSpacerItem(summaryPlace_ = new QSpacerItem(0, 0, QSizePolicy::Fixed));
    dates->addWidget(PrintBankFileBtn);
    dates->addStretch();
    fl->addLayout(dates, 4, 0, 1, 3);
    l->addWidget(BankFileFrame, 3, 0, 1, 3);

    // The print dialog is where the printer is chosen; it opens at OK when printing on paper.
    const auto foot = common::ui::AddCardFooter(
        this, l, 4, "BankColourCheck", "6",
        [this](QWidget*) {
            if (context_.ChooseCanvas) context_.ChooseCanvas(this, false);
        },
        3);
    BankColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK6 = foot.OK;
    Setup6 = foot.Setup;
    Help6 = foot.Help;
    Cancel6 = foot.Cancel;

    // These are connected to clicked, which setChecked does not raise. TypeChosen can therefore
    // check buttons without starting their handlers, and calls a handler itself where its effect
    // is wanted.
    for (int i = 0; i < 3; ++i)
        connect(TypeofBankOutputOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { TypeChosen(i); });
    for (int i = 0; i < 2; ++i) {
        connect(GiroSlipSingleEmployeeOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { GiroAllOrOne(i); });
        connect(SingleEmployeeTransferOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { TransferAllOrOne(i); });
        connect(MaxOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { MaxChosen(i); });
    }
    // Unlike clicked, this signal also comes when code changes the month, as Entering does;
    // MonthChanged therefore tests the kind of print-out first.
    connect(BankCombo, &QComboBox::currentIndexChanged, this, &BankCard::MonthChanged);
    connect(OK6, &QPushButton::clicked, this, &BankCard::OK6_Click);
    connect(PrintBankFileBtn, &QPushButton::clicked, this, &BankCard::PrintBankFileBtn_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &BankCard::Browse);
    common::ui::HighlightOnFocus(Maxbox);
    Maxbox->installEventFilter(this);
    // Leaving a date box checks its date, however it is left; Enter goes on to OK without pressing it. The
    // giro slips' date takes one written with "-" or "." too.
    const common::ui::DateCalendar calendar{nullptr, OK6, context_.Screen};
    common::ui::MakeDateBox(GiroDateBox, CalendarButton1, calendar, context_.Prompter,
                            {.CheckCharacters = false});
    common::ui::MakeDateBox(PaymentDateBox, Calendarbutton2, calendar, context_.Prompter);
    for (common::ui::EntryBox* box : {GiroDateBox, PaymentDateBox}) {
        box->SetNext(OK6);
        box->SetCancelButton(Cancel6);
    }
}

int BankCard::Format() const {
    return context_.Session.Practice.BankExportFormat;
}

void BankCard::Entering(int lastPayrunMonth) {
    TypeofBankOutputOption[2]->setEnabled(Format() != 0);
    // Dimmed because the settings could not be read, never without a word.
    if (const auto unread = views::UnreadBankFormatMessage(context_.Session.Practice))
        context_.Prompter.Tell(unread->Title, unread->Text, platform::Icon::Warning);
    // A month outside 1 to 12 is brought to the nearest end: 0 selects month 1 at row 0, 13
    // selects month 12 at row 11.
    BankCombo->setCurrentIndex(std::clamp(lastPayrunMonth, 1, 12) - 1);
    TypeChosen(1);
    GroupOption[0]->setChecked(true);
}

// Switches the card to one kind of print-out: 0 giro slips, 1 summary sheet, 2 transfer file. It
// shows that kind's frame, resets the options in it and sets the colour tick, so choosing the same
// kind again discards what was entered in its frame.
void BankCard::TypeChosen(int option) {
    if (option == 2 && BankCombo->currentIndex() < 0) {
        context_.Prompter.Tell("Error",
                               "You must choose the month before opting to transfer to a bank export file",
                               platform::Icon::Warning);
        // type_ still holds the former kind here, as it is set further down, so the mark goes back
        // to it.
        TypeofBankOutputOption[static_cast<std::size_t>(type_)]->setChecked(true);
        return;
    }
    // Set before the rest because GiroAllOrOne picks its list by type_; set later, it would clear
    // the other kind's list.
    type_ = option;
    TypeofBankOutputOption[static_cast<std::size_t>(option)]->setChecked(true);
    SlipDateFrame->setVisible(option == 0);
    MaxFrame->setVisible(option == 1);
    BankFileFrame->setVisible(option == 2);
    SlipFrame->setEnabled(option == 0);
    if (option == 0) {
        GiroSlipSingleEmployeeOption[0]->setChecked(true);
        GiroAllOrOne(0);
        GiroDateBox->setEnabled(true);
        GiroDateBox->setText(Today());
        // Giro slips are always printed in black and white.
        BankColourCheck->setChecked(false);
        BankColourCheck->setEnabled(false);
        return;
    }
    if (option == 1) {
        ClearOptions(GiroSlipSingleEmployeeOption);
        GiroEmployeeCombo->setCurrentIndex(-1);
        GiroEmployeeCombo->setEnabled(false);
        MaxOption[0]->setChecked(true);
        MaxChosen(0);
    } else {
        auto& practice = context_.Session.Practice;
        SingleEmployeeTransferOption[0]->setChecked(true);
        TransferAllOrOne(0);
        SingleEmployeeTransferOption[0]->setFocus();
        BankExportLabel->setText("The file format (established in Setup screen) is for:-");
        BankExportBankLabel->setText(FromCp1252(
            store::Trim(store::BankFileFormats()[static_cast<std::size_t>(std::clamp(Format(), 0, 17))])));
        try {
            // The settings are written back only when EnsureBankExportFolder returns true. An
            // exception is told to the user and the rest of the frame is still filled in, so a
            // file can be named by hand.
            if (views::EnsureBankExportFolder(practice, context_.Session.Data.Handle()))
                store::WritePracticeSettings(context_.Session.Data, practice);
        } catch (const std::exception& e) {
            context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        }
        TransferBox->setText(QString::fromStdString(
            views::DefaultBankFilePath(practice, Format(), BankCombo->currentIndex() + 1, false)));
        const bool dated = views::BankFormatHasPaymentDate(Format());
        PaymentDateLabel->setVisible(dated);
        PaymentDateBox->setVisible(dated);
        Calendarbutton2->setVisible(dated);
        PaymentDateBox->setText(dated ? Today() : QString());
        const int frameMargin =
            BankFileFrame->contentsRect().left() + BankFileFrame->layout()->contentsMargins().left();
        // The place is measured from the frame's edge, so what stands left of the spacer is taken
        // off it: if 2760 twips are 184 pixels, the margin 11 and the date box 80, the spacer is
        // 184 - 91 = 93. Without a date the box is hidden and just the margin comes off. A box
        // wider than the place allows gives a spacer of zero.
        const int before = dated ? frameMargin + PaymentDateBox->maximumWidth() : frameMargin;
        summaryPlace_->changeSize(std::max(0, common::ui::TwipsToPixelsX(dated ? 2760 : 1530, this) - before),
                                  0, QSizePolicy::Fixed);
        // The layout caches its sizes, and changeSize alone does not make it lay out again.
        BankFileFrame->layout()->invalidate();
    }
    // The summary sheet needs this: a single employee chosen earlier may have left the group frame
    // dimmed with no option marked, which would carry over.
    GroupEveryoneWhenDisabled();
    // Undoes the dimming that giro slips leave, and returns to the practice's own colour setting.
    BankColourCheck->setEnabled(true);
    BankColourCheck->setChecked(context_.Session.Practice.ColourPrinting == 1);
}

// A dimmed frame means a single employee had been chosen and the options cleared, so Everyone is
// marked again. A frame in use is left alone, which keeps the user's group.
void BankCard::GroupEveryoneWhenDisabled() {
    if (GroupOptionFrame->isEnabled()) return;
    GroupOptionFrame->setEnabled(true);
    GroupOption[0]->setChecked(true);
}

// Serves both employee lists, for giro slips and for the transfer file, choosing by type_. Option
// 0 means all employees and leaves the list empty and dimmed; option 1 fills it and dims the group
// options, as a group has no meaning for one person.
void BankCard::GiroAllOrOne(int option) {
    QComboBox* combo = type_ == 0 ? GiroEmployeeCombo : BankEmployeeCombo;
    combo->clear();
    // The two lists share these numbers, so they are emptied along with the combo and filled in
    // the same order. If employees 2, 5 and 9 are listed, row 1 stands for 5.
    EmployeeListNumbers.clear();
    if (option == 0) {
        combo->setEnabled(false);
        GroupEveryoneWhenDisabled();
        return;
    }
    const store::DataSet& data = context_.Session.Data;
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(e);
        // The transfer file lists just those with bank details; giro slips list the others in use
        // too.
        if (!store::InUse(r.InUse) || (type_ == 2 && !store::InUse(r.BankDetailsPresent))) continue;
        combo->addItem(FromCp1252(store::EmployeeFullName(r)));
        EmployeeListNumbers.push_back(e);
    }
    // Adding the first item selects it, so the selection is taken off again. ChosenNumber then
    // returns 0 until the user picks someone.
    combo->setCurrentIndex(-1);
    combo->setEnabled(true);
    ClearOptions(GroupOption);
    GroupOptionFrame->setEnabled(false);
}

void BankCard::TransferAllOrOne(int option) {
    GiroAllOrOne(option);
}

void BankCard::MaxChosen(int option) {
    Maxbox->clear();
    Maxbox->setEnabled(option == 1);
    if (option == 1) Maxbox->setFocus();
}

void BankCard::MonthChanged() {
    // For the transfer file alone a new month means a new proposed name, which replaces whatever
    // is in the box, a name chosen by Browse included.
    if (type_ != 2 || BankCombo->currentIndex() < 0) return;
    TransferBox->setText(QString::fromStdString(views::DefaultBankFilePath(
        context_.Session.Practice, Format(), BankCombo->currentIndex() + 1, true)));
}

void BankCard::Browse() {
    const QString extension = QString::fromStdString(store::Trim(store::BankFileExtension(Format())));
    const QString filter = extension.isEmpty() ? QString() : "*" + extension;
    // The dialog just picks a name, so it does not ask about overwriting. Cancel returns an empty
    // text and leaves the box as it was.
    const QString chosen = QFileDialog::getSaveFileName(this, "Bank file", TransferBox->text(), filter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty()) TransferBox->setText(chosen);
}

bool BankCard::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the maximum goes on to OK; it does not press it.
    if (watched == Maxbox && event->type() == QEvent::KeyPress &&
        common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        OK6->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == Maxbox && event->type() == QEvent::FocusOut) Maxbox->setText(Maxbox->text().trimmed());
    return QWidget::eventFilter(watched, event);
}

// Returns 0 for Everyone and also when nothing is checked, as happens while a single employee is
// chosen.
int BankCard::CheckedGroupOption() const {
    for (int i = 0; i < 3; ++i)
        if (GroupOption[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

// Turns the combo's row into an employee number. No selection, or a row beyond the list, gives 0,
// which cannot be mistaken for an employee because their numbers start at 1.
int BankCard::ChosenNumber(const QComboBox* combo) const {
    const int i = combo->currentIndex();
    return i >= 0 && i < static_cast<int>(EmployeeListNumbers.size())
               ? EmployeeListNumbers[static_cast<std::size_t>(i)]
               : 0;
}

void BankCard::Focus(const std::string& control) {
    if (control.empty()) return;
    // The control is found by its object name, so the names set in the constructor must match
    // those passed here; an unknown one does nothing.
    auto* w = findChild<QWidget*>(QString::fromStdString(control));
    if (!w) return;
    w->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isVisible()) combo->showPopup();
}

// There are two paths: the transfer file goes to RunBankCard, which names the control to take the
// focus; the other two kinds are printed, and after a refusal the focus is worked out from the
// values gathered here.
void BankCard::OK6_Click() {
    common::ui::BusyScreen busy(this);
    if (type_ == 2) {
        views::BankCardChoice choice;
        choice.MonthIndex = BankCombo->currentIndex();
        choice.GroupOption = CheckedGroupOption();
        choice.SingleEmployee = SingleEmployeeTransferOption[1]->isChecked();
        choice.SingleEmployeeNumber = choice.SingleEmployee ? ChosenNumber(BankEmployeeCombo) : 0;
        choice.TransferBox = TransferBox->text().toStdString();
        choice.PaymentDateBox = Text(PaymentDateBox);
        const auto now = QDateTime::currentDateTime();
        const views::BankCardClock clock{{now.date().day(), now.date().month(), now.date().year()},
                                         now.time().hour(),
                                         now.time().minute(),
                                         now.time().second()};
        views::BankCardResult result;
        try {
            result = views::RunBankCard(context_.Session, Format(), choice, context_.Prompter, clock);
        } catch (const std::exception& e) {
            context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        }
        busy.Release();
        Focus(result.FocusControl);
        return;
    }
    views::BankCardPrintChoice choice;
    choice.MonthIndex = BankCombo->currentIndex();
    choice.GroupOption = CheckedGroupOption();
    choice.SingleGiroSlip = type_ == 0 && GiroSlipSingleEmployeeOption[1]->isChecked();
    choice.GiroEmployeeNumber = choice.SingleGiroSlip ? ChosenNumber(GiroEmployeeCombo) : 0;
    choice.GiroDateBox = Text(GiroDateBox);
    choice.SetMaximum = type_ == 1 && MaxOption[1]->isChecked();
    choice.Maxbox = Text(Maxbox);
    choice.InColour = BankColourCheck->isChecked();
    const auto kind = type_ == 0 ? views::BankCardPrintout::GiroSlips : views::BankCardPrintout::SummarySheet;
    const auto stamp = StampNow();
    // The lambda holds choice by reference, so what KeepAgreedMaximum records in it is still there
    // should the document be drawn again.
    const bool printed = PrintChecked([&](common::PrintJob& job) {
        const bool ok =
            views::RunBankCardPrint(context_.Session, kind, choice, job, context_.Prompter, stamp);
        // The question over a maximum above 40 is asked once; its OK stands for the print.
        if (ok) views::KeepAgreedMaximum(choice);
        return ok;
    });
    if (printed) return;
    // A refused choice takes the keys to the control that needs it, a list dropped open.
    busy.Release();
    // The first gap found takes the focus: month, then employee, then maximum. A print that fails
    // for another cause leaves the focus alone.
    if (choice.MonthIndex < 0)
        Focus("BankCombo");
    else if (choice.SingleGiroSlip && choice.GiroEmployeeNumber == 0)
        Focus("GiroEmployeeCombo");
    else if (views::MaximumMissing(choice))
        Maxbox->setFocus();
}

// Works from the name in TransferBox and not from the month or group, so the summary describes the
// file at that path, whatever else the card shows.
void BankCard::PrintBankFileBtn_Click() {
    const auto stamp = StampNow();
    const std::string path = Text(TransferBox);
    PrintChecked([&](common::PrintJob& job) {
        return views::PrintBankFileReadBack(job, context_.Prompter, path, Format(),
                                            BankColourCheck->isChecked(), context_.Session.Practice, stamp);
    });
}

// Both print buttons pass through here, so the PDF tick is read when printing starts and applies
// to either.
bool BankCard::PrintChecked(const std::function<bool(common::PrintJob&)>& print) {
    return PrintCardDocument(context_, this, ToPdfCheck->isChecked(), print);
}

} // namespace printing::ui

#include "moc_BankCard.cpp"
