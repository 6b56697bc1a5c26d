// Every file of a year-end data set made unreadable (every read failing as on a failing disc), in turn
// and all at once, against every command of payroll-tool: a file that could not be read is never
// written over, nothing is written that the command would not write without the fault, and a command
// that cannot do its work says so, naming the file. The commands and the ways to run them come from
// the tool (payroll-tool --commands), the files from the data set's folder, so that a new command or a
// new file is tried without an edit here.
//
// Each command is run once without a fault first, recording the files it reads; it is then run with
// each of those files unreadable (a command that never reads a file behaves the same whether it can be
// read or not) and with every file unreadable at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "../efiling/GatewayPracticeDetails.h"
#include "../endofyear/YearFixture.h"
#include "TempFolder.h"
#include "efiling/P38AEntries.h"
#include "standin/StandInGateway.h"
#include "store/DataSetLock.h"
#include "store/TemporaryFiles.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>; // relative path -> bytes

constexpr const char* DataFolderName = "payroll";
constexpr const char* ManagerPassword = "boss";
constexpr const char* PayrollPassword = "clerk";

// In one piece: the set is read whole after each of a thousand runs.
std::string ReadBytes(const fs::path& p) {
    return TempFolder::BytesOf(p);
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The program's own bookkeeping (who holds the folder, what the next start clears), not data.
bool Bookkeeping(const std::string& rel) {
    const std::string name = fs::path(rel).filename().string();
    return name == store::DataSetLockFileName || name == store::TemporaryFilesJournalName;
}

// Every file below root, by its path relative to root.
Files Snapshot(const fs::path& root) {
    Files out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (!Bookkeeping(rel)) out[rel] = ReadBytes(entry.path());
    }
    return out;
}

std::string Inflated(const std::string& packed) {
    std::string out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return packed;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    char buf[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? out : packed;
}

// A PDF is compared by what its streams hold (pages, fonts, pictures), in any order: two printings of
// the same pages may number and place their objects differently.
std::string Normal(const std::string& rel, const std::string& bytes) {
    if (rel.size() < 4 || rel.substr(rel.size() - 4) != ".pdf") return bytes;
    std::vector<std::string> streams;
    for (auto at = bytes.find("stream\n"); at != std::string::npos; at = bytes.find("stream\n", at + 1)) {
        if (at >= 3 && bytes.compare(at - 3, 3, "end") == 0) continue;
        const auto end = bytes.find("endstream", at);
        if (end == std::string::npos) break;
        streams.push_back(Inflated(bytes.substr(at + 7, end - at - 7)));
        at = end;
    }
    std::sort(streams.begin(), streams.end());
    std::string out;
    for (const auto& s : streams)
        out += s + "\n--\n";
    return out;
}

struct Sample {
    std::string Command;
    std::vector<std::string> Args; // with {NAME}s
    std::string Stdin;
    bool Gateway = false;
    std::string Text() const {
        std::string t;
        for (const auto& a : Args)
            t += (t.empty() ? "" : " ") + a;
        return t;
    }
};

struct ToolRun {
    int Exit = -1;
    std::string Output;
    Files After;
    std::set<std::string> Read; // data-folder files read, relative to root
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string w; s >> w;)
        out.push_back(w);
    return out;
}

