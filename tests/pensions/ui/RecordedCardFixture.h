/*
 * Lets a test drive one card without the menu round it and then read back what it asked and
 * printed. The constructor just copies the data set in; MakeCard builds, shows and enters the
 * card, so a test can change Session between the two. From then on messages collect in Prompter
 * and documents in Recorded.
 */
#pragma once
// A print menu card on a shipped data set, printing to a recording printer, with a scripted prompter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

template <class CardType> struct RecordedCardFixture : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingCanvas Recorded;
    bool Printed = false;
    // Declared last so that it is destroyed first, while the session, prompter and recording still
    // exist.
    std::unique_ptr<CardType> Card;

    RecordedCardFixture() {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
    }
    // Makes, shows and enters the card; the session may be changed before.
    void MakeCard(int width, int height) {
        printing::ui::PrintMenuContext context{
            Session,
            Prompter,
            [] {},
            [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                // Set when a printer is asked for, before anything is drawn, so false after a
                // refusal means printing was not reached.
                Printed = true;
                return std::make_unique<platform::DocumentSeries>(Recorded);
            },
            {},
            {},
            nullptr};
        Card = std::make_unique<CardType>(context);
        Card->resize(width, height);
        Card->show();
        Card->Entering(3);
    }
    // Compares whole texts, capitals included; part of a line does not match.
    bool PrintedText(const std::string& text) const {
        for (const auto& c : Recorded.CallsOf(platform::PrintCall::Kind::Text))
            if (c.Text == text) return true;
        return false;
    }
    platform::ScriptedPrompter::Shown Last() const {
        // With no message yet this gives an empty one, so a check fails instead of reading from an
        // empty list.
        return Prompter.History().empty() ? platform::ScriptedPrompter::Shown{} : Prompter.History().back();
    }
};
