/*
 * Keeps the latest reply by overwriting one file in the data folder, and words the operator's
 * message for when that fails; the caller carries the reason from the first function to the
 * second.
 */
#include "efiling/ReplyCopy.h"

#include <exception>

namespace efiling {

bool KeepReplyCopy(const store::DataSet& data, const std::string& reply, std::string* why) {
    try {
        data.Handle().WriteWhole(data.Name(ReplyCopyFileName), reply + "\r\n");
        return true;
    } catch (const std::exception& e) {
        // `why` is set only on failure and may be null, so a caller that wants just the result can
        // leave it out.
        if (why) *why = e.what();
        return false;
    }
}

GatewayMessage ReplyNotKeptMessage(const std::string& why) {
    std::string text =
        Paragraphs({"An error occurred when trying to interpret a response from the Gateway.",
                    "This is an unusual error.  It does not mean that your submission has failed as the "
                    "submission has been passed to the HMRC machine.  The error is occurring when trying "
                    "to pick up the reply.",
                    "Wait a few minutes and then use the \"Check Status of Previous Submission\" option on "
                    "the first Wizard screen.  This will tell you if the submission was successful.",
                    "If unsuccessful try the submission again."});
    if (!why.empty()) text = Paragraphs({text, why});
    return {"Error Message", text, platform::Icon::Error, platform::Buttons::Ok};
}

} // namespace efiling
