#pragma once
// The hepatitis status screen: whether the employee is monitored, the dates of immunisations,
// boosters and checks, the check results and the reminder that raises an employee alert.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <array>

#include "common/ui/EntryBox.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_Hepatitisfrm : public QWidget {
    Q_OBJECT
  public:
    explicit PersonalProfile_Hepatitisfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    QCheckBox* HepatitisCheck = nullptr;
    std::array<common::ui::EntryBox*, 12> box{};
    std::array<common::ui::EntryBox*, 3> StatusTextField{};
    std::array<QPushButton*, 12> CalendarButton1{};
    std::array<QGroupBox*, 3> Frames{};
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void HepatitisCheckClicked(bool ticked);
    void OkPressed();
    void CancelPressed();

    PersonnelScreenLink link_;
    QStringList opened_; // what the boxes held when it opened
};

} // namespace personnel::ui
