/*
 * Runs one correction per call, chosen by the second word of the command, and prints its result or
 * refusal as JSON. The budget and nic corrections are handled first and ask for no password; the
 * removals and clears come after a login that also records in the session whether the manager's
 * password was typed. Numbers are checked before the correction routines get them, and a bad one
 * throws instead of printing a refusal. The exit code is 0 when done, 2 for wrong usage and 3 for
 * a refusal.
 */
#include "CorrectCommand.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ShownText.h"
#include "ToolCommands.h"
#include "common/NumberText.h"
#include "correction/NICCorrection.h"
#include "correction/PastMonthBudgets.h"
#include "correction/Removals.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

// Accepts a whole number from low to high, both included. Text with no digits leaves `end` at the
// start, and trailing characters leave it short of the terminator, so "" and "12x" both throw. A
// number too large for long comes back from strtol as the largest or smallest long, which the
// range check then refuses. With "13", 1, 12 and "the tax month" the message is "the tax month
// must be 1..12".
int WholeWithin(const std::string& s, int low, int high, const char* what) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end || v < low || v > high)
        throw std::runtime_error(std::string(what) + " must be " + std::to_string(low) + ".." +
                                 std::to_string(high));
    return static_cast<int>(v);
}

// Refuses only text that is not a number. The size of the percentages is looked at later, on the
// whole month, by BudgetPercentageAbove100.
double Percentage(const std::string& s) {
    const auto v = common::NumberOf(s);
    if (!v) throw std::runtime_error("not a percentage: " + s);
    return *v;
}

nlohmann::json ShownCorrection(const correction::Message& m) {
    return ShownMessage(m.Title, m.Text);
}

// Hands the code back so that a caller can print and return in one statement.
int PrintCorrection(nlohmann::json out, int code) {
    std::cout << out.dump(2) << "\n";
    return code;
}

// The payroll or the practice manager's password, checked against pass.dat, as the screens' login.
bool LogIn(store::Session& session, std::istream& in) {
    // One line is read, once, and compared with both stored passwords; a second read would take
    // the next line of input.
    const std::string typed = ReadPassword(in);
    session.Passwords = store::ReadPasswordFile(session.Data);
    const bool manager = store::VerifyPassword(typed, session.Passwords.PracticeManagerLine);
    // -1 stands for the manager's access and 0 for none. It is set before the result is known, so
    // a failed login also resets it to 0. The removals get this same session.
    session.PracticeManagerAccess = manager ? -1 : 0;
    return manager || store::VerifyPassword(typed, session.Passwords.PayrollLine);
}

int CorrectUsage() {
    std::cerr
        << "usage: payroll-tool [--data DIR] correct payslip MONTH EMPLOYEE | payrun MONTH | employee N |\n"
           "       clear-all | clear-scheduler | budget EMPLOYEE MONTH POST HEAD SALARY% NI% PENSION% |\n"
           "       nic EMPLOYEE MONTH...\n";
    return 2;
}

} // namespace

