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
    if (InstallInterrupted(folder)) return false;
    for (const char* name : {"Pract07.dat", "Employee.p07", "Tax.p07", "pass.dat"})
        if (platform::Exist(platform::ResolveInFolder(folder, name))) return true;
    return false;
}

bool InstallInterrupted(const std::filesystem::path& folder) {
    return platform::Exist(platform::ResolveInFolder(folder, InstallMarkFileName));
}

namespace {

// `home` is where the files will live: the practice's default bank-file and dump folders name it.
void WriteShippedFiles(const std::filesystem::path& folder, const std::filesystem::path& home,
                       const std::string& initialPassword) {
    auto file = [&](const std::string& name) { return platform::ResolveInFolder(folder, name); };

    WriteTaxParameters(folder, DefaultTaxParameters(true));
    WritePracticeSettings(folder, DefaultPracticeSettings(home));
    WritePasswordFile(folder, MakePasswordFile(initialPassword, initialPassword));
    DataSet(folder).WriteCurrentTaxPeriod(0);

    // Record files with no employee hold no records; reading past the end gives free slots.
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07", "Payreim.dat"})
        platform::WriteFileAtomically(file(name), "");

    std::string tempadj;
    const TempAdjustmentRecord blankAdjustment = BlankAdjustment();
    for (int n = 1; n <= 1441; ++n)
        AppendRecord(tempadj, blankAdjustment);
    platform::WriteFileAtomically(file("Tempadj.p07"), tempadj);

    std::string payacc;
    AccountsLinkHeader header;
    AppendRecord(payacc, header); // link state 0: no link
    AppendRecord(payacc, header);
    header.Value1 = 1; // one PAYE entry
    AppendRecord(payacc, header);
    for (int n = 4; n <= 127; ++n)
        AppendRecord(payacc, BlankAccountsLink());
    platform::WriteFileAtomically(file("PayAcc.dat"), payacc);

    std::string payref;
    for (int n = 1; n <= 1452; ++n)
        AppendRecord(payref, ChequeNumberRecord{});
    platform::WriteFileAtomically(file("Payref.dat"), payref);

    std::string sched;
    for (int n = 1; n <= 8400; ++n)
        AppendRecord(sched, BlankScheduleBreak());
    platform::WriteFileAtomically(file("Sched07.dat"), sched);

    DataSet(folder).WriteEOYData(EOYDataRecord{});
    platform::WriteFileAtomically(file("EOYNumberofSubmissions.p07"), "0\r\n");

    std::filesystem::create_directories(file("let"));
    platform::WriteFileAtomically(file(LetterTemplateEntryName), LetterTemplateText);
}

} // namespace

void CreateShippedDataSet(const std::filesystem::path& target, const std::string& initialPassword) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(target).lexically_normal();
    const fs::path where = folder.has_filename() ? folder : folder.parent_path();
    fs::create_directories(where.parent_path());
    if (HoldsDataSet(where))
        throw StoreError("The folder " + target.string() +
                         " already holds a payroll data set; nothing was written.");

    // The data set is built beside the target and moved into place whole, so an interrupted install
    // leaves either nothing or a folder a second install completes.
    const fs::path staging = where.parent_path() / ("." + where.filename().string() + ".installing");
    fs::remove_all(staging); // what an interrupted install left
    fs::create_directory(staging);
    WriteShippedFiles(staging, where, initialPassword);

    std::error_code ec;
    if (!fs::exists(where, ec) || fs::is_empty(where, ec)) {
        platform::RenameDurably(staging, where); // an empty folder is replaced whole
        return;
    }
    // The folder holds other things: the files move in one by one under a mark that lets a second
    // install finish what an interrupted one began.
    const fs::path mark = where / InstallMarkFileName;
    platform::WriteFileAtomically(mark, "installing\r\n");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(staging))
        files.push_back(entry.path());
    for (const auto& f : files) {
        const fs::path to = platform::ResolveInFolder(where, f.filename().string());
        // A folder already there (the letters) takes the new files beside its own.
        if (fs::is_directory(f) && fs::is_directory(to)) {
            for (const auto& inner : fs::directory_iterator(f))
                if (!platform::Exist(platform::ResolveInFolder(to, inner.path().filename().string())))
                    platform::RenameDurably(inner.path(), to / inner.path().filename());
            fs::remove_all(f, ec);
            continue;
        }
        platform::RenameDurably(f, to);
    }
    platform::RemoveDurably(mark);
    fs::remove(staging, ec);
}

} // namespace store
