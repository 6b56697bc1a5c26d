// The e-filing receipt pages' print button prints what it says: the receipt, then the copy of the return.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QWidget>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "app/ui/EndOfYearScreens.h"
#include "common/ui/QtTestSupport.h"
#include "platform/qt/QtPrintCanvas.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

namespace {

// Pages of a PDF file as its page objects count them.
int PdfPages(const std::string& pdf) {
    return static_cast<int>(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()))
                                .count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST(ReceiptPrint, TheReceiptSheetIsFollowedByTheCopyOfWhatWasSent) {
    TestApp();
    TempFolder folder;
    InstallDataSet(folder.Path, "test");
    store::Session session{OpenDataSet(folder.Path)};
    session.Practice = store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings;
    session.Tax = store::ReadTaxParameters(OpenDataSet(folder.Path));
    platform::ScriptedPrompter prompter;
    const printing::TransmissionRecord record{
        "0123456789ABCDEF",
        {"05/05/2008 10:00:00", "2008-05-05T10:00:05", "2008-05-05T10:00:10", "Accepted"}};
    int file = 0;
    printing::ui::PrintMenuContext context{
        session,
        prompter,
        {},
        [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
            return std::make_unique<platform::PdfCanvas>(
                platform::ChosenFileWriter(folder / ("receipt" + std::to_string(++file) + ".pdf")));
        },
        {},
        {},
        nullptr};
    QWidget page;
    for (const auto kind : {printing::ReceiptKind::EndOfYear, printing::ReceiptKind::P38A}) {
        ASSERT_TRUE(app::ui::PrintReceiptAndCopy(context, &page, kind, record, false, false));
        // One sheet of the receipt, then at least one of the P35 (or of the P38A's list).
        EXPECT_GE(PdfPages(folder.Read("receipt" + std::to_string(file) + ".pdf")), 2)
            << static_cast<int>(kind);
    }
}

} // namespace
