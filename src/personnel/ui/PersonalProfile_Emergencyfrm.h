#pragma once
// The emergency contacts screen of the personal profile: two contacts, each cut to its field's width
// as it is left, OK passing the category's copy up to the profile's copy.
#include <QPushButton>
#include <QStringList>
#include <array>

#include "common/ui/EntryBox.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_Emergencyfrm : public QWidget {
    Q_OBJECT
  public:
    explicit PersonalProfile_Emergencyfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 14> Box{};
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

  private:
    void OkPressed();
    void CancelPressed();

    PersonnelScreenLink link_;
    QStringList opened_; // what the boxes held when it opened
};

} // namespace personnel::ui
