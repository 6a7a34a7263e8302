/*
 * Keeps at most one open shop database: Open replaces any open shop with a freshly attached and
 * upgraded one, Close drops it, and Db refuses to work without one.
 */
#include "ShopLink.h"

#include "Schema.h"

#include <stdexcept>

namespace backoffice {

bool ShopLink::Open(const std::string& name, const shopdata::ConnectionParams& params) {
    Close();
    lastError_.clear();
    try {
        shopdata::Database db = shopdata::Database::Attach(name, params);
        shopdata::UpgradeShopDatabase(db);
        // Stored only after the schema upgrade succeeds, so a failed open leaves no shop open.
        db_.emplace(std::move(db));
        name_ = name;
        return true;
    } catch (const shopdata::DatabaseError& e) {
        lastError_ = e.what();
        return false;
    }
}

void ShopLink::Close() {
    db_.reset();
    name_.clear();
}

shopdata::Database& ShopLink::Db() {
    if (!db_) throw std::logic_error("no shop database is open");
    return *db_;
}

} // namespace backoffice
