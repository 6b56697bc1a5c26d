#pragma once
// The screen behind the main menu's View button: instructions, the payslip and monthly summary choices,
// and three cards that open the budget, P11 and P32 views at once. It stays loaded until one of its
// Cancel buttons; Escape only puts the main menu in front.
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "common/ui/Opener.h"
#include "common/ui/SingleEmployeeChooser.h"
#include "views/ui/ViewContext.h"

class QComboBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace views::ui {

class ViewOutput_Payslipfrm;
class ViewOutput_SummaryFrm;

class ViewOutput_MainFrm : public QWidget {
    Q_OBJECT
  public:
    enum Card { Instructions, Payslips, Summary, Budgets, P11, P32 };

    ViewOutput_MainFrm(ViewContext context, QWidget* parent = nullptr);
    ~ViewOutput_MainFrm() override;

    // Each opening from the main menu: the month lists again, the last payrun month, card 0.
    void Opening();
    void OptionChosen(int option);
    void OK1_Click();
    void OK2_Click();
    // Cancel0..2: the main menu back, this screen unloaded.
    void CancelClick();

    QTabWidget* ViewTab = nullptr;
    QPushButton* Cancel0 = nullptr;
    std::array<QRadioButton*, 2> Optionsingle{};
    common::ui::SingleEmployeeChooser* NameFrame = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* OK1 = nullptr;
    QPushButton* Cancel1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* OK2 = nullptr;
    QPushButton* Cancel2 = nullptr;
    // View on the Budgets, P11 and P32 cards.
    std::array<QPushButton*, 3> ViewButtons{};

    // The view open over this screen, if any.
    QPointer<QWidget> OpenView;
    // After a view closes, the card keys go on from the card that opened it, so that every card is
    // reached by the keys although closing a view shows another card.
    int keysFrom_ = -1;
    bool cardByKeys_ = false; // the card being shown was reached by Ctrl+Tab or the card row's arrows

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QMetaObject::Connection> viewReturns_; // cut when this screen is deleted with its views
    QWidget* BuildInstructionsCard();
    QWidget* BuildPayslipCard();
    QWidget* BuildSummaryCard();
    QWidget* BuildViewCard(int card, const QString& caption);
    void CardChanged(int card);
    // The card's own work: the month lists of the first cards, the view window of the later ones.
    void OpenCardView(int card);
    // Placed as given, or, never wider or taller than the screen, centred on the program's screen centre
    // (raised by `raisedTwips`).
    void ShowView(QWidget* view, int cardAfter, bool blockThis,
                  std::optional<common::ui::Placement> place = std::nullopt, int raisedTwips = 0);
    void ReturnFromView(int card, int openedFrom);
    void Tell(const std::string& title, const std::string& text,
              platform::Icon icon = platform::Icon::Warning);

    ViewContext context_;
    int returnCard_ = -1;       // the card the closing view returns to, when not its usual one
    bool cardByArrows_ = false; // ... by the card row's arrows, which keep the focus on the row
};

} // namespace views::ui
