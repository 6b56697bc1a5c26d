#pragma once
// Who a submission speaks for: the sender, password, tax office and reference, and the test markers,
// taken from the HMRC service mode and the practice's settings for one submission. Nothing here
// changes the settings: the test service's values come from the program's own configuration file.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "store/PracticeSettings.h"

namespace efiling {

class EfilingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 1 main end-of-year return, 2 its amendments, 3 P38A, 4 P45 part 1, 5 P45 part 3, 6 P46.
enum class SubmissionKind { EndOfYear = 1, Amendment = 2, P38A = 3, P45Part1 = 4, P45Part3 = 5, P46 = 6 };
// As the data set keeps it: 0 live, 1 HMRC's test service, 2 test in live.
enum class ServiceMode { Live = 0, TestService = 1, TestInLive = 2 };

// "EOY", "P38A", "LEAVER" or "STARTER".
std::string MessageClassWord(SubmissionKind kind);

// The file beside the program that holds the values HMRC issued to the program's maker.
inline constexpr const char* EfilingConfigFileName = "efiling.ini";

struct EfilingConfig {
    std::string VendorID; // the four-digit software vendor identifier
    std::string TestSenderID;
    std::string TestPassword;
    std::string TestTaxOfficeNumber;
    std::string TestTaxOfficeReference;
    std::string HelplineTelephone; // named in the checks' advice
};
// Throws EfilingError when the file cannot be read or lacks a value.
EfilingConfig LoadEfilingConfig(const std::filesystem::path& file);

struct SubmissionIdentity {
    std::string SenderID;
    std::string Password;
    std::string TaxOfficeNumber;
    std::string TaxOfficeReference;
    bool GatewayTest = false; // "<GatewayTest>1</GatewayTest>": the test service
    bool TestMessage = false; // "<TestMessage>1</TestMessage>" in the IRheader: test in live
    std::string VendorID;
};

// A submission that cannot be made in the mode, with the box that says why.
struct Refusal {
    std::string Title;
    std::string Text;
    // The screens end the program after the message (a test-in-live submission of another kind).
    bool EndsProgram = false;
};

struct IdentityResult {
    std::optional<SubmissionIdentity> Identity;
    std::optional<Refusal> Refused;
};

// The identity of one submission of `kind` in `mode`. Test in live serves the main return only: any
// other kind is refused here, before anything is built or sent.
IdentityResult IdentityFor(SubmissionKind kind, ServiceMode mode, const store::PracticeSettings& practice,
                           const EfilingConfig& config);

} // namespace efiling
