#pragma once
// A grid's rows as records of the program's own type, described by a column table: for each
// column its title, width and alignment, and the field it shows in its format. The view reads
// every cell from the table, so a column is added or moved in one line, and the text a test
// reads from the model is the text on the screen.
//
//   const shopui::Column<ReceiptLine> columns[] = {
//       {text::ReceiptPrice, 8, shopui::Right, shopui::Field(&ReceiptLine::price,
//       shopui::Fixed(2, 8))},
//   };

#include "Decimal.h"

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QHeaderView;
class QTableView;

namespace shopui {

// A column of this width takes what the others leave of the view.
inline constexpr int Stretch = 0;
inline constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

template <class Record> struct Column {
    const char* title;
    // The characters its texts take, or Stretch. The width on the screen follows the grid's
    // font, and is never narrower than the title.
    int chars;
    Qt::Alignment alignment;
    std::function<QString(const Record&)> text; // the field in the column's format
};

// The field `member` of a record in `format`.
template <class Record, class Value, class Format>
std::function<QString(const Record&)> Field(Value Record::*member, Format format) {
    return [member, format](const Record& record) { return format(record.*member); };
}

// Formats. A text as it is:
inline QString AsText(const std::string& text) {
    return QString::fromStdString(text);
}
// A number with `decimals` decimals, right-aligned in `width` characters: Fixed(2, 8) shows
// 5 as "    5.00", so the digits line up by the point in a typewriter face.
std::function<QString(const shopdata::Decimal&)> Fixed(int decimals, int width);
// A percent as Fixed with " %" after it; nothing reads 0: Percent(2, 8) shows " 10.00 %".
std::function<QString(const std::optional<shopdata::Decimal>&)> Percent(int decimals, int width);

// What the view asks of every grid; the records and their texts are the template's.
class TableModel : public QAbstractTableModel {
  public:
    struct Look {
        QString title;
        int chars;
        Qt::Alignment alignment;
    };

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const Look& ColumnLook(int column) const { return looks_.at(static_cast<std::size_t>(column)); }
    // Sizes the columns to their titles and to their texts in the view's font; the Stretch
    // column takes the rest. A title wider than its column's texts goes onto two header lines.
    // Again whenever the view's font changes.
    void ApplyWidths(QTableView& view);

  protected:
    explicit TableModel(std::vector<Look> looks, QObject* parent);
    virtual QString Text(int row, int column) const = 0;
    // Replaces the rows in place: rows beyond the new count go, new ones are added at the end,
    // and the rest are repainted, so the view keeps its selection and scroll position the way a
    // grid filled cell by cell did. `swap` puts the new records in.
    void Replace(int newCount, const std::function<void()>& swap);

  private:
    std::vector<Look> looks_;
    std::vector<QString> headerTexts_; // the titles as the header shows them
};

// The width a header section needs for this title, on as many lines as it has.
int HeaderWidth(const QHeaderView& header, const QString& title);

// A title of several words on two lines: after a hyphen where the title splits a word for just
// that, otherwise at the blank that leaves the longer line shortest.
QString TwoLineTitle(const QString& title);

template <class Record> class RecordTableModel : public TableModel {
  public:
    explicit RecordTableModel(std::vector<Column<Record>> columns, QObject* parent = nullptr)
        : TableModel(LooksOf(columns), parent), columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }
    void SetRecords(std::vector<Record> records) {
        const int count = static_cast<int>(records.size());
        Replace(count, [&] { records_ = std::move(records); });
    }
    const std::vector<Record>& Records() const { return records_; }

  protected:
    QString Text(int row, int column) const override {
        return columns_[static_cast<std::size_t>(column)].text(
            records_[static_cast<std::size_t>(row)]);
    }

  private:
    static std::vector<Look> LooksOf(const std::vector<Column<Record>>& columns) {
        std::vector<Look> looks;
        for (const Column<Record>& c : columns)
            looks.push_back({QString::fromUtf8(c.title), c.chars, c.alignment});
        return looks;
    }

    std::vector<Column<Record>> columns_;
    std::vector<Record> records_;
};

} // namespace shopui
