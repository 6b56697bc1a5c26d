#include "app/Startup.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/Photographs.h"
#include "store/Records.h"

namespace app {

bool FormatsDayFirst(const std::string& formatted) {
    return formatted.rfind("31", 0) == 0;
}

std::string DateErrorMessage() {
    const std::string q = "\"";
    return "The program has recognized that your computer has not been set up to have the correct UK date "
           "format.  "
           "Dates in the UK are written as dd/mm/yyyy (i.e the day before the month), while in the USA they "
           "are "
           "usually written as mm/dd/yyyy (the month before the day).  "
           "It seems that dates on this computer are being interpreted in the USA format.  "
           "The payroll program and the holiday scheduler assume that dates will be interpreted in the UK "
           "format.  \n\n"
           "You must reset the date format in the computer before using the program .\n\n"
           "This is done by clicking on " +
           q + "My Computer" + q + ", then on " + q + "Control Panel" + q + ", then on " + q +
           "Regional Settings." + q + " Choose the " + q + "Date Tab" + q +
           " and type dd/mm/yyyy into the short-date field.\n\n";
}

int ZoomLevelFor(int w) {
    if (w > 16000) return 4;
    if (w > 13000) return 3;
    if (w > 10000) return 2;
    return 1;
}

int ScreenCentreXFor(int w) {
    return static_cast<int>(std::floor(0.5 * w - 100));
}
int ScreenCentreYFor(int h) {
    return static_cast<int>(std::floor(0.5 * h - 450));
}

int TitleBarAllowanceFor(int captionedHeight, int plainHeight) {
    const int d = captionedHeight - plainHeight;
    return d < 401 ? 0 : d - 345;
}

void SetScreenSize(common::ScreenGeometry& screen, int widthTwips, int heightTwips) {
    screen.ScreenWidth = widthTwips;
    screen.ScreenHeight = heightTwips;
    screen.ZoomLevel = ZoomLevelFor(widthTwips);
    screen.ScreenCentreX = ScreenCentreXFor(widthTwips);
    screen.ScreenCentreY = ScreenCentreYFor(heightTwips);
}

void SetColourScheme(common::ScreenGeometry& screen, const store::PracticeSettings& practice,
                     const common::Rgb& systemButtonFace) {
    screen.ActiveColourScheme = practice.LightGreyColourScheme;
    screen.ActiveButtonDesign = practice.ButtonDesign;
    screen.FormBackColour =
        practice.LightGreyColourScheme != 0 ? common::Rgb{192, 192, 192} : systemButtonFace;
}

std::string MainWindowCaption(const std::string& version) {
    return "DE Vuriroz    -     CALDMOOR GP SOFTWARE       Version  " + store::Trim(version);
}

StartupSettings ReadStartupSettings(const std::filesystem::path& folder) {
    StartupSettings s;
    // The data set is this program's alone from here on; whatever a crash cut short is completed
    // before anything of it is read.
    OpenedDataFolder opened = OpenDataFolder(folder);
    s.Lock = std::make_shared<store::DataSetLock>(std::move(opened.Lock));
    s.Recovered = std::move(opened.Recovered);
    const store::DataSet data(std::shared_ptr<const platform::Folder>(s.Lock, &s.Lock->DataFolder()));
    s.Tax = store::ReadTaxParameters(data);
    s.Practice = store::ReadPracticeSettings(data);
    s.UnfinishedPayrun = store::UnfinishedPayrunWarning(data);
    return s;
}

void MakeLinkedFilesWritable(const platform::Folder& data, int documentCounter) {
    // Each file is reached from the data folder's handle and changed without following a link: a link
    // under its name, or on the way to it, is left as it is, since what it points at may be anyone's file.
    auto makeWritable = [&](const std::string& name) {
        const std::string found = data.Find(name);
        struct stat st {};
        if (data.Stat(found, st) != 0) {
            // No file, or a link on the way: nothing of it is changed.
            if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) return;
            platform::FailFile(data.Path() / found, "reached", errno);
        }
        if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR)) return;
        if (data.ChangeMode(found, (st.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0)
            platform::FailFile(data.Path() / found, "made writable", errno);
    };
    try {
        char name[32];
        for (int n = 1; n <= documentCounter; ++n) {
            std::snprintf(name, sizeof name, "let/L%04d.doc", n);
            makeWritable(name);
        }
        for (int n = 1; n <= store::MaxEmployees; ++n)
            makeWritable(store::PhotoPath(n));
    } catch (const std::exception&) {
        // A file that cannot be changed is left as it is; start-up goes on.
    }
}

} // namespace app
