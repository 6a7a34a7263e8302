/*
 * Builds the article search part of a dialog into the window's layout and routes its input to the
 * window's calls. The key field keeps the cursor: the mode radios, field boxes and list take no
 * focus, and KeyPresses hands the field's key presses to KeyPressed, which turns Enter, Up, Down,
 * Escape and the keypad asterisk into calls or list moves. The window reads what to search with
 * Request, hands rows back with ShowResult and hides them with CloseList, while Selected and Rows
 * read the list's model.
 */
#include "SearchPanel.h"

#include "ArticleSearchTexts.h"
#include "TableModel.h"
#include "WindowParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace shopui {

using shoplogic::MatchMode;
using shoplogic::SearchRow;
namespace searchtext = shoplogic::searchtext;

namespace {

// The longest text a searched column holds (the description): a longer key finds nothing.
constexpr int KeyChars = 60;

// Six columns, the name stretching over the width the fixed ones leave.
std::vector<Column<SearchRow>> Columns(const SearchColumnTitles& t) {
    const auto asText = [](const std::string& s) { return AsText(s); };
    return {
        {t.barcode, 13, Left, Field(&SearchRow::barcode, asText)},
        {t.articleNumber, 8, Left, Field(&SearchRow::articleNumber, asText)},
        {t.name, Stretch, Left, Field(&SearchRow::name, asText)},
        {t.description, 24, Left, Field(&SearchRow::description, asText)},
        {t.price, 9, Right, Field(&SearchRow::price, Fixed(3, 0))},
        {t.stock, 9, Right, Field(&SearchRow::stock, Fixed(3, 0))},
    };
}

// Hands the key presses of a field to `press`, which says whether it used them.
class KeyPresses : public QObject {
  public:
    KeyPresses(QObject* field, std::function<bool(const QKeyEvent&)> press)
        : QObject(field), press_(std::move(press)) {
        field->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // True swallows the key; any other event, and any key press_ declines, goes on to the
        // field.
        return event->type() == QEvent::KeyPress && press_(*static_cast<QKeyEvent*>(event));
    }

  private:
    std::function<bool(const QKeyEvent&)> press_;
};

} // namespace

SearchPanel::SearchPanel(QDialog* window, QVBoxLayout* layout, const SearchColumnTitles& titles,
                         Calls calls)
    : calls_(std::move(calls)) {
    layout->addWidget(new QLabel(QString::fromUtf8(searchtext::KeyLabel), window));
    key_ = new QLineEdit(window);
    key_->setObjectName("Key");
    key_->setMaxLength(KeyChars);
    // Kept in keys_ so that the destructor can remove the filter before the panel goes.
    keys_ = new KeyPresses(key_, [this](const QKeyEvent& key) { return KeyPressed(key); });
    layout->addWidget(key_);

    auto* modes = new QHBoxLayout;
    auto* modeGroup = new QButtonGroup(window);
    auto addMode = [&](const char* caption, const char* hint, const char* objectName) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), window);
        button->setObjectName(objectName);
        button->setToolTip(QString::fromUtf8(hint));
        // No focus, so a click on a mode leaves the cursor in the key.
        button->setFocusPolicy(Qt::NoFocus);
        modeGroup->addButton(button);
        modes->addWidget(button);
        // Changing the mode searches again at once.
        QObject::connect(button, &QRadioButton::clicked, window, calls_.searchAgain);
        return button;
    };
    startsWith_ = addMode(searchtext::StartsWith, searchtext::StartsWithHint, "StartsWith");
    anywhere_ = addMode(searchtext::Anywhere, searchtext::AnywhereHint, "Anywhere");
    endsWith_ = addMode(searchtext::EndsWith, searchtext::EndsWithHint, "EndsWith");
    // Anywhere is the starting mode.
    anywhere_->setChecked(true);
    modes->addStretch();
    layout->addLayout(modes);

    auto* boxes = new QHBoxLayout;
    auto addBox = [&](const char* caption, const char* objectName, bool ticked) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), window);
        box->setObjectName(objectName);
        box->setChecked(ticked);
        // No focus, so a click on a box leaves the cursor in the key.
        box->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(box);
        return box;
    };
    name_ = addBox(searchtext::NameBox, "NameBox", true);
    description_ = addBox(searchtext::DescriptionBox, "DescriptionBox", true);
    barcode_ = addBox(searchtext::BarcodeBox, "BarcodeBox", false);
    boxes->addStretch();
    layout->addLayout(boxes);
    QObject::connect(name_, &QCheckBox::clicked, window, calls_.searchAgain);
    QObject::connect(description_, &QCheckBox::clicked, window, calls_.searchAgain);
    // The barcode box goes to its own call instead of a plain search again.
    QObject::connect(barcode_, &QCheckBox::clicked, window, calls_.barcodeClicked);

    list_ = new QTableView(window);
    list_->setObjectName("List");
    model_ = new RecordTableModel<SearchRow>(Columns(titles), list_);
    list_->setModel(model_);
    parts::ShowRowList(*list_, *model_);
    // The cursor stays in the key; Up and Down there move through the list.
    list_->setFocusPolicy(Qt::NoFocus);
    // Hidden until a result with rows is shown.
    list_->hide();
    layout->addWidget(list_, 1);
    // The current row changes before the selection follows it.
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, window,
                     calls_.rowChanged);
    // A click in the list hands the focus back to the key.
    QObject::connect(list_, &QTableView::clicked, window, [key = key_] { key->setFocus(); });

    more_ = new QLabel(window);
    more_->setObjectName("MoreNote");
    more_->setWordWrap(true);
    more_->hide();
}

