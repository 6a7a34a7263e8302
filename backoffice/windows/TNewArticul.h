#pragma once
// The new-article window of the catalogue: the article's codes, names, group, tax group,
// prices, quantity and minimum stock. The article number is the group's next one unless the
// administrator types his own; "Ok" registers the article in one booking and empties the window
// for the next one.

#include "ArticleCatalogue.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace backoffice {

class ShopLink;
class TInfo;

class TNewArticul : public QDialog {
  public:
    TNewArticul(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Called with the new article's key after each saved article.
    void OnSaved(std::function<void(std::int64_t)> saved) { saved_ = std::move(saved); }
    // Empties the window, reads the groups and tax groups and shows it modally.
    void Ask();

    QLineEdit& Barcode() const { return *barcode_; }
    QLineEdit& Number() const { return *number_; }
    QLineEdit& Name() const { return *name_; }
    QLineEdit& Description() const { return *description_; }
    QComboBox& Group() const { return *group_; }
    QLabel& GroupNumber() const { return *groupNumber_; }
    QComboBox& Tax() const { return *tax_; }
    QLineEdit& BuyPrice() const { return *buyPrice_; }
    QLineEdit& Price() const { return *price_; }
    QLineEdit& Quantity() const { return *quantity_; }
    QLineEdit& MinStore() const { return *minStore_; }
    QPushButton& Ok() const { return *ok_; }
    // Whether the number shown is the group's proposal (not typed).
    bool AutomaticNumber() const { return !typed_; }

    void Save();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Clear();
    void ReadLists();
    void Propose();
    void UpdateOk();
    NewArticleForm Form() const;

    ShopLink& shop_;
    TInfo& info_;
    std::function<void(std::int64_t)> saved_;
    std::vector<shoplogic::ArticleGroup> groups_;
    QLineEdit* barcode_;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* description_;
    QComboBox* group_;
    QLabel* groupNumber_;
    QComboBox* tax_;
    QLineEdit* buyPrice_;
    QLineEdit* price_;
    QLineEdit* quantity_;
    QLineEdit* minStore_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool typed_ = false;
    bool filling_ = false;
};

} // namespace backoffice
