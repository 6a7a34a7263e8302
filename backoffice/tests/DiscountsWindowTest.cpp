// The discounts window driven by keys and clicks on a test office: the three filters with their
// boxes, sorting by a column title under a filter, Esc in the group list, reopening, a discount
// typed into the list, the keys that would delete or add an article, and the main window's
// entries that open the discounts and the catalogue windows.

#include "DiscountTexts.h"
#include "Discounts.h"
#include "FiscalPrinter.h"
#include "ShopLink.h"
#include "TCash.h"
#include "TForm1.h"
#include "TInfo.h"
#include "TPreferencesForm.h"
#include "TestOffice.h"

#include "Cp1251.h"
#include "Grid.h"
#include "QueryModel.h"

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
namespace dt = backoffice::discounttext;
using shopdata::Decimal;

namespace {

class DiscountsWindowTest : public ::testing::Test {
  protected:
    DiscountsWindowTest() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        shop.SetStatusText("Магазин Център");
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Млечни', '002')");
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Хлебни', '003')");
        const struct {
            const char* name;
            const char* description;
            const char* group;
            const char* price;
            const char* discount;
        } articles[] = {
            {"Мляко", "Прясно мляко 3%", "Млечни", "2.10", "20"},
            {"Кисело мляко", "кисело мляко", "Млечни", "1.50", "10"},
            {"Сирене", "бяло саламурено", "Млечни", "9.00", "5"},
            {"Хляб", "бял хляб с мляко", "Хлебни", "1.55", "0"},
            {"Кифла", "с масло", "Хлебни", "0.80", "0"},
        };
        for (const auto& a : articles) {
            ids[a.name] = (*tx.QueryFirst(
                "INSERT INTO ITEMS (ITEM, DESCRIPTION, UPPERCASE_DESCRIPTION, GRP_NAME, PRICE, "
                "PREFERENCE) VALUES (?, ?, ?, ?, ?, ?) RETURNING ID",
                {a.name, a.description, shopdata::UpperCase(a.description), a.group,
                 Decimal::FromString(a.price), Decimal::FromString(a.discount)}))[0]
                              .AsInt();
        }
        tx.Commit();
    }
    ~DiscountsWindowTest() override { shopui::Dialogs::Install(nullptr); }

    // Opens the window and runs `script` in it.
    void Open(const std::function<void(TPreferencesForm&)>& script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Ask();
    }
    // The names in the list, in its order.
    static QStringList Names(TPreferencesForm& w) {
        w.Model().FetchAll();
        QStringList names;
        for (int row = 0; row < w.Model().rowCount(); ++row)
            names << w.Model().index(row, DiscountName).data().toString();
        return names;
    }
    static QString Boxes(TPreferencesForm& w) {
        QString ticked;
        for (QCheckBox* box : {w.GroupBox(), w.PriceBox(), w.DescriptionBox()})
            ticked += box->isChecked() ? 'x' : '-';
        return ticked;
    }
    // Down in the group list until it shows `name`.
    static void ChooseGroup(TPreferencesForm& w, const QString& name) {
        QComboBox* groups = w.GroupList();
        groups->setFocus();
        for (int i = 0; i <= groups->count() && groups->currentText() != name; ++i)
            QTest::keyClick(groups, Qt::Key_Down);
        ASSERT_EQ(groups->currentText(), name);
    }
    static void Retype(QLineEdit* field, const QString& typed) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        field->insert(typed); // the test library's key clicks know Latin letters only
    }
    std::string Infos() const { return dialogs.Infos(); }
    // F2 on the cell, the text typed into its editor, Enter; false when no editor opened.
    static bool TypeIntoCell(shopui::Grid* list, int row, int column, const char* typed) {
        const QModelIndex cell = list->model()->index(row, column);
        list->setCurrentIndex(cell);
        QTest::keyClick(list, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(cell));
        if (!editor) return false;
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor's Enter saves once its key is handled; after a save the list is read again.
        QApplication::processEvents();
        QApplication::processEvents();
        return true;
    }
    std::int64_t CurrentId(TPreferencesForm& w) const { return w.List()->CurrentKey().AsInt(); }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    TPreferencesForm window{shop, info};
    std::map<std::string, std::int64_t> ids;
};

const QStringList All{"Мляко", "Кисело мляко", "Сирене", "Хляб", "Кифла"};

QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

