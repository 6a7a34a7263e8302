// The windows driven by key presses: identification and takeover, ringing up, the quantity
// window, the keys of the barcode field, closing, the reprint, the menus and their rights, and
// the printer on the emulator.

#include "CashdeskTexts.h"
#include "ReceiptList.h"
#include "TColWindow.h"
#include "TLastBon.h"
#include "Theme.h"
#include "WindowFixture.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace cashdesk;
using namespace windowtest;

namespace {

// The literals in these tests are UTF-8 Cyrillic, so they become QString through UTF-8 before they
// are compared.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// Column numbers of the receipt list.
enum { Name = 0, Price = 2, Quantity = 3, LineTotal = 6, Discount = 7 };

} // namespace

// ---------------------------------------------------------------------------------------------
// Identification

TEST_F(WindowTest, IdentificationStartsTheSaleOnlyForAKnownPassword) {
    Start();
    QLineEdit* password = w->Identification().Password();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // With the password field empty, OK stays disabled.
    EXPECT_FALSE(w->Identification().OkButton()->isEnabled());

    // An unknown password clears the field and keeps identification open.
    Login("9999");
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_FALSE(w->Sale().Shown());
    EXPECT_TRUE(w->Identification().isVisible());

    // 1111 belongs to operator 1, whose name the sale header then shows.
    Login("1111");
    ASSERT_TRUE(w->Sale().Shown());
    EXPECT_FALSE(w->Identification().isVisible());
    EXPECT_EQ(w->Sale().HeaderText(), Q("  Оператор: Мария Иванова"));
    EXPECT_EQ(Count("OPERATOR_CHANGES"), "0"); // no period running: nothing to take over
    EXPECT_FALSE(dialogs.Any("TConfirmForm"));
}

TEST_F(WindowTest, CancelAtStartEndsTheProgram) {
    Start();
    w->Identification().findChild<QPushButton*>("Cancel")->click();
    EXPECT_TRUE(w->Sale().Ended());
    EXPECT_FALSE(w->Sale().Shown());
}

TEST_F(WindowTest, RefusedTakeoverAtStartEndsTheProgramWithNothingLogged) {
    // An open period makes login ask whether to take it over. Answering No ends the program before
    // anything is logged.
    till.OpenPeriod("12.50");
    Start();
    dialogs.Then(Press("No"));
    Login("2222");
    EXPECT_TRUE(dialogs.Any("TConfirmForm"));
    EXPECT_TRUE(w->Sale().Ended());
    EXPECT_FALSE(w->Sale().Shown());
    EXPECT_EQ(Count("OPERATOR_CHANGES"), "0");
}

TEST_F(WindowTest, ConfirmedTakeoverLogsTheCashShown) {
    till.OpenPeriod("12.50");
    Start();
    // Operator 2 confirms taking over the period opened with 12.50.
    dialogs.Then(Press("Yes"));
    Login("2222");
    ASSERT_TRUE(w->Sale().Shown());
    EXPECT_FALSE(w->Sale().Ended());
    // Оборот 12.50 + Каса 50.00 - Разходи 0.00
    EXPECT_EQ(till.Scalar("select OPERATOR_ID || ' ' || CASH from OPERATOR_CHANGES"), "2 62.50");
    EXPECT_EQ(w->Sale().windowTitle(), Q(text::SaleCaption));
    EXPECT_EQ(w->Sale().HeaderText(), Q("  Оператор: Петър Петров"));
}

// ---------------------------------------------------------------------------------------------
// Ringing up and closing

TEST_F(WindowTest, EnterRingsUpByBarcodeOrArticleNumber) {
    StartSelling();
    Scan("3800001000012");
    Scan("A-2");           // the article number, typed
    Scan("3800001000012"); // again: the line's quantity goes up
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, Name), Q("Хляб"));
    // Two scans of bread give quantity 2.000 and 2 × 1.45 = 2.90. Cheese's 10 % preference takes
    // 5.00 to 4.50, so the total is 2.90 + 4.50 = 7.40.
    EXPECT_EQ(Cell(0, Quantity), Q("  2.000"));
    EXPECT_EQ(Cell(0, LineTotal), Q("    2.90"));
    EXPECT_EQ(Cell(1, Name), Q("Сирене"));
    EXPECT_EQ(Cell(1, Price), Q("    5.00")); // undiscounted
    EXPECT_EQ(Cell(1, LineTotal), Q("    4.50"));
    EXPECT_EQ(Cell(1, Discount), Q(" 10.00 %"));
    EXPECT_EQ(w->Sale().TotalText(), Q("7.40"));
    EXPECT_EQ(w->Sale().StatusText(), Q(text::ReceiptOpen));
    EXPECT_TRUE(w->Sale().BarCode()->text().isEmpty());

    // An unknown code shows the not-in-catalogue message, leaves the lines alone and still clears
    // the field.
    Scan("0000");
    ASSERT_FALSE(dialogs.Of("TLastBonError").empty());
    EXPECT_EQ(dialogs.Of("TLastBonError").back().caption, Q(text::NotInCatalogueCaption));
    EXPECT_EQ(dialogs.Of("TLastBonError").back().text, Q(text::NotInCatalogue));
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(w->Sale().BarCode()->text().isEmpty());
}

