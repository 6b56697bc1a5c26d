#pragma once
// The payrun of one month opened headless, as the payrun screen opens it, for the commands that work on
// one employee's adjustments.
#include <stdexcept>
#include <string>

#include "ToolCommands.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/TaxParameters.h"

namespace tools {

// The payrun of tax month M opened for every employee (the month's saved adjustments reused when there
// are any), with employee N as the current employee.
struct PayrunOfOneEmployee {
    store::Session& Session;
    payrun::PayrunState State;
    int Employee = 0;

    PayrunOfOneEmployee(store::Session& session, int employee, int period)
        : Session(session), Employee(employee) {
        if (employee < 1 || employee > store::MaxEmployees)
            throw std::runtime_error("the employee number must be 1..120");
        if (period < 1 || period > 12) throw std::runtime_error("the tax month must be 1..12");
        Session.Tax = store::ReadTaxParameters(session.Data);
        Session.Practice = tools::ReadPractice(session);
        payrun::PayrunChoice choice;
        choice.MonthEntry = period - 1;
        if (auto message =
                payrun::BuildPayrun(Session, State, choice, Session.Data.MonthAdjustmentsSaved(period)))
            throw std::runtime_error(message->Text);
        if (State.EmployeeListNumbers[static_cast<size_t>(employee)] == 0)
            throw std::runtime_error("employee " + std::to_string(employee) + " is not in the payrun");
        Session.CurrentEmployeeNumber = employee;
        Session.CurrentEmployee = Session.Data.ReadEmployeeRecord(employee, &Session.TaxCode);
    }
    store::TempAdjustmentRecord& Adjustment() {
        return Session.PayrunAdjustments[static_cast<size_t>(Employee)];
    }
    const payrun::StandingPaySnapshot& Standing() const {
        return State.Snapshot[static_cast<size_t>(Employee)];
    }
    int PayCategory() const { return State.EmployeePayCategory[static_cast<size_t>(Employee)]; }
    void Save() { payrun::SaveMonthAdjustments(Session.Data, State, Session.PayrunAdjustments); }
};

} // namespace tools
