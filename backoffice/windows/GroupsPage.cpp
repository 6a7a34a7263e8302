/*
 * Shows the article groups in an editable list beside a read-only list of the articles of the
 * group under the cursor. When the current row changes, that group's articles are read by its
 * GROUPNUMBER; the read is skipped when the same number is already shown with rows. A cell edit
 * reaches SaveCell through the model's save hook, which renames or renumbers the group, shows any
 * refusal in the message window and rereads the list afterwards. Key presses on the group list are
 * filtered: Ins adds a group, Shift+Del deletes the selection, and keys that would otherwise add
 * or delete rows are stopped.
 */
#include "GroupsPage.h"

#include "ArticleGroups.h"
#include "GroupTexts.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TNewGroup.h"

#include "Grid.h"
#include "Guarded.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <string_view>

namespace backoffice {

namespace t = groupstext;
using shopdata::Value;

namespace {

std::vector<shopui::QueryColumn> GroupColumns() {
    return {
        {t::GroupNameTitle,
         shopui::Stretch,
         shopui::Left,
         "GROUPNAME",
         shopui::PlainValue,
         true,
         {},
         30},
        // Longer than the three digits stored, so that a number over 999 is told as such.
        {t::GroupNumberTitle, 5, shopui::Left, "GROUPNUMBER", shopui::PlainValue, true, {}, 10},
    };
}

std::vector<shopui::QueryColumn> ArticleColumns() {
    return {
        {t::ArticleBarcode, 14, shopui::Left, "BARCODE"},
        {t::ArticleNumber, 10, shopui::Left, "ARTICUL"},
        {t::ArticleName, shopui::Stretch, shopui::Left, "ITEM"},
        {t::ArticlePrice, 9, shopui::Right, "PRICE", shopui::Number(3)},
        {t::ArticleStock, 9, shopui::Right, "COL", shopui::Number(3)},
    };
}

// The editor of the cell being edited in `grid`, or nullptr (a closed editor is hidden before
// it goes).
QLineEdit* OpenEditor(const QAbstractItemView* grid) {
    // The first visible line editor among the viewport's children counts as the open one.
    for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
        if (!editor->isHidden()) return editor;
    return nullptr;
}

// The editor of a cell being edited in `grid` takes Enter, which saves it.
void SaveEditor(QAbstractItemView* grid) {
    if (QLineEdit* editor = OpenEditor(grid)) {
        // A synthetic Return is sent at once rather than queued, so the edit is saved before the
        // caller goes on.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
    }
}

} // namespace

GroupsPage::GroupsPage(ShopLink& shop, TInfo& info, QWidget* parent)
    : QWidget(parent), shop_(shop), info_(info) {
    setObjectName("GroupsPage");
    groupModel_ = new shopui::QueryModel(GroupColumns(), this);
    articleModel_ = new shopui::QueryModel(ArticleColumns(), this);
    groups_ = new shopui::Grid(groupModel_, this);
    groups_->setObjectName("GroupList");
    articles_ = new shopui::Grid(articleModel_, this);
    articles_->setObjectName("GroupArticles");
    // The article list takes no edits; only groups are edited on this page.
    articles_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Groups take two fifths of the width and articles three fifths.
    layout->addWidget(groups_, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(t::GroupArticlesHeading, this));
    right->addWidget(articles_, 1);
    layout->addLayout(right, 3);
    // Focus given to the page goes to the group list.
    setFocusProxy(groups_);

    // Saving a group cell goes through SaveCell, which throws CellRefused when the cell is not
    // saved.
    groupModel_->SetSaveHook(
        [this](const shopdata::Row& row, const shopui::QueryColumn& column, const QString& text) {
            return SaveCell(row, column, text);
        },
        [](const QString&) {}); // every refusal has already been shown in the message window
    // The page filters the group list's own key presses (see eventFilter).
    groups_->installEventFilter(this);
    // Every move of the cursor to another row refreshes the article list.
    connect(groups_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowArticlesOfCurrent(); });
}

template <class Work> bool GroupsPage::Guard(Work&& work) {
    // Any std::exception from `work` ends in the database message.
    return shopui::GuardedWith(std::forward<Work>(work),
                               [this](const std::exception&) { DatabaseFailed(); });
}

void GroupsPage::DatabaseFailed() {
    info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
}

void GroupsPage::Activate() {
    if (!shop_.IsOpen()) return;
    Guard([&] { groupModel_->Open(shop_.Db(), GroupListQuery()); });
    // The cursor goes to the first group, so that its articles show at once.
    if (groupModel_->rowCount() > 0) groups_->setCurrentIndex(groupModel_->index(0, 0));
    ShowArticlesOfCurrent();
}

void GroupsPage::Reread() {
    if (!shop_.IsOpen()) return;
    // The cursor is restored by key, not by row, because after a renumber the group may stand at
    // another row.
    const Value current = groups_->CurrentKey();
    Guard([&] {
        groupModel_->Reread();
        if (!current.IsNull()) groups_->SetCurrentKey(current);
    });
    // Cleared so that the articles are read again even when the current group's number is
    // unchanged.
    shownNumber_.clear();
    ShowArticlesOfCurrent();
}