TEST_F(WindowTest, EnterOnTheEmptyFieldClosesTheReceipt) {
    StartSelling();
    Key(Qt::Key_Return); // nothing on the receipt: nothing happens
    EXPECT_EQ(Count("RETAILS"), "0");

    Scan("3800001000012");
    Scan("3800001000029");
    // Enter on an empty field with two lines books them as two RETAILS rows under receipt number
    // 1. It takes bread's stock from 100 to 99, empties the receipt and makes the field editable
    // again.
    Key(Qt::Key_Return);
    EXPECT_EQ(till.Scalar("select count(*) || ' ' || min(BON_NUMBER) || ' ' || max(BON_NUMBER) "
                          "from RETAILS"),
              "2 1 1");
    EXPECT_EQ(till.Stock(bread), shopdata::Decimal(99, 0));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(w->Sale().TotalText(), Q("0.00"));
    EXPECT_EQ(w->Sale().StatusText(), Q(text::Ready));
    EXPECT_FALSE(w->Sale().BarCode()->isReadOnly());
    EXPECT_FALSE(dialogs.Any("error box"));
}

TEST_F(WindowTest, AFailedBookingKeepsTheReceiptForAnotherTry) {
    // Taking over the open period with Yes gives the booking a REPORTS row, and another connection
    // can lock that row.
    const std::int64_t report = till.OpenPeriod("0.00");
    Start();
    dialogs.Then(Press("Yes"));
    Login("1111");
    Scan("3800001000012");

    // Another till holds the turnover record until the booking gives up.
    shopdata::Database other = till.Connect();
    // The holder's dummy update takes a write lock on the REPORTS row and keeps it while its
    // transaction is open. The booking cannot update that row, so it fails.
    shopdata::Transaction holder = other.Begin();
    holder.Execute("update REPORTS set EXPENSE = EXPENSE where REPORT_ID = ?", {report});
    Key(Qt::Key_Return);
    // The failure shows the booking-failed box, but the line and its 1.45 total stay and no
    // RETAILS row exists.
    ASSERT_TRUE(dialogs.Any("error box"));
    EXPECT_EQ(dialogs.Of("error box").back().caption, Q(text::BookingFailedCaption));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(w->Sale().TotalText(), Q("1.45"));
    EXPECT_EQ(Count("RETAILS"), "0");

    // Once the holder rolls back, the same receipt books on the next Enter.
    holder.Rollback();
    Key(Qt::Key_Return);
    EXPECT_EQ(Count("RETAILS"), "1");
    EXPECT_EQ(Rows(), 0);
}

