#include "personnel/ui/PersonalProfile_LinkedDocumentFrame.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_WordLoadingfrm.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/ui/SubScreenSupport.h"
#include "platform/FileSystem.h"

namespace personnel::ui {

PersonalProfile_LinkedDocumentFrame::PersonalProfile_LinkedDocumentFrame(const PersonnelScreenLink& link,
                                                                         Section section, QLineEdit* pathBox,
                                                                         QWidget* parent)
    : QGroupBox("Linked Document", parent), link_(link), screen_(DocumentScreenOf(section)),
      pathBox_(pathBox) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("LinkedDocumentFrame");
    const bool appraisal = screen_ == DocumentScreen::Appraisal;
    BrowseBtn =
        common::ui::ScreenButton(appraisal ? "BrowseBtn" : "SSCommand1", "&Browse for a document", this);
    CreateBtn = common::ui::ScreenButton(appraisal ? "CreateBtn" : "SSCommand2", "&Create a document", this);
    CopyButton = common::ui::ScreenButton("CopyButton", "&Make a copy in the Payroll folder", this);
    Link = common::ui::ScreenButton("Link", "&View or change linked document", this);
    auto* layout = new QVBoxLayout(this);
    PositionRow = new QHBoxLayout;
    layout->addLayout(PositionRow);
    auto* row = new QHBoxLayout;
    for (auto* b : {BrowseBtn, CreateBtn, CopyButton, Link})
        row->addWidget(b);
    layout->addLayout(row);
    connect(BrowseBtn, &QPushButton::clicked, this, &PersonalProfile_LinkedDocumentFrame::BrowsePressed);
    connect(CreateBtn, &QPushButton::clicked, this, &PersonalProfile_LinkedDocumentFrame::CreatePressed);
    connect(CopyButton, &QPushButton::clicked, this, &PersonalProfile_LinkedDocumentFrame::CopyPressed);
    connect(Link, &QPushButton::clicked, this, &PersonalProfile_LinkedDocumentFrame::ViewPressed);
    connect(pathBox_, &QLineEdit::textChanged, this, &PersonalProfile_LinkedDocumentFrame::UpdateButtons);
    UpdateButtons();
}

std::filesystem::path PersonalProfile_LinkedDocumentFrame::ProgramFolder() const {
    return platform::AbsolutePath(link_.Employee.Session.Data.Path()).lexically_normal();
}

const platform::Folder& PersonalProfile_LinkedDocumentFrame::DataFolder() {
    return link_.Employee.Session.DataFolder();
}

bool PersonalProfile_LinkedDocumentFrame::Checkcopybutton() const {
    return personnel::Checkcopybutton(RecordText(pathBox_->text()), ProgramFolder());
}

void PersonalProfile_LinkedDocumentFrame::UpdateButtons() {
    CopyButton->setEnabled(Checkcopybutton());
    if (screen_ == DocumentScreen::Documents) Link->setEnabled(!pathBox_->text().trimmed().isEmpty());
}

void PersonalProfile_LinkedDocumentFrame::SetPath(const std::string& position) {
    common::ui::ResetEntryOverwriteFlags();
    pathBox_->setText(ScreenText(position));
    common::ui::ResetEntryOverwriteFlags();
    UpdateButtons();
}

LoadingNotice PersonalProfile_LinkedDocumentFrame::Notice() {
    const common::ScreenGeometry screen = link_.Employee.Screen;
    return [screen, opener = QPointer<QWidget>(this)](bool show) {
        if (!show) {
            common::ui::CloseWordLoadingMessage();
            return;
        }
        common::ui::ShowWordLoadingMessage(opener, screen);
        // Drawn while the word processor starts; nothing typed meanwhile acts on the entry.
        common::ui::PumpHoldingInput();
    };
}

void PersonalProfile_LinkedDocumentFrame::BrowsePressed() {
    const QString chosen = link_.ChooseFile ? link_.ChooseFile(this, "Word Documents (*.doc)") : QString();
    if (chosen.trimmed().isEmpty()) return;
    SetPath(RecordText(chosen.trimmed()));
}

// After a message or the word processor the entry is the window in front again, its OK focused when the
// button pressed has gone grey, so the keys go on where they were.
void PersonalProfile_LinkedDocumentFrame::BackToEntry() {
    QWidget* entry = window();
    entry->raise();
    entry->activateWindow();
    QWidget* focus = entry->focusWidget();
    if (!focus || !focus->isEnabled() || !focus->isVisible())
        if (auto* ok = entry->findChild<QPushButton*>("OK"); ok && ok->isEnabled()) ok->setFocus();
}

void PersonalProfile_LinkedDocumentFrame::CreatePressed() {
    const auto out =
        CreateDocument(DataFolder(), screen_, *link_.WordProcessor, link_.Employee.Prompter, Notice());
    if (out.DocumentCounter >= 0)
        link_.Employee.Session.Practice.DocumentCounter = static_cast<std::int16_t>(out.DocumentCounter);
    if (out.Done) SetPath(out.PathBox);
    BackToEntry();
}

void PersonalProfile_LinkedDocumentFrame::CopyPressed() {
    const auto out = CopyDocument(DataFolder(), screen_, RecordText(pathBox_->text()), link_.Employee.Prompter,
                                  [this](const std::string& position) { SetPath(position); });
    if (out.DocumentCounter >= 0)
        link_.Employee.Session.Practice.DocumentCounter = static_cast<std::int16_t>(out.DocumentCounter);
    BackToEntry();
}

void PersonalProfile_LinkedDocumentFrame::ViewPressed() {
    OpenLinkedDocument(DataFolder(), screen_, RecordText(pathBox_->text()), *link_.WordProcessor,
                       link_.Employee.Prompter, Notice());
    BackToEntry();
}

} // namespace personnel::ui

#include "moc_PersonalProfile_LinkedDocumentFrame.cpp"
