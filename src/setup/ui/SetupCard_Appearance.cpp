/*
 * Builds the card on which the button design, opening speed, colour scheme and main screen
 * background are chosen, and carries the choices to and from the stored settings. Enter loads the
 * settings into the controls, so it has to run before the card is used. Until OK the choices live
 * in the controls themselves, apart from a picked colour, which is held in ChosenColour. OK
 * gathers them into a form for OkAppearance and, once that has saved, tells the rest of the
 * program. The default button goes through the same OK step.
 */
#include "setup/ui/SetupCard_Appearance.h"

#include <QByteArray>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>
#include <functional>

#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/Appearance.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_TestFrm.h"

namespace setup::ui {

using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

// The widgets are given parents here, and Qt deletes them along with the card. Radio buttons
// sharing a parent exclude one another, so the separate group boxes are what keeps the design,
// scheme and background choices independent.
SetupCard_Appearance::SetupCard_Appearance(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    auto* about = new QGroupBox("Screen Design", this);
    auto* al = new QVBoxLayout(about);
    al->addWidget(
        Text("The speed at which a windows opens can be adjusted and the background of the main screen can "
             "be changed if the operator prefere a simple colour or a personal photograph.",
             about));
    al->addWidget(
        Text("Operators can experiment with different design of buttons and vary the overall Windows colour "
             "scheme from the original light grey windows to the more modern Windows XP colour scheme.",
             about));
    l->addWidget(about, 0, 0, 1, 2);
    auto* design = new QGroupBox("Button Design", this);
    auto* dl = new QGridLayout(design);
    const char* samples[] = {
        "XP Default",    "XP blue theme",      "XP olive theme",     "XP silver theme",     "XP royal theme",
        "XP grey theme", "Office  blue theme", "Office Olive theme", "Office silver theme", "Win 98 design"};
    // Two blocks of five rows, a radio button and its sample side by side: design 7 falls in row
    // 2, columns 2 and 3. The index n is also the design number that is stored, so the order of
    // the samples is fixed.
    for (int n = 0; n < 10; ++n) {
        ChooseButtonOption[static_cast<size_t>(n)] = new QRadioButton(design);
        ChooseButtonOption[static_cast<size_t>(n)]->setObjectName(QString("ChooseButtonOption%1").arg(n));
        auto* sample = common::ui::ScreenButton(QString("ButtonDesign%1").arg(n), samples[n], design);
        ButtonDesign[static_cast<size_t>(n)] = sample;
        dl->addWidget(ChooseButtonOption[static_cast<size_t>(n)], n % 5, (n / 5) * 2);
        dl->addWidget(sample, n % 5, (n / 5) * 2 + 1);
        // Clicking a sample picks its design, as if the radio button beside it had been clicked.
        connect(sample, &QPushButton::clicked, ChooseButtonOption[static_cast<size_t>(n)],
                &QRadioButton::click);
    }
    l->addWidget(design, 1, 0);
    auto* speed = new QGroupBox("Opening speed", this);
    auto* sl = new QHBoxLayout(speed);
    gauge = new QLabel(speed);
    gauge->setObjectName("gauge");
    gauge->setMinimumWidth(40);
    SpinDown = common::ui::ScreenButton("SpinDown", "-", speed);
    SpinUp = common::ui::ScreenButton("SpinUp", "+", speed);
    TestBtn = common::ui::ScreenButton("TestBtn", "Test Speed", speed);
    // The meter's scale marks.
    std::array<QLabel*, 3> marks{};
    for (auto& mark : marks)
        mark = new QLabel("---", speed);
    for (QWidget* w :
         std::initializer_list<QWidget*>{marks[0], SpinDown, marks[1], gauge, SpinUp, marks[2], TestBtn})
        sl->addWidget(w);
    l->addWidget(speed, 2, 0);
    auto* scheme = new QGroupBox("Colour Scheme of Windows", this);
    auto* cl = new QVBoxLayout(scheme);
    // The position is the stored scheme number, 0 or 1, as Enter and OK13_Click use it.
    ColourScheme[0] = new QRadioButton("Windows XP colour system", scheme);
    ColourScheme[1] = new QRadioButton("Light grey Windows 98 system", scheme);
    for (size_t i = 0; i < 2; ++i) {
        ColourScheme[i]->setObjectName(QString("ColourScheme%1").arg(i));
        cl->addWidget(ColourScheme[i]);
    }
    l->addWidget(scheme, 3, 0);
    auto* background = new QGroupBox("Main Screen background", this);
    auto* bl = new QGridLayout(background);
    const char* clouds[] = {"White screen background", "\"Original\" cloud  background",
                            "Grey cloud background", "Simple coloured background",
                            "Your picture as background"};
    // Qt sends `clicked` for a click but not for setChecked, so code that ticks one of these
    // itself has to call BackgroundChosen as well, as Enter and the default button do. The index n
    // is the stored background number.
    for (int n = 0; n < 5; ++n) {
        cloud[static_cast<size_t>(n)] = new QRadioButton(clouds[n], background);
        cloud[static_cast<size_t>(n)]->setObjectName(QString("cloud%1").arg(n));
        bl->addWidget(cloud[static_cast<size_t>(n)], n, 0);
        connect(cloud[static_cast<size_t>(n)], &QRadioButton::clicked, this,
                [this, n] { BackgroundChosen(n); });
    }
    SetColourButton = common::ui::ScreenButton("SetColourButton", "Set Colour", background);
    // Row 3 puts the button level with option 3, the simple coloured background it belongs to.
    bl->addWidget(SetColourButton, 3, 1);
    PictureFileLabel = new QLabel("Choose the picture file:-", background);
    PictureFileLabel->setObjectName("PictureFileLabel");
    bl->addWidget(PictureFileLabel, 5, 0);
    PictureFileBox = Box("PictureFileBox", background);
    BrowseButton = common::ui::ScreenButton("BrowseButton", "Browse", background);
    bl->addWidget(PictureFileBox, 6, 0);
    bl->addWidget(BrowseButton, 6, 1);
    // Spans three rows, so that it stands beside the design, speed and scheme boxes in the left
    // column.
    l->addWidget(background, 1, 1, 3, 1);
    Default = common::ui::ScreenButton("Default", "Default Settings", this);
    l->addWidget(Default, 4, 0);
    OK13 = common::ui::ScreenButton("OK13", "OK", this);
    // The card's only box: Enter or Down leads on to OK, not to Browse beside it.
    Chain(std::array{PictureFileBox}, OK13);
    // The label's text is the one place the speed on trial is kept: both spin buttons, the test
    // and OK13_Click read it back from there as a number.
    connect(SpinUp, &QPushButton::clicked, this,
            [this] { gauge->setNum(SpinSpeed(gauge->text().toInt(), true)); });
    connect(SpinDown, &QPushButton::clicked, this,
            [this] { gauge->setNum(SpinSpeed(gauge->text().toInt(), false)); });
    connect(TestBtn, &QPushButton::clicked, this, [this] {
        auto* test = common::ui::NewScreen<SetupOptions_TestFrm>(TestBtn);
        // The size is given in twips, 1440 to the inch, which makes the window nominally a little
        // under 4.9 by 3 inches.
        test->resize(common::ui::TwipsToPixelsX(7000, test), common::ui::TwipsToPixelsY(4300, test));
        // The whole setup screen waits for the test window; the clerk carries on from the button. The
        // animation runs at the speed on trial; the stored speed is not touched.
        common::ui::OpenScreen(*test, TestBtn,
                               {.Screen = context_.Screen,
                                .Place = common::ui::Placement::GrownFrom(TestBtn, gauge->text().toInt())});
    });
    connect(SetColourButton, &QPushButton::clicked, this, [this] {
        // The dialog opens on the colour last chosen in this run, else on the stored one.
        const long start =
            LastChosenColour() >= 0 ? LastChosenColour() : StoredBackgroundColour(context_.Session.Practice);
        // The setting holds a colour as one number while the dialog works in red, green and blue,
        // hence the splitting here and the joining after the choice.
        const setup::ColourParts parts = setup::PartsOfColour(start);
        const QColor colour =
            QColorDialog::getColor(QColor(parts.Red, parts.Green, parts.Blue), window(), "Colour");
        // A dialog closed without a choice returns an invalid colour, and the remembered one must
        // not be overwritten with that.
        if (colour.isValid())
            LastChosenColour() = setup::ColourOfParts({colour.red(), colour.green(), colour.blue()});
        // Closed without a choice it gives the colour it opened on. Held on the card: the main screen
        // changes only when OK saves it.
        ChosenColour = colour.isValid() ? LastChosenColour() : start;
        // No call to BackgroundChosen is needed with this tick: once that method has run, the
        // button can be pressed just while option 3 is the current one.
        cloud[3]->setChecked(true);
    });
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(window(), "Choose the picture file",
                                         PictureFileBox->text().trimmed(), "Pictures (*.jpg *.bmp *.gif)");
        // Cancelling gives an empty name, and the path already in the box is then kept.
        if (!file.isEmpty()) PictureFileBox->setText(file);
    });
    // Design and speed come from DefaultAppearance, while the scheme and background are ticked by
    // fixed position. The last call saves at once, without waiting for the user to press OK.
    connect(Default, &QPushButton::clicked, this, [this] {
        AppearanceForm f;
        DefaultAppearance(f);
        ChooseButtonOption[static_cast<size_t>(f.ButtonDesign)]->setChecked(true);
        gauge->setNum(f.Speed);
        ColourScheme[0]->setChecked(true);
        cloud[1]->setChecked(true);
        // Ticking option 1 from code sends no click, so this call is what disables the colour and
        // picture controls and empties the path before the save.
        BackgroundChosen(1);
        OK13_Click();
    });
    connect(OK13, &QPushButton::clicked, this, &SetupCard_Appearance::OK13_Click);
}

