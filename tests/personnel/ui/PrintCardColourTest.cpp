// The "Print in Colour" rule of every print card that has the shared foot.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <functional>
#include <memory>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "pensions/ui/AuditCard.h"
#include "pensions/ui/BudgetCard.h"
#include "pensions/ui/PensionCard.h"
#include "pensions/ui/ReimbursementCard.h"
#include "personnel/ui/EmployeeListsCard.h"
#include "personnel/ui/IndividualSummaryCard.h"
#include "platform/Prompter.h"
#include "printing/ui/MonthlyCards.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

namespace {

using printing::ui::PrintCard;
using printing::ui::PrintMenuContext;

// One card under test: the name that labels its failures and the function that builds it. Make
// returns a bare pointer from new, so whoever calls it must take ownership.
struct ColourCardCase {
    const char* Card;
    std::function<PrintCard*(const PrintMenuContext&)> Make;
};

// Works for a card whose constructor needs the context alone. The name is kept as a pointer, not
// copied, so pass a string literal.
template <class Card> ColourCardCase CardCase(const char* name) {
    return {name, [](const PrintMenuContext& c) -> PrintCard* { return new Card(c); }};
}

} // namespace

// Chosen again, a card ticks "Print in Colour" for a colour printer; otherwise the tick stays as the
// operator left it, given or taken away.
TEST(PrintCardFooter, ColourTickStaysWhenTheCardIsShownAgain) {
    TestApp();
    TempFolder folder;
    InstallDataSet(folder.Path, "test");
    store::Session session{OpenDataSet(folder.Path)};
    session.PracticeManagerAccess = -1;
    platform::ScriptedPrompter prompter;
    const PrintMenuContext context{session, prompter, [] {}, {}, {}, {}, nullptr};
    const ColourCardCase cases[] = {
        CardCase<printing::ui::SummaryCard>("summary sheet"),
        CardCase<printing::ui::P11Card>("P11"),
        CardCase<printing::ui::StudentLoanCard>("student loan"),
        CardCase<printing::ui::AttachmentCard>("attachments"),
        CardCase<pensions::ui::AuditCard>("audit"),
        CardCase<pensions::ui::ReimbursementCard>("reimbursement"),
        CardCase<personnel::ui::EmployeeListsCard>("employee lists"),
        CardCase<pensions::ui::PensionCard>("pension"),
        {"individual summary",
         [](const PrintMenuContext& c) -> PrintCard* {
             // This constructor takes a second argument, here left empty, so CardCase cannot build
             // the card.
             return new personnel::ui::IndividualSummaryCard(c, {});
         }},
        CardCase<pensions::ui::BudgetCard>("budget"),
    };
    for (const ColourCardCase& c : cases) {
        SCOPED_TRACE(c.Card);
        // The session is shared by all the cases and each one ends with this at 1, so it goes back
        // to 0 before the next card is built.
        session.Practice.ColourPrinting = 0;
        const std::unique_ptr<PrintCard> card(c.Make(context));
        card->show();
        QCheckBox* colour = nullptr;
        // The box is found by its visible text, so rewording the label fails the assertion below,
        // which ends the whole test and not just this case.
        for (QCheckBox* box : card->findChildren<QCheckBox*>())
            if (box->text() == "Print in Colour") colour = box;
        ASSERT_NE(colour, nullptr);
        card->Entering(3);
        EXPECT_FALSE(colour->isChecked());
        // With the setting at 0, a tick given by hand must outlast the next Entering, and so must
        // one taken away.
        colour->setChecked(true);
        card->Entering(3);
        EXPECT_TRUE(colour->isChecked());
        colour->setChecked(false);
        card->Entering(3);
        EXPECT_FALSE(colour->isChecked());
        // The card was built while this was 0 and its box is now unticked, so the tick can only
        // come from Entering reading the current setting.
        session.Practice.ColourPrinting = 1;
        card->Entering(3);
        EXPECT_TRUE(colour->isChecked());
    }
}
