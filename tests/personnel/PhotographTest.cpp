#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "TempFolder.h"
#include "personnel/Photograph.h"
#include "platform/RecordingCanvas.h"

namespace {

using namespace personnel;

// A picture whose JPEG size is a rule of its side and quality; records what was asked.
class SizedPicture : public platform::SquarePicture {
  public:
    SizedPicture(int side, std::function<std::size_t(int side, int quality)> size)
        : side_(side), size_(std::move(size)) {}
    int Side() const override { return side_; }
    std::string Jpeg(int side, int quality) const override {
        Asked.push_back(side);
        return std::string(size_(side, quality), 'j');
    }
    mutable std::vector<int> Asked;

  private:
    int side_;
    std::function<std::size_t(int, int)> size_;
};

TEST(Photograph, ShrinkStepsHalveTheDistanceTo60) {
    const std::vector<std::pair<int, int>> steps = {{200, 130}, {130, 95}, {95, 78}, {78, 69}, {69, 64},
                                                    {64, 62},   {62, 61},  {61, 60}, {63, 62}, {65, 62}};
    for (const auto& [from, to] : steps)
        EXPECT_EQ(NextPhotoSide(from), to) << from;
}

TEST(Photograph, EncodingKeepsShrinksOrLowersQualityAndAlwaysEnds) {
    struct Case {
        std::string Name;
        int Side;
        std::function<std::size_t(int, int)> Size;
        std::size_t Bytes; // 0: not stored
        int EndSide;
        int Quality;
    };
    const std::vector<Case> cases = {
        {"under the limit", 200, [](int, int) { return 19999u; }, 19999, 200, 90},
        // Exactly at the limit: shrunk once, then taken whatever its size up to the limit.
        {"at the limit", 200, [](int s, int) { return s == 200 ? 20000u : 20000u; }, 20000, 130, 90},
        {"three steps", 200, [](int s, int) { return s > 78 ? 30000u : 15000u; }, 15000, 78, 90},
        {"lower quality", 200, [](int, int q) { return q > 45 ? 25000u : 18000u; }, 18000, 60, 45},
        {"never fits", 200, [](int, int) { return 50000u; }, 0, 60, 15},
        {"cannot encode", 200, [](int, int) { return 0u; }, 0, 200, 90},
        // A picture already below 60 pixels is not grown by the steps.
        {"small and heavy", 40, [](int, int q) { return q > 75 ? 21000u : 100u; }, 100, 40, 75},
    };
    for (const auto& c : cases) {
        SizedPicture picture(c.Side, c.Size);
        const auto out = EncodePhotograph(picture);
        EXPECT_EQ(out.Jpeg.size(), c.Bytes) << c.Name;
        EXPECT_EQ(out.Side, c.EndSide) << c.Name;
        EXPECT_EQ(out.Quality, c.Quality) << c.Name;
        EXPECT_LE(picture.Asked.size(), 16u) << c.Name;
    }
    SizedPicture steps(200, [](int s, int) { return s > 60 ? 30000u : 100u; });
    EncodePhotograph(steps);
    EXPECT_EQ(steps.Asked, (std::vector<int>{200, 130, 95, 78, 69, 64, 62, 61, 60}));
}

TEST(Photograph, DraggedSquares) {
    const std::vector<std::tuple<DragPoint, DragPoint, DragPoint>> cases = {
        {{100, 100}, {500, 300}, {500, 500}},
        {{100, 100}, {300, 700}, {700, 700}},
        {{1000, 100}, {1200, 1100}, {1200, 300}},
    };
    for (const auto& [start, pointer, corner] : cases)
        EXPECT_EQ(SquareDragCorner(start, pointer), corner);
}

TEST(Photograph, StagedPhotographReplacesTheFileWhole) {
    TempFolder f;
    CommitPhotograph(platform::Folder::OpenOwn(f.Path), {7, "new picture"});
    EXPECT_EQ(f.Read("photographs/photo007.jpg"), "new picture");
    // The folder and an older file are found whatever the case of their names.
    TempFolder g;
    g.Write("Photographs/PHOTO012.JPG", "old");
    CommitPhotograph(platform::Folder::OpenOwn(g.Path), {12, "newer"});
    EXPECT_EQ(g.Read("Photographs/PHOTO012.JPG"), "newer");
    EXPECT_FALSE(std::filesystem::exists(g / "photographs"));
}

TEST(Photograph, PrintedFromTheStoredFileOrNotAtAll) {
    TempFolder f;
    f.Write("photographs/photo005.jpg", "jpeg bytes");
    store::EmployeeRecord record;
    record.PhotoNumber = 5;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
    const PhotoPrinter print = EmployeePhotoPrinter(OpenDataSet(f.Path));

    print(job, 5, record, 155, 10);
    const auto pictures = canvas.CallsOf(platform::PrintCall::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].X1, 155);
    EXPECT_EQ(pictures[0].Y1, 10);
    EXPECT_EQ(pictures[0].X2, 180);
    EXPECT_EQ(pictures[0].Y2, 35);
    EXPECT_EQ(pictures[0].Text, "jpeg bytes");

    // No photograph, a missing file, an empty one, or a number out of range: nothing, and no message.
    canvas.ClearCalls();
    store::EmployeeRecord none;
    print(job, 5, none, 155, 10);
    print(job, 6, record, 155, 10);
    f.Write("photographs/photo008.jpg", "");
    print(job, 8, record, 155, 10);
    print(job, 0, record, 155, 10);
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_TRUE(prompter.History().empty());
}

// Only a plain file under the photograph's name is the stored photograph: a link to a picture elsewhere
// is never followed, and a pipe put there is never waited on.
TEST(Photograph, StoredOnlyAsAPlainFileOfTheDataSet) {
    TempFolder f;
    f.Write("elsewhere/picture.jpg", "someone else's picture");
    f.Write("photographs/photo005.jpg", "jpeg bytes");
    std::filesystem::create_symlink(f / "elsewhere/picture.jpg", f / "photographs/photo006.jpg");
    ASSERT_EQ(::mkfifo((f / "photographs/photo007.jpg").c_str(), 0600), 0);
    store::EmployeeRecord record;
    record.PhotoNumber = 1;
    const platform::Folder data = platform::Folder::OpenOwn(f.Path);
    EXPECT_EQ(store::ReadPhotograph(data, 5, record), std::optional<std::string>("jpeg bytes"));
    EXPECT_EQ(store::ReadPhotograph(data, 6, record), std::nullopt);
    EXPECT_EQ(store::ReadPhotograph(data, 7, record), std::nullopt);
}

} // namespace