TEST_F(DiscountsWindowTest, FiltersFollowTheirFieldsAndKeepEachOtherThroughSortingAndEsc) {
    Open([&](TPreferencesForm& w) {
        EXPECT_EQ(w.ShopName()->text(), "Магазин Център");
        EXPECT_EQ(Sorted(Names(w)), Sorted(All));
        EXPECT_EQ(Boxes(w), "---");

        ChooseGroup(w, "Млечни");
        Retype(w.DescriptionField(), "мляко");
        EXPECT_EQ(Boxes(w), "x-x");
        EXPECT_EQ(Sorted(Names(w)), Sorted({"Мляко", "Кисело мляко"}));

        // Emptying the description unticks its box; the group stays.
        Retype(w.DescriptionField(), "");
        EXPECT_EQ(Boxes(w), "x--");
        EXPECT_EQ(Sorted(Names(w)), Sorted({"Мляко", "Кисело мляко", "Сирене"}));

        // A click on the discount's title sorts by it within the group.
        QHeaderView* titles = w.List()->horizontalHeader();
        QTest::mouseClick(
            titles->viewport(), Qt::LeftButton, {},
            QPoint(titles->sectionViewportPosition(DiscountPercent) + 5, titles->height() / 2));
        EXPECT_EQ(w.Model().Order(), DiscountPercent);
        EXPECT_EQ(Names(w), (QStringList{"Сирене", "Кисело мляко", "Мляко"}));

        // Group and price, then Esc in the group list: the price filter alone, same article.
        Retype(w.PriceField(), "1,5");
        EXPECT_EQ(Boxes(w), "xx-");
        EXPECT_EQ(Names(w), QStringList{"Кисело мляко"});
        w.GroupList()->setFocus();
        QTest::keyClick(w.GroupList(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "Esc in the group list leaves the window open";
        EXPECT_EQ(w.GroupList()->currentIndex(), -1);
        EXPECT_EQ(Boxes(w), "-x-");
        EXPECT_EQ(Names(w), (QStringList{"Хляб", "Кисело мляко"}));
        EXPECT_EQ(CurrentId(w), ids["Кисело мляко"]);
        w.CloseButton()->click();
    });
    EXPECT_EQ(window.result(), QDialog::Accepted);

    // Reopened: every article, no box ticked, though the price field still holds its text.
    Open([&](TPreferencesForm& w) {
        EXPECT_EQ(w.PriceField()->text(), "1,5");
        EXPECT_EQ(Boxes(w), "---");
        EXPECT_EQ(w.GroupList()->currentIndex(), -1);
        EXPECT_EQ(w.GroupList()->count(), 3);
        EXPECT_EQ(Sorted(Names(w)), Sorted(All));
    });
    EXPECT_EQ(Infos(), "");
}

TEST_F(DiscountsWindowTest, ADiscountTypedIntoTheListIsSavedAndDeletingOrAddingIsRefused) {
    shopdata::Database db = office.ConnectShop();
    Open([&](TPreferencesForm& w) {
        shopui::Grid* list = w.List();
        ASSERT_TRUE(list->SetCurrentKey(shopdata::Value(ids["Кифла"])));
        const int row = list->currentIndex().row();
        EXPECT_TRUE(TypeIntoCell(list, row, DiscountPercent, "7,5"));
        EXPECT_EQ(w.Model().index(row, DiscountPercent).data().toString(), "7.50 %");
        // Refused: the message, and the cell as it was.
        EXPECT_TRUE(TypeIntoCell(list, row, DiscountPercent, "abc"));

        EXPECT_EQ(w.Model().index(row, DiscountPercent).data().toString(), "7.50 %");
        // The other columns are not edited here.
        EXPECT_FALSE(TypeIntoCell(list, row, DiscountName, "x"));
        EXPECT_FALSE(TypeIntoCell(list, row, DiscountPrice, "1"));

        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyPress(list, Qt::Key_Delete, Qt::ControlModifier); // Ctrl let go first
        QTest::keyRelease(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_Delete); // Del alone: nothing
        QTest::keyClick(list, Qt::Key_Insert);
        list->setCurrentIndex(w.Model().index(0, 0));
        QTest::keyClick(list, Qt::Key_Down); // not the last row: it only moves
        EXPECT_EQ(list->currentIndex().row(), 1);
        list->setCurrentIndex(w.Model().index(w.Model().rowCount() - 1, 0));
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(w.Model().rowCount(), 5);
    });
    EXPECT_EQ(office.ShopScalar("SELECT PREFERENCE FROM ITEMS WHERE ID = ?", {ids["Кифла"]}),
              "7.50");
    EXPECT_EQ(office.ShopScalar("SELECT COUNT(*) FROM ITEMS"), "5");
    const std::string refused = std::string(dt::RefusedHeading) + "\n" +
                                QString(dt::NotAPercent).arg("abc").toStdString() + "\n";
    const std::string no16 = std::string(dt::Message16) + "\n";
    EXPECT_EQ(Infos(), refused + no16 + dt::NoDeleting + "\n" + no16 + dt::NoDeleting + "\n" +
                           no16 + dt::NoAdding + "\n" + no16 + dt::NoAdding + "\n");
}

void ClickEntry(TForm1& main, const char* title) {
    QLabel* label = main.EntryTitle(QString::fromUtf8(title));
    ASSERT_NE(label, nullptr) << title;
    QTest::mouseClick(label, Qt::LeftButton);
}

TEST_F(DiscountsWindowTest, MainWindowEntriesOpenTheDiscountsAndTheCatalogue) {
    FiscalPrinter printer{nullptr};
    TForm1 main(shop, printer, info);
    TCash catalogue(shop, info);
    main.SetCatalogueWindows(&window, &catalogue);
    dialogs.Then([&](QDialog&) { ClickEntry(main, "Отстъпки:"); });
    dialogs.Then([&](QDialog&) { EXPECT_EQ(Sorted(Names(window)), Sorted(All)); });
    dialogs.Then([&](QDialog&) { ClickEntry(main, "Щанд:"); });
    dialogs.Then([](QDialog&) {});
    dialogs.Then([&](QDialog&) { ClickEntry(main, "Доставки:"); }); // still to come
    dialogs.Then([](QDialog&) {});
    dialogs.Then([&](QDialog&) { QTest::mouseClick(main.QuitLabel(), Qt::LeftButton); });
    EXPECT_TRUE(main.Serve(false));
    std::vector<QString> windows;
    for (const auto& shown : dialogs.shown)
        windows.push_back(shown.window);
    EXPECT_EQ(windows, (std::vector<QString>{"TForm1", "TPreferencesForm", "TForm1", "TCash",
                                             "TForm1", "TInfo", "TForm1"}));
}

} // namespace
