#pragma once
// The employee's absences through the tax year, read only: every period entered through the SSP diary
// painted on a year diary grid, the days absent per month and for the year, and the printed record of
// absence.
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "personnel/AbsenceYear.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_Absencefrm : public QWidget {
    Q_OBJECT
  public:
    // Null, after the "Not available" message, for a partner.
    static PersonalProfile_Absencefrm* Open(const PersonnelScreenLink& link, const QWidget* opener);

    PersonalProfile_Absencefrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    QTableWidget* Diary = nullptr;
    QTableWidget* TotalsHeadingGrid = nullptr;
    QTableWidget* TotalsGrid = nullptr;
    QTableWidget* TotalsFooterGrid = nullptr;
    QCheckBox* AbsenceColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton *Print = nullptr, *Cancel = nullptr, *Help = nullptr;

    // Prints the record of absence; false when nothing was printed.
    bool PrintPressed();

  private:
    void SetupYearDiaryGrid();
    void ShowAbsences(const AbsenceYear& year);
    void CancelPressed();

    PersonnelScreenLink link_;
};

} // namespace personnel::ui
