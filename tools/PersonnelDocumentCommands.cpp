// payroll-tool document: the Linked Document frame's Create and Make-a-copy buttons run headless on one
// entry of an employee's appraisals, discipline or attached documents; the new position is stored in
// the entry and the record saved as the employee screen saves it. No word processor is started.
// payroll-tool photo: a picture file's centre square stored as the employee's photograph, as the
// photograph screen's OK and the employee screen's save store it.
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "AnsweringPrompter.h"
#include "PrintSupport.h"
#include "ToolCommands.h"
#include "personnel/LinkedDocuments.h"
#include "personnel/Photograph.h"
#include "platform/FileSystem.h"
#include "platform/qt/QtPicture.h"
#include "store/DataSet.h"
#include "store/Photographs.h"

namespace tools {

namespace {

// Runs two commands that tie a file to an employee's record: one creates or copies a linked
// document for an entry, the other stores a photograph. Both check that the employee number is in
// range and in use, do the file work first, and write the record only if that succeeded. They then
// print a JSON result with the messages shown, and return 0 when stored or 1 when not; wrong
// arguments throw.
constexpr const char* DocumentUsage =
    "usage: document create N SECTION ROW [--answer yes|no]\n"
    "       document copy N SECTION ROW [SOURCE] [--answer yes|no]\n"
    "  SECTION: appraisals discipline documents; SOURCE defaults to the entry's position";

int RunDocument(store::Session& session, const std::vector<std::string>& args) {
    std::vector<std::string> words;
    bool yes = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--answer" && i + 1 < args.size()) {
            const std::string v = args[++i];
            if (v != "yes" && v != "no") throw std::runtime_error(DocumentUsage);
            yes = v == "yes";
        } else {
            words.push_back(args[i]);
        }
    }
    // Verb, employee, section and row are required; the fifth word is the source, which the test
    // on "create" below leaves to "copy" alone.
    if (words.size() < 4 || words.size() > 5) throw std::runtime_error(DocumentUsage);
    const std::string verb = words[0];
    if (verb != "create" && verb != "copy") throw std::runtime_error(DocumentUsage);
    if (verb == "create" && words.size() != 4) throw std::runtime_error(DocumentUsage);
    const int employee = WholeArgument(words[1]);
    personnel::Section section;
    // SectionByKey also knows sections that have no linked document, such as training, so the
    // three that do are checked by name.
    if (!personnel::SectionByKey(words[2], section) ||
        (section != personnel::Section::Appraisals && section != personnel::Section::Discipline &&
         section != personnel::Section::Documents))
        throw std::runtime_error(DocumentUsage);
    if (employee < 1 || employee > store::MaxEmployees) throw std::runtime_error("no employee " + words[1]);
    store::DataSet data = session.Data;
    store::EmployeeRecord record = data.ReadEmployeeRecord(employee);
    if (!store::InUse(record.InUse)) throw std::runtime_error("employee " + words[1] + " is not on file");
    const int row = WholeArgument(words[3]);
    // Rows count from 1, and the check ensures that the entry read here and rewritten below
    // exists.
    if (row < 1 || row > personnel::CountEntries(record, section))
        throw std::runtime_error("no entry " + words[3] + " in " + words[2]);

    const auto& fields = personnel::Spec(section).Fields;
    // Finds the place of the document's path among the section's fields. The code below indexes
    // with it directly, so each of the three sections must have a field marked IsPath.
    std::size_t pathField = 0;
    while (pathField < fields.size() && !fields[pathField].IsPath)
        ++pathField;
    personnel::EntryTexts entry = personnel::ReadEntry(record, section, row);

