#include "TRates.h"
