/*
 * Builds and runs the screen that puts an employee in the NHS pension scheme, in a stakeholder
 * scheme or in neither. The constructor builds both sets of frames, measures them and then calls
 * the click handler that fits record_.PensionScheme, so opening and clicking share one path.
 * NHSClicked and StakeholderClicked swap the frames, untick each other's box and fill the boxes
 * from record_. BoxLeft tidies what was typed, Entry gathers it, and OkPressed passes it to
 * RunPensionOk and puts the resulting record in the session. Handlers are called by hand after
 * setChecked, which sends no click signals.
 */
#include "employees/ui/Employee_PensionFrm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/LeavingDate.h"
#include "employees/ui/SubScreenSupport.h"
#include "store/Tables.h"

namespace employees::ui {

namespace {

// An option acts when it becomes the chosen one: pressing the chosen option again (its access key, a
// click or Space) leaves the box it governs as typed instead of filling it afresh from the record.
void ActOnNewChoice(QButtonGroup* group, QObject* owner, std::function<void(int)> act) {
    // Holds the id that was chosen before the press, shared by both lambdas. -1 is also what
    // checkedId() gives while nothing is chosen, so a first choice counts as new.
    auto before = std::make_shared<int>(-1);
    // Taken at the press, because by the time idClicked arrives the group has already moved to the
    // button clicked.
    QObject::connect(group, &QButtonGroup::idPressed, owner,
                     [group, before](int) { *before = group->checkedId(); });
    QObject::connect(group, &QButtonGroup::idClicked, owner, [before, act = std::move(act)](int id) {
        const int was = *before;
        *before = -1;
        // With option 1 chosen, pressing 1 again gives was = 1 and id = 1 and nothing runs;
        // pressing 0 gives id = 0, and act(0) runs.
        if (id != was) act(id);
    });
}

using common::ui::EntryBox;

// "####.00": two decimals without the leading zero of an amount under one.
QString WithoutLeadingZero(double value) {
    std::string text = common::FormatAmountText(value);
    // rfind with position 0 tests the start of the text alone, so 0.50 becomes .50 while 10.50
    // keeps its zero.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    return QString::fromStdString(text);
}

QString Amount(double value) {
    return QString::fromStdString(common::FormatAmountText(value));
}

// Values stand right-aligned in their boxes: numbers padded as an entry box pads them, texts and dates
// to the box's width; an empty box stays empty.
void ShowNumber(EntryBox* box, const QString& text) {
    common::ui::ShowPaddedNumber(box, text);
}
void ShowText(EntryBox* box, const QString& text) {
    if (text.trimmed().isEmpty())
        box->clear();
    else
        common::ui::ShowPadded(box, text);
}

EntryBox* MakeBox(const QString& name, QWidget* parent, int widthTwips) {
    auto* box = new EntryBox(parent);
    box->setObjectName(name);
    box->setFixedWidth(common::ui::TwipsToPixelsX(widthTwips, box));
    return box;
}

// The parent owns the button and the group merely refers to it. The id is the number the click
// handlers receive and, for the AVC and concurrency options, also the mode held in the record.
QRadioButton* MakeOption(const QString& caption, const QString& name, QWidget* parent, QButtonGroup* group,
                         int id) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    group->addButton(option, id);
    return option;
}

} // namespace

