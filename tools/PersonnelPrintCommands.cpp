// payroll-tool print personnel|lists|booklet: the personnel printouts of one employee, the all-staff
// lists and the employee details booklet into a PDF file.
#include <ctime>
#include <iostream>
#include <sstream>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "personnel/Booklet.h"
#include "platform/Prompter.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

// The options every form takes, and what is left of the arguments.
struct Common {
    // Empty until --pdf is read; ReadCommon refuses to return it empty.
    std::string Pdf;
    // Starts as the current day, so --today is needed only to print under another date.
    std::string Today = tools::Today();
    // Holds the words after the form's name that are neither --pdf nor --today, in the order
    // typed; each form reads its own options from here.
    std::vector<std::string> Rest;
};

// Splits off the two shared options wherever they stand, so "training 7 --pdf a.pdf" and "--pdf
// a.pdf training 7" both leave Rest as training, 7. A repeated option keeps its last value.
Common ReadCommon(const std::vector<std::string>& args, const char* usage) {
    Common c;
    // The first two words are the command and the form's name, which the dispatcher has already
    // used.
    for (std::size_t i = 2; i < args.size(); ++i) {
        // An option standing last has no value to take; it then goes into Rest, where the form's
        // own parsing meets it as an unexpected word.
        const bool value = i + 1 < args.size();
        if (args[i] == "--pdf" && value)
            c.Pdf = args[++i];
        else if (args[i] == "--today" && value)
            c.Today = args[++i];
        else
            c.Rest.push_back(args[i]);
    }
    // The date is checked here so that StampOf can dereference the parsed result without testing
    // it again.
    if (c.Pdf.empty() || !common::ParseDate(c.Today)) throw std::runtime_error(usage);
    return c;
}

// Joins the date from --today with the hour and minute of the real clock. Needs a Common that came
// through ReadCommon, since the parsed date is dereferenced unchecked.
personnel::AlertPrintStamp StampOf(const Common& c) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {*common::ParseDate(c.Today), local.tm_hour, local.tm_min, {192, 192, 192}};
}

// Prints into the PDF file; the messages shown go to the output. 0 when printed, 1 when not (no file).
template <class Print> int Finish(store::Session& session, const Common& c, Print print) {
    // Collects what the printout would have shown in message boxes, so the run needs nobody to
    // answer it.
    platform::ScriptedPrompter prompter;
    const bool printed = PrintSeriesToPdf(session, c.Pdf, prompter, print);
    // Written before the result is tested, so the reason for a printout that made no file still
    // reaches the user.
    for (const auto& m : prompter.History())
        std::cout << m.Title << ": " << m.Text << "\n";
    if (!printed) return 1;
    std::cout << c.Pdf << "\n";
    return 0;
}

constexpr const char* PersonnelUsage =
    "usage: print personnel training|cpr|appraisals|payscales N --pdf FILE [--today DD/MM/YYYY]";

int RunPersonnel(store::Session& session, const std::vector<std::string>& args) {
    // Leaves exactly two words for this form, the section and the employee number.
    const Common c = ReadCommon(args, PersonnelUsage);
    if (c.Rest.size() != 2) throw std::runtime_error(PersonnelUsage);
    // Has no starting value; each branch below either sets it or throws.
    personnel::Section section;
    if (c.Rest[0] == "training")
        section = personnel::Section::Training;
    else if (c.Rest[0] == "cpr")
        section = personnel::Section::CPR;
    else if (c.Rest[0] == "appraisals")
        section = personnel::Section::Appraisals;
    else if (c.Rest[0] == "payscales")
        section = personnel::Section::PayHistory;
    else
        throw std::runtime_error(PersonnelUsage);
    // Text with anything after the digits, such as "7x", is refused too, because ToInt requires
    // the whole word to be used.
    const int employee = ToInt(c.Rest[1], 1, store::MaxEmployees, "the employee");
    const store::DataSet data = session.Data;
    const store::EmployeeRecord record = data.ReadEmployeeRecord(employee);
    // A number within range can still belong to an unused record, so this is tested before any PDF
    // is begun.
    if (!store::InUse(record.InUse)) throw std::runtime_error("there is no employee " + c.Rest[1]);
    const auto practice = tools::ReadPractice(session);
    // Capturing by reference is sound because the printout runs to its end inside Finish, while
    // these locals still exist.
    return Finish(session, c, [&](common::PrintJob& job) {
        // The job is created inside PrintSeriesToPdf, so the practice's shading can be set only
        // here, before the drawing starts.
        job.PrintShading = practice.PrintShading;
        return personnel::PrintEmployeeTableDocument(
            job, section, record, practice.ColourPrinting == 1, StampOf(c),
            personnel::PhotoOf(personnel::EmployeePhotoPrinter(data), employee));
    });
}

constexpr const char* ListsUsage =
    "usage: print lists hepatitis|appraisal|training|cpr --all|--only --pdf FILE [--today DD/MM/YYYY]";

// Takes the list's key and the choice of --all or --only in either order, and insists on one of
// each.
int RunLists(store::Session& session, const std::vector<std::string>& args) {
    const Common c = ReadCommon(args, ListsUsage);
    personnel::StaffList list{};
    bool haveList = false;
    // 0 means neither has been given yet, which lets the loop notice a second choice and the test
    // after it a missing one.
    int all = 0; // 1 every employee, -1 only those with entries
    for (const auto& a : c.Rest) {
        if (a == "--all" && all == 0)
            all = 1;
        else if (a == "--only" && all == 0)
            all = -1;
        else if (!haveList && personnel::StaffListByKey(a, list))
            haveList = true;
        else
            throw std::runtime_error(ListsUsage);
    }
    if (!haveList || all == 0) throw std::runtime_error(ListsUsage);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    return Finish(session, c, [&](common::PrintJob& job) {
        job.PrintShading = practice.PrintShading;
        return personnel::PrintStaffListDocument(job, data, list, all == 1, practice.ColourPrinting == 1,
                                                 StampOf(c));
    });
}

