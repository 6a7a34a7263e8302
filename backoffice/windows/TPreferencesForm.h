#pragma once
// The discounts window: the shop's articles in a list whose one editable column is the discount
// the tills take off the line total, with the three article filters (group, price, description),
// sorting by a click on a column title, and "Затвори". Articles are added and deleted in the
// catalogue window: Ctrl+Del and a new row here only say so.

#include "QueryModel.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shopui {
class Grid;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;

class TPreferencesForm : public QDialog {
  public:
    TPreferencesForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Modal, filling the screen: every article of the open shop, the groups read afresh, the
    // group choice cleared and the three boxes unticked (the price and description fields keep
    // their text and count again with the next change of a filter).
    void Ask();

    // The list's columns in the order of DiscountColumn; only the discount is editable (shown
    // "10.00 %", edited as "10.00").
    static std::vector<shopui::QueryColumn> Columns();

    shopui::Grid* List() const { return list_; }
    shopui::QueryModel& Model() const { return *model_; }
    QComboBox* GroupList() const { return groups_; }
    QLineEdit* PriceField() const { return price_; }
    QLineEdit* DescriptionField() const { return description_; }
    QCheckBox* GroupBox() const { return groupBox_; }
    QCheckBox* PriceBox() const { return priceBox_; }
    QCheckBox* DescriptionBox() const { return descriptionBox_; }
    QLabel* ShopName() const { return shopName_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void ReadGroups();
    // The list filtered by the ticked boxes, the current article kept.
    void ApplyFilter();
    // A filter's field changed: its box follows the fields, then the list.
    void FieldsChanged();
    void GroupChosen(int index);
    void ClearGroup();

    ShopLink& shop_;
    TInfo& info_;
    shopui::QueryModel* model_;
    shopui::Grid* list_;
    QLabel* shopName_;
    QComboBox* groups_;
    QLineEdit* price_;
    QLineEdit* description_;
    QCheckBox* groupBox_;
    QCheckBox* priceBox_;
    QCheckBox* descriptionBox_;
    QPushButton* close_;
    bool opening_ = false;     // Ask is filling the fields: no filtering meanwhile
    bool newRowAsked_ = false; // Down was pressed on the last row
    bool deleteAsked_ = false; // Ctrl+Del was pressed
};

} // namespace backoffice
