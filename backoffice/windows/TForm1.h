#pragma once
// The main window of the back office for the shop the shop connection serves: section labels on
// the left switch between pages of entries (icon, title, a line of description); clicking an
// entry opens its window modally with the main window hidden. The status line names the shop.
// The fiscal printer entry works only for the shop on this computer, whose printer is attached
// here.

#include <QDialog>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QStackedWidget;

namespace backoffice {

class FiscalPrinter;
class ShopLink;
class TAddOperator;
class TCash;
class TExpensesForm;
class TIncommForm;
class TInventoryForm;
class TReprtsForm;
class TRetailsForm;
class TFiscPrnTuning;
class TGraphForm1;
class TGraphForm2;
class TGraphForm3;
class TImportExportForm;
class TInfo;
class TPreferencesForm;

class TForm1 : public QDialog {
  public:
    // A line of the entries' table (title, description, page, window).
    struct Entry;
    // The pages, in the order of the section labels.
    enum Page { Settings, Movements, Reports, Charts, Expenses, PageCount };
    // What each entry opens.
    enum class Task {
        Discounts,
        Staff,
        FiscalPrinter,
        Stand,
        Deliveries,
        WriteOut,
        Scrap,
        SalesReports,
        TurnoverReports,
        StockReports,
        MovementReports,
        SalesCharts,
        OperatorCharts,
        FlowCharts,
        Expenses,
    };

    TForm1(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // The task windows, made after this one; an entry without its window says it is not
    // available yet.
    void SetTaskWindows(TAddOperator* operators, TFiscPrnTuning* fiscalPrinter);
    // The discounts window ("Отстъпки:") and the catalogue window ("Щанд:").
    void SetCatalogueWindows(TPreferencesForm* discounts, TCash* catalogue);
    // The goods-movement window ("Доставки:", "Изписване:", "Бракуване:", each with its kind)
    // and the expenses register ("Разходи:").
    void SetMovementWindows(TIncommForm* movements, TExpensesForm* expenses);
    // The sales, turnover and stock reports ("Отчети на продажбите:", "Отчети на оборотите:",
    // "Отчети на наличностите:").
    void SetReportWindows(TRetailsForm* sales, TReprtsForm* turnover, TInventoryForm* stock);
    // The goods movement report ("Отчети на движенията:") and the sales, operator and
    // customer-flow charts ("Графики на продажбите:", "Графики на операторите:", "Графики на
    // човекопотока:").
    void SetChartWindows(TImportExportForm* movements, TGraphForm1* sales, TGraphForm2* operators,
                         TGraphForm3* flow);
    // What an entry of `task` runs (its window, shown modally); MovementKind() tells it the
    // movement kind of its entry. Staff and the fiscal printer have their windows above.
    void SetTask(Task task, std::function<void()> open);

    // Shows the window modally for the open shop; `remoteMode` enables "Сървъри". True when the
    // administrator chose "ИЗХОД": the program ends.
    bool Serve(bool remoteMode);

    // The run ends (a signal): the window closes and Serve answers "ИЗХОД".
    void Stop();

    int CurrentPage() const;
    // 1 deliveries, 2 write-out, 3 scrap while the movements window is open, else 0.
    int MovementKind() const { return movementKind_; }
    // The entry with this title ("Персонал:") as its title label; nullptr when there is none.
    QLabel* EntryTitle(const QString& title) const;
    QLabel* Status() const { return status_; }
    QLabel* ServersLabel() const { return servers_; }
    QLabel* QuitLabel() const { return quit_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct EntryWidgets {
        QLabel* icon;
        QLabel* title;
        QLabel* description;
    };
    struct Section {
        std::vector<QLabel*> labels;
        Page page;
    };

    void BuildSections(QWidget* column);
    void BuildPages();
    void ShowPage(Page page);
    void Open(std::size_t entry);
    void OpenFiscalPrinter();
    void Highlight(std::size_t entry, bool on);
    void HighlightSection(const Section* hovered);

    ShopLink& shop_;
    FiscalPrinter& printer_;
    TInfo& info_;
    TAddOperator* operators_ = nullptr;
    TFiscPrnTuning* fiscalPrinter_ = nullptr;
    std::map<Task, std::function<void()>> tasks_;
    int movementKind_ = 0;
    bool quit_requested_ = false;
    bool stopped_ = false;
    std::size_t pending_ = 0; // the entry whose window runs next

    QLabel* status_;
    QLabel* servers_;
    QLabel* quit_;
    QStackedWidget* pages_;
    std::vector<Section> sections_;
    std::vector<EntryWidgets> entries_;
};

} // namespace backoffice
