#include "TAddOperator.h"