void GroupsPage::SavePending() {
    SaveEditor(groups_);
}

void GroupsPage::ShowArticlesOfCurrent() {
    const int row = groups_->currentIndex().row();
    // With no current row or a closed shop, the article list is emptied.
    if (row < 0 || !shop_.IsOpen()) {
        articleModel_->Clear();
        shownNumber_.clear();
        return;
    }
    const std::string number = groupModel_->ValueAt(row, "GROUPNUMBER").AsString();
    // Nothing is read when the same group is already shown with rows; a group with no articles is
    // queried again on every call.
    if (number == shownNumber_ && articleModel_->rowCount() > 0) return;
    shownNumber_ = number;
    Guard([&] { articleModel_->Open(shop_.Db(), GroupArticlesQuery(number)); });
}

Value GroupsPage::SaveCell(const shopdata::Row& row, const shopui::QueryColumn& column,
                           const QString& text) {
    // The row's ID keys the group; GROUPNAME renames it, and any other field renumbers it.
    const std::int64_t id = row["ID"].AsInt();
    Value stored;
    try {
        if (std::string_view(column.field) == "GROUPNAME")
            stored = RenameGroup(shop_.Db(), id, text.toStdString());
        else
            stored = RenumberGroup(shop_.Db(), id, text.toStdString());
    } catch (const GroupRefused& refused) {
        // One message is shown per heading of the refusal, each with the same text; the
        // CellRefused then tells the model the cell was not saved.
        for (const std::string& heading : refused.Headings())
            info_.ShowMessage(heading, refused.Text());
        throw shopui::CellRefused(QString::fromStdString(refused.Text()));
    } catch (const shopdata::DatabaseError&) {
        DatabaseFailed();
        throw shopui::CellRefused(text::DatabaseFailed);
    }
    // The list in number order again, on the same group, once the editor has closed.
    QTimer::singleShot(0, this, [this] { Reread(); });
    return stored;
}

void GroupsPage::AddGroup() {
    if (!shop_.IsOpen()) return;
    // An edit in progress is saved before the window opens.
    SavePending();
    TNewGroup window(shop_, info_, this);
    // A cancelled window leaves the list as it is.
    if (!window.Ask()) return;
    Reread();
}

void GroupsPage::DeleteGroups() {
    // Nothing is deleted while a cell is being edited.
    if (!shop_.IsOpen() || OpenEditor(groups_) != nullptr) return;
    std::vector<std::int64_t> ids;
    for (const Value& key : groups_->SelectedKeys())
        ids.push_back(key.AsInt());
    // With nothing selected, only the current group is deleted.
    if (ids.empty() && !groups_->CurrentKey().IsNull())
        ids.push_back(groups_->CurrentKey().AsInt());
    if (ids.empty()) return;
    // Nothing happens unless the confirmation is accepted.
    if (!info_.Ask(t::ConfirmHeading, t::ConfirmDeleteGroups)) return;
    try {
        // Guard is false on a database failure, which it has already shown; a GroupRefused passes
        // through it and is shown below, one message per heading.
        if (!Guard([&] { backoffice::DeleteGroups(shop_.Db(), ids); })) return;
    } catch (const GroupRefused& refused) {
        for (const std::string& heading : refused.Headings())
            info_.ShowMessage(heading, refused.Text());
        return;
    }
    // The cursor on the group that is then at the deleted one's place.
    const int row = groups_->currentIndex().row();
    Guard([&] { groupModel_->Reread(); });
    if (groupModel_->rowCount() > 0)
        groups_->setCurrentIndex(groupModel_->index(std::min(row, groupModel_->rowCount() - 1), 0));
    // Cleared so that the articles are read for whichever group now stands at the cursor.
    shownNumber_.clear();
    ShowArticlesOfCurrent();
}

bool GroupsPage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the group list itself are handled here; everything else goes to QWidget.
    if (watched != groups_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // While a cell is being edited, Ins and Shift+Del go to the editor instead.
    const bool editing = OpenEditor(groups_) != nullptr;
    if (key->key() == Qt::Key_Insert && !editing) {
        AddGroup();
        return true;
    }
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ShiftModifier) && !editing) {
        DeleteGroups();
        return true;
    }
    // Ctrl+Del never reaches the grid, even while a cell is being edited.
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) return true;
    // Down from the last row would add a row: groups come only through Ins.
    if (key->key() == Qt::Key_Down && !editing && !(key->modifiers() & Qt::ShiftModifier) &&
        groups_->currentIndex().row() == groupModel_->rowCount() - 1 &&
        !groupModel_->canFetchMore()) {
        // Reached only on the last row with every row fetched; while the model can fetch more,
        // Down goes on to the grid.
        info_.ShowMessage(QString(t::Message16), QString(t::UseInsForGroup));
        return true;
    }
    // Every other key goes on to the grid.
    return QWidget::eventFilter(watched, event);
}

} // namespace backoffice
