/*
 * Shows the year's tax, NIC, SSP, SMP and student loan figures for editing, and prints a summary
 * of the rates held in the session. Figures travel as a RatesForm of texts: FillRates puts one on
 * the screen, from the stored parameters when the card is entered or from a built-in set when its
 * button is pressed, and ReadRatesForm collects the screen again for OK. Nothing typed reaches the
 * session before OkRates has dealt with it. Box order and grid position are shared numbering, used
 * for filling, reading and placing the focus after a refusal.
 */
#include "setup/ui/SetupCard_Rates.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Dates.h"
#include "common/PrintPrimitives.h"
#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/StaticGrid.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtText.h"
#include "setup/RatesSummary.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

namespace {

common::Date Today() {
    return common::Today();
}

} // namespace

// Builds the widgets once; the figures come later through Enter. The context is kept by reference,
// so it has to outlive the card.
SetupCard_Rates::SetupCard_Rates(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    // Makes one titled frame and stores its entry boxes in the member array passed in. The labels
    // are read by the array's index, so a list shorter than its array would be read past its end.
    // Each box is named from the array's name and index, as in TaxText0.
    auto boxes = [&](const QString& title, auto& array, const QString& name,
                     const std::vector<QString>& labels) {
        auto* frame = new QGroupBox(title, this);
        auto* fl = new QFormLayout(frame);
        for (size_t i = 0; i < array.size(); ++i) {
            array[i] = Box(QString("%1%2").arg(name).arg(i), frame);
            array[i]->setAlignment(Qt::AlignRight);
            fl->addRow(labels[i], array[i]);
        }
        return frame;
    };
    l->addWidget(
        boxes("Income Tax Parameters", TaxText, "TaxText",
              {"Lower rate of Income Tax (%)", "Bandwidth of lower rate (\u00a3)", "Standard rate of Tax (%)",
               "Bandwidth of Standard (\u00a3)", "Higher rate of Income Tax (%)", "Emergency tax code"}),
        0, 0);
    l->addWidget(boxes("SSP", SSPField, "SSPField",
                       {"The lower earnings limit (\u00a3)", "The weekly rate of SSP (\u00a3)",
                        "Recovery, % of gross NIC (%)"}),
                 0, 1);
    l->addWidget(
        boxes("SMP", SMPField, "SMPField",
              {"The Lower weekly rate of SMP  (\u00a3)", "The percentage NIC compensation on SMP (%)"}),
        1, 1);
    l->addWidget(boxes("", SLDBox, "SLDBox",
                       {"Student loan threshold (\u00a3)", "Student loan repayment % (%)",
                        "Max child care (per month) (\u00a3)", "eFiling Incentive payment (\u00a3)"}),
                 1, 0);
    auto* nic = new QGroupBox("NIC Parameters", this);
    auto* nl = new QVBoxLayout(nic);
    auto* limits = new QHBoxLayout;
    const char* bandLabels[] = {"LEL (\u00a3)", "Earnings Threshold (\u00a3)", "UEL (\u00a3)"};
    for (size_t i = 0; i < 3; ++i) {
        Bands[i] = Box(QString("Bands%1").arg(i), nic);
        Bands[i]->setAlignment(Qt::AlignRight);
        limits->addWidget(new QLabel(QString::fromUtf8(bandLabels[i]), nic));
        limits->addWidget(Bands[i]);
    }
    nl->addLayout(limits);
    NiGrid = new QTableWidget(5, 21, nic);
    NiGrid->setObjectName("NiGrid");
    NiGrid->horizontalHeader()->hide();
    NiGrid->verticalHeader()->hide();
    // The position of a letter here is the second index of RatesForm's Grid and also fixes its
    // column, so the order cannot change in one place alone. B is position 1: column 2 on the
    // employee side and column 12 on the employer side.
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "J", "L", "S"};
    static const char* bands[] = {"Band D", "Band C", "Band B", "Band A"};
    for (int c = 0; c < 21; ++c)
        NiGrid->setColumnWidth(c, c == 0 ? 60 : 42);
    for (int n = 0; n < 10; ++n)
        for (int side = 0; side < 2; ++side) {
            // Enabled but neither editable nor selectable, so a heading cannot be typed over like
            // the rate cells, which keep an item's default flags.
            auto* item = new QTableWidgetItem(letters[n]);
            item->setFlags(Qt::ItemIsEnabled);
            NiGrid->setItem(0, 1 + n + side * 10, item);
        }
    // The bands run upwards: Band D stands in row 1 and Band A in row 4. FillRates, ReadRatesForm
    // and OK12_Click therefore all turn a band number into a row as 4 less the band.
    for (int r = 0; r < 4; ++r) {
        auto* item = new QTableWidgetItem(bands[r]);
        item->setFlags(Qt::ItemIsEnabled);
        NiGrid->setItem(r + 1, 0, item);
    }
    // Rows of 250 twips, taller only where a line of the grid's font needs it.
    NiGrid->verticalHeader()->setMinimumSectionSize(1);
    NiGrid->verticalHeader()->setDefaultSectionSize(common::ui::TwipsDownText(250, NiGrid->font(), NiGrid));
    // The whole grid at once: five rows and twenty-one columns, with no scroll bar to hide a row.
    NiGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NiGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Worked out from the column widths and row height set above, so it has to come after them.
    // Across, that is 60 for the band names and 20 times 42 for the rates, 900 pixels in all, plus
    // the frame on both sides.
    NiGrid->setFixedSize(2 * NiGrid->frameWidth() + NiGrid->columnWidth(0) + 20 * NiGrid->columnWidth(1),
                         2 * NiGrid->frameWidth() + 5 * NiGrid->rowHeight(0));
    // Each caption centred over its half of the grid: the band names' column, then ten columns a side.
    auto* captions = new QHBoxLayout;
    captions->setSpacing(0);
    captions->addSpacing(NiGrid->frameWidth() + NiGrid->columnWidth(0));
    for (const char* caption : {"Employee NIC Rates", "Employer NIC Rates"}) {
        auto* label = new QLabel(caption, nic);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // Ten rate columns of 42 give each caption 420 pixels; with no spacing in the row, the
        // second caption starts where the employer's half does.
        label->setFixedWidth(10 * NiGrid->columnWidth(1));
        captions->addWidget(label);
    }
    captions->addStretch();
    nl->addLayout(captions);
    nl->addWidget(NiGrid);
    nl->addStretch(1); // any room the card has to spare stays under the grid
    l->addWidget(nic, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    PrintSummary = common::ui::ScreenButton("PrintSummary", "Print a\r\nSummary", this);
    DefaultButton1 = common::ui::ScreenButton("DefaultButton1",
                                              "Tax/NIC parameters BEFORE\nthe May budget changes.", this);
    Defaultbutton2 =
        common::ui::ScreenButton("Defaultbutton2", "Tax/NIC parameters AFTER\nthe May budget changes.", this);
    // One height for the row whichever button carries the tick, so the tick moving does not move it.
    int height = 0;
    for (auto* b : {DefaultButton1, Defaultbutton2})
        for (const int tick : {-1, 0}) {
            // Measured ticked and then unticked, which also leaves both buttons without a tick
            // until FillRates sets them.
            common::ui::SetButtonTick(b, tick);
            height = std::max(height, b->sizeHint().height());
        }
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    buttons->addWidget(ToPdfCheck);
    // The tick box is created after the print button, so without this the Tab key would reach it
    // in the wrong order.
    setTabOrder(ToPdfCheck, PrintSummary);
    for (auto* b : {PrintSummary, DefaultButton1, Defaultbutton2}) {
        b->setFixedHeight(std::max(height, b->sizeHint().height()));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    l->addLayout(buttons, 3, 0, 1, 2);
    OK12 = common::ui::ScreenButton("OK12", "OK", this);
    // Enter order: tax boxes, SSP, SMP, student loan and the rest, then the NIC limits.
    // Neither end of the order leads anywhere.
    const auto order = RatesBoxes();
    // The last limit keeps the focus on Enter or Down, as the first box does on Up.
    Chain(order, order.back());
    order.front()->SetPrevious(order.front());
    for (size_t i = 0; i < order.size(); ++i) {
        // The tax code is text and not a figure, so it is left out here and given its own check
        // below. A blank box is left blank, whatever ReadFigure makes of empty text. The check
        // returns true in either case, so a bad figure does not hold the user in the box.
        if (order[i] != TaxText[5])
            common::ui::SetLeaveCheck(order[i], [box = order[i]](QWidget*) {
                // A number is shown again in the card's format; anything else is left for OK to refuse.
                if (const auto v = ReadFigure(ToCp1252(box->text()));
                    v && !store::Trim(ToCp1252(box->text())).empty())
                    common::ui::ShowPaddedNumber(box, QString::fromStdString(RateBoxText(*v)));
                return true;
            });
    }
    // The tax code trimmed and right-aligned as the box is left.
    common::ui::SetLeaveCheck(TaxText[5], [this](QWidget*) {
        ShowRateText(TaxText[5], TaxText[5]->text());
        return true;
    });
    connect(DefaultButton1, &QPushButton::clicked, this, [this] { DefaultSet_Click(false); });
    connect(Defaultbutton2, &QPushButton::clicked, this, [this] { DefaultSet_Click(true); });
    connect(PrintSummary, &QPushButton::clicked, this, &SetupCard_Rates::PrintSummary_Click);
    connect(OK12, &QPushButton::clicked, this, &SetupCard_Rates::OK12_Click);
}

// Gives the flat field numbers that OkRates reports as Focus: 0 to 5 are the tax boxes, 6 to 8
// SSP, 9 and 10 SMP, 11 to 14 the student loan group and 15 to 17 the NIC limits. The constructor
// chains the Enter key in the same order, so a change here moves both.
std::vector<EntryBox*> SetupCard_Rates::RatesBoxes() const {
    std::vector<EntryBox*> boxes(TaxText.begin(), TaxText.end());
    boxes.insert(boxes.end(), SSPField.begin(), SSPField.end());
    boxes.insert(boxes.end(), SMPField.begin(), SMPField.end());
    boxes.insert(boxes.end(), SLDBox.begin(), SLDBox.end());
    boxes.insert(boxes.end(), Bands.begin(), Bands.end());
    return boxes;
}

// Blank text for the tax code clears the box, since padding it would leave spaces in place of an
// empty entry.
void SetupCard_Rates::ShowRateText(EntryBox* box, const QString& text) {
    // Figures padded as an entry box pads an amount, the tax code to the box's width.
    if (box != TaxText[5])
        common::ui::ShowPaddedNumber(box, text);
    else if (text.trimmed().isEmpty())
        box->clear();
    else
        common::ui::ShowPadded(box, text);
}

// Replaces everything on the card with the form's texts and leaves the session alone. Used for
// stored figures and built-in sets alike.
void SetupCard_Rates::FillRates(const RatesForm& f) {
    common::ui::ResetEntryOverwriteFlags();
    for (size_t i = 0; i < 6; ++i)
        ShowRateText(TaxText[i], FromCp1252(f.TaxText[i]));
    for (size_t i = 0; i < 3; ++i)
        ShowRateText(Bands[i], FromCp1252(f.Bands[i]));
    for (size_t i = 0; i < 3; ++i)
        ShowRateText(SSPField[i], FromCp1252(f.SSPField[i]));
    for (size_t i = 0; i < 2; ++i)
        ShowRateText(SMPField[i], FromCp1252(f.SMPField[i]));
    for (size_t i = 0; i < 4; ++i)
        ShowRateText(SLDBox[i], FromCp1252(f.SLDBox[i]));
    // Side 0 is the employee's half and side 1 the employer's. Side 1, letter 2, band 0 lands in
    // row 4, column 13: the employer's letter C, Band A. The table owns its items and deletes the
    // one it held when a new one is set, so refilling does not pile them up.
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 10; ++n)
            for (int band = 0; band < 4; ++band)
                NiGrid->setItem(4 - band, 1 + n + side * 10,
                                new QTableWidgetItem(FromCp1252(f.Grid[static_cast<size_t>(
                                    side)][static_cast<size_t>(n)][static_cast<size_t>(band)])));
    // The tick is worked out from the figures and not from the button pressed, so stored rates
    // that match a built-in set show its tick on entry too. A result other than 1 or 2 ticks
    // neither button.
    const int ticked = TickedDefaultSet(f);
    common::ui::SetButtonTick(DefaultButton1, ticked == 1 ? -1 : 0);
    common::ui::SetButtonTick(Defaultbutton2, ticked == 2 ? -1 : 0);
    common::ui::ResetEntryOverwriteFlags();
}

