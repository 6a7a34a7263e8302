#pragma once
// The enquiry menu: six enquiries in a list driven by the numeric pad ("2" down, "8" up, both
// wrapping). Enter, a double click or "OK" opens the chosen one, unless the operator's rights
// refuse it; the refusal is shown and the menu stays. While an enquiry window is open the menu
// is hidden; an enquiry window that ends with OK closes the menu with OK too, any other ending
// shows the menu again on the same row.

#include "Enquiries.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TCheckUpMenuWindow : public QDialog {
  public:
    TCheckUpMenuWindow(SaleSession& session, TLastBonError& message);
    ~TCheckUpMenuWindow() override;

    // Modal; true when an enquiry window ended with OK (the main menu then closes too).
    bool Ask();

    QListWidget* List() const { return list_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Choose();
    // Opens the enquiry's window; true when it ended with OK.
    bool Open(enquiry::Enquiry enquiry);

    SaleSession& session_;
    TLastBonError& message_;
    QListWidget* list_;
    std::optional<enquiry::Enquiry> chosen_;
};

} // namespace cashdesk
