// The goods-movement window and the article search driven by keys on a test office: a delivery
// typed in and recorded with "Не", F1 into the search and back, the shortcut Enter in a code
// field, a correction left with Esc and one staged again, Del, a write-out over the stock, the
// cancel question; the search's boxes, a key with "'" and "%", a click on a mode searching like
// Enter, Up and Down, numeric-pad "*" and Esc.

#include "ArticleCatalogue.h"
#include "GoodsMovement.h"
#include "MovementTexts.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TIncommForm.h"
#include "TInfo.h"
#include "TSearchForm.h"
#include "TestOffice.h"

#include "TAddExpense.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace backoffice;
using shoplogic::MatchMode;
namespace mt = backoffice::movementtext;

namespace {

class MovementWindowTest : public ::testing::Test {
  protected:
    MovementWindowTest() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        water = Add("3800100", "W1", "Вода", "Вода 1 л", "10");
        juice = Add("3800200", "J1", "Сок", "Сок ябълка", "5");
        oneil = Add("3800300", "T1", "O'Neil чай", "100% черен", "3");
        green = Add("3800400", "T2", "Зелен чай", "1000 г", "4");
    }
    ~MovementWindowTest() override { shopui::Dialogs::Install(nullptr); }

    // A catalogue article with its stock, buy price 0.80.
    std::int64_t Add(const std::string& barcode, const std::string& number, const std::string& name,
                     const std::string& description, const std::string& quantity) {
        NewArticleForm f;
        f.barcode = barcode;
        f.articleNumber = number;
        f.name = name;
        f.description = description;
        f.groupId = std::stoll(Q("SELECT MIN(ID) FROM GROUPS"));
        f.taxGroup = "Б";
        f.buyPrice = "0,80";
        f.price = "1,20";
        f.quantity = quantity;
        shopdata::Database db = office.ConnectShop();
        const NewArticleResult r = AddCatalogueArticle(db, shoplogic::PeriodOpener{}, f);
        EXPECT_FALSE(r.refusal);
        return r.key;
    }
    std::string Q(const std::string& sql, const shopdata::Params& params = {}) const {
        return office.ShopScalar(sql, params);
    }
    std::string Stock(std::int64_t article) const {
        return Q("SELECT COL FROM AVAIBILITYES WHERE ITEM_ID = ?", {article});
    }

    // Runs the movement window of `kind` with `script` as its first turn; the information window's
    // questions are answered from `infos` ("Да" when true), and its messages and any other window
    // are closed as with Esc.
    void Run(MovementKind kind, std::function<void(TIncommForm&)> script,
             std::deque<bool> infos = {}) {
        answersToInfo = std::move(infos);
        dialogs.Then([this, script](QDialog&) { script(window); });
        QueueAnswers();
        window.Run(kind);
    }
    // Answers for the windows a turn opens, by their kind.
    void QueueAnswers() {
        for (int i = 0; i < 8; ++i)
            dialogs.Then([this](QDialog& d) {
                auto* question = dynamic_cast<TInfo*>(&d);
                if (!question || question->YesButton()->isHidden() || answersToInfo.empty())
                    return d.reject();
                // A question offers "Да" and "Не".
                EXPECT_EQ(question->CloseButton()->text(), QString(text::InfoNo));
                const bool yes = answersToInfo.front();
                answersToInfo.pop_front();
                yes ? d.accept() : d.reject();
            });
    }
    // The information windows shown, "heading\ntext" each.
    std::vector<std::string> Infos() const {
        std::vector<std::string> all;
        for (const auto& shown : dialogs.Of("TInfo"))
            all.push_back(shown.text.toStdString());
        return all;
    }

