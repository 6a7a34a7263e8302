#pragma once
// The back office's customer-flow charts, "Графики на човекопотока": the customers (receipts)
// of one day by two-hour intervals, of a range of days by day, or of up to six days compared
// by intervals. The window draws what FlowChart computes; each comparison line is computed for
// its own date alone. Nothing is written to the database.

#include "ChartPoints.h"

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace backoffice {

class LineChart;
class ShopLink;
class TInfo;

enum class FlowView { Day, Period, Compare };

class TGraphForm3 : public QDialog {
  public:
    static constexpr int CompareLines = 6;

    TGraphForm3(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop, its dates on the shop's last days with sales,
    // the day view of the last one computed.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }
    // "Принт": the chart of the view on display.
    void Print();
    // Computes a view and shows it, as its button does.
    void ShowView(FlowView view);

    FlowView View() const { return view_; }
    QPushButton* ViewButton(FlowView view) const { return buttons_[Index(view)]; }
    LineChart* Chart(FlowView view) const { return charts_[Index(view)]; }
    QDateEdit* DayDate() const { return day_; }
    QCheckBox* StartBox() const { return startBox_; }
    QCheckBox* EndBox() const { return endBox_; }
    QDateEdit* StartDate() const { return start_; }
    QDateEdit* EndDate() const { return end_; }
    // Comparison line `line` (1..6): its tick box and its date.
    QCheckBox* LineBox(int line) const { return lineBoxes_.at(static_cast<std::size_t>(line - 1)); }
    QDateEdit* LineDate(int line) const {
        return lineDates_.at(static_cast<std::size_t>(line - 1));
    }
    QLabel* ShopName() const { return shopName_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::size_t Index(FlowView view) { return static_cast<std::size_t>(view); }
    void Choose(FlowView view);
    void ComputeDay();
    void ComputePeriod();
    void ComputeCompare();
    // Draws comparison line `index` (0-based) for its date; false on a database failure.
    bool ComputeLine(int index);
    void PeriodTicked(bool on);
    void LineTicked(int index, bool on);
    void WriteTitles();
    // Runs `work` under the hourglass; a database failure is shown. False when it failed.
    template <class Work> bool Read(Work&& work);
    void SetQuietly(QCheckBox* box, bool on);

    ShopLink& shop_;
    TInfo& info_;
    FlowView view_ = FlowView::Day;
    QLabel* shopName_;
    std::array<QPushButton*, 3> buttons_{};
    std::array<LineChart*, 3> charts_{};
    QStackedWidget* pages_;
    QDateEdit* day_;
    QCheckBox* startBox_;
    QCheckBox* endBox_;
    QDateEdit* start_;
    QDateEdit* end_;
    std::array<QCheckBox*, CompareLines> lineBoxes_{};
    std::array<QDateEdit*, CompareLines> lineDates_{};
    QPushButton* print_;
    QPushButton* close_;
    QString printFile_;
    bool quiet_ = false; // the widgets are being set: their signals run nothing
};

} // namespace backoffice
