/*
 * Prints one landscape page of P45 stationery holding two copies of the same fields side by side,
 * or a pattern page for checking their position. The caller first finds the leaver's last month in
 * use with ReadP45LastEntries and passes the result to PrintP45Page. That asks for the sheet, sets
 * up the printer and draws the left and then the right copy through a place that carries the
 * practice's correction. Field positions are written once, for the left copy, and the right copy
 * differs by a sideways shift and by the fields it leaves out.
 */
#include "printing/P45Laser.h"

#include <algorithm>
#include <cctype>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "platform/AsciiText.h"
#include "printing/YearEndFigures.h"
#include "store/RecordFile.h"
#include "store/Tables.h"

namespace printing {

namespace {

// The right copy stands this far to the right of the left one.
constexpr double RightCopy = 134.0;
// The five boxes of the NI number: four pairs of characters and a single last one.
constexpr double NIxs[] = {96.0, 107.0, 117.0, 127.5, 137.5};
constexpr double DateXs[] = {61.0, 75.5, 90.5};
constexpr double PoundsEnd = 114.0;
constexpr double PenceX = 121.0;

std::string Capitals(std::string text) {
    return platform::AsciiUpper(std::move(text));
}

// Gives an empty text when the start lies beyond the end, where substr alone would throw. A blank
// leaving date therefore leaves its three boxes empty.
std::string Part(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

// Pounds ending at the pounds x (a minus sign goes with them), pence from the pence x.
void PoundsAndPence(common::PrintJob& job, const StationeryPlace& p, double y, double amount) {
    // Relies on the formatted amount ending in a point and two digits: "-12.50" is cut into "-12",
    // ending at the pounds position, and "50". The point itself is dropped, as pounds and pence
    // are placed separately.
    const std::string text = common::FormatAmountText(amount);
    job.PrintTextRightAligned(p.X(PoundsEnd), p.Y(y), text.substr(0, text.size() - 3));
    job.PrintTextAt(p.X(PenceX), p.Y(y), text.substr(text.size() - 2));
}

// Fields down to the totals to date go on both sheets. What follows the early return belongs to
// sheet 1, and the employee's address and today's date to its left copy alone.
void Copy(common::PrintJob& job, const StationeryPlace& p, P45Page page, bool left,
          const store::PracticeSettings& practice, const store::EmployeeRecord& e, const P45LastEntries& last,
          const std::string& today) {
    job.PrintTextAt(p.X(98.0), p.Y(15.0), store::Trim(practice.TaxOfficeNumber));
    job.PrintTextAt(p.X(114.0), p.Y(15.0), store::Trim(practice.EmployerPAYEReference));
    // The loop takes characters 0 to 7 in pairs and then character 8, so "AB123456C" prints as AB,
    // 12, 34, 56 and C. The padded text must have at least eight characters, or the last substr
    // would throw.
    const std::string ni = PaddedNINumber(e);
    for (std::size_t i = 0; i < 5; ++i)
        job.PrintTextAt(p.X(NIxs[i]), p.Y(23.4), ni.substr(i * 2, i < 4 ? 2 : 1));
    job.PrintTextAt(p.X(61.0), p.Y(31.8), Capitals(e.Surname.Trimmed()));
    job.PrintTextAt(p.X(138.0), p.Y(31.8), e.Sex == 1 ? "Mr" : "Ms");
    job.PrintTextAt(p.X(61.0), p.Y(40.2), Capitals(e.Forename.Trimmed()));
    const std::string leaving = e.LeavingDate.Trimmed();
    // Cut by position from dd/mm/yyyy: "05/04/2010" gives 05, 04 and 2010, skipping the separators
    // at 2 and 5.
    job.PrintTextAt(p.X(DateXs[0]), p.Y(48.6), Part(leaving, 0, 2));
    job.PrintTextAt(p.X(DateXs[1]), p.Y(48.6), Part(leaving, 3, 2));
    job.PrintTextAt(p.X(DateXs[2]), p.Y(48.6), Part(leaving, 6, 4));
    if (e.StudentLoan == 1) job.PrintTextAt(p.X(150.0), p.Y(48.6), "Y");
    job.PrintTextAt(p.X(114.0), p.Y(57.0), e.TaxCode.Trimmed());
    if (e.Week1Month1 == 1) job.PrintTextAt(p.X(138.0), p.Y(57.0), "X");

    const YearEndPayAndTax lines = YearEndLines(e, last.Totals);
    // The month number and the totals to date are printed only for a cumulative tax code. With
    // Week1Month1 set these boxes stay empty and the X above marks the reason.
    if (e.Week1Month1 == 0) {
        job.PrintTextAt(p.X(131.0), p.Y(65.4), std::to_string(last.Month));
        PoundsAndPence(job, p, 73.8, lines.Total.Pay);
        PoundsAndPence(job, p, 82.2, lines.Total.Tax);
    }
    if (page != P45Page::Sheet1) return;

    // Without a previous employment this employment's figures equal the last entries.
    if (e.Week1Month1 == 1 || e.PreviousEmploymentPay >= 0.01f || e.PreviousEmploymentTax >= 0.01f) {
        // With Week1Month1 set, this employment's figures print even without a previous
        // employment, because the totals to date were left out above.
        PoundsAndPence(job, p, 90.6, common::RoundToPence(lines.ThisEmployment.Pay));
        // No tax, or a refund, in this employment prints as 0 and 00; the total tax to date keeps its sign.
        const double tax = common::RoundToPence(lines.ThisEmployment.Tax);
        PoundsAndPence(job, p, 99.0, tax <= 0.005 ? 0.0 : tax);
    }
    if (left) {
        TextLines(job, p.X(61.0), {p.Y(116.4), p.Y(119.9), p.Y(123.4), p.Y(126.9)},
                  {e.Address1.Trimmed(), e.Address2.Trimmed(), e.Address3.Trimmed(), e.PostCode.Trimmed()});
        job.PrintTextAt(p.X(61.0), p.Y(151.9), today);
    }
    const std::string town = store::Trim(practice.PracticeAddress3);
    const std::string postcode = store::Trim(practice.PracticePostcode);
    // Town and postcode share the fourth line; without a town the postcode stands there alone,
    // with no leading comma.
    TextLines(job, p.X(61.0), {p.Y(137.9), p.Y(141.4), p.Y(144.9), p.Y(148.4)},
              {store::Trim(practice.PracticeName), store::Trim(practice.PracticeAddress1),
               store::Trim(practice.PracticeAddress2), town.empty() ? postcode : town + ",  " + postcode});
}

// Each pattern stands where its field prints: from the field's x, amounts' pounds ending at theirs.
// The right copy marks only the start of the leaving year.
void AlignmentCopy(common::PrintJob& job, const StationeryPlace& p, bool left) {
    // The positions repeat those in Copy, so a field moved there must be moved here too. Only the
    // fields common to both sheets are marked, which lets one pattern page serve for either sheet.
    job.PrintTextAt(p.X(98.0), p.Y(15.0), "XXX");
    job.PrintTextAt(p.X(114.0), p.Y(15.0), "XXXXXXXXX");
    for (std::size_t i = 0; i < 5; ++i)
        job.PrintTextAt(p.X(NIxs[i]), p.Y(23.4), i < 4 ? "XX" : "X");
    job.PrintTextAt(p.X(61.0), p.Y(31.8), std::string(20, 'X'));
    job.PrintTextAt(p.X(138.0), p.Y(31.8), "XX");
    job.PrintTextAt(p.X(61.0), p.Y(40.2), std::string(20, 'X'));
    job.PrintTextAt(p.X(DateXs[0]), p.Y(48.6), "XX");
    job.PrintTextAt(p.X(DateXs[1]), p.Y(48.6), "XX");
    job.PrintTextAt(p.X(DateXs[2]), p.Y(48.6), left ? "XXXX" : "XX");
    job.PrintTextAt(p.X(150.0), p.Y(48.6), "X");
    job.PrintTextAt(p.X(114.0), p.Y(57.0), "XXXXX");
    job.PrintTextAt(p.X(138.0), p.Y(57.0), "X");
    job.PrintTextAt(p.X(131.0), p.Y(65.4), "XX");
    for (double y : {73.8, 82.2}) {
        job.PrintTextRightAligned(p.X(PoundsEnd), p.Y(y), std::string("XXXXX"));
        job.PrintTextAt(p.X(PenceX), p.Y(y), "XX");
    }
}

} // namespace

// Searches backwards and stops at the first month in use. With months 1 to 7 in use it returns
// month 7 and its totals, and gaps in earlier months make no difference.
P45LastEntries ReadP45LastEntries(const store::DataSet& data, int employee) {
    store::RecordFile file = data.Records("Totals.p07", store::TotalsRecordLength);
    for (int month = 12; month >= 1; --month) {
        const auto totals = file.Read<store::TotalsRecord>(store::TotalsRecordNumber(employee, month));
        if (store::InUse(totals.InUse)) return {month, totals};
    }
    return {};
}

P45Prompt P45PagePrompt(P45Page page) {
    switch (page) {
    case P45Page::Sheet1:
        return {"Place sheet 1 in printer", "Place the first sheet of the P45 in the printer.\n"
                                            "The first sheet is Part 1 and Part 1A of the P45.\n"
                                            "The first sheet is yellow and blue."};
    case P45Page::Sheet2:
        return {"Place sheet 2 in printer", "Place the second sheet of the P45 in the printer.\n"
                                            "The second sheet is Part 2 and Part 3 of the P45.\n"
                                            "The second sheet is green."};
    case P45Page::Alignment:
        break;
    }
    // The alignment page leaves the switch by its break and gets this text.
    return {"Check printer alignment",
            "To test the printer alignment place a P45 sheet 1 or sheet 2 in the printer and click OK.\n\n"
            "If the test chanacters do no lie in the centre of their fields then use the Up/Down and "
            "Righ/Left position correction fields to adjust the text."};
}

bool PrintP45Page(common::PrintJob& job, P45Page page, const store::PracticeSettings& practice,
                  const store::EmployeeRecord& employee, const P45LastEntries& last,
                  const std::string& today, P45Sheet sheet) {
    const P45Prompt prompt = P45PagePrompt(page);
    // The sheet is tested first, so AskedAlready shows no box. Cancel returns before the progress
    // window is opened, so there is nothing to close here.
    if (sheet == P45Sheet::Ask &&
        job.Prompter().Ask(prompt.Title, prompt.Text, platform::Icon::Information, platform::Buttons::OkCancel,
                           platform::Answer::Ok) != platform::Answer::Ok)
        return false;
    switch (page) {
    case P45Page::Sheet1:
        job.ShowPrintProgress("Printing first page of P45", "a P45 (page 1)");
        break;
    case P45Page::Sheet2:
        job.ShowPrintProgress("Printing second page of P45", "a P45 (page 2)");
        break;
    case P45Page::Alignment:
        job.ShowPrintProgress("Printing P45 Alignment", "a P45 alignment test");
        break;
    }
    // The stationery is printed plain whatever an earlier printout chose.
    job.PrintShading = 0;
    job.PrintInColour = 0;
    job.SetupPrinter();
    // The progress window is already open by now, so this exit has to close it as well as the
    // normal one.
    if (job.PrinterSetupFailed == -1) {
        job.CloseProgressWindow();
        return false;
    }
    job.SetLandscape();
    UseFont(job, 10, true);
    const StationeryPlace place = PlaceOf(practice);
    for (const bool left : {true, false}) {
        // The right copy adds 134 to the practice's sideways correction: a surname at 61 prints at
        // 195 before that correction. Both copies go on the same page, with no new page between
        // them.
        const StationeryPlace copy{place.Dx + (left ? 0.0 : RightCopy), place.Dy};
        if (page == P45Page::Alignment)
            AlignmentCopy(job, copy, left);
        else
            Copy(job, copy, page, left, practice, employee, last, today);
    }
    job.Canvas().EndDocument();
    // Undoes the landscape setting once the document has ended, so that it does not stay on the
    // job for a later printout.
    job.SetPortrait();
    job.CloseProgressWindow();
    return true;
}

} // namespace printing
