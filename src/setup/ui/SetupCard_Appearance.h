#pragma once
// Card 13 of the setup screen: the button design, the colour scheme, the main screen's background and
// the speed at which windows open, with a window to try the speed on.
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_Appearance : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Appearance(const SetupContext& context, QWidget* parent = nullptr);

    std::array<QRadioButton*, 10> ChooseButtonOption{};
    std::array<QPushButton*, 10> ButtonDesign{}; // the samples, each in its design's look
    std::array<QRadioButton*, 2> ColourScheme{};
    QLabel* gauge = nullptr;
    QPushButton* SpinUp = nullptr;
    QPushButton* SpinDown = nullptr;
    QPushButton* TestBtn = nullptr;
    std::array<QRadioButton*, 5> cloud{};
    QPushButton* SetColourButton = nullptr;
    QLabel* PictureFileLabel = nullptr;
    common::ui::EntryBox* PictureFileBox = nullptr;
    QPushButton* BrowseButton = nullptr;
    QPushButton* Default = nullptr;
    QPushButton* OK13 = nullptr;

    // The colour picked with "Set Colour" on this visit (applied at OK only).
    long ChosenColour = -1;

    // Entering the card: the choices as stored.
    void Enter();
    void OK13_Click();

  signals:
    // Stored: the screen is left.
    void Saved();

  private:
    void BackgroundChosen(int option);
    long& LastChosenColour();

    long lastChosenColour_ = -1;

    const SetupContext& context_;
};

} // namespace setup::ui
