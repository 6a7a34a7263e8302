/*
 * The remote-mode shop list shows server entries read from the registry through the admin session,
 * worked by buttons and numeric-pad keys. Actions that need another window (serving a shop,
 * editing, adding) are not run from inside the dialog. They set next_ and end the dialog with
 * StepsAside; Ask then runs that step and shows the list again. The loop ends when the dialog
 * closes any other way or ending_ is set. Testing and deleting run in place.
 */
#include "TSelectServer.h"

#include "OfficeSession.h"
#include "SessionTexts.h"
#include "TAddServer.h"
#include "TForm1.h"
#include "TInfo.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "TableModel.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// The result with which the list steps aside for the main window or the shop window.
constexpr int StepsAside = QDialog::Accepted + 1;

// Covers both Return on the main keyboard and Enter on the numeric pad.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

TSelectServer::TSelectServer(OfficeSession& session, ShopLink& shop, TInfo& info,
                             TAddServer& addServer, TForm1& main, QWidget* parent)
    : QDialog(parent), session_(session), shop_(shop), info_(info), addServer_(addServer),
      main_(main) {
    setObjectName("TSelectServer");
    setWindowTitle(text::SelectServerCaption);
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(text::SelectServerHeading, this));
    list_ = new QTableView(this);
    list_->setObjectName("Servers");
    // The model is parented to list_, so it is deleted with the table.
    model_ = new shopui::RecordTableModel<ServerEntry>(
        {
            {text::ColumnNumber, 6, shopui::Right,
             shopui::Field(&ServerEntry::number, shopui::AsText)},
            {text::ColumnName, 30, shopui::Left, shopui::Field(&ServerEntry::name, shopui::AsText)},
            {text::ColumnAddress, shopui::Stretch, shopui::Left,
             shopui::Field(&ServerEntry::address, shopui::AsText)},
        },
        list_);
    list_->setModel(model_);
    shopui::parts::ShowRowList(*list_, *model_);
    layout->addWidget(list_, 1);

    // Each button is described by its caption, object name and the member it calls, and the loop
    // below builds them all alike.
    struct Button {
        const char* text;
        const char* name;
        void (TSelectServer::*action)();
    };
    const Button buttons[] = {
        {text::ButtonOk, "OK", &TSelectServer::OpenSelected},
        {text::ButtonTest, "Test", &TSelectServer::TestSelected},
        {text::ButtonChange, "Change", &TSelectServer::Change},
        {text::ButtonAdd, "Add", &TSelectServer::Add},
        {text::ButtonDelete, "Delete", &TSelectServer::DeleteSelected},
    };
    auto* row = new QHBoxLayout;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(b.name);
        // No button becomes the dialog's default, so Enter is left to the list's own key handling.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.action);
        row->addWidget(button);
    }
    auto* exit = new QPushButton(text::ButtonExit, this);
    exit->setObjectName("Exit");
    exit->setAutoDefault(false);
    // A plain reject ends Ask's loop, because its result is not StepsAside.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(exit);
    layout->addLayout(row);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(list_, &QTableView::doubleClicked, this, &TSelectServer::OpenSelected);
    list_->installEventFilter(this);
}

const std::vector<ServerEntry>& TSelectServer::Entries() const {
    return model_->Records();
}

void TSelectServer::Ask() {
    for (; !ending_;) {
        next_ = Next::Nothing;
        // Read again on every pass, so that changes made through addServer_ show up.
        Refresh();
        list_->setFocus();
        if (shopui::Dialogs::Current().Exec(*this) != StepsAside) break;
        const ServerEntry* selected = Selected();
        switch (next_) {
        case Next::Serve:
            // If Serve returns true, ending_ stops the loop. Either way the shop is closed before
            // the list shows again.
            if (main_.Serve(true)) ending_ = true;
            shop_.Close();
            break;
        case Next::Edit:
            // The edit window gets the id of the row that was current when the dialog stepped
            // aside. With no row, nothing is opened.
            if (selected) addServer_.Ask(Mode::Edit, selected->id);
            break;
        case Next::Insert:
            addServer_.Ask(Mode::Insert);
            break;
        case Next::Nothing:
            break;
        }
    }
    // The shop is also closed when the loop ends through Exit, Esc or Stop.
    shop_.Close();
}

