// The delivery window driven by key presses: a new article registered with the group's number
// and bought from the till, a line corrected and the delivery cancelled, and the rights of the
// operator at the till.

#include "DeliveryLines.h"
#include "TLastBonError.h"
#include "TRegArt.h"
#include "TSecondTrue.h"
#include "TSol_OR_Supply.h"
#include "WindowFixture.h"
#include "WindowTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

class DeliveryWindowTest : public WindowTest {
  protected:
    // The till's operator logs in with `password`; the period is open with 100.00 taken, so the
    // till holds 150.00 with its float.
    void Open(const QString& password) {
        Start();
        // Once the period is open, the next operator takes the till over.
        if (periodOpen_) dialogs.Then(Press("Yes"));
        Login(password);
        ASSERT_TRUE(w->Sale().Shown());
        if (!periodOpen_) till.OpenPeriod("100.00");
        periodOpen_ = true;
        window = std::make_unique<TRegArt>(*session, message, question);
        window->search = [this](const QString&) { return found; };
    }
    QString Cell(int row, int column) const {
        return window->PendingList()->model()->index(row, column).data().toString();
    }
    int Lines() const { return window->PendingList()->model()->rowCount(); }
    // Typed key by key; letters the test's keyboard lacks (Cyrillic) are pasted in.
    void Type(QLineEdit* field, const char* text) {
        field->clear();
        const QString typed = Q(text);
        if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 128; }))
            QTest::keyClicks(field, typed);
        else
            field->insert(typed);
    }
    void Enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
    std::string Stock(std::int64_t key) const {
        return till.Scalar("SELECT COL FROM AVAIBILITYES WHERE ITEM_ID = ?", {key});
    }
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const auto& shown : dialogs.Of("TLastBonError"))
            texts.push_back(shown.text);
        return texts;
    }

    TLastBonError message;
    TSecondTrue question;
    std::unique_ptr<TRegArt> window;
    std::optional<shoplogic::FoundArticle> found;

  private:
    bool periodOpen_ = false;
};

} // namespace