// Collects the texts as they stand, without checking them; judging them is left to OkRates. It has
// to mirror FillRates index for index, or figures would come back under another letter or band.
RatesForm SetupCard_Rates::ReadRatesForm() const {
    RatesForm f;
    for (size_t i = 0; i < 6; ++i)
        f.TaxText[i] = ToCp1252(TaxText[i]->text());
    for (size_t i = 0; i < 3; ++i)
        f.Bands[i] = ToCp1252(Bands[i]->text());
    for (size_t i = 0; i < 3; ++i)
        f.SSPField[i] = ToCp1252(SSPField[i]->text());
    for (size_t i = 0; i < 2; ++i)
        f.SMPField[i] = ToCp1252(SMPField[i]->text());
    for (size_t i = 0; i < 4; ++i)
        f.SLDBox[i] = ToCp1252(SLDBox[i]->text());
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 10; ++n)
            for (int band = 0; band < 4; ++band) {
                // A cell that has never been filled has no item, and is read as empty text.
                const auto* item = NiGrid->item(4 - band, 1 + n + side * 10);
                f.Grid[static_cast<size_t>(side)][static_cast<size_t>(n)][static_cast<size_t>(band)] =
                    item ? ToCp1252(item->text()) : std::string();
            }
    return f;
}

// Asks for confirmation first, so a refusal returns false with neither the session nor the boxes
// touched. After a Yes the stored parameters are read afresh and shown.
bool SetupCard_Rates::Enter() {
    if (!ConfirmRatesCard(context_.Prompter)) return false;
    // Figures typed on an earlier visit and not saved are gone.
    context_.Session.Tax = store::ReadTaxParameters(context_.Session.Data);
    FillRates(RatesFormFrom(context_.Session.Tax));
    // The button is looked up by name through the window because it is no member of this card; if
    // none is found the focus stays where it was.
    if (auto* cancel = window()->findChild<QPushButton*>("Cancel12")) cancel->setFocus();
    return true;
}