// The order matters: widgets first, then event filters and connections, then the width
// measurement, and last the state that fits the record. Filling earlier would use boxes, labels
// and options that do not exist yet.
Employee_PensionFrm::Employee_PensionFrm(const EmployeeScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), record_(link.Session.CurrentEmployee),
      agency_(link.Session.Practice.PensionAgency), basicRate_(link.Session.Tax.BasicRate) {
    link_.Prompter.SetOwner(this);
    setObjectName("Employee_PensionFrm");
    setWindowTitle("Pension Deductions");
    // close() also has the window deleted, so the handlers that call it do nothing more with the
    // screen afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* type = new QGroupBox("Type of Pension Scheme", this);
    auto* typeLayout = new QHBoxLayout(type);
    PensionCheck = new QCheckBox("&Include in the NHS pension scheme", type);
    PensionCheck->setObjectName("PensionCheck");
    StakeholderCheck = new QCheckBox("Include in Stakeholder Pension", type);
    StakeholderCheck->setObjectName("StakeholderCheck");
    typeLayout->addWidget(PensionCheck);
    typeLayout->addWidget(StakeholderCheck);

    const auto buttons = MakeScreenButtons(this, link_, objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    // The stakeholder scheme's fields have a section of their own: F1 and Help open it while its box is
    // ticked.
    const auto help = [this] {
        const QString topic =
            StakeholderCheck->isChecked() ? "Employee_PensionFrm_Stakeholder" : objectName();
        if (link_.OpenHelp)
            link_.OpenHelp(topic, this);
        else
            common::ui::OpenHelpTopic(topic, this);
    };
    if (Help->isEnabled()) {
        // Takes away any handler of this window already on Help's click before adding the new one;
        // with both in place one click would run two.
        disconnect(Help, &QPushButton::clicked, this, nullptr);
        connect(Help, &QPushButton::clicked, this, help);
        buttons.Keys->SetHelp(help);
    }

    // The NHS frames stand in two columns; the stakeholder frames take the left column's place, one under
    // another, each 60 twips below the frame above.
    auto* area = new QWidget(this);
    BuildNHSArea(area);
    BuildStakeholderArea(area);
    auto* columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (auto* column : {left, right})
        column->setSpacing(common::ui::TwipsToPixelsY(60, area));
    for (auto* frame : {PensionFrame, AdditionalFrame1})
        left->addWidget(frame);
    for (auto* frame : StakeholderFrame)
        left->addWidget(frame);
    left->addStretch(1);
    for (auto* frame : {AdditionalFrame2, ConcurrencyFrame})
        right->addWidget(frame);
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    // Each frame's rows close under its caption and above its lower edge.
    for (auto* frame : findChildren<QGroupBox*>())
        frame->layout()->setContentsMargins(
            common::ui::TwipsToPixelsX(135, frame), common::ui::TwipsToPixelsY(30, frame),
            common::ui::TwipsToPixelsX(135, frame), common::ui::TwipsToPixelsY(60, frame));

    PensionTip = new QLabel("Manual pages 30", this);
    PensionTip->setObjectName("PensionTip");
    PensionAdvice = new QLabel(this);
    PensionAdvice->setObjectName("PensionAdvice");
    PensionAdvice->setWordWrap(true);
    PensionAdvice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PensionAdvice->setMinimumHeight(common::ui::TwipsToPixelsY(600, PensionAdvice));
    buttons.Row->insertWidget(0, PensionTip);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(common::ui::TwipsToPixelsX(90, this), common::ui::TwipsToPixelsY(60, this),
                               common::ui::TwipsToPixelsX(90, this), common::ui::TwipsToPixelsY(60, this));
    layout->addWidget(type);
    layout->addWidget(area);
    layout->addWidget(PensionAdvice, 1);
    layout->addLayout(buttons.Row);
    // The list names PensionBox 0, 1, 2 and 4, the ones BuildNHSArea creates. A loop over the
    // whole array would also reach index 3, which gets no box here.
    for (auto* box : {PensionBox[0], PensionBox[1], PensionBox[2], PensionBox[4], ScottishBox,
                      AdditionalBox[0], AdditionalBox[1], ConcurrentBox[0], ConcurrentBox[1], Stakebox[0],
                      Stakebox[1], Stakebox[2], Stakebox[3], Stakebox[4]}) {
        box->SetCancelButton(Cancel);
        box->installEventFilter(this);
        // This loop has to come before MakeDateBox below, since the check set later is the one
        // PensionBox[1] is to keep.
        common::ui::SetLeaveCheck(box, [this, box](QWidget*) { return BoxLeft(box); });
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{PensionCheck, PartTimeOption[0], PartTimeOption[1],
                                         AdditionalOption[0], AdditionalOption[1], TaxCheck[0], TaxCheck[1]})
        w->installEventFilter(this);

    // clicked follows the user's clicks and not setChecked, so one scheme's handler can untick the
    // other's box without setting off a second round. Where the other handler is wanted, it is
    // called directly.
    connect(PensionCheck, &QCheckBox::clicked, this, &Employee_PensionFrm::NHSClicked);
    connect(StakeholderCheck, &QCheckBox::clicked, this, &Employee_PensionFrm::StakeholderClicked);
    // The joining date's own check in place of the one its neighbours share.
    common::ui::MakeDateBox(PensionBox[1], CalendarButton1, {this, PensionBox[2], &link_.Screen},
                            link_.Prompter);
    connect(OK, &QPushButton::clicked, this, &Employee_PensionFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Employee_PensionFrm::CancelPressed);

    common::ui::ApplyColourScheme(this, link_.Screen);
    // One width for both sets of frames, so the window keeps the place it opened at whichever is shown.
    ScottishLabel->show();
    // Shown for the measurement, so that the row with the employment number counts at its widest;
    // DisableNHSPensionScreen hides both again below.
    ScottishBox->show();
    int width = 0;
    // Hidden frames take no room in a layout, so each set is shown and measured in turn. With
    // minimum widths of, say, 620 and 580 the window is fixed at 620. Ending on true leaves the
    // NHS frames showing for an employee in no scheme.
    for (bool nhs : {false, true}) {
        ShowNHSFrames(nhs);
        // Measured afresh: the nested layouts and the frames' sizes are held from the last measure.
        for (auto* nested : findChildren<QLayout*>())
            nested->invalidate();
        for (auto* control : findChildren<QWidget*>())
            control->updateGeometry();
        width = std::max(width, layout->totalMinimumSize().width());
    }
    setFixedWidth(width);
    // Start from a blank, disabled NHS side; the branches below switch on what the record calls
    // for. NHSClicked asks its change-of-scheme question for a record with scheme 2 and
    // StakeholderClicked for one with scheme 1, so neither comes up on opening.
    DisableNHSPensionScreen();
    if (record_.PensionScheme == 2) {
        StakeholderCheck->setChecked(true);
        StakeholderClicked(true);
    } else if (record_.PensionScheme == 1) {
        PensionCheck->setChecked(true);
        NHSClicked(true);
        PensionBox[0]->setFocus();
    } else {
        PensionCheck->setFocus();
    }
}

void Employee_PensionFrm::BuildNHSArea(QWidget* area) {
    PensionFrame = new QGroupBox("NHS Pension Scheme  -  Basic Details", area);
    PensionFrame->setObjectName("PensionFrame");
    auto* g = new QGridLayout(PensionFrame);
    SBLabel = new QLabel("SD", PensionFrame);
    SBLabel->setObjectName("SBLabel");
    PensionBox[0] = MakeBox("PensionBox0", PensionFrame, 1300);
    auto* superLabel = common::ui::Caption("&Superannuation number", PensionBox[0], PensionFrame);
    ScottishBox = MakeBox("ScottishBox", PensionFrame, 800);
    ScottishLabel = common::ui::Caption("Employment &Number", ScottishBox, PensionFrame);
    ScottishLabel->setObjectName("ScottishLabel");
    PensionBox[1] = MakeBox("PensionBox1", PensionFrame, 1290);
    PensionBox[1]->SetKind(EntryBox::Kind::Date);
    auto* dateLabel = common::ui::Caption("&Date started in pension scheme", PensionBox[1], PensionFrame);
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", PensionFrame);
    PensionBox[2] = MakeBox("PensionBox2", PensionFrame, 800);
    auto* rateLabel = common::ui::Caption("Employee basic &contribution rate", PensionBox[2], PensionFrame);
    // The groups are kept in members because ClearOptions works on a group, and Entry reads the
    // chosen ids from avcGroup_ and concurrencyGroup_.
    partTimeGroup_ = new QButtonGroup(this);
    PartTimeOption[0] = MakeOption("&Full Time", "PartTimeOption0", PensionFrame, partTimeGroup_, 0);
    PartTimeOption[1] = MakeOption("&Part Time", "PartTimeOption1", PensionFrame, partTimeGroup_, 1);
    PensionBox[4] = MakeBox("PensionBox4", PensionFrame, 800);
    hoursLabel_ = common::ui::Caption("Number of &hours per week in whole time equivalent job", PensionBox[4],
                                      PensionFrame);
    g->addWidget(SBLabel, 0, 0);
    g->addWidget(superLabel, 0, 1);
    g->addWidget(PensionBox[0], 0, 2);
    g->addWidget(ScottishLabel, 0, 3);
    g->addWidget(ScottishBox, 0, 4);
    g->addWidget(dateLabel, 1, 1);
    g->addLayout(common::ui::DateBoxWithCalendarButton(PensionBox[1], CalendarButton1, 1290, 25), 1, 2, 1, 2);
    g->addWidget(rateLabel, 2, 1);
    g->addWidget(PensionBox[2], 2, 2);
    g->addWidget(new QLabel("%", PensionFrame), 2, 3);
    g->addWidget(PartTimeOption[0], 3, 1);
    g->addWidget(PartTimeOption[1], 4, 1);
    // The hours caption wraps to the width of the captions above it, leaving room beside the
    // superannuation number for the employment number.
    hoursLabel_->setWordWrap(true);
    hoursLabel_->setFixedWidth(std::max(
        {superLabel->sizeHint().width(), dateLabel->sizeHint().width(), rateLabel->sizeHint().width()}));
    // heightForWidth needs the final width, so this has to follow setFixedWidth.
    hoursLabel_->setMinimumHeight(hoursLabel_->heightForWidth(hoursLabel_->width()));
    g->addWidget(hoursLabel_, 5, 1);
    g->addWidget(PensionBox[4], 5, 2);
    g->addWidget(new QLabel("hrs", PensionFrame), 5, 3);
    g->setColumnStretch(5, 1); // spare width past the boxes, keeping each caption by its box
    ActOnNewChoice(partTimeGroup_, this, [this](int id) { PartTimeChosen(id, false); });

    AdditionalFrame1 = new QGroupBox("NHS Pension Scheme - Added years", area);
    AdditionalFrame1->setObjectName("AdditionalFrame1");
    auto* a1 = new QGridLayout(AdditionalFrame1);
    AdditionalBox[0] = MakeBox("AdditionalBox0", AdditionalFrame1, 800);
    auto* addedLabel = common::ui::Caption("E&xtra rate for added years", AdditionalBox[0], AdditionalFrame1);
    a1->addWidget(new QLabel("(often called NHS AVC scheme)", AdditionalFrame1), 0, 0);
    a1->addWidget(addedLabel, 0, 1);
    a1->addWidget(AdditionalBox[0], 0, 2);
    a1->addWidget(new QLabel("%", AdditionalFrame1), 0, 3);
    a1->setColumnStretch(4, 1);

    AdditionalFrame2 = new QGroupBox("Group AVC Scheme ", area);
    AdditionalFrame2->setObjectName("AdditionalFrame2");
    auto* a2 = new QGridLayout(AdditionalFrame2);
    avcGroup_ = new QButtonGroup(this);
    // The AVC options take M and A: F and P already reach "Full Time" and "Part Time" above them.
    const char* avcCaptions[3] = {"No A&VC", "AVC as fixed &monthly payment", "&AVC as percentage of salary"};
    // The button id, the array index and the grid row are the same number, and
    // record_.GroupAVCMode uses it too: 0 none, 1 fixed amount, 2 percentage.
    for (int i = 0; i < 3; ++i) {
        AdditionalOption[static_cast<size_t>(i)] =
            MakeOption(avcCaptions[i], QString("AdditionalOption%1").arg(i), AdditionalFrame2, avcGroup_, i);
        a2->addWidget(AdditionalOption[static_cast<size_t>(i)], i, 0);
    }
    // The two signs stand either side of one box, which holds an amount or a rate; AVCOptionChosen
    // shows the sign that fits.
    AVCPound = new QLabel("\u00A3", AdditionalFrame2);
    AVCPercent = new QLabel("%", AdditionalFrame2);
    AdditionalBox[1] = MakeBox("AdditionalBox1", AdditionalFrame2, 900);
    AVCCombo = new QComboBox(AdditionalFrame2);
    AVCCombo->setObjectName("AVCCombo");
    // The order of AVCProviders matters to stored records: their provider number is read as the
    // list position plus one, so moving an entry would change which provider they show.
    for (const char* provider : AVCProviders)
        AVCCombo->addItem(provider);
    a2->addWidget(AVCPound, 1, 1);
    a2->addWidget(AdditionalBox[1], 1, 2);
    a2->addWidget(AVCPercent, 1, 3);
    AVCSchemeLabel = new QLabel("Scheme", AdditionalFrame2);
    AVCSchemeLabel->setObjectName("AVCSchemeLabel");
    a2->addWidget(AVCSchemeLabel, 0, 4);
    a2->addWidget(AVCCombo, 1, 4);
    a2->setColumnStretch(5, 1);
    ActOnNewChoice(avcGroup_, this, [this](int id) { AVCOptionChosen(id); });
    // activated fires for the user's own selection and not for setCurrentIndex, so filling the
    // combo from the record does not set this off.
    connect(AVCCombo, &QComboBox::activated, this,
            [this] { common::ui::MoveOnFromChoice(AVCCombo, AdditionalBox[1]); });

    ConcurrencyFrame = new QGroupBox("Concurrent Stakeholder Contributions", area);
    ConcurrencyFrame->setObjectName("ConcurrencyFrame");
    auto* c = new QGridLayout(ConcurrencyFrame);
    concurrencyGroup_ = new QButtonGroup(this);
    const char* concurrencyCaptions[3] = {"No concurrent stakeholder Scheme",
                                          "Standard Life concurrent Stakeholder scheme",
                                          "Prudential concurrent Stakeholder scheme."};
    for (int i = 0; i < 3; ++i) {
        ConcurrencyOption[static_cast<size_t>(i)] =
            MakeOption(concurrencyCaptions[i], QString("ConcurrencyOption%1").arg(i), ConcurrencyFrame,
                       concurrencyGroup_, i);
        c->addWidget(ConcurrencyOption[static_cast<size_t>(i)], i, 0, 1, 3);
    }
    // Box 0 holds the gross and box 1 the net. Each is worked out from the other with basicRate_,
    // and Entry passes on the net alone.
    ConcurrentBox[0] = MakeBox("ConcurrentBox0", ConcurrencyFrame, 900);
    ConcurrentBox[1] = MakeBox("ConcurrentBox1", ConcurrencyFrame, 900);
    ConcurrentGrossLabel = new QLabel("Gross monthly deduction (before tax)", ConcurrencyFrame);
    ConcurrentGrossLabel->setObjectName("ConcurrentGrossLabel");
    ConcurrentNetLabel = new QLabel("Net amount sent to Standard Life", ConcurrencyFrame);
    ConcurrentNetLabel->setObjectName("ConcurrentNetLabel");
    for (size_t i = 0; i < ConcurrentPound.size(); ++i) {
        ConcurrentPound[i] = new QLabel("\u00A3", ConcurrencyFrame);
        ConcurrentPound[i]->setObjectName(QString("ConcurrentPound%1").arg(i));
    }
    // The gross and the net under the options, each with its sign beside its box.
    c->addWidget(ConcurrentGrossLabel, 3, 0);
    c->addWidget(ConcurrentPound[0], 3, 1);
    c->addWidget(ConcurrentBox[0], 3, 2);
    c->addWidget(ConcurrentNetLabel, 4, 0);
    c->addWidget(ConcurrentPound[1], 4, 1);
    c->addWidget(ConcurrentBox[1], 4, 2);
    c->setColumnStretch(3, 1);
    ActOnNewChoice(concurrencyGroup_, this, [this](int id) { ConcurrencyChosen(id); });
}

// The boxes are made before the payment frames because build places them by index: 0 company, 1
// reference, 2 employee payment, 3 employer payment, 4 SCON. They start as children of area, and
// the layouts move them into their frames.
void Employee_PensionFrm::BuildStakeholderArea(QWidget* area) {
    StakeholderFrame[0] = new QGroupBox("Stakeholder Pension Details", area);
    StakeholderFrame[0]->setObjectName("StakeholderFrame1");
    auto* s1 = new QGridLayout(StakeholderFrame[0]);
    const int widths[5] = {3600, 2400, 1300, 1300, 1300};
    for (int i = 0; i < 5; ++i)
        Stakebox[static_cast<size_t>(i)] = MakeBox(QString("Stakebox%1").arg(i), area, widths[i]);
    // The company and the reference show all the characters they keep (30 and 20).
    for (const auto& [index, length] : {std::pair{0, 30}, std::pair{1, 20}}) {
        auto* box = Stakebox[static_cast<size_t>(index)];
        // minimumWidth() is the width MakeBox fixed, so max can widen the box but not narrow it.
        box->setFixedWidth(std::max(box->minimumWidth(), common::ui::BoxWidthFor(box, QString(length, 'W'))));
    }
    s1->addWidget(new QLabel("Name of Pension Company", StakeholderFrame[0]), 0, 0);
    s1->addWidget(Stakebox[0], 0, 1);
    s1->addWidget(new QLabel("Employee Reference Number", StakeholderFrame[0]), 1, 0);
    s1->addWidget(Stakebox[1], 1, 1);
    s1->addWidget(new QLabel("SCON - Scheme contracted-out number", StakeholderFrame[0]), 2, 0);
    auto* scon = new QHBoxLayout;
    scon->addWidget(Stakebox[4]);
    scon->addWidget(new QLabel("(only if a contracted-out scheme)", StakeholderFrame[0]));
    scon->addStretch(1);
    s1->addLayout(scon, 2, 1);
    s1->setColumnStretch(2, 1);

    // Builds one payment frame, for the employee (index 1) or the employer (index 2). Index 1 uses
    // StakeholderFrame[1], PaymentLabel[0] and Stakebox[2]; index 2 uses StakeholderFrame[2],
    // PaymentLabel[1] and Stakebox[3]. The button arrays and the percentage frame come in by
    // reference, so the members themselves are set.
    auto build = [&](int index, const char* title, std::array<QRadioButton*, 2>& option,
                     std::array<QRadioButton*, 2>& percentage, QGroupBox*& percentFrame,
                     const QString& prefix) {
        auto* frame = new QGroupBox(title, area);
        frame->setObjectName(QString("StakeholderFrame%1").arg(index + 1));
        StakeholderFrame[static_cast<size_t>(index)] = frame;
        auto* g = new QGridLayout(frame);
        auto* optionGroup = new QButtonGroup(this);
        option[0] = MakeOption("Percentage of salary", prefix + "Option0", frame, optionGroup, 0);
        option[1] = MakeOption("Fixed monthly payment", prefix + "Option1", frame, optionGroup, 1);
        percentFrame = new QGroupBox("Percentage", frame);
        auto* p = new QVBoxLayout(percentFrame);
        // A second group, so that choosing the basis of a percentage does not undo the choice
        // between percentage and fixed payment.
        auto* percentGroup = new QButtonGroup(this);
        percentage[0] = MakeOption("Based on BASIC monthly salary", prefix + "PercentageOption0",
                                   percentFrame, percentGroup, 0);
        percentage[1] = MakeOption("Based on gross monthly payment (incl O/T etc)",
                                   prefix + "PercentageOption1", percentFrame, percentGroup, 1);
        p->addWidget(percentage[0]);
        p->addWidget(percentage[1]);
        auto* payment = new QLabel("Payment", frame);
        // Wide enough for either caption, so choosing an option does not resize the window.
        const int paymentWidth = payment->sizeHint().width();
        payment->setText("     Percent");
        payment->setMinimumWidth(std::max(paymentWidth, payment->sizeHint().width()));
        PaymentLabel[static_cast<size_t>(index - 1)] = payment;
        auto* box = Stakebox[static_cast<size_t>(index + 1)];
        g->addWidget(option[0], 0, 0);
        g->addWidget(option[1], 1, 0);
        g->addWidget(percentFrame, 0, 1, 2, 1);
        auto* pound = new QLabel("\u00A3", frame);
        auto* percent = new QLabel("%", frame);
        // One sign is visible at a time. Keeping the hidden one's space stops the box from
        // shifting when the option changes.
        for (QLabel* sign : {pound, percent}) {
            QSizePolicy policy = sign->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            sign->setSizePolicy(policy);
        }
        g->addWidget(payment, 0, 2);
        g->addWidget(pound, 0, 3);
        g->addWidget(box, 0, 4);
        g->addWidget(percent, 0, 5);
        g->setColumnStretch(7, 1); // spare width goes past the box, keeping its sign beside it
        // Holds the addresses of the member arrays, which live as long as the screen, and copies
        // of the widget pointers. Those copies would not follow a later assignment, so this comes
        // after the widgets are made.
        ContributionControls controls{&option, &percentage, percentFrame, payment, pound, percent, box};
        (index == 1 ? employee_ : employer_) = controls;
        // index is captured by value because build and its parameters are gone when the click
        // comes. ActOnNewChoice is not used here: ContributionChosen leaves the number in the box
        // alone, even when the chosen option is pressed again.
        connect(optionGroup, &QButtonGroup::idClicked, this,
                [this, index](int id) { ContributionChosen(index == 1 ? employee_ : employer_, id == 1); });
        return g;
    };
    auto* g2 = build(1, "Employee Penson Payments", EmployeeOption, EmployeePercentageOption,
                     employeePercentFrame_, "Employee");
    // Needs StakeholderFrame[1], so it has to follow the first build. It goes in column 6 of the
    // grid that build returned, between the per cent sign and the stretching column 7.
    auto* tax = new QGroupBox("Tax", StakeholderFrame[1]);
    auto* taxLayout = new QVBoxLayout(tax);
    auto* taxGroup = new QButtonGroup(this);
    TaxCheck[0] = MakeOption("Tax gross (normal)", "TaxCheck0", tax, taxGroup, 0);
    TaxCheck[1] = MakeOption("Tax net", "TaxCheck1", tax, taxGroup, 1);
    taxLayout->addWidget(TaxCheck[0]);
    taxLayout->addWidget(TaxCheck[1]);
    g2->addWidget(tax, 0, 6, 2, 1);
    build(2, "Employer Penson Payments", EmployerOption, EmployerPercentageOption, employerPercentFrame_,
          "Employer");
}

// An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted while the
// buttons are unchecked and then put back. From then on checkedId() gives -1 until a new choice.
void Employee_PensionFrm::ClearOptions(QButtonGroup* group) {
    group->setExclusive(false);
    for (auto* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

void Employee_PensionFrm::Choose(std::array<QRadioButton*, 2>& options, int which) {
    options[static_cast<size_t>(which)]->setChecked(true);
}

// Puts the NHS side into its unused state. The constructor starts from it, and both scheme
// handlers use it when the NHS scheme is left. It changes controls and not record_, so FillNHS can
// bring the values back.
void Employee_PensionFrm::DisableNHSPensionScreen() {
    for (auto* box :
         {PensionBox[0], PensionBox[1], PensionBox[2], PensionBox[4], AdditionalBox[0], AdditionalBox[1]})
        SetBoxInUse(box, false, link_);
    SBLabel->hide();
    ScottishLabel->hide();
    ScottishBox->hide();
    CalendarButton1->hide();
    ClearOptions(partTimeGroup_);
    ClearOptions(avcGroup_);
    AVCPound->hide();
    AVCPercent->hide();
    AVCCombo->setCurrentIndex(-1);
    for (auto* frame : {PensionFrame, AdditionalFrame1, AdditionalFrame2})
        frame->setEnabled(false);
    // setChecked does not run ConcurrencyChosen, so the two amount boxes are taken out of use by
    // hand below.
    ConcurrencyOption[0]->setChecked(true);
    ConcurrencyFrame->setEnabled(false);
    SetBoxInUse(ConcurrentBox[0], false, link_);
    SetBoxInUse(ConcurrentBox[1], false, link_);
}

// One set is shown exactly when the other is hidden. StakeholderClicked hides ConcurrencyFrame
// again after its call, and the next call with true brings it back.
void Employee_PensionFrm::ShowNHSFrames(bool show) {
    for (auto* frame : {PensionFrame, AdditionalFrame1, AdditionalFrame2, ConcurrencyFrame})
        frame->setVisible(show);
    for (auto* frame : StakeholderFrame)
        frame->setVisible(!show);
    // The stakeholder frames need a taller window than the NHS frames.
    setFixedHeight(common::ui::TwipsToPixelsY((show ? 6500 : 6930) + link_.Screen.TitleBarAllowance, this));
}

// Runs for the user's click and for the constructor's call. The questions come before the frames
// or record_ change, so a refusal needs little more than putting the ticks back.
void Employee_PensionFrm::NHSClicked(bool ticked) {
    if (busy_) return;
    PensionTip->setText("Manual page 30");
    if (!ticked && !StakeholderCheck->isChecked()) {
        // Cancel on the reminder keeps the employee in the scheme: this screen closes storing nothing,
        // and the employee screen keeps its edits and what an earlier OK flagged, so the summary can be
        // printed first.
        if (LeaversSummaryReminder().Ask(link_.Prompter, platform::Buttons::OkCancel, platform::Answer::Ok) ==
            platform::Answer::Cancel) {
            // close() and not CancelPressed, which would set DetailsChanged to 0 and so lose what
            // an earlier OK flagged.
            close();
            return;
        }
    }
    if (ticked && record_.PensionScheme == 2) {
        if (StakeholderToNHSQuestion().Ask(link_.Prompter, platform::Buttons::YesNo, platform::Answer::No) ==
            platform::Answer::No) {
            // The click has already ticked the NHS box, so both ticks are put back.
            // StakeholderClicked(true) then refills the stakeholder frames from the record; its
            // own question is for records with scheme 1, so it asks nothing here.
            PensionCheck->setChecked(false);
            StakeholderCheck->setChecked(true);
            StakeholderClicked(true);
            return;
        }
    }
    if (!ticked) {
        DisableNHSPensionScreen();
        return;
    }
    // This has to come before the NHS frames are switched on: unless the record is an NHS one,
    // StakeholderClicked(false) hides ConcurrencyFrame and disables the NHS side. The lines below
    // show and enable them again.
    if (StakeholderCheck->isChecked()) {
        StakeholderCheck->setChecked(false);
        StakeholderClicked(false);
    }
    ShowNHSFrames(true);
    for (auto* frame : {PensionFrame, AdditionalFrame1, AdditionalFrame2, ConcurrencyFrame})
        frame->setEnabled(true);
    // All six boxes go into use here; FillNHS then takes out those the record's options do not
    // need, such as the hours for full time.
    for (auto* box :
         {PensionBox[0], PensionBox[1], PensionBox[2], PensionBox[4], AdditionalBox[0], AdditionalBox[1]})
        SetBoxInUse(box, true, link_);
    CalendarButton1->show();
    // agency_ 1 shows SD and another value SB. Below, agency_ 2 alone brings up the employment
    // number and disables the AVC percentage option.
    SBLabel->setText(agency_ == 1 ? "SD" : "SB");
    SBLabel->show();
    ScottishLabel->setVisible(agency_ == 2);
    ScottishBox->setVisible(agency_ == 2);
    SetBoxInUse(ScottishBox, agency_ == 2, link_);
    AdditionalOption[2]->setEnabled(agency_ != 2);
    FillNHS();
}

// Shows record_ in the NHS frames. Each option is set with setChecked and its handler then called
// directly, because ActOnNewChoice listens for presses and clicks.
void Employee_PensionFrm::FillNHS() {
    // While this is set, both scheme handlers return at once. A return added before the reset at
    // the end would leave them ignoring clicks.
    busy_ = true;
    ShowText(PensionBox[0], ScreenText(record_.SuperannuationNumber.Trimmed()));
    // A stored date that cannot be parsed gives an empty box rather than the raw text.
    const auto joined = common::ParseDate(record_.PensionJoinDate.Trimmed());
    ShowText(PensionBox[1], joined ? QString::fromStdString(common::FormatDate(*joined)) : QString());
    ShowNumber(PensionBox[2], Amount(record_.NHSContributionRate));
    if (agency_ == 2) ShowText(ScottishBox, ScreenText(record_.ScottishEmploymentNumber.Trimmed()));
    const int partTime = record_.NHSPartTime != 0 ? 1 : 0;
    PartTimeOption[static_cast<size_t>(partTime)]->setChecked(true);
    PartTimeChosen(partTime, true);
    ShowNumber(AdditionalBox[0], Amount(record_.AddedYearsRate));
    // A mode outside 0 to 2 counts as 0, so a stored 7 selects the first option instead of
    // indexing past the third. The concurrency mode below is limited in the same way.
    const int avc = record_.GroupAVCMode >= 0 && record_.GroupAVCMode <= 2 ? record_.GroupAVCMode : 0;
    AdditionalOption[static_cast<size_t>(avc)]->setChecked(true);
    AVCOptionChosen(avc);
    ConcurrencyFrame->setEnabled(true);
    const int concurrent = record_.ConcurrentStakeholderMode >= 0 && record_.ConcurrentStakeholderMode <= 2
                               ? record_.ConcurrentStakeholderMode
                               : 0;
    ConcurrencyOption[static_cast<size_t>(concurrent)]->setChecked(true);
    ConcurrencyChosen(concurrent);
    busy_ = false;
}

// Full time takes the hours box out of use; part time fills it from the record. For 0.5 hours,
// loading shows 0.50 and a fresh choice by the user shows .50.
void Employee_PensionFrm::PartTimeChosen(int option, bool loading) {
    const bool partTime = option == 1;
    hoursLabel_->setEnabled(partTime);
    SetBoxInUse(PensionBox[4], partTime, link_);
    if (partTime)
        ShowNumber(PensionBox[4],
                   loading ? Amount(record_.WholeTimeHours) : WithoutLeadingZero(record_.WholeTimeHours));
}

// One box serves both kinds of value, so moving between options 1 and 2 replaces what was typed
// with the record's amount or percentage.
void Employee_PensionFrm::AVCOptionChosen(int option) {
    AVCPound->setVisible(option == 1);
    AVCPercent->setVisible(option == 2);
    SetBoxInUse(AdditionalBox[1], option != 0, link_);
    AVCCombo->setEnabled(option != 0);
    AVCSchemeLabel->setEnabled(option != 0);
    if (option == 0) {
        AVCCombo->setCurrentIndex(-1);
    } else {
        ShowNumber(AdditionalBox[1], Amount(option == 1 ? record_.GroupAVCAmount : record_.GroupAVCPercent));
        // Provider 3 selects list index 2; a number outside 1 to 4 leaves the combo without a
        // choice.
        AVCCombo->setCurrentIndex(record_.GroupAVCProvider >= 1 && record_.GroupAVCProvider <= 4
                                      ? record_.GroupAVCProvider - 1
                                      : -1);
    }
}

// The net comes from the record and the gross is derived from it, with the same function BoxLeft
// uses for a typed net, so loaded and typed pairs agree.
void Employee_PensionFrm::ConcurrencyChosen(int option) {
    const bool inUse = option == 1 || option == 2;
    SetBoxInUse(ConcurrentBox[0], inUse, link_);
    SetBoxInUse(ConcurrentBox[1], inUse, link_);
    for (QLabel* label : {ConcurrentGrossLabel, ConcurrentNetLabel, ConcurrentPound[0], ConcurrentPound[1]})
        label->setEnabled(inUse);
    if (inUse) {
        ConcurrentNetLabel->setText(option == 1 ? "Net amount sent to Standard Life"
                                                : "Net amount sent to Prudential");
        const double net = record_.ConcurrentStakeholderAmount;
        ShowNumber(ConcurrentBox[1], Amount(net));
        ShowNumber(ConcurrentBox[0], Amount(ConcurrentGrossFromNet(net, basicRate_)));
    }
}

void Employee_PensionFrm::StakeholderClicked(bool ticked) {
    if (busy_) return;
    if (!ticked) {
        PensionTip->setText("Manual page 30");
        // For an NHS record nothing but the tip changes here. When the call comes from NHSClicked,
        // that method goes on to show and fill the NHS frames itself.
        if (record_.PensionScheme == 1) return;
        ShowNHSFrames(true);
        ConcurrencyFrame->hide();
        DisableNHSPensionScreen();
        // record_ is what a later FillStakeholder reads and what OkPressed hands to RunPensionOk,
        // so both work from its state after this call.
        DropStakeholderEntry(record_);
        return;
    }
    if (record_.PensionScheme == 1 &&
        NHSToStakeholderQuestion().Ask(link_.Prompter, platform::Buttons::YesNo, platform::Answer::No) ==
            platform::Answer::No) {
        // Undoing the tick is enough, as the NHS frames have not been touched yet.
        StakeholderCheck->setChecked(false);
        return;
    }
    // setChecked does not run NHSClicked, so the leavers' summary reminder asked there does not
    // come up on this path, and the NHS side is cleared directly.
    if (PensionCheck->isChecked()) {
        PensionCheck->setChecked(false);
        DisableNHSPensionScreen();
    }
    PensionTip->setText("Manual page 33");
    ShowNHSFrames(false);
    FillStakeholder();
}

// A record already in a stakeholder scheme is shown as stored. Otherwise both payments start as
// 0.00 per cent of basic salary with tax on the gross, and the focus goes to the company box.
void Employee_PensionFrm::FillStakeholder() {
    if (record_.PensionScheme == 2) {
        ShowText(Stakebox[0], ScreenText(record_.StakeholderCompany.Trimmed()));
        ShowText(Stakebox[1], ScreenText(record_.StakeholderReference.Trimmed()));
        ShowText(Stakebox[4], ScreenText(record_.StakeholderSCON.Trimmed()));
        // Mode 0 is a fixed amount, 1 a percentage of basic salary and 2 a percentage of gross
        // pay. With mode 2 and 5 per cent, Option[0] and Percentage[1] are chosen and the box
        // shows 5.00; another mode leaves the controls as they are.
        auto fill = [&](const ContributionControls& c, int mode, float percent, float amount) {
            if (mode == 0) {
                Choose(*c.Option, 1);
                ContributionChosen(c, true);
                ShowNumber(c.Box, Amount(amount));
            } else if (mode == 1 || mode == 2) {
                Choose(*c.Option, 0);
                ContributionChosen(c, false);
                // Has to follow ContributionChosen, which selects the basic-salary basis whenever
                // it is called for a percentage and would undo mode 2.
                Choose(*c.Percentage, mode - 1);
                ShowNumber(c.Box, Amount(percent));
            }
        };
        fill(employee_, record_.StakeholderEmployeeMode, record_.StakeholderEmployeePercent,
             record_.StakeholderEmployeeAmount);
        fill(employer_, record_.StakeholderEmployerMode, record_.StakeholderEmployerPercent,
             record_.StakeholderEmployerAmount);
        TaxCheck[record_.StakeholderTaxAfterPension != 0 ? 1 : 0]->setChecked(true);
        return;
    }
    Stakebox[0]->clear();
    Stakebox[1]->clear();
    for (const auto* c : {&employee_, &employer_}) {
        Choose(*c->Option, 0);
        ContributionChosen(*c, false);
        ShowNumber(c->Box, "0.00");
    }
    TaxCheck[0]->setChecked(true);
    Stakebox[0]->setFocus();
}

// Sets the caption, sign and basis to suit the option but leaves the box's number alone, so
// FillStakeholder writes the value itself. A percentage starts on the basic-salary basis; a fixed
// payment has none.
void Employee_PensionFrm::ContributionChosen(const ContributionControls& c, bool fixed) {
    c.Payment->setText(fixed ? "Payment" : "     Percent");
    c.Pound->setVisible(fixed);
    c.Percent->setVisible(!fixed);
    c.PercentFrame->setEnabled(!fixed);
    if (fixed) {
        for (auto* option : *c.Percentage) {
            option->group()->setExclusive(false);
            option->setChecked(false);
            option->group()->setExclusive(true);
        }
    } else {
        Choose(*c.Percentage, 0);
    }
}

// Rewrites a box in its display form when the user leaves it. It returns true on each path, so it
// does not hold the user in the box; an entry is turned down later, through RunPensionOk.
bool Employee_PensionFrm::BoxLeft(EntryBox* box) {
    // An empty box stays empty instead of becoming a zero amount, and emptying the gross or the
    // net leaves its partner as it was.
    if (store::Trim(RecordText(box->text())).empty()) return true;
    const double value = box->Amount();
    // The contribution rate and the hours drop the leading zero, so a typed 0.5 becomes .50; the
    // other amounts keep it and show 0.50.
    if (box == PensionBox[2] || box == PensionBox[4]) {
        ShowNumber(box, WithoutLeadingZero(value));
    } else if (box == ConcurrentBox[0]) {
        ShowNumber(box, Amount(value));
        // A typed gross sets the net here, and a typed net sets the gross below, so the last box
        // edited decides the pair.
        ShowNumber(ConcurrentBox[1], Amount(ConcurrentNetFromGross(value, basicRate_)));
    } else if (box == ConcurrentBox[1]) {
        ShowNumber(box, Amount(value));
        ShowNumber(ConcurrentBox[0], Amount(ConcurrentGrossFromNet(value, basicRate_)));
    } else if (box == AdditionalBox[0] || box == AdditionalBox[1] || box == Stakebox[2] ||
               box == Stakebox[3]) {
        ShowNumber(box, Amount(value));
    } else {
        // Texts trimmed, the stakeholder texts cut to their stored widths; the superannuation and
        // employment numbers too (keeping their last characters, as they are stored), so that what
        // shows is what is stored.
        int width = 0;
        if (box == Stakebox[0]) width = 30;
        if (box == Stakebox[1]) width = 20;
        if (box == Stakebox[4]) width = 9;
        if (box == PensionBox[0]) width = 10;
        if (box == ScottishBox) width = 5;
        std::string text = store::Trim(RecordText(box->text()));
        // The 12-character superannuation number 123456789012 keeps its last 10, 3456789012, while
        // a company of 34 characters keeps its first 30. A width of 0 means no cut.
        if (width > 0 && static_cast<int>(text.size()) > width) {
            const bool number = box == PensionBox[0] || box == ScottishBox;
            text = number ? text.substr(text.size() - static_cast<size_t>(width))
                          : text.substr(0, static_cast<size_t>(width));
        }
        ShowText(box, ScreenText(text));
    }
    return true;
}

// Reads the controls as they stand, hidden and disabled ones included, and judges nothing. The NHS
// and Stakeholder flags go along to tell which scheme is ticked.
PensionEntry Employee_PensionFrm::Entry() const {
    PensionEntry e;
    e.NHS = PensionCheck->isChecked();
    e.Stakeholder = StakeholderCheck->isChecked();
    // The text in NICodeBox comes first when the link has that box. Without it the record's
    // category is turned into its letter, and a category outside 1 to 11 gives an empty code.
    e.NICode = link_.NICodeBox ? RecordText(link_.NICodeBox->text())
                               : (record_.NICategory >= 1 && record_.NICategory <= 11
                                      ? std::string(1, store::NITableLetter(record_.NICategory))
                                      : std::string());
    e.SuperannuationNumber = RecordText(PensionBox[0]->text());
    e.EmploymentNumber = RecordText(ScottishBox->text());
    e.JoinDate = RecordText(PensionBox[1]->text());
    e.ContributionRate = PensionBox[2]->Amount();
    // Read as not Full Time, so it is also true while neither option is chosen, the state
    // DisableNHSPensionScreen leaves.
    e.PartTime = !PartTimeOption[0]->isChecked();
    e.WholeTimeHours = PensionBox[4]->Amount();
    e.AddedYearsRate = AdditionalBox[0]->Amount();
    // checkedId() is -1 after ClearOptions, which is passed on as 0, no AVC.
    e.AVCOption = avcGroup_->checkedId() < 0 ? 0 : avcGroup_->checkedId();
    e.AVCValue = AdditionalBox[1]->Amount();
    e.AVCProviderPosition = AVCCombo->currentIndex();
    e.ConcurrentOption = concurrencyGroup_->checkedId() < 0 ? 0 : concurrencyGroup_->checkedId();
    e.ConcurrentNet = ConcurrentBox[1]->Amount();
    e.Company = RecordText(Stakebox[0]->text());
    e.Reference = RecordText(Stakebox[1]->text());
    e.SCON = RecordText(Stakebox[4]->text());
    auto contribution = [](const ContributionControls& c) {
        StakeholderContribution s;
        s.Percentage = (*c.Option)[0]->isChecked();
        s.Fixed = (*c.Option)[1]->isChecked();
        // 1 is basic, 2 gross and 0 neither, the numbers FillStakeholder reads as percentage
        // modes. A fixed payment gives 0, because ContributionChosen clears both buttons.
        s.PercentBasis = (*c.Percentage)[0]->isChecked() ? 1 : (*c.Percentage)[1]->isChecked() ? 2 : 0;
        s.Value = c.Box->Amount();
        return s;
    };
    e.EmployeeContribution = contribution(employee_);
    e.EmployerContribution = contribution(employer_);
    e.TaxNet = !TaxCheck[0]->isChecked();
    return e;
}

// RunPensionOk either returns a record to store or names the control to go back to. Until it
// reports Stored, this method leaves the session, the button and DetailsChanged as they are and
// keeps the screen open.
void Employee_PensionFrm::OkPressed() {
    const auto out = RunPensionOk(Entry(), record_, agency_, link_.Prompter);
    if (!out.Stored) {
        QWidget* focus = nullptr;
        switch (out.Focus) {
        case PensionFocus::Company:
            focus = Stakebox[0];
            break;
        case PensionFocus::Reference:
            focus = Stakebox[1];
            break;
        case PensionFocus::EmployeePayment:
            focus = Stakebox[2];
            break;
        case PensionFocus::EmployerPayment:
            focus = Stakebox[3];
            break;
        case PensionFocus::SCON:
            focus = Stakebox[4];
            break;
        case PensionFocus::WholeTimeHours:
            focus = PensionBox[4];
            break;
        case PensionFocus::AVCScheme:
            focus = AVCCombo;
            break;
        case PensionFocus::None:
            break;
        }
        // PensionFocus::None leaves the pointer null, and the focus then stays where it is.
        if (focus) focus->setFocus();
        return;
    }
    // The result replaces the session's current employee, which the constructor reads when the
    // screen is opened again.
    link_.Session.CurrentEmployee = out.Record;
    // -1 stands for yes and 0 for no, here and in DetailsChanged below.
    common::ui::SetButtonTick(link_.Button, out.SchemeChosen ? -1 : 0);
    if (link_.Button) link_.Button->setEnabled(true);
    if (link_.DetailsChanged) *link_.DetailsChanged = -1;
    close();
}

void Employee_PensionFrm::CancelPressed() {
    // The employee screen no longer asks about what an earlier OK of this screen changed.
    if (link_.DetailsChanged) *link_.DetailsChanged = 0;
    close();
}

} // namespace employees::ui

#include "moc_Employee_PensionFrm.cpp"
