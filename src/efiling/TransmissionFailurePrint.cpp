#include "efiling/TransmissionFailurePrint.h"

#include "common/PrintPrimitives.h"

namespace efiling {

std::string TransmissionErrorListText(const std::vector<BusinessError>& errors) {
    std::string text;
    for (const BusinessError& e : errors)
        text += "Error number " + std::to_string(e.Number) + "\r\nLocation of Error = " + e.Location +
                "\r\nText of Error = " + e.Text + "\r\n\r\n";
    return text;
}

bool PrintTransmissionErrors(common::PrintJob& job, const std::vector<BusinessError>& errors) {
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    common::UseFont(job, 14, true, false, true);
    job.PrintTextAt(10, 20, "Transmission Failure to HMRC - year 2007-08.");
    common::UseFont(job, 10);
    job.PrintTextAt(
        10, 30,
        "This printout has details of errors generated in the Internet transmission.  They have occurred "
        "because the HMRC computer has not been prepared to accept certain data.");
    job.PrintTextAt(
        10, 35,
        "The details may give a hint of the problem which may be able to be corrected.  If they persist "
        "the end-of-year submission must be submitted on paper in the usual way.");
    common::UseFont(job, 12, true);
    job.PrintTextAt(10, 42, "Errors");
    common::UseFont(job, 10);
    double y = 42;
    for (size_t i = 0; i < errors.size() && i < 10; ++i) {
        const BusinessError& e = errors[i];
        if (e.Number == 0) continue;
        y += 6;
        job.PrintTextAt(10, y, "Error number:");
        job.PrintTextAt(50, y, std::to_string(e.Number));
        y += 4;
        job.PrintTextAt(10, y, "Location of error:");
        job.PrintTextAt(50, y, Trimmed(e.Location));
        y += 4;
        job.PrintTextAt(10, y, "Text of error:");
        const std::string text = Trimmed(e.Text);
        job.PrintTextAt(50, y, text.substr(0, 120));
        if (text.size() > 120) {
            y += 4;
            job.PrintTextAt(50, y, text.substr(120));
        }
    }
    job.Canvas().EndDocument();
    return true;
}

} // namespace efiling
