#include "TSol_OR_Supply.h"
