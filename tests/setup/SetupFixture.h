#pragma once
// A new installation's data set read into a session, with the scripted prompter the cards talk to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../app/AppTestData.h"
#include "LockedFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "store/Session.h"

struct SetupFixture : testing::Test {
    ShippedFolder Shipped;
    TempFolder Config; // stands for the user's configuration folder (the Gateway key)
    store::Session Session{OpenDataSet(Shipped.Folder.Path)};
    platform::ScriptedPrompter Prompter;

    SetupFixture() {
        setenv("XDG_CONFIG_HOME", Config.Path.c_str(), 1);
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Shipped.Folder.Path)).Settings;
        Session.Passwords = store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path));
    }
    ~SetupFixture() override {
        platform::SetWriteHook({});
        unsetenv("XDG_CONFIG_HOME");
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& s : Prompter.History())
            t.push_back(s.Title);
        return t;
    }
    std::string LastText() const { return Prompter.History().empty() ? "" : Prompter.History().back().Text; }
    store::PracticeSettings OnDisk() const {
        return store::ReadPracticeSettings(OpenDataSet(Shipped.Folder.Path)).Settings;
    }
    // Every write of the data layer fails from now on.
    static void FailWrites() {
        platform::SetWriteHook([](const std::filesystem::path& p) {
            throw platform::FileError("the disc is full writing " + p.filename().string());
        });
    }
};
