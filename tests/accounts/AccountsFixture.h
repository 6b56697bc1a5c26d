#pragma once
// A practice linked to a stand-in accounts program: a program folder with its ZEVOV.INI and a
// paycodes.gpa written byte by byte from the code file's layout, and September's payslips of a
// nurse, a clerk on maternity pay, a registrar, a partner and a partner with next to no drawings.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "accounts/AccountsLink.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace accounts_test {

inline constexpr int September = 6;
inline constexpr std::int32_t IdentifierA = 70000; // above what 2 bytes hold
inline constexpr std::int16_t IdentifierB = 7;

inline std::string Le16(int v) {
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
inline std::string Le32(std::int64_t v) {
    const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}
inline std::string Text(const std::string& s, std::size_t width) {
    std::string t = s;
    t.resize(width, ' ');
    return t;
}
inline std::string Chr(int c) {
    return std::string(1, static_cast<char>(c));
}

struct Code {
    std::string Name;
    std::int32_t Number, MainCode;
};
// paycodes.gpa from its layout: a 58-byte header (name 48, B Integer, count Long, A Long), then
// 58-byte code records (name 50, number Long, main code Long).
inline std::string CodeFileBytes(const std::string& name48, std::int16_t b, std::int32_t a,
                                 const std::vector<Code>& codes,
                                 std::optional<std::int32_t> count = std::nullopt) {
    std::string bytes =
        name48 + Le16(b) + Le32(count.value_or(static_cast<std::int32_t>(codes.size()))) + Le32(a);
    for (const auto& c : codes)
        bytes += Text(c.Name, 50) + Le32(c.Number) + Le32(c.MainCode);
    return bytes;
}
inline const std::vector<Code>& PracticeCodes() {
    static const std::vector<Code> codes = {
        {"Salaries", 10, 10},  {"Nursing staff", 11, 10},    {"Admin staff", 12, 10},
        {"Registrar", 20, 20}, {"Registrar salary", 21, 20}, {"Partners' drawings", 30, 30},
        {"PAYE", 40, 40}};
    return codes;
}

// A bare accounts program in folder/Tormachan, chosen as the practice's: its data under Home, and a
// code file with no codes for the account of identifiers a and b.
inline std::filesystem::path WriteBareAccountsProgram(TempFolder& folder, const std::filesystem::path& data,
                                                      std::int32_t a, std::int16_t b) {
    const auto program = folder.Path / "Tormachan";
    std::filesystem::create_directories(program / "Home" / "payroll");
    folder.Write("Tormachan/ZEVOV.INI", "[Paths]\n");
    folder.Write("Tormachan/Home/payroll/paycodes.gpa", CodeFileBytes(std::string(48, ' '), b, a, {}));
    accounts::WriteAccountsProgramFolder(platform::Folder::OpenOwn(data), program.string());
    return program;
}

inline store::EmployeeRecord Person(const std::string& forename, const std::string& surname, int type) {
    store::EmployeeRecord r;
    store::SetInUse(r.InUse, true);
    r.Forename.Set(forename);
    r.Surname.Set(surname);
    r.EmployeeType = static_cast<std::int16_t>(type);
    return r;
}

inline store::MonthlyRecord Payslip(int category, float salary, float tax, float employeeNIC,
                                    float totalNIC) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    store::SetInUse(m.PostInUse[0], true);
    m.PostSalary[0] = salary;
    m.TaxDeducted = tax;
    m.EmployeeNIC = employeeNIC;
    m.TotalNIC = totalNIC;
    return m;
}

struct AccountsSetup {
    TempFolder Folder;
    std::filesystem::path DataFolder = Folder.Path / "data";
    std::filesystem::path Program = Folder.Path / "Tormachan";
    std::filesystem::path Exchange = Folder.Path / "AccountsData" / "Payroll";
    store::Session Session{MakeDataSet(DataFolder)};
    platform::ScriptedPrompter Prompter;

    AccountsSetup() {
        CopyShippedDataSet(DataFolder, "moke");
        Session.Tax = store::ReadTaxParameters(OpenDataSet(DataFolder));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(DataFolder)).Settings;
        Session.Practice.SmallEmployersRelief = 1; // 92 % recovered, no compensation
        store::WritePracticeSettings(OpenDataSet(DataFolder), Session.Practice);
        // The accounts program keeps its data in a folder of its own, named with Windows separators.
        std::filesystem::create_directories(Program);
        Folder.Write("Tormachan/ZEVOV.INI", "[Options]\r\nColour=3\r\n[Paths]\r\nHome=" +
                                                (Folder.Path / "AccountsData").string() + "\\\r\n");
        WriteCodes(IdentifierA, IdentifierB);
        accounts::WriteAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder), Program.string());
    }
    void WriteCodes(std::int32_t a, std::int16_t b) {
        std::filesystem::create_directories(Exchange);
        Folder.Write("AccountsData/Payroll/paycodes.gpa",
                     CodeFileBytes(Text("Riverside Surgery", 17) + Chr(0) + std::string(30, 'x'), b, a,
                                   PracticeCodes()));
    }
    std::string DataFile(const std::string& name) const { return Folder.Read("data/" + name); }
};

} // namespace accounts_test
