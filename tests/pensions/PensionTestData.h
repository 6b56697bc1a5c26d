#pragma once
// A practice held in memory for the pension report tests, and the texts a printout drew.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PrintJobDefaults.h"
#include "common/PrintPrimitives.h"
#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"
#include "platform/Prompter.h"
#include "platform/RecordingCanvas.h"
#include "store/TaxParameters.h"

struct TestPractice {
    std::map<int, store::EmployeeRecord> Employees;
    std::map<std::pair<int, int>, store::MonthlyRecord> Months;
    std::map<int, store::TotalsRecord> Totals;
    store::PracticeSettings Practice;
    const platform::Folder* Data = nullptr; // where a file written outside it has its temporary named

    pensions::PensionSource Source() const {
        pensions::PensionSource s;
        s.Employee = [this](int e) {
            auto it = Employees.find(e);
            return it == Employees.end() ? store::EmployeeRecord{} : it->second;
        };
        s.Monthly = [this](int e, int m) {
            auto it = Months.find({e, m});
            return it == Months.end() ? store::MonthlyRecord{} : it->second;
        };
        s.Totals = [this](int e, int) {
            auto it = Totals.find(e);
            return it == Totals.end() ? store::TotalsRecord{} : it->second;
        };
        s.Practice = Practice;
        s.Data = Data;
        return s;
    }

    // A full-time NHS member with a one-post salary; its months hold the given pensionable pay with
    // 6 % employee and 14 % employer contributions.
    store::EmployeeRecord& Member(int n, const std::string& forename, const std::string& surname) {
        auto& e = Employees[n];
        store::SetInUse(e.InUse, true);
        e.Forename.Set(forename);
        e.Surname.Set(surname);
        e.EmployeeType = 1;
        e.PensionScheme = 1;
        e.NHSContributionRate = 6;
        e.SuperannuationNumber.Set("1234567");
        e.ScottishEmploymentNumber.Set("1");
        e.NINumber.Set("AB123456C");
        e.NICategory = 1;
        e.DateOfBirth.Set("01/02/1970");
        store::SetInUse(e.Posts[0].InUse, true);
        e.Posts[0].MonthlySalary = 1500;
        return e;
    }
    store::MonthlyRecord& Paid(int n, int month, float pay) {
        auto& m = Months[{n, month}];
        store::SetInUse(m.InUse, true);
        m.PayCategory = 1;
        m.PensionScheme = 1;
        m.NIablePay = pay;
        m.EmployeePensionablePay = pay;
        m.EmployerPensionablePay = pay;
        m.EmployeePension = pay * 0.06f;
        m.EmployerPension = pay * 0.14f;
        store::SetInUse(m.PostInUse[0], true);
        m.PostSalary[0] = pay;
        return m;
    }
};

// A print job on a recording printer with a fixed time stamp.
struct RecordedPrint {
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    pensions::PrintStamp Stamp{"01/05/2007", "9:30 AM"};

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : Canvas.CallsOf(platform::PrintCall::Kind::Text))
            out.push_back(c.Text);
        return out;
    }
    bool Printed(const std::string& text) const {
        const auto t = Texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    int Count(const std::string& text) const {
        const auto t = Texts();
        return static_cast<int>(std::count(t.begin(), t.end(), text));
    }
    // Pages drawn: one more than the page breaks.
    int Pages() const {
        return 1 + static_cast<int>(Canvas.CallsOf(platform::PrintCall::Kind::NewPage).size());
    }
    // The texts of page p (1-based).
    std::vector<std::string> PageTexts(int page) const {
        std::vector<std::string> out;
        int current = 1;
        for (const auto& c : Canvas.Calls()) {
            if (c.What == platform::PrintCall::Kind::NewPage) ++current;
            if (c.What == platform::PrintCall::Kind::Text && current == page) out.push_back(c.Text);
        }
        return out;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The lines of a dump file, without their CR LF ends.
inline std::vector<std::string> DumpLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The year's tax parameters with NI compensation on statutory pay at 4.5 %.
inline store::TaxParameters CompensationTax() {
    auto tax = store::DefaultTaxParameters(true);
    tax.SMPCompensationPercent = 4.5f;
    return tax;
}
