#pragma once
// The shop's dates (shopdata::Date) and Qt's, one into the other, for the windows' date pickers.

#include "RegionalFormats.h"

#include <QDate>

namespace shopui {

inline QDate ToQDate(const shopdata::Date& d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

inline shopdata::Date FromQDate(const QDate& d) {
    return shopdata::Date{std::chrono::year(d.year()),
                          std::chrono::month(static_cast<unsigned>(d.month())),
                          std::chrono::day(static_cast<unsigned>(d.day()))};
}

} // namespace shopui
