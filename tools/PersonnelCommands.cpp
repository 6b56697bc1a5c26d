// payroll-tool personnel: the personnel file's OK steps run headless on one employee, then the record
// saved as the employee screen's OK saves it.
#include <iostream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "AnsweringPrompter.h"
#include "ToolCommands.h"
#include "common/DateText.h"
#include "personnel/PersonalProfile.h"
#include "personnel/PersonnelLists.h"
#include "platform/TextEncoding.h"
#include "store/DataSet.h"

namespace tools {

namespace {

// Makes one change to an employee's personnel record and prints the outcome as JSON.
// RunPersonnelRecords sorts the arguments into plain words and FIELD=VALUE pairs, reads the record
// and works on copies of it: "set" fills one of four fixed forms, while add, edit and delete work
// on the rows of a section. Values go through the same leave-the-box and store routines as the
// forms, with an AnsweringPrompter giving the replies and collecting the messages. The record is
// written once, at the end, and only if the change was stored. The key tables and JSON helpers
// name the boxes for both input and output.
constexpr const char* PersonnelRecordsUsage =
    "usage: personnel N add SECTION [FIELD=VALUE...] [--answer yes|no]\n"
    "       personnel N edit|delete SECTION ROW [FIELD=VALUE...] [--answer yes|no]\n"
    "       personnel N set family|contacts|hepatitis|cpr-monitoring [FIELD=VALUE...] [--answer yes|no]\n"
    "  SECTION: pay-history training cpr appraisals discipline memos documents";

// Entries are numbered from 1, and the texts come in the order of the section's fields, so one
// index serves both key and text. A section without entries gives an empty array, not null. The
// texts are turned into UTF-8 because the JSON library throws on other bytes when it writes them
// out.
nlohmann::json SectionJson(const store::EmployeeRecord& r, personnel::Section s) {
    nlohmann::json rows = nlohmann::json::array();
    const auto& spec = personnel::Spec(s);
    for (int slot = 1; slot <= personnel::CountEntries(r, s); ++slot) {
        const auto texts = personnel::ReadEntry(r, s, slot);
        nlohmann::json row;
        for (std::size_t f = 0; f < spec.Fields.size(); ++f)
            row[spec.Fields[f].Key] = platform::Cp1252ToUtf8(texts[f]);
        rows.push_back(row);
    }
    return rows;
}

// The place in this table is the box's number in the family form, also used by IsFamilyDateBox and
// LeaveFamilyBox. Changing the order would put values in the wrong boxes.
const char* FamilyKeys[12] = {"spouse-name", "spouse-dob", "spouse-work", "spouse-mobile",
                              "child1-name", "child1-dob", "child2-name", "child2-dob",
                              "child3-name", "child3-dob", "child4-name", "child4-dob"};
// One contact's boxes in form order; ContactKey repeats them for the second contact.
const char* ContactFields[7] = {"name",     "relationship", "address1", "address2",
                                "postcode", "telephone",    "mobile"};
// In the order of the form's dates. The three results and the monitored tick are not in this table
// and are handled by name.
const char* HepatitisKeys[12] = {"immunisation1", "immunisation2", "immunisation3", "immunisation4",
                                 "booster1",      "booster2",      "booster3",      "booster4",
                                 "check1",        "check2",        "check3",        "reminder"};

// The key argument is a function from a box's number to its name, so the same loop serves forms
// with a fixed table and the contacts' computed names.
template <std::size_t N> nlohmann::json BoxesJson(const std::array<std::string, N>& boxes, auto key) {
    nlohmann::json j;
    for (std::size_t i = 0; i < N; ++i)
        j[key(i)] = platform::Cp1252ToUtf8(boxes[i]);
    return j;
}
// Seven boxes to a contact: 0 gives "c1-name", 6 "c1-mobile", 7 "c2-name" and 13 "c2-mobile".
std::string ContactKey(std::size_t i) {
    return "c" + std::to_string(i / 7 + 1) + "-" + ContactFields[i % 7];
}

// Puts the dates, the results and the tick into one object, with the results numbered from 1 as
// the "set" command expects them.
nlohmann::json HepatitisJson(const store::EmployeeRecord& r) {
    const auto b = personnel::HepatitisFromRecord(r);
    nlohmann::json j = BoxesJson(b.Dates, [](std::size_t i) { return std::string(HepatitisKeys[i]); });
    for (std::size_t i = 0; i < 3; ++i)
        j["result" + std::to_string(i + 1)] = platform::Cp1252ToUtf8(b.Results[i]);
    j["monitored"] = b.Monitored;
    return j;
}

int RunPersonnelRecords(store::Session& session, const std::vector<std::string>& args) {
    // args: personnel N VERB SECTION [ROW] [FIELD=VALUE...] [--answer yes|no]
    std::vector<std::string> words;
    // A list, not a map, so the fields are applied in the order typed and a repeated field ends
    // with its last value.
    std::vector<std::pair<std::string, std::string>> fields;
    bool yes = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto& a = args[i];
        // A trailing --answer without a value doesn't match here and falls into the next branch,
        // which refuses it like any other unknown option.
        if (a == "--answer" && i + 1 < args.size()) {
            const std::string v = args[++i];
            if (v != "yes" && v != "no") throw std::runtime_error(PersonnelRecordsUsage);
            yes = v == "yes";
        } else if (a.starts_with("--")) {
            throw std::runtime_error(PersonnelRecordsUsage);
        } else if (const auto eq = a.find('='); eq != std::string::npos && words.size() >= 3) {
            // An equals sign counts only after employee, verb and section have been read. The
            // split is at the first one, so "name=a=b" sets name to "a=b". The value is converted
            // to the code page the record's texts use.
            fields.emplace_back(a.substr(0, eq), platform::Utf8ToCp1252(a.substr(eq + 1)));
        } else {
            words.push_back(a);
        }
    }
    if (words.size() < 3) throw std::runtime_error(PersonnelRecordsUsage);
    const int employee = WholeArgument(words[0]);
    const std::string verb = words[1], what = words[2];
    // The range is checked before the record is read, since the number selects the record.
    if (employee < 1 || employee > store::MaxEmployees) throw std::runtime_error("no employee " + words[0]);
    store::DataSet data = session.Data;
    const store::EmployeeRecord asRead = data.ReadEmployeeRecord(employee);
    if (!store::InUse(asRead.InUse)) throw std::runtime_error("employee " + words[0] + " is not on file");

