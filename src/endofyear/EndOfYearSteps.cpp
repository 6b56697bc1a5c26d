/*
 * Checks the practice's details before end-of-year returns and picks the employees for the two
 * print steps. The checks return no value when all is well and otherwise a ready message, so the
 * caller can show it and stop. The employee lists come from one shared pass over the employee
 * file, which the public functions narrow with a test of their own. Nothing here shows a message
 * or changes stored data.
 */
#include "endofyear/EndOfYearSteps.h"

#include <cctype>

#include "common/Validation.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace endofyear {

using common::Paragraphs;
using platform::Icon;

Message NoOptionChosenMessage() {
    return {"ERROR", "You have failed to choose an end-of-year option.", Icon::Warning};
}

// Both values must be present; if either is empty, the same message covers both cases.
std::optional<Message> GatewayDetailsMissing(const store::PracticeSettings& practice) {
    if (!practice.GatewayPassword.empty() && !practice.GatewayUserID.empty()) return std::nullopt;
    return Message{
        "Password and/or User ID not present",
        Paragraphs(
            {"You must register with the Government Gateway before you can submit end-of-year returns by "
             "the Internet.  You will be given a Gateway User ID and password which must be entered into "
             "the third page of the setup screen.",
             "If you have a Gateway password and User ID return to the setup screen and enter them into "
             "the PAYE screen.",
             "If you have not yet registered you will find instruction on how to register in the HELP "
             "screen associated with the PAYE screen of Setup / Options."}),
        Icon::Error};
}

// The tests run in a fixed order and stop at the first failure, so the user corrects one entry at
// a time. Values are trimmed first, so an entry of blanks counts as missing.
std::optional<Message> PaperReturnDetailsFault(const store::PracticeSettings& practice) {
    const std::string setup3 = "Return to the SETUP / OPTIONS screen, choose tab number 3 and enter the data "
                               "required about the ";
    const std::string payinBook = "You can find this number on the front cover of your (yellow) PAYE monthly "
                                  "payin book.";
    // Wraps title and paragraphs as an error, so each test below can return in a single statement.
    auto fault = [](const char* title, std::initializer_list<std::string> parts) {
        return std::optional<Message>(Message{title, Paragraphs(parts), Icon::Error});
    };
    if (store::Trim(practice.PracticeName).empty())
        return fault("Practice name is missing.",
                     {"The program has spotted that there is no entry for the PRACTICE NAME in the practice "
                      "details for PAYE.",
                      "The practice name is necessary for printed end-of-year returns.",
                      setup3 + "practice."});
    if (store::Trim(practice.TaxOfficeName).empty())
        return fault("Practice tax office is missing.",
                     {"The program has spotted that there is no entry for the PRACTICE TAX OFFICE in the "
                      "practice details for PAYE.",
                      "The tax office name is necessary for printed end-of-year returns.",
                      setup3 + "practice."});
    const std::string office = store::Trim(practice.TaxOfficeNumber);
    if (office.empty())
        return fault("Tax Office number is missing.",
                     {"The program has spotted that there is no entry for the tax office number.",
                      "The tax office number is necessary for printed end-of-year returns.", payinBook,
                      setup3 + "tax office."});
    const std::string correctNumber =
        "Return to the Setup / Options screen (No 3) and correct the tax office number.";
    // Length is tested before content: "12" and "1A" both get the message about three digits, and
    // only a three-character entry such as "12A" reaches the test for letters.
    if (office.size() != 3)
        return fault("Error in tax office number",
                     {"The program has spotted an error in the tax office number.",
                      "The tax office number must have three digits. " + payinBook, correctNumber});
    // Comparing with '0' and '9' accepts just the ten plain digits, whatever the locale, and also
    // copes with bytes above 127, which may be negative as char.
    for (char c : office)
        if (c < '0' || c > '9')
            return fault(
                "Error in tax office number",
                {"The program has spotted an error in the tax office number.",
                 "The tax office number must be a three digit number.  It cannot contain letters.  " +
                     payinBook,
                 correctNumber});
    const std::string reference = store::Trim(practice.EmployerPAYEReference);
    const std::string referenceBook =
        "You can find this reference number on the front cover of your (yellow) "
        "PAYE monthly payin book.";
    const std::string correctReference =
        "Return to the Setup / Options screen (No 3) and correct the tax office reference.";
    // Emptiness has its own test because the length limit below would let an empty reference
    // through.
    if (reference.empty())
        return fault("Error in tax office reference",
                     {"The program has spotted on error in the tax office reference.", referenceBook,
                      correctReference});
    // Ten characters after trimming still pass and eleven fail. Only the length is limited; the
    // characters themselves are not examined.
    if (reference.size() > 10)
        return fault("Error in tax office reference",
                     {"The program has spotted on error in the tax office reference.",
                      "The maximum length of the tax reference number is 10. You can find this number on the "
                      "front cover of your (yellow) PAYE monthly payin book.",
                      correctReference});
    return std::nullopt;
}

namespace {
constexpr int PartnerType = 7;

// Returns record numbers in ascending order, or an empty list when nobody qualifies. The caller's
// test runs last, so it sees only records that are in use and do not belong to partners.
template <class Wanted> std::vector<int> Employees(const store::DataSet& data, Wanted wanted) {
    std::vector<int> out;
    // Opened once and reused for each read in the loop.
    auto file = data.OpenEmployeeFile();
    // Employee numbers start at 1, so the upper limit is included; starting at 0 would ask for a
    // record outside the numbering.
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto record = data.ReadEmployeeRecord(file, e);
        if (store::InUse(record.InUse) && record.EmployeeType != PartnerType && wanted(record))
            out.push_back(e);
    }
    return out;
}
} // namespace

// Adds no condition of its own, so the shared tests alone decide who is listed.
std::vector<int> P11Employees(const store::DataSet& data) {
    return Employees(data, [](const store::EmployeeRecord&) { return true; });
}

// Only the value 1 counts as membership; an employee with another PensionScheme value is left out.
std::vector<int> PensionStatementEmployees(const store::DataSet& data) {
    return Employees(data, [](const store::EmployeeRecord& r) { return r.PensionScheme == 1; });
}

// Fits the case where PensionStatementEmployees returns an empty list, which is an ordinary result
// and not a failure, hence a warning icon.
Message NoPensionMembersMessage() {
    return {"No Employees",
            "There are no employees on the system who are registered on the NHS pension scheme.",
            Icon::Warning};
}

} // namespace endofyear
