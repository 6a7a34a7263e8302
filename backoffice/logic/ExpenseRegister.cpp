#include "ExpenseRegister.h"
