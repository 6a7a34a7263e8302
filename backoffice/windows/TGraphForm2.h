#pragma once
// The back office's operator charts, "Графики на Операторите": the takings of the eight
// operator places, one line each, for one day by two-hour intervals or for a range of days.
// The window draws what OperatorChart computes and keeps the last computation, so that an
// operator's line ticked again is drawn without reading the journal again. Nothing is written
// to the database.

#include "ChartPoints.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace backoffice {

class LineChart;
class ShopLink;
class TInfo;

class TGraphForm2 : public QDialog {
  public:
    TGraphForm2(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop: both dates on the last day with sales (today
    // in a shop that never sold) and that day's lines drawn.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }
    // "Принт": the chart on view.
    void Print();

    QCheckBox* StartBox() const { return startBox_; }
    QCheckBox* EndBox() const { return endBox_; }
    QDateEdit* StartDate() const { return start_; }
    QDateEdit* EndDate() const { return end_; }
    // The tick box "Опер. k" of operator k (1..8).
    QCheckBox* OperatorBox(int op) const { return opBoxes_.at(static_cast<std::size_t>(op - 1)); }
    LineChart* DayChart() const { return dayChart_; }
    LineChart* PeriodChart() const { return periodChart_; }
    // The chart shown: the day's, or the period's while "крайна дата:" is ticked.
    LineChart* ChartOnView() const;
    QLabel* ShopName() const { return shopName_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void StartTicked(bool on);
    void EndTicked(bool on);
    void StartChanged();
    void EndChanged();
    void OperatorTicked(int index, bool on);
    // Computes the day chart, or the period chart when "крайна дата:" is ticked, and draws
    // the ticked operators' lines.
    void Compute();
    // Draws line `index` of the last computation in the chart on view, or titles it "n/a" and
    // empties it in both charts when its box is not ticked.
    void DrawLine(int index);
    void EmptyLines();
    void WriteTitles();
    // Ticks or unticks a box without running what ticking it by hand runs.
    void SetQuietly(QCheckBox* box, bool on);

    ShopLink& shop_;
    TInfo& info_;
    QLabel* shopName_;
    QCheckBox* startBox_;
    QCheckBox* endBox_;
    QDateEdit* start_;
    QDateEdit* end_;
    std::array<QCheckBox*, ChartOperators> opBoxes_{};
    QStackedWidget* charts_;
    LineChart* dayChart_;
    LineChart* periodChart_;
    QPushButton* print_;
    QPushButton* close_;
    QString printFile_;
    // The lines last computed, and whether they are the period's.
    std::optional<OperatorLines> last_;
    bool lastIsPeriod_ = false;
    bool quiet_ = false; // the widgets are being set: their signals run nothing
};

} // namespace backoffice