    // Typed key by key, as a keyboard does; QTest's own typing knows only ASCII.
    static void Type(QWidget* field, const QString& text) {
        for (const QChar c : text) {
            const int code = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
    }
    static void Enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
    // The field the window puts the cursor into (the offscreen windows are never active).
    static bool Cursor(const QWidget& window, const QWidget* field) {
        return window.focusWidget() == field;
    }
    static void DoubleClick(QTableView* list, int row) {
        list->window()->layout()->activate();
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        // A double click is a click and then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    using Texts = std::vector<std::string>;
    static Texts Lines(const TIncommForm& w) {
        Texts lines;
        for (const MovementGroup& g : w.Pending().groups)
            lines.push_back(g.articleNumber + " " + g.quantity.ToString(3));
        return lines;
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    TSearchForm search{shop, info};
    shopui::TAddExpense expense{
        [this]() -> shopdata::Database& { return shop.Db(); },
        [this](const shoplogic::Refusal& r) { info.ShowMessage(r.caption, r.text); }};
    TIncommForm window{shop, info, search, expense};
    std::deque<bool> answersToInfo;
    std::int64_t water = 0, juice = 0, oneil = 0, green = 0;
};

} // namespace

// Barcode, Enter, 10, Enter, "Ok", "Не": the stock rises by 10 and the delivery has one paid
// expense of type 1 for its total that its line points to. A quantity that is no number is
// refused, not taken as 0; "Да" with the invoice window cancelled records nothing.
TEST_F(MovementWindowTest, DeliveryTypedInAndRecordedWithNo) {
    EXPECT_EQ(window.windowTitle(), "ТАВРЕН [ Въвеждане на доставка ]");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    Run(MovementKind::Delivery,
        [&](TIncommForm& w) {
            EXPECT_EQ(w.Prompt()->text(), "Въведете параметрите на артикула който завеждате");
            EXPECT_FALSE(w.OkButton()->isEnabled());
            EXPECT_FALSE(w.Quantity()->isEnabled());
            EXPECT_EQ(w.TotalQuantity()->text(), "0.000");
            EXPECT_TRUE(Cursor(w, w.Barcode()));

            QTest::keyClicks(w.Barcode(), "3800100");
            Enter(w.Barcode());
            EXPECT_EQ(w.ArticleNumber()->text(), "W1");
            EXPECT_EQ(w.NameField()->text(), "Вода");
            ASSERT_TRUE(w.Quantity()->isEnabled());
            EXPECT_TRUE(Cursor(w, w.Quantity()));

            QTest::keyClicks(w.Quantity(), "1O"); // a letter O for a nought
            Enter(w.Quantity());
            EXPECT_TRUE(w.Pending().Empty());
            EXPECT_EQ(w.Quantity()->text(), "1O");

            w.Quantity()->clear();
            QTest::keyClicks(w.Quantity(), "10");
            Enter(w.Quantity());
            EXPECT_EQ(Lines(w), std::vector<std::string>{"W1 10.000"});
            EXPECT_EQ(w.TotalQuantity()->text(), "10.000");
            EXPECT_EQ(w.Total()->text(), "8.000");
            EXPECT_EQ(w.SelectedName()->text(), "Вода");
            EXPECT_TRUE(w.Barcode()->text().isEmpty());
            EXPECT_FALSE(w.Quantity()->isEnabled());
            EXPECT_TRUE(Cursor(w, w.Barcode()));
            ASSERT_TRUE(w.OkButton()->isEnabled());

            w.OkButton()->click(); // "Да", the invoice window cancelled
            EXPECT_EQ(Stock(water), "10.000");
            EXPECT_EQ(Lines(w), std::vector<std::string>{"W1 10.000"});
            EXPECT_TRUE(w.isVisible());

            w.OkButton()->click(); // "Не"
        },
        {true, false});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.Of("TAddExpense").size(), 1u);
    EXPECT_EQ(Infos(), (std::vector<std::string>{
                           "Забележка!\nЗа да можете да заведете доставката в съответния магазин е "
                           "ЗАДЪЛЖИТЕЛНО да въведете доставяното количество.",
                           "Моля изберете\nЖелаете да запишете данни за фактура по доставката?",
                           "Моля изберете\nЖелаете да запишете данни за фактура по доставката?",
                       }));
    EXPECT_EQ(Stock(water), "20.000");
    const std::string expense = Q("SELECT MAX(ID) FROM EXPENSES");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM EXPENSES"), "1");
    EXPECT_EQ(Q("SELECT EXPENSE_TYPE || '/' || PAYED || '/' || EXPENSE_SUM FROM EXPENSES"),
              "1/1/8.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYPTR = 1 AND EXPENSE_ID = ?",
                {std::stoll(expense)}),
              "1");
    EXPECT_TRUE(window.Barcode()->text().isEmpty());
}

