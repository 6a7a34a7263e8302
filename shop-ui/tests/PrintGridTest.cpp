// Printing a grid to a PDF file at 600 dots per inch, read back as text with pdftotext: the
// header's lines, the "Num" column, cells cut rather than wrapped, the page breaks with their
// page numbers and title rows, and the footer after the last row.

#include "TPrintGrid.h"

#include "QueryModel.h"
#include "ScriptedDialogs.h"
#include "TableModel.h"
#include "TestShop.h"

#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct Line {
    std::string name;
    std::string price;
};

class PrintGridTest : public ::testing::Test {
  protected:
    PrintGridTest() {
        view.setModel(&model);
        model.ApplyWidths(view);
        print.DBGrid = &view;
    }

    void Rows(int count) {
        std::vector<Line> lines;
        for (int k = 1; k <= count; ++k)
            lines.push_back({"Стока " + std::to_string(k), std::to_string(k * 10) + ".00"});
        model.SetRecords(lines);
    }

    QString PdfPath() const {
        return QString::fromStdString((folder.Path() / "grid.pdf").string());
    }
    // The pages printed, as pdftotext lays them out.
    QStringList Print(const QString& pdf) {
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(600);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printed = print.Print(printer);
        if (!printed) return {};
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
    QStringList Print() { return Print(PdfPath()); }
    // The non-empty lines of a page, blanks squeezed.
    static QStringList Lines(const QString& page) {
        QStringList lines;
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        return lines;
    }
    static int IndexOf(const QStringList& lines, const QString& part) {
        for (int k = 0; k < lines.size(); ++k)
            if (lines[k].contains(part)) return k;
        return -1;
    }

    shoptest::TempFolder folder;
    shopui::RecordTableModel<Line> model{{
        {"Наименование", 20, shopui::Left, shopui::Field(&Line::name, shopui::AsText)},
        {"Цена", 10, shopui::Right, shopui::Field(&Line::price, shopui::AsText)},
    }};
    QTableView view;
    shopui::TPrintGrid print;
    bool printed = false;
};

TEST_F(PrintGridTest, AnEmptyListPrintsItsHeaderTitleRowAndFooter) {
    print.AddHeader(0, "Справка за продажбите", shopui::AlignBoundCentre, shopui::fsBold, 14);
    // Lines 0, 1, 1: two lines, the last two pieces side by side.
    print.AddHeader(1, "Магазин Витоша", shopui::AlignBoundLeft, {}, 10);
    print.AddHeader(1, "13.12.2026", shopui::AlignBoundRight, {}, 10);
    print.AddFooter(0, "Изготвил:", shopui::AlignBoundLeft, shopui::fsItalic, 10);
    QProgressBar progress;
    QLabel panel;
    int progressSteps = 0;
    print.PrintProgressBar = &progress;
    print.LogPanel = &panel;
    print.OnLogChangeEvent = [&](const QStringList& log, const QString& newest) {
        EXPECT_EQ(log.last(), newest);
        progressSteps = progress.value();
    };
    const QStringList pages = Print();
    ASSERT_TRUE(printed);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    const struct {
        QString text;
        int line;
    } expected[] = {{"Page 1", 0},
                    {"Справка за продажбите", 1},
                    {"Магазин Витоша 13.12.2026", 2},
                    {"Num Наименование Цена", 3},
                    {"Изготвил:", 4}};
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    for (const auto& e : expected)
        EXPECT_EQ(lines[e.line], e.text) << lines.join('\n').toStdString();
    EXPECT_EQ(print.Log().first(), "Formatting document");
    EXPECT_EQ(print.Log().last(), "Formatting complete and job sent to printer");
    EXPECT_FALSE(print.Log().contains("Formatting row output"));
    EXPECT_EQ(progressSteps, print.Log().size()) << "one step per message";
    EXPECT_EQ(progress.value(), 0) << "and back to 0 at the end";
    EXPECT_EQ(panel.text(), print.Log().last());
}

TEST_F(PrintGridTest, NumbersRowsFromOneAndCutsTooWideTextsWithoutWrapping) {
    model.SetRecords(
        {{"Хляб", "1.20"}, {"Начало" + std::string(300, 'x') + "КРАЙ", "2.00"}, {"Мляко", "3.40"}});
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[1], "Num Наименование Цена");
    EXPECT_EQ(lines[2], "1 Хляб 1.20");
    EXPECT_TRUE(QRegularExpression("^2 Началоx+ 2\\.00$").match(lines[3]).hasMatch())
        << lines[3].toStdString();
    EXPECT_FALSE(pages[0].contains("КРАЙ"));
    EXPECT_EQ(lines[4], "3 Мляко 3.40");

