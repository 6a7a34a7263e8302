/*
 * The articles page: three filter boxes (group, price, description) above an editable grid of
 * articles, with a context menu for bulk changes, deletion and a new article. A typed cell goes
 * through the model's save hook to SaveArticleField. A refusal or database error comes back as a
 * CellRefused whose heading and text are joined by a newline and split again for the message.
 * After a save, a zero-delay timer calls Saved, which shows any pending notice and rereads the
 * grid. The filling_ flag is raised while code sets the boxes and the group list, so their signals
 * do not refilter at each step.
 */
#include "ArticlesPage.h"

#include "ArticleCatalogue.h"
#include "ArticleFilter.h"
#include "ArticleTexts.h"
#include "BulkChanges.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TNewArticul.h"

#include "Dialogs.h"
#include "Grid.h"
#include "Guarded.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace backoffice {

namespace t = text::articles;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The grid with what the page needs of its editing state.
class ArticleGrid : public shopui::Grid {
  public:
    using shopui::Grid::Grid;
    // True while a cell editor is open in the view.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // The cell being edited written as Enter would write it.
    void CommitEdit() {
        // Walks up from the focused widget to the viewport's direct child, which is the open
        // editor. commitData writes its value, and closeEditor with NoHint closes it without
        // moving the cursor. If focus is not inside the viewport, nothing is written.
        if (!Editing()) return;
        QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        if (!editor) return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // The same walk as CommitEdit; RevertModelCache closes the editor and drops what was typed.
    void CancelEdit() {
        if (!Editing()) return;
        QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        if (editor) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
};

ArticleGrid* AsArticleGrid(shopui::Grid* grid) {
    // Holds for grid_, which the constructor builds as an ArticleGrid.
    return static_cast<ArticleGrid*>(grid);
}

// A cell chosen from a list: the tax group letters, the group names. The choice is saved at
// once, as Enter would save it.
class ChoiceDelegate : public QStyledItemDelegate {
  public:
    ChoiceDelegate(std::function<QStringList()> choices, QObject* parent)
        : QStyledItemDelegate(parent), choices_(std::move(choices)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        // The choices are read anew each time a cell is opened, so a newly added group or tax
        // letter shows up without reopening the page.
        auto* box = new QComboBox(parent);
        box->addItems(choices_());
        // activated fires on a choice made by the user, even the same item again. Commit then
        // close saves it at once. The const_cast is needed because createEditor is const while the
        // signals are not.
        connect(box, &QComboBox::activated, this, [this, box] {
            emit const_cast<ChoiceDelegate*>(this)->commitData(box);
            emit const_cast<ChoiceDelegate*>(this)->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // When the cell's value is not in the list, findText gives -1 and no item is chosen.
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // With no item chosen, nothing is written, so the cell keeps its value.
        if (box->currentIndex() >= 0) model->setData(index, box->currentText());
    }

  private:
    std::function<QStringList()> choices_;
};

// Matches the column by its database field name against each ArticleField's column name. Gives -1
// when no field matches.
int FieldOf(const shopui::QueryColumn& column) {
    for (int i = 0; i < ArticleFieldCount; ++i)
        if (std::string(column.field) == ArticleFieldColumn(static_cast<ArticleField>(i))) return i;
    return -1;
}

} // namespace

std::vector<shopui::QueryColumn> ArticleColumns() {
    using shopui::Left;
    using shopui::Number;
    using shopui::PlainValue;
    using shopui::Right;
    // Column order is the grid's column numbering; the choice delegates are placed by ArticleField
    // values, so this order is taken to follow that enum.
    return {
        {t::ArticleBarcode, 14, Left, "BARCODE", PlainValue, true, {}, 20},
        {t::ArticleNumber, 11, Left, "ARTICUL", PlainValue, true, {}, 30},
        {t::ArticleTax, 3, Qt::AlignCenter, "INVOICE", PlainValue, true, {}, 1},
        {t::ArticleName, 22, Left, "ITEM", PlainValue, true, {}, 30},
        {t::ArticleDescription, shopui::Stretch, Left, "DESCRIPTION", PlainValue, true, {}, 60},
        {t::ArticleGroupNumber, 4, Left, "GRP_NUM"},
        {t::ArticleGroupName, 16, Left, "GRP_NAME", PlainValue, true, {}, 30},
        {t::ArticleBuyPrice, 9, Right, "BUY_PRICE", Number(3), true, {}, 20},
        {t::ArticlePrice, 9, Right, "PRICE", Number(3), true, {}, 20},
        {t::ArticleMinStore, 9, Right, "MINSTORE", Number(3), true, {}, 20},
        {t::ArticleStock, 9, Right, "COL", Number(3)},
    };
}

shopui::GridQuery ArticleListQuery() {
    // Holds only the select and its sort orders; ApplyFilters adds the filter condition later
    // through the grid.
    shopui::GridQuery query;
    query.select = ArticleListSelect;
    query.orders = ArticleListOrders();
    return query;
}

ArticlesPage::ArticlesPage(ShopLink& shop, TInfo& info, QWidget* parent)
    : QWidget(parent), shop_(shop), info_(info) {
    setObjectName("ArticlesPage");
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QGridLayout;
    groupCheck_ = new QCheckBox(t::FilterByGroup, this);
    groupCheck_->setObjectName("GroupCheck");
    priceCheck_ = new QCheckBox(t::FilterByPrice, this);
    priceCheck_->setObjectName("PriceCheck");
    descriptionCheck_ = new QCheckBox(t::FilterByDescription, this);
    descriptionCheck_->setObjectName("DescriptionCheck");
    groupFilter_ = new QComboBox(this);
    groupFilter_->setObjectName("GroupFilter");
    groupFilter_->setMinimumContentsLength(24);
    priceFilter_ = new QLineEdit(this);
    priceFilter_->setObjectName("PriceFilter");
    priceFilter_->setMaxLength(12);
    descriptionFilter_ = new QLineEdit(this);
    descriptionFilter_->setObjectName("DescriptionFilter");
    descriptionFilter_->setMaxLength(60);
    filters->addWidget(groupCheck_, 0, 0);
    filters->addWidget(groupFilter_, 0, 1);
    filters->addWidget(priceCheck_, 1, 0);
    filters->addWidget(priceFilter_, 1, 1);
    filters->addWidget(descriptionCheck_, 2, 0);
    filters->addWidget(descriptionFilter_, 2, 1);
    filters->setColumnStretch(2, 1);
    layout->addLayout(filters);
    // A box is ticked while its field holds something and cannot be ticked while it is empty;
    // unticking it sets its filter aside without emptying the field.
    for (QCheckBox* box : {groupCheck_, priceCheck_, descriptionCheck_}) {
        // Boxes start disabled; a user's toggle refilters, but a toggle made under filling_ does
        // not.
        box->setEnabled(false);
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!filling_) ApplyFilters();
        });
    }
    // Makes the box follow its field with filling_ raised, so the box's own toggled signal does
    // not filter, then filters once. Typing "1" into the price field enables and ticks the price
    // box and filters; emptying it unticks and disables the box.
    const auto follow = [this](QCheckBox* box, bool filled) {
        filling_ = true;
        box->setEnabled(filled);
        box->setChecked(filled);
        filling_ = false;
        ApplyFilters();
    };
    // Ignored while code refills or resets the list. Index -1, after Esc, unticks and disables the
    // group box.
    connect(groupFilter_, &QComboBox::currentIndexChanged, this, [this, follow](int index) {
        if (!filling_) follow(groupCheck_, index >= 0);
    });
    connect(priceFilter_, &QLineEdit::textChanged, this,
            [this, follow](const QString& s) { follow(priceCheck_, !s.isEmpty()); });
    connect(descriptionFilter_, &QLineEdit::textChanged, this,
            [this, follow](const QString& s) { follow(descriptionCheck_, !s.isEmpty()); });
    // Lets eventFilter take Esc on the group list.
    groupFilter_->installEventFilter(this);

