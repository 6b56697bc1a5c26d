#pragma once
// "Work Pattern for SSP": the days of a normal week the employee is expected at work, the SSP
// qualifying days. Edits CurrentEmployee; the employee screen's save writes it.
#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "employees/ui/EmployeeScreenLink.h"

namespace employees::ui {

class Employee_WorkPatternFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Employee_WorkPatternFrm(const EmployeeScreenLink& link, QWidget* parent = nullptr);

    QCheckBox* UseWorkPatternCheck = nullptr;
    std::array<QCheckBox*, 7> DayOption{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void UseChanged(bool ticked);
    void OkPressed();
    void CancelPressed();

    EmployeeScreenLink link_;
};

} // namespace employees::ui
