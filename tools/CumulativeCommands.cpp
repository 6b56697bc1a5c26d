// payroll-tool cumulative: the cumulative figures wizard run headless on one employee, step by step as a
// clerk takes it, through the rules its pages follow; then, with --save, the employee saved as the
// employee screen's OK saves it.
#include <iostream>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "AnsweringPrompter.h"
#include "ToolCommands.h"
#include "employees/CumulativePages.h"
#include "employees/EmployeeDetails.h"
#include "platform/TextEncoding.h"
#include "store/DataSet.h"
#include "store/FixedText.h"

namespace tools {

namespace {

// Thrown as the exception text for wrong arguments and for a step word that is not known.
constexpr const char* CumulativeUsage =
    "usage: cumulative N [--new] [--answer yes|no] [--save] STEP...\n"
    "  STEP: choose K | month1 0|1 | type B TEXT | next | back | finish | cancel";

std::string Utf8(const std::string& bytes) {
    return platform::Cp1252ToUtf8(bytes);
}

// The wizard as the employee screen opened it: the page shown and its boxes as they read.
struct HeadlessWizard {
    // OpenWizard fills the state and returns the run; the page rules are then given both at Next,
    // Back and Finish.
    employees::CumulativeWizardState State;
    employees::WizardRun Run;
    // Refers to the surroundings owned by RunCumulative. Finish writes the tax code and month 1
    // basis into them, and RunCumulative reads them back for the save and the report. A reference
    // member must be bound when the wizard is created.
    employees::WizardSurroundings& Around;
    std::optional<employees::WizardPage> Page; // none once closed
    employees::PageBoxes Shown;
    bool Ticked = false, PreviousPayTaxChanged = false;

    // Replaces all the boxes with what FillPage gives for the page, so typed text that was not
    // taken into the run or the state is lost here.
    void Show(employees::WizardPage page) {
        Page = page;
        Shown = employees::FillPage(Run, State, page);
    }
    // `Shown` keeps the boxes of the last page, so anyone reading it has to look at `Page` first.
    void Close() {
        employees::CloseWizard(State);
        Page.reset();
    }
    // Boxes count from 0. The negative test comes first because the cast would turn -1 into a huge
    // number.
    std::size_t Box(const std::string& index) const {
        const int b = WholeArgument(index);
        if (b < 0 || static_cast<std::size_t>(b) >= Shown.Boxes.size())
            throw std::runtime_error("the page has no box " + index);
        return static_cast<std::size_t>(b);
    }

