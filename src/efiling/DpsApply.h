#pragma once
// Applying a coding or student loan notice to the employee with its NI number, with the questions
// asked first, and the texts of the outcome screens. The employee record is written first, then the
// notice's applied date.
#include <filesystem>
#include <string>

#include "common/Dates.h"
#include "efiling/DpsMessageStore.h"
#include "efiling/DpsNoticePages.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace efiling {

struct EmployeeSearch {
    int EmployeeNumber = 0;
    bool Found = false;          // an employee without a leaving date
    bool HasLeavingDate = false; // only leavers matched (the last one is named)
};
// Partners and free slots are never matched; an employee still employed wins over leavers.
EmployeeSearch FindEmployeeByNINumber(const store::DataSet& data, const std::string& niNumber);

// 1 tax code, 3 student loan start, 4 student loan stop (applied); on failure 1 or 3 no employee,
// 2 or 4 only leavers, 5 the notice's tax code was not accepted.
struct DPSApplyResult {
    bool Asked = false;     // the apply went as far as an outcome
    bool Succeeded = false; // the employee record was written
    int Outcome = 0;
    int EmployeeNumber = 0;
    store::EmployeeRecord Employee; // as written
};

// `position` is the notice's place in `list`. Every question answered No or Cancel writes nothing.
DPSApplyResult ApplyDPSNotice(const store::DataSet& data, const store::PracticeSettings& practice,
                              DPSMessageList& list, size_t position, const DPSNoticeDetails& details,
                              const common::Date& today, platform::Prompter& prompter);

// The success screen's three labels and the failure screen's caption and text.
struct DPSOutcomeTexts {
    std::string Caption;
    std::string First;
    std::string Second;
    std::string Third;
};
DPSOutcomeTexts DPSSuccessTexts(int outcome, const DPSNoticeDetails& details,
                                const store::EmployeeRecord& employee);
DPSOutcomeTexts DPSFailureTexts(int outcome, const DPSNoticeDetails& details);

// Sets the read date of an examined notice (a coding or student loan notice keeps its first one) and
// writes the store.
void MarkDPSMessageRead(const store::DataSet& data, DPSMessageList& list, size_t position,
                        const common::Date& today);
// Frees every notice and sets the marks to 0: the store first, then the settings.
void DeleteAllDPSMessages(const store::DataSet& data, DPSMessageList& list,
                          store::PracticeSettings& practice);

} // namespace efiling
