#include "StockReport.h"
