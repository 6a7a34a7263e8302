// The back office's operators window on a test office, driven by keys: an operator saved by
// keys reaches the printer's slot of his place, the printer messages, the staff consumption
// page, and the administrators page.

#include "FiscalPrinter.h"
#include "OperatorPanel.h"
#include "OperatorTexts.h"
#include "OperatorsTexts.h"
#include "ShopLink.h"
#include "TAddOperator.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "ConfigFiles.h"
#include "PasswordCoding.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace backoffice;
namespace ot = backoffice::operatorstext;
using Page = TAddOperator::Page;

namespace {

class OperatorsWindowTest : public ::testing::Test {
  protected:
    OperatorsWindowTest() : admin(office.ConnectAdmin()) {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        shop.SetLocal(true);
    }
    ~OperatorsWindowTest() override { shopui::Dialogs::Install(nullptr); }

    // Opens the window and runs `script` in it.
    void Open(FiscalPrinter& printer, const std::function<void(TAddOperator&)>& script) {
        printer.ReadTuning();
        TInfo info;
        TAddOperator window(admin, shop, printer, info);
        dialogs.Then([&](QDialog&) {
            EXPECT_EQ(window.CurrentPage(), Page::Empty);
            script(window);
        });
        window.Ask();
    }
    static void Retype(QLineEdit* field, const QString& typed) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        field->insert(typed); // the test library's key clicks know Latin letters only
    }
    // The information windows shown, "heading\ntext" each, one a line.
    std::string Infos() const { return dialogs.Infos(); }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    shopdata::Database admin;
    ShopLink shop;
};