int RunCorrectCommand(store::Session& session, const std::vector<std::string>& args,
                      std::istream& passwordInput) {
    if (args.size() < 2) return CorrectUsage();
    const std::string& what = args[1];
    // Loaded before the branches because LoadBudgetMonth takes the practice settings.
    session.Practice = tools::ReadPractice(session);
    const store::DataSet& data = session.Data;

    if (what == "budget") {
        // Nine words: "correct", "budget" and the seven values.
        if (args.size() != 9) return CorrectUsage();
        const int employee = WholeWithin(args[2], 1, 120, "the employee");
        const int month = WholeWithin(args[3], 1, 12, "the tax month");
        const int post = WholeWithin(args[4], 1, 5, "the post");
        auto edited = correction::LoadBudgetMonth(data, session.Practice, employee, month);
        if (edited.Refusal) return PrintCorrection({{"refused", ShownCorrection(*edited.Refusal)}}, 3);
        // Posts count from 1 and rows from 0, so post 5 is row 4. `row` is a reference into
        // `edited`, which is how the values set below reach the save.
        auto& row = edited.Rows[static_cast<size_t>(post - 1)];
        if (!row.Shown) return PrintCorrection({{"refused", {{"text", "That post is not in use in the month."}}}}, 3);
        row.Head = WholeWithin(args[5], 0, 10, "the budget head");
        row.Salary = Percentage(args[6]);
        row.NI = Percentage(args[7]);
        row.Pension = Percentage(args[8]);
        nlohmann::json out;
        // Asked after the new percentages are in place, so it judges the month as it will be
        // saved. A total above 100 does not stop the save: the question is only reported, as one
        // answered Yes.
        if (correction::BudgetPercentageAbove100(edited))
            out["question"] = ShownCorrection(correction::BudgetPercentageQuestion()); // answered Yes
        correction::SaveBudgetSettings(data, employee, month, edited);
        out["saved"] = ShownCorrection(correction::BudgetSavedQuestion(edited.Name, month));
        return PrintCorrection(out, 0);
    }
    if (what == "nic") {
        if (args.size() < 3) return CorrectUsage();
        const int employee = WholeWithin(args[2], 1, 120, "the employee");
        std::vector<int> months;
        // The months are the words from the fourth on. With none given, the list goes empty to
        // NICRecalculationRefusal.
        for (size_t i = 3; i < args.size(); ++i)
            months.push_back(WholeWithin(args[i], 1, 12, "a tax month"));
        // The refusal is settled before RecalculateNIC is called, so a refused request
        // recalculates nothing.
        if (auto refusal = correction::NICRecalculationRefusal(data, employee, months))
            return PrintCorrection({{"refused", ShownCorrection(*refusal)}}, 3);
        const auto r = correction::RecalculateNIC(data, employee, months);
        return PrintCorrection({{"recalculated", r.Recalculated},
                      {"carriedForward", r.CarriedForward},
                      {"employeeNICBefore", r.EmployeeNICBefore},
                      {"employeeNICAfter", r.EmployeeNICAfter},
                      {"message", ShownCorrection(correction::NICRecalculatedMessage(r))}},
                     0);
    }

    // The removals and clears.
    if (!LogIn(session, passwordInput))
        return PrintCorrection({{"refused", {{"text", "The password is not the payroll or the practice manager's."}}}}, 3);
    // From here each command needs its exact number of words. One that does not fit falls through
    // to the usage at the end, after the password has been read.
    if (what == "payslip" && args.size() == 4) {
        const int month = WholeWithin(args[2], 1, 12, "the tax month");
        const int employee = WholeWithin(args[3], 1, 120, "the employee");
        // The name is read before the removal because the refusal below needs it.
        const std::string name = store::EmployeeFullName(data.ReadEmployeeRecord(employee));
        if (!correction::PayslipExists(data, employee, month))
            return PrintCorrection({{"refused", ShownCorrection(correction::NoPayslipMessage(name, month))}}, 3);
        const auto r = correction::RemovePayslip(session, employee, month);
        nlohmann::json out = {{"removed", {{"employee", employee}, {"month", month}}}};
        // The message is optional, so the key is left out when there is nothing to say.
        if (auto said = correction::PayslipRemovedMessage(r)) out["message"] = ShownCorrection(*said);
        return PrintCorrection(out, 0);
    }
    if (what == "payrun" && args.size() == 3) {
        // The month is checked while the argument is evaluated, so a bad one throws before
        // RemovePayrun starts.
        const auto r = correction::RemovePayrun(session, WholeWithin(args[2], 1, 12, "the tax month"));
        return PrintCorrection({{"lastPayrunPeriod", r.LastPayrunAfter},
                      {"message", ShownCorrection(correction::PayrunRemovedMessage(r))}},
                     0);
    }
    if (what == "employee" && args.size() == 3) {
        const int employee = WholeWithin(args[2], 1, 120, "the employee");
        // An unused record is refused here, before RemoveEmployee is called.
        if (!store::InUse(data.ReadEmployeeRecordRaw(employee).InUse))
            return PrintCorrection({{"refused", {{"text", "Employee " + args[2] + " is not in use."}}}}, 3);
        const auto r = correction::RemoveEmployee(session, employee);
        return PrintCorrection({{"deletedFiles", r.DeletedFiles},
                      {"keptDocuments", r.KeptDocuments},
                      {"message", ShownCorrection(correction::EmployeeRemovedMessage(r))}},
                     0);
    }
    // No question is asked before clearing. The exact count matters: "clear-all 5" gets the usage
    // and clears nothing.
    if (what == "clear-all" && args.size() == 2) {
        correction::ClearAllData(session);
        return PrintCorrection({{"cleared", "all payroll and scheduler data"}}, 0);
    }
    if (what == "clear-scheduler" && args.size() == 2) {
        correction::ClearSchedulerData(session);
        return PrintCorrection({{"cleared", "scheduler data"}}, 0);
    }
    return CorrectUsage();
}

} // namespace tools
