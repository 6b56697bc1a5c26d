/*
 * Runs the payroll command-line tool as a separate process on a throwaway data folder and checks
 * the JSON it answers with. The fixture puts one employee, number 3, into that folder; a test then
 * sends a row of commands, and since each command is its own process, what a later one shows must
 * have come from the files. The answer's section gives the edited form in its screen shape, while
 * the employee command shows the record as stored, blanks and numbers included. Steps within a
 * test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "ToolPrintouts.h"
#include "app/AppTestData.h"

namespace {

class PersonnelTool : public testing::Test {
  protected:
    // The data set handed to the tool with --data, kept apart from the working folder so that a
    // printout cannot land among the payroll files.
    ShippedFolder folder;
    TempFolder out; // the operator's folder for printouts, the tool's working folder

    void SetUp() override { folder.AddEmployee(3, "Ann", "Archer"); }
    // The arguments are appended as written, so a value with a space in it brings its own single
    // quotes, as in --text 'Check registration'.
    CommandRun Tool(const std::string& arguments) {
        return RunIn(out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" + folder.Folder.Path.string() +
                                   "' " + arguments);
    }
    // A wrong exit code is reported with the tool's output but does not stop the test. The last
    // argument of parse turns exceptions off, so output that is not JSON gives a discarded value
    // instead of throwing.
    nlohmann::json Json(const std::string& arguments, int exit = 0) {
        const auto run = Tool(arguments);
        EXPECT_EQ(run.Exit, exit) << arguments << "\n" << run.Output;
        return nlohmann::json::parse(run.Output, nullptr, false);
    }
};

} // namespace

TEST_F(PersonnelTool, EntriesOutOfOrderAreSavedNewestFirst) {
    Json("personnel 3 add training date=01/05/2005 title=First provider=ProviderOfCourses");
    Json("personnel 3 add training date=01/05/2007 title=Second");
    // Entered last but dated between the other two, so it must land at index 1: 2007, 2006, 2005.
    // The short date and the cost 12.5 also come back in full form, 01/05/2006 and 12.50.
    const auto added = Json("personnel 3 add training date=1/5/06 title=Third cost=12.5");
    // The over-long provider was cut at 10 with the box's warning.
    ASSERT_EQ(added["section"].size(), 3u);
    EXPECT_EQ(added["section"][0]["title"], "Second");
    EXPECT_EQ(added["section"][1]["date"], "01/05/2006");
    EXPECT_EQ(added["section"][1]["cost"], "12.50");
    EXPECT_EQ(added["section"][2]["provider"], "ProviderOf");

    // The record as saved, its fields padded to their widths.
    const auto titles = Json("employee 3")["TrainingCourses.Title"];
    // Titles are stored 20 wide: 6 letters and 14 blanks here, 5 and 15 below.
    EXPECT_EQ(titles[0], "Second" + std::string(14, ' '));
    EXPECT_EQ(titles[2], "First" + std::string(15, ' '));

    // Commands number the entries from 1 and the JSON from 0. Entry 1 is Second; moved from 2007
    // to 2000 it becomes the oldest and goes to index 2.
    const auto edited = Json("personnel 3 edit training 1 date=01/01/2000");
    EXPECT_EQ(edited["section"][2]["title"], "Second");
    const auto kept = Json("personnel 3 delete training 1 --answer no", 1);
    EXPECT_EQ(kept["messages"][0]["title"], "Warning");
    // Two left out of three also shows that the delete answered with no removed nothing.
    EXPECT_EQ(Json("personnel 3 delete training 1")["section"].size(), 2u);
}

TEST_F(PersonnelTool, RefusalsWriteNothing) {
    // The whole file is compared byte for byte, so a change to some other field would be noticed
    // too.
    const std::string before = folder.Folder.Read("Employee.p07");
    const auto refused = Json("personnel 3 add memos summary=nodate", 1);
    EXPECT_EQ(refused["stored"], false);
    EXPECT_EQ(refused["messages"][0]["title"], "Error in date");
    EXPECT_EQ(folder.Folder.Read("Employee.p07"), before);
    EXPECT_NE(Tool("personnel 4 add memos date=01/01/2007").Exit, 0); // no such employee
}

TEST_F(PersonnelTool, FormsAndHepatitisSwitchedOff) {
    // Child 2 is given while child 1 is blank, so the entry moves up to the first place, its birth
    // date with it; the year 1915 comes back as 2015.
    const auto family = Json("personnel 3 set family spouse-name=Pat child2-name=Bo child2-dob=01/02/1915");
    EXPECT_EQ(family["section"]["child1-name"], "Bo");
    EXPECT_EQ(family["section"]["child1-dob"], "01/02/2015");
    const auto contacts = Json("personnel 3 set contacts c2-mobile=0777");
    EXPECT_EQ(contacts["section"]["c2-mobile"], "0777");

    const auto on = Json("personnel 3 set hepatitis monitored=yes immunisation1=05/06/07 reminder=01/12/2007");
    EXPECT_EQ(on["section"]["immunisation1"], "05/06/2007");
    // Monitoring given up takes the dates with it, as the screen's OK does.
    const auto off = Json("personnel 3 set hepatitis monitored=no");
    EXPECT_TRUE(off["messages"].empty());
    EXPECT_EQ(off["section"]["monitored"], false);
    EXPECT_EQ(off["section"]["immunisation1"], "");
    EXPECT_EQ(Json("employee 3")["HepatitisMonitored"], 0);
    // A cleared date is stored as ten blanks, the width of dd/mm/yyyy, where the section above
    // shows an empty text.
    EXPECT_EQ(Json("employee 3")["HepatitisReminderDate"], "          ");

    Json("personnel 3 add cpr date=01/01/2007 next=01/01/2008");
    // Monitoring given up takes the courses with it, as the list's OK does.
    const auto unticked = Json("personnel 3 set cpr-monitoring monitored=0");
    EXPECT_EQ(unticked["section"]["courses"].size(), 0u);
    EXPECT_EQ(Json("employee 3")["CPRMonitored"], 0);
}

TEST_F(PersonnelTool, AlertsAddListAndChangeAtOnce) {
    Json("personnel 3 add appraisals date=01/01/2007 next=20/06/2007");
    Json("personnel 3 set hepatitis monitored=yes reminder=01/06/2007");
    Json("alerts add employee 3 --next 15/06/2007 --text 'Check registration' --today 10/06/2007");
    Json("alerts add employee 3 --next 15/07/2007 --text Later --today 10/06/2007");
    Json("alerts add practice --last 01/06/2006 --next 30/06/2007 --text Audit --today 10/06/2007");
    const auto refused = Json("alerts add practice --next 30/06/2007 --text 'a, b' --today 10/06/2007", 1);
    EXPECT_EQ(refused["messages"][0]["title"], "Illegal character");

    // With today at 10/06/2007 the alerts dated up to 30/06 are listed and the one for 15/07 is
    // not. The employee's own alert of 15/06 comes before the hepatitis reminder of 01/06, so the
    // list is not in date order.
    const auto active = Json("alerts active --today 10/06/2007");
    ASSERT_EQ(active["practice"].size(), 1u);
    EXPECT_EQ(active["practice"][0]["reason"], "Audit");
    ASSERT_EQ(active["employee"].size(), 3u);
    EXPECT_EQ(active["employee"][0]["text"], "Check registration");
    EXPECT_EQ(active["employee"][1]["kind"], 6);
    EXPECT_EQ(active["employee"][2]["text"], "Date for re-appraisal.");

    // Warning screen commands write at once; the profile's reminders cannot be deleted there.
    EXPECT_EQ(Json("alerts remove-date employee 3 6 --today 10/06/2007")["active"]["employee"].size(), 2u);
    EXPECT_EQ(Json("alerts delete employee 3 7 --today 10/06/2007", 1)["messages"][0]["title"],
              "Not possible here.");
    const auto deleted = Json("alerts delete practice 1 --today 10/06/2007");
    EXPECT_TRUE(deleted["active"]["practice"].empty());
    // Later was not active, yet it still stands in the second place, its text padded to 50.
    EXPECT_EQ(Json("employee 3")["EmployeeAlerts.Text"][1], "Later" + std::string(45, ' '));
}

TEST_F(PersonnelTool, AlertPrintoutsToPdf) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    Json("alerts add practice --next 30/06/2007 --text Audit --today 10/06/2007");
    const auto printed = Tool("print alerts practice --all --pdf alerts.pdf --today 10/06/2007");
    EXPECT_EQ(printed.Exit, 0) << printed.Output;
    EXPECT_GT(out.Read("alerts.pdf").size(), 500u);
    // Nobody was given an alert here, so the tool answers with a message and exit code 1 and must
    // not leave an empty PDF behind.
    const auto none = Tool("print alerts employee --until 30/06/2007 --pdf none.pdf --today 10/06/2007");
    EXPECT_EQ(none.Exit, 1);
    EXPECT_NE(none.Output.find("There were no employee alerts which were active at this date."),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out / "none.pdf"));
}