// Place 2 renamed by keys: the row, this computer's shop and till, and the printer's slot 2.
TEST_F(OperatorsWindowTest, OperatorSavedByKeysReachesHisSlot) {
    office.UsePrinter();
    FiscalPrinter printer(office.NewPrinter());
    Open(printer, [&](TAddOperator& w) {
        w.PageLabel(Page::Operators)->click();
        EXPECT_TRUE(w.CheckFp()->isVisible());
        EXPECT_EQ(w.CheckFp()->text(), ot::FpOn);
        QTest::keyClick(w.Places(), Qt::Key_2, Qt::KeypadModifier);
        EXPECT_EQ(w.Slots()->currentRow(), 1);
        QTest::keyClick(w.Places(), Qt::Key_Return);
        ASSERT_TRUE(w.Editing());
        EXPECT_EQ(w.Panel()->Name()->text(), "Петър Петров");
        EXPECT_EQ(w.Panel()->Password()->text(), "2222");
        Retype(w.Panel()->Name(), "Петя Петрова");
        Retype(w.Panel()->Password(), "2468");
        QTest::keyClick(w.Panel()->Password(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
        EXPECT_TRUE(w.SendAll()->isEnabled()); // the name changed
        EXPECT_TRUE(w.Slots()->item(1)->text().endsWith("Петя Петрова"));
    });
    EXPECT_EQ(Infos(), "");
    EXPECT_EQ(office.ShopScalar("SELECT NAME || '/' || PASS || '/' || MAGAZIN_ID || '/' || TILL "
                                "FROM OPERATORS WHERE ID = 2"),
              "Петя Петрова/" + shopdata::EncodePassword("2468") + "/7/1");
    std::string slot2;
    ASSERT_TRUE(office.NewPrinter("check")->GetOperatorName(2, slot2));
    EXPECT_EQ(slot2, "Петя Петрова");
}

// A shop opened from another computer never reaches this computer's printer: no "Check FP",
// the save stays in the database and says the printer has not got it, "Запис" says the printer
// does not answer, and the printer's slot keeps its name.
TEST_F(OperatorsWindowTest, RemoteShopLeavesThePrinterAlone) {
    office.UsePrinter();
    FiscalPrinter printer(office.NewPrinter());
    ASSERT_TRUE(office.NewPrinter("setup")->SetOperatorName(2, "Петър Петров"));
    shop.SetLocal(false);
    Open(printer, [&](TAddOperator& w) {
        w.PageLabel(Page::Operators)->click();
        EXPECT_FALSE(w.CheckFp()->isVisible());
        EXPECT_FALSE(w.PrinterOn());
        QTest::keyClick(w.Places(), Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(w.Places(), Qt::Key_Return);
        Retype(w.Panel()->Name(), "Друг");
        QTest::keyClick(w.Panel()->Name(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
        w.SendAll()->click();
    });
    EXPECT_EQ(Infos(), std::string(ot::PrinterHeading) + "\n" + ot::PrinterNotChanged + "\n" +
                           ot::PrinterHeading + "\n" + ot::PrinterNotAnswering + "\n");
    EXPECT_EQ(office.ShopScalar("SELECT NAME FROM OPERATORS WHERE ID = 2"), "Друг");
    std::string slot2;
    ASSERT_TRUE(office.NewPrinter("check")->GetOperatorName(2, slot2));
    EXPECT_EQ(slot2, "Петър Петров");
}

// Without a printer the save stays and says so; a refusal shows P1 and writes nothing; the name
// field stops at 25 characters.
TEST_F(OperatorsWindowTest, SaveWithoutPrinterAndRefusals) {
    FiscalPrinter printer(nullptr); // "tuning.ini" says "Off"
    const std::string before =
        office.ShopScalar("SELECT NAME || '/' || PASS FROM OPERATORS WHERE ID = 2");
    Open(printer, [&](TAddOperator& w) {
        w.PageLabel(Page::Operators)->click();
        EXPECT_EQ(w.CheckFp()->text(), ot::FpOff);
        QTest::keyClick(w.Places(), Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(w.Places(), Qt::Key_Return);
        Retype(w.Panel()->Name(), " ");
        QTest::keyClick(w.Panel()->Name(), Qt::Key_Return);
        EXPECT_TRUE(w.Editing());
        Retype(w.Panel()->Name(), "Иван");
        Retype(w.Panel()->Password(), "1111"); // place 1's
        QTest::keyClick(w.Panel()->Name(), Qt::Key_Return);
        EXPECT_TRUE(w.Editing());
        Retype(w.Panel()->Name(), QString(30, 'a'));
        EXPECT_EQ(w.Panel()->Name()->text().size(), 25);
        Retype(w.Panel()->Password(), "2020");
        QTest::keyClick(w.Panel()->Name(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
    });
    EXPECT_EQ(Infos(), std::string(shoplogic::operatortext::P1Caption) + "\n" +
                           shoplogic::operatortext::NameOrPasswordMissing + "\n" +
                           shoplogic::operatortext::P1Caption + "\n" +
                           shoplogic::operatortext::PasswordTaken + "\n" + ot::PrinterHeading +
                           "\n" + ot::PrinterNotChanged + "\n");
    EXPECT_NE(office.ShopScalar("SELECT NAME FROM OPERATORS WHERE ID = 2"), before);
    EXPECT_EQ(office.ShopScalar("SELECT NAME FROM OPERATORS WHERE ID = 2"), std::string(25, 'a'));
}

// Rule 3 with "5%", the unsaved change asked about when the window closes; the group's mark
// turned over by a double click.
TEST_F(OperatorsWindowTest, ConsumptionPage) {
    FiscalPrinter printer(nullptr);
    Open(printer, [&](TAddOperator& w) {
        w.PageLabel(Page::Consumption)->click();
        EXPECT_TRUE(w.RuleButton(ConsumptionRule::SalePrices)->isChecked());
        EXPECT_FALSE(w.Groups()->isEnabled());
        w.RuleButton(ConsumptionRule::Discount)->click();
        EXPECT_TRUE(w.Percent()->isEnabled());
        Retype(w.Percent(), "пет");
        QTest::keyClick(w.Percent(), Qt::Key_Return);
        QTest::keyClick(w.Percent(), Qt::Key_Escape);
        EXPECT_EQ(w.Percent()->text(), "0.00");
        Retype(w.Percent(), "5%");
        QTest::keyClick(w.Percent(), Qt::Key_Return);
        EXPECT_EQ(w.PercentShown()->text(), QString(ot::PercentShown) + "5.00");
        ASSERT_TRUE(w.Groups()->isEnabled());
        const QPoint group = w.Groups()->visualItemRect(w.Groups()->item(0)).center();
        QTest::mouseClick(w.Groups()->viewport(), Qt::LeftButton, {}, group);
        QTest::mouseDClick(w.Groups()->viewport(), Qt::LeftButton, {}, group);
        dialogs.Then(shopuitest::Press("Yes"));
        QTest::keyClick(w.Groups(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Infos(), std::string(ot::PercentHeading) + "\n" + ot::PercentRefused + "\n" +
                           ot::ConfirmHeading + "\n" + ot::UnsavedConsumption + "\n");
    EXPECT_EQ(office.ShopScalar("SELECT CONS_TYPE || ' ' || PERCENT_SIZE FROM CONSUMATION_TYPE"),
              "3 5.00");
    EXPECT_EQ(office.ConfigLine("tuning.ini", shopdata::tuning::StaffConsumption), "3");
    EXPECT_EQ(office.ShopScalar("SELECT CONSUMATION FROM GROUPS WHERE ID = 1"), "0"); // was "1"
}

// A name with a quote saved by keys; message 30; the last administrator stays.
TEST_F(OperatorsWindowTest, AdministratorsPage) {
    FiscalPrinter printer(nullptr);
    Open(printer, [&](TAddOperator& w) {
        w.PageLabel(Page::Administrators)->click();
        ASSERT_EQ(w.Administrators()->count(), 1);
        QTest::keyClicks(w.AdminName(), "O'Neil");
        QTest::keyClick(w.AdminName(), Qt::Key_Return); // no password: message 30
        QTest::keyClicks(w.AdminPassword(), "on'1");
        QTest::keyClick(w.AdminPassword(), Qt::Key_Return);
        ASSERT_EQ(w.Administrators()->count(), 2);
        EXPECT_EQ(w.Administrators()->item(1)->text(), "O'Neil");
        w.Administrators()->setCurrentRow(0);
        w.findChild<QPushButton*>("DeleteAdmin")->click();
        ASSERT_EQ(w.Administrators()->count(), 1);
        w.findChild<QPushButton*>("DeleteAdmin")->click(); // the last one
        EXPECT_EQ(w.Administrators()->count(), 1);
    });
    EXPECT_EQ(Infos(), std::string(ot::Message30) + "\n" + ot::AdministratorMissing + "\n" +
                           ot::AdministratorHeading + "\n" + ot::LastAdministrator + "\n");
    EXPECT_EQ(office.AdminScalar("SELECT ADMIN_NAME || '/' || ADMIN_PASS FROM ADMINISTRATORS"),
              "O'Neil/" + shopdata::EncodePassword("on'1"));
}

// Databases that went away are the window's own messages; the window stays usable.
TEST_F(OperatorsWindowTest, DatabasesThatWentAwayAreMessages) {
    FiscalPrinter printer(nullptr);
    bool open = false;
    Open(printer, [&](TAddOperator& w) {
        w.PageLabel(Page::Operators)->click();
        shop.Db().Detach();
        QTest::keyClick(w.Places(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
        w.PageLabel(Page::Administrators)->click();
        admin.Detach();
        QTest::keyClicks(w.AdminName(), "Nov");
        QTest::keyClicks(w.AdminPassword(), "nov1");
        QTest::keyClick(w.AdminPassword(), Qt::Key_Return);
        open = w.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(Infos(), std::string(text::DatabaseHeading) + "\n" + text::DatabaseFailed + "\n" +
                           ot::AdminDatabaseHeading + "\n" + ot::AdminDatabaseFailed + "\n");
    EXPECT_FALSE(dialogs.Any("error box"));
}

} // namespace