// A recording that cannot book leaves the list pending: a row another office took back refuses
// it and the list is read again; a database that went away is "Error 3" and the window stays.
TEST_F(MovementWindowTest, RecordingThatCannotBookLeavesTheListPending) {
    bool open = false;
    Run(MovementKind::Delivery,
        [&](TIncommForm& w) {
            for (const char* barcode : {"3800100", "3800200"}) {
                QTest::keyClicks(w.Barcode(), barcode);
                Enter(w.Barcode());
                QTest::keyClicks(w.Quantity(), "3");
                Enter(w.Quantity());
            }
            ASSERT_EQ(Lines(w), (Texts{"W1 3.000", "J1 3.000"}));
            {
                shopdata::Database other = office.ConnectShop();
                shopdata::Transaction tx = other.Begin();
                tx.Execute("DELETE FROM SUPPLY WHERE ITEM_ID = ?", {juice});
                tx.Commit();
            }
            w.OkButton()->click(); // "Не": refused, the list read again
            EXPECT_EQ(Lines(w), Texts{"W1 3.000"});
            EXPECT_EQ(w.TotalQuantity()->text(), "3.000");

            shop.Db().Detach();
            w.OkButton()->click(); // "Не": the database is gone
            EXPECT_EQ(Lines(w), Texts{"W1 3.000"});
            open = w.isVisible();
        },
        {false, false});
    EXPECT_TRUE(open);
    EXPECT_EQ(Infos(), (Texts{
                           "Моля изберете\nЖелаете да запишете данни за фактура по доставката?",
                           std::string(mt::ListChangedHeading) + "\n" + mt::ListChanged,
                           "Моля изберете\nЖелаете да запишете данни за фактура по доставката?",
                           "Error 3\nВъзникна грешка при запис на разхода по доставката!",
                       }));
    EXPECT_EQ(Stock(water), "10.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM EXPENSES"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYPTR = 0 AND ITEM_ID = ?", {water}), "1");
}

// F1 gives way to the search (a part of the name, Enter, Enter) and the window comes back with
// the article. Enter in the barcode field with a quantity typed stages the line as Enter in the
// quantity does; a double-click then Esc keeps the line, a double-click with a new quantity
// replaces it; Del takes the article's lines back; Esc with nothing left closes unasked.
TEST_F(MovementWindowTest, SearchShortcutCorrectionDelAndEsc) {
    std::vector<std::string> staged;
    dialogs.Then([&](QDialog&) {
        window.Barcode()->setFocus();
        QTest::keyClick(window.Barcode(), Qt::Key_F1);
    });
    dialogs.Then([&](QDialog& d) {
        EXPECT_EQ(&d, &search);
        Type(search.Key(), "сок");
        Enter(search.Key());
        ASSERT_EQ(search.Rows().size(), 1u);
        Enter(search.Key());
    });
    dialogs.Then([&](QDialog&) {
        TIncommForm& w = window;
        ASSERT_TRUE(w.Loaded());
        EXPECT_EQ(w.Loaded()->key, juice);
        EXPECT_EQ(w.Barcode()->text(), "3800200");
        EXPECT_EQ(w.ArticleNumber()->text(), "J1");
        EXPECT_TRUE(Cursor(w, w.Quantity()));

        // The shortcut, beside a line staged by Enter in the quantity field.
        QTest::keyClicks(w.Quantity(), "2");
        w.Barcode()->setFocus();
        Enter(w.Barcode());
        QTest::keyClicks(w.Barcode(), "3800100");
        Enter(w.Barcode());
        QTest::keyClicks(w.Quantity(), "2");
        Enter(w.Quantity());
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"J1 2.000", "W1 2.000"}));
        for (std::int64_t article : {juice, water})
            staged.push_back(Q("SELECT SUPPLYCOL || '/' || SUPPLYMONEY || '/' || CASHIER_COUNT || "
                               "'/' || CASHIER_PTR || '/' || SUPPLYPTR || '/' || APPLICABILITY || "
                               "'/' || COALESCE(TILL, '-') FROM SUPPLY WHERE ITEM_ID = ?",
                               {article}));
        EXPECT_EQ(Q("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYMONEY = 1.6 AND APPLICABILITY = "
                    "DATE '1800-01-01' AND TILL IS NULL"),
                  "2");
        const std::string firstRow = Q("SELECT ID FROM SUPPLY WHERE ITEM_ID = ?", {juice});

        // Correction left with Esc: the line stays as it was.
        DoubleClick(w.List(), 0);
        EXPECT_EQ(w.Barcode()->text(), "3800200");
        EXPECT_EQ(w.Quantity()->text(), "2.000");
        EXPECT_TRUE(Cursor(w, w.Quantity()));
        QTest::keyClick(w.Quantity(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.Barcode()->text().isEmpty());
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"J1 2.000", "W1 2.000"}));
        EXPECT_EQ(Q("SELECT ID FROM SUPPLY WHERE ITEM_ID = ?", {juice}), firstRow);

        // Staged again: the group's row replaced by one of the new quantity.
        DoubleClick(w.List(), 0);
        w.Quantity()->selectAll();
        QTest::keyClicks(w.Quantity(), "5");
        Enter(w.Quantity());
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"W1 2.000", "J1 5.000"}));
        EXPECT_EQ(
            Q("SELECT COUNT(*) || '/' || SUM(SUPPLYCOL) FROM SUPPLY WHERE ITEM_ID = ?", {juice}),
            "1/5.000");
        EXPECT_EQ(w.TotalQuantity()->text(), "7.000");

        // Up in the barcode field selects the first line; Del there (no code typed) takes it.
        w.Barcode()->setFocus();
        QTest::keyClick(w.Barcode(), Qt::Key_Up);
        EXPECT_EQ(w.SelectedName()->text(), "Вода");
        QTest::keyClick(w.Barcode(), Qt::Key_Delete);
        EXPECT_EQ(Lines(w), std::vector<std::string>{"J1 5.000"});
        w.List()->setFocus();
        QTest::keyClick(w.List(), Qt::Key_Delete);
        EXPECT_TRUE(w.Pending().Empty());
        EXPECT_FALSE(w.OkButton()->isEnabled());

        w.Barcode()->setFocus();
        QTest::keyClick(w.Barcode(), Qt::Key_Escape);
    });
    window.Run(MovementKind::Delivery);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(Infos(), std::vector<std::string>{});
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(staged[0], staged[1]);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM SUPPLY"), "0");
    EXPECT_EQ(Stock(juice), "5.000");
    EXPECT_EQ(Stock(water), "10.000");
}

