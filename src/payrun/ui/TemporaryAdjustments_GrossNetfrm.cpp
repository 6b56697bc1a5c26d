/*
 * A calculator that works from a gross salary to its deductions and employer costs, or searches
 * for the gross that leaves a wanted net. Both directions build their input afresh from the
 * session through EmployeeOf and show the outcome through ShowFigures; the code here stores
 * nothing in the session. Two things last between presses: the last net worked out, and which
 * entry box has the focus, needed when a button is pressed by its access letter.
 */
#include "payrun/ui/TemporaryAdjustments_GrossNetfrm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/GrossToNet.h"

namespace payrun::ui {

namespace {

constexpr int BoxWidth = 1100; // twips

void ShowAmount(common::ui::EntryBox* box, double amount) {
    box->setText(common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(amount)),
                                               BoxWidth, box));
}

// Fills the result boxes only; gross and net are left to the callers, since which of them was
// typed depends on the direction. Box 7 totals the employee's side and box 8 the employer's, so
// the numbers do not run in order.
void ShowFigures(const std::array<common::ui::EntryBox*, 9>& box, const GrossToNetFigures& f) {
    ShowAmount(box[2], f.Tax);
    ShowAmount(box[3], f.EmployeeNIC);
    ShowAmount(box[4], f.EmployeePension);
    ShowAmount(box[7], f.TotalDeductions());
    ShowAmount(box[5], f.EmployerNIC);
    ShowAmount(box[6], f.EmployerPension);
    ShowAmount(box[8], f.TotalPayments());
}

// The totals are those up to the month before: in period 5 it reads period 4, and in period 1 it
// asks for period 0. Called at each press, so a change in the session's employee or tax code
// counts at once.
GrossToNetEmployee EmployeeOf(const PayrunScreenContext& c) {
    const store::Session& s = c.Session;
    const int period = c.State.CurrentTaxPeriod;
    return {s.CurrentEmployee,
            s.TaxCode,
            s.Data.ReadEmployeeTotals(s.CurrentEmployeeNumber, period - 1),
            period,
            s.Tax,
            s.Practice};
}

} // namespace

TemporaryAdjustments_GrossNetfrm::TemporaryAdjustments_GrossNetfrm(PayrunScreenContext context,
                                                                   QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_GrossNetfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Calculation of Gross/Net salaries");
    common::ui::ResetEntryOverwriteFlags();
    const auto& back = context_.Screen.FormBackColour;
    // All nine boxes are made before any layout, because the frames below pick them by index and
    // the numbers are fixed by what ShowFigures writes.
    for (size_t i = 0; i < box.size(); ++i) {
        box[i] = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Amount);
        box[i]->setObjectName(QString("box%1").arg(i));
        box[i]->SetPadWidth(BoxWidth);
        box[i]->setMinimumWidth(common::ui::TwipsToPixelsX(BoxWidth, this));
        if (i >= 2) {
            // Results only.
            box[i]->setReadOnly(true);
            box[i]->setFocusPolicy(Qt::NoFocus);
            // The form's own background marks these as figures to read, not boxes to fill.
            QPalette colours = box[i]->palette();
            common::ui::SetBackRoles(colours, {QPalette::Base}, QColor(back.R, back.G, back.B));
            box[i]->setPalette(colours);
        }
    }
    auto* layout = new QVBoxLayout(this);
    auto* entries = new QGridLayout;
    auto* grossLabel = common::ui::Caption("GROSS salary", box[0], this);
    auto* netLabel = common::ui::Caption("NET payment after deductions", box[1], this);
    entries->addWidget(grossLabel, 0, 0);
    entries->addWidget(box[0], 0, 1);
    entries->addWidget(netLabel, 1, 0);
    entries->addWidget(box[1], 1, 1);
    layout->addLayout(entries);
    auto* note =
        new QLabel("Alternatively enter a net salary after deductions and the program will calculate the "
                   "gross salary which must be entered as a \"Special Salary\" to produce this net figure.",
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Lays out one titled frame from pairs of caption and box number. Adding a box to the frame's
    // grid also makes the frame its parent in place of the window.
    auto resultFrame = [this](const char* title, std::initializer_list<std::pair<const char*, int>> rows) {
        auto* frame = new QGroupBox(title, this);
        auto* grid = new QGridLayout(frame);
        int r = 0;
        for (const auto& [text, i] : rows) {
            grid->addWidget(new QLabel(text, frame), r, 0);
            grid->addWidget(box[static_cast<size_t>(i)], r, 1);
            ++r;
        }
        return frame;
    };
    auto* frames = new QHBoxLayout;
    frames->addWidget(resultFrame("Employee deductions", {{"Tax deduction =", 2},
                                                          {"NI deduction =", 3},
                                                          {"Pension deduction =", 4},
                                                          {"Total deductions =", 7}}));
    auto* costs = resultFrame("Employer costs", {{"Employer NI contribution =", 5},
                                                 {"Employer pension contribution =", 6},
                                                 {"Total payments\n(incl. gross salary)", 8}});
    frames->addWidget(costs);
    layout->addLayout(frames);

    CalculateNet = new QPushButton("Calculate &Net", this);
    CalculateNet->setObjectName("CalculateNet");
    CalculateGross = new QPushButton("Calculate &Gross", this);
    CalculateGross->setObjectName("CalculateGross");
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("Help", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CalculateNet, CalculateGross, Cancel, Help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Only the two entry boxes are chained, ending at Cancel; the result boxes take no focus and
    // are left out.
    box[0]->SetNext(box[1]);
    box[0]->SetPrevious(box[0]); // Up does nothing on the first box
    box[1]->SetPrevious(box[0]);
    box[1]->SetNext(Cancel);
    box[1]->SetDown(box[1]); // Down does nothing on the last
    for (int i : {0, 1})
        box[static_cast<size_t>(i)]->SetCancelButton(Cancel);

    connect(CalculateNet, &QPushButton::clicked, this, [this] { RunCalculateNet(); });
    connect(CalculateGross, &QPushButton::clicked, this, [this] { RunCalculateGross(); });
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    ConnectScreenButtons(context_, this, nullptr, Cancel, Help);
    // Focus given to the window as a whole lands in the gross box.
    setFocusProxy(box[0]);
    // A move into another window (a message) leaves the clerk in the box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Three cases: an entry box is remembered, another widget of this window clears the
        // memory, and a null or foreign widget changes nothing. So after a message closes, inBox_
        // still names the box the clerk was in.
        if (now == box[0] || now == box[1])
            inBox_ = now;
        else if (now && now->window() == this)
            inBox_ = nullptr;
    });
}

