#pragma once
// The personal profile: the employee's main personal details and the buttons of the personnel file's
// categories. It edits the session's EmployeeEditCopy; OK passes it into CurrentEmployee, Cancel
// drops it after asking about the categories changed.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <array>

#include "common/ui/EntryBox.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_Mainfrm : public QWidget {
    Q_OBJECT
  public:
    // Null, after its message, without practice-manager access.
    static PersonalProfile_Mainfrm* Open(const employees::ui::EmployeeScreenLink& link,
                                         const QWidget* opener);

    PersonalProfile_Mainfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 12> box{};
    std::array<QPushButton*, 2> CalendarButton1{};
    std::array<QPushButton*, 13> PersonalBtn{};
    QLabel* AgeLabel = nullptr;
    QLabel* EmployeePicture = nullptr;
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

    // The category screen open over the profile, if any.
    QPointer<QWidget> OpenCategory;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool BoxLeft(int index, QWidget* towards);
    void ShowAge(bool always);
    void CategoryPressed(int index);
    void OkPressed();
    void CancelPressed();
    QLineEdit* EmployeeBox(const char* name) const;

    PersonnelScreenLink link_;
};

} // namespace personnel::ui