// The receipt list's column table: what each column is called, how many characters its texts
// take, which way it is aligned and what it makes of a line. Every column is as wide as its
// title (on at most two header lines) and its texts.
TEST(ReceiptList, ColumnsShowEachFieldOfALineInItsFormat) {
    ReceiptLine line;
    line.name = "Сирене";
    line.description = "краве";
    line.price = shopdata::Decimal(500, 2);
    line.quantity = shopdata::Decimal(2500, 3);
    line.taxGroup = "Б";
    line.groupNumber = "001";
    // The line total 11.25 is set directly and equals 2.500 × 5.00 less 10 %. The copy without a
    // discount shows 0.00 %, not a blank.
    line.lineTotal = shopdata::Decimal(1125, 2);
    line.discount = shopdata::Decimal(1000, 2);
    ReceiptLine plain = line;
    plain.discount.reset();

    ReceiptListModel model(ReceiptListColumns());
    model.SetRecords({line, plain});
    QTableView view;
    view.setModel(&model);
    // ApplyWidths works on the view's header, so the view gets the model first.
    model.ApplyWidths(view);

    constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
    struct Case {
        const char* title;
        int chars; // 0: takes what the others leave
        Qt::Alignment alignment;
        const char* text;
        const char* plainText; // the same line without a discount
    };
    const Case cases[] = {
        {"Наименование на стоката:", 0, L, "Сирене", "Сирене"},
        {"Вид, разновидност, модел, тип:", 26, L, "краве", "краве"},
        {"Ед. Цена:", 8, R, "    5.00", "    5.00"},
        {"Коли- чество:", 7, R, "  2.500", "  2.500"},
        {"Данъч- на Ставка:", 1, L, "Б", "Б"},
        {"Група номер:", 3, L, "001", "001"},
        {"Сума за плащане:", 8, R, "   11.25", "   11.25"},
        {"Отсъпка от цената в %", 8, R, " 10.00 %", "  0.00 %"},
    };
    // The model must have exactly as many columns as there are cases, so every column is checked.
    ASSERT_EQ(model.columnCount(), static_cast<int>(std::size(cases)));
    QHeaderView* header = view.horizontalHeader();
    for (int column = 0; column < model.columnCount(); ++column) {
        const Case& c = cases[column];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(model.ColumnLook(column).title, Q(c.title));
        EXPECT_EQ(model.ColumnLook(column).chars, c.chars);
        // The header shows the title itself, perhaps split once where it has a blank.
        const QString shown = model.headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(shown.count('\n'), 1);
        // This undoes the split. A break after a hyphen was "- " in the title and any other break
        // was a blank, so "Коли-\nчество:" gives back "Коли- чество:".
        EXPECT_EQ(QString(shown).replace("-\n", "- ").replace('\n', ' '), Q(c.title));
        // A column of 0 characters stretches to take the rest of the width. Every other column is
        // resizable, at least as wide as its shown title and wider than that many zeros.
        if (c.chars == 0) {
            EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Stretch);
        } else {
            EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Interactive);
            EXPECT_GE(header->sectionSize(column), shopui::HeaderWidth(*header, shown));
            EXPECT_GT(header->sectionSize(column),
                      view.fontMetrics().horizontalAdvance(QString(c.chars, '0')));
        }
        EXPECT_EQ(model.index(0, column).data(Qt::TextAlignmentRole).toInt(),
                  static_cast<int>(c.alignment));
        EXPECT_EQ(model.index(0, column).data().toString(), Q(c.text));
        EXPECT_EQ(model.index(1, column).data().toString(), Q(c.plainText));
    }
}

// The sale window on the screens a till has, from 1024 pixels wide: every title and the texts
// of a line of the demo shop are whole on the screen, and the total stands apart from its label.
TEST_F(WindowTest, SaleWindowShowsWholeTitlesAndTextsOnATillsScreen) {
    till.AddArticle({"3800001000036", "A-3", "Бира светла Загорка 0.5 л", "1.59", "Г", std::nullopt,
                     "100", "Бира светла, бутилка 0.5 л"});
    StartSelling();
    Scan("3800001000036");
    Scan("3800001000029");
    QTableView* list = w->Sale().ReceiptList();
    QHeaderView* header = list->horizontalHeader();
    for (const QRect screen : {QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        // FitToScreen, then processEvents, lets the layout settle before any width is measured.
        w->Sale().FitToScreen(screen);
        QApplication::processEvents();
        // A cell's text keeps the focus frame's margin on either side, beside the grid line.
        const int margin =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 1;
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            const QString title = list->model()->headerData(column, Qt::Horizontal).toString();
            SCOPED_TRACE(title.toStdString());
            EXPECT_GE(header->sectionSize(column), shopui::HeaderWidth(*header, title));
            for (int row = 0; row < Rows(); ++row) {
                // The screen puts every character on whole pixels.
                const QString text = Cell(row, column);
                // The width starts from the margin of both sides plus the grid line, then adds
                // each character's advance on its own, as text drawn on whole pixels takes.
                int drawn = margin;
                for (const QChar c : text)
                    drawn += list->fontMetrics().horizontalAdvance(c);
                EXPECT_GE(header->sectionSize(column), drawn) << text.toStdString();
            }
        }
        EXPECT_LE(header->length(), list->viewport()->width());          // no horizontal scrolling
        EXPECT_GE(header->height(), 2 * header->fontMetrics().height()); // two-line titles
    }
    auto* label = w->Sale().findChild<QLabel*>("TotalLabel");
    auto* total = w->Sale().findChild<QLabel*>("Total");
    ASSERT_TRUE(label && total);
    // The gap between the total's label and the total is at least one blank wide.
    EXPECT_GE(total->x() - (label->x() + label->width()),
              label->fontMetrics().horizontalAdvance(' '));
}

