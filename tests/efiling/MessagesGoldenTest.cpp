// Every kind of message, built from the small practice in live and test-service mode, against the files
// kept under golden/ (PAYROLL_UPDATE_GOLDEN=1 writes them afresh), and each one well-formed for xmllint.
#include <filesystem>
#include <fstream>

#include "EfilingFixture.h"
#include "efiling/MessageFrame.h"

namespace {

using efiling::ServiceMode;
using efiling::SubmissionKind;

// Binary mode keeps the CRLF line ends as they are. A file that cannot be opened reads as empty
// text, so a missing golden file shows up as a difference in Compare.
std::string ReadGolden(const std::string& name) {
    std::ifstream in(std::filesystem::path(EFILING_GOLDEN_DIR) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct GoldenTest : EfilingFixture {
    // Checks one prepared message against its golden file. The password is masked first, so it
    // does not reach the kept files, and the added line end gives the text the same form as the
    // saved copy. A refusal ends this call alone; the calling test goes on to its next message.
    void Compare(const std::string& name, const efiling::PreparedMessage& p) {
        ASSERT_FALSE(p.Refused) << p.Refused->Text;
        const std::string copy = efiling::MaskedCopy(p.Xml.Utf8(), p.Context.Identity) + "\r\n";
        EXPECT_EQ(XmlLint(copy, Folder / "lint.xml"), 0) << name;
        // When the files are being written afresh the comparison is skipped, so such a run proves
        // well-formedness and nothing about content.
        if (std::getenv("PAYROLL_UPDATE_GOLDEN")) {
            std::ofstream(std::filesystem::path(EFILING_GOLDEN_DIR) / name, std::ios::binary) << copy;
            return;
        }
        EXPECT_EQ(copy, ReadGolden(name)) << name;
    }

    // One request carries both the P45 part 3 and the P46 details for employee 3; the kind passed
    // to Prepare settles which message is built. The braces fill the fields by position, so
    // reordering those structs would change the values here. The ampersand in the job title brings
    // escaping into the golden text.
    efiling::MessageRequest Starter() {
        efiling::MessageRequest r;
        r.EmployeeNumber = 3;
        r.P45Part3 = {"321", "XY98765", "31/03/2007", "471L", 0, 0, 9, 345.67, 50.5, "Receptionist & Clerk"};
        r.P46 = {2, 1, "Nurse"};
        return r;
    }
};

TEST_F(GoldenTest, EachKindInLiveAndTestServiceMode) {
    Payroll();
    std::vector<store::P38AEmployeeRecord> entries(2);
    // The first entry is nearly full but awkward on purpose of coverage: no second address line, a
    // postcode in small letters, a National Insurance number without suffix and an end date that
    // is no date.
    store::SetInUse(entries[0].InUse, true);
    entries[0].Section.Set("A");
    entries[0].Title.Set("Mrs");
    entries[0].Forenames.Set("Eve Louise");
    entries[0].Surname.Set("Locum");
    entries[0].Address1.Set("9 Rose Hill");
    entries[0].Address3.Set("Dale");
    entries[0].Postcode.Set("dl1 9zz");
    entries[0].NINumber.Set("JK112233");
    entries[0].WorkType.Set("Cleaning");
    entries[0].StartDate.Set("01/05/2007");
    entries[0].EndDate.Set("not a date");
    entries[0].Pay = 1500.5;
    // The second entry is sparse, with a small section letter and no title, address or dates, so
    // the golden files also show what happens to empty fields.
    store::SetInUse(entries[1].InUse, true);
    entries[1].Section.Set("b");
    entries[1].Forenames.Set("Tom");
    entries[1].Surname.Set("Temp");
    entries[1].Pay = 200;
    store::RecordFile file = Data.Records("EOYP38AData.p07", store::P38AEmployeeRecordLength);
    // Records in the file count from 1 and the vector from 0, hence n + 1.
    for (int n = 0; n < 2; ++n)
        file.Write(n + 1, entries[static_cast<std::size_t>(n)]);

    const std::pair<ServiceMode, const char*> modes[] = {{ServiceMode::Live, "live"},
                                                         {ServiceMode::TestService, "test"}};
    for (const auto& [mode, word] : modes) {
        const std::string suffix = std::string("-") + word + ".xml";
        efiling::MessageRequest eoy;
        eoy.SchemeCessationDate = "05/04/2008";
        Compare("eoy" + suffix, Prepare(SubmissionKind::EndOfYear, mode, eoy));
        Compare("p38a" + suffix, Prepare(SubmissionKind::P38A, mode));
        efiling::MessageRequest leaver;
        leaver.EmployeeNumber = 2;
        leaver.Deceased = true;
        Compare("p45-leaver" + suffix, Prepare(SubmissionKind::P45Part1, mode, leaver));
        Compare("p45-starter" + suffix, Prepare(SubmissionKind::P45Part3, mode, Starter()));
        // A fresh request, so that setting Director here cannot leak into the starter message
        // above.
        auto p46 = Starter();
        p46.Director = true;
        Compare("p46" + suffix, Prepare(SubmissionKind::P46, mode, p46));
    }
    // Test in Live is refused for the other kinds tried in MessageFrameTest, so it has one golden
    // file, outside the loop.
    Compare("eoy-test-in-live.xml", Prepare(SubmissionKind::EndOfYear, ServiceMode::TestInLive));
}

TEST_F(GoldenTest, AmendmentAgainstTheAcceptedReturn) {
    Payroll();
    // The accepted return: the snapshots and boxes of today, then a change of pay, a new starter and a
    // changed address.
    const auto accepted = efiling::BuildP14SnapshotArray(Data, Tax);
    const auto totals = printing::CalculateP35Totals(Data, Practice, Tax, Data.ReadEOYData().Data);
    // Prepared before StoreAcceptedReturn, to show that an amendment with nothing to compare
    // against is refused.
    const auto p0 = Prepare(SubmissionKind::Amendment, ServiceMode::Live);
    ASSERT_TRUE(p0.Refused); // nothing accepted yet
    EXPECT_EQ(p0.Refused->Title, "No data on previous submission");
    StoreAcceptedReturn(accepted, totals.Boxes);
    Year(1, 12, 0, 15100.4, 2120.2f, 1500.10f, 665.30f, 130.45f);
    auto& dan = Employ(5, "Dan", "Dale", 1, "07/08/1990", "GH445566D", "0T");
    dan.DateStarted.Set("01/03/2008");
    Save(5, dan);
    Year(5, 12, 2, 800, 160, 90, 40, 0); // letter C: no employee's NIC sent
    Employees[3].Address2.Set("Upper Mill");
    Save(3, Employees[3]);

    const auto p = Prepare(SubmissionKind::Amendment, ServiceMode::Live);
    ASSERT_TRUE(p.Amendment);
    // The three are employee 1 with new pay, employee 5 who is new, and employee 3 with the
    // changed address. Employee 2 was left alone, so that flag stays 0.
    EXPECT_EQ(p.Amendment->AmendedP14Count, 3);
    EXPECT_EQ(p.Amendment->Flags[2], 0);
    Compare("eoy-amendment-live.xml", p);

    efiling::MessageRequest p35Only;
    // Uses the same changed data, so this golden file shows what the P35Only switch alone makes of
    // it, here in test-service mode.
    p35Only.P35Only = true;
    Compare("eoy-amendment-p35-only.xml",
            Prepare(SubmissionKind::Amendment, ServiceMode::TestService, p35Only));
}

} // namespace
