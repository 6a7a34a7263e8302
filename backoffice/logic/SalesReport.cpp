#include "SalesReport.h"
