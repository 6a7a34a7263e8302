// The catalogue's articles page and its new-article window on a test office, driven by keys:
// Ins opens the new-article window (an automatic number, Enter as "Ok", the window left open and
// empty), a cell saved with Enter and left with Esc, a column title sorting, Shift+Del deleting
// after the question, the filters' boxes following their fields.

#include "ArticleCatalogue.h"
#include "ArticleTexts.h"
#include "ArticlesPage.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TNewArticul.h"
#include "TestOffice.h"

#include "Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace backoffice;
namespace t = backoffice::text::articles;

namespace {

class ArticlesWindowTest : public ::testing::Test {
  protected:
    ArticlesWindowTest() : db(office.ConnectShop()) {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        shop.SetLocal(true);
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER) VALUES "
                   "(GEN_ID(GEN_GROUPS_ID, 1), 'Напитки', '025')");
        tx.Commit();
        page.resize(1000, 600);
        page.show();
        page.Activate();
    }
    ~ArticlesWindowTest() override { shopui::Dialogs::Install(nullptr); }

    std::int64_t Add(const std::string& number, const std::string& name, const char* price) {
        NewArticleForm f;
        f.articleNumber = number;
        f.name = name;
        f.description = name;
        f.groupId = 1;
        f.taxGroup = "Б";
        f.buyPrice = "1";
        f.price = price;
        f.quantity = "5";
        const NewArticleResult r = AddCatalogueArticle(db, {}, f);
        EXPECT_FALSE(r.refusal);
        return r.key;
    }
    std::string Q(const std::string& sql, const shopdata::Params& params = {}) {
        return office.ShopScalar(sql, params);
    }
    std::vector<std::string> Infos() const {
        std::vector<std::string> all;
        for (const auto& shown : dialogs.Of("TInfo"))
            all.push_back(shown.text.toStdString());
        return all;
    }
    // Starts editing the current row's cell of `field` and types `text` in its editor, which
    // is returned.
    QLineEdit* Edit(ArticleField field, const QString& text) {
        // What the view queued when the last editor closed (Esc closes it from the event loop)
        // runs first, as it would before a user's next key.
        QCoreApplication::processEvents();
        shopui::Grid& grid = page.List();
        grid.setFocus();
        const QModelIndex cell =
            grid.model()->index(grid.currentIndex().row(), static_cast<int>(field));
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // An editor closed before may still wait for its deletion: the open one is the visible
        // one.
        QLineEdit* editor = nullptr;
        for (QLineEdit* candidate : grid.viewport()->findChildren<QLineEdit*>())
            if (candidate->isVisible()) editor = candidate;
        EXPECT_NE(editor, nullptr);
        if (!editor) return nullptr;
        editor->selectAll();
        editor->insert(text);
        return editor;
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    shopdata::Database db;
    ShopLink shop;
    TInfo info;
    ArticlesPage page{shop, info};
};

// Ins: the new-article window proposes the group's number, Enter saves, the window stays open
// and empty; the list then stands on the new article.
TEST_F(ArticlesWindowTest, InsAddsArticlesAndTheWindowStaysOpen) {
    int saved = 0;
    dialogs.Then([&](QDialog& d) {
        auto& w = static_cast<TNewArticul&>(d);
        EXPECT_FALSE(w.Ok().isEnabled());
        EXPECT_EQ(w.Price().text(), "0.00");
        EXPECT_EQ(w.Tax().currentText(), "А");
        // Tab follows the form: the two lists between the description and the prices.
        EXPECT_EQ(w.Description().nextInFocusChain(), &w.Group());
        EXPECT_EQ(w.Group().nextInFocusChain(), &w.Tax());
        EXPECT_EQ(w.Tax().nextInFocusChain(), &w.BuyPrice());
        w.Group().setCurrentIndex(w.Group().findText("Напитки"));
        EXPECT_EQ(w.Number().text(), "2500001");
        EXPECT_EQ(w.GroupNumber().text(), "025");
        w.Barcode().setText("3800123");
        w.Name().setText("Сок");
        w.Description().setText("Сок 1 л");
        w.Price().setText("2,40");
        w.Quantity().setText("6");
        EXPECT_TRUE(w.Ok().isEnabled());
        QTest::keyClick(&w.Quantity(), Qt::Key_Return);
        saved = 1;
        EXPECT_TRUE(w.Name().text().isEmpty());
        EXPECT_FALSE(w.Ok().isEnabled());
        // A typed number is kept when the group is chosen, and not stored as the counter.
        QTest::keyClicks(&w.Number(), "77");
        w.Group().setCurrentIndex(w.Group().findText("Напитки"));
        EXPECT_EQ(w.Number().text(), "77");
        EXPECT_FALSE(w.AutomaticNumber());
        w.reject();
    });
    page.List().setFocus();
    QTest::keyClick(&page.List(), Qt::Key_Insert);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Q("SELECT ARTICUL || ' ' || PRICE FROM ITEMS WHERE BARCODE = '3800123'"),
              "2500001 2.400");
    EXPECT_EQ(Q("SELECT LASTNUMBER FROM GROUPS WHERE GROUPNUMBER = '025'"), "2500001");
    EXPECT_EQ(page.List().CurrentKey().AsString(),
              Q("SELECT ID FROM ITEMS WHERE BARCODE = '3800123'"));
}

