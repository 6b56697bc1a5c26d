/*
 * Runs the payroll tool from a command line against a temporary data folder and judges it by its
 * exit code, its output and the files it leaves. SetUp stores two employees; each test builds its
 * arguments and passes them to Tool, which runs inside that folder. Successful printouts go to a
 * second folder and are read back as text through PdfText and ExpectIn. The refusal tests look for
 * the message and check that no PDF appeared and no data was overwritten.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CommandRun.h"
#include "ToolPrintouts.h"
#include "app/AppTestData.h"
#include "personnel/PersonnelLists.h"

namespace {

class PersonnelPrintTool : public testing::Test {
  protected:
    ShippedFolder folder;
    TempFolder out; // where the operator keeps printouts, outside the data folder

    // The cases below depend on what is stored here: Ann in slot 3 has a training course, a pay
    // entry and a hepatitis booster but no appraisal, and Raj in slot 5 is given no entries. Slots
    // 4 and 9 must stay empty for the refusals.
    void SetUp() override {
        auto r = folder.AddEmployee(3, "Ann", "Archer");
        personnel::WriteEntry(r, personnel::Section::Training, 1,
                              {"01/05/2007", "2", "Leeds", "First aid", "StJohn", "40", "0"});
        personnel::WriteEntry(r, personnel::Section::CPR, 1, {"01/06/2007", "Leeds", "Mr Jones", ""});
        personnel::WriteEntry(r, personnel::Section::PayHistory, 1,
                              {"01/04/2007", "Clerical", "", "", "", "", "1200", "", ""});
        r.HepatitisMonitored = 1;
        r.HepatitisBoosterDates[0].Set("01/02/2007");
        // The lines above change only the copy in r; the tool reads the folder, so the record has
        // to be written back.
        folder.Data.WriteEmployeeRecord(3, r);
        auto doctor = folder.AddEmployee(5, "Raj", "Rao");
        // Type 4 is what makes --registrars pick Raj for doctors.pdf.
        doctor.EmployeeType = 4;
        folder.Data.WriteEmployeeRecord(5, doctor);
    }
    CommandRun Tool(const std::string& arguments) {
        // The dot works because RunIn starts the tool in the data folder. The arguments are joined
        // on unquoted so that they split into words, so callers quote a path themselves.
        return RunIn(folder.Folder.Path, std::string("'") + PAYROLL_TOOL + "' --data . " + arguments);
    }
    // The PDF's text, or "?" where pdftotext is missing.
    std::string PdfText(const std::string& pdf) {
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return "?";
        // The last "-" sends the text to standard output, where RunIn collects it, instead of to a
        // file beside the PDF.
        const auto run = RunIn(folder.Folder.Path, "pdftotext '" + pdf + "' -");
        return run.Output;
    }
    void ExpectIn(const std::string& pdf, std::initializer_list<const char*> texts) {
        const std::string text = PdfText(pdf);
        if (text == "?") return;
        for (const char* t : texts)
            EXPECT_NE(text.find(t), std::string::npos) << pdf << ": " << t << "\n" << text;
    }
};

} // namespace

TEST_F(PersonnelPrintTool, EachFormToPdf) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    struct Case {
        std::string Arguments;
        std::string Pdf;
        std::vector<const char*> Texts;
    };
    // Each case has its own PDF name, so a file from an earlier case cannot satisfy the existence
    // check. Raj, who has no courses, still shows up in the training list because of --all.
    const Case cases[] = {
        {"print personnel training 3",
         "training.pdf",
         {"Summary of training courses attended.", "First aid"}},
        {"print personnel payscales 3", "pay.pdf", {"Summary of previous pay scales."}},
        {"print lists hepatitis --only", "hepatitis.pdf", {"Employee Hepatitis Status", "First booster"}},
        {"print lists training --all", "lists.pdf", {"Latest Employee Training Courses", "Raj Rao"}},
        {"print booklet --all --include basic,training,absence",
         "booklet.pdf",
         {"Present Employment", "Summary of training courses attended.", "Record of Absence"}},
        {"print booklet --registrars --include basic --operator", "doctors.pdf", {"Raj Rao", "Registrar"}},
        {"print booklet --employee 3 --include basic,pension", "one.pdf", {"Pension Details", "Ann Archer"}},
    };
    for (const Case& c : cases) {
        const auto pdf = (out / c.Pdf).string();
        const auto run = Tool(c.Arguments + " --pdf '" + pdf + "' --today 12/12/2007");
        EXPECT_EQ(run.Exit, 0) << c.Arguments << "\n" << run.Output;
        EXPECT_TRUE(std::filesystem::exists(pdf)) << c.Arguments;
        for (const char* t : c.Texts)
            ExpectIn(pdf, {t});
    }
}

TEST_F(PersonnelPrintTool, RefusalsWriteNoFile) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    struct Case {
        std::string Arguments;
        int Exit;
        const char* Output;
    };
    const Case cases[] = {
        {"print booklet --all --include basic,memos --operator", 1,
         "\"memos\" needs practice-manager access"},
        {"print booklet --all --include emergency", 1, "\"emergency\" needs the basic details"},
        {"print booklet --all --include basic,bank", 1, "\"bank\" needs direct bank payments"},
        {"print booklet --all --include basic,letters", 1, "unknown booklet option \"letters\""},
        {"print booklet --employee 9 --include basic", 1, ""}, // nobody in slot 9: nothing printed
        {"print personnel training 4", 1, "there is no employee 4"},
        {"print personnel appraisals 3", 1,
         "Nothing to print.: No record of appraisals has been entered for this employee."},
        // Ann's CPR training is not monitored: her stored course is not printed.
        {"print personnel cpr 3", 1, "Nothing to print.: No training courses have been entered"},
        {"print personnel memos 3", 1, "usage: print personnel"},
        {"print lists hepatitis", 1, "usage: print lists"},
    };
    for (const Case& c : cases) {
        const auto run =
            Tool(c.Arguments + " --pdf '" + (out / "refused.pdf").string() + "' --today 12/12/2007");
        EXPECT_EQ(run.Exit, c.Exit) << c.Arguments << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Output), std::string::npos) << c.Arguments << "\n" << run.Output;
        EXPECT_FALSE(std::filesystem::exists(out / "refused.pdf")) << c.Arguments;
    }
}

// A printout named in the data folder (a mistaken name, or one reaching it through a link) is refused
// with the file named, and the data file under that name is kept.
TEST_F(PersonnelPrintTool, APrintoutNamedInTheDataFolderIsRefusedAndTheDataKept) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const std::string totals = folder.Folder.Read("Employee.p07");
    // Two empty strings would compare equal at the end and prove nothing, so the test stops if
    // nothing was read.
    ASSERT_FALSE(totals.empty());
    // The link gives a path that reads as outside the data folder but leads into it, so comparing
    // the path's text would not be enough to refuse it.
    std::filesystem::create_directory_symlink(folder.Folder.Path, out / "data");
    // The first two names would overwrite an existing data file; the third would add a new one.
    for (const auto& pdf :
         {folder.Folder / "Employee.p07", out / "data" / "Employee.p07", folder.Folder / "new.pdf"}) {
        const auto run = Tool("print personnel training 3 --pdf '" + pdf.string() + "' --today 12/12/2007");
        EXPECT_NE(run.Exit, 0) << pdf << "\n" << run.Output;
        EXPECT_NE(run.Output.find(pdf.filename().string()), std::string::npos) << run.Output;
    }
    EXPECT_EQ(folder.Folder.Read("Employee.p07"), totals);
    EXPECT_FALSE(std::filesystem::exists(folder.Folder / "new.pdf"));
}
