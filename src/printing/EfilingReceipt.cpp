/*
 * Prints a one-page receipt from what the last Gateway exchange left in memory, together with the
 * practice's own details. ReceiptProblem decides first whether there is anything to give a receipt
 * for; its refusal text goes to the user, and the printer is not touched. Otherwise the page runs
 * from top to bottom: a title and an explanation that depend on the kind of submission, the
 * practice lines, then the logged times. The document is set up and ended here, so the caller gets
 * a finished printout or false.
 */
#include "printing/EfilingReceipt.h"

#include "printing/YearEndFigures.h"
#include "store/Tables.h"

namespace printing {

// An empty result means the receipt can go ahead. Both values are trimmed first, so a correlation
// identifier or start time made up of blanks counts as missing, and either one missing is enough
// to refuse.
std::optional<ReceiptRefusal> ReceiptProblem(const TransmissionRecord& transmission) {
    if (!store::Trim(transmission.CorrelationID).empty() && !store::Trim(transmission.Log[0]).empty())
        return std::nullopt;
    return ReceiptRefusal{
        "No transmission to HMRC",
        "There are no details of a transmission to HMRC since the payroll program was started, "
        "so no receipt can be printed.\n\nThe receipt can be printed from the last page of the "
        "e-filing wizard straight after a transmission that the Gateway has acknowledged."};
}

bool PrintEfilingReceipt(common::PrintJob& job, int kind, const store::PracticeSettings& practice,
                         const TransmissionRecord& transmission) {
    // The check comes before any print setting is changed or the printer is set up, so a refusal
    // leaves the job as it was.
    if (const auto problem = ReceiptProblem(transmission)) {
        job.Prompter().Tell(problem->Title, problem->Text, platform::Icon::Warning);
        return false;
    }
    // The receipt is set to black and white before the printer is set up, whatever an earlier
    // printout left in the job.
    job.PrintInColour = 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    // Only the value of EndOfYear (1) selects the P14 / P35 wording; 2 or another number gets the
    // P38A wording.
    const bool endOfYear = kind == static_cast<int>(ReceiptKind::EndOfYear);
    UseFont(job, 14, true, false, true);
    job.PrintTextAt(10, 20,
                    std::string(endOfYear ? "Transmission of End-of-Year P14 / P35 to HMRC - year "
                                          : "Transmission of P38A forms to the HMRC - year ") +
                        store::TaxYearStartYear + "-" + store::TaxYearEndYear + ".");
    UseFont(job, 10);
    // The four heights are paired by position with the four strings, so a line added to the text
    // needs a height of its own.
    if (endOfYear)
        TextLines(
            job, 10, {40, 50, 55, 60},
            {"This printout has details of the Internet transmission of end-of-year data to HMRC. ",
             "The first sheet contains details of the transmission, the second sheet (and any third "
             "continuation sheet) is a copy ",
             "of the P35 which was sent in the transmission.  These sheets should be retained as a receipt "
             "of the Internet",
             "transmission to HMRC."});
    else
        TextLines(job, 10, {40, 50, 55, 60},
                  {"This printout has details of the Internet transmission of end-of-year P38As to HMRC. ",
                   "The first sheet contains details of the transmission, the second sheet (and any third "
                   "continuation sheet) lists the ",
                   "details of employees who were included on the P38A.These sheets should be retained as a "
                   "receipt of the Internet",
                   "transmission of the P38A to HMRC."});

    // Labels end at 60 and bold values start at 65, which keeps the two columns apart however long
    // a label is. An empty label leaves the left column blank and is used for the notes beneath a
    // time. The font is set on each call, so the callers need not restore it.
    auto line = [&](double y, const std::string& label, const std::string& value) {
        UseFont(job, 10);
        if (!label.empty()) job.PrintTextRightAligned(60, y, label);
        UseFont(job, 10, true);
        job.PrintTextAt(65, y, store::Trim(value));
    };
    line(75, "Practice Name:", practice.PracticeName);
    line(85, "Practice Gateway User ID:", practice.GatewayUserID);
    line(95, "Practice contact person:", practice.ContactName);
    line(105, "Practice contact number:", practice.ContactTelephone);
    line(115, "Practice contact e-mail:", practice.ContactEmail);
    line(125, "Tax Office number", practice.TaxOfficeNumber);
    line(135, "Tax Office reference", practice.EmployerPAYEReference);
    UseFont(job, 12, true, false, true);
    job.PrintTextAt(10, 150, "Details of Transmission");
    // Log counts from 0 while its stages are numbered from 1, so Log[0] is stage 1, the start, and
    // Log[3] is stage 4.
    line(160, "Start of Transmission:", transmission.Log[0]);
    line(165, "", "(Time is based on the computer's internal clock)");
    line(175, "Gateway identifier:", transmission.CorrelationID);
    line(185, "Acknowledgment by HMRC:", transmission.Log[1]);
    line(190, "", "(Time is in Gateway time format)");
    line(200, "Conversation with HMRC conputer:", transmission.Log[2]);
    line(205, "", "Continued to poll the Gateway until -");
    // The fourth entry has no label because the sentence printed just above it leads into it.
    line(210, "", transmission.Log[3]);
    job.Canvas().EndDocument();
    return true;
}

} // namespace printing
