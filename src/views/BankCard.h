#pragma once
// What the print menu's bank card does with its choices when asked for the bank payment file: every
// check and message, the file's folder kept in the practice settings, the write and the success
// message. The card's screen only gathers the choices and shows what this reports.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/Dates.h"
#include "common/PrintPrimitives.h"
#include "platform/Prompter.h"
#include "store/Records.h"
#include "store/Session.h"
#include "views/BankPrintouts.h"

namespace views {

// An account number of exactly eight digits, a sort code of exactly six (both trimmed).
bool ValidAccountNumber(const std::string& account);
bool ValidSortCode(const std::string& sortCode);

// The check messages, each with its title.
struct BankMessage {
    std::string Title;
    std::string Text;
};
BankMessage AccountNumberMessage(const std::string& employeeName);
BankMessage SortCodeMessage(const std::string& employeeName);
BankMessage PracticeSortCodeMessage();
// With the practice settings standing in for a Pract07.dat that could not be read, the bank file's
// format is not known: why the card's file option is dimmed.
std::optional<BankMessage> UnreadBankFormatMessage(const store::PracticeSettings& practice);

// The folder of the last bank file (drive + folder). When it is not an existing directory it becomes
// the folder holding the data folder, so the default never points inside the data set; returns true
// when the settings were changed (the caller saves them).
bool EnsureBankExportFolder(store::PracticeSettings& practice, const platform::Folder& data);

// The file name proposed on choosing the file option, and on changing the month (`onMonthChange`,
// when formats 2, 11 and 13 also get the month's name). `period` 1..12.
std::string DefaultBankFilePath(const store::PracticeSettings& practice, int format, int period,
                                bool onMonthChange);

// The card's choices for the file option.
struct BankCardChoice {
    int MonthIndex = -1; // position in the month list (0 = April), −1 when none is chosen
    int GroupOption = 0; // 0 everyone, 1 excluding partners, 2 partners only
    bool SingleEmployee = false;
    int SingleEmployeeNumber = 0; // 0 when none is chosen
    std::string TransferBox;
    std::string PaymentDateBox;
};

struct BankCardClock {
    common::Date Today;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

struct BankCardResult {
    bool Written = false;
    std::string BankFilePath;
    int Payments = 0;
    double Total = 0;
    std::string FocusControl; // the control to take the focus after a refusal, when the card moves it
};

// Checks the choices in the card's order and writes the file in `format` (the practice's bank format).
// Messages go to `prompter`; the success message ends a written file.
BankCardResult RunBankCard(store::Session& session, int format, const BankCardChoice& choice,
                           platform::Prompter& prompter, const BankCardClock& clock);

// The card's choices for the giro slips and the summary sheet.
struct BankCardPrintChoice {
    int MonthIndex = -1;
    int GroupOption = 0;
    bool SingleGiroSlip = false;
    int GiroEmployeeNumber = 0; // 0 when none is chosen
    std::string GiroDateBox;
    bool SetMaximum = false;
    std::string Maxbox;
    bool InColour = false;
};

enum class BankCardPrintout { GiroSlips = 0, SummarySheet = 1 };

// The summary sheet's maximum entries as its box gives them, to the nearest whole number: under one (a
// blank box, 0, a negative number) is none set, which the print refuses; more than 40 is questioned, and
// 40 printed once the clerk agrees.
inline constexpr int MostEntriesPerSheet = 40;
enum class SheetMaximumVerdict { NotSet, Taken, OverMost };
struct SheetMaximum {
    SheetMaximumVerdict Verdict = SheetMaximumVerdict::NotSet;
    int Entries = 0; // the entries printed on one sheet (0 when none is set)
};
SheetMaximum ReadSheetMaximum(std::string_view box);
// After a print the clerk let go on: a maximum over 40 stands as 40, so that it is not questioned again.
void KeepAgreedMaximum(BankCardPrintChoice& choice);
// The print was refused for want of a maximum.
bool MaximumMissing(const BankCardPrintChoice& choice);

// Checks the choices and prints the giro slips or the summary sheet as one document; false when a
// check or the printer stopped it.
bool RunBankCardPrint(store::Session& session, BankCardPrintout kind, const BankCardPrintChoice& choice,
                      common::PrintJob& job, platform::Prompter& prompter, const BankPrintStamp& stamp);

} // namespace views
