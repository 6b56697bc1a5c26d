// The end-of-year wizard over answers (EOYData.p07) that cannot be read: said with the file named,
// the wizard not gone on, and nothing written over the file.
#include <fstream>
#include <sstream>

#include "EndOfYearScreensFixture.h"
#include "ReadFailure.h"

namespace {

std::string AnswerBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct UnreadAnswers : EndOfYearScreens {
    std::filesystem::path answers = Folder / "EOYData.p07";
    std::string before;

    UnreadAnswers() {
        store::EOYDataRecord a = Data.ReadEOYData().Data;
        a.TotalPaidToHMRC = 1234.56;
        Data.WriteEOYData(a);
        before = AnswerBytes(answers);
    }
    // One message, naming the file; nothing written over it.
    void ExpectSaidAndKept(const std::string& where) {
        ASSERT_EQ(prompter.History().size(), 1u) << where;
        EXPECT_NE(prompter.History()[0].Text.find("EOYData.p07"), std::string::npos)
            << where << ": " << prompter.History()[0].Text;
        EXPECT_EQ(AnswerBytes(answers), before) << where;
    }
};

// The first page's ways into the submission's pages stop there.
TEST_F(UnreadAnswers, TheFirstPageDoesNotGoOnToTheSubmissionsPages) {
    for (const char* option : {"EOYOption0", "EOYOption3"}) {
        prompter.Clear();
        auto* first = OpenWizard_EOY1(Context(nullptr));
        first->findChild<QRadioButton*>(option)->setChecked(true);
        {
            ReadFailure failing(answers);
            QTest::mouseClick(first->Next, Qt::LeftButton);
        }
        ExpectSaidAndKept(option);
        EXPECT_TRUE(first->isVisible()) << option;
        EXPECT_FALSE(Page("Wizard_EOY2")) << option;
        EXPECT_FALSE(Page("Wizard_EOYAmend1")) << option;
        first->close();
    }
}

// Every page that keeps answers, left forward while they cannot be read, stays and writes nothing; the
// checks' page does not open the first of them.
TEST_F(UnreadAnswers, EveryAnswerPageStaysAndIsNotOpened) {
    const struct {
        const char* page;
        const char* next;
    } cases[] = {{"Wizard_EOY4", "Next"},    {"Wizard_EOY5", "Next"},     {"Wizard_EOY6", "Next"},
                 {"Wizard_EOY7", "NextBtn"}, {"Wizard_EOY7a", "NextBtn"}, {"Wizard_EOY7b", "Next"}};
    auto& c = Context(nullptr);
    c.State.Kind = efiling::SubmissionKind::EndOfYear;
    for (const auto& k : cases) {
        prompter.Clear();
        EndOfYearPage* page = Shown(c, k.page);
        ASSERT_TRUE(page) << k.page;
        ASSERT_TRUE(page->findChild<QPushButton*>(k.next)) << k.page;
        {
            ReadFailure failing(answers);
            QTest::mouseClick(page->findChild<QPushButton*>(k.next), Qt::LeftButton);
        }
        ExpectSaidAndKept(std::string(k.page) + " Next");
        EXPECT_TRUE(page->isVisible()) << k.page;
        page->close();
    }
    // The checks' OK does not open the checklist.
    prompter.Clear();
    EndOfYearPage* checks = Shown(c, "Wizard_EOY3");
    ASSERT_TRUE(checks->findChild<QPushButton*>("OK"));
    {
        ReadFailure failing(answers);
        QTest::mouseClick(checks->findChild<QPushButton*>("OK"), Qt::LeftButton);
    }
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_NE(prompter.History().back().Text.find("EOYData.p07"), std::string::npos);
    EXPECT_EQ(AnswerBytes(answers), before);
    EXPECT_TRUE(checks->isVisible());
    EXPECT_FALSE(Page("Wizard_EOY4"));
    checks->close();
    // Made directly, an answer page is not made at all.
    prompter.Clear();
    {
        ReadFailure failing(answers);
        EXPECT_EQ(MakeEndOfYearPage(c, nullptr, "Wizard_EOY4"), nullptr);
    }
    ExpectSaidAndKept("Wizard_EOY4 made");
}

} // namespace
