#include "app/ServiceMode.h"

#include <string>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/ProfileFile.h"
#include "store/DataSet.h"
#include "store/FixedText.h"

namespace app {

int ReadServiceMode(const store::DataSet& data) {
    try {
        const std::string name = data.Name(ServiceModeFileName);
        if (!data.Handle().HasFile(name)) return 0;
        const std::string value =
            store::Trim(platform::ProfileFile::Parse(data.Handle().Read(name, platform::LargestProfileFile))
                            .Get("HMRC", "ServiceMode", "0"));
        if (value == "1") return 1;
        if (value == "2") return 2;
    } catch (const std::exception&) {
    }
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
