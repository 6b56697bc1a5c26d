/*
 * Edits how payslips are laid out: paper, shading, colour, the address for window envelopes and
 * where that address is placed. The constructor loads the stored practice settings into the
 * widgets, and choosing a paper sets the address tick. The tick's toggled signal in turn opens or
 * closes the envelope options and both corrections. These handlers take their values from the
 * stored practice, not from what the form showed before. OK_Click checks the form and passes a
 * changed copy of the settings to WriteSettings, which replaces the session's settings only after
 * the file is written.
 */
#include "printing/ui/PrintOutput_PayslipDesign.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/qt/QtText.h"
#include "printing/ui/CardWidgets.h"

namespace printing::ui {

using common::ui::EntryBox;
using platform::FromCp1252;

namespace {

// A radio button cleared without choosing another.
void Uncheck(QRadioButton* b) {
    // Qt will not uncheck the checked button of an exclusive set, so exclusivity is lifted for the
    // moment of clearing. It must be put back, or later clicks could leave two options chosen.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// Starts from the box's own palette and changes only the Base role, which text entry widgets use
// as background, so its other colours stay.
void SetBoxBackground(QWidget* box, const QColor& colour) {
    QPalette pal = box->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, colour);
    box->setPalette(pal);
}

// One correction frame: "Move text " [two options] "by" [box] "mm".
QGroupBox* CorrectionFrame(const QString& name, const QString& title, std::array<QRadioButton*, 2>& options,
                           const QString& optionName, const std::array<const char*, 2>& captions,
                           EntryBox*& box, const QString& boxName, QLabel** labels, QWidget* parent) {
    // The options and the box go back through reference parameters. The caller's labels pointer
    // must have room for three entries, which are filled in the order "Move text ", "by", "mm".
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    auto* l = new QHBoxLayout(frame);
    labels[0] = new QLabel("Move text ", frame);
    l->addWidget(labels[0]);
    auto* choices = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        options[static_cast<std::size_t>(i)] =
            Option(optionName + QString::number(i), captions[static_cast<std::size_t>(i)], frame);
        choices->addWidget(options[static_cast<std::size_t>(i)]);
    }
    l->addLayout(choices);
    labels[1] = new QLabel("by", frame);
    l->addWidget(labels[1]);
    box = new EntryBox(frame);
    box->setObjectName(boxName);
    box->setFixedWidth(70);
    l->addWidget(box);
    labels[2] = new QLabel("mm", frame);
    l->addWidget(labels[2]);
    l->addStretch();
    return frame;
}

} // namespace

