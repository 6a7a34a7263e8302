/*
 * Lays out a table view's visible columns and rows on printer pages or on one preview picture,
 * between header and footer lines of text. Print and Preview both fetch every row, wrap a painter
 * in a Page and pass it to Render. Render draws, in order, the page number, the header, the column
 * titles, the rows (repeating the page number and titles on each new page) and the footer.
 * TPrintBound holds header and footer pieces grouped by line number. Note reports progress to the
 * log, the progress bar, the label and the callback; Render notes only when printing.
 */
#include "TPrintGrid.h"

#include "Dialogs.h"
#include "QueryModel.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <system_error>

namespace shopui {

// Pieces are kept in the order they are added. Drawing moves down a line only when the next
// piece's line number is greater, so a piece added with a lower number is drawn on the current
// line.
void TPrintBound::Add(int line, const QString& text, int alignment, FontStyles style, int size) {
    records_.push_back({line, text, size, style, alignment});
    maxLine_ = std::max(maxLine_, line);
}

// -1 is maxLine_'s value for a bound with no lines.
void TPrintBound::Clear() {
    records_.clear();
    maxLine_ = -1;
}

// Header pieces are drawn once, above the column titles of the first page only.
void TPrintGrid::AddHeader(int line, const QString& text, int alignment, FontStyles style,
                           int size) {
    header_.Add(line, text, alignment, style, size);
}

// Footer pieces are drawn once, after the last row.
void TPrintGrid::AddFooter(int line, const QString& text, int alignment, FontStyles style,
                           int size) {
    footer_.Add(line, text, alignment, style, size);
}

// A printed column: its edges on the page and how its title and cells are drawn.
struct TPrintGrid::Column {
    // Page coordinates, set in Render from the scaled section widths; right is the next column's
    // left.
    int left = 0;
    int right = 0;
    Qt::Alignment alignment;
    QFont font;
    QColor colour;
    int field = -1; // the model's column; -1 for the row number
    Qt::Alignment titleAlignment;
    QFont titleFont;
    QColor titleColour;
    QString caption;
};

// Where the layout is drawn: a printer's pages or the preview picture.
class TPrintGrid::Page {
  public:
    // Printing passes the printer's newPage; the preview passes a function returning false, so it
    // stops at its one picture.
    Page(QPainter& painter, int width, int height, bool preview, std::function<bool()> next)
        : painter(painter), width(width), height(height), preview(preview), next_(std::move(next)) {
    }
    // Begins a new page; false when there is none to begin (the preview's one picture).
    bool Next() { return next_(); }

    QPainter& painter;
    int width;
    int height;
    bool preview;

