// The search window driven by key presses: the first Enter searches and the second takes the
// selected article, typing closes the list, the modes and boxes search again, "*" shows the
// stock as it is now, and a database that went away is a message, not an end.

#include "TFindForm.h"
#include "TLastBonError.h"
#include "WindowFixture.h"

#include "Cp1251.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;
using shoplogic::MatchMode;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

class SearchWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        milk = Add({"5200000000013", "M-1", "Прясно МЛЯКО", "1.45", "Б", std::nullopt, "12.5",
                    "Верея 3%"});
        teaONeil = Add({"  ", "T-1", "O'Neil чай", "2.00", "Б", std::nullopt, "3", "100% черен"});
        teaBlack = Add({"5200000000020", "T-2", "Черен чай", "2.10", "Б", std::nullopt, "4", ""});
        teaGreen =
            Add({"5200000000037", "T-3", "Зелен чай", "2.20", "Б", std::nullopt, "5", "билков"});
        Start();
        form = std::make_unique<TFindForm>(*session, message);
    }

    // An article whose capital forms are stored, as the catalogue keeps them.
    std::int64_t Add(const tilltest::Article& article) {
        const std::int64_t key = till.AddArticle(article);
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        tx.Execute(
            "UPDATE ITEMS SET UPPERCASE_NAME = ?, UPPERCASE_DESCRIPTION = ? WHERE ID = ?",
            {shopdata::UpperCase(article.name), shopdata::UpperCase(article.description), key});
        tx.Commit();
        return key;
    }

    // Shows the window with `key` and runs `keys` on it while it is open.
    std::optional<shoplogic::FoundArticle> Ask(const QString& key,
                                               std::function<void(TFindForm&)> keys) {
        dialogs.Then([this, keys](QDialog&) { keys(*form); });
        return form->Ask(key);
    }

    // Typed key by key, as a keyboard does; QTest's own typing knows only ASCII.
    void Type(const QString& text) {
        for (const QChar c : text) {
            const int code = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form->Key(), &press);
            QApplication::sendEvent(form->Key(), &release);
        }
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->Key(), static_cast<Qt::Key>(key), modifiers);
    }
    int ListRows() const { return form->List()->model()->rowCount(); }
    QString ListCell(int row, int column) const {
        return form->List()->model()->index(row, column).data().toString();
    }
    int CurrentRow() const { return form->List()->currentIndex().row(); }

    TLastBonError message;
    std::unique_ptr<TFindForm> form;
    std::int64_t milk = 0, teaONeil = 0, teaBlack = 0, teaGreen = 0;
};

} // namespace

// Small letters, Enter, Enter: the milk, by its key, with its barcode and article number; the
// list shows its columns in their formats and the selected row's description below it.
TEST_F(SearchWindowTest, TypeEnterEnterTakesTheArticle) {
    EXPECT_EQ(form->windowTitle(), Q("ТАВРЕН [Търсене по име...]"));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->isModal());
    const auto found = Ask("", [&](TFindForm& f) {
        EXPECT_EQ(f.CurrentState(), TFindForm::KeyEmpty);
        EXPECT_TRUE(f.Mode(MatchMode::Anywhere)->isChecked());
        EXPECT_TRUE(f.NameBox()->isChecked());
        EXPECT_TRUE(f.DescriptionBox()->isChecked());
        EXPECT_FALSE(f.BarcodeBox()->isChecked());
        Press(Qt::Key_Return); // nothing to search
        EXPECT_TRUE(f.List()->isHidden());
        Type("мляко");
        EXPECT_EQ(f.CurrentState(), TFindForm::KeyTyped);
        EXPECT_TRUE(f.List()->isHidden());
        EXPECT_FALSE(f.OkButton()->isEnabled());
        Press(Qt::Key_Return);
        EXPECT_EQ(f.CurrentState(), TFindForm::Searched);
        EXPECT_FALSE(f.List()->isHidden());
        ASSERT_EQ(ListRows(), 1);
        const QAbstractItemModel* model = f.List()->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString().simplified();
        EXPECT_EQ(titles,
                  (QStringList{"БАРКОД", "АРТ. №", "НАИМЕНОВАНИЕ", "ОПИСАНИЕ", "ЦЕНА", "Кол."}));
        EXPECT_EQ(ListCell(0, 0), "5200000000013");
        EXPECT_EQ(ListCell(0, 1), "M-1");
        EXPECT_EQ(ListCell(0, 2), Q("Прясно МЛЯКО"));
        EXPECT_EQ(ListCell(0, 4), "1.450");
        EXPECT_EQ(ListCell(0, 5), "12.500");
        EXPECT_TRUE(f.OkButton()->isEnabled());
        EXPECT_EQ(f.SelectedDescription(), Q("Верея 3%"));
        Press(Qt::Key_Return);
    });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, milk);
    EXPECT_EQ(found->barcode, "5200000000013");
    EXPECT_EQ(found->articleNumber, "M-1");
    EXPECT_TRUE(form->Key()->text().isEmpty());
}

