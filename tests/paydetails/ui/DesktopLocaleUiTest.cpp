// The pay form on a desktop that writes 1234,56 (the C library's locale and the toolkit's German, numbers
// included): an amount typed with a point, or with the comma such a desktop's decimal key gives, is shown
// and stored with its pence.
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <clocale>

#include "../../TestLocales.h"
#include "PayFormsFixture.h"
#include "paydetails/ui/PayDetails_Category1frm.h"

using namespace paydetails_ui_test;
using namespace paydetails::ui;

namespace {

// The desktop's locale for the length of a case, as the toolkit takes it at the program's start; the
// process's own put back after.
struct CommaDesktop {
    QLocale Before;
    explicit CommaDesktop(const std::filesystem::path& folder) {
        ::setenv("LOCPATH", folder.c_str(), 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaDesktop() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        QLocale::setDefault(Before);
    }
};

TEST_F(PayFormsUi, AmountsKeepTheirPenceOnACommaDesktop) {
    const auto folder = TestLocaleFolder("de_DE.UTF-8");
    ASSERT_FALSE(folder.empty()) << "de_DE.UTF-8 could not be made with localedef (Debian's locales package)";
    CommaDesktop desktop(folder);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const struct {
        const char *Hours, *Salary;
    } cases[] = {{"37.5", "1234.56"}, {"37,5", "1234,56"}, {"37.5,", "1234.56,"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Hours) + " " + c.Salary);
        auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
        ASSERT_NE(form, nullptr);
        Type(form->box[0], c.Hours);
        EXPECT_EQ(Shown(form->box[0]), "37.50");
        Type(form->box[1], "10");
        Type(form->box[2], c.Salary);
        EXPECT_EQ(Shown(form->box[2]), "1234.56"); // a comma after the point goes nowhere
        Type(form->box[3], Shown(form->box[1]));
        form->OK->click();
        Settle();
        EXPECT_TRUE(Prompter.History().empty());
        const auto& p = Session.CurrentEmployee.Posts[0];
        EXPECT_FLOAT_EQ(p.MonthlySalary, 1234.56f);
        EXPECT_FLOAT_EQ(p.HoursPerWeek, 37.5f);
    }
    // Pasted as such a desktop copies it.
    QGuiApplication::clipboard()->setText("1234,56");
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(form, nullptr);
    Type(form->box[0], "37.5");
    Type(form->box[1], "10");
    Activate(form);
    form->box[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->box[2], Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->box[2], Qt::Key_Return);
    EXPECT_EQ(Shown(form->box[2]), "1234.56");
}

// On a desktop that writes 1,234.56 a comma groups the thousands: it goes nowhere, the pence kept.
TEST_F(PayFormsUi, AmountsKeepTheirPenceWhereACommaGroupsThousands) {
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(form, nullptr);
    Type(form->box[0], "37.5");
    Type(form->box[1], "10");
    Type(form->box[2], "1,234.56");
    EXPECT_EQ(Shown(form->box[2]), "1234.56");
    Type(form->box[3], Shown(form->box[1]));
    form->OK->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 1234.56f);
}

} // namespace
