#pragma once
// The texts a printout drew on the recording printer, found by what they say.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"

inline std::vector<platform::PrintCall> Texts(const platform::RecordingCanvas& canvas) {
    return canvas.CallsOf(platform::PrintCall::Kind::Text);
}
// The first text that says exactly this; null when none does.
inline const platform::PrintCall* Find(const std::vector<platform::PrintCall>& calls,
                                       const std::string& text) {
    const auto found = std::find_if(calls.begin(), calls.end(),
                                    [&](const platform::PrintCall& c) { return c.Text == text; });
    return found == calls.end() ? nullptr : &*found;
}
inline int Count(const std::vector<platform::PrintCall>& calls, const std::string& text) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const platform::PrintCall& c) { return c.Text == text; }));
}