  private:
    std::function<bool()> next_;
};

namespace {

// A font in points whatever the view's font was given in, so that it prints the size it shows.
QFont InPoints(QFont font) {
    // A pixel-sized font gets 0.75 points per pixel, so a 16 px font prints at 12 pt. A font that
    // already has a point size is left as it is.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 0.75);
    return font;
}

QFont BoundFont(const TBoundRec& piece) {
    QFont font(QStringLiteral("MS Sans Serif"));
    // Sizes below 1 are raised to 1 point; each style flag sets the matching font attribute.
    font.setPointSize(std::max(1, piece.fontSize));
    font.setBold(piece.style.testFlag(fsBold));
    font.setItalic(piece.style.testFlag(fsItalic));
    font.setUnderline(piece.style.testFlag(fsUnderline));
    font.setStrikeOut(piece.style.testFlag(fsStrikeOut));
    return font;
}

// This leaves `font` set on the painter; callers set their own font again before drawing.
int TextHeight(QPainter& painter, const QFont& font) {
    painter.setFont(font);
    return painter.fontMetrics().height();
}

} // namespace

// The width of one 'A' is kept free as padding: a 100-wide cell with an 8-wide 'A' leaves room for
// 92. Text that fits is returned whole. Otherwise it is cut back one grapheme at a time from the
// end until the prefix fits. The result is empty when not even the first grapheme fits.
QString FitCellText(const QFontMetrics& metrics, const QString& text, int cellWidth) {
    const int room = cellWidth - metrics.horizontalAdvance(QLatin1Char('A'));
    if (metrics.horizontalAdvance(text) <= room) return text;
    // Whole characters as a reader sees them: a letter written as two UTF-16 units or with its
    // accent as a mark of its own goes or stays together.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    letters.toEnd();
    for (qsizetype end = letters.toPreviousBoundary(); end > 0; end = letters.toPreviousBoundary())
        if (metrics.horizontalAdvance(text.left(end)) <= room) return text.left(end);
    return {};
}

namespace {

void DrawCellText(QPainter& painter, const QFont& font, const QString& text,
                  Qt::Alignment alignment, int left, int right, int top, int height) {
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shown = FitCellText(metrics, text, right - left);
    const int width = metrics.horizontalAdvance(shown);
    // Left-aligned text starts 2 past the left edge. Right-aligned text ends 1 before the right
    // edge. Centring is tested last, so it wins when both flags are set.
    int x = left + 2;
    if (alignment & Qt::AlignRight) x = right - 1 - width;
    if (alignment & Qt::AlignHCenter) x = (left + right - width) / 2;
    // This is the baseline that centres the font's line height vertically in the cell.
    const int y = top + (height - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(x, y, shown);
}

} // namespace

// With no grid or no model there is nothing to fetch, and Render later draws no table.
void TPrintGrid::FetchAllRows() {
    QAbstractItemModel* model = DBGrid ? DBGrid->model() : nullptr;
    if (!model) return;
    // Every row of the data, not only those the grid has read so far.
    if (auto* query = dynamic_cast<QueryModel*>(model))
        query->FetchAll();
    else
        while (model->canFetchMore({}))
            model->fetchMore({});
}

void TPrintGrid::Note(const QString& message) {
    log_.append(message);
    // Each note advances the bar by one, so the bar's range must count the notes to come.
    if (PrintProgressBar) PrintProgressBar->setValue(PrintProgressBar->value() + 1);
    if (LogPanel) LogPanel->setText(message);
    if (OnLogChangeEvent) OnLogChangeEvent(log_, message);
}

// Returns false only when the print dialog is cancelled. A painter that cannot start, or a failure
// inside Render, ends in an exception rather than false.
bool TPrintGrid::Print(QPrinter& printer) {
    log_.clear();
    if (PrintProgressBar) PrintProgressBar->setValue(0);
    if (PrintDialog) {
        QPrintDialog dialog(&printer, DBGrid);
        if (Dialogs::Current().Exec(dialog) != QDialog::Accepted) return false;
    }
    Note(QStringLiteral("Formatting document"));
    // Every row is read before the document begins, so a database that fails on the way sends
    // no half-printed list.
    FetchAllRows();
    if (PrintProgressBar) {
        // The messages of a print: eleven steps and one per row; the first is shown.
        const int rows = DBGrid && DBGrid->model() ? DBGrid->model()->rowCount() : 0;
        // The eleven steps are the two notes made here and Render's nine fixed notes. Render also
        // adds one "Formatting row output" per row. The first step, "Formatting document", is
        // already given.
        PrintProgressBar->setRange(0, 11 + rows);
        PrintProgressBar->setValue(1);
    }
    printer.setPageOrientation(PrintOrientation);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::system_error(std::make_error_code(std::errc::io_error),
                                "the printer could not be started: " +
                                    printer.outputFileName().toStdString());
    // Printing uses the printer's page size in device units.
    Page page(painter, printer.width(), printer.height(), false,
              [&printer] { return printer.newPage(); });
    try {
        Render(page);
    } catch (...) {
        printer.abort();
        if (PrintProgressBar) PrintProgressBar->setValue(0);
        throw;
    }
    painter.end();
    Note(QStringLiteral("Formatting complete and job sent to printer"));
    if (PrintProgressBar) PrintProgressBar->setValue(0);
    return true;
}

bool TPrintGrid::Preview() {
    // Returns false only when no preview image has been set.
    if (!PreviewImage) return false;
    log_.clear();
    if (PrintProgressBar) {
        // Only this function's two notes count here, because Render notes nothing for a preview.
        PrintProgressBar->setRange(0, 2);
        PrintProgressBar->setValue(0);
    }
    Note(QStringLiteral("Generating preview"));
    FetchAllRows();
    PreviewImage->fill(Qt::white);
    QPainter painter(PreviewImage);
    Page page(painter, PreviewImage->width(), PreviewImage->height(), true, [] { return false; });
    // The preview's own margins, the settings' again afterwards whatever happens.
    struct Margins {
        int& left;
        int& right;
        int keptLeft = left, keptRight = right;
        ~Margins() {
            left = keptLeft;
            right = keptRight;
        }
    } kept{LeftMargin, RightMargin};
    LeftMargin = RightMargin = 20;
    Render(page);
    painter.end();
    Note(QStringLiteral("Preview generation completed"));
    if (PrintProgressBar) PrintProgressBar->setValue(0);
    return true;
}

void TPrintGrid::Render(Page& page) {
    QPainter& painter = page.painter;
    const bool noting = !page.preview;
    auto note = [&](const char* message) {
        if (noting) Note(QString::fromLatin1(message));
    };
    note("Preparing to output image");
    // Rows start 200 units below TopMargin on paper and 20 in the preview. Each new page starts
    // again at this `top`.
    const int top = (page.preview ? 20 : 200) + TopMargin;
    int y = top;
    int pageNumber = 1;
    bool drawing = true; // false once the preview's one page is full

    // The page number is right-aligned to the right margin, with its text top 50 units below
    // TopMargin (10 in the preview). Nothing is drawn once drawing has stopped.
    auto pageNumberOut = [&] {
        if (!PrintPageNum || !drawing) return;
        QFont font(PageNumFontName);
        font.setPointSize(PageNumFontSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setBackgroundMode(Qt::TransparentMode);
        const QString text = QStringLiteral("Page ") + QString::number(pageNumber);
        const QFontMetrics metrics = painter.fontMetrics();
        const int x = page.width - RightMargin - metrics.horizontalAdvance(text);
        painter.drawText(x, (page.preview ? 10 : 50) + TopMargin + metrics.ascent(), text);
    };
    // Pieces are placed at the left margin, the right margin, or centred between them. They get an
    // opaque white background. y moves down by the tallest piece of each line: a 12-high and a
    // 15-high piece on one line advance y by 15.
    auto bounds = [&](const TPrintBound& bound) {
        const std::vector<TBoundRec>& pieces = bound.Records();
        int lineHeight = 0;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const TBoundRec& piece = pieces[k];
            painter.setFont(BoundFont(piece));
            painter.setPen(Qt::black);
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(Qt::white);
            const QFontMetrics metrics = painter.fontMetrics();
            const int width = metrics.horizontalAdvance(piece.text);
            int x = LeftMargin;
            if (piece.alignment == AlignBoundRight) x = page.width - RightMargin - width;
            if (piece.alignment == AlignBoundCentre)
                x = (LeftMargin + page.width - RightMargin) / 2 - width / 2;
            // y still advances when nothing is drawn, so boundsHeight and bounds agree.
            if (drawing) painter.drawText(x, y + metrics.ascent(), piece.text);
            lineHeight = std::max(lineHeight, metrics.height());
            if (k + 1 < pieces.size() && pieces[k + 1].line > piece.line) {
                y += lineHeight;
                lineHeight = 0;
            }
        }
        y += lineHeight;
        painter.setBackgroundMode(Qt::TransparentMode);
    };
    // This measures a bound exactly as bounds would advance y, without drawing it.
    auto boundsHeight = [&](const TPrintBound& bound) {
        int height = 0, lineHeight = 0;
        const std::vector<TBoundRec>& pieces = bound.Records();
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            lineHeight = std::max(lineHeight, TextHeight(painter, BoundFont(pieces[k])));
            if (k + 1 < pieces.size() && pieces[k + 1].line > pieces[k].line) {
                height += lineHeight;
                lineHeight = 0;
            }
        }
        return height + lineHeight;
    };