// ---------------------------------------------------------------------------------------------
// The quantity window

TEST_F(WindowTest, NumericPadStarSetsTheQuantityWithinTheStock) {
    StartSelling();
    Scan("3800001000029"); // Сирене, 20 in stock
    dialogs.Then([&](QDialog& window) {
        auto& col = dynamic_cast<TColWindow&>(window);
        EXPECT_EQ(col.StockText(), Q("Наличността в момента е 20.000"));
        TypeAndEnter("Quantity", "50")(window); // more than there is: the window stays
        EXPECT_TRUE(window.isVisible());
        TypeAndEnter("Quantity", "3")(window);
    });
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    // Both scripted steps ran, so the window opened once: 50 produced the not-enough-stock
    // message, then 3 was accepted, and 3 × 4.50 = 13.50.
    EXPECT_TRUE(dialogs.answers.empty());
    ASSERT_FALSE(dialogs.Of("TLastBonError").empty());
    EXPECT_EQ(dialogs.Of("TLastBonError").back().text, Q(text::NotEnoughStockOfArticle));
    EXPECT_EQ(Cell(0, Quantity), Q("  3.000"));
    EXPECT_EQ(w->Sale().TotalText(), Q("13.50"));
    EXPECT_FALSE(w->Sale().BarCode()->isReadOnly());

    Key(Qt::Key_Asterisk, Qt::KeypadModifier); // Esc: nothing changes
    EXPECT_EQ(Cell(0, Quantity), Q("  3.000"));
}

TEST_F(WindowTest, WithoutAutomaticQuantityANewLineWaitsForTheQuantityWindow) {
    till.SetTuningLine(shopdata::tuning::ScanAddsOne, "");
    StartSelling();
    // The quantity window takes a comma as the decimal separator: "2,5" becomes 2.500.
    dialogs.Then(TypeAndEnter("Quantity", "2,5"));
    Scan("3800001000012");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, Quantity), Q("  2.500"));

    Scan("3800001000029"); // the window is closed with Esc: the new line goes again
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(w->Sale().TotalText(), Q("3.63")); // 2.5 x 1.45 = 3.625
}

// ---------------------------------------------------------------------------------------------
// The keys of the barcode field

TEST_F(WindowTest, LineKeysMoveAndDeleteTheCurrentLine) {
    StartSelling();
    Scan("3800001000012");
    Scan("3800001000029");
    QTableView* list = w->Sale().ReceiptList();
    // A new line becomes the current one, and Up and Down move between lines.
    EXPECT_EQ(list->currentIndex().row(), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);

    // Delete removes the current line, cheese, which leaves bread's 1.45.
    Key(Qt::Key_Delete);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, Name), Q("Хляб"));
    EXPECT_EQ(w->Sale().TotalText(), Q("1.45"));

    QTest::keyClicks(w->Sale().BarCode(), "12");
    // Keypad period deletes the current line even with digits typed. It clears the field, and with
    // the receipt now empty the status returns to ready.
    Key(Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(w->Sale().TotalText(), Q("0.00"));
    EXPECT_EQ(w->Sale().StatusText(), Q(text::Ready));
    EXPECT_TRUE(w->Sale().BarCode()->text().isEmpty());
}

TEST_F(WindowTest, StarAndCommaMakeTheFieldReadOnlyUntilTheReceiptAllowsTyping) {
    StartSelling();
    Scan("3800001000012");
    QLineEdit* field = w->Sale().BarCode();
    QTest::keyClicks(field, "12");
    Key(Qt::Key_Asterisk); // the "*" of the main keyboard
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), "12");

    Key(Qt::Key_Period, Qt::KeypadModifier); // deletes the line and frees the field
    EXPECT_FALSE(field->isReadOnly());

    QTest::keyClicks(field, "34");
    // Comma clears the field and locks it. With no line on the receipt, the next key unlocks the
    // field and is typed in.
    Key(Qt::Key_Comma);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(field->isReadOnly());
    QTest::keyClicks(field, "5"); // the receipt is empty: any key frees the field
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(field->text(), "5");

    Key(Qt::Key_Backspace);
    QTest::keyClicks(field, " ");
    EXPECT_TRUE(field->text().isEmpty()); // a lone blank is no code
}

