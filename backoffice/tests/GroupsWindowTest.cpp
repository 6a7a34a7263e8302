// The catalogue's groups page and the windows that change the selected articles, driven by
// keys on a test office: groups added, renamed, renumbered and deleted by keys with their
// messages, and the bulk changes saved, refused and cancelled.

#include "BulkChanges.h"
#include "GroupTexts.h"
#include "GroupsPage.h"
#include "ShopLink.h"
#include "TChangeGrp.h"
#include "TChangePrice1.h"
#include "TInfo.h"
#include "TNewGroup.h"
#include "TNewName.h"
#include "TestOffice.h"

#include "Grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace backoffice;
namespace t = backoffice::groupstext;

namespace {

class GroupsWindowTest : public ::testing::Test {
  protected:
    GroupsWindowTest() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
    }
    ~GroupsWindowTest() override { shopui::Dialogs::Install(nullptr); }

    std::int64_t Article(const std::string& item, const std::string& number,
                         const std::string& group) {
        shopdata::Transaction tx = shop.Db().Begin();
        const std::int64_t id =
            tx.QuerySingle("INSERT INTO ITEMS (ITEM, GRP_NUM, GRP_NAME, PRICE) VALUES (?, ?, ?, "
                           "1) RETURNING ID",
                           {item, number, group})[0]
                .AsInt();
        tx.Execute("INSERT INTO AVAIBILITYES (ITEM_ID, COL) VALUES (?, 1)", {id});
        tx.Commit();
        return id;
    }
    std::string Scalar(const std::string& sql, const shopdata::Params& params = {}) {
        return office.ShopScalar(sql, params);
    }
    // The information windows shown since the last call, "heading\ntext" each, one a line.
    std::string NewInfos() {
        std::string all;
        const auto infos = dialogs.Of("TInfo");
        for (std::size_t k = seenInfos; k < infos.size(); ++k)
            all += infos[k].text.toStdString() + "\n";
        seenInfos = infos.size();
        return all;
    }
    static std::string Info(const char* heading, const char* text) {
        return std::string(heading) + "\n" + text + "\n";
    }
    static void Retype(QLineEdit* field, const QString& typed) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        field->insert(typed); // the test library's key clicks know Latin letters only
    }
    // Edits a cell of the current row by keys: F2, the text, then Enter or Esc.
    static void EditCell(shopui::Grid* grid, int column, const QString& typed, Qt::Key end) {
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = nullptr; // closed editors linger hidden until deleted
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden()) editor = e;
        ASSERT_NE(editor, nullptr);
        Retype(editor, typed);
        QTest::keyClick(editor, end);
        QCoreApplication::processEvents(); // the list read again after the save
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    std::size_t seenInfos = 0;
};

