#pragma once
// A practice at the end of its year: months calculated, a stayer and a leaver with photographs and
// letters (one numbered beyond 1200), holiday bookings, accounts-link entries and a payslip message,
// the pictures of the old year's program and a stand-in program and help page.
#include <filesystem>
#include <map>
#include <string>

#include "LockedFolder.h"
#include "correction/CorrectionFixture.h"
#include "endofyear/YearTransfer.h"
#include "platform/Prompter.h"
#include "store/DataSetLock.h"
#include "store/RecordFile.h"
#include "store/TemporaryFiles.h"

namespace endofyear_test {

namespace fs = std::filesystem;

struct Year : correction_test::Practice {
    TempFolder ProgramFolder;
    endofyear::ProgramFiles Program{ProgramFolder / "payroll", ProgramFolder / "help"};

    explicit Year(int months = 2, bool prepare = true) {
        ProgramFolder.Write("payroll", "#!/bin/sh\n");
        ProgramFolder.Write("help/EndofYear_MainFrm.html", "<p>help</p>");
        ProgramFolder.Write("help/cmake_install.cmake", "# what built the help"); // stays behind
        if (months > 0) RunMonths(1, months);
        if (prepare) Prepare();
    }

    void Prepare() {
        auto& f = P.Folder;
        for (const char* name : {"NewBmp.bmp", "giro.bmp", "gyclouds.bmp", "userdef.dat"})
            f.Write(name, std::string("picture ") + name);
        f.Write("photographs/photo001.jpg", "stayer's face");
        f.Write("photographs/photo002.jpg", "leaver's face");
        f.Write("let/L0001.doc", "stayer's letter");
        f.Write("let/L0002.doc", "leaver's letter");
        f.Write("let/L1500.doc", "leaver's appraisal");
        f.Write("let/DoNotDelete.doc", "template");

        auto nurse = Data.ReadEmployeeRecordRaw(1);
        nurse.Week1Month1 = 1;
        nurse.PreviousEmploymentPay = 1000;
        nurse.PreviousEmploymentTax = 150;
        store::SetInUse(nurse.AttachedDocuments[0].InUse, true);
        nurse.AttachedDocuments[0].Path.Set(".\\let\\L0001.doc");
        WriteRaw(1, nurse);
        auto clerk = Data.ReadEmployeeRecordRaw(2);
        clerk.LeavingDate.Set("31/03/2008");
        store::SetInUse(clerk.AttachedDocuments[0].InUse, true);
        clerk.AttachedDocuments[0].Path.Set(".\\let\\L0002.doc");
        store::SetInUse(clerk.Appraisals[0].InUse, true);
        clerk.Appraisals[0].DocumentPath.Set("./LET/L1500.doc");
        WriteRaw(2, clerk);
        auto registrar = Data.ReadEmployeeRecordRaw(4);
        registrar.Week1Month1 = 2;
        WriteRaw(4, registrar);

        store::ScheduleBreakRecord booking;
        store::SetInUse(booking.InUse, true);
        booking.Start = 100;
        booking.End = 101;
        Data.WriteScheduleBreak(1, booking);    // the stayer's
        Data.WriteScheduleBreak(51, booking);   // the leaver's, this year
        Data.WriteScheduleBreak(6021, booking); // and next year
        store::AccountsLinkRecord link;
        link.InUse[0] = static_cast<char>(100);
        Data.WriteAccountsLinkRecord(8, link);
        Data.WriteAccountsLinkRecord(9, link);

        Session.Practice.PayslipMessages[1][1] = "Happy new year";
        Session.Practice.BackgroundOption = 3;
        Session.Practice.BackgroundValue = "255";
        store::WritePracticeSettings(OpenDataSet(P.Folder.Path), Session.Practice);
        Session.Passwords = store::MakePasswordFile("clerk", "boss");
        store::WritePasswordFile(OpenDataSet(P.Folder.Path), Session.Passwords);
    }

    void WriteRaw(int e, const store::EmployeeRecord& r) const {
        Data.Records("Employee.p07", store::EmployeeRecordLength).Write(e, r);
    }

    // The run the facilities screen makes; the prompter answers what the test queued, else the default.
    endofyear::TransferResult Transfer(platform::Prompter& prompter, bool access = true) {
        endofyear::TransferRun run{Session, prompter};
        run.ConfirmAccess = [access] { return access; };
        run.Program = Program;
        run.Today = "07/04/2008";
        return endofyear::RunYearTransfer(run);
    }

    // Every file below the data folder by its relative path: the data set alone, or only what lies in
    // the copies of the old year. The lock file and the journal of temporary files, which name what the
    // next start clears, are the program's bookkeeping, not data.
    std::map<std::string, std::string> Files(bool copies = false) const {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(P.Folder.Path)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), P.Folder.Path).generic_string();
            if (rel == store::DataSetLockFileName || rel == store::TemporaryFilesJournalName) continue;
            if ((rel.rfind(endofyear::OldYearFolderName(), 0) == 0) != copies) continue;
            out[rel] = P.Folder.Read(rel);
        }
        return out;
    }
    // Puts a set of files back into a fresh practice (its own files not named there removed).
    void Put(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : Files())
            if (!files.count(name)) fs::remove(P.Folder / name);
        for (const auto& [name, bytes] : files)
            P.Folder.Write(name, bytes);
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(P.Folder.Path)).Settings;
        Session.Passwords = store::ReadPasswordFile(OpenDataSet(P.Folder.Path));
    }
};

// OK to the copy, Yes to both confirmations.
inline void AgreeToAll(platform::ScriptedPrompter& p) {
    p.QueueAnswer(platform::Answer::Ok);
    p.QueueAnswer(platform::Answer::Yes);
    p.QueueAnswer(platform::Answer::Yes);
}

inline std::vector<std::string> Titles(const platform::ScriptedPrompter& p) {
    std::vector<std::string> out;
    for (const auto& s : p.History())
        out.push_back(s.Title);
    return out;
}

} // namespace endofyear_test
