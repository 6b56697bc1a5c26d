#pragma once
// The starter and cumulative-figures wizards' pages without a screen: what each page is filled with,
// what leaving one of its boxes takes or refuses, and what its options, Next, Back, Finish and Cancel do.
// A screen shows the texts, reads the boxes back and puts the focus where these say; messages go
// through the prompter. Texts are Windows-1252 bytes, as the boxes read, padding included.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "employees/CumulativeFigures.h"
#include "employees/CumulativeSteps.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Records.h"

namespace employees {

// What the wizard reaches beyond its working state: the employee screen's record, tax code box and
// Month 1 list, the data set and the prompter.
struct WizardSurroundings {
    const store::DataSet& Data;
    int Employee = 0;
    store::EmployeeRecord& Current; // the employee screen's record, which a Finish changes
    std::string EmergencyCode;
    std::string ScreenTaxCode; // the employee screen's tax code box, trimmed
    int ScreenMonth1 = 0;      // its Month 1 list's position
    platform::Prompter& Prompter;
};

// One opening of the wizard: its mode, the change wizard's option, and what the page last filled was
// filled with, so that Next keeps a figure whose box still shows it. Each press names the page it is
// made on, which may be one already left.
struct WizardRun {
    bool ChangeMode = false;
    int ChangeOption = 0; // chosen on the change wizard's first page when it shows
    NICLines LoadedNIC{};
    PayAndTaxToDate PayAndTax{};
    std::vector<std::string> LoadedTexts;
    store::TotalsRecord LoadedTotals = store::BlankTotals();
};

// Opening from the employee screen: the working copies rebuilt. The first page is FirstPage().
WizardRun OpenWizard(CumulativeWizardState& state, const store::EmployeeRecord& current, bool changeMode,
                     const std::string& screenTaxCode, int screenMonth1);
WizardPage FirstPage(const WizardRun& run);

// A page's boxes (0 the first), the option chosen (-1 none) and the Month 1 list's position (-1 where
// there is none): as a page is filled, or as Next and Finish read it.
struct PageBoxes {
    std::vector<std::string> Boxes;
    int Option = -1;
    int Month1 = -1;
};

// The page shown from now on, filled from the working state: box texts trimmed, amounts in ####0.00.
PageBoxes FillPage(WizardRun& run, CumulativeWizardState& state, WizardPage page);

// The totals pages' fields: the statutory payments (take-on page 3, change page 4) or the other totals.
struct TotalsField {
    double (*Get)(const store::TotalsRecord&);
    void (*Set)(store::TotalsRecord&, double);
};
const std::vector<TotalsField>& TotalsFieldsOf(WizardPage page);

// An option clicked on the page shown. A P46 statement gives the code and Month 1 choice the page's
// boxes then show.
std::optional<P46Choice> ChooseOption(WizardPage page, CumulativeWizardState& state, int option,
                                      const std::string& emergencyCode);
void ChooseMonth1(CumulativeWizardState& state, int position);

// The control a step's focus lands on, once the page shows whether its first box holds something.
enum class FocusControl { None, FirstBox, SecondBox, Next, Finish, Back };
FocusControl FocusOn(StepFocus focus, bool firstBoxGiven);

// ---- Leaving a box ----

// Where the focus went from the box.
enum class Towards { Elsewhere, CancelOrHelp, Back, Next, Option };

struct BoxLeaving {
    bool Taken = true;                // false: refused, the focus stays in the box
    bool Emptied = false;             // the box is emptied
    bool LineEmptied = false;         // a blank NI letter: the five amount boxes of its line are emptied
    std::optional<std::string> Shows; // the box's text from now on, none: as it stands
    bool Padded = true;               // Shows stands trimmed, to be padded in front to the box
};
// `boxes` are the page's boxes as they read when box `index` is left.
BoxLeaving LeaveBox(WizardPage page, CumulativeWizardState& state, WizardSurroundings& around,
                    const std::vector<std::string>& boxes, std::size_t index, Towards towards);

// ---- The buttons ----

struct NextPress {
    std::optional<WizardStep> Step;       // the page Next opens; none: the page stays
    int FocusBox = -1;                    // where the page stays: the box that takes the focus, -1 none
    std::optional<std::string> CodeShows; // the P46 page's code as its box shows it from now on
    bool CodeEmptied = false;             // the P46 page's code box emptied
};
// Data that cannot be read or written throws, with the page staying.
NextPress PressNext(WizardPage page, const WizardRun& run, CumulativeWizardState& state,
                    WizardSurroundings& around, const PageBoxes& read);

// The page Back opens; none on a first page, where Back acts as Cancel.
std::optional<WizardStep> PressBack(WizardPage page, WizardRun& run, CumulativeWizardState& state);

// Cancel, Escape, the close box and a first page's Back: true when the wizard closes; false after No,
// the page staying with the focus on its first box.
bool PressCancel(WizardPage page, const CumulativeWizardState& state, platform::Prompter& prompter);

struct FinishPress {
    bool Closes = false;                // false: the page stays
    int FocusBox = -1;                  // where the page stays: the box that takes the focus, -1 none
    bool HandsToScreen = false;         // the employee screen takes the working tax code and Month 1 choice
    bool Ticks = false;                 // the Cumulative Figures button is ticked
    bool PreviousPayTaxChanged = false; // the employee screen's Cancel then warns
};
// Data that cannot be written throws, with the page staying.
FinishPress PressFinish(WizardPage page, const WizardRun& run, CumulativeWizardState& state,
                        WizardSurroundings& around, const PageBoxes& read);

// The wizard's one end, however its last page goes: a restart not yet carried out is dropped.
void CloseWizard(CumulativeWizardState& state);

} // namespace employees
