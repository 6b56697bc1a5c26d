#include "personnel/LinkedDocuments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "common/Validation.h"
#include "platform/AsciiText.h"
#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "store/DataSet.h"
#include "store/FileGate.h"
#include "store/PracticeSettings.h"

namespace personnel {

namespace fs = std::filesystem;
using platform::Icon;

namespace {

const std::string Q = "\"";

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// What a screen calls the document in its messages.
std::string Thing(DocumentScreen screen) {
    return screen == DocumentScreen::Documents ? "letter" : "document";
}

void TellTemplateMissing(DocumentScreen screen, platform::Prompter& prompter) {
    const std::string folderWords =
        screen == DocumentScreen::Appraisal ? "the 'let' sub-folder" : "the letters sub-folder";
    const std::string thing = Thing(screen);
    prompter.Tell(
        screen == DocumentScreen::Documents ? "Fault in letter creation." : "Fault in document creation.",
        common::Paragraphs(
            {"An error has occurred.  The payroll program cannot find the template file which is needed "
             "to create new " +
                 thing + "s within the payroll system.",
             "The template file must have been deleted accidentally.",
             "You can create a new template file by creating a short Word document and storing it as "
             "DONOTDELETE.DOC in " +
                 folderWords + " of the payroll folder.",
             "Alternatively you can create the " + thing +
                 " outside the payroll and use the button on this screen to create a copy within the "
                 "payroll system."}),
        Icon::Error);
}

void TellCreationFailure(DocumentScreen screen, platform::Prompter& prompter) {
    const bool letter = screen == DocumentScreen::Documents;
    prompter.Tell(
        letter ? "Error in creating letter" : "Error in creating document",
        common::Paragraphs({letter ? "The payroll program has been unable to create a letter/document."
                                   : "The payroll program has been unable to create a document.",
                            "This is probably because the payroll program has been unable to find a "
                            "copy of Word or it cannot open your version of Word."}),
        Icon::Error);
}

void TellNoNumberLeft(platform::Prompter& prompter) {
    prompter.Tell(
        "No document numbers left",
        common::Paragraphs({"Every document number up to L9999.doc is already in use in the 'let' "
                            "sub-folder of the payroll folder, so no new document can be made there.",
                            "Use the browse button to link a document stored elsewhere on the hard "
                            "disc."}),
        Icon::Error);
}

void TellCopyFailure(DocumentScreen screen, platform::Prompter& prompter) {
    const std::string thing = Thing(screen);
    prompter.Tell(
        "Error in copying",
        common::Paragraphs({"An error has occurred when trying to make a copy of the document in the "
                            "payroll folders.",
                            "There could be many explanations - possibly you do not have permission to "
                            "make a copy of the " +
                                thing + " file.",
                            "you will have to accept the " + thing + " in its present position."}),
        Icon::Error);
}

void TellSourceNotFound(platform::Prompter& prompter) {
    prompter.Tell("Error in copying",
                  common::Paragraphs({"The file could not be copied into the Payroll folders.",
                                      "The file name in the " + Q + "Position of linked document" + Q +
                                          " field could not be identified.",
                                      "You could use the " + Q + "browse" + Q +
                                          " button to search the hard disc for the correct position of the "
                                          "document."}),
                  Icon::Error);
}

void TellCopySuccess(DocumentScreen screen, platform::Prompter& prompter) {
    const std::string box = screen == DocumentScreen::Appraisal ? "'Position of linked document'"
                                                                : Q + "Position of linked document" + Q;
    const std::string second = screen == DocumentScreen::Documents
                                   ? "You can now examine and/or change the letter using the " + Q +
                                         "View or Change the Linked Letter" + Q + " button."
                                   : "You can now examine and/or change the document using the " + Q +
                                         "View or Change the Linked document" + Q + " button.";
    prompter.Tell(
        "Successful copy.",
        common::Paragraphs({"A copy of the file has been created within the payroll folders and a new "
                            "file name and position has been placed in the " +
                                box + " box.",
                            second}),
        Icon::Information);
}

bool ConfirmCopy(DocumentScreen screen, platform::Prompter& prompter) {
    const std::string first =
        screen == DocumentScreen::Appraisal
            ? "The document linked to this Appraisal entry is stored elsewhere on the hard disc."
        : screen == DocumentScreen::Discipline
            ? "The document linked to this Discipline entry is stored elsewhere on the hard disc."
            : "The linked document is stored elsewhere on the hard disc.";
    const auto answer = prompter.Ask(
        "Creating a copy.",
        common::Paragraphs(
            {first,
             "This option will create a separate copy of the document within the folders of the "
             "payroll program.",
             "You will be able to keep a backup copy of this document using the backup facility of "
             "the payroll program, but you must be aware that the copy within the payroll system "
             "will be separate from the original version and changes made to one copy will not "
             "appear in the other.",
             "Do you want to continue?"}),
        Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
    return answer == platform::Answer::Yes;
}

void TellNoRecord(DocumentScreen screen, platform::Prompter& prompter) {
    const std::string text = screen == DocumentScreen::Appraisal
                                 ? "There is no record of a linked document for this appraisal entry."
                             : screen == DocumentScreen::Discipline
                                 ? "There is no record of a linked document for this discipline entry."
                                 : "There is no record of a linked document for this entry.";
    prompter.Tell("Error", text, Icon::Error);
}

// The document's path no longer leads to the file judged (its folder moved or replaced meanwhile):
// nothing is handed to the word processor, and the clerk is told why.
void TellNotHandedOver(const platform::FileError& why, platform::Prompter& prompter) {
    prompter.Tell("Error", why.what(), Icon::Error);
}

// A file of the data set that could not be read or written, as its error names it.
void TellFileFailure(const std::exception& why, platform::Prompter& prompter) {
    prompter.Tell("Error", why.what(), Icon::Error);
}

// The word processor asked to open `name` below `at`, the notice shown meanwhile (closed however it ends).
std::string OpenWithNotice(platform::Documents& documents, const platform::Folder& at,
                           const std::string& name, const LoadingNotice& notice) {
    struct Shown {
        const LoadingNotice& Notice;
        ~Shown() {
            if (Notice) Notice(false);
        }
    };
    if (notice) notice(true);
    const Shown shown{notice};
    return documents.Open(at, name);
}

void TellViewingFailure(bool appraisal, platform::Prompter& prompter) {
    const std::string text =
        appraisal
            ? common::Paragraphs(
                  {"The payroll program has been unable to identify the linked document.",
                   "This is either because the copy of the document has been moved and/or the program has "
                   "been "
                   "unable to open a copy of Word to load the document.",
                   "This is an unexpected error if the document was originally linked through the payroll "
                   "program.",
                   "You will have to search for the document using Windows Explorer and create a new link to "
                   "the payroll program."})
            : common::Paragraphs(
                  {"The payroll program has been unable to identify the document.",
                   "This is either bacause the copy of the document has been moved and the entry in the "
                   "'Position of Documents' must be changed to reflect the new position of the document, or "
                   "the program has been unable to open a copy of Word to load the document."});
    prompter.Tell("Error in viewing document", text, Icon::Error);
}

// The letters folder as the data folder spells it.
std::string LetName(const platform::Folder& data) {
    return data.Find("let");
}

// Takes the next free number and saves it as the counter before anything is copied, so a failed copy
// still uses it up. 0 after the message when none is left; throws FileError/StoreError when the
// settings cannot be written.
// The settings reached through the data folder's handle, so a write passes its lock's checks.
store::DataSet SettingsOf(const platform::Folder& data) {
    return store::DataSet(data);
}

int TakeNextNumber(const platform::Folder& data, platform::Prompter& prompter) {
    const store::DataSet set = SettingsOf(data);
    store::PracticeSettings practice = store::ReadPracticeSettings(set).Settings;
    const int number = NextDocumentNumber(data, practice.DocumentCounter);
    if (number == 0) {
        TellNoNumberLeft(prompter);
        return 0;
    }
    practice.DocumentCounter = static_cast<std::int16_t>(number);
    store::WritePracticeSettings(set, practice);
    return number;
}

constexpr const char* DocumentCopySuffix = ".copying";
// A letter of the word processor is far smaller; a larger file is refused unread.
constexpr std::uintmax_t LargestDocument = 64ull << 20;

// Copies whole into a new file of `let`: written under a temporary name of the folder's own making, then
// given its name only where nothing stands under it, never replacing a file that appeared meanwhile.
void CopyIntoNewFile(const std::string& contents, const platform::Folder& let, const std::string& name) {
    platform::Folder::Temporary made = let.MakeTemporary(name, DocumentCopySuffix);
    if (const int err = platform::WriteAllTo(made.Fd, contents)) {
        let.Discard(made);
        platform::FailFile(let.Path() / name, "written", err);
    }
    let.PlaceNew(made, name);
}

} // namespace

DocumentScreen DocumentScreenOf(Section section) {
    return section == Section::Appraisals   ? DocumentScreen::Appraisal
           : section == Section::Discipline ? DocumentScreen::Discipline
                                            : DocumentScreen::Documents;
}

std::string DocumentFileName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "L%04d.doc", number % 10000);
    return name;
}

