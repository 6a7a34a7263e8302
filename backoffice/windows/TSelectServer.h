#pragma once
// The shop list of remote mode: the administrator chooses the shop whose database the back
// office works on, tests a shop's connection, and adds, changes or deletes entries. The chosen
// shop is opened on the shop connection and served by the main window; when that closes the
// list comes back and the shop is closed.

#include "ServerRegistry.h"

#include <QDialog>

class QTableView;

namespace shopui {
template <class Record> class RecordTableModel;
}

namespace backoffice {

class OfficeSession;
class TAddServer;
class TForm1;
class TInfo;

class TSelectServer : public QDialog {
  public:
    TSelectServer(OfficeSession& session, ShopLink& shop, TInfo& info, TAddServer& addServer,
                  TForm1& main, QWidget* parent = nullptr);

    // Modal until "Изход" (or "ИЗХОД" in the main window): then the program ends.
    void Ask();

    // The run ends (a signal): the list closes and stays closed.
    void Stop();

    QTableView* List() const { return list_; }
    const std::vector<ServerEntry>& Entries() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    const ServerEntry* Selected() const;
    void OpenSelected();
    void TestSelected();
    void Change();
    void Add();
    void DeleteSelected();
    void Move(int step);

    OfficeSession& session_;
    ShopLink& shop_;
    TInfo& info_;
    TAddServer& addServer_;
    TForm1& main_;
    QTableView* list_;
    shopui::RecordTableModel<ServerEntry>* model_;
    // What the window does after it stepped aside.
    enum class Next { Nothing, Serve, Edit, Insert } next_ = Next::Nothing;
    bool ending_ = false;
};

} // namespace backoffice
