#pragma once
// The back office's stock report, "ТАВРЕН [ Електронни отчети - Отчет на наличностите ]": the
// articles with their stock and its value at purchase and sale prices, under group, price,
// description and stock filters, with the totals, printed. It changes nothing in the database.

#include "Database.h"

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shopui {
class Grid;
class QueryModel;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;
struct StockFilter;

class TInventoryForm : public QDialog {
  public:
    // The filter boxes, in the order of the window.
    enum Filter { Group, Price, Description, Stock };
    // The list's columns.
    enum Column {
        ColBarcode,
        ColArticul,
        ColGroupNumber,
        ColGroupName,
        ColTaxGroup,
        ColName,
        ColDescription,
        ColBuyPrice,
        ColPrice,
        ColStock,
        ColBuyValue,
        ColSaleValue,
    };

    TInventoryForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally (maximized): every article with a stock row, no box ticked, the
    // groups and the totals read afresh.
    void Run();
    // "Принт": the list as it is filtered and sorted, on the printer, or into the PDF file set.
    void Print();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

    QCheckBox* Box(Filter which) const { return boxes_[which]; }
    // The price, description and stock fields (nullptr for the group, which is Groups()).
    QLineEdit* Field(Filter which) const { return fields_[which]; }
    QComboBox* Groups() const { return groups_; }
    shopui::Grid* List() const { return list_; }
    shopui::QueryModel& Model() const { return *model_; }
    QLabel* PurchaseTotal() const { return purchase_; }
    QLabel* SaleTotal() const { return sale_; }
    QLabel* ShopName() const { return shopName_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BoxClicked(Filter which, bool on);
    void FieldEdited();
    void ClearGroup();
    // The boxes follow their fields; the list and the totals are read again on the same
    // article.
    void Refresh();
    // The list in order `order` and its totals, the cursor on `key` (else the first row).
    void ReadList(const StockFilter& filter, const shopdata::Value& key, int order);
    // What the ticked boxes ask for.
    StockFilter CurrentFilter() const;
    // Runs `work`: a refused filter text or a failing database is shown in the window's message
    // and false returned.
    template <class Work> bool Guard(Work&& work);

    ShopLink& shop_;
    TInfo& info_;
    std::array<QCheckBox*, 4> boxes_{};
    std::array<QLineEdit*, 4> fields_{};
    QComboBox* groups_;
    QLabel* shopName_;
    shopui::QueryModel* model_;
    shopui::Grid* list_;
    QLabel* purchase_;
    QLabel* sale_;
    QPushButton* print_;
    QPushButton* close_;
    QString printFile_;
    bool showing_ = false; // the widgets are being set: no reading meanwhile
};

} // namespace backoffice
