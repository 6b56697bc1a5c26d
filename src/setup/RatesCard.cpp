/*
 * Converts the tax and NIC parameters into the texts of the card's boxes and back, and stores them
 * once they pass. RatesFormFrom fills the form; OkRates takes it through CheckRatesForm, a
 * question when the lower-rate band is the earlier default, RatesFromForm and the write, and only
 * then replaces session.Tax. The check has to run before RatesFromForm, which turns text it cannot
 * read into 0. Form letters run 0..9 while the parameter arrays hold the same letters at 1..10, so
 * both conversions add one.
 */
#include "setup/RatesCard.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "store/FixedText.h"

namespace setup {

using platform::Icon;

namespace {

// How a figure is checked, and what it is called in a refusal.
enum class Kind { Rate, Amount };
// One row of the table in CheckRatesForm. Text points into the form being checked, so a row must
// not outlive that form; Label is set after "The " in a message, and Field is what the caller gets
// back.
struct Figure {
    const std::string* Text;
    const char* Label;
    Kind FigureKind;
    int Field;
};

// Blank text is turned away before ReadFigure sees it, so an empty box is refused as not a number
// whatever ReadFigure would make of it.
std::optional<double> StrictFigure(const std::string& text) {
    if (store::Trim(text).empty()) return std::nullopt;
    return ReadFigure(text);
}

// Returns a reference into t, so RatesFromForm can write through it; any side other than 0 means
// the employer.
std::array<store::NICRates, 12>& Side(store::TaxParameters& t, int side) {
    return side == 0 ? t.EmployeeNICRates : t.EmployerNICRates;
}
const std::array<store::NICRates, 12>& Side(const store::TaxParameters& t, int side) {
    return side == 0 ? t.EmployeeNICRates : t.EmployerNICRates;
}
// Also a reference for writing. Bands 0..2 are tested in turn and any other number falls to BandD,
// so callers must keep to 0..3.
float& Band(store::NICRates& r, int band) {
    return band == 0 ? r.BandA : band == 1 ? r.BandB : band == 2 ? r.BandC : r.BandD;
}
float BandOf(const store::NICRates& r, int band) {
    return band == 0 ? r.BandA : band == 1 ? r.BandB : band == 2 ? r.BandC : r.BandD;
}

} // namespace

std::string RateBoxText(double value) {
    return common::FormatAmountText(value);
}

// Only an exact zero is shortened; a tiny rate that is not zero still goes through the formatter.
std::string GridCellText(double rate) {
    if (rate == 0) return "0";
    return common::FormatAmountText(rate);
}

RatesForm RatesFormFrom(const store::TaxParameters& t) {
    RatesForm f;
    f.TaxText = {RateBoxText(t.StartingRate), RateBoxText(t.StartingRateBand),
                 RateBoxText(t.BasicRate),    RateBoxText(t.BasicRateBand),
                 RateBoxText(t.HigherRate),   store::Trim(t.EmergencyTaxCode)};
    f.Bands = {RateBoxText(t.LowerEarningsLimit), RateBoxText(t.EarningsThreshold),
               RateBoxText(t.UpperEarningsLimit)};
    f.SSPField = {RateBoxText(t.SSPLowerEarningsLimit), RateBoxText(t.SSPWeeklyRate),
                  RateBoxText(t.SSPRecoveryPercent)};
    f.SMPField = {RateBoxText(t.SMPStandardRate), RateBoxText(t.SMPCompensationPercent)};
    f.SLDBox = {RateBoxText(t.StudentLoanThreshold), RateBoxText(t.StudentLoanRate),
                RateBoxText(t.ChildCareVoucherCap), RateBoxText(t.IncentivePayment)};
    // Letter A, 0 in the grid, is entry 1 of the parameters, and S, 9 in the grid, is entry 10.
    // Entries 0 and 11 have no cells.
    for (int side = 0; side < 2; ++side)
        for (int letter = 0; letter < 10; ++letter)
            for (int band = 0; band < 4; ++band)
                f.Grid[side][letter][band] = GridCellText(BandOf(Side(t, side)[letter + 1], band));
    return f;
}

// Looks at the lower-rate band alone, so a form with 2150 there counts as set 1 even if every
// other figure differs. The 0.001 margin absorbs rounding but not a penny: 2150.01 gives 0.
int TickedDefaultSet(const RatesForm& form) {
    const auto band = ReadFigure(form.TaxText[1]);
    if (!band) return 0;
    if (std::fabs(*band - 2150) < 0.001) return 1;
    if (std::fabs(*band - 2230) < 0.001) return 2;
    return 0;
}

// Stops at the first fault, so one message is shown at a time. The order is the single figures,
// the tax code, the order of the limits, then the grid; nullopt means that all passed.
std::optional<int> CheckRatesForm(const RatesForm& f, platform::Prompter& prompter) {
    auto refuse = [&](const std::string& text, int field) -> std::optional<int> {
        prompter.Tell("Error", text, Icon::Warning);
        return field;
    };
    // The rows follow the field numbers, so the first faulty box in Enter order is reported first,
    // except the tax code (field 5), which is no figure and is checked after the loop.
    const Figure figures[] = {
        {&f.TaxText[0], "Lower rate of Income Tax", Kind::Rate, TaxBox0},
        {&f.TaxText[1], "Bandwidth of lower rate", Kind::Amount, TaxBox0 + 1},
        {&f.TaxText[2], "Standard rate of Tax", Kind::Rate, TaxBox0 + 2},
        {&f.TaxText[3], "Bandwidth of Standard", Kind::Amount, TaxBox0 + 3},
        {&f.TaxText[4], "Higher rate of Income Tax", Kind::Rate, TaxBox0 + 4},
        {&f.SSPField[0], "SSP lower earnings limit", Kind::Amount, SSPBox0},
        {&f.SSPField[1], "weekly rate of SSP", Kind::Amount, SSPBox0 + 1},
        {&f.SSPField[2], "SSP recovery, % of gross NIC", Kind::Rate, SSPBox0 + 2},
        {&f.SMPField[0], "Lower weekly rate of SMP", Kind::Amount, SMPBox0},
        {&f.SMPField[1], "percentage NIC compensation on SMP", Kind::Rate, SMPBox0 + 1},
        {&f.SLDBox[0], "Student loan threshold", Kind::Amount, SLDBox0},
        {&f.SLDBox[1], "Student loan repayment %", Kind::Rate, SLDBox0 + 1},
        {&f.SLDBox[2], "Max child care (per month)", Kind::Amount, SLDBox0 + 2},
        {&f.SLDBox[3], "eFiling Incentive payment", Kind::Amount, SLDBox0 + 3},
        {&f.Bands[0], "LEL", Kind::Amount, BandsBox0},
        {&f.Bands[1], "Earnings Threshold", Kind::Amount, BandsBox0 + 1},
        {&f.Bands[2], "UEL", Kind::Amount, BandsBox0 + 2},
    };
    for (const auto& fig : figures) {
        const auto v = StrictFigure(*fig.Text);
        const std::string label = fig.Label;
        if (!v)
            return refuse("The " + label + " is not a number: \"" + store::Trim(*fig.Text) + "\".",
                          fig.Field);
        if (fig.FigureKind == Kind::Rate && (*v < 0 || *v > 100))
            return refuse("The " + label + " must be between 0 and 100 per cent.", fig.Field);
        if (fig.FigureKind == Kind::Amount && (*v < 0 || *v > 100'000'000))
            return refuse("The " + label + " must be an amount from 0.00 up to 100000000.00.", fig.Field);
    }
    const std::string code = store::Trim(f.TaxText[5]);
    // Capitals and digits only: "522L" passes, while "522l" and a code with a space inside are
    // refused. Spaces that Trim removes do not count towards the six.
    if (code.empty() || code.size() > 6 ||
        code.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return refuse(
            "The Emergency tax code must be a tax code of at most 6 capital letters and digits, such as "
            "522L.",
            TaxBox0 + 5);
    // The three texts have already passed StrictFigure, which relies on the same ReadFigure, so
    // these results hold values. Moving this above the loop would break that.
    const double lel = *ReadFigure(f.Bands[0]), et = *ReadFigure(f.Bands[1]), uel = *ReadFigure(f.Bands[2]);
    // Equal limits are refused too. With LEL 100, threshold 100 and UEL 670 the focus goes to the
    // LEL box; with 87, 100 and 100 the first pair is in order, so it goes to the UEL box.
    if (!(lel < et && et < uel))
        return refuse(
            "The LEL must be below the Earnings Threshold, and the Earnings Threshold below the UEL.",
            lel < et ? BandsBox0 + 2 : BandsBox0);
    // The position in this string is the grid's letter index, so J is 7, L is 8 and S is 9.
    static const char* letters = "ABCDEFGJLS";
    static const char* bands = "ABCD";
    for (int side = 0; side < 2; ++side)
        for (int letter = 0; letter < 10; ++letter)
            for (int band = 0; band < 4; ++band) {
                const std::string& text = f.Grid[side][letter][band];
                const auto v = StrictFigure(text);
                const std::string cell = std::string(side == 0 ? "employee" : "employer") +
                                         " NIC rate of letter " + letters[letter] + ", Band " + bands[band];
                // A refused cell is returned as its field number: employer, letter J, Band C gives
                // 100 + 40 + 7 × 4 + 2 = 170.
                if (!v)
                    return refuse("The " + cell + " is not a number: \"" + store::Trim(text) + "\".",
                                  GridField(side, letter, band));
                if (*v < 0 || *v > 100)
                    return refuse("The " + cell + " must be between 0 and 100 per cent.",
                                  GridField(side, letter, band));
            }
    return std::nullopt;
}

store::TaxParameters RatesFromForm(const RatesForm& f, const store::TaxParameters& current) {
    // Starting from a copy keeps whatever the form has no box for, such as entry 0 of the NIC
    // arrays.
    store::TaxParameters t = current;
    // Falls back to 0 without a word, which is why the form must have been checked first.
    auto n = [](const std::string& s) { return ReadFigure(s).value_or(0); };
    auto single = [&](const std::string& s) { return static_cast<float>(n(s)); };
    t.EmergencyTaxCode = store::Trim(f.TaxText[5]);
    t.StartingRate = n(f.TaxText[0]);
    t.StartingRateBand = n(f.TaxText[1]);
    t.BasicRate = n(f.TaxText[2]);
    t.BasicRateBand = n(f.TaxText[3]);
    t.HigherRate = n(f.TaxText[4]);
    // No box holds this figure, so it is set here on each save, whatever current had.
    t.RegulatoryLimit = 0.5f;
    t.LowerEarningsLimit = single(f.Bands[0]);
    t.EarningsThreshold = single(f.Bands[1]);
    t.UpperEarningsLimit = single(f.Bands[2]);
    for (int side = 0; side < 2; ++side) {
        for (int letter = 0; letter < 10; ++letter)
            for (int band = 0; band < 4; ++band)
                Band(Side(t, side)[letter + 1], band) = single(f.Grid[side][letter][band]);
        // Entry 11 lies beyond the ten letters of the grid, so its rates are reset on both sides
        // instead of being carried over from current.
        Side(t, side)[11] = store::NICRates{};
    }
    t.SSPLowerEarningsLimit = single(f.SSPField[0]);
    t.SSPWeeklyRate = single(f.SSPField[1]);
    t.SSPRecoveryPercent = single(f.SSPField[2]);
    t.SMPStandardRate = single(f.SMPField[0]);
    t.SMPCompensationPercent = single(f.SMPField[1]);
    t.StudentLoanThreshold = single(f.SLDBox[0]);
    t.StudentLoanRate = single(f.SLDBox[1]);
    t.ChildCareVoucherCap = single(f.SLDBox[2]);
    t.IncentivePayment = single(f.SLDBox[3]);
    return t;
}

CardResult OkRates(const RatesForm& form, store::Session& session, platform::Prompter& prompter) {
    // CheckRatesForm has already shown its message, so only the field is passed on for the focus.
    if (const auto field = CheckRatesForm(form, prompter)) return Refused(*field);
    // The question comes up only for set 1, and No is its default answer. Anything but Yes stops
    // here, before parameters are built or written.
    if (TickedDefaultSet(form) == 1 &&
        prompter.Ask(
            "WARNING",
            "WARNING!\n\nYou have chosen the tax/NIC settings which applied before May 2007.  You should "
            "only choose this setting if you want to recalculate payslips in April or May.  You should "
            "reset the figures to the post-May 2007 setting when you have completed this recalculation, "
            "before May/June and subsequent months are calculated.\n\n"
            "Do you still want to change the figures?",
            Icon::Warning, platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
        return Stopped();
    const store::TaxParameters t = RatesFromForm(form, session.Tax);
    try {
        // The write comes before the session is touched: if it throws, session.Tax still holds the
        // former figures and the form can be tried again.
        store::WriteTaxParameters(session.Data, t);
    } catch (const std::exception& e) {
        prompter.Tell("Error",
                      std::string("The tax parameters could not be saved: ") + e.what() +
                          "\n\nNothing has been changed.",
                      Icon::Error);
        return Refused();
    }
    // Reached only after a write that did not throw, so the session takes on the same figures that
    // were written.
    session.Tax = t;
    return {CardOutcome::Saved};
}

// Only reports the answer and stores nothing; the caller has to keep the card closed on false. No
// is the default, and any answer but Yes counts as a refusal.
bool ConfirmRatesCard(platform::Prompter& prompter) {
    return prompter.Ask(
               "WARNING",
               "BE CAREFUL!\n\nIt would be unusual to change the values of tax rates or bandwidths.\n\n"
               "These figures would normally be set by an upgrade disc from CALDMOOR GP SOFTWARE.\n\n"
               "Only change them with an upgrade disc or by using the default buttons on the next "
               "screen.\n\n"
               "Any incorrect setting could lead to errors in calculation of tax and NIC.\n\n"
               "Do you still want to change the figures?",
               Icon::Warning, platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

} // namespace setup
