#pragma once
// The movements enquiry: the goods' movements of a period, one row per article, day, day part
// and supplier, over all shops and tills in the table. Both dates start at today; any change of
// either runs the statement again. Grid keys as in the enquiry window; Esc and "Назад" close it
// with cancel, so the enquiry menu comes back.

#include <QDialog>

class QDateEdit;
class QTableView;

namespace shopui {
class QueryModel;
}

namespace cashdesk {

class SaleSession;

class TSave_AVReport : public QDialog {
  public:
    explicit TSave_AVReport(SaleSession& session, QWidget* parent = nullptr);
    ~TSave_AVReport() override;

    // Modal; never ends with OK.
    bool Ask();

    QTableView* Grid() const { return grid_; }
    shopui::QueryModel& Model() const { return *model_; }
    QDateEdit* From() const { return from_; }
    QDateEdit* To() const { return to_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Run();

    SaleSession& session_;
    bool filling_ = false;
    QDateEdit* from_;
    QDateEdit* to_;
    QTableView* grid_;
    shopui::QueryModel* model_;
};

} // namespace cashdesk