std::string DocumentPosition(DocumentScreen screen, int number) {
    return std::string(screen == DocumentScreen::Documents ? ".\\LET\\" : ".\\let\\") +
           DocumentFileName(number);
}

bool Checkcopybutton(const std::string& pathBox, const fs::path& programFolder) {
    const std::string path = Slashes(Trimmed(pathBox));
    if (path.empty()) return false;
    const std::string prefix = platform::AsciiUpper(Slashes(programFolder.string()) + "/let/l");
    const std::string upper = platform::AsciiUpper(path);
    return upper.rfind(prefix, 0) != 0 && upper.size() >= 4 && upper.substr(upper.size() - 4) == ".DOC";
}

void RemoveDocumentCopyLeftovers(const platform::Folder& data) {
    std::optional<platform::Folder> let;
    try {
        struct stat st {};
        const std::string name = LetName(data);
        if (data.Stat(name, st) != 0 || !S_ISDIR(st.st_mode)) return;
        let.emplace(data.Sub(name));
    } catch (const platform::FileError&) {
        return; // a link in place of the letters folder is not followed
    }
    const size_t documentLength = DocumentFileName(0).size();
    auto ownDocument = [](const std::string& document) {
        return document[0] == 'l' && document.find_first_not_of("0123456789", 1) == 5 &&
               document.ends_with(".doc");
    };
    for (const std::string& entry : let->List()) {
        const std::string name = platform::AsciiLower(entry);
        if (!name.ends_with(DocumentCopySuffix)) continue;
        // ".l0007.doc.copying" (as earlier copies were named) or "l0007.doc.<16 hex digits>.copying"
        const bool older = name.size() == 1 + documentLength + std::strlen(DocumentCopySuffix) &&
                           name[0] == '.' && ownDocument(name.substr(1, documentLength));
        const auto base = platform::TemporaryBase(name, DocumentCopySuffix);
        const bool current = base && base->size() == documentLength && ownDocument(*base);
        if (!older && !current) continue;
        struct stat st {};
        if (let->Stat(entry, st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) let->Unlink(entry);
    }
}

int NextDocumentNumber(const platform::Folder& data, int counter) {
    const std::string let = LetName(data);
    for (int n = std::max(counter, 0) + 1; n <= LastDocumentNumber; ++n) {
        struct stat st {};
        if (data.Stat(data.Find(let + "/" + DocumentFileName(n)), st) != 0) return n;
    }
    return 0;
}

namespace {

// Where a stored position's document lies: its path, and for one below the program folder its name as
// reached from the data folder's handle (empty for an absolute path, the clerk's choice); for the clerk's
// choice, its folder as opened and judged, and the name in it, through which it is read or handed over.
struct DocumentPlace {
    fs::path Path;
    std::string InData;
    std::optional<platform::Folder> Outside;
    std::string OutsideName;
};

std::optional<DocumentPlace> PlaceOfDocument(const platform::Folder& data, const std::string& position) {
    std::string p = Slashes(Trimmed(position));
    if (p.empty()) return std::nullopt;
    DocumentPlace place;
    if (p.front() == '/') {
        place.Path = fs::path(p).lexically_normal();
    } else {
        while (p.rfind("./", 0) == 0)
            p.erase(0, 2);
        // A relative position lies below the program folder; one climbing out of it is no document.
        for (const auto& part : fs::path(p))
            if (part == "..") return std::nullopt;
        // Reached from the data folder without a link on the way or at the name.
        place.InData = data.Find(p);
        if (!data.HasFile(place.InData)) return std::nullopt;
        place.Path = data.Path() / place.InData;
    }
    const std::string extension = platform::AsciiUpper(place.Path.extension().string());
    if (extension != ".DOC" && extension != ".DOCX" && extension != ".ODT" && extension != ".RTF")
        return std::nullopt;
    // One outside the program folder is looked at through its folder, the name as it stands (a link is
    // no document: it is never handed over).
    if (place.InData.empty()) {
        try {
            place.Outside.emplace(platform::Folder::OpenChosen(place.Path.parent_path()));
            place.OutsideName = place.Path.filename().string();
            struct stat st {};
            if (place.Outside->Stat(place.OutsideName, st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        } catch (const platform::FileError&) {
            return std::nullopt;
        }
    }
    std::error_code ec;
    place.Path = platform::AbsolutePath(place.Path, ec);
    return place;
}

} // namespace

std::optional<fs::path> ResolveDocumentPosition(const platform::Folder& data, const std::string& position) {
    const auto place = PlaceOfDocument(data, position);
    if (!place) return std::nullopt;
    return place->Path;
}

DocumentOutcome CreateDocument(const platform::Folder& data, DocumentScreen screen,
                               platform::Documents& documents, platform::Prompter& prompter,
                               const LoadingNotice& notice) {
    DocumentOutcome out;
    int number = 0;
    try {
        number = TakeNextNumber(data, prompter);
        if (number == 0) return out;
        out.DocumentCounter = number;
    } catch (const std::exception& e) {
        // The settings that number the documents could not be read or kept: that reason, naming the
        // file, never the word processor.
        TellFileFailure(e, prompter);
        return out;
    }
    const std::string name = DocumentFileName(number);
    std::optional<platform::Folder> let;
    try {
        let.emplace(data.MakeSub(LetName(data)));
        const std::string templateFile = let->Find(TemplateFileName);
        if (!let->HasFile(templateFile)) {
            TellTemplateMissing(screen, prompter);
            return out;
        }
        CopyIntoNewFile(let->Read(templateFile, LargestDocument), *let, name);
    } catch (const std::exception& e) {
        // The template is there but could not be read (or the copy written): the reason, not "deleted".
        TellFileFailure(e, prompter);
        return out;
    }
    std::string why;
    try {
        why = OpenWithNotice(documents, *let, name,
                             screen != DocumentScreen::Documents ? notice : LoadingNotice{});
    } catch (const platform::FileError& e) {
        TellNotHandedOver(e, prompter);
        return out;
    }
    if (!why.empty()) {
        // The copy stays in the folder and its number stays used; the path box keeps its text.
        TellCreationFailure(screen, prompter);
        return out;
    }
    out.Done = true;
    out.PathBox = DocumentPosition(screen, number);
    return out;
}

DocumentOutcome CopyDocument(const platform::Folder& data, DocumentScreen screen, const std::string& pathBox,
                             platform::Prompter& prompter, const PlacePosition& place) {
    DocumentOutcome out;
    if (!ConfirmCopy(screen, prompter)) return out;
    int number = 0;
    std::optional<platform::Folder> let;
    try {
        number = TakeNextNumber(data, prompter);
        if (number == 0) return out;
        out.DocumentCounter = number;
    } catch (const std::exception& e) {
        TellFileFailure(e, prompter);
        return out;
    }
    try {
        let.emplace(data.MakeSub(LetName(data)));
    } catch (const std::exception&) {
        TellCopyFailure(screen, prompter);
        return out;
    }
    const auto source = PlaceOfDocument(data, pathBox);
    if (!source) {
        TellSourceNotFound(prompter);
        return out;
    }
    try {
        // The document named is the clerk's choice, wherever it lies; only a plain file is read, and one
        // in the program folder as it was judged there.
        CopyIntoNewFile(source->InData.empty() ? source->Outside->Read(source->OutsideName, LargestDocument)
                                               : data.Read(source->InData, LargestDocument),
                        *let, DocumentFileName(number));
    } catch (const std::exception&) {
        TellCopyFailure(screen, prompter);
        return out;
    }
    out.Done = true;
    out.PathBox = DocumentPosition(screen, number);
    if (place) place(out.PathBox);
    TellCopySuccess(screen, prompter);
    return out;
}

namespace {

bool Open(const platform::Folder& data, const std::string& position, bool appraisalMessage,
          platform::Documents& documents, platform::Prompter& prompter, const LoadingNotice& notice) {
    const auto place = PlaceOfDocument(data, position);
    std::string why = "not a document";
    if (place) {
        try {
            // One below the program folder is handed over as judged through the data folder's handle; the
            // clerk's own choice elsewhere through its folder as it was opened and judged.
            if (!place->InData.empty())
                why = OpenWithNotice(documents, data, place->InData, notice);
            else
                why = OpenWithNotice(documents, *place->Outside, place->OutsideName, notice);
        } catch (const platform::FileError& e) {
            TellNotHandedOver(e, prompter);
            return false;
        }
    }
    if (why.empty()) return true;
    TellViewingFailure(appraisalMessage, prompter);
    return false;
}

} // namespace

bool OpenLinkedDocument(const platform::Folder& data, DocumentScreen screen, const std::string& pathBox,
                        platform::Documents& documents, platform::Prompter& prompter,
                        const LoadingNotice& notice) {
    if (Trimmed(pathBox).empty()) {
        TellNoRecord(screen, prompter);
        return false;
    }
    return Open(data, pathBox, screen == DocumentScreen::Appraisal, documents, prompter, notice);
}

bool OpenListDocument(const platform::Folder& data, const std::string& position,
                      platform::Documents& documents, platform::Prompter& prompter,
                      const LoadingNotice& notice) {
    if (Trimmed(position).empty()) return false;
    return Open(data, position, false, documents, prompter, notice);
}

} // namespace personnel