    AnsweringPrompter prompter(yes);
    // Passed to CreateDocument where a word processor would be, so none is opened; copying doesn't
    // need it.
    platform::RecordingDocuments word;
    const auto screen = personnel::DocumentScreenOf(section);
    const auto out = verb == "create"
                         ? personnel::CreateDocument(data.Handle(), screen, word, prompter)
                         : personnel::CopyDocument(data.Handle(), screen,
                                                   words.size() == 5 ? words[4] : entry[pathField], prompter);
    // The document has already been made at this point. The new position goes into the entry, the
    // entry into the record, and the record to file; missing out a step would leave the old
    // position on file.
    if (out.Done) {
        entry[pathField] = out.PathBox;
        personnel::WriteEntry(record, section, row, entry);
        data.WriteEmployeeRecord(employee, record);
    }
    // The position is read back from the record, so after a failure it shows the old one.
    nlohmann::json j{
        {"employee", employee},
        {"stored", out.Done},
        {"position", platform::Cp1252ToUtf8(personnel::ReadEntry(record, section, row)[pathField])},
        {"messages", prompter.Shown}};
    // A negative counter means there is none to report, and the field is left out.
    if (out.DocumentCounter >= 0) j["documentCounter"] = out.DocumentCounter;
    std::cout << j.dump(2) << "\n";
    return out.Done ? 0 : 1;
}

int RunPhoto(store::Session& session, const std::vector<std::string>& args) {
    constexpr const char* PhotoUsage = "usage: photo N --from FILE";
    // The form is fixed: exactly four words with --from in third place.
    if (args.size() != 4 || args[2] != "--from") throw std::runtime_error(PhotoUsage);
    const int employee = WholeArgument(args[1]);
    if (employee < 1 || employee > store::MaxEmployees) throw std::runtime_error("no employee " + args[1]);
    store::DataSet data = session.Data;
    store::EmployeeRecord record = data.ReadEmployeeRecord(employee);
    if (!store::InUse(record.InUse)) throw std::runtime_error("employee " + args[1] + " is not on file");

    // Held until the function returns, so an application object exists throughout the Qt picture
    // work below.
    const auto app = WindowlessApplication();
    // The read is given a size limit, and a file that can't be decoded gives a null picture, which
    // ends the command before anything is stored.
    const QImage picture =
        platform::DecodePicture(platform::ReadWholeFile(args[3], store::LargestPictureFile));
    if (picture.isNull()) throw std::runtime_error(args[3] + " holds no picture");
    AnsweringPrompter prompter(true);
    const auto encoded = personnel::EncodePhotograph(platform::QtSquarePicture(picture));
    bool stored = false;
    // An empty result means no photograph could be made; the message is shown and the record stays
    // as it was.
    if (encoded.Jpeg.empty()) {
        personnel::TellPhotographNotStored(prompter);
    } else {
        // A failed write becomes the same message and "stored": false, so the caller still gets a
        // JSON result instead of an exception.
        try {
            personnel::CommitPhotograph(data.Handle(), {employee, encoded.Jpeg});
            stored = true;
        } catch (const std::exception&) {
            personnel::TellPhotographNotStored(prompter);
        }
    }
    // The record notes a photograph only once its file is written.
    if (stored) {
        // The photograph's number is the employee's own number, narrowed to the record's 16-bit
        // field.
        record.PhotoNumber = static_cast<std::int16_t>(employee);
        data.WriteEmployeeRecord(employee, record);
    }
    // The file is the place belonging to this employee and is listed even if nothing was stored;
    // "bytes" is 0 when the encoding gave nothing.
    const nlohmann::json j{{"employee", employee},         {"stored", stored},
                           {"bytes", encoded.Jpeg.size()}, {"side", encoded.Side},
                           {"quality", encoded.Quality},   {"file", store::PhotoPath(employee)},
                           {"messages", prompter.Shown}};
    std::cout << j.dump(2) << "\n";
    return stored ? 0 : 1;
}

const RegisteredCommand photo("", "photo", &RunPhoto, "  photo N --from FILE\n");

// A one-word command: create or copy arrives as the first argument after it, and RunDocument
// checks it.
const RegisteredCommand documentCommand("", "document", &RunDocument,
                                "  document create|copy N appraisals|discipline|documents ROW [SOURCE] "
                                "[--answer yes|no]\n");

} // namespace

} // namespace tools
