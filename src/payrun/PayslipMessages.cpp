/*
 * Checks the text of a payslip message and files it under the current tax period. The width check
 * and the forbidden-character check only report back through a GridMessage and leave the state
 * alone. Both store methods clean the text the same way before writing it, so CurrentTaxPeriod
 * must be set before they run. Reading the broadcast box and storing a broadcast walk the same set
 * of employees, so a text just broadcast comes back as the shared one.
 */
#include "payrun/PayslipMessages.h"

namespace payrun {

platform::PrintFont PayslipMessageFont() {
    platform::PrintFont font;
    font.Name = "Arial";
    font.Size = 8;
    font.Bold = true;
    return font;
}

// Each call takes off at most one character, so the caller repeats it until the text fits. The
// trimmed text is what gets measured and shortened: a too wide "abc  " comes back as "ab". A width
// of exactly 320 still fits.
MessageWidthCheck CheckPayslipMessageWidth(const std::string& text, const MessageWidthMeasure& measure) {
    const std::string trimmed = store::Trim(text);
    const std::optional<double> width = measure ? measure(trimmed) : std::nullopt;
    MessageWidthCheck check;
    if (!width) {
        check.Outcome = MessageWidthCheck::Result::Unmeasured;
        check.Message = GridMessage{
            "Error",
            "An error has been generated.  The program is trying to adjust the broadcast text to fit onto a "
            "payslip when printed on your default print.  The program cannot seem to find a default printer "
            "to allows the text calculations to be done.  Check your printer setup.",
            platform::Icon::Error};
        return check;
    }
    if (*width <= MaxPayslipMessageWidth) return check;
    check.Outcome = MessageWidthCheck::Result::TooWide;
    check.Message = GridMessage{"Full", "This is the maximum number of characters", platform::Icon::Error};
    check.Shortened = trimmed.substr(0, trimmed.empty() ? 0 : trimmed.size() - 1);
    return check;
}

std::optional<GridMessage> ForbiddenMessageCharacter(const std::string& text) {
    const std::string trimmed = store::Trim(text);
    struct Rule {
        char Character;
        const char* Text;
    };
    // The table order decides which refusal is given: "a:b,c" is refused for its comma, although
    // the colon comes first in the text.
    static const Rule rules[] = {
        {'"',
         "The program cannot accept broadcast text which contains quotes characters.  Please re-enter the "
         "broadcast text without using any quotes characters."},
        {',',
         "The program cannot accept broadcast text which contains a comma.  Please re-enter the broadcast "
         "text without using any commas."},
        {':',
         "The program cannot accept broadcast text which contains a colon.  Please re-enter the broadcast "
         "text without using any colons."},
    };
    for (const Rule& rule : rules)
        if (trimmed.find(rule.Character) != std::string::npos)
            return GridMessage{"Illegal character", rule.Text, platform::Icon::Error};
    return std::nullopt;
}

// The break goes without a space in its place, so "Pay\r\nday" is stored as "Payday".
std::string PayslipMessageToStore(const std::string& text) {
    std::string stored = text;
    for (char breakCharacter : {'\r', '\n'})
        if (const auto at = stored.find(breakCharacter); at != std::string::npos) stored.erase(at, 1);
    return store::Trim(stored);
}

bool ReceivesBroadcast(const store::EmployeeRecord& employee) {
    return store::InUse(employee.InUse) && employee.LeavingDate.Trimmed().empty();
}

namespace {

template <class Visit> void ForEachBroadcastEmployee(const store::DataSet& data, Visit visit) {
    for (int e = 1; e <= store::MaxEmployees; ++e)
        if (ReceivesBroadcast(data.ReadEmployeeRecordRaw(e))) visit(e);
}

// Returns a reference into the state, so assigning to it changes the stored message. Period and
// employee must both be valid indexes.
std::string& MonthMessage(PayrunState& state, int employee) {
    return state
        .PayrunPayslipMessages[static_cast<size_t>(state.CurrentTaxPeriod)][static_cast<size_t>(employee)];
}

} // namespace

// The first employee's trimmed text is the yardstick for the rest: "A" and "A" give "A", while "A"
// and a blank give an empty box. With no employee to visit the result is empty too.
std::string BroadcastBoxText(const PayrunState& state, const store::DataSet& data) {
    const auto& month = state.PayrunPayslipMessages[static_cast<size_t>(state.CurrentTaxPeriod)];
    std::optional<std::string> shared;
    bool same = true;
    ForEachBroadcastEmployee(data, [&](int e) {
        const std::string text = store::Trim(month[static_cast<size_t>(e)]);
        if (!shared) shared = text;
        same = same && text == *shared;
    });
    return same && shared ? *shared : std::string();
}

void StoreBroadcastMessage(PayrunState& state, const store::DataSet& data, const std::string& text) {
    const std::string stored = PayslipMessageToStore(text);
    ForEachBroadcastEmployee(data, [&](int e) { MonthMessage(state, e) = stored; });
}

// Unlike a broadcast, this also remembers the text in LastPayslipMessage.
void StoreSingleMessage(PayrunState& state, int employee, const std::string& text) {
    const std::string stored = PayslipMessageToStore(text);
    MonthMessage(state, employee) = stored;
    state.LastPayslipMessage = stored;
}

} // namespace payrun
