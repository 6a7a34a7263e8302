#include "Operators.h"