// Processes events until `done` holds, for at most two seconds; whether it then holds. Events
// are processed at least once, so that what the window queued after the change (reading its list
// again) has run before the test goes on.
template <class Condition> bool Eventually(Condition done) {
    for (int i = 0; i < 200; ++i) {
        QTest::qWait(10);
        if (done()) return true;
    }
    return false;
}

// Enter saves the edited cell (and only it), Esc leaves it; a refusal comes in the information
// window; a title click sorts; below the last row "Съобщение 16".
TEST_F(ArticlesWindowTest, CellsSaveWithEnterAndTitlesSort) {
    const std::int64_t a = Add("A1", "Бира", "2");
    const std::int64_t b = Add("B1", "Авокадо", "1");
    page.Reread();
    ASSERT_EQ(page.List().model()->rowCount(), 2);
    ASSERT_TRUE(page.List().SetCurrentKey(a));

    QLineEdit* editor = Edit(ArticleField::Name, "Д'Бира");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an editor's Enter from the event loop.
    EXPECT_TRUE(
        Eventually([&] { return Q("SELECT ITEM FROM ITEMS WHERE ID = ?", {a}) == "Д'Бира"; }));
    EXPECT_EQ(page.List().CurrentKey().AsInt(), a);

    editor = Edit(ArticleField::Price, "9");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(Q("SELECT PRICE FROM ITEMS WHERE ID = ?", {a}), "2.000");

    editor = Edit(ArticleField::ArticleNumber, "B1");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(Eventually([&] { return !Infos().empty(); }));
    EXPECT_EQ(Infos().back(), std::string(t::ArticleAttention) + "\n" + t::NumberOfAnother);
    EXPECT_EQ(Q("SELECT ARTICUL FROM ITEMS WHERE ID = ?", {a}), "A1");

    // "Име" sorts by name: Авокадо first.
    QHeaderView* header = page.List().horizontalHeader();
    const int x = header->sectionViewportPosition(static_cast<int>(ArticleField::Name)) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(page.List().Model().KeyAt(0).AsInt(), b);
    EXPECT_EQ(page.List().CurrentKey().AsInt(), a);

    page.List().setFocus();
    page.List().selectRow(1);
    QTest::keyClick(&page.List(), Qt::Key_Down);
    EXPECT_EQ(Infos().back(), std::string(t::ArticlesMessage16) + "\n" + t::AddArticleWithIns);
}

// Shift+Del asks first; "Да" deletes the selected articles with their stock rows, Del alone
// deletes nothing.
TEST_F(ArticlesWindowTest, ShiftDelDeletesAfterTheQuestion) {
    const std::int64_t a = Add("A1", "Бира", "2");
    Add("B1", "Вино", "3");
    page.Reread();
    ASSERT_TRUE(page.List().SetCurrentKey(a));
    page.List().setFocus();
    QTest::keyClick(&page.List(), Qt::Key_Delete);
    QTest::keyClick(&page.List(), Qt::Key_Delete, Qt::ControlModifier);
    dialogs.Then([](QDialog& d) { d.reject(); }); // "Не"
    QTest::keyClick(&page.List(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS"), "2");
    dialogs.Then(shopuitest::Press("Yes"));
    QTest::keyClick(&page.List(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS"), "1");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM AVAIBILITYES WHERE ITEM_ID = ?", {a}), "0");
    EXPECT_EQ(page.List().model()->rowCount(), 1);
    EXPECT_EQ(dialogs.Of("TInfo").front().text.toStdString(),
              std::string(t::ArticlesConfirmHeading) + "\n" + t::ConfirmDeleteArticles);
}

// The filters' boxes are ticked while their fields hold something; "1,5" finds 1.500 and 1.550;
// Esc in the group list clears the group.
TEST_F(ArticlesWindowTest, FiltersFollowTheirFields) {
    Add("A1", "Бира", "1.5");
    Add("B1", "Вино", "1.55");
    Add("C1", "Сок", "2");
    page.Reread();
    EXPECT_FALSE(page.PriceCheck().isChecked());
    EXPECT_FALSE(page.PriceCheck().isEnabled());
    page.PriceFilter().setText("1,5");
    EXPECT_TRUE(page.PriceCheck().isChecked());
    EXPECT_EQ(page.List().model()->rowCount(), 2);
    page.GroupFilter().setCurrentIndex(page.GroupFilter().findText("Напитки"));
    EXPECT_TRUE(page.GroupCheck().isChecked());
    EXPECT_EQ(page.List().model()->rowCount(), 0);
    page.GroupFilter().setFocus();
    QTest::keyClick(&page.GroupFilter(), Qt::Key_Escape);
    EXPECT_FALSE(page.GroupCheck().isChecked());
    EXPECT_EQ(page.List().model()->rowCount(), 2);
    page.PriceFilter().clear();
    EXPECT_FALSE(page.PriceCheck().isChecked());
    EXPECT_EQ(page.List().model()->rowCount(), 3);
}

} // namespace