// A button pressed by its access letter takes the focus, as a click does: the box left is reformatted first.
void TemporaryAdjustments_GrossNetfrm::LeaveBoxFor(QPushButton* button) {
    // Both calculations call this before they read an amount, so they get the figure as the box
    // reformats it. After a move to the button inBox_ is already null and there is nothing to do.
    if (inBox_) button->setFocus(Qt::ShortcutFocusReason);
}

void TemporaryAdjustments_GrossNetfrm::RunCalculateNet() {
    LeaveBoxFor(CalculateNet);
    const double gross = box[0]->Amount();
    // With no result the deduction boxes keep their old figures, and trialNetPay_ is not touched.
    if (const auto f = GrossToNet(EmployeeOf(context_), gross)) {
        trialNetPay_ = f->Net;
        ShowFigures(box, *f);
    }
    // Without a calculation for the employee the last net stays.
    ShowAmount(box[1], trialNetPay_);
}

// The search runs on the user interface thread and calls back to keep the window painted, which is
// why input has to be held off meanwhile.
void TemporaryAdjustments_GrossNetfrm::RunCalculateGross() {
    LeaveBoxFor(CalculateGross);
    const double net = box[1]->Amount();
    common::ui::Hourglass hourglass;
    // Window events run during the search, the clerk's input dropped; the screen shows it is busy.
    common::ui::BusyScreen busy(this);
    const auto result = GrossForNet(EmployeeOf(context_), net, [] { common::ui::PumpHoldingInput(); });
    // Both are released before the message below, which needs the clerk's input and should not
    // appear under an hourglass.
    busy.Release();
    hourglass.Release();
    // Shown before the outcome is tested, as a message may come with a usable result as well as
    // with a failure.
    if (result.Message)
        context_.Prompter.Tell(result.Message->Title, result.Message->Text, result.Message->IconShown);
    // A net that needs no deductions is as good an answer as one found by the search. Any other
    // outcome leaves the boxes and the last net alone.
    if (result.Outcome != NetToGrossOutcome::Found && result.Outcome != NetToGrossOutcome::NoDeductions)
        return;
    // The net box keeps what the clerk typed; the net belonging to the gross found is only
    // remembered, for RunCalculateNet to fall back on.
    trialNetPay_ = result.Figures.Net;
    ShowAmount(box[0], result.Figures.Gross);
    ShowFigures(box, result.Figures);
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_GrossNetfrm.cpp"