    print.RowNumbers = false;
    const QStringList plain = Lines(Print()[0]);
    EXPECT_EQ(plain[1], "Наименование Цена");
    EXPECT_EQ(plain[2], "Хляб 1.20");
}

// Page breaks come only between rows: each page has its number and the title row, the header
// only the first, and the footer follows the last row even on a page that has just room for it.
TEST_F(PrintGridTest, BreaksPagesBetweenRowsAndKeepsTheFooterByTheLastRow) {
    print.AddHeader(0, "Заглавие", shopui::AlignBoundLeft, {}, 12);
    print.AddFooter(0, "Край на справката", shopui::AlignBoundLeft, {}, 10);
    int perPage = -1;
    std::vector<int> pageEvents;
    print.OnNextPageEvent = [&](int page) {
        pageEvents.push_back(page);
        if (perPage < 0) perPage = static_cast<int>(print.Log().count("Formatting row output"));
    };
    Rows(250);
    const QStringList pages = Print();
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(pageEvents.size(), static_cast<std::size_t>(pages.size() - 1));
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = Lines(pages[p]);
        EXPECT_EQ(lines[0], QString("Page %1").arg(p + 1));
        EXPECT_EQ(IndexOf(lines, "Заглавие") >= 0, p == 0);
        EXPECT_EQ(lines[p == 0 ? 2 : 1], "Num Наименование Цена");
        EXPECT_EQ(IndexOf(lines, "Край на справката"),
                  p + 1 == pages.size() ? lines.size() - 1 : -1);
    }
    EXPECT_EQ(Lines(pages.last()).at(Lines(pages.last()).size() - 2), "250 Стока 250 2500.00");

    // Exactly a first page full of rows: no page of the footer's own.
    ASSERT_GT(perPage, 10);
    Rows(perPage);
    pageEvents.clear();
    const QStringList full = Print();
    ASSERT_EQ(full.size(), 1);
    EXPECT_TRUE(pageEvents.empty());
    const QStringList lines = Lines(full[0]);
    EXPECT_EQ(lines.last(), "Край на справката");
    EXPECT_EQ(lines[lines.size() - 2], QString("%1 Стока %1 %2.00").arg(perPage).arg(perPage * 10));
}

