#pragma once
// Card 10 of the setup screen: the employees put in a new order, one by one from the old list to the new,
// and the whole data set rearranged at OK.
#include <QWidget>
#include <memory>

#include "setup/EmployeeReorder.h"

class QListWidget;
class QPushButton;

namespace setup::ui {

struct SetupContext;

class SetupCard_EmployeeOrder : public QWidget {
    Q_OBJECT
  public:
    SetupCard_EmployeeOrder(const SetupContext& context, QWidget* parent = nullptr);

    QListWidget* OldList = nullptr;
    QListWidget* NewList = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Remove = nullptr;
    QPushButton* OK10 = nullptr;

    // Rows each list shows without scrolling; the new list's names are cut to this many characters.
    static constexpr int OrderListRows = 18;
    static constexpr size_t NewListNameLength = 31;

    // Entering the card: the lists built, then the backup warning; false when there is nothing to
    // rearrange or the warning was not accepted (the screen is then left).
    bool Enter();
    void Add_Click();
    void Remove_Click();
    void OK10_Click();

  signals:
    // Rearranged: the screen is left.
    void Saved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RedrawOrderLists();
    void OrderListFocused(bool oldList);

    const SetupContext& context_;
    std::unique_ptr<EmployeeOrderLists> order_;
};

} // namespace setup::ui
