#pragma once
// The standing pay of an employee with several posts (type 2): up to five lines of pay, each with its
// own budget, and the budget form of one line.
#include <QCheckBox>
#include <array>

#include "paydetails/PayArithmetic.h"
#include "paydetails/PayForms.h"
#include "paydetails/ui/PayForm.h"

namespace paydetails::ui {

class PayDetails_Category2frm : public PayForm {
    Q_OBJECT
  public:
    explicit PayDetails_Category2frm(const PayDetailsLink& link, QWidget* parent = nullptr);

    std::array<QCheckBox*, 5> CheckSalary{};
    std::array<QLabel*, 5> PostNumber{};
    std::array<QCheckBox*, 5> GroupCheck{};
    std::array<common::ui::EntryBox*, 5> Postbox{};
    std::array<QComboBox*, 5> GroupCombo{};
    std::array<common::ui::EntryBox*, 20> box{}; // line k, column c: 4 * (k - 1) + c - 1
    std::array<QPushButton*, 5> ReimbursementButton{};
    std::array<common::ui::EntryBox*, 2> Totalsbox{};
    QCheckBox* RateCheck = nullptr;
    QCheckBox* SeparateCheck = nullptr;
    std::array<float, 5> WorkingRatePerHour{};

    // What the last OK or Cancel of a post budget form found; 0 when the form opens.
    int BudgetDetailsChanged = 0;

    SeveralPostsEntry Entry() const;
    // The post budget form of a line has closed: the line's button names its budget again.
    void BudgetFormClosed(int line);

  private:
    common::ui::EntryBox* Box(int line, int column) const {
        return box[static_cast<std::size_t>(4 * line + column)];
    }
    void IncludeLine(int line, bool included);
    void GroupTicked(int line, bool ticked);
    // The boxes' checks as they are left: false when the value is refused.
    bool BoxLeft(int line, int column, const QWidget* towards);
    bool TitleLeft(int line);
    void CaptionBudgetButton(int line);
    void RecomputeTotals();
    PostLineBoxes Line(int line) const;
    std::array<bool, 5> Included() const;
    // The nearest included line above (step -1) or below (step 1), or -1.
    int NearestIncluded(int line, int step) const;
    // A line's title: its group list when the group tick is set, else its title box.
    QWidget* TitleEntry(int line) const;
    void SetKeyMoves();
    // While a line's budget form is open the other included lines are greyed.
    void GreyOtherLines(int line, bool grey);
    // Where the budget form of a line opens (twips).
    common::TwipPosition BudgetFormPlace() const;
    void OkPressed();
    void CancelPressed();

    bool hasGroups_ = false;
    // A line's salary typed before its hours: kept, and its rate worked out once the hours are typed.
    std::array<bool, 5> salaryAwaitsHours_{};
};

class PayDetails_Category2Budgetfrm : public PayWindow {
    Q_OBJECT
  public:
    PayDetails_Category2Budgetfrm(PayDetails_Category2frm& posts, int line, const QString& title,
                                  QWidget* parent = nullptr);

    QComboBox* SourceCombo = nullptr;
    std::array<common::ui::EntryBox*, 4> box{}; // reference, then the three percentages

    PostBudgetEntry Entry() const;

  private:
    void OkPressed();
    void CancelPressed();
    void Close();
    // The post as the employee record holds it: what the budget flag is weighed against.
    const store::EmployeePost& StoredPost() const;

    PayDetails_Category2frm& posts_;
    int line_;
};

} // namespace paydetails::ui
