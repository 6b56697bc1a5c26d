// The screens on a desktop that writes 1234,56, used by keys as a clerk uses them under a window manager:
// the practice's pension rate typed with a point or with the comma such a desktop's decimal key gives, and
// a payrun from the screens, stored exactly as on a desktop that writes 1234.56.
#include <clocale>

#include "../../TestLocales.h"
#include "WindowWalkerFixture.h"
#include "setup/ui/SetupCard_Pension.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace window_walker {
namespace comma_desktop {

// The desktop's locale, as the toolkit takes it from the environment when the program starts (the C
// library's whole locale, and the toolkit's own); the process's put back after.
struct Desktop {
    QLocale Before;
    explicit Desktop(const std::string& locale) {
        if (locale == "C") return;
        ::setenv("LOCPATH", TestLocaleFolder(locale).c_str(), 1);
        std::setlocale(LC_ALL, locale.c_str());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~Desktop() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        QLocale::setDefault(Before);
    }
};

// Waits for the window to have the keys, as the window manager gives them.
void KeysTo(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(WaitForKeys(window)) << Describe(window) << " never had the keys";
}

// Tabs on from the focus until `target` has it (by keys, as the clerk reaches a button); whether it did.
bool TabTo(QWidget* target) {
    for (int step = 0; step < 40 && QApplication::focusWidget() != target; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void TypeInto(QWidget* box, const char* text) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

struct Stored {
    std::string Monthly, Totals;
    float Rate = 0;
};

// The pension rate typed on card 4 and saved, and an April payrun of a K code's employee and another, by
// keys on the screens: what the data folder holds afterwards.
Stored ByKeys(WindowWalker& t, const char* rate) {
    Stored s;
    // A K code: tax is added to pay, the figure the comma once turned into nothing.
    store::EmployeeRecord nurse = t.session->Data.ReadEmployeeRecord(1);
    nurse.TaxCode.Set("K100");
    t.session->Data.WriteEmployeeRecord(1, nurse);

    auto* setup = qobject_cast<setup::ui::SetupOptions_Mainfrm*>(t.FromMenu("Setup", "SetupOptions_Mainfrm"));
    if (!setup) {
        ADD_FAILURE() << "the setup screen did not open";
        return s;
    }
    setup->SelectTab(4);
    Settle();
    KeysTo(setup);
    setup::ui::SetupCard_Pension* card = setup->Pension;
    const float before = t.session->Practice.EmployerPensionRate;
    const auto save = [&](const char* typed) {
        TypeInto(card->EmployerRate, typed);
        if (!TabTo(card->OK4)) ADD_FAILURE() << "Tab never reached the card's OK";
        QTest::keyClick(card->OK4, Qt::Key_Space);
        Settle();
    };
    save(rate);
    // A comma the rate box does not take as the decimal point is refused, never read as a whole number:
    // the clerk is told, nothing is stored, and the rate typed again with a point is.
    if (std::string(rate).find(',') != std::string::npos && !t.prompter.History().empty()) {
        EXPECT_EQ(t.prompter.History().back().Text,
                  "The Employer Contribution Rate must be a number of per cent between 0 and 100.");
        EXPECT_EQ(t.session->Practice.EmployerPensionRate, before);
        t.prompter.Clear();
        save("14.5");
    }
    s.Rate = t.session->Practice.EmployerPensionRate;
    for (const auto& m : t.prompter.History())
        ADD_FAILURE() << "card 4 said: " << m.Text;
    t.prompter.Clear();
    t.CloseAllButMain();

    const std::string monthlyBefore = TempFolder::BytesOf(t.shipped.Folder.Path / "Monthly.p07");
    auto* grid = t.PayrunGrid();
    if (!grid) {
        ADD_FAILURE() << "the payrun grid did not open";
        return s;
    }
    KeysTo(grid);
    const QPointer<QWidget> open = grid;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    if (!QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 60000))
        ADD_FAILURE() << "the payrun did not end";
    t.CloseAllButMain();
    const std::filesystem::path folder = t.shipped.Folder.Path;
    s.Monthly = TempFolder::BytesOf(folder / "Monthly.p07");
    s.Totals = TempFolder::BytesOf(folder / "Totals.p07");
    if (s.Monthly == monthlyBefore) ADD_FAILURE() << "the payrun wrote no payslip";
    return s;
}

// Where two files' bytes first differ, with the bytes around it; empty where they are the same.
std::string FirstDifference(const std::string& got, const std::string& expected) {
    if (got == expected) return "";
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    const auto around = [at](const std::string& bytes) {
        const std::size_t from = at < 16 ? 0 : at - 16;
        std::string shown;
        for (std::size_t i = from; i < std::min(bytes.size(), at + 16); ++i)
            shown += std::isprint(static_cast<unsigned char>(bytes[i])) ? bytes[i] : '.';
        return "\"" + shown + "\"";
    };
    return "at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + "/" +
           std::to_string(expected.size()) + ": " + around(got) + ", the C locale's " + around(expected);
}

} // namespace comma_desktop

TEST_F(WindowWalker, ACommaDesktopStoresWhatAPointDesktopStoresByKeysUnderAWindowManager) {
    using namespace comma_desktop;
    ASSERT_FALSE(TestLocaleFolder("de_DE.UTF-8").empty())
        << "de_DE.UTF-8 could not be made with localedef (Debian's locales package)";
    CloseAllButMain();
    mainWindow.reset();
    const struct Case {
        const char *Locale, *Rate;
    } cases[] = {
        {"C", "14.5"},
        {"de_DE.UTF-8", "14.5"},
        {"de_DE.UTF-8", "14,5"},
    };
    std::optional<Stored> pointDesktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " typed " + c.Rate);
        Desktop desktop(c.Locale);
        FreshWalker walker;
        walker.SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const Stored s = ByKeys(walker, c.Rate);
        walker.TearDown();
        EXPECT_FLOAT_EQ(s.Rate, 14.5f);
        ASSERT_FALSE(s.Monthly.empty());
        if (!pointDesktop) {
            pointDesktop = s;
            continue;
        }
        EXPECT_EQ(FirstDifference(s.Monthly, pointDesktop->Monthly), "") << "Monthly.p07";
        EXPECT_EQ(FirstDifference(s.Totals, pointDesktop->Totals), "") << "Totals.p07";
    }
}

} // namespace window_walker
