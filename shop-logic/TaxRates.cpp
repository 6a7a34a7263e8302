#include "TaxRates.h"
