/*
 * Lets the user line up and print the P45 sheets of the session's current employee. Both
 * correction frames come from one helper. A stored signed offset is split into a direction button
 * and a size when the screen is built, and joined again when a page is asked for. The three print
 * buttons all lead to PrintPage, which stores the corrections, asks about the sheet, gets a canvas
 * and then prints, stopping with false at the first refusal. The widgets must exist before the
 * offsets are shown, and the boxes must be read before the settings are written.
 */
#include "printing/ui/PrintOutput_P45Frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/PrintPrimitives.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtText.h"
#include "printing/YearEndFigures.h"

namespace printing::ui {

namespace {

// The correction boxes are 795 twips wide.
constexpr int CorrectionBoxWidth = 795;

// Fixed notation with one decimal, so 2 is shown as 2.0 and never as an exponent.
QString OneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// Joins direction and size into one signed number: the first option (up or left) negates the box,
// the second (down or right) takes it as it is. With 2.5 in the box, "up" gives -2.5 and "down"
// gives 2.5. With neither option chosen the box is not read and the result is 0.
float Correction(const std::array<QRadioButton*, 2>& options, const common::ui::EntryBox* box) {
    if (options[0]->isChecked()) return static_cast<float>(-box->Amount());
    if (options[1]->isChecked()) return static_cast<float>(box->Amount());
    return 0;
}

// Hands the two options and the box back through its reference parameters, while the frame owns
// them as their Qt parent. Giving each pair its own frame also keeps the pairs apart: radio
// buttons exclude each other within one parent, so choosing "up" does not clear "left".
QGroupBox* P45CorrectionFrame(QWidget* parent, const QString& title, std::array<QRadioButton*, 2>& options,
                              const char* first, const char* second, const char* names,
                              common::ui::EntryBox*& box, const char* boxName) {
    auto* frame = new QGroupBox(title, parent);
    auto* l = new QHBoxLayout(frame);
    l->addWidget(new QLabel("Move text", frame));
    options[0] = new QRadioButton(first, frame);
    options[1] = new QRadioButton(second, frame);
    for (int i = 0; i < 2; ++i) {
        options[static_cast<std::size_t>(i)]->setObjectName(QString(names) + QString::number(i));
        l->addWidget(options[static_cast<std::size_t>(i)]);
    }
    l->addWidget(new QLabel("by", frame));
    box = new common::ui::EntryBox(frame);
    box->setObjectName(boxName);
    box->SetPadWidth(CorrectionBoxWidth);
    // The box is made a fifth wider than the width its text is padded to: 795 * 1.2 = 954 twips
    // against 795.
    box->setFixedWidth(common::ui::TwipsToPixelsX(CorrectionBoxWidth * 1.2, box));
    l->addWidget(box);
    l->addWidget(new QLabel("mm", frame));
    l->addStretch();
    // Choosing the direction goes on to the size.
    for (auto* option : options)
        QObject::connect(option, &QRadioButton::clicked, box, [box] { box->setFocus(); });
    // Leaving the box shows its number with one decimal.
    common::ui::SetLeaveCheck(box, [box](QWidget*) {
        // Amount is read before setText replaces the text, and the padding uses the same width as
        // ShowCorrection, so a typed number and a stored one look alike. The check answers true
        // whatever was typed.
        box->setText(common::ui::PadTextToBoxWidth(OneDecimal(box->Amount()), CorrectionBoxWidth, box));
        return true;
    });
    return frame;
}

} // namespace

// The context is moved into context_, so the body must use the member and not the emptied
// parameter. Buttons come before the links between the boxes, because those links point at Cancel
// and Align.
PrintOutput_P45Frm::PrintOutput_P45Frm(PrintMenuContext context, std::function<void()> closed,
                                       QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), closed_(std::move(closed)) {
    context_.Prompter.SetOwner(this);
    setObjectName("PrintOutput_P45Frm");
    // Closing destroys the screen, so a pointer to it is good only until then, and closeEvent is
    // the place to tell the opener.
    setAttribute(Qt::WA_DeleteOnClose);
    auto& session = context_.Session;
    setWindowTitle("Print a P45 for " +
                   platform::FromCp1252(store::EmployeeFullName(session.CurrentEmployee)));

    auto* layout = new QVBoxLayout(this);
    for (const char* text :
         {"The HMRC orderline will supply P45s in laser- sheet form.  There are 2 sheets to be printed - the "
          "first sheet (yellow/blue) has part 1 and part 1A.  The second sheet (green) has part 2 and part "
          "3.  "
          "You will send part 1 to HMRC and you will give parts 1A, 2 and 3 to the employee who is leaving.",
          "Check and/or adjust the print alignment then print both P45 sheets."}) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addWidget(P45CorrectionFrame(this, "Up/Down Position Correction", updownoption, "&up", "&down",
                                         "updownoption", UpDownBox, "UpDownBox"));
    layout->addWidget(P45CorrectionFrame(this, "Right/Left Position Correction", rightleftoption, "&left",
                                         "&right", "rightleftoption", rightleftbox, "rightleftbox"));
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    layout->addWidget(ToPdfCheck);

    auto* buttons = new QHBoxLayout;
    Align = common::ui::ScreenButton("Align", "Check &Alignment", this);
    Print1 = common::ui::ScreenButton("Print1", "Print sheet &1\nParts 1 / 1A\n(yellow/blue)", this);
    Print2 = common::ui::ScreenButton("Print2", "Print sheet &2\nParts 2 / 3\n(green)", this);
    PrinterSetup = common::ui::ScreenButton("PrinterSetup", "&Printer Setup", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    for (auto* b : {Align, Print1, Print2, PrinterSetup, Cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // These links belong to the boxes and are separate from Qt's tab order set below. They run
    // from the up/down box to the right/left box and on to Align, passing over the radio buttons
    // and the PDF tick that Tab stops at.
    UpDownBox->SetNext(rightleftbox);
    UpDownBox->SetCancelButton(Cancel);
    rightleftbox->SetPrevious(UpDownBox);
    rightleftbox->SetNext(Align);
    rightleftbox->SetCancelButton(Cancel);
    // Each call places its second widget directly after its first, so the calls form one chain
    // from "up" to Cancel. A new widget has to be put into the chain at its place, with the
    // following call starting from it.
    setTabOrder(updownoption[0], updownoption[1]);
    setTabOrder(updownoption[1], UpDownBox);
    setTabOrder(UpDownBox, rightleftoption[0]);
    setTabOrder(rightleftoption[0], rightleftoption[1]);
    setTabOrder(rightleftoption[1], rightleftbox);
    setTabOrder(rightleftbox, ToPdfCheck);
    setTabOrder(ToPdfCheck, Align);
    setTabOrder(Align, Print1);
    setTabOrder(Print1, Print2);
    setTabOrder(Print2, PrinterSetup);
    setTabOrder(PrinterSetup, Cancel);

    ShowCorrection(session.Practice.FormVerticalOffset, updownoption, UpDownBox);
    ShowCorrection(session.Practice.FormHorizontalOffset, rightleftoption, rightleftbox);
    common::ui::ResetEntryOverwriteFlags();

    connect(Align, &QPushButton::clicked, this, [this] { PrintPage(P45Page::Alignment); });
    connect(Print1, &QPushButton::clicked, this, [this] { PrintPage(P45Page::Sheet1); });
    connect(Print2, &QPushButton::clicked, this, [this] { PrintPage(P45Page::Sheet2); });
    connect(PrinterSetup, &QPushButton::clicked, this, [this] {
        if (context_.PrinterSetup) context_.PrinterSetup(this);
    });
    // Without a setup callback the button is greyed from the start. The test inside the click
    // handler guards the same empty function.
    if (!context_.PrinterSetup) PrinterSetup->setEnabled(false);
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the screen; there is no OK and no help page.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);

    if (context_.Screen) common::ui::ApplyColourScheme(this, *context_.Screen);
    common::ui::FitFormToLayout(this);
    Align->setFocus();
}

// The reverse of Correction: the sign picks the button and the box gets the size alone. A stored
// -2.5 checks "up" and shows 2.5, while 0 checks "down" and shows 0.0. The box holds one decimal
// only, so a finer stored offset is rounded here, and the rounded number is what the next print
// reads back.
void PrintOutput_P45Frm::ShowCorrection(float value, std::array<QRadioButton*, 2>& options,
                                        common::ui::EntryBox* box) {
    // Down and right for nought or more.
    options[value >= 0 ? 1 : 0]->setChecked(true);
    box->setText(common::ui::PadTextToBoxWidth(OneDecimal(std::fabs(value)), CorrectionBoxWidth, box));
}

float PrintOutput_P45Frm::VerticalCorrection() const {
    return Correction(updownoption, UpDownBox);
}

float PrintOutput_P45Frm::HorizontalCorrection() const {
    return Correction(rightleftoption, rightleftbox);
}

// True only when the page was printed and the canvas did not refuse to start. Cancelling the
// question, having no canvas and an exception all give false, and of these only the exception
// brings an error message.
bool PrintOutput_P45Frm::PrintPage(P45Page page) {
    auto& session = context_.Session;
    auto& prompter = context_.Prompter;
    try {
        // What the boxes hold becomes the practice's stored correction, even when nothing is printed.
        session.Practice.FormVerticalOffset = VerticalCorrection();
        session.Practice.FormHorizontalOffset = HorizontalCorrection();
        store::WritePracticeSettings(session.Data, session.Practice);

        const P45Prompt sheet = P45PagePrompt(page);
        // The question comes before a canvas is chosen, so anything but OK ends the attempt before
        // a printer or file is asked for.
        if (prompter.Ask(sheet.Title, sheet.Text, platform::Icon::Information, platform::Buttons::OkCancel,
                         platform::Answer::Ok) != platform::Answer::Ok)
            return false;
        if (!context_.ChooseCanvas) return false;
        // The PDF tick is read at this moment and passed on to the chooser. An empty result means
        // there is nothing to print on and ends the attempt.
        auto canvas = context_.ChooseCanvas(this, ToPdfCheck->isChecked());
        if (!canvas) return false;
        const auto progress = platform::MakeProgressWindow(context_.MakeProgress, this);
        // The job works on the canvas and the progress window, so both are declared before it and
        // are destroyed after it. Keep that order.
        common::PrintJob job(*canvas, prompter, store::PrintSettingsOf(session.Practice), *progress);
        // Read again for every print, so the figures are those in the data now. The totals also
        // replace the session's current totals.
        const P45LastEntries last = ReadP45LastEntries(session.Data, session.CurrentEmployeeNumber);
        session.CurrentTotals = last.Totals;
        const std::string today = Today ? Today() : DateText(Now());
        // Made after the question and the canvas choice, so it covers only the printing. It ends
        // when the try block is left, by return or by exception.
        const common::ui::Hourglass hourglass;
        const bool printed = PrintP45Page(job, page, session.Practice, session.CurrentEmployee, last, today,
                                          P45Sheet::AskedAlready); // before the printer was chosen
        // The page may have been worked through on a canvas whose start was refused, so both
        // results are needed to call it printed.
        return printed && !canvas->StartRefused();
    } catch (const std::exception& e) {
        prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

void PrintOutput_P45Frm::closeEvent(QCloseEvent* event) {
    // The exchange empties closed_ before the callback runs, so a second close event, even one
    // caused by the callback itself, does not tell the opener twice.
    if (closed_) std::exchange(closed_, nullptr)();
    QWidget::closeEvent(event);
}

} // namespace printing::ui

#include "moc_PrintOutput_P45Frm.cpp"