    model_ = new shopui::QueryModel(ArticleColumns(), this);
    grid_ = new ArticleGrid(model_, this);
    grid_->setObjectName("Articles");
    grid_->SetTitleOrders(ArticleTitleOrders());
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter take Ins, Del and Down on the grid before the grid handles them.
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);
    grid_->setItemDelegateForColumn(static_cast<int>(ArticleField::TaxGroup),
                                    new ChoiceDelegate(
                                        [this] {
                                            QStringList letters;
                                            // On a database error the message is shown and the
                                            // list offered holds what was read before the failure.
                                            Guard([&] {
                                                for (const std::string& s :
                                                     ActiveTaxGroups(shop_.Db()))
                                                    letters << Q(s);
                                            });
                                            return letters;
                                        },
                                        this));
    grid_->setItemDelegateForColumn(static_cast<int>(ArticleField::GroupName),
                                    new ChoiceDelegate(
                                        [this] {
                                            QStringList names;
                                            Guard([&] {
                                                for (const auto& g : CatalogueGroups(shop_.Db()))
                                                    names << Q(g.name);
                                            });
                                            // Groups sharing a name appear once in the list.
                                            names.removeDuplicates();
                                            return names;
                                        },
                                        this));

    model_->SetSaveHook(
        [this](const shopdata::Row& row, const shopui::QueryColumn& column, const QString& typed) {
            // The column's place in ArticleField tells SaveArticleField which field the typed text
            // is for; the value it returns is what the cell shows.
            const int field = FieldOf(column);
            try {
                const SavedField saved =
                    SaveArticleField(shop_.Db(), Station(), row["ID"].AsInt(),
                                     static_cast<ArticleField>(field), typed.toStdString());
                // Kept until Saved runs, so the notice is shown after the editor has closed.
                if (saved.notice) notice_ = {Q(saved.notice->heading), Q(saved.notice->text)};
                // The list is read again once the cell is closed, the cursor on the article.
                QTimer::singleShot(0, this, &ArticlesPage::Saved);
                return saved.value;
            } catch (const ArticleRefused& refused) {
                // Heading and text joined by a newline; the second hook splits them at the first
                // one.
                throw shopui::CellRefused(Q(refused.Notice().heading) + "\n" +
                                          Q(refused.Notice().text));
            } catch (const shopdata::DatabaseError&) {
                throw shopui::CellRefused(QString(text::DatabaseHeading) + "\n" +
                                          text::DatabaseFailed);
            }
        },
        [this](const QString& reason) {
            // A reason with no newline gives -1 here: left(-1) and mid(0) are then both the whole
            // text, used as heading and as message.
            const int at = reason.indexOf('\n');
            info_.ShowMessage(reason.left(at), reason.mid(at + 1));
        });

    menu_ = new QMenu(this);
    const char* bulkEntries[] = {t::BulkNameEntry, t::BulkGroupEntry, t::BulkTaxEntry,
                                 t::BulkBuyPriceEntry, t::BulkPriceEntry};
    const BulkChange bulkKinds[] = {BulkChange::Name, BulkChange::Group, BulkChange::TaxGroup,
                                    BulkChange::BuyPrice, BulkChange::Price};
    // Entries and kinds are paired by index; the kind reaches Bulk as an int.
    for (int i = 0; i < 5; ++i) {
        QAction* action = menu_->addAction(bulkEntries[i]);
        const int kind = static_cast<int>(bulkKinds[i]);
        connect(action, &QAction::triggered, this, [this, kind] { Bulk(kind); });
        bulkActions_.push_back(action);
    }
    deleteAction_ = menu_->addAction(t::DeleteArticlesEntry);
    // The shortcuts label the entries. On the grid, Shift+Del and Ins are acted on in eventFilter.
    deleteAction_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(deleteAction_, &QAction::triggered, this, &ArticlesPage::DeleteSelected);
    newAction_ = menu_->addAction(t::NewArticleEntry);
    newAction_->setShortcut(QKeySequence(Qt::Key_Insert));
    connect(newAction_, &QAction::triggered, this, &ArticlesPage::NewArticle);
    // The menu's enabled entries are set anew at each request, then it pops up at the click's
    // global position.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContextMenu().popup(grid_->viewport()->mapToGlobal(at)); });
}

