/*
 * Moves the numbers in employees' tax codes by an amount chosen by the code's last letter. The six
 * boxes are read into changes, the user confirms, and every employee's new code is worked out
 * before the first record is written. Boxes, changes and suffix letters share one order, so a
 * position in UpliftSuffixes is also the index of its box and its change. A failed write sends the
 * run back over the records already written, and the user gets one report at the end.
 */
#include "setup/TaxCodeUplift.h"

#include <cfenv>
#include <cmath>
#include <cstring>

#include "common/NumberText.h"
#include "store/FixedText.h"

namespace setup {

// "10" becomes "+10", while "+10", "-5" and "0" stay as they are. Text that is no figure is just
// trimmed and left for ReadUpliftBoxes to refuse.
std::string LeaveUpliftBox(const std::string& text) {
    std::string t = store::Trim(text);
    if (t.empty()) return t;
    const auto v = ReadFigure(t);
    if (v && *v > 0 && t.front() != '+') t = "+" + t;
    return t;
}

// Stops at the first box refused. The changes of the boxes before it are already filled in by
// then, so the caller must not use them when an index comes back.
std::optional<int> ReadUpliftBoxes(const std::array<std::string, 6>& boxes, UpliftChanges& changes,
                                   platform::Prompter& prompter) {
    for (size_t i = 0; i < 6; ++i) {
        const auto v = ReadFigure(boxes[i]);
        if (!v || std::fabs(*v) > 9999) {
            prompter.Tell("Error",
                          std::string("The change of the ") + UpliftSuffixes[i] +
                              " codes must be a number of at most four figures, such as +10 or -5.",
                          platform::Icon::Warning);
            return static_cast<int>(i);
        }
        changes.BySuffix[i] = *v;
    }
    return std::nullopt;
}

// An empty result has two meanings, told apart by `refused`: false for a code this change does not
// concern, true for one whose new number does not fit. With +10 for L, "S522L" gives "S532L"; "BR"
// is passed over because R is not among the suffixes.
std::optional<std::string> UpliftedCode(const std::string& code, const UpliftChanges& changes,
                                        bool& refused) {
    refused = false;
    if (code.size() < 2) return std::nullopt;
    const char suffix = code.back();
    const char* at = std::strchr(UpliftSuffixes, suffix);
    // strchr also finds the string's closing zero, so a zero character as suffix needs its own
    // test; it would otherwise give index 6, one past the last change.
    if (!at || suffix == '\0') return std::nullopt;
    std::string body = code.substr(0, code.size() - 1);
    const bool scottish = !body.empty() && body.front() == 'S';
    if (scottish) body.erase(0, 1);
    // Lets through one to six digits and nothing else, so the conversion below has a plain whole
    // number to work on.
    if (body.empty() || body.size() > 6 || body.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Halves go to the even neighbour.
    std::fesetround(FE_TONEAREST);
    // nearbyint follows the rounding mode set just above, so 522.5 gives 522 and 523.5 gives 524.
    const double moved = std::nearbyint(static_cast<double>(*common::WholeOf(body)) +
                                        changes.BySuffix[static_cast<size_t>(at - UpliftSuffixes)]);
    const std::string result = (scottish ? "S" : "") + std::to_string(static_cast<long>(moved)) + suffix;
    // The length counts the "S" and the suffix too: "S9999L" moved by 1 would be "S10000L", seven
    // characters, and is refused. "5L" moved by -10 is refused as negative.
    if (moved < 0 || result.size() > 6) {
        refused = true;
        return std::nullopt;
    }
    return result;
}

UpliftResult ApplyTaxCodeUplift(const store::DataSet& data, const UpliftChanges& changes) {
    UpliftResult result;
    // Filled side by side: the same index in both lists is the same employee, before and after the
    // change. The restoring loop depends on it.
    std::vector<std::pair<int, store::EmployeeRecord>> originals, updated;
    {
        // The inner block closes the scope of this file object before the writes below begin.
        auto file = data.OpenEmployeeFile();
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            store::EmployeeRecord r = file.Read<store::EmployeeRecord>(e);
            if (!store::InUse(r.InUse) || r.EmployeeType == 7 || !r.LeavingDate.IsBlank()) continue;
            const std::string code = r.TaxCode.Trimmed();
            bool refused = false;
            const auto next = UpliftedCode(code, changes, refused);
            // Must be tested before `next`, which is empty for a refused code as well; the
            // employee would otherwise drop out of the report.
            if (refused) {
                result.Skipped.push_back(store::EmployeeFullName(r) + " (" + code + ")");
                continue;
            }
            // A code the change leaves alone is still written plainly (left-aligned, blank-filled).
            if (!next || store::FixedText<6>(*next) == r.TaxCode) continue;
            // A code only rewritten plainly ("0522L" as "522L") is no change of its number.
            bool plainRefused = false;
            // Compares with the code as a change of nothing would write it. "0522L" with no change
            // gives "522L" both times and is written but not counted; with +10 it gives "532L"
            // against "522L" and is counted.
            if (*next != UpliftedCode(code, UpliftChanges{}, plainRefused).value_or(code))
                ++result.CodesMoved;
            originals.emplace_back(e, r);
            r.TaxCode = store::FixedText<6>(*next);
            updated.emplace_back(e, r);
        }
    }
    // Counts finished writes, and so marks how far the restoring loop has to go if a later one
    // throws.
    size_t written = 0;
    try {
        for (auto& [e, r] : updated) {
            data.WriteEmployeeRecord(e, r);
            ++written;
        }
    } catch (const std::exception& ex) {
        for (size_t i = 0; i < written; ++i) {
            try {
                data.WriteEmployeeRecord(originals[i].first, originals[i].second);
            } catch (const std::exception&) {
            }
        }
        throw store::StoreError(std::string("The tax codes could not be changed: ") + ex.what() +
                                " No tax code has been changed.");
    }
    // Can be higher than CodesMoved, as it includes codes that were merely rewritten plainly.
    result.Changed = static_cast<int>(written);
    return result;
}

// The boxes are checked before the question is asked, so a refused box never leads to it, and any
// answer but Yes ends the call with nothing written. `refusedBox` is set just when a box is
// refused.
bool OkTaxCodeUplift(const std::array<std::string, 6>& boxes, store::Session& session,
                     platform::Prompter& prompter, int* refusedBox) {
    UpliftChanges changes;
    if (const auto refused = ReadUpliftBoxes(boxes, changes, prompter)) {
        if (refusedBox) *refusedBox = *refused;
        return false;
    }
    if (prompter.Ask(
            "Have you printed a summary?",
            "The program is now ready to adjust the L,T,P,V,J and Y tax codes.\n\n"
            "It is recommended that a summary of employee details is printed before the adjustment "
            "takes place.  A further summary should be printed after the adjustment to check that the "
            "new tax codes are as expected.\n\n"
            "Do you want to continue with the automatic adjustment?  (<NO> to return and print a "
            "summary).",
            platform::Icon::Question, platform::Buttons::YesNo,
            platform::Answer::No) != platform::Answer::Yes)
        return false;
    UpliftResult result;
    try {
        result = ApplyTaxCodeUplift(session.Data, changes);
    } catch (const std::exception& e) {
        prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    // The session keeps its own copy of the current employee's record, which still holds the old
    // code after the run, so it is read again from the file.
    if (session.CurrentEmployeeNumber >= 1 && session.CurrentEmployeeNumber <= store::MaxEmployees)
        session.CurrentEmployee = session.Data.ReadEmployeeRecord(session.CurrentEmployeeNumber);
    if (result.CodesMoved > 0)
        prompter.Tell("Now produce a new summary",
                      "The automatic conversion of tax codes has been carried out successfully.\n\n"
                      "It is recommended that a new summary of employee details is produced and that the new "
                      "tax codes for employees are checked.",
                      platform::Icon::Warning);
    else if (result.Skipped.empty()) // codes the change was refused for are listed below instead
        prompter.Tell("No tax codes changed",
                      "No employee's tax code has been changed.\n\n"
                      "None of the current employees (partners and leavers are left out) has a tax code "
                      "ending in a letter whose box holds a change.  Enter the changes given in the P7X and "
                      "click on OK again.",
                      platform::Icon::Information);
    // Comes in addition to the success message when some codes moved and others could not. When
    // nothing moved and some were refused, this list is the whole report.
    if (!result.Skipped.empty()) {
        std::string list;
        for (const auto& s : result.Skipped)
            list += "\n" + s;
        prompter.Tell("Tax codes not changed",
                      "The tax codes of these employees have not been changed, because the new code would be "
                      "negative or longer than six characters. Change them by hand:\n" +
                          list,
                      platform::Icon::Warning);
    }
    return result.CodesMoved > 0;
}

} // namespace setup