    note("Page number output");
    pageNumberOut();
    note("Bounds drawing");
    if (!header_.Empty()) {
        bounds(header_);
        // A fixed gap of 10 separates the header from the titles.
        y += 10;
    }

    // The columns: the grid's visible ones, scaled to the width between the margins.
    note("Computing number of visible columns and width of table");
    std::vector<Column> columns;
    std::vector<int> widths;
    QAbstractItemModel* model = DBGrid ? DBGrid->model() : nullptr;
    if (model) {
        const QHeaderView* titles = DBGrid->horizontalHeader();
        const QFont cellFont = InPoints(DBGrid->font());
        const QFont titleFont = InPoints(titles->font());
        for (int c = 0; c < model->columnCount(); ++c) {
            // Columns hidden in either the view or its header are left out.
            if (DBGrid->isColumnHidden(c) || titles->isSectionHidden(c)) continue;
            Column column;
            const QVariant align = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
            column.field = c;
            // The column table's alignment; for another model, its first row's.
            const auto* table = dynamic_cast<const TableModel*>(model);
            // The title's alignment comes from the model's header data. Where the model gives
            // none, the header's default alignment is used.
            column.alignment =
                (table ? table->ColumnLook(c).alignment
                       : Qt::Alignment(model->index(0, c).data(Qt::TextAlignmentRole).toInt())) &
                Qt::AlignHorizontal_Mask;
            column.font = cellFont;
            column.colour = DBGrid->palette().color(QPalette::Base);
            column.titleAlignment =
                align.isValid()
                    ? Qt::Alignment(align.toInt() & Qt::AlignHorizontal_Mask)
                    : Qt::Alignment(titles->defaultAlignment() & Qt::AlignHorizontal_Mask);
            column.titleFont = titleFont;
            column.titleColour = titles->palette().color(QPalette::Button);
            column.caption =
                model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().replace('\n', ' ');
            columns.push_back(column);
            // The on-screen section widths are only proportions; they are scaled below.
            widths.push_back(std::max(1, titles->sectionSize(c)));
        }
    }
    note("Calculating the coefficient of compression/stretch");
    int rowHeight = 0, titleHeight = 0;
    for (const Column& column : columns) {
        // A row is as high as its tallest font plus 2; the same rule sets the title row's height.
        rowHeight = std::max(rowHeight, TextHeight(painter, column.font) + 2);
        titleHeight = std::max(titleHeight, TextHeight(painter, column.titleFont) + 2);
    }
    note("If there is an auto-number field, add one more column");
    if (RowNumbers) {
        Column number;
        number.alignment = Qt::AlignHCenter;
        number.font = DBGrid ? InPoints(DBGrid->font()) : QFont();
        number.colour = DBGrid ? DBGrid->palette().color(QPalette::Base) : QColor(Qt::white);
        number.titleAlignment = Qt::AlignHCenter;
        number.titleFont = DBGrid ? InPoints(DBGrid->horizontalHeader()->font()) : QFont();
        number.titleColour = DBGrid ? DBGrid->horizontalHeader()->palette().color(QPalette::Button)
                                    : QColor(Qt::lightGray);
        number.caption = QStringLiteral("Num");
        columns.insert(columns.begin(), number);
        // The row-number column counts as 30 of the same on-screen units before scaling.
        widths.insert(widths.begin(), 30);
        rowHeight = std::max(rowHeight, TextHeight(painter, number.font) + 2);
        titleHeight = std::max(titleHeight, TextHeight(painter, number.titleFont) + 2);
    }
    note("Calculating row coordinates");
    double sum = 0;
    for (int w : widths)
        sum += w;
    // The widths are scaled to the room between the margins. For a page 4800 wide with margins of
    // 100 and widths summing to 460, the factor is 10, so the number column becomes 300. Each
    // column is rounded separately, so the last edge may miss the right margin by a few units.
    const double factor = sum > 0 ? (page.width - LeftMargin - RightMargin) / sum : 0;
    int x = LeftMargin;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        columns[k].left = x;
        x += static_cast<int>(std::lround(widths[k] * factor));
        columns[k].right = x;
    }