template <class Work> bool ArticlesPage::Guard(Work&& work) {
    // Any exception thrown by work is shown as the one database message. Callers such as
    // DeleteSelected stop when this returns false.
    return shopui::GuardedWith(std::forward<Work>(work),
                               [this](const std::exception&) { DatabaseFailed(); });
}

void ArticlesPage::DatabaseFailed() {
    info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
}

shoplogic::PeriodOpener ArticlesPage::Station() const {
    // A default PeriodOpener, passed with each save and each deletion.
    return shoplogic::PeriodOpener{};
}

bool ArticlesPage::Editing() const {
    return AsArticleGrid(grid_)->Editing();
}

QMenu& ArticlesPage::ContextMenu() {
    // Bulk entries need a selection; delete also needs no cell being edited.
    const bool selected = !grid_->SelectedKeys().empty();
    for (QAction* a : bulkActions_)
        a->setEnabled(selected);
    deleteAction_->setEnabled(selected && !Editing());
    return *menu_;
}

// Under filling_, clearing and adding names do not tick the group box or filter. The list ends
// with nothing chosen (-1). After a database error it stays empty.
void ArticlesPage::FillGroups() {
    filling_ = true;
    groupFilter_->clear();
    Guard([&] {
        QStringList names;
        for (const auto& g : CatalogueGroups(shop_.Db()))
            names << Q(g.name);
        names.removeDuplicates();
        groupFilter_->addItems(names);
    });
    groupFilter_->setCurrentIndex(-1);
    filling_ = false;
}