// The form colour is copied here, because the corrections can be closed long after construction.
// Without screen settings it falls back to a grey of 192, 192, 192.
PrintOutput_PayslipDesign::PrintOutput_PayslipDesign(store::Session& session, platform::Prompter& prompter,
                                                     QLabel* designLabel,
                                                     const common::ScreenGeometry* screen, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), session_(session), prompter_(prompter),
      designLabel_(designLabel),
      formBackColour_(screen ? screen->FormBackColour : common::Rgb{192, 192, 192}) {
    prompter_.SetOwner(this);
    setObjectName("PrintOutput_PayslipDesign");
    setWindowTitle("Design of Printed Payslips");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QGroupBox(this);
    auto* il = new QVBoxLayout(intro);
    Label1 = new QLabel("This screen allows the paper size and layout of payslips to be adjusted.  There are "
                        "various methods of printing the employee name and address on payslips to allow the "
                        "payslip to be placed in a standard window-envelope.",
                        intro);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    il->addWidget(Label1);
    layout->addWidget(intro);

    auto* paperFrame = new QGroupBox("Paper Size, Colour and Shading", this);
    auto* pl = new QGridLayout(paperFrame);
    pl->addWidget(new QLabel("Paper Size", paperFrame), 0, 0);
    const char* papers[] = {"Print payslips onto A4 paper", "Print payslips onto A5 paper"};
    const char* checks[] = {"Print payslips with shading", "Print payslips using colour",
                            "Add addresses for envelopes"};
    for (int i = 0; i < 2; ++i) {
        PaperOption[static_cast<std::size_t>(i)] =
            Option(QString("PaperOption%1").arg(i), papers[i], paperFrame);
        pl->addWidget(PaperOption[static_cast<std::size_t>(i)], i + 1, 0);
        // The clicked signal comes from the user and not from setChecked. Code that sets the
        // paper, such as the load below and Default_Click, therefore has to call ChoosePaper
        // itself.
        connect(PaperOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { ChoosePaper(i); });
    }
    for (int i = 0; i < 3; ++i) {
        PayslipChecks[static_cast<std::size_t>(i)] = new QCheckBox(checks[i], paperFrame);
        PayslipChecks[static_cast<std::size_t>(i)]->setObjectName(QString("PayslipChecks%1").arg(i));
        pl->addWidget(PayslipChecks[static_cast<std::size_t>(i)], i, 1);
    }
    // Unlike clicked, toggled also fires when code changes the tick. ChoosePaper relies on this to
    // open and close the address part.
    connect(PayslipChecks[2], &QCheckBox::toggled, this, &PrintOutput_PayslipDesign::AddressTicked);
    layout->addWidget(paperFrame);

    WithEnvelopeFrame = new QGroupBox("Address Labels - for C5/C6 envelopes with window", this);
    WithEnvelopeFrame->setObjectName("WithEnvelopeFrame");
    auto* el = new QVBoxLayout(WithEnvelopeFrame);
    for (int i = 0; i < 4; ++i) {
        // The captions are left empty here because they depend on the paper; ChoosePaper fills
        // them in, first at the end of this constructor.
        EnvelopeOption[static_cast<std::size_t>(i)] =
            Option(QString("EnvelopeOption%1").arg(i), {}, WithEnvelopeFrame);
        el->addWidget(EnvelopeOption[static_cast<std::size_t>(i)]);
    }
    layout->addWidget(WithEnvelopeFrame);

    // Made before the correction frames, although they are laid out below them, because the boxes
    // need OK and Cancel as targets for their links.
    OK = common::ui::ScreenButton("OK", "OK", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    Default = common::ui::ScreenButton("Default", "Default Settings", this);

    auto* corrections = new QHBoxLayout;
    // The six correction labels are shared out by offset: this frame fills entries 0 to 2 and the
    // next one, starting at entry 3, fills 3 to 5.
    UpDownFrame =
        CorrectionFrame("UpDownFrame", "Up/Down Correction for Envelope Label", updownoption, "updownoption",
                        {"up", "down"}, UpDownBox, "UpDownBox", &correctionLabels_[0], this);
    RightLeftFrame = CorrectionFrame("RightLeftFrame", "Right/Left Correction for Envelope Label",
                                     rightleftoption, "rightleftoption", {"left", "right"}, rightleftbox,
                                     "rightleftbox", &correctionLabels_[3], this);
    corrections->addWidget(UpDownFrame);
    corrections->addWidget(RightLeftFrame);
    layout->addLayout(corrections);
    UpDownBox->SetNext(rightleftbox);
    rightleftbox->SetNext(OK);
    for (EntryBox* box : {UpDownBox, rightleftbox}) {
        box->SetCancelButton(Cancel);
        // On leaving a box its text is read as a number and written back in the same form as a
        // stored correction. The check answers true whatever was typed.
        common::ui::SetLeaveCheck(box, [this, box](QWidget*) {
            ShowCorrection(box, common::LeadingValue(box->text().toStdString()));
            return true;
        });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(Default);
    layout->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &PrintOutput_PayslipDesign::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &PrintOutput_PayslipDesign::Cancel_Click);
    connect(Default, &QPushButton::clicked, this, &PrintOutput_PayslipDesign::Default_Click);
    common::ui::ConnectHelpButton(Help, this);
    // F2 and Enter in a box act as OK, Escape as Cancel, as on every screen.
    common::ui::ScreenKeys::Attach(this, OK, Cancel);

    // Done before the stored choices are loaded, because the load opens or closes the corrections
    // and sets the box backgrounds. Applied afterwards, the scheme could paint over them.
    if (screen) common::ui::ApplyColourScheme(this, *screen);

    // Load: the stored choices.
    const auto stored = StoredPayslipDesign(session_.Practice);
    PayslipChecks[0]->setChecked(stored.Shading);
    PayslipChecks[1]->setChecked(stored.Colour);
    // The index matches PaperOption: A5 is 1 and any other stored size counts as A4, 0. The
    // address tick is not set from the stored choice here; ChoosePaper works it out from the
    // layout.
    const int paper = stored.PaperSize == Paper::A5 ? 1 : 0;
    PaperOption[static_cast<std::size_t>(paper)]->setChecked(true);
    ChoosePaper(paper);
}

// The form deletes itself when closed, so the returned pointer is good only while it is open.
// Without screen geometry the form stays where it stands instead of being centred.
PrintOutput_PayslipDesign* PrintOutput_PayslipDesign::Open(store::Session& session,
                                                           platform::Prompter& prompter, QWidget* returnForm,
                                                           QLabel* designLabel,
                                                           const common::ScreenGeometry* screen) {
    auto* form =
        common::ui::NewScreen<PrintOutput_PayslipDesign>(returnForm, session, prompter, designLabel, screen);
    // Its opener waits behind it.
    common::ui::OpenScreen(
        *form, returnForm,
        {.Screen = screen,
         .Place = screen ? common::ui::Placement::Centred() : common::ui::Placement::WhereItStands()});
    form->OK->setFocus();
    return form;
}

// Reads the widgets as they are and judges nothing; OK_Click passes the result to the checks.
// Where no paper or envelope option is chosen, the default in PayslipDesignChoice stands.
// Direction and size stay apart here: "up" with 2.5 gives Up true and UpDown 2.5, not -2.5.
PayslipDesignChoice PrintOutput_PayslipDesign::Choice() const {
    PayslipDesignChoice c;
    if (PaperOption[0]->isChecked()) c.PaperSize = Paper::A4;
    if (PaperOption[1]->isChecked()) c.PaperSize = Paper::A5;
    c.Shading = PayslipChecks[0]->isChecked();
    c.Colour = PayslipChecks[1]->isChecked();
    c.Address = PayslipChecks[2]->isChecked();
    for (int i = 0; i < 4; ++i)
        if (EnvelopeOption[static_cast<std::size_t>(i)]->isChecked()) c.EnvelopeOption = i;
    c.Up = updownoption[0]->isChecked();
    c.UpDown = common::LeadingValue(UpDownBox->text().toStdString());
    c.Left = rightleftoption[0]->isChecked();
    c.RightLeft = common::LeadingValue(rightleftbox->text().toStdString());
    return c;
}

// Envelope options follow the stored layout, not what the form shows.
void PrintOutput_PayslipDesign::ChoosePaper(int paper) {
    // The parameter is an index into PaperOption, 1 for A5 and anything else for A4. The same four
    // buttons serve both papers and are only given new captions.
    const auto captions = EnvelopeOptionCaptions(paper == 1 ? Paper::A5 : Paper::A4);
    for (std::size_t i = 0; i < 4; ++i)
        EnvelopeOption[i]->setText(FromCp1252(captions[i]));
    // A result below nought stands for a layout without an address. Otherwise it is the index of
    // the envelope option to choose.
    const int option = LayoutEnvelopeOption(session_.Practice.PayslipLayout);
    // Ticked then unticked for the layouts without an address, so the handlers leave everything closed.
    // Only a change of the tick runs its handler: corrections typed with the box ticked stay.
    PayslipChecks[2]->setChecked(true);
    // From an unticked start the tick above opens everything and this untick closes it again. Had
    // the box been ticked already, the line above did nothing and only the closing runs. For a
    // layout with an address the option is chosen here as well, since AddressTicked does not run
    // when the tick was already on.
    if (option < 0)
        PayslipChecks[2]->setChecked(false);
    else
        EnvelopeOption[static_cast<std::size_t>(option)]->setChecked(true);
}

// Runs on each change of the tick, whether made by the user or by code. Unticking empties the
// address part, and ticking again fills it from the stored practice, so corrections typed before
// an untick are not brought back.
void PrintOutput_PayslipDesign::AddressTicked(bool ticked) {
    if (!ticked) {
        ClearEnvelopeOptions();
        CloseCorrections();
        return;
    }
    // Qt keeps a child that was disabled in its own right disabled when its parent is enabled.
    // ClearEnvelopeOptions disables both frame and buttons, so both have to be enabled here.
    WithEnvelopeFrame->setEnabled(true);
    for (auto* o : EnvelopeOption)
        o->setEnabled(true);
    const int option = LayoutEnvelopeOption(session_.Practice.PayslipLayout);
    // With an address layout stored, its option is chosen again. With none stored all four are
    // cleared, so the user starts without a preselected option.
    if (option >= 0)
        EnvelopeOption[static_cast<std::size_t>(option)]->setChecked(true);
    else
        for (auto* o : EnvelopeOption)
            Uncheck(o);
    OpenCorrections();
}

// Clears each option through Uncheck, because a plain setChecked(false) would leave the chosen one
// checked. AddressTicked undoes the disabling.
void PrintOutput_PayslipDesign::ClearEnvelopeOptions() {
    for (auto* o : EnvelopeOption) {
        Uncheck(o);
        o->setEnabled(false);
    }
    WithEnvelopeFrame->setEnabled(false);
}

// Enables frames, labels, options and boxes one by one, since CloseCorrections disables each of
// them in its own right. The values come from the stored offsets and replace whatever the form
// held.
void PrintOutput_PayslipDesign::OpenCorrections() {
    for (QWidget* w : {static_cast<QWidget*>(UpDownFrame), static_cast<QWidget*>(RightLeftFrame)})
        w->setEnabled(true);
    for (auto* l : correctionLabels_)
        l->setEnabled(true);
    for (auto* o : {updownoption[0], updownoption[1], rightleftoption[0], rightleftoption[1]})
        o->setEnabled(true);
    const double vertical = session_.Practice.PayslipLabelVerticalOffset;
    const double horizontal = session_.Practice.PayslipLabelHorizontalOffset;
    // A stored offset below nought means up or left, and nought counts as down or right. A
    // vertical offset of -1.5 checks "up", and the box further down gets 1.5.
    updownoption[vertical < 0 ? 0 : 1]->setChecked(true);
    rightleftoption[horizontal < 0 ? 0 : 1]->setChecked(true);
    for (EntryBox* box : {UpDownBox, rightleftbox}) {
        box->setEnabled(true);
        SetBoxBackground(box, Qt::white);
    }
    ShowCorrection(UpDownBox, std::fabs(vertical));
    ShowCorrection(rightleftbox, std::fabs(horizontal));
}

// Touches only the widgets; the offsets in the session's practice stay, so OpenCorrections can
// show them again. The boxes take the form's colour to look out of use.
void PrintOutput_PayslipDesign::CloseCorrections() {
    for (auto* o : {updownoption[0], updownoption[1], rightleftoption[0], rightleftoption[1]}) {
        Uncheck(o);
        o->setEnabled(false);
    }
    for (auto* l : correctionLabels_)
        l->setEnabled(false);
    for (EntryBox* box : {UpDownBox, rightleftbox}) {
        box->clear();
        SetBoxBackground(box, QColor(formBackColour_.R, formBackColour_.G, formBackColour_.B));
        box->setEnabled(false);
    }
    UpDownFrame->setEnabled(false);
    RightLeftFrame->setEnabled(false);
}

// The padding helper wants twips, so the width in pixels is converted first. The boxes are fixed
// at 70 pixels, which at 96 dots to the inch is 70 * 15 = 1050 twips.
void PrintOutput_PayslipDesign::ShowCorrection(EntryBox* box, double size) {
    const int width = static_cast<int>(common::ui::PixelsToTwipsX(box->width(), box));
    box->setText(common::ui::PadTextToBoxWidth(QString::fromStdString(CorrectionText(size)), width, box));
}

// Changes the form alone; nothing is stored until OK. ChoosePaper may tick the address again
// because it follows the stored layout, so the tick is cleared after it and not before.
void PrintOutput_PayslipDesign::Default_Click() {
    PaperOption[0]->setChecked(true);
    ChoosePaper(0);
    PayslipChecks[0]->setChecked(true);
    PayslipChecks[1]->setChecked(false);
    PayslipChecks[2]->setChecked(false);
}

// Takes the full new settings as a separate copy, so a failed write leaves the session as it was.
// The user is told of the failure here, and callers need only stop on false.
bool PrintOutput_PayslipDesign::WriteSettings(const store::PracticeSettings& settings) {
    try {
        store::WritePracticeSettings(session_.Data, settings);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    // Only a written file changes the settings in use.
    session_.Practice = settings;
    return true;
}

// Each early return leaves the form open with the user's choices still on it. The form closes only
// after the last write has succeeded.
void PrintOutput_PayslipDesign::OK_Click() {
    if (const auto problem = PayslipDesignProblem(Choice())) {
        prompter_.Tell(problem->Title, problem->Text, platform::Icon::Error);
        return;
    }
    // Any answer but Yes goes back to the form with nothing written. Yes stores the shading by
    // itself first and then ticks the box, so the form agrees with the file.
    if (ColourNeedsShading(Choice())) {
        if (prompter_.Ask(ColourNeedsShadingTitle, ColourNeedsShadingText, platform::Icon::Question,
                          platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
            return;
        auto shading = session_.Practice;
        shading.PrintShading = 1;
        if (!WriteSettings(shading)) return;
        PayslipChecks[0]->setChecked(true);
    }
    // Copied after the shading write, so the copy already holds PrintShading 1. The form is read
    // afresh for the same reason: Choice now reports the new tick.
    auto settings = session_.Practice;
    StorePayslipDesign(settings, Choice());
    if (!WriteSettings(settings)) return;
    // The label belongs to another window. The QPointer turns null when the label is destroyed, so
    // this test covers both an opener without a label and one that has gone.
    if (designLabel_) designLabel_->setText(FromCp1252(PayslipLayoutDescription(settings.PayslipLayout)));
    close();
}

// There is nothing to undo, since the choices live only in the widgets until OK.
void PrintOutput_PayslipDesign::Cancel_Click() {
    close();
}

} // namespace printing::ui

#include "moc_PrintOutput_PayslipDesign.cpp"