// Fills the boxes only. The set comes into force through OK, so a summary printed before then
// still shows the session's rates and not the ones on the screen.
void SetupCard_Rates::DefaultSet_Click(bool fromMay) {
    FillRates(RatesFormFrom(store::DefaultTaxParameters(fromMay)));
}

// Passes the screen's texts to OkRates and acts on its answer: a signal when the rates are saved
// or the warning is declined, otherwise the focus goes to the field it names. A negative Focus
// moves nothing.
void SetupCard_Rates::OK12_Click() {
    const auto r = OkRates(ReadRatesForm(), context_.Session, context_.Prompter);
    if (r.Outcome == CardOutcome::Saved) {
        emit Saved();
    } else if (r.Outcome == CardOutcome::Stopped) {
        emit Stopped();
    } else if (r.Focus >= GridCell0) {
        // Cells are numbered four bands to a letter and forty to a side. Cell 47 gives row 4 - 3 =
        // 1 and column 1 + 7 / 4 + 1 * 10 = 12, the employer's Band D rate for letter B.
        const int cell = r.Focus - GridCell0;
        NiGrid->setCurrentCell(4 - cell % 4, 1 + (cell % 40) / 4 + (cell / 40) * 10);
        NiGrid->setFocus();
    } else if (r.Focus >= 0) {
        const auto fields = RatesBoxes();
        if (r.Focus < static_cast<int>(fields.size())) fields[static_cast<size_t>(r.Focus)]->setFocus();
    }
}

