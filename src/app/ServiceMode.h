#pragma once
// Where HMRC submissions go (0 live, 1 test service, 2 test in live). Kept between runs in
// ServiceMode.ini in the data folder, since the practice settings file has a fixed layout.
#include "store/Session.h"

namespace app {

inline constexpr const char* ServiceModeFileName = "ServiceMode.ini";

// 0 when the file is missing or holds anything but 0, 1 or 2. Throws platform::FileError when the file
// is there but cannot be read: the mode it holds is not guessed.
int ReadServiceMode(const store::DataSet& data);
// Throws platform::FileError when the file cannot be written.
void WriteServiceMode(const store::DataSet& data, int mode);

// Sets ServiceMode, UseHMRCTestSite and UseHMRCTestInLive of the session.
void ApplyServiceMode(store::Session& session, int mode);

} // namespace app
