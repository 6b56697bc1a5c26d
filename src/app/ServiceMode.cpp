#include "app/ServiceMode.h"

#include <string>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/ProfileFile.h"
#include "store/DataSet.h"
#include "store/FixedText.h"

namespace app {

int ReadServiceMode(const store::DataSet& data) {
    const std::string name = data.Name(ServiceModeFileName);
    if (!data.Handle().HasFile(name)) return 0;
    std::string text;
    try {
        text = data.Handle().Read(name, platform::LargestProfileFile);
    } catch (const std::exception& e) {
        // The file is there because a mode was chosen; which one cannot be known. Taking live could send
        // test returns to HMRC for real, taking test could leave a practice's returns unfiled.
        throw platform::FileError(std::string(ServiceModeFileName) +
                                  ", which says whether HMRC submissions go to the live or a test service, "
                                  "cannot be read (" +
                                  e.what() +
                                  ").\n\nRestore it from a backup, or remove it to submit to the live "
                                  "service.");
    }
    const std::string value = store::Trim(platform::ProfileFile::Parse(text).Get("HMRC", "ServiceMode", "0"));
    if (value == "1") return 1;
    if (value == "2") return 2;
    return 0;
}

void WriteServiceMode(const store::DataSet& data, int mode) {
    data.Handle().WriteWhole(data.Name(ServiceModeFileName),
                             "; Where HMRC submissions go: 0 live, 1 HMRC test service, 2 test in live.\n"
                             "[HMRC]\nServiceMode=" +
                                 std::to_string(mode) + "\n",
                             platform::Folder::Checks::Once);
}

void ApplyServiceMode(store::Session& session, int mode) {
    session.ServiceMode = mode;
    session.UseHMRCTestSite = mode == 1 ? -1 : 0;
    session.UseHMRCTestInLive = mode == 2 ? -1 : 0;
}

} // namespace app
