#pragma once
// What the personal profile's screens share: the employee screen's link (session, prompter, the
// employee screen's boxes and change flags), the profile's working copies below the session's
// EmployeeEditCopy, and the screen that opened each one.
#include <QDate>
#include <QGroupBox>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/Dates.h"
#include "employees/ui/EmployeeScreenLink.h"
#include "personnel/PersonalProfile.h"
#include "personnel/Photograph.h"
#include "platform/Documents.h"
#include "platform/Scanner.h"

namespace personnel::ui {

struct PersonnelCopies {
    store::EmployeeRecord EmployeeEditCopy2; // the open category screen's copy
    store::EmployeeRecord EmployeeEditCopy3; // the open entry dialog's copy
    // The photograph screen's OK decided the photograph (a new one kept aside, or none) for the
    // profile's OK to hand to the employee screen, whose save stores it.
    bool PhotographDecided = false;
    std::optional<StagedPhotograph> Photograph;
};

// The word processor of the practice: the program documents.ini beside this program names (the
// "[WordProcessor]" "Program=" line), else LibreOffice Writer.
std::shared_ptr<platform::Documents> DefaultWordProcessor();
// The open-file dialog, starting in the program folder; empty when cancelled.
QString ChooseFileToOpen(QWidget* parent, const QString& filter);

struct PersonnelScreenLink {
    explicit PersonnelScreenLink(const employees::ui::EmployeeScreenLink& employee) : Employee(employee) {}

    employees::ui::EmployeeScreenLink Employee;
    std::shared_ptr<PersonnelCopies> Copies = std::make_shared<PersonnelCopies>();
    QPointer<QWidget> Profile; // the personal profile screen, waiting while a category screen shows
    // Set when the hepatitis screen is opened from the employee alerts warning screen: its OK then writes
    // the hepatitis fields of the stored record at once, and either button returns here.
    std::function<void(bool stored)> WarningReturn;
    // Where linked documents open, and the browse buttons' file dialog; tests set stand-ins.
    std::shared_ptr<platform::Documents> WordProcessor = DefaultWordProcessor();
    std::function<QString(QWidget* parent, const QString& filter)> ChooseFile = ChooseFileToOpen;
    std::shared_ptr<platform::Scanner> Scanner = std::make_shared<platform::SaneScanner>();
    // Today's date (the ages); tests set it.
    std::function<common::Date()> Today = [] { return common::Today(); };
};

// The change flag of a category on the employee screen.
int& CategoryFlagOf(employees::EmployeeScreenFlags& flags, Category category);

// The personnel file is the practice manager's: false, after saying so, without that access.
bool PracticeManagerOnly(const store::Session& session, platform::Prompter& prompter);

// The tooltip of the buttons whose screens come with a later release.
inline const char* LaterReleaseTip = "Not available in this release.";

// A frame of explanatory notes, one wrapped label each.
QGroupBox* NotesFrame(const QString& title, std::initializer_list<const char*> notes, QWidget* parent);
// A list grid: read only, a click chooses a whole row, light yellow headings, no row numbers.
void SetUpListGrid(QTableWidget* grid);
// The screen names of a section's list and entry dialog.
const char* ListScreenName(Section section);
const char* EntryDialogName(Section section);

// Texts to and from the record's bytes.
QString ScreenText(const std::string& bytes);
std::string RecordText(const QString& text);

// A category form's OK: its copy passes up into the profile's copy and the category's flag follows.
void PassCopyUp(const PersonnelScreenLink& link, Category category);
// A category form's Cancel: its copy is dropped.
inline void DropCopy(const PersonnelScreenLink& link) {
    store::ClearEmployeeRecord(link.Copies->EmployeeEditCopy2);
}

// The OK of a screen opened with WarningReturn: copyFields copies the screen's fields from the copy into
// the stored record (nothing else of it changes), which is written at once; the screen closes and
// WarningReturn(true) runs.
void WriteAtOnceAndReturn(
    const PersonnelScreenLink& link, QWidget* screen,
    const std::function<void(const store::EmployeeRecord& copy, store::EmployeeRecord& stored)>& copyFields);

} // namespace personnel::ui