constexpr const char* BookletUsage =
    "usage: print booklet --employee N|--all|--registrars --include LIST [--operator] --pdf FILE "
    "[--today DD/MM/YYYY]\n"
    "  LIST: comma-separated from basic, emergency, pension, bank, photograph, memos, training, pay, absence";

// A name's position is its option number: ReadIncludes sets flags by it and RunBooklet indexes the
// same flags with the personnel enumerators. Keep the order in step with them.
constexpr const char* OptionNames[personnel::BookletOptionCount] = {
    "basic", "emergency", "pension", "bank", "photograph", "memos", "training", "pay", "absence"};

// Turns "basic,pay" into flags 0 and 7. Names must match exactly, so a space after a comma makes
// the name unknown, and so does an empty name between two commas. Repeating a name changes
// nothing.
personnel::BookletIncludes ReadIncludes(const std::string& list) {
    personnel::BookletIncludes include{};
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        bool known = false;
        for (int k = 0; k < personnel::BookletOptionCount; ++k)
            if (name == OptionNames[k]) include[static_cast<std::size_t>(k)] = known = true;
        if (!known) throw std::runtime_error("unknown booklet option \"" + name + "\"\n" + BookletUsage);
    }
    return include;
}

// Reads the request in full, checks its options against the login and the practice's settings, and
// only then prints.
int RunBooklet(store::Session& session, const std::vector<std::string>& args) {
    const Common c = ReadCommon(args, BookletUsage);
    personnel::BookletRequest request;
    // The request is made as the practice manager unless --operator lowers it.
    request.PracticeManager = true;
    // Each may be set once; a second choice of employees or a second --include matches no branch
    // and ends in the usage error.
    bool chosen = false, included = false;
    for (std::size_t i = 0; i < c.Rest.size(); ++i) {
        const std::string& a = c.Rest[i];
        const bool value = i + 1 < c.Rest.size();
        if (a == "--employee" && value && !chosen) {
            request.Choice = personnel::BookletChoice::SingleEmployee;
            request.Employee = ToInt(c.Rest[++i], 1, store::MaxEmployees, "the employee");
            chosen = true;
        } else if (a == "--all" && !chosen) {
            request.Choice = personnel::BookletChoice::AllEmployees;
            chosen = true;
        } else if (a == "--registrars" && !chosen) {
            request.Choice = personnel::BookletChoice::RegistrarsAndAssistants;
            chosen = true;
        } else if (a == "--include" && value && !included) {
            request.Include = ReadIncludes(c.Rest[++i]);
            included = true;
        } else if (a == "--operator") {
            request.PracticeManager = false;
        } else {
            throw std::runtime_error(BookletUsage);
        }
    }
    if (!chosen || !included) throw std::runtime_error(BookletUsage);
    // The check on the options waits until here because --operator may come after --include on the
    // command line.
    const auto practice = tools::ReadPractice(session);
    // An option the card would not let this login tick is refused, not silently dropped.
    const auto enabled =
        personnel::EnabledBookletOptions(request.PracticeManager, practice.DirectBankPaymentsOn() == 1,
                                         request.Include[personnel::BasicDetails]);
    const bool basic = request.Include[personnel::BasicDetails];
    for (int k = 0; k < personnel::BookletOptionCount; ++k) {
        // Only an option that was asked for and is not enabled goes on to the refusal.
        if (!request.Include[static_cast<std::size_t>(k)] || enabled[static_cast<std::size_t>(k)]) continue;
        // The reasons are tried in order, and the missing basic details come first. For a refused
        // "bank" without "basic" the message therefore names the basic details, even when direct
        // bank payments are off as well.
        const char* needs =
            k >= personnel::EmergencyContacts && k <= personnel::PersonalMemos && !basic ? "the basic details"
            : k == personnel::BankDetails && practice.DirectBankPaymentsOn() != 1 ? "direct bank payments"
                                                                                  : "practice-manager access";
        // Stops at the first refused option, in option order and not in the order typed.
        throw std::runtime_error(std::string("the option \"") + OptionNames[k] + "\" needs " + needs);
    }
    const store::DataSet data = session.Data;
    request.InColour = practice.ColourPrinting == 1;
    return Finish(session, c, [&](common::PrintJob& job) {
        job.PrintShading = practice.PrintShading;
        return personnel::PrintEmployeeBooklet(job, data, practice, request, StampOf(c),
                                               personnel::EmployeePhotoPrinter(data));
    });
}

// The functions above sit in an unnamed namespace, so these three objects are how they are
// reached: RunPrintCommand looks the name up with FindCommand before it tries its own forms. The
// name here must be the word typed after "print".
const RegisteredCommand personnelCommand("print", "personnel", &RunPersonnel,
                                         "print personnel training|cpr|appraisals|payscales N --pdf FILE "
                                         "[--today D]\n");
const RegisteredCommand listsCommand("print", "lists", &RunLists,
                                     "print lists hepatitis|appraisal|training|cpr --all|--only --pdf FILE "
                                     "[--today D]\n");
const RegisteredCommand bookletCommand("print", "booklet", &RunBooklet,
                                       "print booklet --employee N|--all|--registrars --include LIST "
                                       "[--operator] --pdf FILE [--today D]\n");

} // namespace

} // namespace tools
