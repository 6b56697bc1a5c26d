#include "personnel/Photograph.h"

#include <cmath>
#include <cstdio>

#include "common/Validation.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace personnel {

namespace fs = std::filesystem;

std::string PhotoName(const platform::Folder& data, int employee) {
    return data.Find(store::PhotoPath(employee));
}

int NextPhotoSide(int side) {
    // Halves are taken to the even number, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(side - 0.5 * (side - SmallestPhotoSide)));
}

DragPoint SquareDragCorner(DragPoint start, DragPoint pointer) {
    if (pointer.X >= pointer.Y) return {pointer.X, start.Y + (pointer.X - start.X)};
    return {start.X + (pointer.Y - start.Y), pointer.Y};
}

EncodedPhotograph EncodePhotograph(const platform::SquarePicture& picture) {
    EncodedPhotograph out;
    out.Side = picture.Side();
    out.Quality = PhotoQuality;
    std::string jpeg = picture.Jpeg(out.Side, out.Quality);
    if (jpeg.empty()) return out;
    auto fits = [&] { return !jpeg.empty() && jpeg.size() <= PhotoByteLimit; };
    if (jpeg.size() >= PhotoByteLimit) {
        // Each step halves the distance to 60 pixels; a side at 60 or below is not shrunk further.
        do {
            if (out.Side <= SmallestPhotoSide) break;
            out.Side = NextPhotoSide(out.Side);
            jpeg = picture.Jpeg(out.Side, out.Quality);
            ++out.Steps;
        } while (!fits() || jpeg.size() > PhotoByteLimit);
        for (int quality : LowerPhotoQualities) {
            if (fits()) break;
            out.Quality = quality;
            jpeg = picture.Jpeg(out.Side, quality);
            ++out.Steps;
        }
    }
    if (fits()) out.Jpeg = std::move(jpeg);
    return out;
}

void CommitPhotograph(const platform::Folder& data, const StagedPhotograph& staged) {
    const std::string file = PhotoName(data, staged.Employee);
    const auto slash = file.find('/');
    // The photographs folder is the data set's own: made when missing, never gone through as a link.
    const platform::Folder photographs = data.MakeSub(file.substr(0, slash));
    photographs.WriteWhole(file.substr(slash + 1), staged.Jpeg);
}

void TellPhotographNotStored(platform::Prompter& prompter) {
    prompter.Tell("Error",
                  common::Paragraphs({"An error occurred when trying to store the employee picture.",
                                      "The picture has been discarded."}),
                  platform::Icon::Error);
}

void PrintEmployeePhoto(common::PrintJob& job, const platform::Folder& data, int employee,
                        const store::EmployeeRecord& record, double x, double y) {
    std::optional<std::string> photo;
    try {
        photo = store::ReadPhotograph(data, employee, record);
    } catch (const platform::FileUnreadError& e) {
        // The printout goes on, but a photograph the disc will not give back is not left off unsaid.
        job.Prompter().Tell("Photograph not printed",
                            std::string(e.what()) + "\n\nThe printout has been made without it.",
                            platform::Icon::Warning);
        return;
    }
    if (!photo) return;
    job.Canvas().DrawPicture(x, y, x + PrintedPhotoSide, y + PrintedPhotoSide, *photo);
}

PhotoPrinter EmployeePhotoPrinter(const store::DataSet& data) {
    return
        [data](common::PrintJob& job, int employee, const store::EmployeeRecord& record, double x, double y) {
            try {
                PrintEmployeePhoto(job, data.Handle(), employee, record, x, y);
            } catch (const platform::FileError&) {
                // no data folder to read it from: printed without it, as a photograph that cannot be read
            }
        };
}

} // namespace personnel