    // One step; false where the page refused it and stays.
    bool Take(const std::vector<std::string>& args, std::size_t& i) {
        using namespace employees;
        // Bound to the word itself, so it still names the step after value() has moved `i`.
        const std::string& step = args[i];
        // Moves the caller's `i` on to the value, which is how RunCumulative's loop skips the
        // words a step has used.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(step + " needs a value");
            return args[++i];
        };
        // A step after the wizard has closed throws and ends the command, unlike a refused step,
        // which is reported in the JSON.
        if (!Page) throw std::runtime_error("the wizard is closed: " + step + " has no page");
        const WizardPage page = *Page;
        if (step == "choose") {
            const int option = WholeArgument(value());
            Shown.Option = option;
            // Only some choices bring a tax code with them; for the others the boxes stay as they
            // are. at(0) throws on a page without boxes.
            if (const auto c = ChooseOption(page, State, option, Around.EmergencyCode)) {
                Shown.Boxes.at(0) = c->TaxCode;
                Shown.Month1 = c->Month1;
            }
            return true;
        }
        if (step == "month1") {
            // Any number other than 0 counts as ticked.
            Shown.Month1 = WholeArgument(value()) == 0 ? 0 : 1;
            ChooseMonth1(State, Shown.Month1);
            return true;
        }
        if (step == "type") {
            // The box and its text are read in separate statements because each value() call takes
            // the next word.
            const std::size_t b = Box(value());
            Shown.Boxes[b] = platform::Utf8ToCp1252(value());
            // Left by Enter: for the next box, from the last for Next (Finish on the previous pay and tax
            // page).
            const bool last = b + 1 == Shown.Boxes.size() && page != WizardPage::ChangePrevious;
            // On a page of three boxes, box 2 leaves towards Next and boxes 0 and 1 towards
            // Elsewhere. On the ChangePrevious page even the last box leaves towards Elsewhere.
            const BoxLeaving left =
                LeaveBox(page, State, Around, Shown.Boxes, b, last ? Towards::Next : Towards::Elsewhere);
            // The order matters: a box is emptied first and then given the text LeaveBox wants
            // shown, so that text wins when both are set.
            if (left.Emptied) Shown.Boxes[b].clear();
            // Clears the five boxes after this one. They are indexed without a check, so
            // LineEmptied may only come back for a box with five more behind it.
            if (left.LineEmptied)
                for (std::size_t k = 1; k < 6; ++k)
                    Shown.Boxes[b + k].clear();
            if (left.Shows) Shown.Boxes[b] = *left.Shows;
            // The changes to the boxes are kept even when the box is refused, so the report shows
            // the page as the refusal left it.
            return left.Taken;
        }
        if (step == "next") {
            // The code box is updated before the step is looked at, because a refused Next can
            // also change what it shows.
            const NextPress press = PressNext(page, Run, State, Around, Shown);
            if (press.CodeEmptied) Shown.Boxes[0].clear();
            if (press.CodeShows) Shown.Boxes[0] = *press.CodeShows;
            if (!press.Step) return false;
            Show(press.Step->To);
            return true;
        }
        if (step == "back") {
            // Without a page to go back to, Back is handled as Cancel, including any question that
            // asks.
            if (const auto to = PressBack(page, Run, State)) {
                Show(to->To);
                return true;
            }
            return Cancel(page); // a first page's Back
        }
        if (step == "cancel") return Cancel(page);
        if (step == "finish") {
            const FinishPress press = PressFinish(page, Run, State, Around, Shown);
            if (!press.Closes) return false;
            // The code and month 1 basis are taken from the state before Close passes it to
            // CloseWizard. Without this hand-over the employee screen keeps its values from when
            // the wizard opened, and a later save writes those.
            if (press.HandsToScreen) {
                Around.ScreenTaxCode = store::Trim(State.WizardTaxCode);
                Around.ScreenMonth1 = State.WizardMonth1;
            }
            Ticked = Ticked || press.Ticks;
            PreviousPayTaxChanged = PreviousPayTaxChanged || press.PreviousPayTaxChanged;
            Close();
            return true;
        }
        throw std::runtime_error(CumulativeUsage);
    }
    // Any question goes through the prompter, so --answer decides it. When PressCancel returns
    // false the page stays open and the step counts as refused.
    bool Cancel(employees::WizardPage page) {
        if (!employees::PressCancel(page, State, Around.Prompter)) return false;
        Close();
        return true;
    }
};

int RunCumulative(store::Session& session, const std::vector<std::string>& args) {
    bool changeMode = true, yes = true, save = false;
    std::vector<std::string> steps;
    std::optional<int> employee;
    // The command is a single word, so its arguments start at 1. Options are picked out wherever
    // they stand; the first other word is the employee number and the rest are the steps, in
    // order.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--new") {
            changeMode = false;
        } else if (args[i] == "--save") {
            save = true;
        } else if (args[i] == "--answer" && i + 1 < args.size()) {
            const std::string v = args[++i];
            if (v != "yes" && v != "no") throw std::runtime_error(CumulativeUsage);
            yes = v == "yes";
        } else if (!employee) {
            employee = WholeArgument(args[i]);
        } else {
            steps.push_back(args[i]);
        }
    }
    if (!employee) throw std::runtime_error(CumulativeUsage);
    if (*employee < 1 || *employee > store::MaxEmployees)
        throw std::runtime_error("no employee " + std::to_string(*employee));
    store::DataSet& data = session.Data;
    store::EmployeeRecord current = data.ReadEmployeeRecord(*employee);
    if (!store::InUse(current.InUse))
        throw std::runtime_error("employee " + std::to_string(*employee) + " is not on file");
    // Read before the surroundings are built, since they take the emergency tax code from it.
    session.Tax = store::ReadTaxParameters(data);

    AnsweringPrompter prompter(yes);
    // The tax code and month 1 basis start as the record has them; any Week1Month1 other than 1
    // counts as 0.
    employees::WizardSurroundings around{data,
                                         *employee,
                                         current,
                                         session.Tax.EmergencyTaxCode,
                                         current.TaxCode.Trimmed(),
                                         current.Week1Month1 == 1 ? 1 : 0,
                                         prompter};
    HeadlessWizard wizard{.Around = around};
    // Must come before Show, which fills the page from the run and the state set up here.
    wizard.Run =
        employees::OpenWizard(wizard.State, current, changeMode, around.ScreenTaxCode, around.ScreenMonth1);
    wizard.Show(employees::FirstPage(wizard.Run));

    std::optional<std::size_t> stopped;
    for (std::size_t i = 0; i < steps.size() && !stopped; ++i) {
        // Take moves `i` to the last word it used, so the start of the step is kept for the
        // report. With "type 0 500 next", `i` goes from 0 to 2 and the loop carries on at "next";
        // were the typing refused, stoppedAt would be "type" and not "500".
        const std::size_t at = i;
        if (!wizard.Take(steps, i)) stopped = at;
    }

    bool saved = false;
    // Saves only when each step was taken and the wizard has closed. Cancel closes it too, and the
    // screen's code and basis are then the ones it opened with.
    if (save && !stopped && !wizard.Page) {
        // Starts from the record, so the save changes only the two values set below among the
        // boxes.
        employees::EmployeeDetailsBoxes boxes = employees::BoxesFromRecord(current);
        boxes.TaxCode = around.ScreenTaxCode;
        boxes.Week1Month1 = around.ScreenMonth1 == 1;
        employees::SaveContext context{data, *employee, current, employees::BankDetailsKept(current)};
        saved = employees::SaveEmployeeDetails(boxes, context, prompter).Saved;
        // The totals wait for the employee's own save: if that is refused, they are not written.
        if (saved) employees::WritePendingTotals(wizard.State, data, *employee);
    }

    nlohmann::json boxes = nlohmann::json::array();
    for (const std::string& b : wizard.Shown.Boxes)
        boxes.push_back(Utf8(b));
    const auto& s = wizard.State;
    // Once the wizard has closed, "page" is null and "boxes" is empty, although the last page's
    // boxes are still held.
    nlohmann::json out{
        {"employee", *employee},
        {"page", wizard.Page ? nlohmann::json(employees::PageName(*wizard.Page)) : nlohmann::json(nullptr)},
        {"boxes", wizard.Page ? boxes : nlohmann::json::array()},
        {"stoppedAt", stopped ? nlohmann::json(steps[*stopped]) : nlohmann::json(nullptr)},
        {"messages", prompter.Shown},
        {"working",
         {{"taxCode", Utf8(store::Trim(s.WizardTaxCode))},
          {"month1", s.WizardMonth1 == 1},
          {"period", s.CurrentTaxPeriod},
          {"figuresChanged", s.CumulativeFiguresChanged == -1}}},
        {"employeeScreen",
         {{"taxCode", Utf8(around.ScreenTaxCode)},
          {"month1", around.ScreenMonth1 == 1},
          {"ticked", wizard.Ticked},
          {"previousPayTaxChanged", wizard.PreviousPayTaxChanged},
          {"previousPay", static_cast<double>(current.PreviousEmploymentPay)},
          {"previousTax", static_cast<double>(current.PreviousEmploymentTax)}}},
        {"saved", saved}};
    std::cout << out.dump(2) << "\n";
    // Exits with 1 when a step was refused, or when --save was given and nothing was saved, as
    // happens if the steps leave the wizard open. Without --save, an open wizard whose steps were
    // all taken exits with 0.
    return stopped || (save && !saved) ? 1 : 0;
}

const RegisteredCommand cumulative(
    "", "cumulative", &RunCumulative,
    "  cumulative N [--new] [--answer yes|no] [--save] STEP...\n"
    "                        the Cumulative Figures wizard on employee N as the employee screen opens\n"
    "                        it (the change wizard; --new the new-employee wizard), each STEP as a\n"
    "                        clerk takes it: choose K (an option), month1 0|1, type B TEXT (box B\n"
    "                        typed and left by Enter), next, back, finish, cancel; questions answered\n"
    "                        as --answer says; stops at a step the page refuses; totals are written\n"
    "                        by Finish as the wizard writes them; --save then saves the employee as\n"
    "                        the employee screen's OK does\n");

} // namespace

} // namespace tools
