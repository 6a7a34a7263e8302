#pragma once
// The back office's goods movement report, "ТАВРЕН [ Електронни отчети - Отчет по движения на
// стоките ]": the closed days' movements per article and day on seven pages (all movements, or
// one kind at a time), filtered by group and dates, in one order shared by every page, printed
// or written into a CSV file.

#include "MovementReport.h"

#include <QDialog>
#include <QString>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace shopui {
class Grid;
class QueryModel;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;

class TImportExportForm : public QDialog {
  public:
    TImportExportForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop: "Всички" without filters, in date order, the
    // date fields on the current month.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

    // Shows a page, as its button does (read first when a change came while it was hidden).
    void ShowPage(MovementPage page);
    // "Принт": the page on view as listed.
    void Print();
    // The page on view, every row, as CSV into `path`; without a path into
    // $TAVREN_HOME/reports/, the file named in the information window. The file written, or
    // empty on a failure (told in the error box).
    QString ExportCsv(const QString& path = {});

    MovementPage Page() const { return page_; }
    MovementOrder Order() const { return order_; }
    // The conditions the boxes and fields put in force.
    MovementFilter Filter() const;
    QPushButton* PageButton(MovementPage page) const { return buttons_[Index(page)]; }
    shopui::Grid* List(MovementPage page) const { return lists_[Index(page)]; }
    shopui::QueryModel& Model(MovementPage page) const { return *models_[Index(page)]; }
    QCheckBox* GroupBox() const { return groupBox_; }
    QComboBox* Groups() const { return groups_; }
    QCheckBox* StartBox() const { return startBox_; }
    QCheckBox* EndBox() const { return endBox_; }
    QDateEdit* StartDate() const { return start_; }
    QDateEdit* EndDate() const { return end_; }
    QLabel* ShopName() const { return shopName_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }
    // The lists' context menu entry that writes the CSV file.
    QAction* CsvAction() const { return csv_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    static std::size_t Index(MovementPage page) { return static_cast<std::size_t>(page); }
    // A filter or the order changed: the page on view is read again now, the others when they
    // are shown.
    void Changed();
    // Reads a page with the filter and order in force; a failure is told and the list emptied.
    void Read(MovementPage page);
    void DateBoxToggled(QCheckBox* box, QDateEdit* field, bool on);
    void SetGroup(int index);
    void SortBy(int column);

    ShopLink& shop_;
    TInfo& info_;
    MovementPage page_ = MovementPage::All;
    MovementOrder order_ = MovementOrder::Date;
    std::array<QPushButton*, MovementPageCount> buttons_{};
    std::array<shopui::QueryModel*, MovementPageCount> models_{};
    std::array<shopui::Grid*, MovementPageCount> lists_{};
    std::array<bool, MovementPageCount> stale_{};
    QStackedWidget* pages_;
    QCheckBox* groupBox_;
    QComboBox* groups_;
    QCheckBox* startBox_;
    QCheckBox* endBox_;
    QDateEdit* start_;
    QDateEdit* end_;
    QLabel* shopName_;
    QPushButton* print_;
    QPushButton* close_;
    QAction* csv_;
    QString printFile_;
    bool showing_ = false; // the widgets are being set: no reading meanwhile
};

} // namespace backoffice