// A footer taller than the room left under a full page of rows goes whole onto a page of its
// own, with its page number, rather than below the bottom of the paper.
TEST_F(PrintGridTest, AFooterThatDoesNotFitUnderTheLastRowStartsANewPage) {
    int perPage = -1;
    print.OnNextPageEvent = [&](int) {
        if (perPage < 0) perPage = static_cast<int>(print.Log().count("Formatting row output"));
    };
    Rows(250);
    Print();
    ASSERT_GT(perPage, 10);

    for (int line = 0; line < 6; ++line)
        print.AddFooter(line, QString("Подпис %1").arg(line + 1), shopui::AlignBoundLeft, {}, 20);
    const struct {
        int rows;
        int pages;
    } cases[] = {{3, 1}, {perPage, 2}, {perPage + 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Rows(c.rows);
        const QStringList pages = Print();
        ASSERT_EQ(pages.size(), c.pages);
        const QStringList last = Lines(pages.last());
        // Every footer line on the last page, after the last row if it shares the page.
        ASSERT_GE(last.size(), 7);
        for (int line = 0; line < 6; ++line)
            EXPECT_EQ(last[last.size() - 6 + line], QString("Подпис %1").arg(line + 1));
        EXPECT_EQ(last[0], QString("Page %1").arg(c.pages));
        if (c.pages > 1) EXPECT_FALSE(pages[0].contains("Подпис"));
        const QString lastRow = QString("%1 Стока %1 %2.00").arg(c.rows).arg(c.rows * 10);
        EXPECT_GE(IndexOf(Lines(pages.join('\n')), lastRow), 0);
    }
}

// Cells are cut by whole letters: a letter of two UTF-16 units (outside the basic plane) or a
// letter with its accent as a mark of its own is never split, at any cell width.
TEST_F(PrintGridTest, CellsAreCutByWholeLetters) {
    const QFontMetrics metrics(QFont("Liberation Sans", 10));
    QString pairs, marked, cyrillic, flags;
    for (int k = 0; k < 30; ++k) {
        pairs += QString::fromUtf8("\xF0\x9D\x90\x80"); // MATHEMATICAL BOLD CAPITAL A
        marked += QString("и") + QChar(0x0306);         // й written as и and its breve
        cyrillic += QString("Щ");
        flags +=
            QString::fromUtf8("\xF0\x9F\x87\xA7\xF0\x9F\x87\xAC"); // the flag of BG: two letters
    }
    for (const QString& text : {pairs, marked, cyrillic, flags}) {
        const int full = metrics.horizontalAdvance(text) + metrics.horizontalAdvance('A');
        EXPECT_EQ(shopui::FitCellText(metrics, text, full), text);
        int shorter = 0;
        for (int width = full - 1; width >= 0; --width) {
            const QString cut = shopui::FitCellText(metrics, text, width);
            ASSERT_TRUE(text.startsWith(cut));
            EXPECT_LE(metrics.horizontalAdvance(cut),
                      std::max(0, width - metrics.horizontalAdvance('A')));
            const int unit = text == flags ? 4 : text == cyrillic ? 1 : 2;
            ASSERT_EQ(cut.size() % unit, 0) << width << " cuts a letter";
            shorter += cut.size() < text.size();
        }
        EXPECT_GT(shorter, 0);
    }

    // On paper: a long Cyrillic name in a narrow column is a whole-letter start of the name.
    QString name;
    for (int k = 0; k < 40; ++k)
        name += QString("Жълтеникаво");
    model.SetRecords({{name.toStdString(), "1.00"}});
    const QStringList lines = Lines(Print()[0]);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    const QString printed = lines[2].section(' ', 1, 1);
    EXPECT_GT(printed.size(), 5);
    EXPECT_LT(printed.size(), name.size());
    EXPECT_TRUE(name.startsWith(printed)) << printed.toStdString();
    EXPECT_FALSE(lines[2].contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_TRUE(lines[2].endsWith(" 1.00"));
}

TEST_F(PrintGridTest, ACancelledPrintDialogPrintsNothingAndThePreviewNeedsAPicture) {
    shopuitest::ScriptedDialogs dialogs;
    shopui::Dialogs::Install(&dialogs);
    print.PrintDialog = true;
    Rows(3);
    EXPECT_TRUE(Print().isEmpty());
    EXPECT_FALSE(printed);
    EXPECT_FALSE(QFile::exists(PdfPath()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    shopui::Dialogs::Install(nullptr);

    EXPECT_FALSE(print.Preview());
    QImage picture(800, 1000, QImage::Format_RGB32);
    print.PreviewImage = &picture;
    ASSERT_TRUE(print.Preview());
    EXPECT_EQ(print.Log(), (QStringList{"Generating preview", "Preview generation completed"}));
    EXPECT_EQ(std::pair(print.LeftMargin, print.RightMargin), std::pair(240, 60))
        << "the preview's margins are its own";
    int dark = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 800; ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100) << "the page number, the titles and the rows are drawn";
}

// A list over a statement prints every row, not only those the grid has read; a database that
// fails on the way, or a file that cannot be written, prints nothing.
TEST_F(PrintGridTest, PrintsEveryRowOfAQueryListAndNothingWhenTheDatabaseFails) {
    shopdata::Database db = shopdata::Database::Attach(
        shoptest::NewDatabase(shopdata::DatabaseKind::Shop, shoptest::Engine::Embedded, folder,
                              "print.gdb"),
        shoptest::TestCredentials());
    {
        shopdata::Transaction tx = db.Begin();
        for (int k = 1; k <= 7; ++k)
            tx.Execute("INSERT INTO ITEMS (ITEM, PRICE) VALUES (?, ?)",
                       {"Стока " + std::to_string(k), k});
        tx.Commit();
    }
    shopui::QueryModel query(
        {{"Име", 20, shopui::Left, "ITEM"}, {"Цена", 9, shopui::Right, "PRICE", shopui::Number(2)}},
        nullptr, 3);
    view.setModel(&query);
    query.Run(db, "SELECT ITEM, PRICE FROM ITEMS ORDER BY ID");
    ASSERT_EQ(query.rowCount(), 3);
    const QStringList lines = Lines(Print()[0]);
    ASSERT_EQ(lines.size(), 9) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[8], "7 Стока 7 7.00");

    // The fifth row divides by zero when it is read.
    query.Run(db, "SELECT ITEM, 1 / (PRICE - 5) AS PRICE FROM ITEMS ORDER BY ID");
    EXPECT_THROW(Print(), shopdata::DatabaseError);
    EXPECT_FALSE(QFile::exists(PdfPath()));

    query.Run(db, "SELECT ITEM, PRICE FROM ITEMS ORDER BY ID");
    EXPECT_THROW(Print(QString::fromStdString((folder.Path() / "no/such/grid.pdf").string())),
                 std::system_error);
}

} // namespace
