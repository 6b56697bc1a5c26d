#pragma once
// The practice's contract alerts (up to 50) in a grid, edited on a working copy: Add, Edit and
// Delete; OK writes the alerts to the practice settings, Cancel asks when the copy differs.
#include <functional>

#include "personnel/ui/Alerts_ListScreen.h"
#include "store/Session.h"

namespace personnel::ui {

class Alerts_PracticeMainfrm : public Alerts_ListScreen {
    Q_OBJECT
  public:
    // The working copy starts as the session's practice alerts; closed runs after OK or Cancel.
    Alerts_PracticeMainfrm(store::Session& session, platform::Prompter& prompter,
                           const common::ScreenGeometry& screen, std::function<void()> closed,
                           QWidget* parent = nullptr);

    std::array<store::PracticeAlert, 51> EditedPracticeAlerts{}; // 1..50
    int EditedPracticeAlertCount = 0;
    int SelectedPracticeAlertRow() const { return Chosen(); }
    void PutDatainPracticeAlertGrid() { Refill(); }
    QPushButton* Help = nullptr;

  protected:
    int Count() const override { return EditedPracticeAlertCount; }
    std::array<std::string, 3> Cells(int i) const override;
    void OpenEntry(int editingRow) override;
    void DeletePressed() override;

  private:
    void OkPressed();
    void CancelPressed();
    void Finish();

    store::Session& session_;
    std::function<void()> closed_;
};

// True when the working copy differs from the stored alerts: the counts, or any trimmed field.
bool PracticeAlertsDiffer(const std::array<store::PracticeAlert, 51>& edited, int editedCount,
                          const store::PracticeSettings& stored);

} // namespace personnel::ui