std::string Replace(std::string s, const std::string& what, const std::string& with) {
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

class Sweep : public ::testing::Test {
  protected:
    TempFolder Work;                // every run's copy, and the base set unless it is shared
    fs::path Base = Work / "base";  // the root: the data folder and its neighbours
    fs::path Certs = Work / "certs";
    std::vector<std::string> SetFiles; // the data set's files, relative to the root
    Files Before;                      // the whole root before any run
    std::atomic<int> Runs{0};
    // Every run's clock starts at this moment, so that printouts and archives are stamped alike.
    long long Clock = 0;

    fs::path Data(const fs::path& root) const { return root / DataFolderName; }

    // Runs one sample in root, with the files named (relative to root) unreadable.
    ToolRun RunSample(const Sample& s, const fs::path& root, const std::vector<std::string>& unreadable,
                  bool logReads) {
        ++Runs;
        std::unique_ptr<standin::StandInGateway> gateway;
        if (s.Gateway) {
            standin::Scenario scenario;
            scenario.FirstIsFinal = true;
            scenario.MaxSeconds = 120;
            gateway = std::make_unique<standin::StandInGateway>(scenario, Certs);
            gateway->Start();
        }
        std::string command = "cd " + Quoted(Data(root).string()) + " && env";
        command += " PAYROLL_FLOPPY_DRIVE=" + Quoted((root / "floppy").string());
        command += " XDG_CONFIG_HOME=" + Quoted((root / "config").string());
        command += " LD_PRELOAD=" + Quoted(READ_FAILURE_PRELOAD);
        if (Clock) command += " PAYROLL_TEST_CLOCK=" + std::to_string(Clock);
        if (!unreadable.empty()) {
            std::string list;
            for (const auto& f : unreadable)
                list += (list.empty() ? "" : ":") + (root / f).string();
            command += " PAYROLL_TEST_UNREADABLE=" + Quoted(list);
        }
        const fs::path log = Work / ("reads-" + root.filename().string());
        if (logReads) command += " PAYROLL_TEST_READ_LOG=" + Quoted(log.string());
        command += " " + Quoted(PAYROLL_TOOL) + " --data " + Quoted(Data(root).string());
        for (const auto& a : s.Args) {
            std::string w = Replace(a, "{ROOT}", root.string());
            w = Replace(w, "{OUT}", (root / "out").string());
            w = Replace(w, "{IN}", (root / "in").string());
            w = Replace(w, "{CA}", (Certs / "cert.pem").string());
            if (gateway) w = Replace(w, "{GATEWAY}", gateway->Url());
            command += " " + Quoted(w);
        }
        std::string typed = Replace(s.Stdin, "{MANAGER_PASSWORD}", ManagerPassword);
        typed = Replace(typed, "{PAYROLL_PASSWORD}", PayrollPassword);
        command += " < " + Quoted((Work / ("stdin-" + root.filename().string())).string()) + " 2>&1";
        WriteBytes(Work / ("stdin-" + root.filename().string()), typed + "\n");

        ToolRun run;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buf[4096];
            while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
                run.Output.append(buf, n);
            const int status = ::pclose(pipe);
            run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (gateway) {
            gateway->Stop();
            run.Output = Replace(run.Output, gateway->Url(), "{GATEWAY}");
        }
        run.Output = Replace(run.Output, root.string(), "{ROOT}");
        run.After = Snapshot(root);
        if (logReads) {
            std::stringstream lines(ReadBytes(log));
            const std::string data = Data(root).string() + "/";
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(data, 0) == 0) run.Read.insert(std::string(DataFolderName) + "/" + line.substr(data.size()));
            fs::remove(log);
        }
        return run;
    }

    fs::path Copy(const std::string& name) {
        const fs::path root = Work / name;
        fs::remove_all(root);
        fs::copy(Base, root, fs::copy_options::recursive);
        return root;
    }

    ToolRun RunInCopy(const Sample& s, const std::string& name, const std::vector<std::string>& unreadable,
                  bool logReads) {
        const fs::path root = Copy(name);
        ToolRun r = RunSample(s, root, unreadable, logReads);
        fs::remove_all(root);
        return r;
    }

    // Runs the base set's own commands (the year's filing, the backups) straight in the base.
    ToolRun InBase(const std::string& args, const std::string& stdinText = "",
               const standin::Scenario* scenario = nullptr) {
        Sample s{"", Words(args), stdinText, args.find("{GATEWAY}") != std::string::npos};
        if (!scenario) return RunSample(s, Base, {}, false);
        standin::StandInGateway gateway(*scenario, Certs);
        gateway.Start();
        for (auto& a : s.Args)
            a = Replace(a, "{GATEWAY}", gateway.Url());
        s.Gateway = false;
        ToolRun r = RunSample(s, Base, {}, false);
        gateway.Stop();
        return r;
    }

    // A practice at the end of its year, its return rejected once and then accepted and amended, a P38A
    // sent, photographs and documents kept, backed up to floppy, a site and a CD image.
    void MakeYearEndSet() {
        endofyear_test::Year year(0, false);
        KeepNurseAndClerk(year.Data);
        for (int n : {1, 2}) { // paid by bank transfer
            auto r = year.Data.ReadEmployeeRecordRaw(n);
            store::SetInUse(r.BankDetailsPresent, true);
            r.BankName.Set("Town Bank");
            r.SortCode.Set("309634");
            r.AccountNumber.Set(n == 1 ? "12345678" : "87654321");
            year.WriteRaw(n, r);
        }
        year.RunMonths(1, 12);
        year.Prepare();
        WriteGatewayPracticeDetails(year.P.Folder.Path, "Hill Surgery");
        {
            auto practice = store::ReadPracticeSettings(OpenDataSet(year.P.Folder.Path)).Settings;
            practice.BankName = "Town Bank";
            practice.BankSortCode = "309634";
            practice.BankAccountNumber = "11112222";
            store::WritePracticeSettings(OpenDataSet(year.P.Folder.Path), practice);
        }
        efiling::P38AEntryList list;
        auto& e = list.Entries[static_cast<std::size_t>(++list.Count)];
        e.Title.Set("Mrs");
        e.Forenames.Set("Mary");
        e.Surname.Set("Mop");
        e.Address1.Set("1 Lane");
        e.WorkType.Set("Cleaner");
        e.Pay = 400;
        e.Section.Set("B");
        efiling::WriteP38AEntryList(year.Data, list);
        fs::create_directories(Base);
        fs::copy(year.P.Folder.Path, Data(Base), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(Data(Base)))
            if (entry.is_regular_file() && Bookkeeping(entry.path().string())) fs::remove(entry.path());
        standin::MakeCertificate(Certs);

        // A small picture (PPM) to take as a photograph, the program and its help for the year's transfer.
        std::string picture = "P6\n2 2\n255\n";
        picture += std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
        WriteBytes(Base / "in" / "photo.jpg", picture);
        WriteBytes(Base / "in" / "payroll", "#!/bin/sh\n");
        WriteBytes(Base / "in" / "help" / "index.html", "<p>help</p>");
        WriteBytes(Base / "in" / "response.xml",
                   "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Body>"
                   "<ErrorResponse xmlns=\"http://www.govtalk.gov.uk/CM/errorresponse\"><Application>"
                   "<MessageCount>1</MessageCount></Application><Error><RaisedBy>Department</RaisedBy>"
                   "<Number>3001</Number><Type>business</Type><Text>The NI number is not valid</Text>"
                   "<Location>P14</Location></Error></ErrorResponse></Body></GovTalkMessage>");
        fs::create_directories(Base / "out");
        fs::create_directories(Base / "floppy");
        fs::create_directories(Base / "accounts");
        fs::create_directories(Base / "site");

        auto expect = [](const ToolRun& r, const std::string& what) {
            EXPECT_EQ(r.Exit, 0) << what << "\n" << r.Output;
        };
        expect(InBase("photo 1 --from {IN}/photo.jpg"), "photo 1");
        expect(InBase("photo 2 --from {IN}/photo.jpg"), "photo 2");
        expect(InBase("document create 1 documents 1 --answer yes"), "document");
        expect(InBase("alerts add employee 1 --next 01/06/2008 --text Check --answer yes"), "alert");
        expect(InBase("scheduler add 1 10/04/2007 11/04/2007"), "scheduler");
        const std::string answers = " --today 01/05/2008 --checklist NNNN --p38a-due no --p11d-due no "
                                    "--advances 0,0 --incentive 1 --paid 1000 --accept-imbalance";
        standin::Scenario rejected;
        rejected.FirstIsFinal = true;
        rejected.Final = "error";
        rejected.Errors = {{3001, "P14", "The NI number is not valid"}};
        InBase("eoy submit --endpoint {GATEWAY} --ca {CA}" + answers, "", &rejected);
        standin::Scenario accepted;
        accepted.FirstIsFinal = true;
        expect(InBase("eoy submit --endpoint {GATEWAY} --ca {CA}" + answers, "", &accepted), "submit");
        { // the nurse's pay changes after the return was accepted
            const store::DataSet data = OpenDataSet(Data(Base));
            store::TotalsRecord t = data.ReadEmployeeTotals(1, 12);
            t.TaxablePayToDate += 100;
            data.WriteEmployeeTotals(1, 12, t);
        }
        expect(InBase("eoy amend --endpoint {GATEWAY} --ca {CA} --today 01/05/2008 --accept-imbalance", "",
                      &accepted),
               "amend");
        expect(InBase("eoy p38a --endpoint {GATEWAY} --ca {CA}", "", &accepted), "p38a");
        expect(InBase("bankfile 12 --format 1 --out {IN}/bank.txt --date 25/03/2008"), "bank file");
        expect(InBase("efile build eoy --out {IN}/eoy.xml"), "build");
        expect(InBase("backup floppy"), "backup floppy");
        expect(InBase("backup site {ROOT}/site"), "backup site");
        expect(InBase("backup cd --image {IN}/backup.iso"), "backup cd");
    }

    // ctest makes the year-end set once (SweepSet) in the folder PAYROLL_SWEEP_SET names, and the parts
    // of the sweep take it from there, never writing in it; run alone, the sweep makes its own.
    static fs::path SharedSet() {
        const char* folder = std::getenv("PAYROLL_SWEEP_SET");
        return folder && *folder ? fs::path(folder) : fs::path();
    }
    static constexpr const char* SetMade = "made";

    void UseYearEndSet() {
        if (const fs::path shared = SharedSet(); !shared.empty() && fs::exists(shared / SetMade)) {
            Base = shared / "base";
            Certs = shared / "certs";
            return;
        }
        MakeYearEndSet();
    }

    std::vector<Sample> Commands() {
        // In a copy: the base set may be shared by parts running side by side, and is only read.
        const ToolRun listed = RunInCopy({"", {"--commands"}, "", false}, "commands", {}, false);
        EXPECT_EQ(listed.Exit, 0) << listed.Output;
        const auto j = nlohmann::json::parse(listed.Output);
        std::vector<Sample> out;
        for (const auto& c : j["commands"]) {
            const std::string name = c["name"];
            EXPECT_FALSE(c["samples"].empty())
                << "payroll-tool " << name << " has no way to run it in tools/CommandSamples.cpp";
            for (const auto& s : c["samples"]) {
                const std::string args = s["args"];
                out.push_back({name, Words(args), s["stdin"], args.find("{GATEWAY}") != std::string::npos});
            }
        }
        // Every command the help names is in the list.
        const ToolRun help = RunInCopy({"", {"--help"}, "", false}, "help", {}, false);
        std::stringstream lines(help.Output);
        for (std::string line; std::getline(lines, line);) {
            const auto w = Words(line);
            if (line.rfind("  ", 0) != 0 || w.empty() || w[0].empty() || !std::islower(static_cast<unsigned char>(w[0][0])))
                continue;
            if (line.size() > 2 && line[2] == ' ') continue; // a continuation
            bool known = false;
            for (const auto& c : j["commands"]) {
                const std::string name = c["name"];
                if (name == w[0] || name.rfind(w[0] + " ", 0) == 0) known = true;
            }
            EXPECT_TRUE(known) << "the help names \"" << w[0] << "\", which --commands does not list";
        }
        return out;
    }

    // The same work for each item in threads side by side.
    static void Together(std::size_t count, const std::function<void(std::size_t)>& work) {
        std::atomic<std::size_t> next{0};
        const unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < n; ++t)
            threads.emplace_back([&] {
                for (std::size_t i; (i = next++) < count;)
                    work(i);
            });
        for (auto& t : threads)
            t.join();
    }
};

