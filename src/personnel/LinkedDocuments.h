#pragma once
// Word-processor documents linked to appraisal, discipline and attached-document entries: the numbered
// documents of the folder "let" made from the template or copied from elsewhere, the copy button's
// rule, and opening a stored position in the word processor. An entry keeps only the position; the
// word processor reads and writes the document itself.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "personnel/PersonnelLists.h"
#include "platform/Documents.h"
#include "platform/Folder.h"
#include "platform/Prompter.h"

namespace personnel {

// The three entry screens with a linked document; their messages differ a little.
enum class DocumentScreen { Appraisal, Discipline, Documents };
// The screen of a section (appraisals, discipline or documents).
DocumentScreen DocumentScreenOf(Section section);

inline constexpr const char* TemplateFileName = "DoNotdelete.doc";
inline constexpr int LastDocumentNumber = 9999;

// "L" + four digits + ".doc".
std::string DocumentFileName(int number);
// The position the program stores for a numbered document: ".\let\L0007.doc" (the documents screen
// writes ".\LET\L0007.doc"; names are matched without regard to case).
std::string DocumentPosition(DocumentScreen screen, int number);

// Whether the copy button is enabled for the path box's text: a ".doc" that does not already lie in
// the program folder's "let" folder by its full path (the stored ".\let" form counts as elsewhere).
bool Checkcopybutton(const std::string& pathBox, const std::filesystem::path& programFolder);

// The first number above the counter whose document does not exist yet (a counter restored from an
// older backup skips the documents made since); 0 when every number up to 9999 is taken.
int NextDocumentNumber(const platform::Folder& data, int counter);

// Removes the temporary copies ("L0007.doc.<16 hex digits>.copying", or ".L0007.doc.copying" as earlier
// copies were named) a stop part-way left in the "let" folder; a link
// in place of that folder is not followed.
void RemoveDocumentCopyLeftovers(const platform::Folder& data);

// The document a stored position names: '\' read as '/'; an absolute path as it is; a relative one
// below the program folder, matched without regard to case and never climbing out of it. Only a
// regular file with a word-processor extension (.doc, .docx, .odt, .rtf) is a document.
std::optional<std::filesystem::path> ResolveDocumentPosition(const platform::Folder& data,
                                                             const std::string& position);

struct DocumentOutcome {
    bool Done = false;        // the path box takes PathBox
    std::string PathBox;      // the new position
    int DocumentCounter = -1; // the counter now saved in Pract07.dat, -1 when unchanged
};

// Shows (true) and closes (false) the notice that the word processor is starting.
using LoadingNotice = std::function<void(bool show)>;

// Create: takes the next free number (saved as the practice's document counter before the copy),
// copies the template to it without ever replacing a file, and opens it. When the word processor cannot
// open it the copy and its number stay used.
DocumentOutcome CreateDocument(const platform::Folder& data, DocumentScreen screen,
                               platform::Documents& documents, platform::Prompter& prompter,
                               const LoadingNotice& notice = {});
// Puts a new position into the screen's path box.
using PlacePosition = std::function<void(const std::string& position)>;

// Make a copy: after the confirmation, copies the document the path box names into the next free
// number, never replacing a file; the new position is placed before the success message shows.
DocumentOutcome CopyDocument(const platform::Folder& data, DocumentScreen screen,
                             const std::string& pathBox, platform::Prompter& prompter,
                             const PlacePosition& place = {});
// View or change: opens the position in the word processor; false after the screen's message.
bool OpenLinkedDocument(const platform::Folder& data, DocumentScreen screen, const std::string& pathBox,
                        platform::Documents& documents, platform::Prompter& prompter,
                        const LoadingNotice& notice = {});
// The list screens' double-click: opens the entry's position with the list's own viewing message.
bool OpenListDocument(const platform::Folder& data, const std::string& position,
                      platform::Documents& documents, platform::Prompter& prompter,
                      const LoadingNotice& notice = {});

} // namespace personnel
