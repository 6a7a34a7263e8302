#pragma once
// The article search's widgets as the till's search window and the back office's both show
// them: the key, the three match modes, the three field boxes, and the list of what was found
// with the note that it holds only the first rows. The panel knows how the widgets look and how
// they hang together (Up and Down in the key move through the list, a click in the list gives
// the cursor back to the key, the list is shown only while it has rows, the keys pressed in the
// key reach the window's calls); what a click, Enter, Esc or "*" means, and how the search
// reaches its database, is the window's.

#include "ArticleSearch.h"

#include <functional>
#include <vector>

class QCheckBox;
class QDialog;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QObject;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace shopui {

template <class Record> class RecordTableModel;

// The titles of the result list's columns, in the list's order.
struct SearchColumnTitles {
    const char* barcode;
    const char* articleNumber;
    const char* name;
    const char* description;
    const char* price;
    const char* stock;
};

class SearchPanel {
  public:
    // What the window does when the panel's widgets are used.
    struct Calls {
        // A mode, the name box or the description box was clicked.
        std::function<void()> searchAgain;
        // The barcode box was clicked; whether it is ticked now.
        std::function<void(bool)> barcodeClicked;
        // The list's selection changed.
        std::function<void()> rowChanged;
        // Enter (either key) in the key.
        std::function<void()> enter;
        // The numeric pad's "*" in the key; it is never typed into the key.
        std::function<void()> stock;
        // Esc in the key; without it Esc is left to the window as any other key.
        std::function<void()> escape = {};
        // Up or Down in the key, before the list's selection moves; may be left empty.
        std::function<void()> upOrDown = {};
    };

    // Makes the widgets as children of `window` and adds to `layout` the key's label, the key
    // ("Key", as long as the longest searched text), the modes ("StartsWith", "Anywhere" (the
    // one ticked), "EndsWith"), the boxes ("NameBox" and "DescriptionBox" ticked, "BarcodeBox")
    // and the hidden list ("List"), which takes the room left. The note ("MoreNote") is made
    // hidden but not laid out: the window places it.
    SearchPanel(QDialog* window, QVBoxLayout* layout, const SearchColumnTitles& titles,
                Calls calls);
    ~SearchPanel();
    SearchPanel(const SearchPanel&) = delete;
    SearchPanel& operator=(const SearchPanel&) = delete;

    QLineEdit* Key() const { return key_; }
    QRadioButton* Mode(shoplogic::MatchMode mode) const;
    QCheckBox* NameBox() const { return name_; }
    QCheckBox* DescriptionBox() const { return description_; }
    QCheckBox* BarcodeBox() const { return barcode_; }
    QTableView* List() const { return list_; }
    QLabel* MoreNote() const { return more_; }

    // The key, the ticked mode and the ticked boxes as they stand.
    shoplogic::SearchRequest Request() const;
    // Shows the rows found with the first one selected, and the note when there were more than
    // `limit`; shows nothing when nothing was found.
    void ShowResult(shoplogic::SearchResult result, int limit);
    // Empties and hides the list and hides the note.
    void CloseList();
    // Moves the selection `rows` rows on, stopping at the ends of the list.
    void Move(int rows);
    // The row under the cursor when it is selected, or nothing.
    const shoplogic::SearchRow* Selected() const;
    const std::vector<shoplogic::SearchRow>& Rows() const;

  private:
    // A key pressed in the key: true when the panel used it.
    bool KeyPressed(const QKeyEvent& key);

    Calls calls_;
    QObject* keys_; // passes the key's key presses to KeyPressed
    QLineEdit* key_;
    QRadioButton* startsWith_;
    QRadioButton* anywhere_;
    QRadioButton* endsWith_;
    QCheckBox* name_;
    QCheckBox* description_;
    QCheckBox* barcode_;
    QTableView* list_;
    RecordTableModel<shoplogic::SearchRow>* model_;
    QLabel* more_;
};

} // namespace shopui
