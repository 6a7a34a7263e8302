#pragma once
// The back office's the turnover report, "ТАВРЕН [ Електронни отчети - Отчет на оборотите ]": the
// turnover records by day, the sales by two-hour interval and by operator, each within a date
// range, printed.

#include "TurnoverReport.h"

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace shopui {
class Grid;
class QueryModel;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;

class TReprtsForm : public QDialog {
  public:
    TReprtsForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally: the day view of the open shop without a date range.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

    // Computes and shows a view, as its button does.
    void ShowView(TurnoverView view);
    // "Принт": the current view as listed.
    void Print();

    TurnoverView View() const { return view_; }
    QPushButton* ViewButton(TurnoverView view) const { return buttons_[Index(view)]; }
    QCheckBox* StartBox() const { return startBox_; }
    QCheckBox* EndBox() const { return endBox_; }
    QDateEdit* StartDate() const { return start_; }
    QDateEdit* EndDate() const { return end_; }
    // The list of a view and its rows.
    shopui::Grid* List(TurnoverView view) const { return lists_[Index(view)]; }
    shopui::QueryModel& Model(TurnoverView view) const { return *models_[Index(view)]; }
    // The day view's totals: income, expenses, difference.
    QLabel* Total(int which) const { return totals_[static_cast<std::size_t>(which)]; }
    QWidget* TotalsPanel() const { return totalsPanel_; }
    QLabel* ShopName() const { return shopName_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    void done(int result) override;

  private:
    static std::size_t Index(TurnoverView view) { return static_cast<std::size_t>(view); }
    // A box was ticked or a date changed: the day and operator views are read again, the hour
    // view is emptied until its button is pressed.
    void RangeChanged();
    void ShowTotals();
    TurnoverRange Range() const;

    ShopLink& shop_;
    TInfo& info_;
    TurnoverView view_ = TurnoverView::Days;
    std::array<QPushButton*, 3> buttons_{};
    std::array<shopui::QueryModel*, 3> models_{};
    std::array<shopui::Grid*, 3> lists_{};
    QStackedWidget* pages_;
    QCheckBox* startBox_;
    QCheckBox* endBox_;
    QDateEdit* start_;
    QDateEdit* end_;
    QLabel* shopName_;
    QWidget* totalsPanel_;
    std::array<QLabel*, 3> totals_{};
    QPushButton* print_;
    QPushButton* close_;
    QString printFile_;
    bool showing_ = false; // the widgets are being set: no reading meanwhile
};

} // namespace backoffice
