/*
 * Builds the message boxes for an electronic submission: title, text, icon and buttons. Nothing is
 * shown here and no state is kept, so each result depends only on the arguments and the caller
 * decides when to show it and what an answer means. Failures of the connection are worded by the
 * request that was in flight and by how far it got, error replies by who raised them and by
 * number, and a time-out by the kind of submission. The wording matters as much as the choice: it
 * tells the operator whether to send again or to check the status first, and a wrong branch could
 * lead to a second submission.
 */
#include "efiling/GatewayTexts.h"

#include "platform/TextEncoding.h"

namespace efiling {

using platform::Buttons;
using platform::Icon;

// Words a failure by the request alone. The overload below calls this when the reply was not too
// large and either the request never went out or it was a status check; for the other cases it has
// its own texts.
GatewayMessage TransportFailureMessage(GatewayRequestKind kind) {
    // The title, icon and buttons are common to the three kinds; the empty second field is the
    // text, which the switch fills in.
    GatewayMessage m{"Communication Error", "", Icon::Error, Buttons::Ok};
    // There is no default case, so a new request kind would give a box with an empty text until it
    // gets a case here.
    switch (kind) {
    case GatewayRequestKind::OriginalP14:
        m.Text = Paragraphs(
            {"The Internet transfer has not been completed successfully.",
             "Your computer has been unable to establish the first contact with the Gateway.",
             "This suggests there is something wrong with your Internet connection.",
             "Check that you can access the Internet through your normal browser.",
             "If this is satisfactory your computer or firewall may be blocking the high security "
             "transmission that "
             "is require when communicating with the Gateway.",
             "Your firewall must have \"Port 443\" open (you may have to get your network/firewall installer "
             "to "
             "check this).",
             // Older SSL versions are unsafe and refused; the usual causes of a failed secure link are these.
             "Also check that your computer's date and time are correct, and that no security or proxy "
             "program "
             "is intercepting secure (TLS) connections to the Gateway.",
             "If the error continues to appear contact the Caldmoor GP Helpline.",
             "Click the OK button to return to the Main menu."});
        break;
    // Polling starts only after the submission has been acknowledged, so the text says that it has
    // not failed and sends the operator to the status check before any second attempt.
    case GatewayRequestKind::Poll:
        m.Text = Paragraphs(
            {"The Internet transfer has not been completed successfully.",
             "Your computer has been unable to re-establish the contact with the Gateway when polling for a "
             "reply.",
             "It does not mean that your submission has failed as the submission has been passed to the HMRC "
             "machine.  The error is occurring when trying to pick up the reply.",
             "Wait a few minutes and then use the \"Check Status of Previous Submission\" option on the "
             "first Wizard "
             "screen.  This will tell you if the submission was successful.",
             "If successful use the facility on the End-of-Year menu to print a P35 and employee P60s.  If "
             "unsuccessful try the submission again."});
        break;
    // A status check submits nothing, so here the operator can simply be told to try again.
    case GatewayRequestKind::CheckStatus:
        m.Text = Paragraphs(
            {"Your computer has been unable to establish the first contact with the HMRC message centre.",
             "This usually suggests a problem at the HMRC computer.", "Try again in a few seconds.",
             "If the error continues to appear it may suggest a problem with your local Internet connection. "
             " Exit "
             "from the payroll program and check that your Internet connection is working.",
             "It may be worth trying again in 24 hours as the HMRC service may not be operating.",
             "If the error continues to appear contact the Caldmoor GP Helpline.",
             "Click the OK button to return to the Main menu."});
        break;
    }
    return m;
}

// Chooses by how far the request got, in three steps: the reply broke off after sending, the
// request failed in some other way, or the reply was too large. For example, a first post with
// RequestSent true and TooLarge false gets the text about picking up a response, while the same
// post with RequestSent false gets the "first contact" text of the overload above.
GatewayMessage TransportFailureMessage(GatewayRequestKind kind, const platform::HttpResult& reply) {
    // A submission's reply that broke off after the request went out: the submission may well have
    // reached HMRC, so the operator checks before sending again.
    if (!reply.TooLarge && reply.RequestSent && kind != GatewayRequestKind::CheckStatus)
        return {"Error Message",
                Paragraphs({"The Internet transfer has not been completed successfully.",
                            "The error occurred when trying to pick up a response from the Gateway",
                            "It does not mean that your submission has failed as the submission has been "
                            "passed to the HMRC machine.  The error is occurring when trying to pick up the "
                            "reply.",
                            "Wait a few minutes and then use the \"Check Status of Previous Submission\" "
                            "option on the first Wizard screen.  This will tell you if the submission was "
                            "successful.",
                            "If unsuccessful try the submission again."}),
                Icon::Error, Buttons::Ok};
    // What is left here without TooLarge is a request that was never sent, or a status check that
    // failed at any point. Everything below deals with a reply that was too large.
    if (!reply.TooLarge) return TransportFailureMessage(kind);
    // The kind of submission is not passed in, so this paragraph names both places where a status
    // can be checked. TimeoutMessage knows the kind and names just one.
    const std::string check = "Wait a few minutes and then check the status of previous submissions (on the "
                              "first Wizard screen, or on the P45/P46 card of the print screen).  This will "
                              "tell you if the submission was successful.";
    const std::string helpline = "If the error continues to appear contact the Caldmoor GP Helpline.";
    GatewayMessage m{"Communication Error", "", Icon::Error, Buttons::Ok};
    // In each case reply.Error is the first paragraph, shown as it stands, so it has to be a
    // sentence the operator can read.
    switch (kind) {
    // The reply to the first post could not be used, so there is no acknowledgement to go by and
    // the text leaves open whether the submission arrived.
    case GatewayRequestKind::OriginalP14:
        m.Text =
            Paragraphs({reply.Error, "Your submission may or may not have reached HMRC.", check, helpline});
        break;
    case GatewayRequestKind::Poll:
        m.Text = Paragraphs({reply.Error,
                             "It does not mean that your submission has failed as the submission has been "
                             "passed to the HMRC machine.  The error is occurring when trying to pick up the "
                             "reply.",
                             check});
        break;
    // It was the status check itself that failed, so the advice to check the status is left out.
    case GatewayRequestKind::CheckStatus:
        m.Text = Paragraphs({reply.Error, "Try again later.", helpline});
        break;
    }
    return m;
}

namespace {
// The closing paragraph that the operator quotes to the helpline. Number 2005 with the text
// "Invalid" gives "The error number is 2005.", a blank line, the heading, and "Invalid" indented
// by seven spaces on its own line. The text is neither converted nor shortened here, unlike the
// identifier in CorrelationText.
std::string ErrorTail(long number, const std::string& text) {
    return "The error number is " + std::to_string(number) + ".\n\nThe Gateway error text is:-\n       " +
           text;
}
} // namespace

// Picks the message by who raised the error first and by number second, because the special
// numbers count only for one side: 1046 means wrong credentials or references only when the
// Gateway raised it, and 3000 means a system failure only when it did not. The messages that end
// with the error number and text have OK and Cancel; those that explain a known cause have OK
// alone.
GatewayMessage ErrorReplyMessage(const std::string& raisedBy, long number, const std::string& text) {
    // The comparison is exact, so an empty name or another spelling such as "gateway" counts as
    // not raised by the Gateway.
    const bool gateway = raisedBy == "Gateway";
    // Must come before the general test for errors from elsewhere, which would otherwise catch
    // 3000 as well.
    if (!gateway && number == 3000)
        return {"Critical Error in Transmission",
                Paragraphs(
                    {"The Gateway and Inland HMRC computer have replied that there is a 'System Failure'.",
                     "This error suggests that the HMRC computer is unable to deal with the submission at "
                     "this time.  The processing of the returns has been unsuccessful.",
                     "When this error occurs the recommendation (from HMRC) is that the submission should be "
                     "tried at another time when the HMRC computer should be able to cope."}),
                Icon::Error, Buttons::Ok};
    // Any other number from elsewhere ends here. From this point on the error was raised by the
    // Gateway.
    if (!gateway)
        return {"Critical Error",
                Paragraphs(
                    {"The Gateway has been unable to process your submission to HMRC.",
                     "This is an unusual error.",
                     "Contact the CALDMOOR GP HELPLINE with information about the failure (please quote the "
                     "error information below).",
                     ErrorTail(number, text)}),
                Icon::Error, Buttons::OkCancel};
    // The one numbered Gateway error whose advice is to wait and send again, so it keeps the error
    // number and text for the helpline in case it does not clear.
    if (number == 1000)
        return {
            "Critical Error",
            Paragraphs(
                {"The Gateway has been unable to process your submission to HMRC.",
                 "This error suggests that the Gateway or the Inland HMRC computer is not operating "
                 "correctly at the moment.",
                 "Click on OK and try again.  If the transmission continues to fail you will have to wait "
                 "until the Gateway/HMRC computers are operating correctly again.  Wait for a few hours "
                 "and try again.",
                 "If this error fails to clear after 24 hours contact the CALDMOOR GP HELPLINE for advice.",
                 ErrorTail(number, text)}),
            Icon::Error, Buttons::OkCancel};
    // Both numbers lead to the same advice, to correct the e-mail address or leave it blank.
    if (number == 1012 || number == 1031)
        return {
            "Error",
            Paragraphs(
                {"The Gateway does not recognise the form of your E-MAIL ADDRESS.",
                 "Click on OK and return to check the e-mail address (on Setup/Options screen number 3).",
                 "If the e-mail address continues to be unacceptable then remove it by leaving the e-mail "
                 "address field blank."}),
            Icon::Error, Buttons::Ok};
    // The one number covers the user ID, the password and the tax office references, so the text
    // names them all as possible causes.
    if (number == 1046)
        return {"Error",
                Paragraphs(
                    {"The Gateway does not recognise your USER ID and/or password", "or",
                     "The tax office number and/or the Employer's PAYE Reference numbers are wrong.",
                     "Click on OK and return to check the User ID and password and tax office numbers which "
                     "were entered into Setup/Options screen number 3.",
                     "You must enter the user ID and password exactly as it was supplied when you registered "
                     "for electronic transmission.",
                     "Both terms are case-sensitive which means that small and capital letters MUST be "
                     "entered exactly as specified."}),
                Icon::Error, Buttons::Ok};
    // Gateway errors without a branch of their own, 3000 included when the Gateway raised it.
    // Showing the number and text is what lets the helpline tell them apart.
    return {
        "Critical Error",
        Paragraphs(
            {"The Gateway has been unable to process your submission to HMRC.",
             "The format of the transmission is not satisfactory.",
             "Click on OK and try again.  If the transmission continues to fail there is some unforeseen "
             "problem and you may not be able to submit your returns electronically.",
             "Contact the CALDMOOR GP HELPLINE with information about the failure (please quote the error "
             "information below).",
             ErrorTail(number, text)}),
        Icon::Error, Buttons::OkCancel};
}

// Tells the operator that an earlier attempt has succeeded, so the advice is to confirm it on the
// status screen and not to send again.
GatewayMessage DuplicateSubmissionMessage() {
    return {
        "Duplicate Submission",
        Paragraphs(
            {"The Gateway has replied with an error message suggesting that there has already been a "
             "successful submission accepted by HMRC.",
             "It is not possible to send a second submission if HMRC has already accepted a submission.",
             "This means that a previous attempt has actually been successful although you may not have "
             "seen the correct \"Success Message.\"",
             "Return to the first Wizard screen and use the option to \"Check Status of Previous "
             "Submissions.\" There should be one entry suggesting a successful submission.  (although the "
             "error message for this failure will also be showing.)  The presence of one \"success "
             "message\" on that screen is sufficient to confirm that you have submitted successfully.",
             "You can print a P35 and employee P60s using the option on the End-of-Year menu to print end "
             "of year forms."}),
        Icon::Error, Buttons::Ok};
}

// Takes no error number or text, so unlike the general messages of ErrorReplyMessage it gives the
// operator nothing to quote.
GatewayMessage WrongFormatMessage() {
    return {
        "Wrong format.",
        Paragraphs(
            {"The Gateway has replied with an error message suggesting that the transmission is not in the "
             "correct format.",
             "This is an unusually error.", "Please contact the Caldmoor GP helpline for advice."}),
        Icon::Error, Buttons::Ok};
}

// Gives a phrase to be placed inside a sentence, hence the small first letter and no full stop. An
// empty identifier gives "no CorrelationID".
std::string CorrelationText(const std::string& utf8) {
    if (utf8.empty()) return "no CorrelationID";
    // Converted before it is measured: Windows-1252 has one byte to a character, so the cut below
    // counts characters and cannot split one, as it could in UTF-8.
    std::string id = platform::Utf8ToCp1252(utf8);
    // Keeps a long identifier from swamping the message. One of 40 characters stays whole; one of
    // 45 becomes its first 40 and three dots, 43 in all.
    if (id.size() > 40) id = id.substr(0, 40) + "...";
    return "the CorrelationID " + id;
}

// The explanation becomes a paragraph of its own in the middle of the text, so it should read as a
// complete statement. The rest assumes the submission has been passed on, and so advises a status
// check before another attempt.
GatewayMessage OddReplyMessage(const std::string& explanation) {
    return {
        "Error Condition",
        Paragraphs(
            {"An odd error was returned by the Gateway.", "The error information is:-", explanation,
             "This is an unusual error.  It does not mean that your submission has failed as the "
             "submission has been passed to the HMRC machine.  The error is occurring when trying to pick "
             "up the reply.",
             "Wait a few minutes and then use the \"Check Status of Previous Submission\" option on the "
             "first Wizard screen.  This will tell you if the submission was successful.",
             "If successful use the facility on the End-of-Year menu to print a P35 and employee P60s.  If "
             "unsuccessful try the submission again."}),
        Icon::Error, Buttons::Ok};
}

// The kinds are those of SubmissionMessage::Kind. 1 and 2 get the long P14/P35 text; any other
// value gets the short one, where only the place to check the status differs.
GatewayMessage TimeoutMessage(int kind) {
    // The hour here and the 60 minutes below are fixed wording. They do not follow
    // GatewaySettings::TimeoutMinutes (59 by default), so a change there needs a change to these
    // strings too.
    const std::string first =
        "The gateway computer has failed to respond with a success message within 1 hour.";
    const std::string disconnect = "The program is going to disconnect the link to the Gateway at this point";
    const std::string moreTime = "This does not mean that your submission has failed, it just means that the "
                                 "HMRC computer needs more time.";
    // Shared by the main return, the amendments and the P38A, whose status is checked from the
    // first Wizard screen.
    const std::string checkEoy =
        "You should wait for an hour or two and then use the third option on the first e-filing Wizard "
        "screen to "
        "check the status of your submission.  By that time there should have been a reply from the HMRC "
        "computer "
        "to the Gateway computer and that option will tell you if the submission was successful.";
    // A warning and not an error, since the submission may still be accepted after the program
    // stops waiting.
    GatewayMessage m{"Timeout", "", Icon::Warning, Buttons::Ok};
    // Only these kinds are told that a screen for the receipt and the P60s follows, so the caller
    // has to lead there after OK.
    if (kind == 1 || kind == 2) {
        m.Text = Paragraphs({first,
                             "The Gateway computer has sent the P14/P35 data to the HMRC computer but the "
                             "HMRC computer has not managed "
                             "to analyse the data within 60 minutes and send a success message back to the "
                             "Gateway computer.",
                             disconnect, moreTime, checkEoy,
                             "Click on the OK button.  You will get a screen which allows you to print a "
                             "receipt and print the "
                             "employee P60s.  In this situation the final receipt of a \"successful "
                             "submission\" will be the email "
                             "that you will eventually receive from HMRC."}) +
                 "\n\n";
        return m;
    }
    const std::string sent =
        "The Gateway computer has sent the transmission to the HMRC computer but the HMRC "
        "computer has not managed to analyse the data within 60 minutes and send a success "
        "message back to the Gateway computer.";
    // Kind 3 shares the Wizard screen advice with the main return. Kinds 4 to 6, and any unknown
    // value, are sent to the P45/P46 section of the Print Output screen.
    const std::string check = kind == 3 ? checkEoy
                                        : "You should wait for an hour or two and then use the option in the "
                                          "P45/P46 section of the Print "
                                          "Output screen - there is an option to check the status of your "
                                          "submission.  By that time there "
                                          "should have been a reply from the HMRC computer to the Gateway "
                                          "computer and that option will tell "
                                          "you if the submission was successful.";
    m.Text = Paragraphs({first, sent, disconnect, moreTime, check, "Click on the OK button."}) + "\n\n";
    return m;
}

// The text says that the submission has already been passed on. That holds because GatewayProtocol
// ignores Cancel until the first acknowledgement; asked any earlier, the question would mislead.
// Yes only stops the waiting here and does not withdraw the submission.
GatewayMessage CancelQuestion() {
    return {
        "Cancel button pressed",
        Paragraphs(
            {"You have opted to cancel the Internet transmission.",
             "This will disconnect the link to the Gateway computer but the submission has already been "
             "passed from this computer to the Gateway computer and hence to the HMRC computer.",
             "The HMRC computer will eventually reply to the Gateway computer, with information on whether "
             "the submission was successful or not.",
             "You will have to use the option on the first Wizard screen to check the status of this "
             "submission.",
             "It may indicate that the submission was successful in which case you do not need to "
             "re-submit.",
             "Do you want to CANCEL and disconnect - Yes or No?"}),
        Icon::Warning, Buttons::YesNo};
}

// Explains the status check and offers Cancel, so it belongs before the program links to the
// Gateway.
GatewayMessage StatusCheckQuestion() {
    return {
        "Status Check",
        Paragraphs({"This option allows the operator to examine the status of recent submissions to the "
                    "Gateway/HMRC computer.",
                    "This can be useful if the original submission did not lead to a successful conclusion "
                    "(e.g. because of lack of time.)",
                    "It can also be used when an operator is unsure if a submission was accepted by HMRC.",
                    "The payroll program will link to the Gateway computer and pick up the status of the "
                    "latest submissions.",
                    "A screen will show the times of the submissions and whether they were successful."}),
        Icon::Information, Buttons::OkCancel};
}

} // namespace efiling
