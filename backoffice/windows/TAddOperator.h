#pragma once
// The back office's operators window: the till operators' places with their rights, the staff
// consumption rule, and the back office's administrators, each a page chosen by a label at the
// side; the window opens on an empty page. The operators page edits a place as the till does
// (the same editing panel), and also writes this computer's shop and till numbers; the names go
// to the fiscal printer only for the local shop, while "Check FP" finds it on. Database failures
// are shown in the information window and the window stays usable.

#include "Administrators.h"
#include "StaffConsumptionRule.h"

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace shopdata {
class Database;
}

namespace shopui {
class OperatorPanel;
}

namespace backoffice {

class FiscalPrinter;
class ShopLink;
class TInfo;

class TAddOperator : public QDialog {
  public:
    TAddOperator(shopdata::Database& admin, ShopLink& shop, FiscalPrinter& printer, TInfo& info,
                 QWidget* parent = nullptr);

    // Modal; returns when the window closes.
    void Ask();

    enum class Page { Empty, Operators, Consumption, Administrators };
    Page CurrentPage() const;
    // The labels at the side.
    QPushButton* PageLabel(Page page) const;

    // The operators page.
    QListWidget* Places() const { return places_; }
    QListWidget* Slots() const { return slots_; }
    shopui::OperatorPanel* Panel() const { return panel_; }
    bool Editing() const { return editing_; }
    QPushButton* CheckFp() const { return checkFp_; }
    bool PrinterOn() const { return printerOn_; }
    QPushButton* SendAll() const { return sendAll_; }

    // The staff consumption page.
    QRadioButton* RuleButton(ConsumptionRule rule) const;
    QLineEdit* Percent() const { return percent_; }
    QLabel* PercentShown() const { return percentShown_; }
    QListWidget* Groups() const { return groups_; }
    const StaffConsumptionRule& Consumption() const { return consumption_; }

    // The administrators page.
    QListWidget* Administrators() const { return admins_; }
    QLineEdit* AdminName() const { return adminName_; }
    QLineEdit* AdminPassword() const { return adminPassword_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc: cancels the operator's editing, or closes the window (asking about unsaved
    // consumption settings first).
    void reject() override;

  private:
    QWidget* BuildOperatorsPage();
    QWidget* BuildConsumptionPage();
    QWidget* BuildAdministratorsPage();
    void ShowPage(Page page);
    // Runs shop database work; a failure is the information window's database message.
    template <class Work> bool ShopGuarded(Work&& work);
    template <class Work> bool AdminGuarded(Work&& work);

    // Operators.
    void OpenOperators();
    void ReadPlaces();
    void ReadSlots();
    void CheckPrinter();
    int CurrentPlace() const;
    void SetEditing(bool editing);
    void EditClick();
    void SaveOperatorClick();
    void ClearClick();
    void SendAllClick();

    // Staff consumption.
    void OpenConsumption();
    void ShowConsumption();
    void ReadGroups();
    void RuleChosen(ConsumptionRule rule);
    void PercentEntered();
    void GroupDoubleClicked(int row);
    void SaveConsumption();
    // Unsaved consumption settings: asks, and saves on "Да". False when the save failed.
    bool LeaveConsumption();

    // Administrators.
    void OpenAdministrators();
    void ReadAdministrators();
    void AddAdminClick();
    void ChangeAdminClick();
    void SaveAdminClick();
    void DeleteAdminClick();

    shopdata::Database& admin_;
    ShopLink& shop_;
    FiscalPrinter& printer_;
    TInfo& info_;

    QStackedWidget* pages_;
    std::array<QPushButton*, 4> pageLabels_{};

    QListWidget* places_;
    QListWidget* slots_;
    QPushButton* edit_;
    QPushButton* clear_;
    QPushButton* sendAll_;
    QPushButton* checkFp_;
    shopui::OperatorPanel* panel_;
    bool editing_ = false;
    bool printerOn_ = false;
    std::string editedName_;

    std::array<QRadioButton*, 4> rules_{};
    QLineEdit* percent_;
    QLabel* percentShown_;
    QListWidget* groups_;
    StaffConsumptionRule consumption_;
    std::vector<ConsumptionGroup> groupRows_;

    QListWidget* admins_;
    QLineEdit* adminName_;
    QLineEdit* adminPassword_;
    std::vector<Administrator> adminRows_;
    std::optional<int> editedAdmin_;
};

} // namespace backoffice