    // Questions get the --answer reply, yes unless told otherwise, and the messages shown are kept
    // for the output.
    AnsweringPrompter prompter(yes);
    // Changes are made in list; profile stands for the form above it, and asRead stays as it was
    // on file for ListOk to compare or draw on.
    store::EmployeeRecord profile = asRead, list = asRead;
    bool stored = false;
    nlohmann::json shown;
    auto unknown = [](const std::string& key) { return std::runtime_error("unknown field: " + key); };

    if (verb == "set") {
        if (what == "family") {
            // Starting from the stored boxes means fields that were not named keep their values.
            auto boxes = personnel::FamilyFromRecord(list);
            for (const auto& [key, value] : fields) {
                int i = -1;
                for (int k = 0; k < 12; ++k)
                    if (key == FamilyKeys[k]) i = k;
                // An unknown field ends the command here, before the write at the bottom, so
                // earlier fields of the same call are not saved either.
                if (i < 0) throw unknown(key);
                // Each box left as the screen leaves it, a date as its date box does.
                boxes[static_cast<std::size_t>(i)] =
                    personnel::IsFamilyDateBox(i)
                        ? common::CheckTypedDate(value, personnel::FamilyDateMessage(), prompter).Text
                        : personnel::LeaveFamilyBox(i, value, prompter).Text;
            }
            personnel::StoreFamily(list, boxes);
            stored = true;
            // Read back from the record after storing, so the output shows what the record holds,
            // not what was typed.
            shown = BoxesJson(personnel::FamilyFromRecord(list),
                              [](std::size_t i) { return std::string(FamilyKeys[i]); });
        } else if (what == "contacts") {
            auto boxes = personnel::ContactsFromRecord(list);
            for (const auto& [key, value] : fields) {
                int i = -1;
                // Two contacts of seven boxes make 14.
                for (int k = 0; k < 14; ++k)
                    if (key == ContactKey(static_cast<std::size_t>(k))) i = k;
                if (i < 0) throw unknown(key);
                boxes[static_cast<std::size_t>(i)] = personnel::LeaveContactBox(i, value, prompter).Text;
            }
            personnel::StoreContacts(list, boxes);
            stored = true;
            shown = BoxesJson(personnel::ContactsFromRecord(list), ContactKey);
        } else if (what == "hepatitis") {
            auto boxes = personnel::HepatitisFromRecord(list);
            for (const auto& [key, value] : fields) {
                int i = -1;
                for (int k = 0; k < 12; ++k)
                    if (key == HepatitisKeys[k]) i = k;
                // "1" and "yes" tick the box and any other value clears it. For the results,
                // "result1" to "result3" become indexes 0 to 2; the length test keeps out names
                // such as "result12".
                if (key == "monitored")
                    boxes.Monitored = value == "1" || value == "yes";
                else if (key.starts_with("result") && key.size() == 7 && key[6] >= '1' && key[6] <= '3')
                    boxes.Results[static_cast<std::size_t>(key[6] - '1')] =
                        personnel::LeaveHepatitisResult(value, prompter).Text;
                else if (i >= 0)
                    boxes.Dates[static_cast<std::size_t>(i)] =
                        personnel::LeaveHepatitisDate(value, prompter).Text;
                else
                    throw unknown(key);
            }
            // Storing can be refused here, unlike for the family and the contacts, so the outcome
            // decides whether the record is written.
            stored = personnel::StoreHepatitis(list, boxes, prompter).Stored;
            shown = HepatitisJson(list);
        } else if (what == "cpr-monitoring") {
            // Begins with the stored tick, so the command without a field leaves it unchanged.
            bool ticked = list.CPRMonitored == 1;
            for (const auto& [key, value] : fields) {
                if (key != "monitored") throw unknown(key);
                ticked = value == "1" || value == "yes";
            }
            // ListOk delivers into profile, so that is copied back to list. Without the copy, the
            // save below, which starts from list, would lose the change.
            personnel::ListOk(personnel::Section::CPR, list, profile, asRead, ticked);
            list = profile;
            stored = true;
            shown = {{"monitored", ticked}, {"courses", SectionJson(list, personnel::Section::CPR)}};
        } else {
            throw std::runtime_error(PersonnelRecordsUsage);
        }
    } else {
        personnel::Section section;
        if (!personnel::SectionByKey(what, section)) throw std::runtime_error(PersonnelRecordsUsage);
        const auto& spec = personnel::Spec(section);
        // 0 stands for a new entry; edit and delete replace it with a row between 1 and the number
        // of entries.
        int row = 0;
        if (verb == "edit" || verb == "delete") {
            if (words.size() < 4) throw std::runtime_error(PersonnelRecordsUsage);
            row = WholeArgument(words[3]);
            if (row < 1 || row > personnel::CountEntries(list, section))
                throw std::runtime_error("no entry " + words[3] + " in " + what);
        } else if (verb != "add") {
            throw std::runtime_error(PersonnelRecordsUsage);
        }
        if (verb == "delete") {
            // The prompter is passed in, so the outcome can depend on --answer.
            stored = personnel::DeleteEntry(list, section, row, prompter);
        } else if (verb == "add" && !personnel::CanAddEntry(list, section, prompter)) {
            stored = false;
        } else {
            // An edit starts from the entry's present texts; a new entry starts with one empty
            // text for each field.
            personnel::EntryTexts boxes = row > 0 ? personnel::ReadEntry(list, section, row)
                                                  : personnel::EntryTexts(spec.Fields.size());
            for (const auto& [key, value] : fields) {
                int i = -1;
                for (std::size_t k = 0; k < spec.Fields.size(); ++k)
                    if (spec.Fields[k].Key == key) i = static_cast<int>(k);
                if (i < 0) throw unknown(key);
                const auto& field = spec.Fields[static_cast<std::size_t>(i)];
                // A reference, so the assignments below change the entry itself. The multi-line
                // cut counts code page bytes, one to a character: a width of 10 keeps the first 10
                // of 12 characters.
                std::string& box = boxes[static_cast<std::size_t>(i)];
                // A multi-line box takes no more than its width; a date is left as its date box leaves it.
                if (field.MultiLine)
                    box = value.substr(0, static_cast<std::size_t>(field.Width));
                else if (field.Kind == personnel::FieldKind::Date)
                    box = common::LeaveDateText(value, false, prompter).Text;
                else
                    box = personnel::LeaveEntryField(section, i, value, prompter).Text;
            }
            // Row 0 is passed for an added entry, a real row for an edited one.
            stored = personnel::StoreEntry(list, section, boxes, row, prompter).Stored;
        }
        shown = SectionJson(list, section);
    }

    // Nothing is written for a refused change, though the section and the messages are still
    // printed.
    if (stored) {
        // The form's OK passes the copy up, the profile's OK into the employee, the employee's OK writes.
        profile = list;
        store::EmployeeRecord current = profile;
        data.WriteEmployeeRecord(employee, current);
    }
    nlohmann::json out{
        {"employee", employee}, {"stored", stored}, {"messages", prompter.Shown}, {"section", shown}};
    std::cout << out.dump(2) << "\n";
    // 1 tells a script that the change was refused; wrong usage leaves by exception instead.
    return stored ? 0 : 1;
}

const RegisteredCommand
    personnelRecordsCommand("", "personnel", &RunPersonnelRecords,
            "  personnel N add|edit|delete|set SECTION [ROW] [FIELD=VALUE...] [--answer yes|no]\n");

} // namespace

} // namespace tools
