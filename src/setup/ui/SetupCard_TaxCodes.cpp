/*
 * Takes six typed changes to tax codes, applies them together once a visit, and prints two
 * employee lists for comparing the details before and after. The constructor builds the widgets
 * and wires the buttons; Enter has to run at the start of each visit, since it empties the boxes
 * and makes OK usable again. OK11_Click passes the six texts to OkTaxCodeUplift, and upliftDone_
 * then holds off another run until the next Enter. The printing stands apart from this and can be
 * used before the change, after it or without it.
 */
#include "setup/ui/SetupCard_TaxCodes.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/EmployeeLists.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtText.h"
#include "setup/TaxCodeUplift.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

// The context is kept by reference and read only when a button is pressed, so it has to outlive
// the card.
SetupCard_TaxCodes::SetupCard_TaxCodes(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QVBoxLayout(this);
    auto* about = new QGroupBox("Automatic adjustment of tax codes", this);
    auto* al = new QVBoxLayout(about);
    for (const char* t :
         {"The Inland Revenue will issue form P7X to all practices before any proposed tax code "
          "changes.  Enter the increase/decrease proposed in the P7X in the fields below.   ",
          " It is recommended that a summary of employee details is printed before and after the "
          "automatic tax code adjustments.  The summaries can be compared to ensure that the changes "
          "are satisafactory. ",
          "See the HELP screen."})
        al->addWidget(Text(t, about));
    l->addWidget(about);
    auto* codes = new QGroupBox("Tax Codes", this);
    auto* cl = new QFormLayout(codes);
    // The position in this list ties everything together: label i stands beside CodeBox[i], which
    // fills boxes[i] in OK11_Click and is the box a refusedBox of i sends the focus to. Reordering
    // the labels alone would apply a change to the wrong codes.
    const char* labels[] = {"L  codes to be changed by", "T  codes to be changed by",
                            "P  codes to be changed by", "V codes to be changed by",
                            "J codes to be changed by",  "Y codes to be changed by"};
    for (int i = 0; i < 6; ++i) {
        auto* box = Box(QString("CodeBox%1").arg(i), codes);
        // A change stands padded in front to 960 twips: a box of that width with its text at the right.
        box->setFixedWidth(common::ui::TwipsToPixelsX(960, box));
        box->setAlignment(Qt::AlignRight);
        CodeBox[static_cast<size_t>(i)] = box;
        cl->addRow(labels[i], box);
        // The text is rewritten by LeaveUpliftBox as the box is left. The index is captured by
        // value, since the loop is long over when the check runs.
        common::ui::SetLeaveCheck(CodeBox[static_cast<size_t>(i)], [this, i](QWidget*) {
            auto* box = CodeBox[static_cast<size_t>(i)];
            box->setText(FromCp1252(LeaveUpliftBox(ToCp1252(box->text()))));
            return true;
        });
    }
    l->addWidget(codes);
    auto* buttons = new QHBoxLayout;
    PrintBtn = common::ui::ScreenButton("PrintBtn", "Print Employee Details", this);
    SetupBtn = common::ui::ScreenButton("SetupBtn", "Printer Setup", this);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    // Tab order follows the order of creation unless told otherwise; without this the tick box,
    // made last, would come after both buttons though it stands before them.
    setTabOrder(ToPdfCheck, PrintBtn);
    buttons->addWidget(ToPdfCheck);
    buttons->addWidget(PrintBtn);
    buttons->addWidget(SetupBtn);
    buttons->addStretch();
    l->addLayout(buttons);
    OK11 = common::ui::ScreenButton("OK11", "OK", this);
    Chain(CodeBox, OK11);
    connect(PrintBtn, &QPushButton::clicked, this, [this] {
        if (!context_.ChooseCanvas) return;
        // Errors are caught and told here, as an exception must not pass out of a slot into Qt's
        // event loop.
        try {
            // The clock is read once, so both lists carry the same stamp and the date and time
            // cannot fall on either side of midnight.
            const QDateTime now = QDateTime::currentDateTime();
            const auto stamp =
                employees::PrintStampOf(now.date().day(), now.date().month(), now.date().year(),
                                        now.time().hour(), now.time().minute());
            // One progress window for the two documents.
            const auto progress = platform::MakeProgressWindow(context_.MakeProgress, window());
            for (auto which : {employees::EmployeeListDocument::StaffList,
                               employees::EmployeeListDocument::RegistrarList}) {
                // Each list a document of its own: with the PDF ticked, each is named in turn.
                auto canvas = context_.ChooseCanvas(window(), ToPdfCheck->isChecked());
                // No canvas means the operator cancelled, which ends the whole run; cancelling at
                // the second list leaves the first one already printed.
                if (!canvas) return;
                common::PrintJob job(*canvas, context_.Prompter,
                                     store::PrintSettingsOf(context_.Session.Practice), *progress);
                bool printed = false;
                {
                    // The inner block ends the hourglass before the loop comes round to
                    // ChooseCanvas, which may ask the operator something.
                    const common::ui::Hourglass hourglass;
                    printed = employees::PrintEmployeeListDocument(
                        job, context_.Session.Data, context_.Session.Practice, which, 0,
                        context_.Session.Practice.ColourPrinting == 1, stamp, "Printing Employee Details",
                        "employee details");
                }
                // A printer that never started the first list is not asked for the second.
                if (!printed || canvas->StartRefused()) return;
            }
        } catch (const std::exception& e) {
            context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        }
    });
    connect(SetupBtn, &QPushButton::clicked, this, [this] {
        if (context_.PrinterSetup) context_.PrinterSetup(window());
    });
    connect(OK11, &QPushButton::clicked, this, &SetupCard_TaxCodes::OK11_Click);
}

void SetupCard_TaxCodes::Enter() {
    common::ui::ResetEntryOverwriteFlags();
    for (auto* b : CodeBox)
        b->clear();
    // This is the one place the flag goes back to false, and OK is enabled with it so that the two
    // agree.
    upliftDone_ = false;
    OK11->setEnabled(true);
    CodeBox[0]->TakeFocus();
    common::ui::ResetEntryOverwriteFlags();
}

void SetupCard_TaxCodes::OK11_Click() {
    if (upliftDone_) return; // once a visit: a second OK would apply the change again
    std::array<std::string, 6> boxes;
    for (size_t i = 0; i < 6; ++i)
        boxes[i] = ToCp1252(CodeBox[i]->text());
    bool ran = false;
    // Stays at -1 when no box is refused, and the focus then goes to the print button. A 2, for
    // example, sends it to the third box, the P codes.
    int refusedBox = -1;
    {
        const common::ui::Hourglass hourglass;
        ran = OkTaxCodeUplift(boxes, context_.Session, context_.Prompter, &refusedBox);
    }
    if (ran) {
        // Set only when the change ran, so after a refusal OK stays enabled and can be pressed
        // again in the same visit.
        upliftDone_ = true;
        OK11->setEnabled(false);
        OK11->setToolTip("The change has been made. Enter the card again for another change.");
    }
    // A change that is no number is put right in its own box.
    if (refusedBox >= 0 && refusedBox < 6)
        CodeBox[static_cast<size_t>(refusedBox)]->setFocus();
    else
        PrintBtn->setFocus();
}

} // namespace setup::ui

#include "moc_SetupCard_TaxCodes.cpp"
