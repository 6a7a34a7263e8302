#pragma once
// Printing a list: the visible columns of a grid (their widths, fonts, colours, alignments and
// titles) and every row of the data behind it, as a ruled table across the page width, with
// "Page n" at the top right of each page, the column titles repeated on each page, a block of
// header lines before the table (first page only) and a block of footer lines after the last
// row. The same layout can be drawn into a picture as a preview of the first page.
//
// Positions, margins and sizes are in the printer's own device units, as it counts its pixels.
// They were chosen for a printer of 600 dots per inch: there the left margin of 240 is 1 cm, the
// table starts 200 dots (8.5 mm) down and "Page n" sits 50 dots from the top. Give the
// QPrinter that resolution (setResolution(600)) for that page; fonts are in points and come out
// the same size at any resolution.
//
//   shopui::TPrintGrid print;
//   print.DBGrid = grid;
//   print.AddHeader(0, text::ReportTitle, shopui::AlignBoundCentre, shopui::fsBold, 14);
//   print.AddFooter(0, text::Signature, shopui::AlignBoundLeft, {}, 10);
//   QPrinter printer(QPrinter::HighResolution);
//   printer.setResolution(600);
//   print.Print(printer);

#include <QFlags>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QFontMetrics;
class QLabel;
class QPainter;
class QPrinter;
class QProgressBar;
class QTableView;

namespace shopui {

enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)

// Where a header or footer piece goes on its line.
enum BoundAlignment {
    AlignBoundLeft = 0,   // at the left margin
    AlignBoundRight = 1,  // ending at the right margin
    AlignBoundCentre = 2, // centred between the margins
};

// One piece of a header or footer line.
struct TBoundRec {
    int line; // pieces with the same number share a line; lines follow in increasing number
    QString text;
    int fontSize; // points
    FontStyles style;
    int alignment; // a BoundAlignment
};

// The pieces of the header or the footer, in the order they were added.
class TPrintBound {
  public:
    void Add(int line, const QString& text, int alignment, FontStyles style, int size);
    void Clear();
    bool Empty() const { return records_.empty(); }
    const std::vector<TBoundRec>& Records() const { return records_; }
    // The highest line number added; -1 while empty.
    int MaxLine() const { return maxLine_; }

  private:
    std::vector<TBoundRec> records_;
    int maxLine_ = -1;
};

// The text of a cell `cellWidth` wide: the whole text when it fits in the cell less the width of
// an "A", otherwise shortened from the end by whole characters until it does (a cell never
// wraps, and never shows half a letter).
QString FitCellText(const QFontMetrics& metrics, const QString& text, int cellWidth);

class TPrintGrid {
  public:
    // Settings, with their defaults.
    QTableView* DBGrid = nullptr; // its visible columns and its model's rows are printed
    bool RowNumbers = true;       // a first column "Num" with the running row number
    bool PrintDialog = false;     // ask for the printer first (through shopui::Dialogs)
    bool PrintPageNum = true;     // "Page " + number at the top right of each page
    QString PageNumFontName = QStringLiteral("Times New Roman");
    int PageNumFontSize = 8;
    QPageLayout::Orientation PrintOrientation = QPageLayout::Portrait;
    int LeftMargin = 240;
    int RightMargin = 60;
    int BottomMargin = 160;
    int TopMargin = 0; // added to the fixed start of the page (200) and of "Page n" (50)
    QProgressBar* PrintProgressBar = nullptr; // stepped once per progress message
    QLabel* LogPanel = nullptr;               // shows the newest progress message
    QImage* PreviewImage = nullptr;           // what Preview draws into
    std::function<void(int page)> OnNextPageEvent;
    std::function<void(const QStringList& log, const QString& newest)> OnLogChangeEvent;

    void AddHeader(int line, const QString& text, int alignment = AlignBoundLeft,
                   FontStyles style = {}, int size = 10);
    void AddFooter(int line, const QString& text, int alignment = AlignBoundLeft,
                   FontStyles style = {}, int size = 10);
    TPrintBound& Header() { return header_; }
    TPrintBound& Footer() { return footer_; }

    // Prints the whole table on `printer` (a printer or a PDF file). False when the print
    // dialog was cancelled. The rows the grid has not read yet are read first: a database error
    // there goes on as it comes, before anything is printed. A printer that cannot be started
    // throws std::system_error.
    bool Print(QPrinter& printer);
    // Draws the first page's layout into PreviewImage, margins of 20 at either side. False when
    // there is no picture.
    bool Preview();

    // The progress messages of the last Print or Preview.
    const QStringList& Log() const { return log_; }

  private:
    struct Column;
    class Page;
    void FetchAllRows();
    void Note(const QString& message);
    void Render(Page& page);

    TPrintBound header_;
    TPrintBound footer_;
    QStringList log_;
};

} // namespace shopui

Q_DECLARE_OPERATORS_FOR_FLAGS(shopui::FontStyles)