SearchPanel::~SearchPanel() {
    // The window's widgets outlive the panel by a moment; no key may reach it after.
    delete keys_;
}

QRadioButton* SearchPanel::Mode(MatchMode mode) const {
    // Any mode besides StartsWith and EndsWith, Anywhere included, gives the Anywhere radio.
    switch (mode) {
    case MatchMode::StartsWith:
        return startsWith_;
    case MatchMode::EndsWith:
        return endsWith_;
    case MatchMode::Anywhere:
        break;
    }
    return anywhere_;
}

shoplogic::SearchRequest SearchPanel::Request() const {
    shoplogic::SearchRequest request;
    request.key = key_->text().toStdString();
    // Neither StartsWith nor EndsWith checked means Anywhere.
    request.mode = startsWith_->isChecked() ? MatchMode::StartsWith
                   : endsWith_->isChecked() ? MatchMode::EndsWith
                                            : MatchMode::Anywhere;
    // In the order name, description, barcode.
    request.fields = {name_->isChecked(), description_->isChecked(), barcode_->isChecked()};
    return request;
}

void SearchPanel::ShowResult(shoplogic::SearchResult result, int limit) {
    // An empty result leaves the list and the note as they were.
    if (result.rows.empty()) return;
    model_->SetRecords(std::move(result.rows));
    list_->show();
    list_->selectRow(0);
    if (result.more) {
        // The note shows the limit in place of its %1.
        more_->setText(QString::fromUtf8(searchtext::More).arg(limit));
        more_->show();
    }
}

void SearchPanel::CloseList() {
    model_->SetRecords({});
    list_->hide();
    more_->hide();
}

void SearchPanel::Move(int rows) {
    const int count = model_->rowCount();
    if (count == 0) return;
    // Counted from row 0 when no row is current.
    const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
    // Example: 5 rows, row 4 current, Down gives clamp(5, 0, 4) = 4, so the last row stays.
    list_->selectRow(std::clamp(current + rows, 0, count - 1));
}

const SearchRow* SearchPanel::Selected() const {
    const QModelIndex current = list_->currentIndex();
    // A current row that is not selected counts as no choice.
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row()))
        return nullptr;
    const auto& rows = model_->Records();
    const auto index = static_cast<std::size_t>(current.row());
    // Null for an index past the records.
    return index < rows.size() ? &rows[index] : nullptr;
}

bool SearchPanel::KeyPressed(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        calls_.enter();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // upOrDown is optional and runs before the move.
        if (calls_.upOrDown) calls_.upOrDown();
        Move(key.key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Escape:
        // Without an escape call the key is not used here and goes on to the field.
        if (!calls_.escape) return false;
        calls_.escape();
        return true;
    case Qt::Key_Asterisk:
        // Only the keypad's asterisk is a command; the main keyboard's types '*' into the key.
        if (!(key.modifiers() & Qt::KeypadModifier)) return false;
        calls_.stock();
        return true;
    default:
        return false;
    }
}

const std::vector<SearchRow>& SearchPanel::Rows() const {
    return model_->Records();
}

} // namespace shopui
