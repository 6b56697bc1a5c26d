// A year run through payroll-tool on a desktop that writes 1234,56 (de_DE, fr_FR) and on one whose
// capital of i is a dotted I (tr_TR), compared byte for byte with the C locale's: the payrun's records, the
// year-end forms (their text), the end-of-year, P38A and P45 part 1 messages, every bank format and the
// monthly summary. The tool takes the C library's locale from the environment as the toolkit's
// application object does for the program.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "../CommandRun.h"
#include "../TestLocales.h"
#include "../payrun/PayrunFixture.h"
#include "../printing/ui/PdfText.h"
#include "GatewayPracticeDetails.h"
#include "ToolPrintouts.h"
#include "efiling/P38AEntries.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    return TempFolder::BytesOf(file);
}

// The moment a file or form was made (a time of day, a message's time stamp, a bank file's header) is no
// figure.
std::string WithoutTimes(std::string text) {
    static const std::regex times(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?|\b\d{1,2}:\d\d(:\d\d)?( ?[AP]M)?)"
                                  R"(|\b20\d\d(0[1-9]|1[0-2])\d{8}\b)");
    return std::regex_replace(text, times, "<time>");
}

// Everything the year makes, by name, made under `environment` (the locale's variables for the tool).
std::map<std::string, std::string> RunTheYear(const std::string& environment,
                                              const std::filesystem::path& out) {
    std::map<std::string, std::string> made;
    payrun_test::SmallPractice p;
    const std::filesystem::path folder = p.Folder.Path;
    const store::DataSet& data = p.Session.Data;
    KeepNurseAndClerk(data);
    // The clerk's names hold an i for the capitals of his P45, the nurse is on a K code (the tax limit
    // halves a float's decimal), and both are paid by bank.
    auto clerk = data.ReadEmployeeRecordRaw(2);
    clerk.Forename.Set("Imrie");
    clerk.Surname.Set("Wilkins");
    data.WriteEmployeeRecord(2, clerk);
    auto nurse = data.ReadEmployeeRecordRaw(1);
    nurse.TaxCode.Set("K95");
    data.WriteEmployeeRecord(1, nurse);
    for (int e : {1, 2}) {
        auto r = data.ReadEmployeeRecordRaw(e);
        store::SetInUse(r.BankDetailsPresent, true);
        r.SortCode.Set("40010" + std::to_string(e));
        r.AccountNumber.Set("1000000" + std::to_string(e));
        r.AccountName.Set(store::EmployeeFullName(r));
        data.WriteEmployeeRecord(e, r);
    }
    WriteGatewayPracticeDetails(folder, "Hill Surgery");
    auto practice = store::ReadPracticeSettings(data).Settings;
    practice.BankSortCode = "309634";
    practice.BankAccountNumber = "11223344";
    practice.BankAccountName = "The Surgery";
    store::WritePracticeSettings(data, practice);
    efiling::P38AEntryList list;
    auto& casual = list.Entries[static_cast<std::size_t>(++list.Count)];
    casual.Title.Set("Mrs");
    casual.Forenames.Set("Iris");
    casual.Surname.Set("Mopping");
    casual.Address1.Set("1 Lane");
    casual.Postcode.Set("ig1 2ab");
    casual.WorkType.Set("Cleaner");
    casual.Pay = 432.19;
    casual.Section.Set("B");
    efiling::WriteP38AEntryList(data, list);

    auto tool = [&](const std::string& args) {
        const CommandRun r =
            RunIn(folder, environment + " " + PAYROLL_TOOL + " --data '" + folder.string() + "' " + args);
        EXPECT_EQ(r.Exit, 0) << environment << ": " << args << "\n" << r.Output;
        return r.Output;
    };
    for (int month = 1; month <= 12; ++month) {
        const std::string day =
            month <= 9 ? "25/" + std::string(month + 3 < 10 ? "0" : "") + std::to_string(month + 3) + "/2007"
                       : "25/0" + std::to_string(month - 9) + "/2008";
        tool("payrun " + std::to_string(month) + " --reuse --date " + day);
        if (month == 6) {
            auto leaver = data.ReadEmployeeRecordRaw(2);
            leaver.LeavingDate.Set("30/09/2007");
            data.WriteEmployeeRecord(2, leaver);
        }
    }
    for (const char* file : {"Monthly.p07", "Totals.p07"})
        made[file] = ReadBytes(folder / file);
    made["view summary 4"] = tool("view summary 4");
    for (int format = 1; format <= 17; ++format) {
        const auto bank = out / ("bank" + std::to_string(format));
        tool("bankfile 3 --format " + std::to_string(format) + " --out '" + bank.string() +
             "' --date 28/06/2007");
        made["bank format " + std::to_string(format)] = WithoutTimes(ReadBytes(bank));
        made["bank format " + std::to_string(format) + " read back"] =
            tool("bankread '" + bank.string() + "' --format " + std::to_string(format));
    }
    for (const auto& [kind, options] : std::vector<std::pair<std::string, std::string>>{
             {"eoy", ""}, {"p38a", ""}, {"p45part1", "--employee 2"}}) {
        const auto message = out / (kind + ".xml");
        tool("efile build " + kind + " " + options + " --out '" + message.string() + "'");
        made["message " + kind] = WithoutTimes(ReadBytes(message));
    }
#ifdef PAYROLL_TOOL_PRINTS
    for (const std::string form : {"p60", "p14", "p35", "p45 --employee 2 --sheet 1", "payslips 6"}) {
        const auto pdf = out / "form.pdf";
        std::filesystem::remove(pdf);
        tool("print " + form + " --pdf '" + pdf.string() + "'");
        made["form " + form] = WithoutTimes(PdfText(pdf));
    }
#endif
    return made;
}

TEST(DesktopLocale, AYearsFiguresAndFilesAreTheCLocalesUnderEveryDesktopLocale) {
    TempFolder cOut;
    const auto inC = RunTheYear("env LC_ALL=C", cOut.Path);
    // What is compared holds the figures: a K code's tax, the leaver's pence, the bank's amounts.
    ASSERT_NE(inC.at("message eoy").find("<TotalNIC>"), std::string::npos);
    ASSERT_NE(inC.at("message p38a").find("<PostCode>IG1 2AB</PostCode>"), std::string::npos);
    ASSERT_NE(inC.at("bank format 3").find('.'), std::string::npos);
#ifdef PAYROLL_TOOL_PRINTS
    ASSERT_NE(inC.at("form p45 --employee 2 --sheet 1").find("IMRIE"), std::string::npos);
#endif
    for (const std::string locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"}) {
        const auto folder = TestLocaleFolder(locale);
        ASSERT_FALSE(folder.empty()) << locale
                                     << " could not be made with localedef (Debian's locales package)";
        if (locale != "tr_TR.UTF-8") {
            ASSERT_EQ(DecimalPointOf(folder, locale), ",") << locale;
        }
        TempFolder out;
        const auto under = RunTheYear(
            "env LC_ALL=" + locale + " LANG=" + locale + " LOCPATH='" + folder.string() + "'", out.Path);
        for (const auto& [name, made] : inC) {
            ASSERT_TRUE(under.count(name)) << name;
            EXPECT_TRUE(under.at(name) == made) << locale << ": " << name << " differs from the C locale's:\n"
                                                << under.at(name).substr(0, 2000) << "\n--- in C:\n"
                                                << made.substr(0, 2000);
        }
    }
}

} // namespace