// A write-out: an unknown barcode is "Съобщение 018"; by article number, one unit over the stock
// is the operator's error, the stock itself passes; "Отказ" answered "Не" keeps the list, "Ok"
// books it without a question and says once that the article has no expiry row.
TEST_F(MovementWindowTest, WriteOutOverTheStockRefusedThenRecorded) {
    Run(MovementKind::WriteOut,
        [&](TIncommForm& w) {
            EXPECT_EQ(w.Prompt()->text(), "Въведете параметрите на артикула който отписвате");
            EXPECT_TRUE(w.Total()->isHidden());
            QTest::keyClicks(w.Barcode(), "99999");
            Enter(w.Barcode());
            EXPECT_FALSE(w.Quantity()->isEnabled());

            w.Barcode()->clear();
            w.ArticleNumber()->setFocus();
            QTest::keyClicks(w.ArticleNumber(), "W1");
            Enter(w.ArticleNumber());
            EXPECT_EQ(w.Barcode()->text(), "3800100");
            QTest::keyClicks(w.Quantity(), "-10,001");
            Enter(w.Quantity());
            EXPECT_TRUE(w.Pending().Empty());
            EXPECT_EQ(w.Quantity()->text(), "10.001");
            w.Quantity()->selectAll();
            QTest::keyClicks(w.Quantity(), "10");
            Enter(w.Quantity());
            EXPECT_EQ(Lines(w), std::vector<std::string>{"W1 10.000"});

            w.CancelButton()->click(); // "Не"
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(Lines(w), std::vector<std::string>{"W1 10.000"});
            w.OkButton()->click();
        },
        {false});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Infos(),
              (std::vector<std::string>{
                  "Съобщение 018\nНяма регистриран артикул с такъв баркод! Проверете правилно ли "
                  "е въведен баркод.",
                  "Грешка на оператора!\nНе можете да изписвате или бракувате по-голямо "
                  "количество от това което е налично!",
                  "Внимание!\nДоставката на артикулите ще бъде анулирана! Моля потвърдете, че "
                  "искате да се откажете.",
                  "Грешка APP_DATE 01\nВъзникна грешка при актуализирането на таблица "
                  "APPLICABILITY! Записът на съответния артикул и за съответния период не може да "
                  "бъде открит.",
              }));
    EXPECT_EQ(Stock(water), "0.000");
    EXPECT_EQ(
        Q("SELECT OUTCOING || '/' || REMIND FROM AVAILABILITY_REPORT WHERE ITEM_ID = ?", {water}),
        "10.000/0.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM WRITE_OUT WHERE OUTPTR = 1"), "1");
}

