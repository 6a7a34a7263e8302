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
};

} // namespace shopui