TEST_F(GroupsWindowTest, GroupsAreAddedEditedAndDeletedByKeys) {
    Article("Брашно", "001", "Общи стоки");
    GroupsPage page(shop, info);
    page.resize(900, 400);
    page.show();
    page.Activate();
    shopui::Grid* groups = page.GroupGrid();
    ASSERT_EQ(groups->model()->rowCount(), 1);
    EXPECT_EQ(page.ArticleGrid()->model()->rowCount(), 1) << "the articles of group 001";

    // Ins: a group "7" is stored as "007"; a number over 999 is refused with 28 and 29 and the
    // window stays open until "Отказ".
    dialogs.Then([&](QDialog& d) {
        auto& w = dynamic_cast<TNewGroup&>(d);
        EXPECT_FALSE(w.OkButton()->isEnabled());
        Retype(w.NameField(), "Напитки");
        QTest::keyClicks(w.NumberField(), "1000");
        QTest::keyClick(w.NumberField(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        Retype(w.NumberField(), "7");
        QTest::keyClick(w.NumberField(), Qt::Key_Return);
    });
    QTest::keyClick(groups, Qt::Key_Insert);
    EXPECT_EQ(NewInfos(),
              Info(t::Message28, t::WrongGroupNumber) + Info(t::Message29, t::WrongGroupNumber));
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE GROUPNUMBER = '007'"), "Напитки");
    EXPECT_EQ(groups->model()->rowCount(), 2);
    EXPECT_EQ(groups->currentIndex().row(), 0) << "the current group kept";

    // Down from the last row adds none: message 16.
    QTest::keyClick(groups, Qt::Key_Down);
    EXPECT_EQ(groups->currentIndex().row(), 1);
    QTest::keyClick(groups, Qt::Key_Down);
    EXPECT_EQ(NewInfos(), Info(t::Message16, t::UseInsForGroup));
    EXPECT_EQ(groups->model()->rowCount(), 2);

    // Enter saves a name, Esc cancels one, a wrong or taken number is refused in the list.
    EditCell(groups, 0, "Сокове 'Лято'", Qt::Key_Return);
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE GROUPNUMBER = '007'"), "Сокове 'Лято'");
    EditCell(groups, 0, "Нищо", Qt::Key_Escape);
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE GROUPNUMBER = '007'"), "Сокове 'Лято'");
    EditCell(groups, 1, "1000", Qt::Key_Return);
    EditCell(groups, 1, "1", Qt::Key_Return);
    EXPECT_EQ(NewInfos(), Info(t::Message28, t::WrongGroupNumber) +
                              Info(t::Message29, t::WrongGroupNumber) +
                              Info(t::Message29, t::GroupNumberTaken));
    EditCell(groups, 1, "8", Qt::Key_Return);
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE GROUPNUMBER = '008'"), "Сокове 'Лято'");
    EXPECT_EQ(groups->model()->index(groups->currentIndex().row(), 1).data().toString(), "008");
    EXPECT_EQ(NewInfos(), "");

    // Shift+Del: both groups selected, one with articles: none deleted. Then the empty one.
    groups->selectAll();
    dialogs.Then([](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TInfo&>(d).Heading(), t::ConfirmHeading);
        EXPECT_EQ(dynamic_cast<TInfo&>(d).Text(), t::ConfirmDeleteGroups);
        dynamic_cast<TInfo&>(d).YesButton()->click();
    });
    QTest::keyClick(groups, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(NewInfos(), Info(t::ConfirmHeading, t::ConfirmDeleteGroups) +
                              Info(t::Message007, t::GroupHasArticles));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GROUPS"), "2");
    groups->setCurrentIndex(groups->model()->index(1, 0));
    dialogs.Then([](QDialog& d) { dynamic_cast<TInfo&>(d).YesButton()->click(); });
    QTest::keyClick(groups, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GROUPS"), "1");
    EXPECT_EQ(groups->model()->rowCount(), 1);
    QTest::keyRelease(groups, Qt::Key_Shift);
}

TEST_F(GroupsWindowTest, BulkChangesAreSavedRefusedAndCancelledByKeys) {
    const std::vector<std::int64_t> ids = {Article("Едно", "001", "Общи стоки"),
                                           Article("Две", "001", "Общи стоки")};

    // The only group is the current article's: "Ok" stays disabled, Enter does nothing.
    dialogs.Then([](QDialog& d) {
        auto& w = dynamic_cast<TChangeGrp&>(d);
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w.Groups()->model()->rowCount(), 0);
        EXPECT_FALSE(w.OkButton()->isEnabled());
        QTest::keyClick(w.Groups(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        w.CancelButton()->click();
    });
    EXPECT_FALSE(RunBulkChange(BulkChange::Group, shop, info, ids, "Общи стоки", nullptr));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE GRP_NUM = '001'"), "2");

    // With another group: pad 2 moves to it, Enter moves the articles.
    {
        shopdata::Transaction tx = shop.Db().Begin();
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Напитки', '025')");
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Храни', '026')");
        tx.Commit();
    }
    dialogs.Then([](QDialog& d) {
        auto& w = dynamic_cast<TChangeGrp&>(d);
        EXPECT_EQ(w.Groups()->model()->rowCount(), 2);
        QTest::keyClick(w.Groups(), Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(w.Groups(), Qt::Key_Return);
    });
    EXPECT_TRUE(RunBulkChange(BulkChange::Group, shop, info, ids, "Общи стоки", nullptr));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE GRP_NUM = '026' AND GRP_NAME = 'Храни'"),
              "2");

    // A name: Enter in the empty field does nothing, then the typed name is saved.
    dialogs.Then([](QDialog& d) {
        auto& w = dynamic_cast<TNewName&>(d);
        EXPECT_FALSE(w.OkButton()->isEnabled());
        QTest::keyClick(w.Field(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        Retype(w.Field(), "кафе");
        QTest::keyClick(w.Field(), Qt::Key_Return);
    });
    EXPECT_TRUE(RunBulkChange(BulkChange::Name, shop, info, ids, "Храни", nullptr));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ITEM = 'кафе' AND UPPERCASE_NAME = 'КАФЕ'"),
              "2");

    // A sale price: a text that is no number is refused and the window stays; "1,5" is saved.
    dialogs.Then([](QDialog& d) {
        auto& w = dynamic_cast<TChangePrice1&>(d);
        EXPECT_EQ(w.Prompt()->text(), t::SalePricePrompt);
        EXPECT_FALSE(w.TaxGroups()->isVisible());
        EXPECT_FALSE(w.OkButton()->isEnabled());
        QTest::keyClicks(w.Field(), "abc");
        QTest::keyClick(w.Field(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        Retype(w.Field(), "1,5");
        QTest::keyClick(w.Field(), Qt::Key_Return);
    });
    EXPECT_TRUE(RunBulkChange(BulkChange::Price, shop, info, ids, "Храни", nullptr));
    EXPECT_EQ(NewInfos(), Info(t::BulkHeading, t::BulkNotNumber));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE PRICE = 1.5"), "2");

    // A tax group: none chosen at first, "Ok" follows the choice.
    dialogs.Then([](QDialog& d) {
        auto& w = dynamic_cast<TChangePrice1&>(d);
        EXPECT_EQ(w.Prompt()->text(), t::TaxGroupPrompt);
        EXPECT_FALSE(w.Field()->isVisible());
        EXPECT_EQ(w.TaxGroups()->currentIndex(), -1);
        EXPECT_FALSE(w.OkButton()->isEnabled());
        w.TaxGroups()->setCurrentIndex(w.TaxGroups()->findText("Г"));
        EXPECT_TRUE(w.OkButton()->isEnabled());
        w.OkButton()->click();
    });
    EXPECT_TRUE(RunBulkChange(BulkChange::TaxGroup, shop, info, ids, "Храни", nullptr));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE INVOICE = 'Г'"), "2");

    // Another connection holds the second article: the message, nothing changed, "Отказ".
    shopdata::Database other = office.ConnectShop();
    shopdata::Transaction holds = other.Begin();
    holds.Execute("UPDATE ITEMS SET MINSTORE = 1 WHERE ID = ?", {ids[1]});
    dialogs.Then([](QDialog& d) {
        auto& w = dynamic_cast<TChangePrice1&>(d);
        EXPECT_EQ(w.Prompt()->text(), t::BuyPricePrompt);
        QTest::keyClicks(w.Field(), "2");
        QTest::keyClick(w.Field(), Qt::Key_Return);
        QTest::keyClick(w.Field(), Qt::Key_Escape);
    });
    EXPECT_FALSE(RunBulkChange(BulkChange::BuyPrice, shop, info, ids, "Храни", nullptr));
    EXPECT_EQ(NewInfos(), Info(t::BulkHeading, t::BulkBusy));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE BUY_PRICE = 2"), "0");
}

} // namespace