// Returns a reference because the colour dialog assigns through it. When the context supplies a
// place for the colour, that one is used and is shared with whoever else holds the pointer;
// otherwise the card's own member serves.
long& SetupCard_Appearance::LastChosenColour() {
    return context_.LastChosenColour ? *context_.LastChosenColour : lastChosenColour_;
}

// Brings the controls into line with the background option: 3 enables the colour button, 4 the
// picture controls, and 0 to 2 neither.
void SetupCard_Appearance::BackgroundChosen(int option) {
    SetColourButton->setEnabled(option == 3);
    PictureFileLabel->setEnabled(option == 4);
    PictureFileBox->setEnabled(option == 4);
    BrowseButton->setEnabled(option == 4);
    // The box is white while it takes a path, in the form's colour while it does not.
    const common::Rgb back = context_.Screen ? context_.Screen->FormBackColour : common::Rgb{192, 192, 192};
    QPalette pal = PictureFileBox->palette();
    const QColor colour = option == 4 ? QColor(Qt::white) : QColor(back.R, back.G, back.B);
    common::ui::SetBackRoles(pal, {QPalette::Base}, colour);
    PictureFileBox->setPalette(pal);
    if (option == 4) {
        // Fills the box from the stored setting just when it is empty, so clicking option 4 again
        // keeps a path already typed.
        if (PictureFileBox->text().isEmpty())
            PictureFileBox->setText(
                FromCp1252(AppearanceFromSettings(context_.Session.Practice).PictureFile));
        PictureFileBox->TakeFocus();
    } else {
        // Moving to another option drops a typed path; coming back to option 4 brings up the
        // stored one.
        PictureFileBox->clear();
    }
}