// The sale window's text comes in as the key: the first Enter searches with it. Up and Down
// move the selection (the cursor stays in the key), and the selected row is the one taken, by
// Enter, "OK" or a double click.
TEST_F(SearchWindowTest, TheSelectedRowIsTheOneTaken) {
    struct Way {
        const char* name;
        std::function<void(TFindForm&)> choose;
    } ways[] = {
        {"Enter", [&](TFindForm&) { Press(Qt::Key_Return); }},
        {"OK", [&](TFindForm& f) { f.OkButton()->click(); }},
        {"double click",
         [&](TFindForm& f) {
             QApplication::processEvents(); // the list laid out where it shows
             const QRect cell = f.List()->visualRect(f.List()->currentIndex());
             // A double click is a click and then the second press.
             QTest::mouseClick(f.List()->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(f.List()->viewport(), Qt::LeftButton, {}, cell.center());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::int64_t selected = 0;
        const auto found = Ask("ЧАЙ", [&](TFindForm& f) {
            EXPECT_EQ(f.CurrentState(), TFindForm::KeyTyped);
            Press(Qt::Key_Return);
            ASSERT_EQ(ListRows(), 3);
            EXPECT_EQ(CurrentRow(), 0);
            Press(Qt::Key_Up); // stays on the first row
            EXPECT_EQ(CurrentRow(), 0);
            Press(Qt::Key_Down);
            Press(Qt::Key_Down);
            Press(Qt::Key_Down); // stays on the last
            EXPECT_EQ(CurrentRow(), 2);
            Press(Qt::Key_Up);
            EXPECT_EQ(CurrentRow(), 1);
            EXPECT_EQ(f.Key()->selectedText(), Q("ЧАЙ"));
            const QString name = ListCell(1, 2);
            selected = name == Q("O'Neil чай")  ? teaONeil
                       : name == Q("Черен чай") ? teaBlack
                                                : teaGreen;
            EXPECT_EQ(f.SelectedDescription(), ListCell(1, 3));
            way.choose(f);
        });
        ASSERT_TRUE(found);
        EXPECT_EQ(found->key, selected);
    }
}

// Esc and "Отказ" hand over nothing, also with a row selected.
TEST_F(SearchWindowTest, EscOrCancelHandsOverNothing) {
    const std::function<void(TFindForm&)> cancels[] = {
        [&](TFindForm&) { QTest::keyClick(form.get(), Qt::Key_Escape); },
        [&](TFindForm& f) { f.findChild<QPushButton*>("Cancel")->click(); },
    };
    for (const auto& cancel : cancels) {
        const auto found = Ask("", [&](TFindForm& f) {
            Type("мляко");
            Press(Qt::Key_Return);
            ASSERT_TRUE(f.OkButton()->isEnabled());
            cancel(f);
        });
        EXPECT_FALSE(found);
    }
}

// Keys that match nothing, an apostrophe among them: the list stays hidden, "OK" disabled, and
// Enter does nothing more. Typing closes a list that was shown.
TEST_F(SearchWindowTest, NothingFoundAndTypingCloseTheList) {
    const auto found = Ask("", [&](TFindForm& f) {
        for (const char* key : {"няма такава", "' OR ''='", "100%%"}) {
            f.Key()->clear();
            Type(Q(key));
            Press(Qt::Key_Return);
            EXPECT_EQ(f.CurrentState(), TFindForm::Searched) << key;
            EXPECT_TRUE(f.List()->isHidden()) << key;
            EXPECT_FALSE(f.OkButton()->isEnabled()) << key;
            Press(Qt::Key_Return);
            EXPECT_TRUE(f.isVisible()) << key;
        }
        f.Key()->clear();
        Type("O'N");
        Press(Qt::Key_Return);
        EXPECT_EQ(ListRows(), 1);
        Press(Qt::Key_End); // Enter left the key selected: a key typed now would replace it
        Type("x");
        EXPECT_TRUE(f.List()->isHidden());
        EXPECT_EQ(f.CurrentState(), TFindForm::KeyTyped);
        EXPECT_FALSE(f.OkButton()->isEnabled());
        EXPECT_TRUE(f.SelectedDescription().isEmpty());
        QTest::keyClick(f.Key(), Qt::Key_Backspace);
        Press(Qt::Key_Return); // searches again
        EXPECT_EQ(ListRows(), 1);
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(found);
    EXPECT_FALSE(dialogs.Any("error box"));
}

// Numeric-pad "*" shows the selected article's stock as it is when pressed, in the till's
// message window, and is not typed into the key.
TEST_F(SearchWindowTest, StarShowsTheStockNow) {
    Ask("мляко", [&](TFindForm& f) {
        Press(Qt::Key_Return);
        {
            shopdata::Database db = till.Connect();
            shopdata::Transaction tx = db.Begin();
            tx.Execute("UPDATE AVAIBILITYES SET COL = 10.5 WHERE ITEM_ID = ?", {milk});
            tx.Commit();
        }
        Press(Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_EQ(f.Key()->text(), Q("мляко"));
        EXPECT_TRUE(f.isVisible());
        Press(Qt::Key_Escape);
    });
    const auto shown = dialogs.Of("TLastBonError");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, Q("ТАВРЕН [ Съобщение 4 ]"));
    EXPECT_EQ(shown[0].text, Q("Наличността на \"Прясно МЛЯКО - Верея 3%\" е: 10.500"));
}

// A click on a mode or on a box searches again at once; the barcode box searches the barcodes
// alone and, while ticked, Enter does too.
TEST_F(SearchWindowTest, ModesAndBoxesSearchAgain) {
    const auto found = Ask("", [&](TFindForm& f) {
        Type("чай");
        f.Mode(MatchMode::StartsWith)->click();
        EXPECT_TRUE(f.List()->isHidden()); // no name starts with it
        EXPECT_EQ(f.CurrentState(), TFindForm::KeyTyped);
        f.Mode(MatchMode::EndsWith)->click();
        EXPECT_EQ(ListRows(), 3);
        f.NameBox()->click(); // description only: none ends with it
        EXPECT_TRUE(f.List()->isHidden());
        f.NameBox()->click();
        EXPECT_EQ(ListRows(), 3);

        f.Key()->clear();
        Type("520");
        f.BarcodeBox()->click();
        EXPECT_FALSE(f.NameBox()->isEnabled());
        EXPECT_FALSE(f.DescriptionBox()->isEnabled());
        EXPECT_FALSE(f.Mode(MatchMode::Anywhere)->isEnabled());
        EXPECT_TRUE(f.Mode(MatchMode::EndsWith)->isChecked());
        EXPECT_TRUE(f.List()->isHidden()); // no barcode ends with 520
        f.Mode(MatchMode::StartsWith)->click();
        EXPECT_EQ(ListRows(), 3); // the blank barcode is not among them
        Type("00000000");
        Press(Qt::Key_Return); // the barcodes again
        EXPECT_EQ(ListRows(), 3);
        Press(Qt::Key_End);
        Type("2");
        Press(Qt::Key_Return);
        ASSERT_EQ(ListRows(), 1);
        EXPECT_EQ(ListCell(0, 2), Q("Черен чай"));

        f.BarcodeBox()->click();
        EXPECT_TRUE(f.NameBox()->isEnabled());
        EXPECT_TRUE(f.Mode(MatchMode::Anywhere)->isEnabled());
        EXPECT_TRUE(f.List()->isHidden()); // no name starts with the barcode
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(found);
}

// A database that went away is the error box; the window stays and hands over nothing.
TEST_F(SearchWindowTest, ADatabaseThatWentAwayIsAMessage) {
    session->Db().Detach();
    const auto found = Ask("мляко", [&](TFindForm& f) {
        Press(Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.List()->isHidden());
        Press(Qt::Key_Return);
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(found);
    EXPECT_TRUE(dialogs.Any("error box"));
}
