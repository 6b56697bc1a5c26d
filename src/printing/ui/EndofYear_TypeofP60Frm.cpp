/*
 * Shows three radio buttons for the ways of printing P60s and opens the printing screen that
 * matches the ticked one. The context received at construction is kept for the dialog's lifetime
 * and handed to whichever screen is opened, so all three work from the same session. The opened
 * screen is remembered in a QPointer, which turns null by itself when that screen is destroyed.
 */
#include "printing/ui/EndofYear_TypeofP60Frm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "printing/P14Laser.h"
#include "printing/ui/CardWidgets.h"
#include "printing/ui/End0fYear_P60onBlankPaperFrm.h"
#include "printing/ui/EndofYear_PrintP14P60frm.h"
#include "printing/ui/EndofYear_SingleSheetP60frm.h"
#include "printing/ui/YearEndStationeryScreens.h"

namespace printing::ui {

EndofYear_TypeofP60Frm::EndofYear_TypeofP60Frm(StationeryScreenContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    // Prompts such as the one OK_Click raises when nothing is ticked then belong to this dialog.
    context_.Print.Prompter.SetOwner(this);
    setObjectName("EndofYear_TypeofP60Frm");
    setWindowTitle("Printing of Employee P60s");
    auto* l = new QVBoxLayout(this);

    auto* about = new QGroupBox("Employee P60s", this);
    AddParagraphs(
        new QVBoxLayout(about), about,
        {"This year there are various ways of printing employee P60s.  The recommended method is to print "
         "the P60s on blank white paper as this method is accredited by HMRC.",
         "Alternatively the P60s can be printed on the sheets supplied by HMRC, in one of two ways:",
         "- You can order the single-sheet P60 (2007-2008) from the HMRC Orderline. ",
         "- You can order the normal 3-part P14/P60 (Lasersheet - Portrait) (2007-2008)  packs from the HMRC "
         "Orderline and use only the P60 sheets.",
         "The HMRC Orderline for employers: 08457 646 646."});
    l->addWidget(about);

    auto* layouts = new QGroupBox("Choose the Layout of P60s", this);
    auto* layoutsLayout = new QVBoxLayout(layouts);
    const char* captions[] = {
        "Print P60s on blank A4 paper - the recommended method - the P60s have been accredited by HMRC.",
        "Print on single sheet P60s obtained from the HMRC orderline.",
        "Print on the P60 part of the 3-part P14/P60 (lasersheet - portrait) obtained from the HMRC "
        "orderline."};
    // The index ties together the caption, the object name and the branch in OK_Click: 0 is blank
    // paper, 1 the single sheets and 2 the laser sheets. Moving a caption without moving its
    // branch would open the wrong screen.
    for (int i = 0; i < 3; ++i) {
        P14Option[static_cast<std::size_t>(i)] =
            Option("P14Option" + QString::number(i), captions[i], layouts);
        layoutsLayout->addWidget(P14Option[static_cast<std::size_t>(i)]);
    }
    l->addWidget(layouts);

    auto* buttons = new QHBoxLayout;
    OK = common::ui::ScreenButton("OK", "OK", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help})
        buttons->addWidget(b);
    l->addLayout(buttons);

    // The lambda drops OK_Click's result, which is of use only to code that calls it directly.
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    ConnectScreenButtons(this, context_, OK, Cancel, Help, nullptr);
    // The screen settings are optional; without them the dialog keeps its default colours.
    if (context_.Print.Screen) common::ui::ApplyColourScheme(this, *context_.Print.Screen);
    // Ticks the recommended method, so pressing OK straight away opens a screen instead of giving
    // the message.
    P14Option[0]->setChecked(true);
}

// True means that an option was ticked and its opener called; the pointer that comes back in
// Opened is not tested.
bool EndofYear_TypeofP60Frm::OK_Click() {
    if (P14Option[0]->isChecked()) {
        Opened = OpenP60sOnBlankPaper(context_, this);
    } else if (P14Option[1]->isChecked()) {
        Opened = OpenSingleSheetP60s(context_, this);
    } else if (P14Option[2]->isChecked()) {
        // Only the portrait laser sheets carry a P60 part, whatever design was chosen before.
        Opened = OpenLaserSummaries(context_, LaserSheetLayout::Portrait, this);
    } else {
        context_.Print.Prompter.Tell("Error", "You have failed to select an option.",
                                     platform::Icon::Warning);
        // Opened is not touched on this path, so it still refers to any screen opened earlier.
        return false;
    }
    return true;
}

} // namespace printing::ui

#include "moc_EndofYear_TypeofP60Frm.cpp"
