/*
 * Checks the employee list, the leading blanks worked out from a width, and the lookup of an
 * employee's accounts link. Tests that need files build their own ShippedFolder, so employees
 * added in one cannot reach another.
 */
#include <gtest/gtest.h>

#include "AppTestData.h"
#include "app/EmployeeChoice.h"

namespace {

TEST(EmployeeChoice, ListsEmployeesInRecordOrderWithLeaversBracketed) {
    ShippedFolder shipped;
    // Added as 12, 3, 7, so a list in the order of adding would fail.
    shipped.AddEmployee(12, "Carol", "Jones");
    shipped.AddEmployee(3, "Ann", "Smith");
    shipped.AddEmployee(7, "Bob", "Brown", "31/05/2007");
    const auto list = app::BuildEmployeeList(shipped.Data);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].EmployeeNumber, 3);
    EXPECT_EQ(list[0].Text, "Ann Smith");
    EXPECT_EQ(list[1].EmployeeNumber, 7);
    EXPECT_EQ(list[1].Text, "(Bob Brown)");
    EXPECT_EQ(list[2].EmployeeNumber, 12);
}

TEST(EmployeeChoice, EmptyFileListsNobody) {
    ShippedFolder shipped;
    EXPECT_TRUE(app::BuildEmployeeList(shipped.Data).empty());
}

TEST(EmployeeChoice, LeadingBlanksAtLeastOne) {
    EXPECT_EQ(app::LeadingBlanksFor(1215), 12);
    EXPECT_EQ(app::LeadingBlanksFor(2535), 1);
    EXPECT_EQ(app::LeadingBlanksFor(2655), 1);
    EXPECT_EQ(app::LeadingBlanksFor(4000), 1);
}

TEST(EmployeeChoice, AccountsLinkEntryOnlyWhenDefined) {
    ShippedFolder shipped;
    // Employee n is read from record n + 7: employee 3 from record 10, employee 4 from record 11.
    store::RecordFile f = shipped.Data.Records("PayAcc.dat", store::AccountsLinkRecordLength);
    store::AccountsLinkRecord link = store::BlankAccountsLink();
    link.InUse[0] = static_cast<char>(100);
    link.Text.Set("Ann Smith (Pay)");
    link.Code = 7001;
    f.Write(3 + 7, link);
    // Only the marker changes. Code 7001 is still in the record written for employee 4, so reading
    // 0 back shows the marker decides.
    link.InUse[0] = static_cast<char>(200);
    f.Write(4 + 7, link);
    EXPECT_EQ(app::ReadEmployeeAccountsLink(shipped.Data, 3).Code, 7001);
    EXPECT_EQ(app::ReadEmployeeAccountsLink(shipped.Data, 4).Code, 0);
    EXPECT_EQ(app::ReadEmployeeAccountsLink(shipped.Data, 4).InUse[0], store::FreeMarker);
}

} // namespace