// A code the catalogue does not know: the group proposes its next number, the operator types
// the name, the prices (with commas) and 10 pieces; OK books the line. "Запис", "Не" to the
// invoice, "ПОКУПКА": the stock stays raised, the line is recorded, the expense is paid from the
// till, and the window waits for the next delivery until Esc.
TEST_F(DeliveryWindowTest, ANewArticleRegisteredAndBoughtFromTheTill) {
    Open("1111");
    dialogs.Then([&](QDialog& d) {
        TRegArt& r = *window;
        EXPECT_EQ(d.windowTitle(), Q(text::RegArtCaption));
        EXPECT_EQ(d.focusWidget(), r.BarCode());
        EXPECT_FALSE(r.OkButton()->isEnabled());
        EXPECT_FALSE(r.RecordButton()->isEnabled());
        EXPECT_FALSE(r.Quantity()->isEnabled());
        Type(r.BarCode(), "3800000000999");
        Enter(r.BarCode());
        EXPECT_EQ(r.ArticleNumber()->text(), "100001");
        EXPECT_EQ(r.Groups()->currentText(), Q("Общи стоки"));
        EXPECT_EQ(d.focusWidget(), r.ItemName());
        EXPECT_EQ(r.ItemName()->maxLength(), 25);
        Type(r.ItemName(), "Айрян 'Бор'");
        Type(r.BuyPrice(), "0,8");
        Type(r.Price(), "1,10");
        EXPECT_FALSE(r.OkButton()->isEnabled()) << "no quantity yet";
        Type(r.Quantity(), "10");
        Enter(r.Quantity());

        ASSERT_EQ(Lines(), 1);
        EXPECT_EQ(Cell(0, 1), "100001");
        EXPECT_EQ(Cell(0, 2), Q("Айрян 'Бор'"));
        EXPECT_EQ(Cell(0, 4).trimmed(), "10.000");
        EXPECT_EQ(Cell(0, 5), Q(text::DeliveryPurchase));
        EXPECT_EQ(r.TotalQuantity()->text(), "10.000");
        EXPECT_EQ(r.Total()->text(), "8.000");
        EXPECT_EQ(d.focusWidget(), r.BarCode()) << "ready for the next article";
        EXPECT_TRUE(r.ArticleNumber()->text().isEmpty());

        r.RecordButton()->click();
        EXPECT_EQ(Lines(), 0);
        EXPECT_TRUE(d.isVisible()) << "a purchase leaves the window open";
        QTest::keyClick(r.BarCode(), Qt::Key_Escape);
    });
    dialogs.Then([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TSecondTrue");
        EXPECT_EQ(d.findChild<QLabel*>("Question")->text(), Q(text::RegArtInvoiceQuestion));
        Press("Cancel")(d);
    });
    dialogs.Then([](QDialog& d) {
        ASSERT_EQ(d.objectName(), "TSol_OR_Supply");
        EXPECT_EQ(d.windowTitle(), Q(text::DeliveryKindCaption));
        auto* purchase = d.findChild<QRadioButton*>("Purchase");
        EXPECT_TRUE(purchase->isChecked());
        QTest::keyClick(purchase, Qt::Key_Right);
        EXPECT_TRUE(d.findChild<QRadioButton*>("Consignment")->isChecked());
        QTest::keyClick(d.findChild<QRadioButton*>("Consignment"), Qt::Key_Left);
        EXPECT_TRUE(purchase->isChecked());
        Press("OK")(d);
    });
    window->Ask();

    EXPECT_TRUE(Messages().empty());
    const std::string key = till.Scalar("SELECT ID FROM ITEMS WHERE BARCODE = '3800000000999'");
    EXPECT_EQ(till.Scalar("SELECT ARTICUL || '/' || ITEM || '/' || PRICE || '/' || BUY_PRICE "
                          "FROM ITEMS WHERE ID = ?",
                          {key}),
              "100001/Айрян 'Бор'/1.100/0.800");
    EXPECT_EQ(till.Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = 1"), "100001");
    EXPECT_EQ(Stock(std::stoll(key)), "10.000");
    EXPECT_EQ(till.Scalar("SELECT SUPPLYPTR FROM SUPPLY WHERE ITEM_ID = ?", {key}), "1");
    EXPECT_EQ(till.Scalar("SELECT EXPENSE_SUM || '/' || PAYED FROM EXPENSES"), "8.000/1");
    EXPECT_EQ(till.Scalar("SELECT EXPENSE FROM REPORTS"), "8.00");
    EXPECT_EQ(question.findChild<QLabel*>("Question")->text(), Q(text::SecondTrueText))
        << "the confirmation asks its usual question again";
}

// F1 loads the article the search chose; the arrows in the fields move through the list. A line of
// a known article, taken back by a double click for correction (its quantity back in the field, the
// stock back down), booked again with another quantity; Del in the list reverses a line; Esc in the
// empty fields cancels the delivery and keeps the window; Esc again closes it.
TEST_F(DeliveryWindowTest, ALineCorrectedAndTheDeliveryCancelled) {
    Open("1111");
    dialogs.Then([&](QDialog& d) {
        TRegArt& r = *window;
        // F1: the search hands the article over by its key; its prices stay closed.
        found = shoplogic::FoundArticle{cheese, "3800001000029", "A-2"};
        QTest::keyClick(r.BarCode(), Qt::Key_F1);
        EXPECT_EQ(r.ArticleNumber()->text(), "A-2");
        EXPECT_FALSE(r.Price()->isEnabled());
        QTest::keyClick(r.Quantity(), Qt::Key_Escape);
        EXPECT_TRUE(r.ArticleNumber()->text().isEmpty()) << "Esc clears the entry";

        Type(r.BarCode(), "3800001000029");
        Enter(r.BarCode());
        EXPECT_EQ(r.ItemName()->text(), Q("Сирене"));
        EXPECT_FALSE(r.ItemName()->isEnabled());
        EXPECT_TRUE(r.Price()->isEnabled()) << "found by barcode: the prices stay open";
        EXPECT_EQ(d.focusWidget(), r.Quantity());
        Type(r.Quantity(), "3");
        Enter(r.Quantity());
        ASSERT_EQ(Lines(), 1);
        EXPECT_EQ(Stock(cheese), "23.000");

        emit r.PendingList()->doubleClicked(r.PendingList()->model()->index(0, 2));
        EXPECT_EQ(Lines(), 0);
        EXPECT_EQ(Stock(cheese), "20.000");
        EXPECT_EQ(r.Quantity()->text(), "3.000");
        Type(r.Quantity(), "5");
        Enter(r.Quantity());
        EXPECT_EQ(Stock(cheese), "25.000");

        // Found by article number: the prices are closed.
        Type(r.ArticleNumber(), "A-1");
        Enter(r.ArticleNumber());
        EXPECT_FALSE(r.Price()->isEnabled());
        Type(r.Quantity(), "2");
        Enter(r.Quantity());
        ASSERT_EQ(Lines(), 2);
        EXPECT_EQ(r.TotalQuantity()->text(), "7.000");
        EXPECT_EQ(r.PendingList()->currentIndex().row(), 1) << "the newest line";
        QTest::keyClick(r.BarCode(), Qt::Key_Up);
        EXPECT_EQ(r.PendingList()->currentIndex().row(), 0) << "the arrows move through the list";
        QTest::keyClick(r.BarCode(), Qt::Key_Right);
        r.PendingList()->setFocus();
        r.PendingList()->selectRow(1);
        QTest::keyClick(r.PendingList(), Qt::Key_Delete);
        EXPECT_EQ(Lines(), 1);
        EXPECT_EQ(Stock(bread), "100.000");

        QTest::keyClick(r.BarCode(), Qt::Key_Escape);
        EXPECT_EQ(Lines(), 0);
        EXPECT_EQ(Stock(cheese), "20.000");
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(r.BarCode(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    window->Ask();
    EXPECT_EQ(Count("SUPPLY"), "0");
    EXPECT_EQ(till.Scalar("SELECT COUNT(*) FROM AVAILABILITY_TEMP"), "0");
}

// The operator's rights inside the window: above level 2 no article numbers are typed; a
// cashier without PTR4 cannot register a new article (the window closes); an operator of level 3
// changes no prices.
TEST_F(DeliveryWindowTest, RightsOfTheOperatorInTheWindow) {
    till.SetOperator({3, "Иван Иванов", "3333", "3", {{3, "1"}, {4, "1"}}});
    const struct {
        const char* password;
        bool typesNumbers;
        bool changesPrices;
        bool registers;
    } cases[] = {
        {"1111", true, true, true}, {"2222", false, true, false}, {"3333", false, false, true}};
    for (const auto& c : cases) {
        Open(c.password);
        bool closed = false;
        dialogs.Then([&](QDialog& d) {
            TRegArt& r = *window;
            EXPECT_EQ(!r.ArticleNumber()->isReadOnly(), c.typesNumbers) << c.password;
            Type(r.BarCode(), "3800001000029");
            Enter(r.BarCode());
            EXPECT_EQ(r.Price()->isEnabled(), c.changesPrices) << c.password;
            QTest::keyClick(r.Quantity(), Qt::Key_Escape);
            Type(r.BarCode(), "3800000000777");
            Enter(r.BarCode());
            closed = !d.isVisible();
            if (!closed) QTest::keyClick(r.ItemName(), Qt::Key_Escape);
        });
        window->Ask();
        EXPECT_EQ(closed, !c.registers) << c.password;
        if (!c.registers) {
            ASSERT_FALSE(dialogs.Of("TLastBonError").empty());
            EXPECT_EQ(dialogs.Of("TLastBonError").back().text, Q(text::RegArtNoRegistration));
            EXPECT_EQ(dialogs.Of("TLastBonError").back().caption,
                      Q(text::RegArtNoRegistrationCaption));
        }
        window.reset();
        w.reset();
        session.reset();
    }
}

// Another group proposes its own number; a group whose counter holds no number proposes none,
// and OK waits for the number the operator types.
TEST_F(DeliveryWindowTest, EachGroupProposesItsNumberOrLeavesItToTheOperator) {
    {
        shopdata::Database db = till.Connect();
        shopdata::RunBooking(db, [](shopdata::Transaction& tx) {
            tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, LASTNUMBER) VALUES "
                       "('Напитки', '002', '41')");
            tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, LASTNUMBER) VALUES "
                       "('Разни', '003', '')");
        });
    }
    Open("1111");
    dialogs.Then([&](QDialog&) {
        TRegArt& r = *window;
        Type(r.BarCode(), "3800000000888");
        Enter(r.BarCode());
        EXPECT_EQ(r.ArticleNumber()->text(), "100001");
        r.Groups()->setCurrentText(Q("Напитки"));
        EXPECT_EQ(r.ArticleNumber()->text(), "42");
        r.Groups()->setCurrentText(Q("Разни"));
        EXPECT_TRUE(r.ArticleNumber()->text().isEmpty());
        Type(r.ItemName(), "Свещ");
        Type(r.Price(), "2");
        Type(r.Quantity(), "4");
        EXPECT_FALSE(r.OkButton()->isEnabled());
        Type(r.ArticleNumber(), "555");
        EXPECT_TRUE(r.OkButton()->isEnabled());
        Enter(r.Quantity());
        EXPECT_EQ(Lines(), 1);
    });
    window->Ask();
    EXPECT_EQ(till.Scalar("SELECT ARTICUL || '/' || GRP_NUM || '/' || GRP_NAME FROM ITEMS WHERE "
                          "BARCODE = '3800000000888'"),
              "555/003/Разни");
    EXPECT_EQ(till.Scalar("SELECT LIST(COALESCE(LASTNUMBER, 'NULL'), ',') FROM "
                          "(SELECT LASTNUMBER FROM GROUPS ORDER BY ID)"),
              "100000,41,");
}
