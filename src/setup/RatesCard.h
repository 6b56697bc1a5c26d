#pragma once
// "12 - Tax / NIC Parameters": the statutory rates as the card's boxes and NIC grid show them, the two
// 2007/08 sets built into the program, and the OK that checks every figure before anything is stored.
#include <array>
#include <string>

#include "setup/CardResult.h"

namespace setup {

// Field numbers, for the focus after a refusal: the boxes in their Enter order, then the grid cells.
enum RatesField {
    TaxBox0 = 0,     // TaxText 0..5 (5 = emergency tax code)
    SSPBox0 = 6,     // SSPField 0..2
    SMPBox0 = 9,     // SMPField 0..1
    SLDBox0 = 11,    // SLDBox 0..3
    BandsBox0 = 15,  // Bands 0..2: LEL, earnings threshold, UEL
    GridCell0 = 100, // + side × 40 + letter × 4 + band (A..D)
};
constexpr int GridField(int side, int letter, int band) {
    return GridCell0 + side * 40 + letter * 4 + band;
}

struct RatesForm {
    std::array<std::string, 6> TaxText;
    std::array<std::string, 3> Bands;
    std::array<std::string, 3> SSPField;
    std::array<std::string, 2> SMPField;
    std::array<std::string, 4> SLDBox;
    // [0 employee, 1 employer][letter A..S, 0..9][band A..D, 0..3]
    std::array<std::array<std::array<std::string, 4>, 10>, 2> Grid;
};

// "####0.00" of a box; a grid cell shows "0" for a zero rate, else "#0.00".
std::string RateBoxText(double value);
std::string GridCellText(double rate);

RatesForm RatesFormFrom(const store::TaxParameters& tax);
// The default set in the boxes: 1 before the May 2007 changes (lower-rate band 2150), 2 from May 2007
// (2230), 0 neither (or the box is not a number).
int TickedDefaultSet(const RatesForm& form);

// The checks of OK: every figure a number, rates 0..100 per cent, amounts not negative nor above a
// hundred million pounds, LEL < earnings threshold < UEL, an emergency tax code of letters and digits.
// The refusal's message is shown and its field returned.
std::optional<int> CheckRatesForm(const RatesForm& form, platform::Prompter& prompter);
// The form's figures as parameters (the form has passed its checks); the regulatory limit 0.5, letter X 0.
store::TaxParameters RatesFromForm(const RatesForm& form, const store::TaxParameters& current);

// OK12: checks, the pre-May warning when the lower-rate band is 2150, then Tax.p07 written and the
// session's parameters replaced. A write that fails changes nothing.
CardResult OkRates(const RatesForm& form, store::Session& session, platform::Prompter& prompter);

// The card's confirmation on entering it; true on Yes.
bool ConfirmRatesCard(platform::Prompter& prompter);

} // namespace setup
