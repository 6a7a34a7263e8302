#pragma once
// The back office's sales report, "ТАВРЕН [ Електронни отчети - Отчет на продажбите ]": the
// receipt lines of the shop with their articles, under date, time, operator, group, price and
// description filters, sorted by any column, printed.

#include "SalesReport.h"

#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace shopui {
class Grid;
class QueryModel;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;

// The filter boxes, in the order their conditions follow each other.
enum class SalesBox { Start, End, StartTime, EndTime, Operator, Group, Price, Description };
inline constexpr int SalesBoxCount = 8;

class TRetailsForm : public QDialog {
  public:
    TRetailsForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally (maximized): every sales line of the open shop in the default
    // order, no box ticked, the operators and groups read afresh.
    void Run();
    // "Принт": the list as it is filtered and sorted, ten columns on a landscape page, on the
    // printer, or into this PDF file when one is set.
    void Print();
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

    QCheckBox* Box(SalesBox box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QDateEdit* StartDate() const { return start_; }
    QDateEdit* EndDate() const { return end_; }
    QTimeEdit* StartTime() const { return startTime_; }
    QTimeEdit* EndTime() const { return endTime_; }
    QComboBox* Operators() const { return operators_; }
    QComboBox* Groups() const { return groups_; }
    QLineEdit* PriceField() const { return price_; }
    QLineEdit* DescriptionField() const { return description_; }
    QLabel* ShopName() const { return shopName_; }
    shopui::Grid* List() const { return list_; }
    shopui::QueryModel& Model() const { return *model_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

    // What the ticked boxes and their fields ask for.
    SalesFilter Filter() const;

  protected:
    void done(int result) override;

  private:
    void BoxToggled(SalesBox box, bool on);
    // The list read again under the filter, in order number `order` (-1: the order it is
    // sorted by now).
    void Refresh(int order = -1);

    ShopLink& shop_;
    TInfo& info_;
    std::array<QCheckBox*, SalesBoxCount> boxes_{};
    QDateEdit* start_;
    QDateEdit* end_;
    QTimeEdit* startTime_;
    QTimeEdit* endTime_;
    QComboBox* operators_;
    QComboBox* groups_;
    QLineEdit* price_;
    QLineEdit* description_;
    QLabel* shopName_;
    shopui::QueryModel* model_;
    shopui::Grid* list_;
    QPushButton* print_;
    QPushButton* close_;
    QString printFile_;
    bool showing_ = false; // the widgets are being set by the window: no reading meanwhile
};

} // namespace backoffice