TEST_F(WindowTest, FunctionKeysOpenTheirWindowAndLeaveTheReceipt) {
    StartSelling();
    Scan("3800001000012");
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* window;
        const char* text;
    };
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, "TFindForm", ""},
        {Qt::Key_F4, Qt::NoModifier, "TReportWindow", ""},
        {Qt::Key_F4, Qt::ControlModifier, "TNonFiscalReportWindow", ""},
        {Qt::Key_F8, Qt::NoModifier, "TFiscalQuestion", ""},
        {Qt::Key_Slash, Qt::KeypadModifier, "TBROKEWin", ""},
        {Qt::Key_Minus, Qt::KeypadModifier, "message box", text::MinusKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QTest::toString(QKeySequence(c.key | c.modifiers)));
        // The shown list is cleared for each key, so exactly one window per key is expected. The
        // window gets no scripted answer, and the receipt keeps its one line.
        dialogs.shown.clear();
        Key(c.key, c.modifiers);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].window, c.window);
        EXPECT_EQ(dialogs.shown[0].text, Q(c.text));
        EXPECT_EQ(Rows(), 1);
    }
}

TEST_F(WindowTest, PlusAndAltBToggleTheSideMenu) {
    StartSelling();
    QFrame* menu = w->Sale().SideMenu();
    EXPECT_FALSE(menu->isVisible());
    // Keypad plus opens the side menu and Alt+B closes it; neither leaves a character in the
    // barcode field.
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(menu->isVisible());
    Key(Qt::Key_B, Qt::AltModifier);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(w->Sale().BarCode()->text().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The reprint

TEST_F(WindowTest, AltBackspaceReprintsOnlyAReceiptOfThisPeriod) {
    StartSelling();
    // Before any receipt is booked, this period has nothing to reprint.
    Key(Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, Q(text::NoReceiptInPeriod));

    Scan("3800001000029");
    Key(Qt::Key_Return); // books the receipt and opens the period
    // The answer is queued before the key, so it inspects the reprint window while that window is
    // open.
    dialogs.Then([](QDialog& window) {
        auto& last = dynamic_cast<TLastBon&>(window);
        EXPECT_EQ(last.Lines()->model()->rowCount(), 1);
        EXPECT_EQ(last.Lines()->model()->index(0, Name).data().toString(), Q("Сирене"));
        EXPECT_EQ(last.TotalText(), Q("4.50"));
        // Every column fits the window: no scrolling sideways.
        QApplication::processEvents();
        EXPECT_LE(last.Lines()->horizontalHeader()->length(), last.Lines()->viewport()->width());
        EXPECT_FALSE(last.Lines()->horizontalScrollBar()->isVisible());
        // The till has no printer: nothing can be printed.
        EXPECT_EQ(last.Hint(), Q(text::LastReceiptPrinterInactive));
        EXPECT_FALSE(last.OkButton()->isEnabled());
    });
    Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_TRUE(dialogs.Any("TLastBon"));
    // The queued check was used up, which proves the reprint window opened.
    EXPECT_TRUE(dialogs.answers.empty());
}

// ---------------------------------------------------------------------------------------------
// Menus and rights

TEST_F(WindowTest, SideMenuFollowsTheAccessLevelOfEachOperator) {
    // Access 3 disables the four gated side-menu buttons.
    till.SetOperator({2, "Петър Петров", "2222", "3", {}});
    Start();
    Login("2222");
    const char* gated[] = {text::MenuDeliveries, text::MenuWriteOut, text::MenuExpenses,
                           text::MenuSettings};
    for (const char* label : gated)
        EXPECT_FALSE(w->Sale().MenuButton(label)->isEnabled()) << label;

    // Changing operator first asks for a password and then asks a yes/no question. Both answers
    // are queued in the order those windows come.
    dialogs.Then(TypeAndEnter("Password", "1111"));
    dialogs.Then(Press("Yes"));
    w->Sale().MenuButton(text::MenuChange)->click();
    EXPECT_EQ(w->Sale().HeaderText(), Q("  Оператор: Мария Иванова"));
    // One change is logged, and under access 0 every gated button turns on.
    EXPECT_EQ(Count("OPERATOR_CHANGES"), "1");
    for (const char* label : gated)
        EXPECT_TRUE(w->Sale().MenuButton(label)->isEnabled()) << label;
}

TEST_F(WindowTest, SideMenuRefusesDeliveriesWithoutTheRight) {
    // With PTR3 "0", clicking deliveries gives the refusal message instead of the deliveries
    // window.
    till.SetOperator({2, "Петър Петров", "2222", "5", {{1, "1"}, {3, "0"}}});
    Start();
    Login("2222");
    w->Sale().MenuButton(text::MenuDeliveries)->click();
    ASSERT_TRUE(dialogs.Any("TLastBonError"));
    EXPECT_EQ(dialogs.Of("TLastBonError").back().caption, Q("ТАВРЕН [ Съобщение ПП 0-0-3 ]"));
}

// The goods and cash operations, the enquiries and the settings open from the side menu and
// from the main menu's rows 0, 5, 6, 7, 8 and 9 (here left with Esc: nothing is booked).
TEST_F(WindowTest, OperationsOpenFromBothMenus) {
    StartSelling();
    const std::pair<const char*, const char*> side[] = {
        {text::MenuDeliveries, "TRegArt"},   {text::MenuWriteOut, "TArtOut"},
        {text::MenuExpenses, "TAddExpense"}, {text::MenuEnquiries, "TCheckUpMenuWindow"},
        {text::MenuSettings, "TTuning"},
    };
    // Each window is left unanswered, and the counts at the end check that no supply, write-out or
    // expense was booked.
    for (const auto& [label, window] : side) {
        dialogs.shown.clear();
        w->Sale().MenuButton(label)->click();
        ASSERT_FALSE(dialogs.shown.empty()) << label;
        EXPECT_EQ(dialogs.shown[0].window, window) << label;
    }
    const std::pair<MenuItem, const char*> rows[] = {
        {MenuItem::Search, "TFindForm"},
        {MenuItem::Deliveries, "TRegArt"},
        {MenuItem::WriteOut, "TArtOut"},
        {MenuItem::Expenses, "TAddExpense"},
        {MenuItem::Enquiries, "TCheckUpMenuWindow"},
        {MenuItem::Settings, "TTuning"},
    };
    for (const auto& [item, window] : rows) {
        dialogs.shown.clear();
        w->Sale().RunMenuItem(item);
        ASSERT_FALSE(dialogs.shown.empty()) << window;
        EXPECT_EQ(dialogs.shown[0].window, window);
    }
    EXPECT_EQ(Count("SUPPLY"), "0");
    EXPECT_EQ(Count("WRITE_OUT"), "0");
    EXPECT_EQ(Count("EXPENSES"), "0");
}

TEST_F(WindowTest, MainMenuComesBackAfterARefusalAndItsLastItemEndsTheProgram) {
    till.SetOperator({2, "Петър Петров", "2222", "3", {}});
    Start();
    Login("2222");
    // pick returns a scripted answer. It moves the menu's selection with keypad 2 at most once per
    // item, so a row that never comes cannot loop forever, then confirms with Enter.
    auto pick = [](int row) {
        return [row](QDialog& window) {
            auto* list = window.findChild<QListWidget*>("Menu");
            ASSERT_EQ(list->count(), MenuItemCount);
            for (int step = 0; step < MenuItemCount && list->currentRow() != row; ++step)
                QTest::keyClick(list, Qt::Key_2, Qt::KeypadModifier);
            ASSERT_EQ(list->currentRow(), row);
            QTest::keyClick(list, Qt::Key_Return);
        };
    };
    // The answers follow the windows in order: the menu picks write-out, the refusal for access 3
    // is dismissed, and the reopened menu is checked and left through its last item.
    dialogs.Then(pick(static_cast<int>(MenuItem::WriteOut)));
    dialogs.Then([](QDialog&) {}); // the refusal's message window
    dialogs.Then([](QDialog& window) {
        // Back on the item chosen; "8" from the first item wraps round to the last.
        auto* list = window.findChild<QListWidget*>("Menu");
        EXPECT_EQ(list->currentRow(), static_cast<int>(MenuItem::WriteOut));
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_8, Qt::KeypadModifier);
        EXPECT_EQ(list->currentRow(), MenuItemCount - 1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Key(Qt::Key_Menu);
    // The menu opened twice, so it came back after the refusal, and choosing its last item ends
    // the program.
    ASSERT_EQ(dialogs.Of("TMenuForm").size(), 2u);
    EXPECT_EQ(dialogs.Of("TLastBonError").at(0).text,
              Q("Изписването не е включено във вашите права!"));
    EXPECT_TRUE(w->Sale().Ended());
}

// The context-menu key on a real display: X11 and Wayland send the field a context-menu event
// before the key press, the offscreen platform only the press. Either way the main menu opens,
// once, and never the line edit's own menu of Undo, Cut and Paste.
TEST_F(WindowTest, ContextMenuKeyOpensTheMainMenuInsteadOfTheFieldsOwnMenu) {
    StartSelling();
    QLineEdit* field = w->Sale().BarCode();
    // Returns a sender of a context-menu event at the field's centre, with the matching global
    // position, delivered straight to the field.
    const auto contextEvent = [field](QContextMenuEvent::Reason reason) {
        return [field, reason] {
            const QPoint centre = field->rect().center();
            QContextMenuEvent event(reason, centre, field->mapToGlobal(centre));
            QCoreApplication::sendEvent(field, &event);
        };
    };
    const auto menuKey = [this] { Key(Qt::Key_Menu); };
    struct Case {
        const char* platform;
        std::vector<std::function<void()>> events;
    };
    const Case cases[] = {
        {"X11, Wayland", {contextEvent(QContextMenuEvent::Keyboard), menuKey}},
        {"offscreen", {menuKey}},
        {"right click", {contextEvent(QContextMenuEvent::Mouse)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        dialogs.shown.clear();
        for (const auto& send : c.events)
            send();
        // Whether the event and the key both arrive or only one of them does, the main menu is
        // shown once. No visible QMenu among the top-level widgets means the line edit's own menu
        // never opened.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].window, "TMenuForm");
        EXPECT_EQ(dialogs.shown[0].caption, Q(text::MenuCaption));
        for (const QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<const QMenu*>(widget) && widget->isVisible())
                << "the line edit's own menu is open";
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

TEST_F(WindowTest, ThemePicturesAreOptional) {
    // The themes folder holds one real picture under a lower-case name and one file that is not a
    // picture.
    const auto folder = till.Home() / "themes";
    std::filesystem::create_directories(folder);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(
        red.save(QString::fromStdString((folder / "printerstatusred.bmp").string()), "BMP"));
    std::ofstream(folder / "WAIT.bmp") << "not a picture";
    qputenv("TAVREN_THEMES", QByteArray::fromStdString(folder.string()));

    EXPECT_FALSE(shopui::Theme::Picture("PrinterStatusRed.BMP").isNull()); // names differ in case
    // A file that does not decode and a file that is missing both give a null picture, not an
    // error.
    EXPECT_TRUE(shopui::Theme::Picture("WAIT.bmp").isNull());
    EXPECT_TRUE(shopui::Theme::Picture("bar.bmp").isNull());

    StartSelling();
    // With the printer off, some label still carries a pixmap, and scanning works as usual.
    EXPECT_EQ(w->Sale().LampText(), Q(text::LampMissed));
    bool lampShown = false;
    for (const QLabel* label : w->Sale().findChildren<QLabel*>())
        lampShown = lampShown || !label->pixmap().isNull();
    EXPECT_TRUE(lampShown);
    Scan("3800001000012");
    EXPECT_EQ(Rows(), 1);
}

// ---------------------------------------------------------------------------------------------
// The printer on the emulator

TEST_F(WindowTest, AmountPaidWindowAndFiscalReceiptOnThePrinter) {
    // UsePrinter runs before Start, so the session reads a tuning with the printer on and gets a
    // client connected to the emulator.
    till.UsePrinter();
    Start(till.NewPrinter());
    Login("1111");
    ASSERT_TRUE(w->Sale().Shown());
    EXPECT_EQ(w->Sale().LampText(), Q(text::LampOn));
    EXPECT_TRUE(w->Sale().PrinterSwitch()->isChecked());
    ASSERT_TRUE(w->Sale().AmountPaidSwitch()->isEnabled());
    w->Sale().AmountPaidSwitch()->click();

    Scan("3800001000012");
    Key(Qt::Key_Return); // the payment window is closed with Esc: the receipt stays
    EXPECT_TRUE(dialogs.Any("TPayCheck"));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Count("RETAILS"), "0");

    // The journal's length before payment marks where this receipt's paper starts.
    const std::size_t before = till.Emulator().JournalText().size();
    dialogs.Then(TypeAndEnter("Amount", "10"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Count("RETAILS"), "1");
    EXPECT_EQ(Rows(), 0);
    const std::string paper = tilltest::PaperSince(till, before);
    // 10.00 is paid for 1.45, so the printed change is 10.00 - 1.45 = 8.55.
    for (const char* expected : {"Хляб", "1.45", "10.00", "8.55"})
        EXPECT_NE(paper.find(expected), std::string::npos) << expected << " not on\n" << paper;
    // The failure text reads the first message box only when a box was shown.
    EXPECT_FALSE(dialogs.Any("message box"))
        << dialogs.Of("message box").front().text.toStdString();
}

TEST_F(WindowTest, PrinterSwitchChecksThePrinterAgain) {
    till.UsePrinter();
    // With paper out before start, the check at login unchecks the printer switch and disables the
    // amount-paid switch.
    ASSERT_TRUE(till.Emulator().Control("paper out"));
    Start(till.NewPrinter());
    Login("1111");
    EXPECT_EQ(w->Sale().LampText(), Q(text::LampNoPaper));
    EXPECT_EQ(w->Sale().StatusText(), Q(text::PrinterNoPaper));
    EXPECT_FALSE(w->Sale().PrinterSwitch()->isChecked());
    EXPECT_FALSE(w->Sale().AmountPaidSwitch()->isEnabled());

    ASSERT_TRUE(till.Emulator().Control("paper in"));
    // Clicking the switch checks the printer again. With paper back, the printer turns on, both
    // options are enabled and the wait window reports that the printer works.
    w->Sale().PrinterSwitch()->click();
    EXPECT_TRUE(w->Sale().PrinterSwitch()->isChecked());
    EXPECT_EQ(w->Sale().LampText(), Q(text::LampOn));
    EXPECT_TRUE(w->Sale().AmountPaidSwitch()->isEnabled());
    EXPECT_TRUE(w->Sale().ExtendedSwitch()->isEnabled());
    EXPECT_EQ(wait->Text(), Q(text::PrinterWorks));

    w->Sale().PrinterSwitch()->click(); // off again: the lamp says so
    EXPECT_EQ(w->Sale().LampText(), Q(text::LampOff));
    EXPECT_FALSE(w->Sale().AmountPaidSwitch()->isEnabled());
}

// The lamp with the pictures TAVREN ships: green while the printer works, yellow without paper,
// red when it does not answer. The colour behind its text says the same on a till without them.
TEST_F(WindowTest, PrinterLampShowsThePrintersStateInColour) {
    // The shipped themes sit two folders above this source file; the path is normalised so it
    // holds no "..".
    const auto shipped =
        std::filesystem::path(__FILE__).parent_path() / "../../share/tavren/themes";
    qputenv("TAVREN_THEMES", QByteArray::fromStdString(shipped.lexically_normal().string()));
    till.UsePrinter();
    ASSERT_TRUE(till.Emulator().Control("paper out"));
    Start(till.NewPrinter());
    Login("1111");
    auto* picture = w->Sale().findChild<QLabel*>("LampPicture");
    auto* lamp = w->Sale().findChild<QLabel*>("Lamp");
    ASSERT_TRUE(picture && lamp);
    // A colour is near a hue when its saturation is above 100 and it lies within 25 degrees either
    // way round the hue circle. For example, hue 350 against 0 gives off 350, and min(350, 10) =
    // 10 passes.
    const auto hueNear = [](const QColor& colour, int hue) {
        const int off = std::abs(colour.hue() - hue);
        return colour.saturation() > 100 && std::min(off, 360 - off) < 25;
    };
    struct Step {
        const char* control; // written to the emulator, then the switch is clicked; none first
        const char* lampText;
        int hue; // red 0, yellow 50, green 120
    };
    const Step steps[] = {
        {nullptr, text::LampNoPaper, 50},
        {"paper in", text::LampOn, 120},
        {"off", text::LampOff, 120},       // switched off by hand: the printer was fine
        {nullptr, text::LampMissedNow, 0}, // on again: the printer does not answer
    };
    bool first = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.lampText);
        if (s.control) {
            ASSERT_TRUE(till.Emulator().Control(s.control));
        }
        // The first step only reads the state found at login. Every later step clicks the printer
        // switch, which toggles it.
        if (!std::exchange(first, false)) w->Sale().PrinterSwitch()->click();
        EXPECT_EQ(w->Sale().LampText(), Q(s.lampText));
        const QImage shown = picture->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(hueNear(shown.pixelColor(shown.rect().center()), s.hue))
            << shown.pixelColor(shown.rect().center()).name().toStdString();
        // The picture is sampled at its centre, and the lamp label's background at pixel (1, 1).
        const QImage behind = lamp->grab().toImage();
        EXPECT_TRUE(hueNear(behind.pixelColor(1, 1), s.hue))
            << behind.pixelColor(1, 1).name().toStdString();
    }
}
