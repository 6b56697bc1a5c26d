#pragma once
// "11 - Automatic Change of Tax Codes": HMRC's general change of the codes with the suffixes L, T, P,
// V, J and Y applied to every current employee (partners and leavers excepted).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "setup/CardResult.h"

namespace setup {

constexpr const char* UpliftSuffixes = "LTPVJY";

// A box's text once left: trimmed, "+" put before a positive figure.
std::string LeaveUpliftBox(const std::string& text);

// The changes of the six boxes (L, T, P, V, J, Y); an empty box is 0. The box that is not a number is
// refused (its index returned with the message shown).
struct UpliftChanges {
    std::array<double, 6> BySuffix{};
};
std::optional<int> ReadUpliftBoxes(const std::array<std::string, 6>& boxes, UpliftChanges& changes,
                                   platform::Prompter& prompter);

// The new code of one trimmed code: unchanged (nullopt) unless it is digits with one of the six
// suffixes (and an optional leading "S"); otherwise the number moved by the suffix's change, rounded
// half to even. Sets `refused` when the new code would be negative or longer than six characters.
std::optional<std::string> UpliftedCode(const std::string& code, const UpliftChanges& changes, bool& refused);

struct UpliftResult {
    int Changed = 0;                  // records written
    int CodesMoved = 0;               // of them, codes whose number the change moved
    std::vector<std::string> Skipped; // "Name (code)" of the employees whose code could not take the change
};

// Every record is worked out first; then the changed records are written, and put back as they were
// should a write fail (the failure is thrown as store::StoreError).
UpliftResult ApplyTaxCodeUplift(const store::DataSet& data, const UpliftChanges& changes);

// OK11: the question, the run, and its report. True when the run changed a code (the card then refuses a
// second run until it is entered again); a run that moved no code says so and may be made again. A box
// refused as no number is given in `refusedBox` (0..5).
bool OkTaxCodeUplift(const std::array<std::string, 6>& boxes, store::Session& session,
                     platform::Prompter& prompter, int* refusedBox = nullptr);

} // namespace setup
