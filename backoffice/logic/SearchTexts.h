#pragma once
// The texts of the back office's article search; the key, the modes and the boxes are those of
// the till's search (ArticleSearchTexts.h).

namespace backoffice::searchtext {

inline constexpr const char* Caption = "ТАВРЕН [ приблизително търсене ]";

// The result list's column titles.
inline constexpr const char* ColumnBarcode = "Баркод";
inline constexpr const char* ColumnArticleNumber = "Арт. №";
inline constexpr const char* ColumnName = "Име";
inline constexpr const char* ColumnDescription = "Описание";
inline constexpr const char* ColumnPrice = "Цена";
inline constexpr const char* ColumnStock = "Кол";

inline constexpr const char* Ok = "Ok";
inline constexpr const char* Cancel = "Отказ";

// The stock of the selected article ("*" on the numeric pad): the heading followed by the
// article number, the text "before" + description + "between" + stock.
inline constexpr const char* StockHeading = "Наличност на артикул №";
inline constexpr const char* StockBefore = "Наличността на артикул ";
inline constexpr const char* StockBetween = " е ";

} // namespace backoffice::searchtext
