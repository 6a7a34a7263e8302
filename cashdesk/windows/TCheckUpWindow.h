#pragma once
// The enquiry window: five read-only pages of one window, chosen by the enquiry menu. Sales
// (period and group, with the totals), stock (group), deliveries (the delivery dates, and the
// lines of one date on a second level), turnovers and expenses (period). A change of a date or
// of the group runs the page's statement again; Delete or the numeric-pad point in the group
// list clears the group.
//
// Numeric-pad keys in the grids: "2" and "8" the next and the previous row, "1" and "7" the last
// and the first, "3" and "9" 25 rows down and up, stopping at either end; on the deliveries page
// only "2" and "8". Esc cancels, except on the lines of a delivery date, where it goes back to
// the dates; so does "Назад" there, which elsewhere closes the window with OK, as "Ok" does on
// the dates.

#include "Enquiries.h"

#include <QDialog>
#include <array>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace shopui {
class QueryModel;
}

namespace cashdesk {

class SaleSession;

// The numeric pad's movement through a grid; `jumps` adds "1", "7", "3" and "9" to "2" and "8".
// Rows not read yet are read as the cursor needs them. True when the key was one of the six
// (without `jumps` the other four are taken and do nothing).
bool MoveInGrid(QTableView& grid, shopui::QueryModel& model, const QKeyEvent* key, bool jumps);
// How many rows "3" and "9" move.
inline constexpr int GridJump = 25;

class TCheckUpWindow : public QDialog {
  public:
    explicit TCheckUpWindow(SaleSession& session, QWidget* parent = nullptr);
    ~TCheckUpWindow() override;

    // Shows the page (not the movements) modally; true when it ended with OK.
    bool Ask(enquiry::Enquiry page);

    enquiry::Enquiry Page() const { return page_; }
    bool OnDeliveryLines() const { return deliveryLines_; }
    // The grid in view and its rows.
    QTableView* Grid() const;
    shopui::QueryModel& Model() const;
    QDateEdit* From() const { return from_; }
    QDateEdit* To() const { return to_; }
    QComboBox* Group() const { return group_; }
    QPushButton* Button() const { return button_; }
    QLabel* Description() const { return description_; }
    QLabel* TotalAmount() const { return totalAmount_; }
    QLabel* TotalQuantity() const { return totalQuantity_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The grids in the stack, one per page and one for the lines of a delivery date.
    enum GridIndex { SalesGrid, StockGrid, DatesGrid, TurnoversGrid, ExpensesGrid, LinesGrid };
    static constexpr int GridCount = 6;

    void ShowPage(enquiry::Enquiry page);
    // Runs the statement of the page in view; on the sales page its totals too.
    void RunPage();
    void RunTotals();
    void PeriodChanged();
    void GroupChanged();
    void OpenDeliveryLines();
    void ShowDeliveryDates();
    void ButtonPressed();
    void RowChanged();
    enquiry::Period CurrentPeriod() const;
    enquiry::GroupFilter CurrentGroup() const;
    GridIndex Current() const;

    SaleSession& session_;
    enquiry::Enquiry page_ = enquiry::Enquiry::Sales;
    bool deliveryLines_ = false;
    bool filling_ = false; // the window sets its fields: no statement runs for each of them
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* group_;
    QWidget* period_;
    QWidget* groupBox_;
    QLabel* shop_;
    QLabel* stand_;
    QStackedWidget* stack_;
    std::array<QTableView*, GridCount> grids_{};
    std::array<shopui::QueryModel*, GridCount> models_{};
    QLabel* description_;
    QWidget* totals_;
    QLabel* totalAmount_;
    QLabel* totalQuantity_;
    QPlainTextEdit* notes_;
    QPushButton* button_;
};

} // namespace cashdesk
