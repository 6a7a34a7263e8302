#pragma once
// The operators window of the till: the eight operator places, the names the fiscal printer
// keeps in its eight operator slots beside them, and the editing of one place (name, password,
// level and rights). A saved or cleared place is written at once and then sent to the printer,
// place n to slot n; a printer that does not answer never undoes the database change.

#include "OperatorPanel.h"
#include "Operators.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TAddOperator : public QDialog {
  public:
    // `message` shows refusals and the printer's failure.
    TAddOperator(SaleSession& session, TLastBonError& message);

    // Modal; Esc in the list closes it.
    void Ask();

    QListWidget* Places() const { return places_; }
    QListWidget* Slots() const { return slots_; }
    // The name read from printer slot `slot` (1..8), as shown.
    const std::string& SlotName(int slot) const { return slotNames_.at(slot - 1); }
    bool Editing() const { return editing_; }
    QLineEdit* Name() const { return panel_->Name(); }
    QLineEdit* Password() const { return panel_->Password(); }
    QRadioButton* AdministratorLevel() const { return panel_->AdministratorLevel(); }
    QRadioButton* CashierLevel() const { return panel_->CashierLevel(); }
    // The box of right PTRn.
    QCheckBox* RightBox(int ptr) const { return panel_->RightBox(ptr); }
    QCheckBox* DefaultRights() const { return panel_->DefaultRights(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc: cancels the editing, or closes the window.
    void reject() override;

  private:
    void FormShow();
    void ReadPlaces();
    void ReadSlots();
    void PlaceChanged(int row);
    int CurrentPlace() const;
    void EditClick();
    void ClearClick();
    void SaveOperatorClick();
    void CancelClick();
    void SendAllClick();
    void SetEditing(bool editing);
    // The printer is on in "tuning.ini" and answers; otherwise false, with the message when it
    // is on and silent.
    bool PrinterAnswers();
    void PrinterFailed();

    SaleSession& session_;
    TLastBonError& message_;
    std::array<std::string, shoplogic::OperatorPlaces> slotNames_{};
    bool editing_ = false;

    QListWidget* places_;
    QListWidget* slots_;
    QPushButton* edit_;
    QPushButton* clear_;
    QPushButton* sendAll_;
    QPushButton* close_;
    shopui::OperatorPanel* panel_;
};

} // namespace cashdesk
