#include "BulkChanges.h"

namespace backoffice {

bool RunBulkChange(BulkChange, ShopLink&, TInfo&, const std::vector<std::int64_t>&,
                   const std::string&, QWidget*) {
    return false;
}

} // namespace backoffice
