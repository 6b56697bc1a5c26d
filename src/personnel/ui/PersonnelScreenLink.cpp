/*
 * Helpers shared by the personnel screens: flags and screen names by category or section, file and
 * word processor access, grid and note set-up, and the two ways an edited copy leaves a screen.
 * PassCopyUp puts it in the session's edit copy, to be saved later, while WriteAtOnceAndReturn
 * writes chosen fields straight to the stored record. Both drop the screen's copy once they have
 * taken what they need.
 */
#include "personnel/ui/PersonnelScreenLink.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QFileDialog>
#include <algorithm>

#include "common/ui/HeadingRow.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/ui/SubScreenSupport.h"
#include "platform/FileSystem.h"

namespace personnel::ui {

// Returns a reference so that PassCopyUp can assign through it. A category without a case of its
// own lands on the CPR flag, so a new one needs its case here.
int& CategoryFlagOf(employees::EmployeeScreenFlags& f, Category c) {
    switch (c) {
    case Category::Photograph:
        return f.PhotographChanged;
    case Category::Family:
        return f.FamilyDetailsChanged;
    case Category::Emergency:
        return f.EmergencyContactsChanged;
    case Category::PayHistory:
        return f.PayHistoryChanged;
    case Category::Training:
        return f.TrainingChanged;
    case Category::Appraisals:
        return f.AppraisalChanged;
    case Category::Discipline:
        return f.DisciplineChanged;
    case Category::Memos:
        return f.MemosChanged;
    case Category::Documents:
        return f.DocumentsChanged;
    case Category::Hepatitis:
        return f.HepatitisDetailsChanged;
    case Category::EmployeeAlerts:
        return f.EmployeeAlertsChanged;
    default:
        return f.CPRChanged;
    }
}

std::shared_ptr<platform::Documents> DefaultWordProcessor() {
    // Static, so that the launcher outlives the documents objects made with it.
    static platform::SystemLauncher launcher;
    const std::filesystem::path beside = QCoreApplication::applicationDirPath().toStdString();
    return std::make_shared<platform::WordProcessorDocuments>(
        launcher, platform::ConfiguredWordProcessor(beside / "documents.ini", "/usr/bin/lowriter"));
}

QString ChooseFileToOpen(QWidget* parent, const QString& filter) {
    // The program folder stays the current folder whatever the dialog visits.
    return QFileDialog::getOpenFileName(parent, QString(),
                                        QString::fromStdString(platform::WorkingFolder().string()), filter,
                                        nullptr, QFileDialog::ReadOnly);
}

bool PracticeManagerOnly(const store::Session& session, platform::Prompter& prompter) {
    // Only -1 grants access; other values bring up the message and false.
    if (session.PracticeManagerAccess == -1) return true;
    prompter.Tell(
        "Not available",
        "The personnel file can only be opened after logging in with the practice manager's password.",
        platform::Icon::Warning);
    return false;
}

QGroupBox* NotesFrame(const QString& title, std::initializer_list<const char*> notes, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(frame);
    for (const char* text : notes) {
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return frame;
}

void SetUpListGrid(QTableWidget* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets Tab leave the grid for the next control instead of stepping through its cells.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->setVisible(false);
    common::ui::SetHeadingRow(grid, QColor(255, 255, 192));
}

// As in EntryDialogName, sections without a case fall to the documents screen, so a new section
// needs a case in both.
const char* ListScreenName(Section s) {
    switch (s) {
    case Section::PayHistory:
        return "PersonalProfile_PayHistoryFrm";
    case Section::Training:
        return "PersonalProfile_Trainingfrm";
    case Section::CPR:
        return "PersonalProfile_CPRfrm";
    case Section::Appraisals:
        return "PersonalProfile_Appraisalfrm";
    case Section::Discipline:
        return "PersonalProfile_Disciplinefrm";
    case Section::Memos:
        return "PersonalProfile_Memosfrm";
    default:
        return "PersonalProfile_Documentsfrm";
    }
}

const char* EntryDialogName(Section s) {
    switch (s) {
    case Section::PayHistory:
        return "PersonalProfile_PayHistoryDetailsFrm";
    case Section::Training:
        return "PersonalProfile_TrainingDetailsfrm";
    case Section::CPR:
        return "PersonalProfile_CPRDetailsfrm";
    case Section::Appraisals:
        return "PersonalProfile_AppraisalDetailsfrm";
    case Section::Discipline:
        return "PersonalProfile_DisciplineDetailsfrm";
    case Section::Memos:
        return "PersonalProfile_MemosDetailsfrm";
    default:
        return "PersonalProfile_DocumentDetailsfrm";
    }
}

QString ScreenText(const std::string& bytes) {
    return employees::ui::ScreenText(bytes);
}
std::string RecordText(const QString& text) {
    return employees::ui::RecordText(text);
}

void PassCopyUp(const PersonnelScreenLink& link, Category category) {
    auto& session = link.Employee.Session;
    // Taken before DropCopy, as the screen's copy is not to be read after it. The flag is then
    // worked out from the session's edit copy against CurrentEmployee, so the assignment has to
    // come first.
    session.EmployeeEditCopy = link.Copies->EmployeeEditCopy2;
    DropCopy(link);
    if (link.Employee.Flags)
        CategoryFlagOf(*link.Employee.Flags, category) =
            CategoryFlag(category, session.EmployeeEditCopy, session.CurrentEmployee);
}

void WriteAtOnceAndReturn(
    const PersonnelScreenLink& link, QWidget* screen,
    const std::function<void(const store::EmployeeRecord& copy, store::EmployeeRecord& stored)>& copyFields) {
    auto& s = link.Employee.Session;
    // The record is read afresh and gets just the fields copyFields carries over, so other edits
    // still waiting in the copy are not written with them.
    auto record = s.Data.ReadEmployeeRecord(s.CurrentEmployeeNumber);
    copyFields(link.Copies->EmployeeEditCopy2, record);
    s.Data.WriteEmployeeRecord(s.CurrentEmployeeNumber, record);
    // Keeps the session's record equal to what was just written, since PassCopyUp compares against
    // it.
    s.CurrentEmployee = record;
    DropCopy(link);
    // Copied before the close, because closing may destroy the screen and with it the link this
    // reference points to.
    auto back = link.WarningReturn;
    screen->close();
    if (back) back(true);
}

} // namespace personnel::ui
