#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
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
    nlohmann::json Json(const std::string& arguments, int exit = 0) {
        const auto run =
            RunIn(folder.Folder.Path, std::string("'") + PAYROLL_TOOL + "' --data . " + arguments);
        EXPECT_EQ(run.Exit, exit) << arguments << "\n" << run.Output;
        return nlohmann::json::parse(run.Output, nullptr, false);
    }
};

TEST_F(DocumentTool, CreateAndCopyStoreTheNewPositionInTheEntry) {
    // The shipped template is what a new letter starts as.
    const auto created = Json("document create 3 appraisals 1");
    EXPECT_EQ(created["position"], ".\\let\\L0001.doc");
    EXPECT_EQ(created["documentCounter"], 1);
    EXPECT_EQ(folder.Folder.Read("let/L0001.doc"), store::LetterTemplateText);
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