void ArticlesPage::Activate() {
    // Does nothing without an open shop. Otherwise it empties every filter, unticks and disables
    // the boxes, refills the groups, opens the unfiltered list and selects its first row.
    if (!shop_.IsOpen()) return;
    filling_ = true;
    priceFilter_->clear();
    descriptionFilter_->clear();
    for (QCheckBox* box : {groupCheck_, priceCheck_, descriptionCheck_}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    filling_ = false;
    FillGroups();
    Guard([&] { model_->Open(shop_.Db(), ArticleListQuery()); });
    if (model_->rowCount() > 0) grid_->selectRow(0);
}

void ArticlesPage::Reread() {
    if (!shop_.IsOpen()) return;
    // The groups may have changed on the other page; the chosen one stays chosen.
    const QString chosen = groupFilter_->currentText();
    const int before = groupFilter_->currentIndex();
    FillGroups();
    filling_ = true;
    // Chosen again by name, under filling_, so the group box keeps its state and nothing filters
    // yet.
    if (before >= 0) groupFilter_->setCurrentIndex(groupFilter_->findText(chosen));
    filling_ = false;
    // If the chosen group's name is gone, findText gives -1. Filtering again then drops the group
    // condition, because ApplyFilters uses the group only while one is chosen. Otherwise the grid
    // rereads under its current filter.
    if (before >= 0 && groupFilter_->currentIndex() < 0)
        ApplyFilters();
    else
        grid_->Reread();
}

void ArticlesPage::SavePending() {
    // Writes any open cell as Enter would, before another window works on the same articles.
    AsArticleGrid(grid_)->CommitEdit();
}

void ArticlesPage::ApplyFilters() {
    if (!shop_.IsOpen()) return;
    ArticleFilter filter;
    // A ticked group box with nothing chosen adds no group condition. Price and description go as
    // typed, and FilterCondition turns them into the condition and its values.
    if (groupCheck_->isChecked() && groupFilter_->currentIndex() >= 0)
        filter.groupName = groupFilter_->currentText().toStdString();
    if (priceCheck_->isChecked()) filter.price = priceFilter_->text().toStdString();
    if (descriptionCheck_->isChecked())
        filter.description = descriptionFilter_->text().toStdString();
    auto [condition, values] = FilterCondition(filter);
    Guard([&] { grid_->SetFilter(condition, values); });
}

void ArticlesPage::Saved() {
    if (notice_) {
        // Copied and reset before it is shown, so each notice is shown once.
        const auto notice = *notice_;
        notice_.reset();
        info_.ShowMessage(notice.first, notice.second);
    }
    grid_->Reread();
}

void ArticlesPage::Bulk(int change) {
    const std::vector<shopdata::Value> keys = grid_->SelectedKeys();
    if (keys.empty()) return;
    std::vector<std::int64_t> ids;
    for (const shopdata::Value& k : keys)
        ids.push_back(k.AsInt());
    const int row = grid_->currentIndex().row();
    // The current row's group name is handed to the bulk change; it is empty when there is no
    // current row.
    const std::string groupName =
        row >= 0 ? model_->ValueAt(row, "GRP_NAME").AsString() : std::string();
    // Only a change that RunBulkChange reports as done rereads the list and moves to the first
    // row.
    if (RunBulkChange(static_cast<BulkChange>(change), shop_, info_, ids, groupName, this)) {
        // The list as the filters give it, unsorted, on its first row.
        Guard([&] { model_->SortBy(0); });
        grid_->clearSelection();
        if (model_->rowCount() > 0) grid_->selectRow(0);
    }
}

void ArticlesPage::DeleteSelected() {
    // Not while a cell is being edited. With no selection, the current row is the one deleted.
    if (!shop_.IsOpen() || Editing()) return;
    std::vector<shopdata::Value> keys = grid_->SelectedKeys();
    if (keys.empty() && !grid_->CurrentKey().IsNull()) keys.push_back(grid_->CurrentKey());
    if (keys.empty()) return;
    // A declined question also drops any open edit.
    if (!info_.Ask(QString(t::ArticlesConfirmHeading), QString(t::ConfirmDeleteArticles))) {
        AsArticleGrid(grid_)->CancelEdit();
        return;
    }
    std::vector<std::int64_t> ids;
    std::map<std::int64_t, QString> names;
    for (const shopdata::Value& k : keys) {
        ids.push_back(k.AsInt());
        // Names are taken from the list before deleting, for the failure message; an id not found
        // in the list gets an empty name.
        const int row = model_->FindKey(k);
        if (row >= 0)
            names[k.AsInt()] = Q(model_->ValueAt(row, "ARTICUL").AsString()) + " " +
                               Q(model_->ValueAt(row, "ITEM").AsString());
    }
    DeletionResult result;
    // A database failure is shown by Guard and leaves the list as it was.
    if (!Guard([&] { result = DeleteArticles(shop_.Db(), Station(), ids); })) return;
    if (!result.failed.empty()) {
        QString text = t::DeleteFailed;
        // One line per article that could not be deleted, with its reason.
        for (const auto& [id, why] : result.failed)
            text += "\n" + QString(t::ArticleWord) + names[id] + " " + Q(why);
        info_.ShowMessage(QString(t::DeleteFailedHeading), text);
    }
    grid_->Reread();
}

void ArticlesPage::NewArticle() {
    if (!shop_.IsOpen()) return;
    // An open cell is written first, so the new article's window sees the saved value.
    SavePending();
    // The window is built once and reused. After each save, the list is reread and the cursor
    // moves to the new article's key.
    if (!newArticle_) {
        newArticle_ = new TNewArticul(shop_, info_, this);
        newArticle_->OnSaved([this](std::int64_t key) {
            Guard([&] {
                grid_->Reread();
                grid_->SetCurrentKey(key);
            });
        });
    }
    newArticle_->Ask();
}

bool ArticlesPage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; other events go on as usual.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == groupFilter_) {
        // Esc in the group list clears the choice and reads the list with the other filters.
        if (key->key() == Qt::Key_Escape && groupFilter_->currentIndex() >= 0) {
            groupFilter_->setCurrentIndex(-1);
            return true;
        }
        // Other keys in the group list go on to it.
        return false;
    }
    // While a cell is being edited, every key goes to the editor.
    if (watched != grid_ || Editing()) return false;
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        NewArticle();
        return true;
    }
    if (key->key() == Qt::Key_Delete) {
        if (key->modifiers() == Qt::ShiftModifier) DeleteSelected();
        return true; // Del and Ctrl+Del delete no row
    }
    // Below the last row a list of records would add one: here a new article has its window.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
        grid_->currentIndex().row() == model_->rowCount() - 1 && !model_->canFetchMore()) {
        info_.ShowMessage(QString(t::ArticlesMessage16), QString(t::AddArticleWithIns));
        return true;
    }
    return false;
}

} // namespace backoffice