    const QPen rule(Qt::black, 1);
    // Only the first column draws a left rule. Only titles draw a top rule, because each row sits
    // on the bottom rule of the row above.
    auto edges = [&](const Column& column, bool first, int height, bool withTop) {
        painter.setPen(rule);
        if (first) painter.drawLine(column.left, y, column.left, y + height);
        if (withTop) painter.drawLine(column.left, y, column.right, y);
        painter.drawLine(column.right, y, column.right, y + height);
        painter.drawLine(column.left, y + height, column.right, y + height);
    };
    auto titleRow = [&] {
        if (!drawing) return;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const Column& column = columns[k];
            painter.fillRect(
                QRect(column.left + 1, y + 1, column.right - column.left - 1, titleHeight - 1),
                column.titleColour);
            edges(column, k == 0, titleHeight, true);
            painter.setPen(Qt::black);
            DrawCellText(painter, column.titleFont, column.caption, column.titleAlignment,
                         column.left, column.right, y, titleHeight);
        }
        y += titleHeight;
    };
    note("Table title output");
    if (!columns.empty()) titleRow();

    note("Preparing rows for output");
    if (model && !columns.empty()) {
        // The grid's current cell and repaint setting are restored after the rows are read.
        const QModelIndex remembered = DBGrid->currentIndex();
        const bool updates = DBGrid->updatesEnabled();
        DBGrid->setUpdatesEnabled(false);
        const int rows = model->rowCount();
        for (int row = 0; row < rows && drawing; ++row) {
            // A new page only when another row is to come: the footer stays by the last row.
            if (row > 0 && y + rowHeight > page.height - BottomMargin) {
                ++pageNumber;
                if (OnNextPageEvent) OnNextPageEvent(pageNumber);
                // The preview's Next returns false, so the preview ends at its first full page and
                // draws no footer.
                if (!page.Next()) {
                    drawing = false;
                    break;
                }
                y = top;
                pageNumberOut();
                titleRow();
            }
            note("Formatting row output");
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const Column& column = columns[k];
                painter.fillRect(
                    QRect(column.left + 1, y + 1, column.right - column.left - 1, rowHeight - 1),
                    column.colour);
                const QString text = column.field < 0
                                         ? QString::number(row + 1)
                                         : model->index(row, column.field).data().toString();
                painter.setPen(Qt::black);
                DrawCellText(painter, column.font, text, column.alignment, column.left,
                             column.right, y, rowHeight);
                edges(column, k == 0, rowHeight, false);
            }
            y += rowHeight;
        }
        DBGrid->setUpdatesEnabled(updates);
        if (remembered.isValid()) DBGrid->setCurrentIndex(remembered);
    }

    if (!footer_.Empty() && drawing) {
        // The footer is placed one row height plus 10 below the last row.
        y += rowHeight + 10;
        // A footer that would run off the paper goes onto a page of its own rather than being
        // lost below the edge.
        if (y + boundsHeight(footer_) > page.height) {
            ++pageNumber;
            if (OnNextPageEvent) OnNextPageEvent(pageNumber);
            // Without a new page the footer is not drawn.
            if (!page.Next()) return;
            y = top;
            pageNumberOut();
        }
        bounds(footer_);
    }
}

} // namespace shopui