// Prints the session's rates, not the texts in the boxes, so figures typed but not yet accepted by
// OK are left out.
void SetupCard_Rates::PrintSummary_Click() {
    if (!context_.ChooseCanvas) return;
    // The hourglass goes however the printout ends, before any message about it.
    std::string failure;
    try {
        // Chosen before the hourglass starts. No canvas means there is nothing to print on, and
        // the method ends without a message.
        auto canvas = context_.ChooseCanvas(window(), ToPdfCheck->isChecked());
        if (!canvas) return;
        const auto progress = platform::MakeProgressWindow(context_.MakeProgress, window());
        // The job works on the canvas and the progress window by reference, so both are declared
        // before it and are destroyed after it.
        common::PrintJob job(*canvas, context_.Prompter, store::PrintSettingsOf(context_.Session.Practice),
                             *progress);
        const common::ui::Hourglass hourglass;
        PrintRatesSummary(job, context_.Session.Tax, Today());
    } catch (const std::exception& e) {
        // Only noted here. Leaving the try block has already destroyed the hourglass and the
        // progress window by the time the message is shown below.
        failure = e.what();
    }
    if (!failure.empty()) context_.Prompter.Tell("Error", failure, platform::Icon::Error);
}

} // namespace setup::ui

#include "moc_SetupCard_Rates.cpp"
