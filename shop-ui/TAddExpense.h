#pragma once
// The expense window, "Разход - основни параметри", of both programs: money paid out of the
// till, a supplier's invoice paid or still to be paid, the cost of a delivery, with the company
// behind an invoice found by its Булстат.
//
// At the till it is opened by "РАЗХОДИ" and the main menu (an ordinary expense, paid from the
// till's cash) and by the delivery window's invoice route (its lines are marked in the same
// booking as the expense). In the back office it adds an expense to the register, changes one,
// or collects the invoice of a delivery, which the delivery's recording then writes together
// with its lines (this window writes nothing in that mode).

#include "Decimal.h"
#include "ExpenseEntry.h"
#include "Period.h"
#include "Rights.h"

#include "Database.h"
#include "TillSettings.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shopui {

class TAddExpense : public QDialog {
  public:
    // The program's shop connection, and how it shows a message (the till's message window,
    // the back office's information window).
    using DatabaseOf = std::function<shopdata::Database&()>;
    using ShowMessage = std::function<void(const shoplogic::Refusal&)>;
    TAddExpense(DatabaseOf db, ShowMessage show, QWidget* parent = nullptr);

    // The till. `who` is the operator at the till with the till's and shop's numbers.
    bool AskOrdinary(const shoplogic::PeriodOpener& who, const shopdata::TillSettings& till);
    bool AskDelivery(const shoplogic::PeriodOpener& who, const shopdata::TillSettings& till,
                     const shopdata::Decimal& total,
                     std::function<void(shoplogic::PeriodBooking&)> alsoBook);

    // The back office. A new expense (type 2): its key when it was saved.
    std::optional<std::int64_t> AskOfficeNew();
    // A delivery's invoice: "Фактурата е платена" starts ticked, the sum is the delivery's
    // total. Nothing is written; the form when "Запис" took it, nothing when cancelled.
    std::optional<shoplogic::ExpenseForm> AskOfficeDeliveryCost(const shopdata::Decimal& total);
    // The change of the expense `key`, preset from its row: true when it was saved.
    bool AskOfficeChange(std::int64_t key);

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Mode { Ordinary, Delivery, OfficeNew, OfficeDeliveryCost, OfficeChange };
    bool AtTill() const { return mode_ == Mode::Ordinary || mode_ == Mode::Delivery; }
    bool ForDelivery() const {
        return mode_ == Mode::Delivery || mode_ == Mode::OfficeDeliveryCost;
    }
    bool Ask(Mode mode);
    void Prepare();
    void Preset(const shoplogic::ExpenseForm& form);
    void ShowInvoiceFields(bool invoice);
    void ByInvoiceClicked();
    void PaidClicked();
    void BulstatEdited(const QString& text);
    void FieldChanged();
    void NotesChanged();
    shoplogic::ExpenseForm Form() const;
    void SaveClick();
    void SaveAtTill(const shoplogic::ExpenseForm& form);
    void SaveInOffice(const shoplogic::ExpenseForm& form);
    void Show(const char* caption, const char* text);

    DatabaseOf db_;
    ShowMessage show_;
    Mode mode_ = Mode::Ordinary;
    // The till's operator and settings while a till's mode is open.
    const shoplogic::PeriodOpener* who_ = nullptr;
    const shopdata::TillSettings* till_ = nullptr;
    shopdata::Decimal total_;
    std::function<void(shoplogic::PeriodBooking&)> alsoBook_;
    std::int64_t changed_ = 0;                        // the expense being changed
    std::optional<std::int64_t> added_;               // the key of the expense just added
    std::optional<shoplogic::ExpenseForm> collected_; // the delivery cost's form

    QLineEdit* invoice_;
    QDateEdit* date_;
    QLineEdit* bulstat_;
    QLineEdit* taxNumber_;
    QLineEdit* company_;
    QLineEdit* address1_;
    QLineEdit* address2_;
    QLineEdit* amount_;
    QPlainTextEdit* notes_;
    QCheckBox* byInvoice_;
    QCheckBox* paid_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace shopui
