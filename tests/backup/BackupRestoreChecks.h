#pragma once
// What the backup, restore and emergency tests share: archive names, a prompter that notes the pointer, and
// the check that the pointer follows the work.
#include <gtest/gtest.h>

#include <algorithm>

#include "BackupTestData.h"
#include "LockedFolder.h"
#include "WriteHook.h"
#include "ZipEntries.h"
#include "backup/BackupRestore.h"
#include "backup/DataSetRestore.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "payrun/PayrunSetup.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/ZipArchive.h"
#include "store/BackupFileList.h"
#include "store/FixedText.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TemporaryFiles.h"

using namespace backup;
using platform::Answer;
namespace fs = std::filesystem;

namespace {

struct NoFlush {
    NoFlush() { platform::SetFlushToDisk(false); }
    ~NoFlush() {
        platform::SetFlushToDisk(true);
        platform::SetWriteHook({});
    }
};

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : files)
        out.push_back(name);
    return out;
}

// Records each message and question, the password and every change of the pointer, in order.
struct PointerPrompter : platform::ScriptedPrompter {
    std::vector<std::string> Events;
    bool Hourglass = false;
    void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
        Events.push_back(title + (Hourglass ? " (under the hourglass)" : ""));
        ScriptedPrompter::Tell(title, text, icon);
    }
    Answer Ask(const std::string& title, const std::string& text, platform::Icon icon, platform::Buttons buttons,
               Answer defaultButton) override {
        Events.push_back(title + (Hourglass ? " (under the hourglass)" : ""));
        return ScriptedPrompter::Ask(title, text, icon, buttons, defaultButton);
    }
};

// A run of an operation with the pointer and the password recorded: the events expected in order, the
// normal pointer at the end, and every file written under the hourglass.
struct PointerCase {
    const char* Name;
    std::function<void(BackupFolders&)> Arrange;
    std::function<Outcome(const Operation&)> Run;
    std::vector<std::string> Events;
};

// Each case on a data set of its own.
void ExpectPointerFollows(const std::vector<PointerCase>& cases) {
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        BackupFolders f;
        c.Arrange(f);
        PointerPrompter prompter;
        const platform::Folder data = platform::Folder::OpenOwn(f.Data);
        Operation op{data, "2007.3", "14/12/2007", prompter};
        op.ConfirmAccess = [&] {
            prompter.Events.push_back(prompter.Hourglass ? "password (under the hourglass)" : "password");
            return true;
        };
        op.Hourglass = [&](bool on) {
            if (on != prompter.Hourglass) prompter.Events.push_back(on ? "hourglass" : "pointer");
            prompter.Hourglass = on;
        };
        int writesWithoutHourglass = 0;
        platform::SetWriteHook([&](const fs::path&) { writesWithoutHourglass += prompter.Hourglass ? 0 : 1; });
        c.Run(op);
        platform::SetWriteHook({});
        EXPECT_EQ(prompter.Events, c.Events);
        EXPECT_FALSE(prompter.Hourglass);
        EXPECT_EQ(writesWithoutHourglass, 0);
    }
}
} // namespace
