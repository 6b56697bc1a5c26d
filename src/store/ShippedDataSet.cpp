#include "store/ShippedDataSet.h"

#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/Layout.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace store {

namespace {

template <class R> void AppendRecord(std::string& out, const R& record) {
    const Layout& layout = LayoutOf<R>();
    std::string bytes(static_cast<size_t>(layout.Length()), '\0');
    layout.Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    out += bytes;
}

} // namespace

bool HoldsDataSet(const std::filesystem::path& folder) {
    for (const char* name : {"Pract07.dat", "Employee.p07", "Tax.p07", "pass.dat"})
        if (platform::Exist(platform::ResolveInFolder(folder, name))) return true;
    return false;
}

void CreateShippedDataSet(const std::filesystem::path& folder, const std::string& initialPassword) {
    std::filesystem::create_directories(folder);
    if (HoldsDataSet(folder))
        throw StoreError("The folder " + folder.string() + " already holds a payroll data set; nothing was written.");
    auto file = [&](const std::string& name) { return platform::ResolveInFolder(folder, name); };

    WriteTaxParameters(folder, DefaultTaxParameters(true));
    WritePracticeSettings(folder, DefaultPracticeSettings(folder));
    WritePasswordFile(folder, MakePasswordFile(initialPassword, initialPassword));
    DataSet(folder).WriteCurrentTaxPeriod(0);

    // Record files with no employee hold no records; reading past the end gives free slots.
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07", "Payreim.dat"})
        platform::WriteFileAtomically(file(name), "");

    std::string tempadj;
    const TempAdjustmentRecord blankAdjustment = BlankAdjustment();
    for (int n = 1; n <= 1441; ++n) AppendRecord(tempadj, blankAdjustment);
    platform::WriteFileAtomically(file("Tempadj.p07"), tempadj);

    std::string payacc;
    AccountsLinkHeader header;
    AppendRecord(payacc, header); // link state 0: no link
    AppendRecord(payacc, header);
    header.Value1 = 1; // one PAYE entry
    AppendRecord(payacc, header);
    for (int n = 4; n <= 127; ++n) AppendRecord(payacc, BlankAccountsLink());
    platform::WriteFileAtomically(file("PayAcc.dat"), payacc);

    std::string payref;
    for (int n = 1; n <= 1452; ++n) AppendRecord(payref, ChequeNumberRecord{});
    platform::WriteFileAtomically(file("Payref.dat"), payref);

    std::string sched;
    for (int n = 1; n <= 8400; ++n) AppendRecord(sched, BlankScheduleBreak());
    platform::WriteFileAtomically(file("Sched07.dat"), sched);

    DataSet(folder).WriteEOYData(EOYDataRecord{});
    platform::WriteFileAtomically(file("EOYNumberofSubmissions.p07"), "0\r\n");
}

} // namespace store
