#include "TAddExpense.h"
