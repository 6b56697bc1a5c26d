// The crawl from every window a walk opens: the screens the windows' buttons open, walked without rows.
#include <QListWidget>

#include "WindowWalkerCrawl.h"

namespace window_walker {

std::vector<WindowRow> CrawlStarts(WindowWalker& suite) {
    std::vector<WindowRow> rows = Rows();
    rows.insert(rows.end(), RefusalRows().begin(), RefusalRows().end());
    const std::vector<WindowRow> menu = MenuRows(*suite.Menu());
    rows.insert(rows.end(), menu.begin(), menu.end());
    return rows;
}

// Every screen a button of a walked window opens, and every screen a button of those opens, is walked:
// on the screen, the focus, Enter and Escape, access letters, no text cut short. ctest runs it in parts
// side by side (PAYROLL_TEST_PART).
TEST_F(WindowWalker, ScreensOtherScreensOpenAreWalked) {
    std::vector<WindowRow> rows = CrawlStarts(*this);
    const std::optional<std::string> part = KeepThisPartsRows(rows);
    ASSERT_TRUE(part) << "PAYROLL_TEST_PART is \"" << std::getenv("PAYROLL_TEST_PART") << "\", not i/n";
    CloseAllButMain();
    mainWindow.reset();
    const auto started = std::chrono::steady_clock::now();
    crawl::Crawler crawler;
    std::size_t walked = 0;
    int choosers = 0;
    std::string faults;
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const crawl::Findings found = crawler.CrawlRow(row);
        if (HasFatalFailure()) return;
        walked::Record(crawl::RecordName(row), found.Met);
        walked += found.Walked.size();
        choosers += found.Choosers;
        for (const auto& way : found.Walked)
            std::cout << "[crawl] walked " << way << "\n";
        for (const auto& way : found.Lost)
            std::cout << "[crawl] opened once, not again: " << way << "\n";
        for (const auto& [way, problems] : found.Problems)
            for (const auto& p : problems)
                if (crawl::Known(way, p))
                    std::cout << "[crawl] known: " << way << ": " << p << "\n";
                else
                    faults += "\n    " + way + ": " + p;
    }
    std::cout << "crawl" << *part << ": " << rows.size() << " windows, " << walked << " screens walked, "
              << choosers << " choosers closed, "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
              << " s" << std::endl;
    EXPECT_TRUE(faults.empty()) << faults;
}

// A planted window with a button that opens a planted screen as the program opens its screens; no row
// names the screen. Behind a choice, the button opens it only with the option ticked or the list's row
// chosen, neither so as the window opens.
enum class Behind { Nothing, Option, Row };

class PlantedOpener : public QDialog {
  public:
    PlantedOpener(bool tied, bool modal, Behind behind, QWidget* parent) : QDialog(parent) {
        setObjectName("PlantedOpenerFrm");
        setWindowTitle("Planted opener");
        auto* layout = new QVBoxLayout(this);
        auto* more = new QPushButton("&More", this);
        more->setObjectName("More");
        auto* cancel = new QPushButton("Cancel", this);
        cancel->setObjectName("Cancel");
        auto* plain = new QRadioButton("&Plain", this);
        plain->setObjectName("Plain");
        plain->setChecked(true);
        auto* other = new QRadioButton("&Other", this);
        other->setObjectName("Other");
        auto* list = new QListWidget(this);
        list->setObjectName("List");
        list->addItems({"First", "Second"});
        list->setCurrentRow(-1);
        for (QWidget* w : std::initializer_list<QWidget*>{plain, other, list, more, cancel})
            layout->addWidget(w);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        connect(more, &QPushButton::clicked, this, [this, more, tied, modal, behind, other, list] {
            if (behind == Behind::Option && !other->isChecked()) return;
            if (behind == Behind::Row && list->currentRow() != 0) return;
            auto* screen = common::ui::NewScreen<PlantedScreen>(more, tied);
            screen->setAttribute(Qt::WA_DeleteOnClose);
            if (modal)
                common::ui::OpenScreenModal(*screen, more, {});
            else
                common::ui::OpenScreen(*screen, more, {});
        });
        common::ui::ScreenKeys::Attach(this, more, cancel);
        more->setFocus();
    }
};

// The crawl walks a screen another window opens, modal or not, with no row: its caption whose box stands
// in a layout of its own fails the walk unless the caption was made with its box.
TEST_F(WindowWalker, TheCrawlWalksAPlantedSubScreenWithoutARow) {
    struct Case {
        const char* Name;
        bool Tied, Modal;
        Behind Hidden = Behind::Nothing;
        const char* Way = "QPushButton More \"More\"";
    };
    const Case cases[] = {
        {"untied", false, false},
        {"tied", true, false},
        {"untied, modal", false, true},
        {"tied, behind an option", true, false, Behind::Option,
         "choosing QRadioButton Other \"Other\", then QPushButton More \"More\""},
        {"tied, modal, behind a list's row", true, true, Behind::Row,
         "choosing QListWidget List, then QPushButton More \"More\""},
    };
    CloseAllButMain();
    mainWindow.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const WindowRow row{"PlantedOpenerFrm", [c](WindowWalker& t) -> QWidget* {
                                auto* opener = common::ui::NewScreen<PlantedOpener>(t.Menu(), c.Tied, c.Modal, c.Hidden);
                                opener->setAttribute(Qt::WA_DeleteOnClose);
                                common::ui::OpenScreen(*opener, t.Menu(), {});
                                return opener;
                            }};
        crawl::Crawler crawler;
        const crawl::Findings found = crawler.CrawlRow(row);
        const std::string screen = c.Tied ? "PlantedTiedFrm" : "PlantedUntiedFrm";
        const auto walked = std::find_if(found.Walked.begin(), found.Walked.end(), [&](const std::string& way) {
            return way.size() > screen.size() && way.compare(way.size() - screen.size(), screen.size(), screen) == 0;
        });
        ASSERT_NE(walked, found.Walked.end()) << "the planted screen was not walked";
        EXPECT_EQ(*walked, "PlantedOpenerFrm > " + std::string(c.Way) + " > " + screen);
        EXPECT_TRUE(found.Met.count(typeid(PlantedScreen))) << "the planted screen's class was not met";
        std::string all;
        bool caption = false;
        for (const auto& [way, problems] : found.Problems)
            for (const auto& p : problems) {
                all += "\n    " + way + ": " + p;
                caption = caption || p.find("Planted box") != std::string::npos;
            }
        if (c.Tied)
            EXPECT_TRUE(all.empty()) << all;
        else
            EXPECT_TRUE(caption) << "the untied caption passed the crawl:" << all;
    }
}

} // namespace window_walker