// The search window alone: with all three boxes ticked name and description are searched, not
// the barcode; the barcode box alone searches at once and locks the others; a click on a mode
// searches at once in capitals; "'" and "%" in the key are characters like any other; Down and
// Enter take the row below; "*" shows the stock and lets Enter take; Esc closes a result first.
TEST_F(MovementWindowTest, SearchBoxesKeysStockAndEsc) {
    EXPECT_EQ(search.windowTitle(), "ТАВРЕН [ приблизително търсене ]");
    EXPECT_TRUE(search.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(search.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(search.isModal());
    const auto names = [&] {
        std::vector<std::string> all;
        for (const shoplogic::SearchRow& r : search.Rows())
            all.push_back(r.name);
        return all;
    };
    dialogs.Then([&](QDialog&) {
        EXPECT_TRUE(search.Mode(MatchMode::Anywhere)->isChecked());
        EXPECT_TRUE(search.NameBox()->isChecked() && search.DescriptionBox()->isChecked());
        EXPECT_FALSE(search.BarcodeBox()->isChecked());
        EXPECT_TRUE(search.List()->isHidden());

        // All three ticked: a barcode's digits are looked for in names and descriptions only.
        search.BarcodeBox()->setChecked(true);
        QTest::keyClicks(search.Key(), "38002");
        Enter(search.Key());
        EXPECT_TRUE(search.List()->isHidden());
        EXPECT_FALSE(search.OkButton()->isEnabled());
        search.BarcodeBox()->setChecked(false);

        // The barcode box clicked: the barcodes alone, at once; unticked: back to the names.
        search.BarcodeBox()->click();
        EXPECT_FALSE(search.NameBox()->isChecked() || search.NameBox()->isEnabled());
        EXPECT_FALSE(search.DescriptionBox()->isChecked() || search.DescriptionBox()->isEnabled());
        EXPECT_EQ(names(), std::vector<std::string>{"Сок"});
        EXPECT_TRUE(search.Searched());
        search.BarcodeBox()->click();
        EXPECT_TRUE(search.NameBox()->isChecked() && search.NameBox()->isEnabled());
        EXPECT_TRUE(search.List()->isHidden());

        // A mode clicked with a key in small letters searches the capitals at once.
        search.Key()->clear();
        Type(search.Key(), "зел");
        EXPECT_FALSE(search.Searched());
        search.Mode(MatchMode::StartsWith)->click();
        EXPECT_EQ(names(), std::vector<std::string>{"Зелен чай"});
        EXPECT_TRUE(search.Searched());

        // "'" and "%" match only themselves.
        search.Mode(MatchMode::Anywhere)->click();
        for (const char* key : {"O'N", "0%"}) {
            search.Key()->clear();
            QTest::keyClicks(search.Key(), key);
            Enter(search.Key());
            EXPECT_EQ(names(), std::vector<std::string>{"O'Neil чай"}) << key;
        }

        // Esc closes the result and keeps the window; the next Esc leaves it.
        QTest::keyClick(search.Key(), Qt::Key_Escape);
        EXPECT_TRUE(search.isVisible());
        EXPECT_TRUE(search.Key()->text().isEmpty());
        EXPECT_TRUE(search.List()->isHidden());
        QTest::keyClick(search.Key(), Qt::Key_Escape);
    });
    EXPECT_EQ(search.Choose(), std::nullopt);

    // Rows by name: "O'Neil чай", "Зелен чай"; Down and Enter take the second.
    dialogs.Then([&](QDialog&) {
        Type(search.Key(), "чай");
        Enter(search.Key());
        EXPECT_EQ(names(), (std::vector<std::string>{"O'Neil чай", "Зелен чай"}));
        QTest::keyClick(search.Key(), Qt::Key_Down);
        EXPECT_TRUE(Cursor(search, search.Key()));
        Enter(search.Key());
    });
    EXPECT_EQ(search.Choose(), green);

    // "*" (not typed into the key) shows the stock as it is now and lets Enter take the row.
    dialogs.Then([&](QDialog&) {
        Type(search.Key(), "вода");
        Enter(search.Key());
        Type(search.Key(), " ");
        EXPECT_FALSE(search.Searched());
        {
            shopdata::Database db = office.ConnectShop();
            shopdata::Transaction tx = db.Begin();
            tx.Execute("UPDATE AVAIBILITYES SET COL = 7.5 WHERE ITEM_ID = ?", {water});
            tx.Commit();
        }
        QTest::keyClick(search.Key(), Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_EQ(search.Key()->text(), "вода ");
        EXPECT_TRUE(search.Searched());
        Enter(search.Key());
    });
    EXPECT_EQ(search.Choose(), water);
    EXPECT_EQ(Infos(), std::vector<std::string>{
                           "Наличност на артикул №W1\nНаличността на артикул Вода 1 л е 7.500"});
}
