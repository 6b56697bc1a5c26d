#include "efiling/DpsTexts.h"

namespace efiling {

using platform::Buttons;
using platform::Icon;

namespace {
const std::string DownloadFailed =
    "An error occurred when trying to download messages from the HMRC computer.";
const std::string Unusual =
    "This is an unusual error.  It may be a result of a fault at the HMRC computer.  Try again later.";
const std::string Helpline = "If the fault continues to happen contact the Caldmoor GP helpline.";
GatewayMessage ErrorBox(std::string text) {
    return {"Error", std::move(text), Icon::Error, Buttons::Ok};
}
} // namespace

GatewayMessage DPSTransportFailureMessage(const std::string& dataType) {
    std::string phrase = "notification messages was unsuccessful.";
    if (dataType == "P6")
        phrase = "P6s and/or P6Bs was unsuccessful.";
    else if (dataType == "P9")
        phrase = "P9s was unsuccessful.";
    else if (dataType == "SL1" || dataType == "SL2")
        phrase = "student loan messages was unsuccessful.";
    else if (dataType == "AR")
        phrase = "reminder messages was unsuccessful.";
    return {
        "Communication Error",
        Paragraphs({"Your computer has been unable to establish contact with the HMRC message centre.",
                    "Your password and ID were accepted but the attempt to collect " + phrase,
                    "This is an odd error and may be due to a fault at the HMRC computer.  Try again later.",
                    "If the error continues to appear contact the Caldmoor GP Helpline.",
                    "Click the OK button to return to the Main menu."}),
        Icon::Error, Buttons::Ok};
}

GatewayMessage DPSCredentialsMessage() {
    return ErrorBox(Paragraphs(
        {"The payroll program has been unable to communicate with the HMRC message centre.",
         "It happened when testing your credentials.  This is an unusual error.",
         "The commomest cause is that the HMRC computer does not recognise your credentials - either your "
         "UserID, or password are wrong.  Return to Setup/Options screen 3 and check these entries.",
         "If you are satisfied that your credentials are correct then try again in a couple of hours (it may "
         "be a fault at the HMRC computer)",
         "If the fault continues to appear you will have to pick up your messages from the HMRC website "
         "while "
         "this new service is settling down.",
         std::string("     -   Go to ") + HMRCWebSite +
             " then choose PAYE for EMPLOYERS, enter your USERID and PASSWORD and navigate to your messages.",
         "     -   Problems with this new service are continuously under review.  A program upgrade will be "
         "issued if problems persist"}));
}

GatewayMessage DPSPositionMessage(const std::string& stage) {
    return ErrorBox(Paragraphs({DownloadFailed, Unusual, Helpline, "The error position:-", stage}));
}

GatewayMessage DPSAfterAuthenticationMessage(const std::string& errorText) {
    std::string text = Paragraphs(
        {DownloadFailed, "This occurred after initial authentication.  It is an unusual error.",
         "It may be a result of a fault at the HMRC computer.  Try again later.",
         "It may be caused by an error in the entry of your tax office numbers in Setup/Options screen "
         "number 3.",
         std::string("If the fault continues to happen you will have to pick up your messages from the HMRC "
                     "website.  Go to ") +
             HMRCWebSite +
             " then select \"PAYE for employers\", enter your USERID and PASSWORD and navigate to your "
             "messages."});
    if (!errorText.empty()) text += "\n\n" + Paragraphs({"The error text is:-", "       " + errorText});
    return ErrorBox(text);
}

GatewayMessage DPSDateIndexMessage(const std::string& dataType, const std::string& reason) {
    return ErrorBox(
        Paragraphs({DownloadFailed, Unusual, Helpline, "The error position:-", "The error text is:-",
                    "       Trying to pick up date/highwater mark for " + dataType + "  -  " + reason}));
}

GatewayMessage DPSDateIndexPositionMessage(const std::string& dataType) {
    return ErrorBox(Paragraphs({DownloadFailed, Unusual, Helpline, "The error position:-",
                                "Trying to pick up date/highwater mark for " + dataType}));
}

std::string DPSStageText(const std::string& dataType) {
    if (dataType == "P6") return "Error occurred when picking up P6s or P6Bs.";
    if (dataType == "P9") return "Error occurred when picking up P9s.";
    if (dataType == "SL1") return "Error occurred when picking up Student Loan Start forms.";
    if (dataType == "SL2") return "Error occurred when picking up Student Loan Stop forms.";
    if (dataType == "AR") return "Error occurred when picking up advice notices (AR notices).";
    return "Error occurred when picking up notifications.";
}

GatewayMessage DPSNoticesRefusedMessage(const std::string& lines) {
    return {"Message too long",
            Paragraphs(
                {"These messages from HMRC are too long for the payroll program's message list and "
                 "have not been kept:",
                 lines,
                 std::string("View them on the HMRC website (") + HMRCWebSite + ") and print a copy there."}),
            Icon::Warning, Buttons::Ok};
}

GatewayMessage DPSNoNewMessagesQuestion(bool anyStored) {
    if (!anyStored)
        return {
            "No messages",
            "There are no messages on the HMRC computer.\n\nClick on OK - but the next screen will show no "
            "message summaries.",
            Icon::Information, Buttons::OkCancel};
    return {
        "No new messages",
        "No new messsages have been found on the HMRC computer.\n\nClick on OK to examine the list of old "
        "messages, or cancel.",
        Icon::Information, Buttons::OkCancel};
}

GatewayMessage DPSRefreshNoNewMessagesQuestion() {
    return {
        "No new messages",
        "No new messsages have been found when refreshing the list of messages.\n\nClick on OK to examine "
        "the list of old messages, or cancel.",
        Icon::Information, Buttons::OkCancel};
}

} // namespace efiling
