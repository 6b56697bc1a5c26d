#pragma once
// The payslip layout form: paper, shading, colour, the envelope address and its print-position
// corrections. Only OK stores; the opener stays disabled while the form is open.
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "common/ScreenLayout.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "printing/PayslipDesign.h"
#include "store/Session.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace common::ui {
class EntryBox;
}

namespace printing::ui {

class PrintOutput_PayslipDesign : public QWidget {
    Q_OBJECT
  public:
    // `designLabel` is the print menu's layout description, renewed at OK; null from other openers.
    PrintOutput_PayslipDesign(store::Session& session, platform::Prompter& prompter,
                              QLabel* designLabel = nullptr, const common::ScreenGeometry* screen = nullptr,
                              QWidget* parent = nullptr);

    // Opens the form (its opener waiting), centred, with the focus on OK.
    static PrintOutput_PayslipDesign* Open(store::Session& session, platform::Prompter& prompter,
                                           QWidget* returnForm, QLabel* designLabel,
                                           const common::ScreenGeometry* screen);

    // The choices on the form.
    PayslipDesignChoice Choice() const;

    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 2> PaperOption{};
    std::array<QCheckBox*, 3> PayslipChecks{};
    QGroupBox* WithEnvelopeFrame = nullptr;
    std::array<QRadioButton*, 4> EnvelopeOption{};
    QGroupBox* UpDownFrame = nullptr;
    std::array<QRadioButton*, 2> updownoption{};
    common::ui::EntryBox* UpDownBox = nullptr;
    QGroupBox* RightLeftFrame = nullptr;
    std::array<QRadioButton*, 2> rightleftoption{};
    common::ui::EntryBox* rightleftbox = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Default = nullptr;

    void OK_Click();
    void Cancel_Click();
    void Default_Click();

  private:
    void ChoosePaper(int paper);
    void AddressTicked(bool ticked);
    void OpenCorrections();
    void CloseCorrections();
    void ShowCorrection(common::ui::EntryBox* box, double size);
    void ClearEnvelopeOptions();
    bool WriteSettings(const store::PracticeSettings& settings);

    store::Session& session_;
    platform::OwnedPrompter prompter_; // told this window
    QPointer<QLabel> designLabel_;
    common::Rgb formBackColour_;
    std::array<QLabel*, 6> correctionLabels_{};
};

} // namespace printing::ui
