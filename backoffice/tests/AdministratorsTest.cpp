// The back office's administrators: names and passwords bound as typed, the refusals, and the
// last administrator kept.

#include "Administrators.h"
#include "OperatorsTexts.h"
#include "TestOffice.h"

#include "PasswordCoding.h"

#include <gtest/gtest.h>

using namespace backoffice;
namespace ot = backoffice::operatorstext;

namespace {

// The office starts with one administrator, so two saves make three. The names and passwords, with
// a quote or Cyrillic letters, must come back exactly as typed.
TEST(Administrators, SavedAsTypedAndReadInOrder) {
    officetest::TestOffice office;
    shopdata::Database admin = office.ConnectAdmin();
    ASSERT_EQ(SaveAdministrator(admin, std::nullopt, "O'Brien", "pa'ss"), std::nullopt);
    ASSERT_EQ(SaveAdministrator(admin, std::nullopt, "Иван Иванов", "иван1"), std::nullopt);
    auto all = ReadAdministrators(admin);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Администратор");
    EXPECT_EQ(all[0].password, office.AdminPassword);
    EXPECT_EQ(all[1].name, "O'Brien");
    EXPECT_EQ(all[1].password, "pa'ss");
    EXPECT_EQ(all[2].password, "иван1");
    // The column holds the coded password, while ReadAdministrators hands back the decoded one.
    EXPECT_EQ(office.AdminScalar("SELECT ADMIN_PASS FROM ADMINISTRATORS WHERE ID = ?", {all[1].id}),
              shopdata::EncodePassword("pa'ss"));

    // Saving with an existing id changes that row, so the count stays three.
    ASSERT_EQ(SaveAdministrator(admin, all[1].id, "O'Brien Jr.", "new'1"), std::nullopt);
    all = ReadAdministrators(admin);
    EXPECT_EQ(all[1].name, "O'Brien Jr.");
    EXPECT_EQ(all[1].password, "new'1");
    EXPECT_EQ(all.size(), 3u);
}

TEST(Administrators, RefusalsWriteNothing) {
    officetest::TestOffice office;
    shopdata::Database admin = office.ConnectAdmin();
    ASSERT_EQ(SaveAdministrator(admin, std::nullopt, "Втори", "втори"), std::nullopt);
    const int first = ReadAdministrators(admin)[0].id;
    // The whole table as one text, compared after the refusals to show that none of them wrote
    // anything.
    const std::string before =
        office.AdminScalar("SELECT list(ID || ADMIN_NAME || ADMIN_PASS, ',') FROM ADMINISTRATORS");
    // An empty or blank name or password gives the missing message, including on an edit. A
    // 36-character name or a 21-character password is over its limit. A password another
    // administrator holds is refused for a new administrator and for an edit.
    struct Case {
        std::optional<int> id;
        std::string name, password;
        const char* heading;
        const char* text;
    } cases[] = {
        {std::nullopt, "", "x", ot::Message30, ot::AdministratorMissing},
        {std::nullopt, "Нов", " ", ot::Message30, ot::AdministratorMissing},
        {first, " ", "admin", ot::Message30, ot::AdministratorMissing},
        {std::nullopt, std::string(36, 'a'), "x1", ot::AdministratorHeading,
         ot::AdministratorNameTooLong},
        {std::nullopt, "Нов", std::string(21, '1'), ot::AdministratorHeading,
         ot::AdministratorPasswordTooLong},
        {std::nullopt, "Нов", "втори", ot::AdministratorHeading, ot::AdministratorPasswordTaken},
        {first, "Администратор", "втори", ot::AdministratorHeading, ot::AdministratorPasswordTaken},
    };
    for (const Case& c : cases) {
        const auto refusal = SaveAdministrator(admin, c.id, c.name, c.password);
        ASSERT_TRUE(refusal) << c.name << "/" << c.password;
        EXPECT_EQ(refusal->caption, c.heading) << c.name << "/" << c.password;
        EXPECT_EQ(refusal->text, c.text) << c.name << "/" << c.password;
    }
    EXPECT_EQ(
        office.AdminScalar("SELECT list(ID || ADMIN_NAME || ADMIN_PASS, ',') FROM ADMINISTRATORS"),
        before);
    // At the limits, and his own password again.
    EXPECT_EQ(SaveAdministrator(admin, first, std::string(35, 'a'), std::string(20, '1')),
              std::nullopt);
}

TEST(Administrators, TheLastOneIsNotDeleted) {
    officetest::TestOffice office;
    shopdata::Database admin = office.ConnectAdmin();
    ASSERT_EQ(SaveAdministrator(admin, std::nullopt, "Втори", "втори"), std::nullopt);
    auto all = ReadAdministrators(admin);
    // The first administrator can be deleted while another remains; deleting the remaining one is
    // refused with LastAdministrator, and it stays.
    EXPECT_EQ(DeleteAdministrator(admin, all[0].id), std::nullopt);
    const auto refusal = DeleteAdministrator(admin, all[1].id);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, ot::LastAdministrator);
    all = ReadAdministrators(admin);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "Втори");
}

} // namespace
