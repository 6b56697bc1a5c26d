/*
 * Runs the payroll tool as a separate process on a shipped data folder and checks its JSON reply,
 * its exit code and the files it leaves. The fixture gives employee 3 one appraisal and one
 * document entry, which the document commands then address by section and entry number. Tests read
 * results back through further commands or from the folder itself, so they check what was stored
 * and not just what was reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "ToolPrintouts.h"
#include "app/AppTestData.h"
#include "store/ShippedDataSet.h"

namespace {

class DocumentTool : public testing::Test {
  protected:
    ShippedFolder folder;

    void SetUp() override {
        folder.AddEmployee(3, "Ann", "Archer");
        Json("personnel 3 add appraisals date=01/05/2007 by=Manager");
        Json("personnel 3 add documents date=02/05/2007 summary=Contract");
    }
    // Fails the test when the exit code differs from the expected one, yet still returns the
    // reply, so a refused command (exit 1) can be examined like a successful one.
    nlohmann::json Json(const std::string& arguments, int exit = 0) {
        const auto run =
            RunIn(folder.Folder.Path, std::string("'") + PAYROLL_TOOL + "' --data . " + arguments);
        EXPECT_EQ(run.Exit, exit) << arguments << "\n" << run.Output;
        // Qt's notes on standard error come before the reply.
        const auto brace = run.Output.find('{');
        // With no brace in the output, find gives npos; the min turns that into the output's
        // length, so substr yields an empty text instead of throwing. Parsing with exceptions off
        // then gives a discarded value, which the next check reports.
        const auto j =
            nlohmann::json::parse(run.Output.substr(std::min(brace, run.Output.size())), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << run.Output;
        return j;
    }
};

TEST_F(DocumentTool, CreateAndCopyStoreTheNewPositionInTheEntry) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    // The shipped template is what a new letter starts as.
    const auto created = Json("document create 3 appraisals 1");
    EXPECT_EQ(created["position"], ".\\let\\L0001.doc");
    EXPECT_EQ(created["documentCounter"], 1);
    EXPECT_EQ(folder.Folder.Read("let/L0001.doc"), store::LetterTemplateText);
    // The position is 15 characters long, so whatever follows it in the stored field is left out
    // of the comparison.
    EXPECT_EQ(Json("employee 3")["Appraisals.DocumentPath"][0].get<std::string>().substr(0, 15),
              ".\\let\\L0001.doc");

    folder.Folder.Write("elsewhere/offer letter.doc", "the offer");
    const auto copied = Json("document copy 3 documents 1 '" +
                             (folder.Folder.Path / "elsewhere/offer letter.doc").string() + "'");
    EXPECT_EQ(copied["position"], ".\\LET\\L0002.doc");
    EXPECT_EQ(copied["messages"].back()["title"], "Successful copy.");
    EXPECT_EQ(folder.Folder.Read("let/L0002.doc"), "the offer");
    EXPECT_EQ(Json("practice")["DocumentCounter"], 2);

    // Refused: the question answered No, and an entry that does not exist.
    const auto no = Json("document copy 3 documents 1 --answer no", 1);
    EXPECT_EQ(no["stored"], false);
    EXPECT_EQ(no["position"], ".\\LET\\L0002.doc");
    // Only the exit code matters here, so the tool is run directly; Json would also demand a
    // parsable reply.
    EXPECT_NE(
        RunIn(folder.Folder.Path, std::string("'") + PAYROLL_TOOL + "' --data . document create 3 training 1")
            .Exit,
        0);
    EXPECT_NE(RunIn(folder.Folder.Path,
                    std::string("'") + PAYROLL_TOOL + "' --data . document create 3 documents 2")
                  .Exit,
              0);
}

} // namespace

namespace {

// A 300 x 200 picture of noise as a binary PPM, which the tool reads like any picture file.
std::string NoisePicture() {
    std::string ppm = "P6\n300 200\n255\n";
    std::uint32_t seed = 11;
    for (int i = 0; i < 300 * 200 * 3; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same 180000 bytes on
        // each run. Noise compresses badly, which puts the size limit to a real test.
        seed = seed * 1664525u + 1013904223u;
        ppm.push_back(static_cast<char>(seed >> 24));
    }
    return ppm;
}

TEST_F(DocumentTool, PhotoStoresThePicturesCentreSquareUnderTheLimit) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    folder.Folder.Write("camera/picture.ppm", NoisePicture());
    const auto stored = Json("photo 3 --from camera/picture.ppm");
    EXPECT_EQ(stored["stored"], true);
    // The centre square of a 300 x 200 picture can be at most 200 on a side.
    EXPECT_LE(stored["side"].get<int>(), 200);
    const std::string jpeg = folder.Folder.Read("photographs/photo003.jpg");
    EXPECT_LE(jpeg.size(), 20000u);
    // A JPEG file starts with these two bytes.
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(Json("employee 3")["PhotoNumber"], 3);

    folder.Folder.Write("camera/notes.txt", "not a picture");
    EXPECT_NE(RunIn(folder.Folder.Path,
                    std::string("'") + PAYROLL_TOOL + "' --data . photo 3 --from camera/notes.txt")
                  .Exit,
              0);
}

// A photograph that cannot be written leaves the record without a photograph number.
TEST_F(DocumentTool, APhotoThatCannotBeWrittenSetsNoPhotoNumber) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    folder.Folder.Write("camera/picture.ppm", NoisePicture());
    // A plain file under this name keeps a folder of the same name from being made.
    folder.Folder.Write("photographs", "a file where the folder belongs");
    const auto refused = Json("photo 3 --from camera/picture.ppm", 1);
    EXPECT_EQ(refused["stored"], false);
    EXPECT_EQ(refused["messages"].size(), 1u);
    EXPECT_EQ(Json("employee 3")["PhotoNumber"], 0);
}

} // namespace