void TSelectServer::Stop() {
    ending_ = true;
    // ending_ keeps Ask from showing the list again. A visible list is rejected so its Exec
    // returns.
    if (isVisible()) reject();
}

void TSelectServer::Refresh() {
    // Keeps the row position across a reload. With rows 0..4 and row 4 deleted, four rows remain
    // and min(4, 3) selects row 3.
    const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
    shopui::Guarded(this, [&] { model_->SetRecords(ServerRegistry(session_.Admin()).List()); });
    if (model_->rowCount() > 0) list_->selectRow(std::min(row, model_->rowCount() - 1));
}

const ServerEntry* TSelectServer::Selected() const {
    const QModelIndex index = list_->currentIndex();
    if (!index.isValid() || index.row() >= model_->rowCount()) return nullptr;
    // Points into the model's records, so it is valid only until the next SetRecords. Callers copy
    // what they need before a Refresh.
    return &model_->Records()[static_cast<std::size_t>(index.row())];
}

void TSelectServer::OpenSelected() {
    const ServerEntry* entry = Selected();
    if (!entry) return;
    // Any shop open before is closed before the chosen one is opened.
    shop_.Close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = OpenShop(shop_, *entry);
    QApplication::restoreOverrideCursor();
    // When the shop does not open, the message is shown and the list stays up.
    if (!opened) {
        info_.ShowMessage(QString(text::LinkStatus), QString(text::LinkFailed));
        return;
    }
    next_ = Next::Serve;
    done(StepsAside);
}

void TSelectServer::TestSelected() {
    const ServerEntry* entry = Selected();
    if (!entry) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LinkAnswer answer = TestConnection(*entry);
    QApplication::restoreOverrideCursor();
    info_.ShowMessage(answer.heading, answer.text);
}

void TSelectServer::Change() {
    if (!Selected()) return;
    next_ = Next::Edit;
    done(StepsAside);
}

void TSelectServer::Add() {
    next_ = Next::Insert;
    done(StepsAside);
}

void TSelectServer::DeleteSelected() {
    const ServerEntry* entry = Selected();
    if (!entry) return;
    // The id is copied because the Refresh below replaces the records the pointer refers to.
    const std::int64_t id = entry->id;
    shopui::Guarded(this, [&] { ServerRegistry(session_.Admin()).Delete(id); });
    Refresh();
}

void TSelectServer::Move(int step) {
    const int count = model_->rowCount();
    if (count == 0) return;
    const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
    // Stops at the ends. With 3 rows and row 2 current, Move(1) gives clamp(3, 0, 2) = 2. With no
    // current row it counts from row 0.
    list_->selectRow(std::clamp(row + step, 0, count - 1));
}

bool TSelectServer::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list are handled here. Everything else goes on to QDialog.
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag keeps the digits and "+" or "." on the main keyboard from moving, adding or
    // deleting.
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    if (IsEnter(key)) {
        OpenSelected();
    } else if (key->key() == Qt::Key_Escape) {
        reject();
    } else if (key->key() == Qt::Key_Delete || (keypad && key->key() == Qt::Key_Period)) {
        DeleteSelected();
    } else if (keypad && key->key() == Qt::Key_Plus) {
        Add();
    } else if (keypad && key->key() == Qt::Key_2) {
        Move(1);
    } else if (keypad && key->key() == Qt::Key_8) {
        Move(-1);
    } else {
        return QDialog::eventFilter(watched, event);
    }
    // Returning true consumes the key, so the table never sees it.
    return true;
}

} // namespace backoffice
