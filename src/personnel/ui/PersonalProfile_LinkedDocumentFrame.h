#pragma once
// The "Linked Document" frame of the appraisal, discipline and document entry dialogs: browse for a
// document, create one from the template, copy one into the program's letters folder, and view or
// change it in the word processor. The position lives in the dialog's path box.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "personnel/LinkedDocuments.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_LinkedDocumentFrame : public QGroupBox {
    Q_OBJECT
  public:
    PersonalProfile_LinkedDocumentFrame(const PersonnelScreenLink& link, Section section, QLineEdit* pathBox,
                                        QWidget* parent);

    QPushButton *BrowseBtn = nullptr, *CreateBtn = nullptr, *CopyButton = nullptr, *Link = nullptr;
    // Above the buttons: where the dialog puts the position box with its caption.
    QHBoxLayout* PositionRow = nullptr;

    // Whether the copy button should be enabled for the path box as it stands.
    bool Checkcopybutton() const;
    // The copy button from the rule; on the documents screen the view button while the box holds a path.
    void UpdateButtons();

    void BrowsePressed();
    void CreatePressed();
    void CopyPressed();
    void ViewPressed();

  private:
    void BackToEntry();
    std::filesystem::path ProgramFolder() const;
    // The data folder's handle, the session's.
    const platform::Folder& DataFolder();
    void SetPath(const std::string& position);
    // The notice shown while the word processor starts.
    LoadingNotice Notice();

    PersonnelScreenLink link_;
    DocumentScreen screen_;
    QLineEdit* pathBox_;
};

} // namespace personnel::ui
