#include "ChartPoints.h"

namespace backoffice {

// To be written.

} // namespace backoffice
