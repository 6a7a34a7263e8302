#include "TSave_AVReport.h"