std::string Named(const std::vector<std::string>& unreadable) {
    return unreadable.size() == 1 ? unreadable[0] : "every file";
}

// What is wrong with a run with the files unreadable, against the same run without the fault (clean) and
// again without it (again: a file the command writes differently each time is compared by presence).
std::vector<std::string> Faults(const Files& before, const ToolRun& clean, const ToolRun& again, const ToolRun& faulty,
                                const std::vector<std::string>& unreadable) {
    std::vector<std::string> faults;
    // The data set's names come from a system that ignored case: "Pass.dat" names pass.dat.
    auto lower = [](std::string t) {
        for (char& c : t)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    auto names = [&](const std::string& text) {
        const std::string said = lower(text);
        for (const auto& f : unreadable)
            if (said.find(lower(fs::path(f).filename().string())) != std::string::npos) return true;
        return false;
    };
    // An unreadable file stays as it was; only a command that writes it whole from elsewhere without the
    // fault (a restore puts the backup's copy there) may write the same over it.
    for (const auto& f : unreadable) {
        const auto now = faulty.After.find(f);
        const auto clean_ = clean.After.find(f), again_ = again.After.find(f);
        const bool cleanWrites = clean_ == clean.After.end() || clean_->second != before.at(f);
        const bool cleanStable = (clean_ == clean.After.end()) == (again_ == again.After.end()) &&
                                 (clean_ == clean.After.end() || clean_->second == again_->second);
        const bool asClean = clean_ == clean.After.end()
                                 ? now == faulty.After.end()
                                 : now != faulty.After.end() && (now->second == clean_->second || !cleanStable);
        if (cleanWrites && asClean) continue;
        if (now == faulty.After.end()) faults.push_back(f + " (unreadable) was removed");
        else if (now->second != before.at(f)) faults.push_back(f + " (unreadable) was written over");
    }
    std::set<std::string> paths;
    for (const auto* files : {&before, &clean.After, &faulty.After})
        for (const auto& [p, b] : *files)
            paths.insert(p);
    auto of = [](const Files& files, const std::string& p) -> const std::string* {
        const auto at = files.find(p);
        return at == files.end() ? nullptr : &at->second;
    };
    // Both absent, or both there and alike (a PDF by its streams, worked out only where the bytes differ).
    auto same = [](const std::string& p, const std::string* a, const std::string* b) {
        if (!a || !b) return a == b;
        return *a == *b || Normal(p, *a) == Normal(p, *b);
    };
    std::vector<std::string> notDone, wrong;
    for (const auto& p : paths) {
        const std::string *was = of(before, p), *should = of(clean.After, p), *is = of(faulty.After, p),
                          *second = of(again.After, p);
        if (same(p, is, was) && same(p, is, should)) continue;
        const bool unstable = !same(p, should, second);
        const bool likeClean = unstable ? (is != nullptr) == (should != nullptr) : same(p, is, should);
        if (likeClean) continue;
        if (same(p, is, was)) notDone.push_back(p);
        else wrong.push_back(p);
    }
    for (const auto& p : wrong) {
        // A printout or file made for the clerk outside the data set may be made without what could not
        // be read, when the command says which file that was; a file of the set never.
        if (p.rfind(std::string(DataFolderName) + "/", 0) != 0 && names(faulty.Output)) continue;
        faults.push_back(p + " was written as the command without the fault does not write it");
    }
    const bool sameAsClean = faulty.Exit == clean.Exit && faulty.Output == clean.Output;
    if (faulty.Exit != 0) {
        if (!sameAsClean && !names(faulty.Output))
            faults.push_back("refused (exit " + std::to_string(faulty.Exit) + ") without naming " +
                             Named(unreadable));
    } else {
        if (!notDone.empty() && !names(faulty.Output)) {
            std::string left;
            for (const auto& p : notDone)
                left += " " + p;
            faults.push_back("exit 0 without naming " + Named(unreadable) + ", leaving undone:" + left);
        } else if (!sameAsClean && !names(faulty.Output) && clean.Output == again.Output) {
            faults.push_back("exit 0, its output differing from the run without the fault, without naming " +
                             Named(unreadable));
        }
    }
    return faults;
}

// The year-end set every part of the sweep runs the commands on, made once for them (see SharedSet).
class SweepSet : public Sweep {};
TEST_F(SweepSet, TheYearEndSetIsMadeThroughTheTool) {
    const fs::path shared = SharedSet();
    if (!shared.empty()) {
        fs::remove_all(shared);
        Base = shared / "base";
        Certs = shared / "certs";
    }
    MakeYearEndSet();
    ASSERT_TRUE(fs::exists(Data(Base) / "Pract07.dat"));
    if (!shared.empty() && !HasFailure()) WriteBytes(shared / SetMade, "");
}

TEST_F(Sweep, NoUnreadableFileIsWrittenOverAndNoCommandReportsDoneWhatItDidNot) {
    UseYearEndSet();
    Clock = std::time(nullptr) / 60 * 60;
    Before = Snapshot(Base);
    for (const auto& [rel, bytes] : Before)
        if (rel.rfind(std::string(DataFolderName) + "/", 0) == 0) SetFiles.push_back(rel);
    std::vector<Sample> samples = Commands();
    ASSERT_FALSE(samples.empty());
    // ctest runs the sweep in parts side by side: PAYROLL_TEST_PART "i/n" takes every n-th way of
    // running a command from the i-th.
    if (const char* part = std::getenv("PAYROLL_TEST_PART")) {
        int i = 0, n = 0;
        ASSERT_EQ(std::sscanf(part, "%d/%d", &i, &n), 2) << part;
        ASSERT_TRUE(i >= 1 && i <= n) << part;
        std::vector<Sample> mine;
        for (std::size_t k = 0; k < samples.size(); ++k)
            if (static_cast<int>(k % static_cast<std::size_t>(n)) == i - 1) mine.push_back(samples[k]);
        samples = mine;
    }

    // Without a fault, twice: what each command writes, and what it writes differently each time.
    std::vector<ToolRun> clean(samples.size()), again(samples.size());
    Together(samples.size(), [&](std::size_t i) {
        clean[i] = RunInCopy(samples[i], "clean" + std::to_string(i), {}, true);
        again[i] = RunInCopy(samples[i], "again" + std::to_string(i), {}, false);
    });

    struct Job {
        std::size_t Sample;
        std::vector<std::string> Unreadable;
    };
    std::vector<Job> jobs;
    std::set<std::string> everRead;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (const auto& f : clean[i].Read)
            if (Before.count(f)) {
                jobs.push_back({i, {f}});
                everRead.insert(f);
            }
        jobs.push_back({i, SetFiles});
    }
    std::mutex mutex;
    std::vector<std::string> found;
    Together(jobs.size(), [&](std::size_t j) {
        const Job& job = jobs[j];
        const Sample& s = samples[job.Sample];
        const ToolRun faulty = RunInCopy(s, "run" + std::to_string(j), job.Unreadable, false);
        const auto faults = Faults(Before, clean[job.Sample], again[job.Sample], faulty, job.Unreadable);
        if (faults.empty()) return;
        std::lock_guard<std::mutex> hold(mutex);
        std::string report = "payroll-tool " + s.Text() + " with " + Named(job.Unreadable) +
                             " unreadable (exit " + std::to_string(faulty.Exit) + "):";
        for (const auto& f : faults)
            report += "\n    " + f;
        std::string said = faulty.Output.substr(0, 1500);
        report += "\n    said: " + Replace(said, "\n", "\n          ");
        found.push_back(report);
        std::cout << report << std::endl;
    });
    std::sort(found.begin(), found.end());
    for (const auto& f : found)
        ADD_FAILURE() << f;
    if (const char* report = std::getenv("PAYROLL_SWEEP_REPORT")) {
        std::ofstream out(report);
        for (const auto& f : found)
            out << f << "\n";
    }
    // Every run worked on a copy: the base set, which parts side by side may share, is as it was.
    EXPECT_TRUE(Snapshot(Base) == Before) << Base << " was changed by a run";
    // The files no command reads are named, so that a file of the set nothing tries is seen.
    std::string unread;
    for (const auto& f : SetFiles)
        if (!everRead.count(f)) unread += " " + f;
    std::cout << samples.size() << " ways of running the tool's commands, " << SetFiles.size()
              << " files in the data set, " << Runs.load() << " runs; files no command reads:" << unread
              << "\n";
}

} // namespace
