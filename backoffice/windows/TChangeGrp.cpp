/*
 * Lets the user pick a group other than the current one from a grid of group names and numbers.
 * Ask opens the query, selects the first row and runs the window modally. OK, a double-click or
 * Enter passes the chosen row's ID to save_. The window closes when that call returns true or when
 * no save_ is set. The model is cleared after every closing.
 */
#include "TChangeGrp.h"

#include "BulkChanges.h"
#include "GroupTexts.h"
#include "ShopLink.h"

#include "Dialogs.h"
#include "Grid.h"
#include "QueryModel.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace t = groupstext;

TChangeGrp::TChangeGrp(ShopLink& shop, QWidget* parent) : QDialog(parent), shop_(shop) {
    setObjectName("TChangeGrp");
    setWindowTitle(t::ChangeGroupCaption);
    SmallWindowLook(this);
    resize(420, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(t::ChangeGroupPrompt, this));
    model_ = new shopui::QueryModel(
        {
            {t::ChangeGroupName, shopui::Stretch, shopui::Left, "GROUPNAME"},
            {t::ChangeGroupNumber, 5, shopui::Left, "GROUPNUMBER"},
        },
        this);
    grid_ = new shopui::Grid(model_, this);
    grid_->setObjectName("Groups");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(t::Ok, this);
    ok_->setObjectName("OK");
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(t::Cancel, this);
    cancel_->setObjectName("Cancel");
    cancel_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &TChangeGrp::Ok);
    connect(ok_, &QPushButton::clicked, this, &TChangeGrp::Ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Any reset of the model re-runs UpdateOk, so OK follows the row count whenever the query is
    // reopened or cleared.
    connect(model_, &QAbstractItemModel::modelReset, this, &TChangeGrp::UpdateOk);
    CentreOnScreen(this);
}

bool TChangeGrp::Ask(const std::string& currentGroupName) {
    // Lists every group whose name differs from currentGroupName, with GROUPNUMBER, ID given for
    // the order. IS DISTINCT FROM also keeps groups whose name is NULL, where a plain <> would
    // drop them.
    model_->Open(shop_.Db(), {"SELECT ID, GROUPNAME, GROUPNUMBER FROM GROUPS",
                              "GROUPNAME IS DISTINCT FROM ?",
                              {currentGroupName},
                              "",
                              {"GROUPNUMBER, ID"}});
    // Selecting the first row lets Enter or OK work at once. When no other group exists there is
    // no row, and UpdateOk leaves OK disabled.
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
    UpdateOk();
    grid_->setFocus();
    const bool saved = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    model_->Clear();
    return saved;
}

void TChangeGrp::UpdateOk() {
    ok_->setEnabled(model_->rowCount() > 0);
}

void TChangeGrp::Ok() {
    // OK needs an enabled button and a current row with a non-null key. If save_ returns false the
    // window stays open for another choice.
    if (!ok_->isEnabled() || grid_->CurrentKey().IsNull()) return;
    if (!save_ || save_(grid_->CurrentKey().AsInt())) accept();
}

bool TChangeGrp::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter in the grid act as OK and are swallowed, so the grid's own key handling
    // never sees them.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ok();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace backoffice