// Puts the stored settings back into the controls, discarding whatever was left from an earlier
// visit. The stored numbers are used directly as array positions, so they must lie within 0..4 for
// the background, 0..1 for the scheme and 0..9 for the design.
void SetupCard_Appearance::Enter() {
    const auto f = AppearanceFromSettings(context_.Session.Practice);
    // -1 stands for no colour picked since the card was entered. The colour remembered for the
    // dialog is left alone, so the dialog still opens on it.
    ChosenColour = -1;
    gauge->setNum(f.Speed);
    // Has to come before BackgroundChosen, which fills in the stored path just for an empty box; a
    // path typed earlier and never saved would otherwise stay.
    PictureFileBox->clear();
    cloud[static_cast<size_t>(f.Background)]->setChecked(true);
    BackgroundChosen(f.Background);
    ColourScheme[static_cast<size_t>(f.ColourScheme)]->setChecked(true);
    // Draws each sample in its own design, whichever design is the one in use.
    for (int n = 0; n < 10; ++n)
        common::ui::ApplyButtonDesign(ButtonDesign[static_cast<size_t>(n)], n);
    ChooseButtonOption[static_cast<size_t>(f.ButtonDesign)]->setChecked(true);
}

void SetupCard_Appearance::OK13_Click() {
    AppearanceForm f;
    f.ColourScheme = ColourScheme[1]->isChecked() ? 1 : 0;
    // If no button is ticked, the form keeps the design it was created with.
    for (int n = 9; n >= 0; --n)
        if (ChooseButtonOption[static_cast<size_t>(n)]->isChecked()) f.ButtonDesign = n;
    f.Speed = gauge->text().toInt();
    for (int n = 0; n < 5; ++n)
        if (cloud[static_cast<size_t>(n)]->isChecked()) f.Background = n;
    // The settings hold the path as Windows-1252 text, so it is converted here and converted back
    // in BackgroundChosen.
    f.PictureFile = ToCp1252(PictureFileBox->text());
    f.Colour = ChosenColour;
    // OkAppearance is handed this test to tell whether a file's contents are a picture Qt can
    // decode. fromRawData does not copy the bytes, which is sound here because the decoding ends
    // before `contents` goes out of use.
    const auto r = OkAppearance(f, context_.Session, context_.Prompter, [](const std::string& contents) {
        return !QImage::fromData(
                    QByteArray::fromRawData(contents.data(), static_cast<qsizetype>(contents.size())))
                    .isNull();
    });
    // Any other outcome leaves the card as it stands, with the entries still in place and no one
    // notified.
    if (r.Result.Outcome != CardOutcome::Saved) return;
    if (context_.BackgroundChanged) context_.BackgroundChanged();
    // The screen is left before the screens kept loaded are built again in the new look.
    const auto lookChanged = r.LookChanged ? context_.LookChanged : std::function<void()>{};
    // A slot connected to this signal may remove the card, so nothing after it may touch the
    // card's members. That is why the callback was copied into a local first; the copy is empty
    // when the look did not change.
    emit Saved();
    if (lookChanged) lookChanged();
}

} // namespace setup::ui

#include "moc_SetupCard_Appearance.cpp"
