#include "TurnoverReport.h"
