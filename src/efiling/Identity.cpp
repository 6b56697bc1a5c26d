#include "efiling/Identity.h"

#include "platform/ProcessGuard.h"
#include "platform/ProfileFile.h"
#include "store/FixedText.h"

namespace efiling {

std::string MessageClassWord(SubmissionKind kind) {
    switch (kind) {
    case SubmissionKind::EndOfYear:
    case SubmissionKind::Amendment:
        return "EOY";
    case SubmissionKind::P38A:
        return "P38A";
    case SubmissionKind::P45Part1:
        return "LEAVER";
    case SubmissionKind::P45Part3:
    case SubmissionKind::P46:
        return "STARTER";
    }
    return {};
}

EfilingConfig LoadEfilingConfig(const std::filesystem::path& file) {
    platform::ProfileFile profile;
    try {
        profile = platform::ProfileFile::Load(file);
    } catch (const std::exception& e) {
        throw EfilingError("The e-filing settings of the program could not be read: " +
                           std::string(e.what()));
    }
    auto need = [&](const char* section, const char* key) {
        const std::string value = store::Trim(profile.Get(section, key, ""));
        if (value.empty())
            throw EfilingError("The e-filing settings file " + file.filename().string() + " has no " +
                               section + " " + key + ".");
        return value;
    };
    EfilingConfig c;
    c.VendorID = need("Channel", "VendorID");
    c.TestSenderID = need("TestService", "SenderID");
    platform::KeepOutOfCoreDumps(); // the test service's password is held from here on
    c.TestPassword = need("TestService", "Password");
    c.TestTaxOfficeNumber = need("TestService", "TaxOfficeNumber");
    c.TestTaxOfficeReference = need("TestService", "TaxOfficeReference");
    c.HelplineTelephone = store::Trim(profile.Get("Helpline", "Telephone", ""));
    return c;
}

IdentityResult IdentityFor(SubmissionKind kind, ServiceMode mode, const store::PracticeSettings& practice,
                           const EfilingConfig& config) {
    IdentityResult r;
    if (mode == ServiceMode::TestInLive && kind != SubmissionKind::EndOfYear) {
        if (kind == SubmissionKind::P38A)
            r.Refused =
                Refusal{"Canot use Test in Live",
                        "The Test in Live facility is not supported for P38A submissions.  Such a "
                        "submission would be treated as a live submission - hence you cannot continue.",
                        false}; // the page stays open: nothing was built or sent
        else
            r.Refused =
                Refusal{"Cannot use Test in Live",
                        "The Test in Live facility is only supported in P14 and P35 EOY submissions.", true};
        return r;
    }
    SubmissionIdentity id;
    id.VendorID = config.VendorID;
    if (mode == ServiceMode::TestService) {
        id.SenderID = config.TestSenderID;
        id.Password = config.TestPassword;
        id.TaxOfficeNumber = config.TestTaxOfficeNumber;
        id.TaxOfficeReference = config.TestTaxOfficeReference;
        id.GatewayTest = true;
    } else {
        id.SenderID = store::Trim(practice.GatewayUserID);
        id.Password = store::Trim(practice.GatewayPassword);
        id.TaxOfficeNumber = store::Trim(practice.TaxOfficeNumber);
        id.TaxOfficeReference = store::Trim(practice.EmployerPAYEReference);
        id.TestMessage = mode == ServiceMode::TestInLive;
    }
    r.Identity = id;
    return r;
}

} // namespace efiling
