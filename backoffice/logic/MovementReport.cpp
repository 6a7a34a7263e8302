#include "MovementReport.h"

namespace backoffice {

// To be written.

} // namespace backoffice
