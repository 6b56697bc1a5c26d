#include "efiling/InYearWizards.h"

#include <cctype>
#include <cmath>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "efiling/MessageFrame.h"

namespace efiling {

namespace {

using store::Trim;

constexpr const char* Quote = "\"";

void Show(const Finding& f, platform::Prompter& p) {
    p.Tell(f.Title, f.Text, f.Icon);
}

EntryCheck Refuse(std::string title, std::string text, P45Part3Box focus, platform::Prompter& p,
                  platform::Icon icon = platform::Icon::Error) {
    p.Tell(title, text, icon);
    return {false, focus};
}

bool Warn(const std::string& title, const std::string& text, platform::Icon icon, platform::Prompter& p) {
    return p.Ask(title, text, icon, platform::Buttons::YesNo, platform::Answer::Yes) == platform::Answer::Yes;
}

const std::string PaperOfficeNumber = "If the previous employer has not added a correct 3 digit number on "
                                      "the P45 (part 1) then the P45 (part 1) "
                                      "has to submitted on paper - the electronic submission is not possible "
                                      "without a correct tax office number.";
const std::string PaperReference = "Return and correct this field.  If the previous employer has not added a "
                                   "correct reference number on the "
                                   "P45 (part 1) then the P45 (part 1) has to submitted on paper - the "
                                   "electronic submission is not possible "
                                   "without a correct tax office reference number.";

const std::string ReferenceCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-()";

} // namespace

std::optional<Finding> NoPayThisYear(const store::DataSet& data, int employeeNumber) {
    if (FindLatestTotals(data, employeeNumber).Period > 0) return std::nullopt;
    Finding f;
    f.Title = "No data to send";
    f.Text =
        "It would seem that this employee has not had any payroll calculations in this tax year.\n\n"
        "HMRC will not accept a P45(part 1) in electronic form when the employee has had no payments in "
        "this tax year.\n\n"
        "If you must supply a P45 for this employee then the part 1 section will have to be sent to HMRC "
        "as a paper version.";
    return f;
}

bool PracticeAndEmployeePass(const store::Session& session, SubmissionKind kind, const common::Date& today,
                             const std::string& helplineTelephone, platform::Prompter& prompter) {
    if (CheckPracticeDataForEfiling(session.Practice, prompter) == -1) return false;
    const int number = session.CurrentEmployeeNumber;
    const store::EmployeeRecord employee = session.Data.ReadEmployeeRecord(number);
    const store::TotalsRecord totals = session.Data.ReadEmployeeTotals(number, 12);
    return !CheckEmployeeDataForEfiling({employee, totals, kind, today, helplineTelephone}, prompter);
}

bool ConfirmTransmission(const std::string& formName, const std::string& employeeFullName,
                         platform::Prompter& prompter) {
    const std::string text = "The computer has checked the data which will be transmitted in the " +
                             formName + " for " + employeeFullName +
                             ".\n\nThe data is correct.\n\nClick on " + Quote + "OK" + Quote +
                             " to start the transmission?";
    return prompter.Ask("Data is correct", text, platform::Icon::Question, platform::Buttons::OkCancel,
                        platform::Answer::Ok) == platform::Answer::Ok;
}

double Val(std::string_view text) {
    const double v = common::LeadingValue(text);
    return std::isfinite(v) ? v : 0;
}

JobTitleCheck CheckJobTitle(std::string_view typed) {
    JobTitleCheck r;
    r.Title = Trim(typed).substr(0, 28);
    std::string invalid;
    if (!r.Title.empty() && !CheckCharactersAllowed(EfilingTextCharacters, r.Title, &invalid)) {
        Finding f;
        f.Title = "Faulty character.";
        f.Text = "The program has spotted that there is a character in the JOB TITLE which will not be "
                 "accepted by "
                 "the HMRC computer\n\nThe unacceptable character is " +
                 invalid + "\n\nReturn and correct the job title.";
        r.Fault = f;
    }
    return r;
}

EntryCheck CheckP45Part3Entries(const P45Part3Entries& in, const store::EmployeeRecord& employee,
                                const std::string& helplineTelephone, P45Part3Details& d,
                                platform::Prompter& p) {
    using B = P45Part3Box;
    d.PreviousTaxOffice = Trim(in.TaxOffice);
    if (d.PreviousTaxOffice.size() != 3)
        return Refuse(
            "Tax office is wrong",
            "The first section of the previous employer Tax Office number should have a 3 digits.\n\n"
            "Return and correct this field.  " +
                PaperOfficeNumber,
            B::TaxOffice, p);
    for (const char c : d.PreviousTaxOffice)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return Refuse("Tax office is wrong",
                          "The program has spotted an error in the previous employer tax office number.\n\n"
                          "This must be a three digit number.  It cannot contain letters.\n\n" +
                              PaperOfficeNumber,
                          B::TaxOffice, p);

    d.PreviousReference = Trim(in.Reference);
    if (d.PreviousReference.empty())
        return Refuse("Tax office reference is wrong",
                      "The previous employer Tax Office reference number field cannot be blank.\n\n" +
                          PaperReference,
                      B::Reference, p);
    if (d.PreviousReference.size() > 10)
        return Refuse(
            "Tax office reference is wrong",
            "The previous employer Tax Office reference number field cannot be longer than 10 "
            "characters.\n\nReturn and correct this field.  If the previous employer has added an "
            "incorrect reference number on the P45 (part 1) then the P45 (part 1) has to submitted on "
            "paper - the electronic submission is not possible without a correct tax office reference "
            "number.",
            B::Reference, p);
    if (std::string bad; !CheckCharactersAllowed(ReferenceCharacters, d.PreviousReference, &bad))
        return Refuse(
            "Tax office reference is wrong",
            "The program has spotted a faulty character in the previous employer's PAYE reference.\n\n"
            "The faulty character is " +
                bad +
                "\n\nYou can find this number on the front cover of your (yellow) PAYE monthly payin "
                "book.\n\n" +
                PaperReference,
            B::Reference, p);

    d.LeavingDate = Trim(in.LeavingDate);
    if (d.LeavingDate.empty())
        return Refuse(
            "Leaving date is missing.",
            std::string("There is no entry for the ") + Quote + "Date left previous employment." + Quote +
                "\n\nReturn and correct this field.\n\nIf the previous employer has not added a correct "
                "leaving date on the P45 (part 1) then the P45 (part 1) has to submitted on paper - the "
                "electronic submission is not possible without a correct leaving date.",
            B::LeavingDate, p);
    if (!common::IsValidDate(d.LeavingDate))
        return Refuse(
            "Date format is wrong",
            std::string("The ") + Quote + "Date left previous employment" + Quote +
                " is not in the correct format.  It must be entered in the usual dd/mm/yyyy format.",
            B::LeavingDate, p);

    d.TaxCodeAtLeaving = Trim(in.TaxCode);
    const std::string employeeCode = employee.TaxCode.Trimmed();
    if (d.TaxCodeAtLeaving != employeeCode) {
        if (!Warn("Check the tax code",
                  "WARNING!\n\nYou have entered a different tax code (" + employeeCode +
                      ") in the main employee file from the tax code entered here in the P45 (part 3).\n\n"
                      "There could be a good reason for this (eg advice from HMRC), however it is worth a "
                      "check.\n\nDo you want to continue with a different tax code in the employee main file "
                      "from that in the P45 (part 3) - Yes or No.",
                  platform::Icon::Warning, p))
            return {false, B::TaxCode};
        if (const auto fault = TaxCodeAtLeavingFault(d.TaxCodeAtLeaving)) {
            Show(*fault, p);
            return {false, B::TaxCode};
        }
    }

    d.Week1Month1 = in.Week1Month1;
    if (d.Week1Month1 != employee.Week1Month1 &&
        !Warn("Check week 1 / month 1",
              std::string("WARNING!\n\nThe entry for ") + Quote + "Week 1 / Month 1" + Quote +
                  " is different from the setting in the employee's main file.  This is possible (eg because "
                  "of "
                  "an instruction from HMRC), but it is worth a check.\n\nAre you happy that the month 1 "
                  "setting in the employee's file will be different from the month 1 setting in the original "
                  "P45 (parts 1, 1A  and 2)?  - Yes or No.",
              platform::Icon::Question, p))
        return {false, B::None};

    if (d.Week1Month1 == 1) {
        d.PeriodType = d.PeriodNumber = 0;
        d.TotalPayToDate = d.TotalTaxToDate = 0;
    } else {
        const double w = Val(in.Week), m = Val(in.Month), pay = Val(in.Pay), tax = Val(in.Tax);
        // A negative period would be sent as a week or month that cannot exist.
        if (w < 0 || m < 0)
            return Refuse("Error", "The week and month entries cannot be negative.",
                          w < 0 ? B::Week : B::Month, p);
        if (w > 0 && m > 0)
            return Refuse(
                "Cannot use both boxes",
                std::string("You have entered a number in both of the ") + Quote + "Week" + Quote + " and " +
                    Quote + "Month" + Quote +
                    " boxes.\n\nThere should only be one entry on the paper P45(part3), and there should "
                    "only be one entry on this screen - choose to enter the last week, or the last month "
                    "in previous employment.",
                B::Month, p);
        if (w > 56)
            return Refuse("Error", "The maximum value accepted in the weeks field is 56.", B::Month, p);
        if (m > 12)
            return Refuse("Error", "The maximum value accepted in the months field is 12.", B::Month, p);
        if (w == 0 && m == 0)
            return Refuse(
                "Error",
                std::string("You have made no entry in the ") + Quote +
                    "Last entry in previous employment, week or month boxes." + Quote +
                    "\n\nThere must be an non-zero entry in one of the fields if the employee did not "
                    "have a Week1/Month1 tax code.  If there is no such entry in the P45 from the "
                    "previous employer then the P45 is faulty - contact the HMRC Employer's Helpline (" +
                    helplineTelephone + ").",
                B::Month, p);
        if (pay < 0 || tax < 0)
            return Refuse("Error", "The previous pay and tax to date cannot be negative.",
                          pay < 0 ? B::Pay : B::Tax, p);
        const std::string cumulative =
            std::string(Quote) + "Cumulative figures" + Quote +
            " button.\n\nThis is possible (eg if there has been instruction from HMRC), "
            "but normally the entries will be equal - it is worth a check.\n\n";
        if (std::fabs(pay - employee.PreviousEmploymentPay) > 0.005 &&
            !Warn("Check previous employment pay",
                  "WARNING!\n\nThe entry for previous pay is different from the entry you made in the "
                  "employee's "
                  "main file - using the " +
                      cumulative + "Do you want to continue despite this warning?  Yes or No",
                  platform::Icon::Information, p))
            return {false, B::Pay};
        if (std::fabs(tax - employee.PreviousEmploymentTax) > 0.005 &&
            !Warn("Check previous employment pay",
                  "WARNING!\n\nThe entry for previous tax is different from the entry you made in the "
                  "employee's "
                  "main file - using the " +
                      cumulative + "Do you want to continue despite this warning?  Yes or No.",
                  platform::Icon::Information, p))
            return {false, B::Tax};
        if (pay < tax)
            return Refuse(
                "Previous tax greater than pay",
                "The entry for previous tax cannot be greater than the entry for previous pay.  If the "
                "P45(part3) shows this then it is wrong and you must contact HMRC.\n\nCorrect the "
                "entries or contact HMRC for advice.",
                B::Pay, p);
        d.PeriodType = w > 0 ? 0 : 1;
        d.PeriodNumber = static_cast<int>(std::nearbyint(w > 0 ? w : m));
        d.TotalPayToDate = pay;
        d.TotalTaxToDate = tax;
    }

    const JobTitleCheck job = CheckJobTitle(in.JobTitle);
    d.JobTitle = job.Title;
    if (job.Fault) {
        Show(*job.Fault, p);
        return {false, B::JobTitle};
    }

    if (p.Ask("Data gathering is complete",
              "The program has check the information that will be transmitted with the P45 (part 3).\n\n"
              "The data is correct.\n\nDo you want to start the transmission?",
              platform::Icon::Question, platform::Buttons::OkCancel,
              platform::Answer::Ok) != platform::Answer::Ok)
        return {false, B::None};
    return {true, B::None};
}

EntryCheck CheckP46Entries(int option, bool studentLoanTicked, const std::string& jobTitle, P46Details& d,
                           platform::Prompter& p) {
    if (option == 0 &&
        p.Ask(
            "No option selected.",
            "You have not selected one on the options A to C.\n\nIf you continue without making a selection "
            "HMRC will accept the P46 but will use the third (C) option as the default selection.\n\nAre you "
            "sure you want to submit a P46 without selecting one of the 3 options?  Yes or No?",
            platform::Icon::Question, platform::Buttons::YesNo,
            platform::Answer::Yes) != platform::Answer::Yes)
        return {false, P45Part3Box::None};
    d.StatementClass = option >= 1 && option <= 3 ? option : 3;
    d.StudentLoanDeclared = studentLoanTicked ? 1 : 0;
    const JobTitleCheck job = CheckJobTitle(jobTitle);
    d.JobTitle = job.Title;
    if (job.Fault) {
        Show(*job.Fault, p);
        return {false, P45Part3Box::JobTitle};
    }
    return {true, P45Part3Box::None};
}

InYearBuild BuildInYearSubmission(const store::Session& session, const EfilingConfig& config,
                                  const MessageRequest& request) {
    InYearBuild b;
    const PreparedMessage prepared =
        PrepareMessage(session.Data, session.Practice, session.Tax, config, request);
    if (prepared.Refused) {
        b.Refused = prepared.Refused;
        return b;
    }
    // The copy is written before anything is posted and stays whatever the outcome.
    b.Copy = SaveMessageCopy(session.Data.Handle(), prepared.Context, prepared.Xml);
    b.Message.Kind = static_cast<int>(request.Kind);
    b.Message.TestService = prepared.Context.Identity.GatewayTest;
    b.Message.TestInLive = prepared.Context.Identity.TestMessage;
    b.Message.Xml = prepared.Xml.Utf8();
    return b;
}

} // namespace efiling
