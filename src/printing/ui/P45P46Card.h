#pragma once
// The print menu's P45/P46 card: a leaver's P45 (printed, or sent with its sections printed) or a
// joiner's P46 or P45 part 3, for one employee. The card checks the employee record and the practice's
// Gateway details and hands over to the screen that produces the form.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "printing/P45P46Card.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QButtonGroup;
class QHBoxLayout;

namespace printing::ui {

class P45P46Card : public QWidget {
    Q_OBJECT
  public:
    P45P46Card(PrintMenuContext& context, QWidget* parent = nullptr);

    // Each time the card is chosen: no option, the list empty and disabled.
    void Entering();
    void OptionClicked(P45P46Option option);
    void OK11_Click();

    // The screens of the e-filing and end-of-year work join the card here as they are built; until
    // then OK says that the screen comes later.
    void SetScreenOpener(P45P46Screen screen, std::function<void()> open);
    // The status check of earlier Gateway submissions; its button is enabled once this is given.
    void SetStatusCheckOpener(std::function<void()> open);

    std::array<QRadioButton*, 2> P45Option{};
    std::array<QRadioButton*, 2> P46Option{};
    QLabel* ChooseEmployeeLabel = nullptr;
    QComboBox* ChooseEmployeeCombo = nullptr;
    QPushButton* OK11 = nullptr;
    QPushButton* CheckStatus = nullptr;
    QPushButton* Help11 = nullptr;
    QPushButton* Cancel11 = nullptr;
    // The row under the status button where the print screen shows its "Deceased" and "Director" markers.
    QHBoxLayout* MarkerRow = nullptr;

    // The P46 wizard's remembered answers: statement 1..3 (0 none) and the student-loan box (1 ticked).
    int P46StatementClass = 0;
    int P46StudentLoanIndicator = 0;

  private:
    P45P46Option ChosenOption() const;
    void ShowListInUse(bool inUse);

    PrintMenuContext& context_;
    QButtonGroup* options_ = nullptr;
    std::vector<int> EmployeeListNumbers;
    std::map<P45P46Screen, std::function<void()>> openers_;
    std::function<void()> statusCheck_;
};

} // namespace printing::ui
