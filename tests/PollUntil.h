#pragma once
// Waits for what another program or thread does by itself: checks now and then until a deadline, so a
// busy machine only makes the wait longer, never the answer different.
#include <chrono>
#include <thread>

// Whether `done` came true before `deadline` ran out.
template <class Condition>
bool PollUntil(Condition done, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
