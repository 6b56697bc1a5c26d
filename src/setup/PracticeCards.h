#pragma once
// The cards that edit the practice's own settings: program options, PAYE and Gateway details,
// pension agency and the practice bank. Each card's form holds what its controls show; its OK checks
// the form, then stores it into a copy of the settings and saves that copy.
#include <array>
#include <string>

#include "setup/CardResult.h"

namespace setup {

// ---- "1 - Program Options" ----
struct ProgramOptionsForm {
    int SalaryOption = -1; // 0 365 days, 1 52 weeks; −1 none chosen
    int SEROption = -1;    // 0 not eligible, 1 eligible
    int NICOption = -1;    // 0..2
    int TaxOption = -1;    // 0..2
    bool Colour = false;
    bool Shading = false;
};
ProgramOptionsForm ProgramOptionsFromSettings(const store::PracticeSettings& practice);
// The checks, the Small Employer's Relief warning and the shading rule (which ticks form.Shading).
CardResult OkProgramOptions(ProgramOptionsForm& form, store::Session& session, platform::Prompter& prompter);

// ---- "3 - Practice PAYE Details" ----
constexpr int PayeBoxCount = 13;
constexpr int GatewayUserBox = 8;
constexpr int GatewayPasswordBox = 9;
struct PayeForm {
    std::array<std::string, PayeBoxCount> Boxes; // as the boxes PAYEbox 0..12
    bool IncentiveQualified = false;
    int IncentiveMonth = 0; // 1..12, 0 none selected
};
PayeForm PayeFromSettings(const store::PracticeSettings& practice);
// Leaving box 6 (3 characters) or 7 (10): the cut text and, when it was cut, the warning to show.
struct CutResult {
    std::string Text;
    std::optional<std::string> Warning; // title "Too many characters"
};
CutResult CutTaxOfficeBox(int box, const std::string& text);
// The character check of the Gateway boxes: empty when every character is a letter or digit, else
// the faulty character ("<space>" for a blank).
std::string InvalidGatewayCharacter(const std::string& text);
CardResult OkPaye(const PayeForm& form, store::Session& session, platform::Prompter& prompter);

// ---- "4 - Practice NHS Pension Details" ----
struct PensionForm {
    int AgencyOption = -1; // 0 England/Wales, 1 Scotland, 2 Northern Ireland; −1 none
    std::string Rate;
    std::array<std::string, 6> Boxes; // reference, name, address 1..3, postcode
};
constexpr int PensionRateField = 6;
PensionForm PensionFromSettings(const store::PracticeSettings& practice);
// The usual employer rate of an agency option: 14.0 or 7.0.
double AgencyRate(int agencyOption);
// "#0.0" of a rate as the rate box shows it.
std::string RateText(double rate);
CardResult OkPension(const PensionForm& form, store::Session& session, platform::Prompter& prompter);

// ---- "7 - Direct Banking" ----
constexpr int BankBoxCount = 6;
constexpr std::array<size_t, BankBoxCount> BankBoxWidths = {30, 30, 6, 14, 60, 8};
constexpr int BankFormatField = 6;
constexpr int BankCheckField = 7;
struct BankForm {
    bool DirectBanking = false;
    bool Electronic = false;
    std::array<std::string, BankBoxCount>
        Boxes;            // bank name, branch, sort code, account number, name, reference
    int FormatEntry = -1; // list entry 0..16, −1 none
};
BankForm BankFromSettings(const store::PracticeSettings& practice);
// What a box shows once left: cut to its width; the reference zero-filled on the left to eight.
std::string LeaveBankBox(int box, const std::string& text);
// The session's practice settings are the stored switch; `extension` is set from the format on save.
CardResult OkBank(const BankForm& form, store::Session& session, platform::Prompter& prompter,
                  std::string& bankFileExtension);

} // namespace setup
