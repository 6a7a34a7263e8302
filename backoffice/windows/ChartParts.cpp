#include "ChartParts.h"

namespace backoffice {

// To be written.

} // namespace backoffice
