#pragma once
// The family details screen of the personal profile: the spouse and up to four children, boxes checked
// as they are left, OK passing the category's copy up to the profile's copy.
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <array>

#include "common/ui/EntryBox.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_Familyfrm : public QWidget {
    Q_OBJECT
  public:
    explicit PersonalProfile_Familyfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 12> Box{};
    std::array<QLabel*, 12> agelabel{}; // used at the date boxes 1, 5, 7, 9, 11
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

  private:
    bool BoxLeft(int box, QWidget* towards);
    void ShowAge(int box);
    void OkPressed();
    void CancelPressed();

    PersonnelScreenLink link_;
    QStringList opened_; // what the boxes held when it opened
};

// The key order of a column of boxes: Enter and Down to the next (the last to OK), Up to the previous.
void ChainBoxes(const std::vector<common::ui::EntryBox*>& boxes, QWidget* ok, QWidget* cancel);
// An entry box named "Box" + its number, the given width in twips, or wider where that many capitals
// would not show whole in it.
common::ui::EntryBox* MakeBox(int i, int twips, QWidget* parent, int wholeCapitals = 0);
// A caption whose mnemonic goes to its box.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent);

} // namespace personnel::ui
