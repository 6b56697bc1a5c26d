#pragma once
// The entry dialog of a personnel list (pay history, training, CPR course, appraisal, discipline,
// memo, attached document), configured by its section: one box per field, a calendar button beside
// each date box, OK storing the entry in date order into the list's copy.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <vector>

#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_LinkedDocumentFrame;

class PersonalProfile_EntryDetailsfrm : public QWidget {
    Q_OBJECT
  public:
    // How the dialog closed: its list screen resets its choice after Cancel, but keeps it after the
    // Escape of the course dialogs.
    enum class Closing { Stored, Cancelled, Escaped };
    // editingRow 0 adds an entry.
    PersonalProfile_EntryDetailsfrm(const PersonnelScreenLink& link, Section section, int editingRow,
                                    std::function<void(Closing)> closed, QWidget* parent = nullptr);

    // One per field: an entry box, or a multi-line text box.
    std::vector<QWidget*> Boxes;
    std::vector<QPushButton*> CalendarButtons; // by field; null for fields that are not dates
    QLabel* WarningLab = nullptr;              // memos: the text is full
    // Appraisals, discipline and documents: the linked document's buttons.
    PersonalProfile_LinkedDocumentFrame* DocumentFrame = nullptr;
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

    QString BoxText(int field) const;
    void SetBoxText(int field, const QString& text);

  private:
    // The box's check on leaving it; true when it refuses the value (the clerk stays in the box).
    bool CheckBox(int field, QWidget* towards);
    EntryTexts BoxTexts() const; // as the record would hold them
    void OkPressed();
    void CancelPressed();
    void EscapePressed();
    void Close(Closing how);

    PersonnelScreenLink link_;
    Section section_;
    int editingRow_;
    EntryTexts opened_; // what the boxes showed when the dialog opened
    std::function<void(Closing)> closed_;
};

} // namespace personnel::ui
